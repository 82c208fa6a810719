// The receivable dues form: receipts and discounts per instalment, the totals panel that subtracts
// receipts only, the unsortable columns, the four modes with their party checks, the automatic run
// for a marketer, and the export with the columns life mode hides.
#include "basedata/instxt.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_receives.h"
#include "finance/percentlistmodel.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/output/excelreader.h"
#include "platform/sqllistmodel.h"
#include "reportformwait.h"
#include "reportframe/reporttexts.h"
#include "settlementlistfixture.h"
#include "standin.h"
#include "testdb.h"
#include "ui/blinkingtotal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Dates are zero-padded year/month/day text, so comparing them as text gives date order:
// "1400/07/20", the due date of instalment 2, falls between these two.
const QString From = QStringLiteral("1400/06/01");
const QString To = QStringLiteral("1400/07/30");

// All raises none of the three mode flags; each of the others raises exactly one, so a form never
// opens in two modes at once.
enum Mode { All, Life, ByVisitor, ByCustomer };

// The mode travels through the global variables, so they must be set before the form is
// constructed. The flags are lowered again straight after: the form has to take its mode in the
// constructor, and a later form does not inherit it. OpenedFromVisitorsForm and
// SelectedVisitorCode are left alone, so a test that needs them sets them before this call.
std::unique_ptr<Tfrm_rp_Receives> openForm(Mode mode)
{
    ProgramVars &v = Vars();
    v.FormTitle = QStringLiteral("اقساط پرداخت نشده به نمایندگی");
    v.TodayJalali = QStringLiteral("1400/09/01");
    v.MsgPleaseCheck = QStringLiteral("لطفا بازبینی بفرمایید.");
    v.LifeInsOnly = mode == Life;
    v.ReceivablesByVisitor = mode == ByVisitor;
    v.ReceivablesByCustomer = mode == ByCustomer;
    auto f = std::make_unique<Tfrm_rp_Receives>();
    v.LifeInsOnly = v.ReceivablesByVisitor = v.ReceivablesByCustomer = false;
    return f;
}

// Returns false when the form refuses the run, as it does in marketer or customer mode before a
// party is chosen. Both dates are written on every call, so a repeated run starts from the same
// window.
bool runWindow(Tfrm_rp_Receives &f, const QString &from = From, const QString &to = To)
{
    f.txt_From_Date->setText(from);
    f.txt_To_Date->setText(to);
    return runAndWait(f);
}

// The order is row count, total amount, settled, remainder, settled percent, remaining percent;
// the expected lists below depend on it.
QStringList panel(const Tfrm_rp_Receives &f)
{
    return {f.txt_Total->text(), f.panel->txt_Total_Cost->text(), f.panel->txt_Settled->text(),
            f.panel->txt_Remain->text(), f.panel->lbl_Settled_Percent->text(), f.panel->lbl_Remain_Percent->text()};
}

// Reads the text the grid shows, with thousands separators and formatted percentages, whereas
// listedIds() takes the raw value. The column is found by field name, so moving a column does not
// break the checks.
QString cell(const SqlListModel *m, int row, const char *field)
{
    return m->data(m->index(row, m->columnIndex(QLatin1String(field)))).toString();
}

// The ids come in list order, so comparing two results checks the sorting as well as the
// selection.
QList<int> listedIds(const SqlListModel *m)
{
    QList<int> ids;
    for (int i = 0; i < m->rowCount(); ++i)
        ids << m->value(i, QStringLiteral("idRecGhest")).toInt();
    return ids;
}

} // namespace

// Each test builds its own database and fixture and declares them before the form, so the form is
// destroyed first. The global variables and the form registry outlive a test, which is why the
// tests lower flags and clear the registry themselves.
class TstReceivesForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }
    void receiptsAndDiscounts();
    void unsortableColumns();
    void visitorMode_data();
    void visitorMode();
    void customerMode();
    void automaticRunForMarketer();
    void lifeModeAndExport();
    void smsSelectsTheListedInstalments();
};

