// The payment and receipt list forms on the report frame: the window checks, the order of runs and
// title clicks, totals that neither a sort nor a refused run touch, the settlement call, the export
// and the printed list.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_payments_list.h"
#include "reportframe/reporttexts.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "pdftext.h"
#include "platform/output/excelreader.h"
#include "platform/forms/datagrid.h"
#include "platform/output/reportrenderer.h"
#include "platform/sqllistmodel.h"
#include "reportformwait.h"
#include "settlementlistfixture.h"
#include "standin.h"
#include "testdb.h"
#include "ui/blinkingtotal.h"
#include "zipentry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Handed to the forms through Vars() and also used to build the expected messages, so both ends of
// the comparison share one text.
const QString Please = QStringLiteral("لطفا بازبینی بفرمایید.");

// The title and today's date have to be in Vars() before the constructor runs: they become the
// heading and the default end of the window, as opening() checks. The caller owns the form.
std::unique_ptr<SettlementListForm> openForm(bool pay)
{
    Vars().FormTitle = pay ? QStringLiteral("لیست پرداختهای انجام شده") : QStringLiteral("لیست دریافتهای انجام شده");
    Vars().TodayJalali = QStringLiteral("1400/09/01");
    Vars().MsgPleaseCheck = Please;
    if (pay)
        return std::make_unique<Tfrm_rp_Payments_List>();
    return std::make_unique<Tfrm_rp_Receives_List>();
}

// Fills both date boxes and waits for the run to end. The result is false when the window was
// refused, so a test can expect either outcome.
bool runWindow(SettlementListForm &f, const QString &from = ListFixture::From, const QString &to = ListFixture::To)
{
    f.txt_From_Date->setText(from);
    f.txt_To_Date->setText(to);
    return runAndWait(f);
}

} // namespace

class TstSettlementListForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }
    void opening();
    void window_data();
    void window();
    void orderOfRuns();
    void totalsKeptBySortAndRefusal();
    void emptyWindow();
    void settleFromRow_data();
    void settleFromRow();
    void exportReadBack();
    void printedList();
    void steppedAnimation();
};

void TstSettlementListForms::opening()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    auto f = openForm(true);
    f->show();
    QCOMPARE(f->objectName(), QStringLiteral("Tfrm_rp_Payments_List"));
    // The default start lies far before the dates used here, so an untouched window reaches back
    // over old payments.
    QCOMPARE(f->txt_From_Date->text(), QStringLiteral("1111/11/11"));
    QCOMPARE(f->txt_To_Date->text(), QStringLiteral("1400/09/01"));
    QCOMPARE(f->lbl_Title->text(), QStringLiteral("لیست پرداختهای انجام شده"));
    QCOMPARE(f->windowTitle(), f->lbl_Title->text());
    // Before the first run the totals are blank and not 0. emptyWindow() shows the zeros of a run
    // that found nothing, so the two states can be told apart.
    QVERIFY(f->txt_Total->text().isEmpty());
    QVERIFY(f->panel->txt_Total_Cost->text().isEmpty());
    QVERIFY(f->panel->lbl_Settled_Percent->text().isEmpty());
    QVERIFY(f->blink->timer()->isActive());
    QCOMPARE(f->list()->rowCount(), 0);
    // The button pointer itself is null for these lists, so code shared with other reports has to
    // test it before use.
    QVERIFY(!f->cmd_Send_SMS_To_All); // no SMS from these lists
    QVERIFY(!f->smsRequest().selectsRows());
    snapshot(f.get(), QStringLiteral("payments_list_empty"));
}

