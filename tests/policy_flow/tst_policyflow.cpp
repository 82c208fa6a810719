// A life policy through the real forms, opened by name as the program opens them (only the two
// pickers stand in): issued in the life form, one instalment changed in the schedule editor, the
// policy edited afterwards without touching its terms and with a new first due date, an
// increasing and a decreasing endorsement, the totals of every revision, the status view, the
// termination with its undo, and the print of the policy read back from its PDF.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "finance/settlement.h"
#include "lifefixture.h"
#include "lifepickers.h"
#include "pdftext.h"
#include "platform/forms/datagrid.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/lifeformtexts.h"
#include "policies/forms/policiesforms.h"
#include "policies/forms/policyreport.h"
#include "policies/forms/tfrm_aghsat.h"
#include "policies/forms/tfrm_aghsat_condition.h"
#include "policies/forms/tfrm_bazkharid.h"
#include "policies/forms/tfrm_life_ins.h"
#include "policies/forms/tfrm_revision.h"
#include "policies/lifetexts.h"
#include "policies/policyprintdata.h"
#include "policies/scheduletexts.h"
#include "testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Fixture;
using namespace LifeFixture;

namespace {

// Answers every box (Yes or OK) and keeps what was shown.
struct Boxes
{
    QStringList shown;
    Boxes()
    {
        Msg::setResponder([this](const Msg::Record &r) {
            shown << r.text;
            return (r.buttons & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }
    ~Boxes() { Msg::setResponder({}); }
    QStringList take() { return std::exchange(shown, {}); }
};

template <class T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s in %s", name, qPrintable(form->objectName()));
    return w;
}

QString text(QWidget *form, const char *name)
{
    if (auto *l = form->findChild<QLabel *>(QString::fromLatin1(name)))
        return l->text();
    return child<QLineEdit>(form, name)->text();
}

void type(QWidget *form, const char *name, const QString &value)
{
    auto *box = child<QLineEdit>(form, name);
    box->setText(value);
    emit box->editingFinished();
}

void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void selectRow(QWidget *form, const char *grid, int row)
{
    auto *g = child<DataGrid>(form, grid);
    g->setCurrentIndex(g->model()->index(row, 3));
}

// Runs `act` on the window named `name` once a command has opened it modally, then closes the
// window unless `act` did. The answer tells whether the window was seen at all.
std::shared_ptr<bool> whenOpen(const QString &name, std::function<void(QWidget *)> act)
{
    auto seen = std::make_shared<bool>(false);
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("whenOpen"));
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act, seen] {
        const QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        *seen = true;
        QPointer<QWidget> w(QApplication::activeModalWidget());
        act(w);
        if (w && w->isVisible())
            w->close();
    });
    timer->start();
    return seen;
}

} // namespace

class TstPolicyFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void lifePolicyEndToEnd();
    void lifePolicyPrint();
    void handAddedRowsTakeTheirPolicyYear_data();
    void handAddedRowsTakeTheirPolicyYear();
};

void TstPolicyFlow::initTestCase()
{
    const QString fonts = qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/");
    for (const QString &f : QDir(fonts).entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts + f);
    QApplication::setFont(QFont(QStringLiteral("Vazir"), 9));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ReportText::setFontFolder(fonts);
}

void TstPolicyFlow::init()
{
    ResetVars();
    InitGlobals();
    FormRegistry::clear();
    registerPoliciesForms();
    Vars().InsGroupIndex = 5;
    Vars().FormTitle = Vars().InsGroupNames[5];
    Vars().CurrentUserName = QStringLiteral("master");
}

void TstPolicyFlow::cleanup()
{
    // A window that never opened leaves no watcher behind for the next case.
    qDeleteAll(qApp->findChildren<QTimer *>(QStringLiteral("whenOpen"), Qt::FindDirectChildrenOnly));
    FormRegistry::clear();
    Db::closeAll();
}