void TstReceivesForms::receiptsAndDiscounts()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    // A second receipt with a discount on instalment 2: 600,000 + 300,000 received, 100,000 + 50,000
    // discounted, of 2,000,000.
    execSql(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount) "
                           "VALUES (?, 3, '1400/07/02', 300000, 50000)"),
            {o.recIds[1]});
    // Instalment 2 now has 900,000 received and 150,000 discounted of 2,000,000: 45% and 7.5%,
    // together 1,050,000 or 52.5%, which leaves 950,000 or 47.5%. Instalment 1 has 250,000 of
    // 1,000,000, so 25% and no discount.
    auto f = openForm(All);
    f->show();
    QVERIFY(f->blink->timer()->isActive());
    QVERIFY(runWindow(*f));
    const SqlListModel *m = f->list();
    QCOMPARE(listedIds(m), (QList<int>{o.recIds[1], o.recIds[0]})); // latest due first
    QCOMPARE(cell(m, 0, "GhestNo"), QStringLiteral("2"));
    QCOMPARE(cell(m, 0, "SumOfReceive"), QStringLiteral("900,000"));
    QCOMPARE(cell(m, 0, "PercentOfReceive"), PercentListModel::leftToRight(QStringLiteral("45")));
    QCOMPARE(cell(m, 0, "SumOfRec_Discount"), QStringLiteral("150,000"));
    QCOMPARE(cell(m, 0, "PercentOfDiscount"), PercentListModel::leftToRight(QStringLiteral("7.5")));
    QCOMPARE(cell(m, 0, "Tasviye"), QStringLiteral("1,050,000"));
    QCOMPARE(cell(m, 0, "PercentOfTasviye"), PercentListModel::leftToRight(QStringLiteral("52.5")));
    QCOMPARE(cell(m, 0, "Remain"), QStringLiteral("950,000"));
    QCOMPARE(cell(m, 0, "PercentOfRemain"), PercentListModel::leftToRight(QStringLiteral("47.5")));
    QCOMPARE(cell(m, 1, "PercentOfReceive"), PercentListModel::leftToRight(QStringLiteral("25")));
    QCOMPARE(cell(m, 1, "PercentOfDiscount"), PercentListModel::leftToRight(QStringLiteral("0")));
    // The instalment is totalled once however many receipts it has; the panel's remainder
    // subtracts receipts only: 3,000,000 - (250,000 + 900,000).
    QCOMPARE(panel(*f), (QStringList{"2", "3,000,000", "1,150,000", "1,850,000", "38.33%", "61.67%"}));
    // The row header shows the current instalment.
    QCOMPARE(f->header->txt_Ghest_Date->text(), QStringLiteral("1400/07/20"));
    QCOMPARE(f->header->txt_Ghest_Cost->text(), QStringLiteral("2,000,000"));
    snapshot(f.get(), QStringLiteral("receivable_dues"));

    // Receiving from the row (button or double click) opens the receipt entry on that instalment.
    int seen = -1;
    registerStandIn(QStringLiteral("Tfrm_Receives"), [&] { seen = Vars().RecGhestId; });
    f->header->cmd_Settle->click();
    QCOMPARE(seen, o.recIds[1]);
    QVERIFY(!Vars().InstalmentPreselected);
    FormRegistry::clear();
}