void TstSettlementListForms::window_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message"); // empty: the run goes ahead
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("fromShown");
    const QString badFrom = ReportTexts::BadFromDate, badTo = ReportTexts::BadToDate,
                  before = ReportTexts::ToBeforeFrom;
    // A short date is accepted and written back padded: 1400/7/5 becomes 1400/07/05.
    QTest::newRow("one-digit month and day") << "1400/7/5" << "1400/07/30" << "" << "" << "1400/07/05";
    QTest::newRow("month 13 from") << "1400/13/01" << "1400/07/30" << badFrom << "txt_From_Date" << "1400/13/01";
    QTest::newRow("month 13 to") << "1400/07/01" << "1400/13/01" << badTo << "txt_To_Date" << "1400/07/01";
    // Each date is valid by itself. The second one is blamed and gets the focus, and the first
    // stays as typed.
    QTest::newRow("from after to") << "1400/08/01" << "1400/07/30" << before << "txt_To_Date" << "1400/08/01";
    // Both ends belong to the window, so equal dates make a window of one day and are not an
    // error.
    QTest::newRow("equal") << "1400/07/10" << "1400/07/10" << "" << "" << "1400/07/10";
    // Day 30 of month 12 exists in leap years only: 1408 has it, while 1407 ends on day 29. The
    // next row is therefore refused although its first date comes before its second.
    QTest::newRow("leap day 1408") << "1408/12/30" << "1408/12/30" << "" << "" << "1408/12/30";
    QTest::newRow("no leap day 1407") << "1407/12/30" << "1408/01/01" << badFrom << "txt_From_Date" << "1407/12/30";
}

void TstSettlementListForms::window()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, fromShown);
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(true);
    f->show();
    // Without an active window QApplication::focusWidget() is null and the focus check below could
    // not succeed.
    QApplication::setActiveWindow(f.get());
    MsgAnswers answers;
    const bool ran = runWindow(*f, from, to);
    // Checked before the two outcomes part, since the start box has an expected text whether the
    // run goes ahead or not.
    QCOMPARE(f->txt_From_Date->text(), fromShown);
    if (message.isEmpty()) {
        QVERIFY(ran);
        QVERIFY(answers.shown.isEmpty());
        QVERIFY(f->hasRun());
        return;
    }
    QVERIFY(!ran);
    // A refused first run leaves the form as if it had never run, with no rows.
    QVERIFY(!f->hasRun());
    QCOMPARE(answers.texts(), QStringList{message + QStringLiteral("\r\r") + Please});
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QCOMPARE(f->list()->rowCount(), 0);
}

void TstSettlementListForms::orderOfRuns()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(true);
    SqlListModel *m = f->list();
    // Looked up once by name; sorting moves rows and not columns, so the index stays good for the
    // whole test.
    const int date = m->columnIndex(QStringLiteral("Payment_Date"));
    const auto dates = [m, date] {
        return QStringList{m->value(0, date).toString(), m->value(1, date).toString()};
    };
    const QStringList newest{QStringLiteral("1400/07/10"), QStringLiteral("1400/07/05")};
    const QStringList oldest{QStringLiteral("1400/07/05"), QStringLiteral("1400/07/10")};

    QVERIFY(runWindow(*f));
    QCOMPARE(dates(), newest); // first run: newest first, no mark
    // The order of the first run comes from the list itself and not from a click, so no title
    // carries a mark. That is also why the first click sorts ascending instead of reversing.
    QVERIFY(!m->sortMarked());
    f->grd_Detail->titleClicked(date); // the first click on the same column: ascending, marked
    QCOMPARE(dates(), oldest);
    QVERIFY(m->sortMarked());
    QVERIFY(runAndWait(*f)); // a rerun keeps the order of the last click
    QCOMPARE(dates(), oldest);
    f->grd_Detail->titleClicked(date); // the second click reverses it
    QCOMPARE(dates(), newest);
    QVERIFY(runAndWait(*f));
    QCOMPARE(dates(), newest);
    // Another column starts ascending; the instalment number sorts by its number.
    f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("GhestNo")));
    QCOMPARE(m->value(0, QStringLiteral("GhestNo")).toString(), QStringLiteral("1"));
}

