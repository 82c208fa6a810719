// The commission forms offscreen: refusals and what a refused run leaves, the rows and totals of a
// run as the core computes them, the printed statement with its signers, and the exported rows.
#include "commissionboxes.h"
#include "commissionoffice.h"
#include "commissions/commissiontexts.h"
#include "commissions/forms/commissionformtexts.h"
#include "commissions/forms/commissionsforms.h"
#include "commissions/forms/grouptotalsform.h"
#include "commissions/forms/marketerstatementform.h"
#include "common/forms/formregistry.h"
#include "commissions/forms/perpaymentform.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "reportframe/reporttexts.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "pdftext.h"
#include "platform/output/excelreader.h"
#include "platform/memorylistmodel.h"
#include "platform/output/reportrenderer.h"
#include "testdb.h"
#include "ui/lookupcombo.h"

#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace Commission;
namespace T = CommissionFormTexts;

namespace {

// Setting the text from code does not count as the user finishing an edit, so the lookup is called
// explicitly.
void chooseVisitor(PerPaymentCommissionForm &f, int code)
{
    f.txt_VisitorCode->setText(QString::number(code));
    f.lookUpVisitor(false);
}

// Only fills the two fields. The dates are judged in runReport(), which lets the tests enter an
// impossible one such as 1402/13/01.
void setWindow(PerPaymentCommissionForm &f, const QString &from, const QString &to)
{
    f.txt_From_Date->setText(from);
    f.txt_To_Date->setText(to);
}

} // namespace

