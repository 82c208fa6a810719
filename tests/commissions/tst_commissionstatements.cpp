// The marketer's statements offscreen: the rows and totals each shows are the commission core's for
// the same payments (non-life summed exactly, life at four decimals row by row), the negative rows
// of the non-life statement in their colour, sort and search by the shown values, what a refused
// run leaves, and the printed statement with its title and signers.
#include "commissionboxes.h"
#include "commissionoffice.h"
#include "commissions/commissiontotals.h"
#include "commissions/forms/commissionformtexts.h"
#include "commissions/forms/marketerstatementform.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "reportframe/reporttexts.h"
#include "formtest.h"
#include "msganswers.h"
#include "pdftext.h"
#include "platform/memorylistmodel.h"
#include "platform/output/reportrenderer.h"
#include "testdb.h"
#include "ui/lookupcombo.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace Commission;
namespace T = CommissionFormTexts;

namespace {

std::unique_ptr<MarketerStatementForm> openStatement(int group)
{
    Vars().InsGroupIndex = group;
    Vars().FormTitle = group == LifeGroup ? QStringLiteral("عمر و پس انداز") : QStringLiteral("آتش سوزی");
    if (group == LifeGroup)
        return std::make_unique<Tfrm_Commission_Life>();
    return std::make_unique<Tfrm_Commission>();
}

void prepare(MarketerStatementForm &f, int code, int idCom)
{
    f.txt_VisitorCode->setText(QString::number(code));
    f.lookUpVisitor(false);
    QVERIFY(f.txt_Company_Name->selectId(idCom));
    f.txt_From_Date->setText(QStringLiteral("1402/01/01"));
    f.txt_To_Date->setText(QStringLiteral("1402/12/29"));
}

QString shown(Currency v) { return FormatMoney(ShownRials(v)); }

} // namespace