void TstPolicyFlow::lifePolicyEndToEnd()
{
    TestDb db;
    QVERIFY(db.ok());
    const Parties p = makeParties(5);
    standInPickers(p);
    Boxes boxes;
    auto f = std::unique_ptr<Tfrm_Life_Ins>(qobject_cast<Tfrm_Life_Ins *>(FormRegistry::create(QStringLiteral("Tfrm_Life_Ins"))));
    QVERIFY(f);
    f->show();

    // Issued: two years, six-monthly, 1,000,000 growing 10 % a year.
    f->cmd_New->click();
    f->cmd_Cust_Select->click();
    f->cmd_Visitor_Select->click();
    f->txt_InsNo->setText(QStringLiteral("L-100"));
    f->txt_Issue_Date->setText(QStringLiteral("1400/02/01"));
    f->txt_Start_Date->setText(QStringLiteral("1400/02/01"));
    choose(f->cmb_Duration, 1);
    choose(f->cmb_pay_Ghest_Type, 4);
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("4"));
    f->txt_Ins_Asset_FirtsYear->setText(QStringLiteral("500,000,000"));
    f->txt_pay_Ghest_Cost->setText(QStringLiteral("1,000,000"));
    f->txt_pay_Ghest_Rate->setText(QStringLiteral("10"));
    f->txt_pay_Due_Date->setText(QStringLiteral("1400/02/10"));
    f->cmd_Accept->click();
    QCOMPARE(boxes.take(), QStringList{});
    QCOMPARE(f->mode(), EntryMode::Browse);
    const int idIns = f->listModel()->value(f->grd_Detail->currentRow(), QStringLiteral("idIns")).toInt();
    const int idRev = f->listModel()->value(f->grd_Detail->currentRow(), QStringLiteral("idRev")).toInt();
    QCOMPARE(storedRows(idRev, true), (QStringList{"1|1|1400/02/10|1000000", "2|1|1400/08/10|1000000",
                                           "3|2|1401/02/10|1100000", "4|2|1401/08/10|1100000"}));
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("4,200,000"));

    // The schedule editor opens on the policy's revision, with the policy year shown, and one
    // instalment is changed by hand.
    auto edited = whenOpen(QStringLiteral("Tfrm_Aghsat"), [&](QWidget *w) {
        auto *ed = qobject_cast<Tfrm_Aghsat *>(w);
        QVERIFY(ed);
        QCOMPARE(ed->idRev(), idRev);
        QCOMPARE(text(ed, "txt_InsNo"), QStringLiteral("L-100"));
        QVERIFY(!child<DataGrid>(ed, "grd_Detail_Pay")->isColumnHidden(1));
        QCOMPARE(child<DataGrid>(ed, "grd_Detail_Pay")->model()->index(3, 1).data().toString(), QStringLiteral("2"));
        QCOMPARE(ed->rowCount(ScheduleSide::Pay), 4);
        QCOMPARE(text(ed, "lbl_Pay_Total"), QStringLiteral("4,200,000"));
        selectRow(ed, "grd_Detail_Pay", 2);
        QCOMPARE(text(ed, "txt_pay_Ghest_Date"), QStringLiteral("1401/02/10"));
        child<QPushButton>(ed, "cmd_Edit_Pay")->click();
        type(ed, "txt_pay_Ghest_Cost", QStringLiteral("1,150,000"));
        child<QPushButton>(ed, "cmd_Accept_Pay")->click();
        QCOMPARE(boxes.take().last(), ScheduleTexts::CountPrefix + QStringLiteral("4") + ScheduleTexts::PayRenumbered);
        QCOMPARE(text(ed, "lbl_Pay_Total"), QStringLiteral("4,250,000"));
    });
    f->cmd_Aghsat->click();
    QVERIFY(*edited);
    QVERIFY(!Vars().PayScheduleChanged && !Vars().CustomerPickerMode);
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("4,250,000"));
    QCOMPARE(f->lbl_Rec_Total->text(), QStringLiteral("4,200,000"));
    // The editor numbers from 0; the policy keeps its period, count and first instalment.
    QCOMPARE(storedRows(idRev, true), (QStringList{"0|1|1400/02/10|1000000", "1|1|1400/08/10|1000000",
                                           "2|2|1401/02/10|1150000", "3|2|1401/08/10|1100000"}));
    QCOMPARE(f->cmb_pay_Ghest_Type->currentIndex(), 4);
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("4"));
    QCOMPARE(f->txt_pay_Ghest_Cost->text(), QStringLiteral("1,000,000"));
    QCOMPARE(f->txt_pay_Due_Date->text(), QStringLiteral("1400/02/10"));

    // An edit that changes no financial term keeps the hand-edited schedule.
    f->cmd_Edit->click();
    f->txt_ArchiveNo->setText(QStringLiteral("A-9"));
    f->cmd_Accept->click();
    QCOMPARE(boxes.take(), QStringList{});
    QCOMPARE(f->mode(), EntryMode::Browse);
    QCOMPARE(storedRows(idRev, true).at(2), QStringLiteral("2|2|1401/02/10|1150000"));
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("4,250,000"));

    // A new first due date moves every row six months apart, years rewritten, amounts kept.
    f->cmd_Edit->click();
    f->txt_pay_Due_Date->setText(QStringLiteral("1400/02/20"));
    f->cmd_Accept->click();
    QCOMPARE(boxes.take(), QStringList{});
    QCOMPARE(storedRows(idRev, true), (QStringList{"0|1|1400/02/20|1000000", "1|1|1400/08/20|1000000",
                                           "2|2|1401/02/20|1150000", "3|2|1401/08/20|1100000"}));
    QCOMPARE(storedRows(idRev, false).first(), QStringLiteral("1|1|1400/02/20|1000000"));

    // The status view shows the same schedules.
    auto viewed = whenOpen(QStringLiteral("Tfrm_Aghsat_Condition"), [&](QWidget *w) {
        QCOMPARE(qobject_cast<Tfrm_Aghsat_Condition *>(w)->idRev(), idRev);
        QCOMPARE(text(w, "lbl_Pay_Total"), QStringLiteral("4,250,000"));
        QCOMPARE(text(w, "lbl_Rec_Total"), QStringLiteral("4,200,000"));
    });
    f->cmd_Quick_View->click();
    QVERIFY(*viewed);

    // An increasing and a decreasing endorsement, entered in the endorsement form.
    auto endorsed = whenOpen(QStringLiteral("Tfrm_Revision"), [&](QWidget *w) {
        auto *r = qobject_cast<Tfrm_Revision *>(w);
        QVERIFY(r);
        QCOMPARE(r->txt_InsNo->text(), QStringLiteral("L-100"));
        r->cmd_New->click();
        QCOMPARE(r->txt_End_Date->text(), QStringLiteral("1402/02/01"));
        type(r, "txt_Rev", QStringLiteral("1"));
        type(r, "txt_Issue_Date", QStringLiteral("1400/08/01"));
        type(r, "txt_pay_Ins_Cost", QStringLiteral("1200000"));
        type(r, "txt_pay_Ghest_Count", QStringLiteral("2"));
        choose(r->cmb_pay_Ghest_Type, 1);
        type(r, "txt_pay_Ghest_Cost", QStringLiteral("500000"));
        QCOMPARE(r->txt_pay_Prepayment->text(), QStringLiteral("200,000"));
        r->cmd_Accept->click();
        QCOMPARE(boxes.take(), QStringList{});
        QCOMPARE(r->lbl_Pay_Total->text(), QStringLiteral("1,200,000"));
        // The schedule editor opens on the endorsement, not on the policy: its rows have no year.
        auto onEndorsement = whenOpen(QStringLiteral("Tfrm_Aghsat"), [&](QWidget *e) {
            auto *ed = qobject_cast<Tfrm_Aghsat *>(e);
            QVERIFY(ed && ed->idRev() != idRev);
            QCOMPARE(text(ed, "txt_Rev"), QStringLiteral("1"));
            QCOMPARE(ed->rowCount(ScheduleSide::Pay), 3);
            auto *grid = child<DataGrid>(ed, "grd_Detail_Pay");
            QCOMPARE(grid->model()->index(0, 1).data().toString(), QString());
            QCOMPARE(grid->model()->index(0, 3).data().toString(), ScheduleTexts::PrepaymentLabel);
        });
        r->cmd_Aghsat->click();
        QVERIFY(*onEndorsement);

        r->cmd_New->click();
        type(r, "txt_Rev", QStringLiteral("2"));
        choose(r->cmb_idElType, 1);
        type(r, "txt_Issue_Date", QStringLiteral("1400/10/01"));
        type(r, "txt_pay_Ins_Cost", QStringLiteral("300000"));
        type(r, "txt_pay_Ghest_Count", QStringLiteral("0"));
        r->cmd_Accept->click();
        QCOMPARE(boxes.take(), QStringList{});
        QCOMPARE(r->lbl_Pay_Total->text(), FormatMoney(-300000));
    });
    f->cmd_Elhaghi->click();
    QVERIFY(*endorsed);
    QCOMPARE(count("tbl_Rev", "idIns = ?", {idIns}), 3);
    const int increase = scalar(QStringLiteral("SELECT idRev FROM tbl_Rev WHERE idIns = ? AND Rev = '1'"), {idIns}).value().toInt();
    const int decrease = scalar(QStringLiteral("SELECT idRev FROM tbl_Rev WHERE idIns = ? AND Rev = '2'"), {idIns}).value().toInt();
    QCOMPARE(payRows(increase), (QStringList{"0|1400/08/01|200000|0", "1|1400/09/01|500000|0", "2|1400/10/01|500000|0"}));
    QCOMPARE(payRows(decrease), QStringList{"0|1400/10/01|300000|0"});
    // The policy's totals: every revision, a decrease counted against the others.
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("5,150,000"));
    QCOMPARE(f->lbl_Rec_Total->text(), QStringLiteral("5,100,000"));

    // Paid: the first instalment and the decrease's refund; both count as settled.
    addPayment(payRowId(idRev, 0), 1000000);
    addPayment(payRowId(decrease, 0), 300000);
    QVERIFY(Settlement::RefreshConditions(ScheduleSide::Pay, idRev));
    QVERIFY(Settlement::RefreshConditions(ScheduleSide::Pay, decrease));
    QCOMPARE(count("tbl_pay_Aghsat", "pay_Condition = 1"), 2);
    // Opened again, as after the payment form.
    f.reset(qobject_cast<Tfrm_Life_Ins *>(FormRegistry::create(QStringLiteral("Tfrm_Life_Ins"))));
    f->show();
    QCOMPARE(f->lbl_Pay_Done->text(), QStringLiteral("700,000"));
    QCOMPARE(f->lbl_Pay_Remain->text(), QStringLiteral("4,450,000"));

    // With a payment, the rate can no longer change; the hand-edited schedule stays.
    f->cmd_Edit->click();
    f->txt_pay_Ghest_Rate->setText(QStringLiteral("20"));
    f->cmd_Accept->click();
    QCOMPARE(boxes.take(), QStringList{PolicyFinancialEditRefusedMessage()});
    f->cmd_Cancel->click();
    QCOMPARE(storedRows(idRev, true).at(2), QStringLiteral("2|2|1401/02/20|1150000"));

    // Surrendered with a reason in quotes, then restored.
    const QString reason = QStringLiteral("گفت \"نه\" و 'رفت'");
    auto ended = whenOpen(QStringLiteral("Tfrm_BazKharid"), [&](QWidget *w) {
        auto *d = qobject_cast<Tfrm_BazKharid *>(w);
        QVERIFY(d);
        choose(d->txt_Void_Type, 1);
        d->txt_Void_Date->setText(QStringLiteral("1401/03/01"));
        d->txt_Return_Value->setText(QStringLiteral("2000000"));
        d->txt_Void_Reasone->setEditText(reason);
        d->cmd_Accept->click();
        QCOMPARE(boxes.take().size(), 1);
        QVERIFY(d->CMD_Ebtal->isVisible());
    });
    f->CMD_Ebtal->click();
    QVERIFY(*ended);
    QCOMPARE(f->CMD_Ebtal->text(), LifeFormTexts::CmdVoidSurrendered);
    QCOMPARE(LoadVoidState(idIns)->reason, reason);
    QCOMPARE(LoadVoidState(idIns)->returnValue, 2000000);
    QCOMPARE(count("tbl_Rev", "idIns = ? AND Void = 1", {idIns}), 3);

    auto restored = whenOpen(QStringLiteral("Tfrm_BazKharid"), [&](QWidget *w) {
        auto *d = qobject_cast<Tfrm_BazKharid *>(w);
        QCOMPARE(d->txt_Void_Reasone->currentText(), reason);
        d->CMD_Ebtal->click();
        QCOMPARE(boxes.take().size(), 1);
    });
    f->CMD_Ebtal->click();
    QVERIFY(*restored);
    QCOMPARE(f->CMD_Ebtal->text(), LifeFormTexts::CmdVoidActive);
    QCOMPARE(count("tbl_Rev", "idIns = ? AND Void = 0", {idIns}), 3);
    // Nothing of the policy was lost on the way.
    QCOMPARE(storedRows(idRev, true).size(), 4);
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("5,150,000"));
}