void TstSettlementListForms::totalsKeptBySortAndRefusal()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(true);
    QVERIFY(runWindow(*f));
    const QStringList shown{f->txt_Total->text(), f->panel->txt_Total_Cost->text(), f->panel->txt_Settled->text(),
                            f->panel->txt_Remain->text(), f->panel->lbl_Settled_Percent->text(),
                            f->panel->lbl_Remain_Percent->text()};
    // The shares follow from the amounts: 600,000 of 2,000,000 is 30%, and the remaining 1,400,000
    // is 70%. The first value is the number of rows.
    QCOMPARE(shown, (QStringList{"2", "2,000,000", "600,000", "1,400,000", "30%", "70%"}));
    f->grd_Detail->titleClicked(f->list()->columnIndex(QStringLiteral("Cust_Family")));
    MsgAnswers answers;
    // The refusal empties the list but leaves the totals of the last good run, so rows and totals
    // do not belong together after it.
    QVERIFY(!runWindow(*f, QStringLiteral("1400/13/01")));
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(f->list()->rowCount(), 0);
    QCOMPARE(f->panel->txt_Total_Cost->text(), shown.at(1));
    QCOMPARE(f->panel->lbl_Remain_Percent->text(), shown.at(5));
    // Print after a refused run shows the message again and no preview.
    f->print();
    // The start box still holds month 13. Printing checks the window again, which brings the
    // second message.
    QCOMPARE(answers.shown.size(), 2);
}

void TstSettlementListForms::emptyWindow()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    for (const bool pay : {true, false}) {
        auto f = openForm(pay);
        // A whole year with no rows in it. The run succeeds, and the percentages must come out
        // although the total they are taken of is 0.
        QVERIFY(runWindow(*f, QStringLiteral("1390/01/01"), QStringLiteral("1390/12/29")));
        QCOMPARE(f->txt_Total->text(), QStringLiteral("0"));
        QCOMPARE(f->panel->txt_Total_Cost->text(), QStringLiteral("0"));
        QCOMPARE(f->panel->txt_Settled->text(), QStringLiteral("0"));
        QCOMPARE(f->panel->txt_Remain->text(), QStringLiteral("0"));
        // The texts are compared exactly, and they differ in spacing: a blank before the sign
        // here, none in "100%".
        QCOMPARE(f->panel->lbl_Settled_Percent->text(), QStringLiteral("0 %"));
        QCOMPARE(f->panel->lbl_Remain_Percent->text(), QStringLiteral("100%"));
    }
}

void TstSettlementListForms::settleFromRow_data()
{
    QTest::addColumn<bool>("pay");
    QTest::newRow("payment") << true;
    QTest::newRow("receipt") << false;
}

void TstSettlementListForms::settleFromRow()
{
    QFETCH(bool, pay);
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    int seenId = -1;
    bool preselected = false;
    QString insNo;
    const QString name = pay ? QStringLiteral("Tfrm_Payments") : QStringLiteral("Tfrm_Receives");
    // Takes the place of the entry form under its registered name, so the button can be followed
    // without opening the real one. The values are read inside the call because the preselection
    // flag is gone again once it returns.
    registerStandIn(name, [&] {
        seenId = pay ? Vars().PayGhestId : Vars().RecGhestId;
        preselected = Vars().InstalmentPreselected;
        insNo = Vars().PolicyInsNo;
    });
    auto f = openForm(pay);
    // Before a run nothing opens.
    f->header->cmd_Settle->click();
    QCOMPARE(seenId, -1);
    QVERIFY(runWindow(*f));
    // The first row is the newest payment: instalment 1.
    QCOMPARE(f->header->txt_GhestNo->text(), QStringLiteral("1"));
    // The header shows the instalment behind the current row, its amount and due date, and not the
    // payment itself.
    QCOMPARE(f->header->txt_Ghest_Cost->text(), QStringLiteral("1,000,000"));
    QCOMPARE(f->header->txt_Ghest_Date->text(), QStringLiteral("1400/06/15"));
    f->header->cmd_Settle->click();
    // The id arrays count from 0, so entry 0 belongs to instalment 1. Each side hands over its own
    // id.
    QCOMPARE(seenId, pay ? o.payIds[0] : o.recIds[0]);
    QVERIFY(preselected);
    QVERIFY(!Vars().InstalmentPreselected);
    QCOMPARE(insNo, QStringLiteral("1001"));
    // The list is not rerun: the same two rows.
    QCOMPARE(f->list()->rowCount(), 2);
    // The registered function refers to locals of this test, so it has to go before they do.
    FormRegistry::clear();
}