class TestCommissionStatements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }

    // Each statement shows the core's rows and totals for its group, insurer and marketer.
    void rowsAndTotals_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("insurerB");
        QTest::addColumn<int>("rows");
        QTest::newRow("fire, insurer A, with a decreasing endorsement") << 3 << false << 2;
        QTest::newRow("fire, insurer B: a line without the marketer's share") << 3 << true << 0;
        QTest::newRow("life, insurer A: methods 1 and 2, two policy years") << int(LifeGroup) << false << 4;
        QTest::newRow("life, insurer B: method 3") << int(LifeGroup) << true << 2;
    }
    void rowsAndTotals()
    {
        QFETCH(int, group);
        QFETCH(bool, insurerB);
        QFETCH(int, rows);
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        auto f = openStatement(group);
        QCOMPARE(f->txt_Company_Name->itemText(0), QStringLiteral("بیمه الف")); // no "every insurer" item
        const int idCom = insurerB ? ids.insurerB : ids.insurerA;
        prepare(*f, 12, idCom);
        MsgAnswers answers;
        QVERIFY(f->runReport());
        QVERIFY(answers.shown.isEmpty());

        Selection s = Office::year1402(Viewpoint::Marketer, ids.marketer);
        s.idCom = idCom;
        s.idInsgr = group;
        s.kind = group == LifeGroup ? Kind::Life : Kind::NonLife;
        Statement core;
        QVERIFY(RunStatement(s, Order::ByPolicy, &core).ok);
        QCOMPARE(core.rows.size(), rows);
        QCOMPARE(ShownBoxes(*f), ExpectedBoxes(core.totals));

        const MemoryListModel *m = f->memoryList();
        QCOMPARE(m->rowCount(), rows);
        const int cPay = m->columnIndex(QStringLiteral("Payment")), cCom = m->columnIndex(QStringLiteral("Commission")),
                  cTax = m->columnIndex(QStringLiteral("MaliatTaklifi")),
                  cPure = m->columnIndex(QStringLiteral("PureCommission")),
                  cIns = m->columnIndex(QStringLiteral("InsNo"));
        for (int r = 0; r < rows; ++r) {
            const Row &c = core.rows[r];
            QCOMPARE(m->shownText(r, cIns), c.raw.insNo());
            QCOMPARE(m->shownText(r, cPay), shown(c.amounts.payment));
            QCOMPARE(m->shownText(r, cCom), shown(c.amounts.commission));
            QCOMPARE(m->shownText(r, cTax), shown(c.amounts.maliatTaklifi));
            QCOMPARE(m->shownText(r, cPure), shown(c.amounts.pureCommission));
        }
        // The life statement names each row's method; the non-life one has no such column.
        QCOMPARE(m->columnIndex(QStringLiteral("MethodType")) >= 0, group == LifeGroup);
        QCOMPARE(f->lbl_Life != nullptr, group == LifeGroup);
        QCOMPARE(f->lbl_GroupPicture != nullptr, group != LifeGroup);
        if (rows == 0)
            QCOMPARE(ShownBoxes(*f), QStringLiteral("0|0|0|0|0|0"));
    }

    // The non-life statement: the payment on the decreasing endorsement shows negative amounts on
    // its own colour and lowers every total; the others keep the grid's colours.
    void negativeRows()
    {
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        auto f = openStatement(3);
        prepare(*f, 12, ids.insurerA);
        QVERIFY(f->runReport());
        const MemoryListModel *m = f->memoryList();
        const int cPay = m->columnIndex(QStringLiteral("Payment")), cRev = m->columnIndex(QStringLiteral("Rev"));
        int negatives = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QVariant colour = m->data(m->index(r, 0), Qt::BackgroundRole);
            const bool negative = m->value(r, cPay).toDouble() < 0;
            QCOMPARE(colour.isValid(), negative);
            if (negative) {
                ++negatives;
                QCOMPARE(colour.value<QColor>(), QColor(255, 157, 255));
                QCOMPARE(m->shownText(r, cRev), QStringLiteral("1"));
                QCOMPARE(m->shownText(r, cPay), FormatMoney(-800000));
            }
        }
        QCOMPARE(negatives, 1);
        // 1,500,000 paid less the 800,000 of the decreasing endorsement.
        QCOMPARE(f->txt_Total_Payment->text(), QStringLiteral("700,000"));
        // The life statement marks no row.
        auto life = openStatement(LifeGroup);
        prepare(*life, 12, ids.insurerA);
        QVERIFY(life->runReport());
        for (int r = 0; r < life->memoryList()->rowCount(); ++r)
            QVERIFY(!life->memoryList()->data(life->memoryList()->index(r, 0), Qt::BackgroundRole).isValid());
    }

    // A title click orders the rows by the values shown, with its mark; the search box then looks
    // in that column.
    void sortAndSearch()
    {
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        auto f = openStatement(LifeGroup);
        prepare(*f, 12, ids.insurerA);
        QVERIFY(f->runReport());
        MemoryListModel *m = f->memoryList();
        const int cPay = m->columnIndex(QStringLiteral("Payment"));
        m->sort(cPay, Qt::DescendingOrder);
        QCOMPARE(m->shownText(0, cPay), QStringLiteral("7,000,000"));
        QVERIFY(m->headerData(cPay, Qt::Horizontal).toString().startsWith(QStringLiteral("▼ ")));
        const int cIns = m->columnIndex(QStringLiteral("InsNo"));
        m->sort(cIns, Qt::AscendingOrder);
        const int row = m->findRow(QStringLiteral("L-2"));
        QVERIFY(row >= 0);
        QCOMPARE(m->shownText(row, cIns), QStringLiteral("L-2"));
        QCOMPARE(m->findRow(QStringLiteral("X")), -1);
        if (!qEnvironmentVariableIsEmpty("AGENCY_SHOT_DIR")) {
            f->showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            snapshot(f.get(), f->objectName());
            f->hide();
        }
    }

    // A refused run says why, empties the list and leaves the boxes as they were; a marketer without
    // any share row gets an empty statement of zeros.
    void refusals()
    {
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        auto f = openStatement(3);
        f->txt_Company_Name->selectId(ids.insurerA);
        f->txt_To_Date->setText(QStringLiteral("1402/12/29"));
        MsgAnswers answers;
        QVERIFY(!f->runReport());
        QCOMPARE(answers.last(), CommissionFormTexts::NeedVisitor + QStringLiteral("\r\r") + ReportTexts::NeedVisitorHint);
        prepare(*f, 12, ids.insurerA);
        QVERIFY(f->runReport());
        const QString before = ShownBoxes(*f);
        f->txt_To_Date->setText(QStringLiteral("1401/12/01"));
        QVERIFY(!f->runReport());
        QVERIFY(answers.last().startsWith(QStringLiteral("تاریخ َانتهای گزارش نباید از تاریخ کمتر باشد.")));
        QCOMPARE(f->memoryList()->rowCount(), 0);
        QCOMPARE(ShownBoxes(*f), before);

        prepare(*f, 13, ids.insurerA); // no share rows at all
        QVERIFY(f->runReport());
        QCOMPARE(f->memoryList()->rowCount(), 0);
        QCOMPARE(ShownBoxes(*f), QStringLiteral("0|0|0|0|0|0"));
    }

    // The caption names the group; the printout carries its title, the marketer, the totals, the
    // tax rates and the three signers.
    void print()
    {
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        Vars().AccountantName = QStringLiteral("حسابدار آزمون");
        Vars().ManagerName = QStringLiteral("مدیر آزمون");
        auto f = openStatement(3);
        QCOMPARE(f->windowTitle(), T::ListCaptionPrefix + QStringLiteral("آتش سوزی"));
        QCOMPARE(f->objectName(), QStringLiteral("Tfrm_Commission"));
        prepare(*f, 12, ids.insurerA);
        QVERIFY(f->runReport());
        if (!qEnvironmentVariableIsEmpty("AGENCY_SHOT_DIR")) {
            // Shown as the office sees it (maximised on its screen) before the picture.
            f.get()->showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            snapshot(f.get(), f.get()->objectName());
            f.get()->hide();
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
        ReportRenderer renderer(f->printDocument());
        QString error;
        QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
        if (!qEnvironmentVariableIsEmpty("AGENCY_SHOT_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("AGENCY_SHOT_DIR") + QStringLiteral("/marketer-statement.pdf"));
        const QString text = PdfFlatText(pdf);
        for (const QString &part :
             {T::ListTitle, T::SubTitlePrefix + QStringLiteral("آتش سوزی"), T::PrVisitor + f->lbl_VisitorName->text(),
              QStringLiteral("حسابدار آزمون"), QStringLiteral("مدیر آزمون"), T::SignVisitor, T::SignAccounting,
              T::SignManager, T::PrPayments + f->txt_Total_Payment->text(),
              T::PrPure + f->txt_PureCommission->text(), QStringLiteral("F-1")})
            QVERIFY2(text.contains(FlatText(part)), qPrintable(part));
    }
};

QTEST_MAIN(TestCommissionStatements)
#include "tst_commissionstatements.moc"