void TstPolicyFlow::lifePolicyPrint()
{
    TestDb db;
    QVERIFY(db.ok());
    const Parties p = makeParties(5);
    const LifeSaveResult r = saveNewLife(validLifeEntry(p, QStringLiteral("L-77")));
    QVERIFY(r.saved());
    addPayment(payRowId(r.idRev, 1), 1000000);
    addPayment(payRowId(r.idRev, 13), 600000);
    addReceipt(recRowId(r.idRev, 24), 1200000);

    const auto data = LoadPolicyPrintData(r.idRev);
    QVERIFY(data);
    QCOMPARE(data->pay.size(), 24);
    PolicyReportContext ctx;
    ctx.officeTitle = QStringLiteral("نمایندگی آزمون");
    ctx.today = QStringLiteral("1400/09/10");
    ctx.customerText = QStringLiteral("علی رضایی");
    ctx.insNoText = QStringLiteral("L-77");
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("AGENCY_SHOT_DIR");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/life-policy.pdf");
    ReportRenderer renderer(BuildPolicyReport(*data, ctx));
    QString error;
    QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
    const QString printed = PdfFlatText(pdf);
    for (const QString &part : {QStringLiteral("L-77"), QStringLiteral("عمر و پس انداز / رشته 5"),
                                QStringLiteral("پرداختها"), QStringLiteral("دریافتها"),
                                // the premium over the term, the first and the last instalment
                                QStringLiteral("25,200,000"), QStringLiteral("1400/02/10"), QStringLiteral("1402/01/10"),
                                QStringLiteral("1,100,000"),
                                // paid 1,600,000 in all, received 1,200,000
                                QStringLiteral("23,600,000"), QStringLiteral("24,000,000"),
                                QStringLiteral("500,000")})
        QVERIFY2(printed.contains(FlatText(part)), qPrintable(part));
    // A life schedule has no prepayment row: every line is numbered.
    QVERIFY(!printed.contains(FlatText(QStringLiteral("پیش"))));
}