// Every test opens its own TestDb and writes its own rows, so none depends on what another left in
// the tables. Vars() is shared by the whole program, so a test that needs certain values there
// sets them itself.
class TestCommissionForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }

    // Each report shows what the core computes for its viewpoint; life rows come after the others.
    void perPaymentRun_data()
    {
        // Both cases run on the same rows, so any difference in rows or columns comes from the
        // viewpoint.
        QTest::addColumn<bool>("marketer");
        QTest::newRow("marketer") << true;
        QTest::newRow("agency") << false;
    }
    void perPaymentRun()
    {
        QFETCH(bool, marketer);
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        std::unique_ptr<PerPaymentCommissionForm> f;
        if (marketer)
            f.reset(new Tfrm_rp_Commission_Visitor);
        else
            f.reset(new Tfrm_rp_Commission_Company);
        QCOMPARE(f->txt_Company_Name->currentText(), T::AllInsurers);
        // The form has not been shown, so isVisible() would be false in both cases; isVisibleTo()
        // tells whether the panel would appear together with the form.
        QCOMPARE(f->pnl_Visitor->isVisibleTo(f.get()), marketer);
        if (marketer)
            chooseVisitor(*f, 12);
        setWindow(*f, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        MsgAnswers answers;
        QVERIFY(f->runReport());
        QVERIFY(answers.shown.isEmpty());
        snapshot(f.get(), f->objectName());

        // The core gets the same choice by another route: the form found the marketer by code 12,
        // the selection carries the row id. The order has to be the form's too, since the checks
        // below look at the first and the last row.
        Statement core;
        Selection s = Office::year1402(marketer ? Viewpoint::Marketer : Viewpoint::Agency,
                                       marketer ? ids.marketer : -1);
        QVERIFY(RunStatement(s, Order::NonLifeThenLife, &core).ok);
        QCOMPARE(ShownBoxes(*f), ExpectedBoxes(core.totals));
        const MemoryListModel *m = f->memoryList();
        QCOMPARE(m->rowCount(), core.rows.size());
        // Row 0 is a non-life row and has no method to show; the last row is a life row and must
        // name one.
        const int method = m->columnIndex(QStringLiteral("MethodType"));
        QVERIFY(m->shownText(0, method).isEmpty());
        QCOMPARE(m->shownText(m->rowCount() - 1, method).isEmpty(), false);
        // A column that the report lacks has a negative index, so each line checks presence in one
        // viewpoint and absence in the other.
        QCOMPARE(m->columnIndex(QStringLiteral("ArchiveNo")) >= 0, marketer);
        QCOMPARE(m->columnIndex(QStringLiteral("Visitor_Rate")) >= 0, marketer);
        QCOMPARE(m->columnIndex(QStringLiteral("Issuance_Rate")) >= 0, !marketer);
        // The unrounded withholding tax is written as the amounts beside it: thousands separated,
        // a negative one with a blank and a trailing minus.
        const int withholding = m->columnIndex(QStringLiteral("MaliatTaklifi"));
        // For example "12,345.67 -" matches, while "1234567" fails for want of commas and "-5" for
        // its leading sign.
        const QRegularExpression money(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})*(\\.[0-9]+)?( -)?$"));
        // The pattern also accepts amounts below 1,000, which have no comma. This flag makes sure
        // that at least one row really showed a separator.
        bool thousands = false;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString shown = m->shownText(r, withholding);
            QVERIFY2(money.match(shown).hasMatch(), qPrintable(shown));
            // The sign is compared with the raw value, so a zero must be shown without a minus.
            QCOMPARE(shown.endsWith(QStringLiteral(" -")), m->value(r, withholding).toDouble() < 0);
            thousands = thousands || shown.contains(u',');
        }
        QVERIFY(thousands);

        // One insurer: its rows only, non-life and life alike.
        f->txt_Company_Name->selectId(ids.insurerB);
        QVERIFY(f->runReport());
        // The list pointer taken after the first run is used again, because the second run refills
        // the form's same list.
        const int company = m->columnIndex(QStringLiteral("Company_Name"));
        for (int r = 0; r < m->rowCount(); ++r)
            QCOMPARE(m->shownText(r, company), QStringLiteral("بیمه ب"));
        // L-3 was paid in policy years 1 (4,999,999) and 2 (7,000,000), which makes two rows; its
        // 500,000 without a policy year makes none. F-2 is missing for the marketer because he has
        // no share on that line.
        QCOMPARE(m->rowCount(), marketer ? 2 : 3); // L-3 in two years, and F-2 for the agency
    }

    // Each commission form in its own words: the marketer it asks for, the captions of its
    // marketer chooser, the wrong start of its window, the caption over its grid, and no promise of
    // a title-click sort where a click does not sort.
    void formWords_data()
    {
        // Forms are given by their registered names because the test creates them through the
        // registry. badStart is just the first part of the message; the test appends the common
        // ending.
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("marketer");
        QTest::addColumn<QString>("badStart");
        QTest::addColumn<bool>("gridCaption");
        QTest::addColumn<bool>("sortHint");
        QTest::newRow("statement") << "Tfrm_Commission" << true << ReportTexts::BadFromDate << true << true;
        QTest::newRow("marketer's payments") << "Tfrm_rp_Commission_Visitor" << true << ReportTexts::BadFromDate
                                             << false << false;
        QTest::newRow("agency's payments") << "Tfrm_rp_Commission_Company" << false << ReportTexts::BadFromDate
                                           << false << false;
        QTest::newRow("marketer's groups") << "Tfrm_rp_Commission_Visitor_Chart" << true << T::StartInvalidTotals
                                           << true << false;
        QTest::newRow("agency's groups") << "Tfrm_rp_Commission_Company_Chart" << false << T::StartInvalidTotals
                                         << true << false;
    }

    void formWords()
    {
        QFETCH(QString, form);
        QFETCH(bool, marketer);
        QFETCH(QString, badStart);
        QFETCH(bool, gridCaption);
        QFETCH(bool, sortHint);
        TestDb db;
        Office::smallOffice();
        // Group 3 is the one of the fire lines in smallOffice(). The index and the title are in
        // place before the form is created.
        Vars().InsGroupIndex = 3;
        Vars().FormTitle = Vars().InsGroupNames[3];
        // Has to come before create(). It runs again for each data row, so registering the same
        // forms repeatedly must be harmless.
        registerCommissionsForms();
        std::unique_ptr<QWidget> w(FormRegistry::create(form));
        // The cast gives null for a missing widget as well as for one of another type, so the next
        // check covers both.
        auto *f = qobject_cast<CommissionReportForm *>(w.get());
        QVERIFY(f);
        // The label checks below use isVisible(), which is true only for widgets actually on show.
        f->show();
        MsgAnswers answers;
        f->txt_From_Date->setText(QStringLiteral("1402/01/01"));
        f->txt_To_Date->setText(QStringLiteral("1402/12/29"));
        // The window is already valid here, so the missing marketer is the one reason left for a
        // refusal. Once code 12 is looked up, the next refusal can come from the date alone.
        if (marketer) {
            QVERIFY(!f->runReport());
            QCOMPARE(answers.last(), T::NeedVisitor + QStringLiteral("\r\r") + ReportTexts::NeedVisitorHint);
            const auto *select = f->findChild<QLabel *>(QStringLiteral("lbl_Visitor_Select"));
            const auto *caption = f->findChild<QLabel *>(QStringLiteral("lbl_VisitorName_Caption"));
            QVERIFY(select && select->isVisible() && caption && caption->isVisible());
            QCOMPARE(select->text(), T::VisitorSelectLabel);
            QCOMPARE(caption->text(), T::VisitorNameCaption);
            f->txt_VisitorCode->setText(QStringLiteral("12"));
            f->lookUpVisitor(false);
        }
        // Month 13 does not exist, so the start date itself is wrong, whatever the end date.
        f->txt_From_Date->setText(QStringLiteral("1402/13/01"));
        QVERIFY(!f->runReport());
        QCOMPARE(answers.last(), badStart + QStringLiteral("\r\r") + Vars().MsgPleaseCheck);
        // A form may lack this label altogether; a missing label counts the same as a hidden one.
        // Where it exists its text is checked even if it is hidden.
        const auto *tablo = f->findChild<QLabel *>(QStringLiteral("tablo"));
        QCOMPARE(tablo && tablo->isVisible(), gridCaption);
        if (tablo)
            QCOMPARE(tablo->text(), T::GridCaption);
        const auto *hint = f->findChild<QLabel *>(QStringLiteral("lbl_Hint"));
        QCOMPARE(hint && hint->isVisible(), sortHint);
    }

    // A refused run says why, leaves the grid empty and the totals as they were.
    void refusals()
    {
        TestDb db;
        Office::smallOffice();
        Tfrm_rp_Commission_Visitor f;
        setWindow(f, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        MsgAnswers answers;
        QVERIFY(!f.runReport());
        QCOMPARE(answers.last(), CommissionFormTexts::NeedVisitor + QStringLiteral("\r\r") + ReportTexts::NeedVisitorHint);
        // No run has succeeded yet, so these are the boxes' starting values.
        QCOMPARE(ShownBoxes(f), QStringLiteral("0|0|0|0|0|0"));
        chooseVisitor(f, 12);
        QVERIFY(f.runReport());
        // Kept from a successful run, so that the refusal below can be shown to empty the grid
        // without touching the totals. The group totals form behaves differently and returns to
        // "0", see groupTotals().
        const QString before = ShownBoxes(f);
        QVERIFY(f.memoryList()->rowCount() > 0);
        setWindow(f, QStringLiteral("1402/13/01"), QStringLiteral("1402/12/29"));
        QVERIFY(!f.runReport());
        QVERIFY(answers.last().startsWith(QStringLiteral("تاریخ َشروع گزارش اشتباه است.")));
        QCOMPARE(f.memoryList()->rowCount(), 0);
        QCOMPARE(ShownBoxes(f), before);
        // A marketer code that finds nobody.
        chooseVisitor(f, 99);
        // The office has codes 12 and 13. Looking up 99 must also drop the marketer 12 found
        // earlier, so that a report cannot run under his name.
        QVERIFY(!f.visitorFound());
    }

    // A payment whose amounts cannot be represented: the run says which policy and date, and shows
    // no figure for it (the boxes keep "0", the grid stays empty).
    void unrepresentableAmount()
    {
        TestDb db;
        // This test does without smallOffice(), so it sets the tax itself and writes one policy
        // with one payment; the refusal can then come from that payment alone.
        Office::setTax(9, 5);
        const int ln = Office::line(Office::company(QStringLiteral("بیمه یک")), 3, QStringLiteral("آتش"));
        const int vs = Office::visitor(12, QStringLiteral("احمدی"));
        const int rev = Office::policy(ln, Office::customer(QStringLiteral("رضایی"), QStringLiteral("علی")), vs,
                                       QStringLiteral("B-7"));
        // 10^15 fits easily into a qint64, so the row is stored without trouble and the refusal
        // arises when the commission is computed.
        const qint64 huge = Q_INT64_C(1000000000000000);
        Office::payment(Office::instalment(rev, 1, huge), huge);
        Tfrm_rp_Commission_Company f;
        setWindow(f, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        MsgAnswers answers;
        QVERIFY(!f.runReport());
        // B-7 is the policy number given above, and 1402/05/10 is the default date of
        // Office::payment(), which was called without one.
        QCOMPARE(answers.last(), CommissionTexts::AmountOutOfRange(QStringLiteral("B-7"), QStringLiteral("1402/05/10")));
        QCOMPARE(f.memoryList()->rowCount(), 0);
        QCOMPARE(ShownBoxes(f), QStringLiteral("0|0|0|0|0|0"));
    }

    // The printout carries the totals, the tax rates and the signers; the export writes every row.
    void printAndExport()
    {
        TestDb db;
        Office::smallOffice();
        // The signers' names are set before the document is made, because the printout is searched
        // for them below.
        Vars().AccountantName = QStringLiteral("حسابدار آزمون");
        Vars().ManagerName = QStringLiteral("مدیر آزمون");
        Tfrm_rp_Commission_Visitor f;
        chooseVisitor(f, 12);
        setWindow(f, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
        // The run has to come first: both the printout and the export are compared with what the
        // form then holds.
        QVERIFY(f.runReport());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
        ReportRenderer renderer(f.printDocument());
        QString error;
        QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
        // The temporary directory is deleted at the end of the test, so a copy goes to the
        // screenshot directory if one is set.
        if (!qEnvironmentVariableIsEmpty("AGENCY_SHOT_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("AGENCY_SHOT_DIR") + QStringLiteral("/statement.pdf"));
        const QString text = PdfFlatText(pdf);
        // FlatText() is applied to each part because the PDF text was flattened too; comparing raw
        // text with flat text could miss a match. F-1 and L-3 stand for the non-life and the life
        // rows.
        for (const QString &part : {QStringLiteral("حسابدار آزمون"), QStringLiteral("مدیر آزمون"), T::SignVisitor,
                                    T::SignAccounting, T::SignManager, f.lbl_VisitorName->text(),
                                    T::PrPure + f.txt_PureCommission->text(), QStringLiteral("نرخ مالیات تکلیفی"),
                                    QStringLiteral("F-1"), QStringLiteral("L-3")})
            QVERIFY2(text.contains(FlatText(part)), qPrintable(part));

        const QString file = dir.filePath(QStringLiteral("rows.xlsx"));
        {
            // The export opens its dialogs one after another and waits in each, so the answers are
            // queued beforehand in that order: a confirmation, the file name, and a closing
            // message. done() then checks that the whole queue was used.
            ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::file(file),
                            ModalAnswers::button(QMessageBox::Ok)});
            f.exportList();
            QVERIFY(a.done());
        }
        ExcelReader r;
        QVERIFY(r.open(file));
        // The extra row is the line of column headings above the data.
        QCOMPARE(r.rowCount(r.sheetNames().value(0)), f.memoryList()->rowCount() + 1);
    }

    // The totals by group: nine rows and the grand totals of the core; a refused run shows "0".
    void groupTotals()
    {
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        Tfrm_rp_Commission_Visitor_Chart f;
        // The helpers at the top take a PerPaymentCommissionForm, so this form's fields are filled
        // directly.
        f.txt_VisitorCode->setText(QStringLiteral("12"));
        f.lookUpVisitor(false);
        f.txt_From_Date->setText(QStringLiteral("1402/01/01"));
        f.txt_To_Date->setText(QStringLiteral("1402/12/29"));
        MsgAnswers answers;
        QVERIFY(f.runReport());
        snapshot(&f, f.objectName());
        GroupTotals core;
        QVERIFY(ComputeGroupTotals(Office::year1402(Viewpoint::Marketer, ids.marketer), &core).ok);
        // There is a row for every group, including those without payments; smallOffice() has
        // lines in just a few groups.
        QCOMPARE(f.memoryList()->rowCount(), 9);
        QCOMPARE(f.txt_PureCommission->text(), FormatMoney(core.grand.pureCommission.roundedRialsHalfUp()));
        QCOMPARE(f.txt_Total_Payment->text(), FormatMoney(core.grand.payments.roundedRialsHalfUp()));
        // Rows count from 0, so row 1 is group 2, for which the office has no line.
        QCOMPARE(f.memoryList()->shownText(1, 2), QStringLiteral("0")); // group 2: nothing paid
        // Without a total other than "0" at this point, the check for "0" after the refusal would
        // prove nothing.
        QVERIFY(f.txt_Total_Payment->text() != QStringLiteral("0"));
        // The start now lies one day after the end date 1402/12/29, so the window is refused.
        f.txt_From_Date->setText(QStringLiteral("1402/12/30"));
        QVERIFY(!f.runReport());
        QCOMPARE(f.memoryList()->rowCount(), 0);
        for (QLineEdit *b : {f.txt_Total_Payment, f.txt_Commission, f.txt_Maliat_Afzoode, f.txt_Maliat_Taklifi,
                             f.txt_PureCommission})
            QCOMPARE(b->text(), QStringLiteral("0"));
    }
};

// QTEST_MAIN supplies main() with an application object, which widgets need. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCommissionForms)
#include "tst_commissionforms.moc"
