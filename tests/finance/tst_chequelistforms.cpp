// The two cheque lists driven by their widget names: the window checks, the state filter, one line
// per cheque with its sum and count, the document tabs with their counts, the clearing panel (a
// cheque cleared and un-cleared in both tables, an invalid date), the blinking count and the
// printed list. With AGENCY_SHOT_DIR set, each list is saved there as a picture.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "finance/financetexts.h"
#include "finance/forms/tfrm_rp_check.h"
#include "finance/settlemententry.h"
#include "formtest.h"
#include "msganswers.h"
#include "pdftext.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/output/reportrenderer.h"
#include "platform/sqllistmodel.h"
#include "reportframe/reporttexts.h"
#include "policyfixture.h"
#include "testdb.h"
#include "ui/blinkingtotal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace Fixture;
using namespace FinanceTexts;

namespace {

// Stores one settlement row through SettlementEntry::Save on schedule row g of the given side. The
// branch is the same for every row, so cheques here differ only by number, bank and date. A
// refusal ends the program with qFatal, since each count below assumes that all of makeOffice's
// rows exist.
void save(ScheduleSide side, int g, int kind, qint64 amount, const QString &no, const QString &bank,
          const QString &date = QStringLiteral("1400/07/01"))
{
    SettlementEntry::Input in;
    in.date = date;
    in.kind = kind;
    in.amount = amount;
    in.noFish = no;
    in.bank = bank;
    in.branch = QStringLiteral("branch");
    if (!SettlementEntry::Save(side, g, -1, in).ok())
        qFatal("save refused");
}

// One cheque paid on two instalments and received from the customer, a slip with its identity,
// and a second cheque paid later.
void makeOffice()
{
    // The globals are reset before today's date is set; that date is the end of the window the
    // forms are expected to open with.
    ResetVars();
    InitGlobals();
    Vars().TodayJalali = QStringLiteral("1400/09/01");
    const PolicySaveResult r = saveNew(validEntry(makeParties(3)));
    if (!r.saved())
        qFatal("policy not saved");
    const QString bank = QStringLiteral("bank");
    // Typed with blanks in the number and after the bank, this payment must still join the next
    // one as cheque 123456. Were the blanks significant, the paid list would hold three cheques,
    // not two.
    save(ScheduleSide::Pay, payRowId(r.idRev, 1), 1, 100000, QStringLiteral("12 34 56"), bank + QStringLiteral(" "));
    save(ScheduleSide::Pay, payRowId(r.idRev, 2), 1, 200000, QStringLiteral("123456"), bank);
    save(ScheduleSide::Rec, recRowId(r.idRev, 1), 1, 300000, QStringLiteral("123456"), bank);
    // Kind 2 is the slip. It shares the cheque's identity, so it is counted among the documents
    // and cleared with them, but its 50,000 stays out of the sum: 100,000 + 200,000 = 300,000.
    save(ScheduleSide::Pay, payRowId(r.idRev, 2), 2, 50000, QStringLiteral("123456"), bank);
    // A later date puts this cheque at the top of the paid list, and the empty bank shows that a
    // cheque without one is still listed.
    save(ScheduleSide::Pay, payRowId(r.idRev, 3), 1, 70000, QStringLiteral("999"), QString(),
         QStringLiteral("1400/08/15"));
}

// QLineEdit::setText emits textChanged but not textEdited, so a form handler tied to textEdited
// would not run through this helper.
void setText(QWidget *form, const char *name, const QString &value)
{
    child<QLineEdit>(form, name)->setText(value);
}

QString label(QWidget *form, const char *name) { return child<QLabel>(form, name)->text(); }

// Counts the rows of a table holding the given clearing date; an empty date counts the uncleared
// rows.
int cleared(const QString &table, const QString &date)
{
    // The null-safe comparison is needed because "= NULL" matches no row in SQL, which would make
    // the uncleared count 0.
    return count(table, QStringLiteral("CheckPass_Date IS NOT DISTINCT FROM ?"), {date.isEmpty() ? QVariant() : QVariant(date)});
}

} // namespace

class TstChequeListForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFormTests(9); }
    // Runs after every test function and every data row, also after a failure. The form and the
    // TestDb are locals of the test, so they are already destroyed here.
    void cleanup()
    {
        FormRegistry::clear();
        Db::closeAll();
    }
    void windowChecks_data();
    void windowChecks();
    void listTabsAndClearing();
    void refusedRunLeavesNoChequeToClear();
    void receivedList();
};

void TstChequeListForms::windowChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString tail = QStringLiteral("\r\r") + Please;
    // Month 13 makes the start invalid, day 32 the end. In the third row both dates are valid but
    // the start is one day late, and the focus is expected on the end field.
    QTest::newRow("bad start") << "1400/13/01" << "1400/09/01" << ReportTexts::BadFromDate + tail << "txt_From_Date";
    QTest::newRow("bad end") << "1400/01/01" << "1400/02/32" << ReportTexts::BadToDate + tail << "txt_To_Date";
    QTest::newRow("start after end") << "1400/09/02" << "1400/09/01" << ReportTexts::ToBeforeFrom + tail << "txt_To_Date";
}

void TstChequeListForms::windowChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDb db;
    QVERIFY(db.ok());
    makeOffice();
    MsgAnswers answers;
    Tfrm_rp_Check_Payments form;
    form.show();
    // The focus is checked below, so the window has to be on screen before the click.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.txt_From_Date->text(), EarliestReportDate);
    QCOMPARE(form.txt_To_Date->text(), QStringLiteral("1400/09/01"));
    setText(&form, "txt_From_Date", from);
    setText(&form, "txt_To_Date", to);
    child<QPushButton>(&form, "cmd_Print")->click(); // print runs the report first and stops with it
    // Comparing the whole list also proves that the message is shown once, not once for the report
    // and again for the print.
    QCOMPARE(answers.texts(), QStringList{message});
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(form.list()->rowCount(), 0);
}