void TstPolicyFlow::handAddedRowsTakeTheirPolicyYear_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("year");
    // The life policy of the fixture runs two years from 1400/02/01.
    QTest::newRow("first day") << 5 << "1400/02/01" << 1;
    QTest::newRow("last day of the first year") << 5 << "1401/01/31" << 1;
    QTest::newRow("second year") << 5 << "1401/02/01" << 2;
    QTest::newRow("after the term") << 5 << "1403/06/01" << 2;
    QTest::newRow("not a life policy") << 3 << "1401/02/01" << 0;
}

void TstPolicyFlow::handAddedRowsTakeTheirPolicyYear()
{
    QFETCH(int, group);
    QFETCH(QString, date);
    QFETCH(int, year);
    TestDb db;
    QVERIFY(db.ok());
    const Parties p = makeParties(group);
    const int idRev = group == 5 ? saveNewLife(validLifeEntry(p)).idRev : saveNew(validEntry(p)).idRev;
    QVERIFY(idRev > 0);
    ScheduleEditor editor(idRev, &Settlement::RefreshCondition);
    InstalmentCheck v;
    v.ok = true;
    v.date = date;
    v.amount = 1000;
    const ScheduleOpResult added = editor.add(ScheduleSide::Rec, v, false, 0);
    QVERIFY(added.ok);
    const int id = added.addedIds.first();
    QCOMPARE(scalar(QStringLiteral("SELECT rec_nLifeYear FROM tbl_rec_Aghsat WHERE idRecGhest = ?"), {id}).value().toInt(), year);

    // Moved back to the first day, a life row goes back to year 1.
    v.date = QStringLiteral("1400/02/01");
    QVERIFY(editor.edit(ScheduleSide::Rec, id, v).ok);
    QCOMPARE(scalar(QStringLiteral("SELECT rec_nLifeYear FROM tbl_rec_Aghsat WHERE idRecGhest = ?"), {id}).value().toInt(),
             group == 5 ? 1 : 0);
}

QTEST_MAIN(TstPolicyFlow)
#include "tst_policyflow.moc"