void TstReceivesForms::unsortableColumns()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    auto f = openForm(All);
    QVERIFY(runWindow(*f));
    SqlListModel *m = f->list();
    const QList<int> first = listedIds(m);
    // A click on one of these titles must change neither the order nor the sort mark; on failure
    // the message names the column.
    for (const char *field : {"InsName", "SumOfReceive", "PercentOfReceive", "Remain", "PercentOfRemain"}) {
        f->grd_Detail->titleClicked(m->columnIndex(QLatin1String(field)));
        QCOMPARE(listedIds(m), first);
        QVERIFY2(!m->sortMarked(), field);
    }
    // The settled sum sorts by its value: instalment 1 (250,000) before instalment 2 (700,000).
    f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("Tasviye")));
    // Ascending puts instalment 1 first, the reverse of the opening order, so the click is seen to
    // have taken effect.
    QCOMPARE(listedIds(m), (QList<int>{o.recIds[0], o.recIds[1]}));
    // The shares are 25% and 35%, so this first click gives the order Tasviye already gave. It is
    // the second click, which reverses the list, that shows the column really sorts.
    f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("PercentOfTasviye")));
    QCOMPARE(listedIds(m), (QList<int>{o.recIds[0], o.recIds[1]}));
    f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("PercentOfTasviye")));
    QCOMPARE(listedIds(m), (QList<int>{o.recIds[1], o.recIds[0]}));
}

// Codes 12 and 13 give the same name, so the label cannot tell them apart; the row counts 2 and 0
// do. A code that is not a number brings two messages, the lookup's own and then the refusal of
// the run, while an unknown code is reported in the label and brings just the refusal.
void TstReceivesForms::visitorMode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");    // the name label after the lookup
    QTest::addColumn<QStringList>("texts"); // the messages of the lookup and of the run
    QTest::addColumn<int>("rows");          // -1: the run is refused
    const QString need = ReportTexts::NeedVisitor + QStringLiteral("\r\r") + ReportTexts::NeedVisitorHint;
    const QString numeric = InsTexts::VisitorCodeNotNumber;
    QTest::newRow("found") << "12" << "احمدی , مریم" << QStringList{} << 2;
    QTest::newRow("the cancelled policy's marketer") << "13" << "احمدی , مریم" << QStringList{} << 0;
    QTest::newRow("unknown code") << "99" << InsTexts::VisitorNotFound << QStringList{need} << -1;
    QTest::newRow("not a number") << "1'2" << "" << QStringList{numeric, need} << -1;
    QTest::newRow("first word only") << "12 x" << "احمدی , مریم" << QStringList{} << 2;
}

void TstReceivesForms::visitorMode()
{
    QFETCH(QString, code);
    QFETCH(QString, label);
    QFETCH(QStringList, texts);
    QFETCH(int, rows);
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(ByVisitor);
    // The form is not shown in this test, so isVisible() would be false for both panels;
    // isVisibleTo() tells whether a panel would appear along with its form.
    QVERIFY(f->pnl_Visitor->isVisibleTo(f.get()));
    QVERIFY(!f->pnl_Customer->isVisibleTo(f.get()));
    MsgAnswers answers;
    {
        // A run before any marketer is found is refused.
        QVERIFY(!runWindow(*f));
        QCOMPARE(answers.texts().size(), 1);
        // Drops the refusal just checked, so that texts below holds just the messages of the
        // lookup and of the second run.
        answers.shown.clear();
    }
    f->txt_VisitorCode->setText(code);
    f->lookUpVisitor(false);
    QCOMPARE(f->lbl_VisitorName->text(), label);
    const bool ran = runWindow(*f);
    QCOMPARE(answers.texts(), texts);
    // Row count 0 is an accepted run that finds nothing, and -1 a refused one. Both leave the list
    // empty, so the return value has to be checked separately.
    QCOMPARE(ran, rows >= 0);
    QCOMPARE(f->list()->rowCount(), qMax(rows, 0));
}