void TstSettlementListForms::exportReadBack()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(false);
    f->show();
    QVERIFY(runWindow(*f));
    snapshot(f.get(), QStringLiteral("receipts_list"));
    // The folder is removed with this object. The reader is declared later and therefore destroyed
    // earlier, so it does not outlive the file it reads.
    QTemporaryDir dir;
    // Given without an extension; the export adds .xlsx itself, as the reads below expect.
    const QString chosen = dir.filePath(QStringLiteral("receipts"));
    QString proposed;
    {
        // The answers are queued in the order in which the dialogs appear and must be ready before
        // the export starts, since a modal dialog blocks the call. done() then shows that all
        // three were used.
        ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::file(chosen, &proposed),
                        ModalAnswers::button(QMessageBox::Ok)});
        f->exportList();
        QVERIFY(a.done());
    }
    // The save dialog proposes the report lists' name; the sheet reads left to right.
    QCOMPARE(proposed, ReportTexts::ExportFileName);
    QVERIFY(!ZipParts::firstSheetRightToLeft(chosen + QStringLiteral(".xlsx")));
    ExcelReader r;
    QVERIFY(r.open(chosen + QStringLiteral(".xlsx")));
    QList<QVariantList> rows;
    r.forEachRow(r.sheetNames().value(0), [&](int, const QVariantList &cells) {
        rows << cells;
        // Returning true asks for the next row.
        return true;
    });
    // One heading row and the two receipts. The columns run from 0 to 21, so the checks below
    // cover the first and the last heading.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).size(), 22);
    QCOMPARE(rows.at(0).value(0).toString(), ReportTexts::ColKind);
    QCOMPARE(rows.at(0).value(21).toString(), ReportTexts::ColRecNote);
    QCOMPARE(rows.at(1).value(9).toLongLong(), 250000); // the receipt column
}

void TstSettlementListForms::printedList()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    // Set before printDocument() builds the pages, where it is expected in the text.
    Vars().OfficeTitle = QStringLiteral("نمایندگی آزمون");
    auto f = openForm(true);
    QVERIFY(runWindow(*f));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ReportRenderer renderer(f->printDocument());
    QString error;
    QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
    const QString text = PdfFlatText(pdf);
    // Each part is flattened before the search because the text taken from the PDF is flat as
    // well. A missing part is named in the failure.
    for (const QString &part : {QStringLiteral("لیست پرداختهای انجام شده"), QStringLiteral("نمایندگی آزمون"),
                                QStringLiteral("از 1400/07/01"), QStringLiteral("1,000,000"),
                                QStringLiteral("250,000"), QStringLiteral("800,000"), QStringLiteral("1001")})
        QVERIFY2(text.contains(FlatText(part)), qPrintable(part));
    // The cancelled policy is printed nowhere.
    QVERIFY(!text.contains(QStringLiteral("2002")));
}

namespace {

// A member that ends its runs with the stepped gauge.
class SteppedList : public SettlementListForm
{
public:
    // The gauge is chosen here, before a run can start.
    SteppedList() : SettlementListForm(ScheduleSide::Pay, nullptr) { setSteppedAnimation(true); }
};

} // namespace

void TstSettlementListForms::steppedAnimation()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    // This form is not built by openForm(), so today's date has to be set here.
    Vars().TodayJalali = QStringLiteral("1400/09/01");
    SteppedList f;
    f.txt_From_Date->setText(ListFixture::From);
    f.txt_To_Date->setText(ListFixture::To);
    // The run returns at once and the gauge steps on from a timer, then goes.
    QVERIFY(f.runReport());
    QVERIFY(f.animating());
    // The gauge advances by a timer, which needs the event loop; this check keeps the loop going
    // for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!f.animating(), 5000);
    // The end of the animation must also have closed its box.
    QCOMPARE(WaitBox::openCount(), 0);
    // A refused run shows no gauge.
    MsgAnswers answers;
    f.txt_From_Date->setText(QStringLiteral("1400/13/01"));
    QVERIFY(!f.runReport());
    QVERIFY(!f.animating());
}

QTEST_MAIN(TstSettlementListForms)
#include "tst_settlementlistforms.moc"