void TstChequeListForms::listTabsAndClearing()
{
    TestDb db;
    QVERIFY(db.ok());
    makeOffice();
    MsgAnswers answers;
    // Declared after the database and the answers, the form is destroyed before them.
    Tfrm_rp_Check_Payments form;
    QCOMPARE(form.windowTitle(), ChequesPaid);
    form.show();
    QVERIFY(form.runReport());
    // Retried until the count arrives or the macro times out. Four payment rows give two lines,
    // because three of them share one identity.
    QTRY_COMPARE(form.txt_Total->text(), QStringLiteral("2"));
    QCOMPARE(label(&form, "lbl_Total"), TotalAll);
    // The latest cheque first.
    QCOMPARE(form.list()->value(0, QStringLiteral("No_Fish")).toString(), QStringLiteral("999"));
    QTRY_COMPARE(form.navigator()->infoText(), QStringLiteral("1 ") + NavigatorWord + QStringLiteral(" 2"));
    QVERIFY(!form.findChild<QLabel *>(QStringLiteral("lbl_Navigator")));
    // No row has been selected yet: the run itself makes the first one current. Cheque 999 has one
    // payment and no receipt.
    QCOMPARE(form.pgc_Pay_Rec->tabText(0), PaymentDocs + TabCountOpen + QStringLiteral("1") + TabCountClose);
    QCOMPARE(form.pgc_Pay_Rec->tabText(1), ReceiptDocs + TabCountOpen + QStringLiteral("0") + TabCountClose);

    // The shared cheque: two cheque payments and a slip, one receipt.
    form.grd_Master_View->setCurrentIndex(form.list()->index(1, 0));
    QCOMPARE(label(&form, "lbl_No_Fish"), LblChequeNo + QStringLiteral("123456"));
    // The sum leaves out the slip, while the tab below counts it: 300,000 over two cheque
    // payments, but three documents.
    QCOMPARE(label(&form, "lbl_Payment_Sum"), LblChequeSum + QStringLiteral("300,000"));
    QCOMPARE(form.pgc_Pay_Rec->tabText(0), PaymentDocs + TabCountOpen + QStringLiteral("3") + TabCountClose);
    QCOMPARE(form.pgc_Pay_Rec->tabText(1), ReceiptDocs + TabCountOpen + QStringLiteral("1") + TabCountClose);
    QCOMPARE(form.grd_Payments->model()->rowCount(), 3);
    QVERIFY(form.chk_Not_Passed->isChecked());
    snapshot(&form, QStringLiteral("Tfrm_rp_Check_Payments"));

    // An invalid clearing date writes nothing.
    form.chk_Passed->setChecked(true);
    // The day is missing, so Accept must refuse before it writes; all four payments still hold
    // NULL afterwards.
    setText(&form, "txt_CheckPass_Date", QStringLiteral("1400/08/"));
    form.CMD_Accept->click();
    QCOMPARE(answers.last(), BadPassDate + QStringLiteral("\r\r") + Please);
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QString()), 4);

    // Cleared on a date: every row of the cheque in both tables; the list is run again.
    setText(&form, "txt_CheckPass_Date", QStringLiteral("1400/8 /20"));
    form.CMD_Accept->click();
    // Three of the four payments are dated, the slip included, and 999 stays uncleared. The single
    // receipt is dated too, although the clearing came from the paid list.
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QStringLiteral("1400/08/20")), 3);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QStringLiteral("1400/08/20")), 1);
    // The new run puts the selection back on the first row, cheque 999, so the cheque just cleared
    // has to be reached again through the filter.
    QCOMPARE(form.grd_Master_View->currentRow(), 0);

    // Listed under "passed" only; un-cleared from there.
    form.Selection_Type->setCurrentIndex(1);
    QVERIFY(form.runReport());
    QCOMPARE(label(&form, "lbl_Total"), TotalPassed);
    QCOMPARE(form.list()->rowCount(), 1);
    // The panel is filled from the stored rows: a cleared cheque opens with its date and the
    // passed button checked.
    QVERIFY(form.chk_Passed->isChecked());
    QCOMPARE(form.txt_CheckPass_Date->text(), QStringLiteral("1400/08/20"));
    form.chk_Not_Passed->setChecked(true);
    form.CMD_Accept->click();
    // Un-clearing puts NULL back in both tables. The cheque no longer fits the "passed" filter, so
    // the list run again is empty.
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QString()), 4);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QString()), 1);
    QCOMPARE(form.list()->rowCount(), 0);

    // The count blinks: each step inverts its colour.
    const QColor before = form.txt_Total->palette().color(QPalette::Text);
    form.blink->blink();
    // Inverting the value also turns the opaque alpha ff into 00, and the OR restores it. Black
    // ff000000 becomes 00ffffff, then ffffffff, which is white.
    QCOMPARE(form.txt_Total->palette().color(QPalette::Text).rgb(), (~before.rgb()) | 0xff000000u);
    form.blink->blink();
    QCOMPARE(form.txt_Total->palette().color(QPalette::Text), before);
    QVERIFY(form.blink->timer()->isActive());

    // The printed list: the cheques of the last run.
    form.Selection_Type->setCurrentIndex(0);
    QVERIFY(form.runReport());
    const ReportDocument doc = form.printDocument();
    QCOMPARE(doc.field(ReportDocument::Title), ChequesPaid);
    QCOMPARE(doc.field(ReportDocument::DateWindow), WindowFrom + EarliestReportDate + WindowTo + QStringLiteral("1400/09/01"));
    QCOMPARE(doc.blocks().size(), 1);
    ReportRenderer printed(doc);
    // The row count is read from the renderer's own document once prepare() has succeeded, not
    // from doc.
    QVERIFY(printed.prepare());
    QCOMPARE(printed.document().field(ReportDocument::PrintedRows), QStringLiteral("2"));
    // The invalid date gave the only message of the whole test; clearing, un-clearing and the runs
    // were silent.
    QVERIFY(answers.shown.size() == 1);
}