void TstReceivesForms::customerMode()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    // A customer picked in another form before this one opened does not count.
    Vars().CustomerSelected = true;
    Vars().SelectedCustomerId = 1;
    auto f = openForm(ByCustomer);
    QVERIFY(f->pnl_Customer->isVisibleTo(f.get()));
    MsgAnswers answers;
    QVERIFY(!runWindow(*f));
    QCOMPARE(answers.texts(), QStringList{ReportTexts::NeedCustomer + QStringLiteral("\r\r") +
                                          ReportTexts::NeedCustomerHint});
    // The picker: the customer of the cancelled policy has no open instalment listed.
    const int voidCustomer = scalar(QStringLiteral("SELECT tbl_Ins.idCust FROM tbl_Ins WHERE InsNo = '2002'")).value().toInt();
    const int customer = scalar(QStringLiteral("SELECT tbl_Ins.idCust FROM tbl_Ins WHERE InsNo = '1001'")).value().toInt();
    int picked = voidCustomer;
    bool pickerMode = false;
    // Leaves in the global variables what a pick in the customer form would. It also records the
    // picker flag, which must be up while the picker is open and down again once the click has
    // returned.
    registerStandIn(QStringLiteral("Tfrm_Customers"), [&] {
        pickerMode = Vars().CustomerPickerMode;
        Vars().CustomerSelected = true;
        Vars().SelectedCustomerId = picked;
        Vars().SelectedCustName = QStringLiteral("علی");
        Vars().SelectedCustFamily = QStringLiteral("رضایی");
    });
    f->cmd_Cust_Select->click();
    QVERIFY(pickerMode);
    QVERIFY(!Vars().CustomerPickerMode);
    QCOMPARE(f->txt_Cust_Family->text(), QStringLiteral("علی, رضایی"));
    QVERIFY(runWindow(*f));
    QCOMPARE(f->list()->rowCount(), 0);
    // Totals that ignored the customer would show the 3,000,000 of the policy in force here.
    QCOMPARE(f->panel->txt_Total_Cost->text(), QStringLiteral("0")); // the totals keep to the customer too
    // A second pick replaces the first: the same window now gives the two instalments of policy
    // 1001.
    picked = customer;
    f->cmd_Cust_Select->click();
    QVERIFY(runWindow(*f));
    QCOMPARE(f->list()->rowCount(), 2);
    QCOMPARE(f->panel->txt_Total_Cost->text(), QStringLiteral("3,000,000"));
    snapshot(f.get(), QStringLiteral("receivable_dues_customer"));
    FormRegistry::clear();
}

void TstReceivesForms::automaticRunForMarketer()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    // The state an opener leaves behind: the marketer's code is handed over in a global variable,
    // and nothing is typed or looked up in this test.
    Vars().OpenedFromVisitorsForm = true;
    Vars().SelectedVisitorCode = 12;
    Vars().ReceivablesByVisitor = true;
    {
        auto f = openForm(ByVisitor);
        // Must come before show(), since the form starts its run by itself once shown. The end
        // date stays as the form set it.
        f->txt_From_Date->setText(From); // the window the opener's office would have set
        f->show();
        // The run starts without a call from here, so the event loop has to turn until it has
        // happened, for five seconds at most. The totals are waited for separately.
        QVERIFY(QTest::qWaitFor([&] { return f->hasRun(); }, 5000));
        QVERIFY(waitForTotals(*f));
        QCOMPARE(f->txt_VisitorCode->text(), QStringLiteral("12"));
        QCOMPARE(f->list()->rowCount(), 2);
        snapshot(f.get(), QStringLiteral("receivable_dues_marketer"));
        f->close();
    }
    // Checked after the form is gone: a flag left up would pass to the next form opened.
    QVERIFY(!Vars().OpenedFromVisitorsForm);
}