// A run refused by its window empties the list, the panel and the tabs: Save then writes nothing,
// not even to the cheque that was shown before.
void TstChequeListForms::refusedRunLeavesNoChequeToClear()
{
    TestDb db;
    QVERIFY(db.ok());
    makeOffice();
    MsgAnswers answers;
    Tfrm_rp_Check_Payments form;
    // The run fills the panel with 999 even though the form is never shown, which gives the
    // refused run something to empty.
    QVERIFY(form.runReport());
    QCOMPARE(label(&form, "lbl_No_Fish"), LblChequeNo + QStringLiteral("999"));
    setText(&form, "txt_From_Date", QStringLiteral("1400/13/01"));
    QVERIFY(!form.runReport());
    QCOMPARE(answers.texts().size(), 1);
    QCOMPARE(form.list()->rowCount(), 0);
    QCOMPARE(label(&form, "lbl_No_Fish"), LblChequeNo);
    // With no current cheque the tab carries its bare caption, without even a zero count.
    QCOMPARE(form.pgc_Pay_Rec->tabText(0), PaymentDocs);
    form.chk_Passed->setChecked(true);
    setText(&form, "txt_CheckPass_Date", QStringLiteral("1400/08/20"));
    form.CMD_Accept->click();
    // Still only the message of the refused run: Accept without a cheque does nothing and says
    // nothing.
    QCOMPARE(answers.texts().size(), 1);
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QString()), 4);
}

void TstChequeListForms::receivedList()
{
    TestDb db;
    QVERIFY(db.ok());
    makeOffice();
    Tfrm_rp_Check_Receives form;
    QCOMPARE(form.windowTitle(), ChequesReceived);
    form.show();
    QVERIFY(form.runReport());
    QCOMPARE(form.list()->rowCount(), 1);
    // The tabs keep their places in this form, and payments are counted from the received list as
    // well.
    QCOMPARE(form.pgc_Pay_Rec->tabText(0), PaymentDocs + TabCountOpen + QStringLiteral("3") + TabCountClose);
    QCOMPARE(form.grd_Receives->model()->headerData(4, Qt::Horizontal).toString().contains(DocRevLong), true);
    form.chk_Passed->setChecked(true);
    setText(&form, "txt_CheckPass_Date", QStringLiteral("1400/08/20"));
    form.CMD_Accept->click();
    // Clearing works from this side too: the two cheque payments and the slip are dated through
    // the receipt's identity.
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QStringLiteral("1400/08/20")), 3);
    // Taken after the clearing, so the last check means something: the cheque has a clearing date
    // by now, and the paper must not show it.
    const ReportDocument doc = form.printDocument();
    QCOMPARE(doc.blocks().first().tables.first().countCaption, CountCaption);
    snapshot(&form, QStringLiteral("Tfrm_rp_Check_Receives"));

    // On paper: the title, the window, the cheque with its sum, the count; no clearing date.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    QString error;
    QVERIFY2(ReportRenderer(doc).writePdf(pdf, &error), qPrintable(error));
    const QString shots = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, shots + QStringLiteral("/Tfrm_rp_Check_Receives.pdf"));
    const QString text = PdfFlatText(pdf);
    // Each expected text goes through FlatText so that it is compared in the same form as the text
    // read from the PDF.
    for (const QString &part : {ChequesReceived, QStringLiteral("1400/07/01"), QStringLiteral("123456"),
                                QStringLiteral("300,000"), CountCaption + QStringLiteral("1")})
        QVERIFY2(text.contains(FlatText(part)), qPrintable(part));
    QVERIFY(!text.contains(QStringLiteral("1400/08/20")));
}

// The forms are widgets and need the QApplication this macro creates. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstChequeListForms)
#include "tst_chequelistforms.moc"