void TstReceivesForms::lifeModeAndExport()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    // Puts all subgroups in one group before the form opens, so the life list has the same two
    // rows as the full one.
    execSql(QStringLiteral("UPDATE tbl_Ins_SubGroup SET idInsgr = 5"));
    auto f = openForm(Life);
    QCOMPARE(f->lbl_Title->text(), ReportTexts::LifeDuesTitle);
    QVERIFY(runWindow(*f));
    QCOMPARE(f->list()->rowCount(), 2);
    // The columns are hidden in the grid but stay in the model, where columnIndex() still finds
    // them; the export below relies on that.
    QVERIFY(f->grd_Detail->isColumnHidden(f->list()->columnIndex(QStringLiteral("SumOfRec_Discount"))));
    QVERIFY(f->grd_Detail->isColumnHidden(f->list()->columnIndex(QStringLiteral("PercentOfDiscount"))));
    // openForm() has already lowered the global flag, so this shows the form keeps the mode
    // itself.
    QVERIFY(f->smsRequest().life);
    snapshot(f.get(), QStringLiteral("receivable_dues_life"));
    // The sheet keeps all 27 columns, the hidden discount ones with their values, and the
    // percentages as numbers.
    QTemporaryDir dir;
    // Given without an extension; the export adds ".xlsx", which the reader below expects.
    const QString chosen = dir.filePath(QStringLiteral("dues"));
    {
        // The answers are used in this order and must be in place before exportList(), which waits
        // on its dialogs. done() then confirms that all three were asked for.
        ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::file(chosen),
                        ModalAnswers::button(QMessageBox::Ok)});
        f->exportList();
        QVERIFY(a.done());
    }
    ExcelReader r;
    QVERIFY(r.open(chosen + QStringLiteral(".xlsx")));
    QList<QVariantList> rows;
    r.forEachRow(r.sheetNames().value(0), [&](int, const QVariantList &cells) {
        rows << cells;
        return true;
    });
    // One title row and two instalments, the later due first, so row 1 is instalment 2.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).size(), 27);
    QCOMPARE(rows.at(0).value(11).toString(), ReportTexts::ColDiscount);
    QCOMPARE(rows.at(1).value(11).toLongLong(), 100000);      // instalment 2's discount
    // 600,000 received of 2,000,000 is 30%. In the next row 1,000,000 less 250,000 leaves 750,000,
    // or 75%. Both are read as numbers, not as the formatted text of the grid.
    QCOMPARE(rows.at(1).value(10).toDouble(), 30.0);          // its receipt share
    QCOMPARE(rows.at(2).value(16).toDouble(), 75.0);          // instalment 1's remaining share
}

void TstReceivesForms::smsSelectsTheListedInstalments()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(ByVisitor);
    // Without a run there is no list to stand for, so the request must select nothing.
    QVERIFY(!f->smsRequest().selectsRows());
    f->txt_VisitorCode->setText(QStringLiteral("12"));
    f->lookUpVisitor(false);
    QVERIFY(runWindow(*f));
    const SmsListRequest r = f->smsRequest();
    QVERIFY(r.selectsRows());
    QCOMPARE(r.source, SmsListSource::ReceivableDues);
    // The marketer must be part of the filter itself; otherwise the messages would go beyond the
    // listed instalments.
    QVERIFY(r.filter.condition.contains(QStringLiteral("tbl_Visitors.idVs")));
    QSqlQuery q(Db::connection());
    // The filter names tables other than the instalments', such as tbl_Visitors, so it needs the
    // joined chain in FROM. The sort repeats the list's opening order because the ids are compared
    // in sequence.
    QVERIFY(q.prepare(QStringLiteral("SELECT tbl_rec_Aghsat.idRecGhest FROM ") +
                      documentChainFrom(QStringLiteral("tbl_rec_Aghsat")) + r.filter.whereClause() +
                      QStringLiteral(" ORDER BY tbl_rec_Aghsat.rec_Ghest_Date DESC")));
    // The placeholders are positional, so the values must be bound in the order the filter holds
    // them.
    for (const QVariant &v : r.filter.values)
        q.addBindValue(v);
    QVERIFY(q.exec());
    QList<int> sms;
    while (q.next())
        sms << q.value(0).toInt();
    QCOMPARE(sms, listedIds(f->list()));
}

// The forms are widgets and need a full application object, so the variant without a GUI would not
// do here.
QTEST_MAIN(TstReceivesForms)
#include "tst_receivesforms.moc"
