// A day at the office through the real forms, each opening the next by name as the program does:
// an insurer, a marketer, a line (with its marketer share), a customer; a fire policy whose
// customer and marketer are chosen in the real pickers; its schedule hand-edited in the schedule
// editor and kept by a later edit without a financial change; an endorsement; a renewal; a
// cancellation and its undo; and the customer's, the insurer's and the marketer's policy lists.
// Only message boxes and windows that stand in for the user's hand are answered by the test.
#include "basedata/forms/basedataforms.h"
#include "basedata/forms/customerlistcolumns.h"
#include "ui/entrylist.h"
#include "basedata/forms/tfrm_company.h"
#include "basedata/forms/tfrm_company_statistics.h"
#include "basedata/forms/tfrm_customers.h"
#include "basedata/forms/tfrm_customers_statistics.h"
#include "basedata/forms/tfrm_ins_subgroup.h"
#include "basedata/forms/tfrm_visitors.h"
#include "basedata/forms/tfrm_visitors_quickview.h"
#include "basedata/forms/tfrm_visitors_statistics.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policiesforms.h"
#include "policies/forms/policypartyboxes.h"
#include "policies/forms/policytotalsstrip.h"
#include "policies/forms/tfrm_ins.h"
#include "policies/scheduletexts.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace Fixture;

namespace {

// Every message box of the day, recorded; questions get Yes, OK/Cancel boxes OK.
struct Boxes
{
    // Filled in the order the boxes appear and emptied by takeTexts(), so a check sees just the
    // boxes since the previous take.
    QList<Msg::Record> shown;
    Boxes()
    {
        // The responder holds this object's address, so the object must not move while it is
        // installed, and the destructor puts an empty responder in its place before the address
        // goes stale.
        Msg::setResponder([this](const Msg::Record &r) {
            shown << r;
            // Yes is tested first, so a box that offers Yes together with Cancel is still
            // confirmed. A plain notice without Yes gets OK as well.
            if (r.buttons & QMessageBox::Yes)
                return QMessageBox::Yes;
            return QMessageBox::Ok;
        });
    }
    ~Boxes() { Msg::setResponder({}); }
    // Reads and clears in one go. Comparing the result with an empty list therefore means that no
    // box came up since the last call, neither a warning nor a question.
    QStringList takeTexts()
    {
        QStringList t;
        for (const Msg::Record &r : shown)
            t << r.text;
        shown.clear();
        return t;
    }
};

// Works the next modal window once it is up, inside its own event loop; `done()` says it ran.
class WhenUp : public QObject
{
public:
    // Must be built before the call that opens the window. That call blocks in the window's own
    // event loop, where this timer keeps ticking and runs the step. References captured by the
    // step stay valid because the caller is still waiting on that same call.
    explicit WhenUp(const QString &objectName, std::function<void(QWidget *)> step)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, objectName, step] {
            QWidget *w = QApplication::activeModalWidget();
            // Anything else on top, such as another modal window, just means waiting for the next
            // tick. The flag keeps the step from running twice.
            if (!w || w->objectName() != objectName || !w->isVisible() || m_ran)
                return;
            // Set before the step, which may itself spin the event loop through a QTRY check or a
            // further window. So done() tells that the step was entered, not that its checks
            // passed.
            m_ran = true;
            m_timer.stop();
            // The step normally closes the window, which may also delete it. The guarded pointer
            // turns null in that case, so the check after the step does not touch a dead widget.
            QPointer<QWidget> window(w);
            step(w);
            // A step that stopped on a failed check leaves its window open: close it so the test ends.
            if (window && window->isVisible() && QApplication::activeModalWidget() == window)
                QMetaObject::invokeMethod(window, "reject");
        });
        // If the window never comes up, the polling goes on until this object leaves its scope and
        // done() stays false, which the callers check.
        m_timer.start(20);
    }
    bool done() const { return m_ran; }

private:
    QTimer m_timer;
    bool m_ran = false;
};

// The search needs both the name and the type to match, so a combo box asked for as a line edit
// counts as absent too. A miss ends the whole test program with the two names, where a null
// pointer would crash later without them.
template <class T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s in %s", name, qPrintable(form->objectName()));
    return w;
}

// Combo boxes and line edits are told apart at run time, and whatever is not a combo box is taken
// for a line edit, so other widget types must not be passed. Setting the text does not emit
// editingFinished; fields that depend on it need it emitted separately.
void typeInto(QWidget *form, const char *name, const QString &text)
{
    QWidget *w = child<QWidget>(form, name);
    if (auto *cb = qobject_cast<QComboBox *>(w))
        cb->setCurrentText(text);
    else
        static_cast<QLineEdit *>(w)->setText(text);
}

// "InsNo|premium" for every row of a policy list, in the list's order.
QStringList listed(DataGrid *grid)
{
    QStringList rows;
    auto *m = grid->listModel();
    // Columns are found by name, so the helper serves the customer, marketer and insurer lists
    // alike, whatever their column order.
    const int no = m->columnIndex(QStringLiteral("InsNo")), premium = m->columnIndex(QStringLiteral("pay_Ins_Cost"));
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, no).data(Qt::EditRole).toString() + u'|' + m->index(r, premium).data(Qt::EditRole).toString();
    // The rows are sorted as text, so the result does not depend on how the grid orders them.
    // Expected lists must be in ascending text order, such as 5001 before 5002.
    rows.sort();
    return rows;
}

// The fallback is -1, so callers check for an id above 0 before they build on it.
int policyId(const QString &insNo)
{
    return scalar(QStringLiteral("SELECT idIns FROM tbl_Ins WHERE InsNo = ?"), {insNo}, -1).value().toInt();
}

// Type 0 marks the policy's own row in tbl_Rev. Endorsements of the same policy are rows with
// another type, which is how anOfficeDay() finds its endorsement later.
int baseRev(int idIns)
{
    return scalar(QStringLiteral("SELECT idRev FROM tbl_Rev WHERE idIns = ? AND idElType = 0"), {idIns}, -1).value().toInt();
}

} // namespace

// Qt Test calls init() before and cleanup() after each of the two scenarios, and each scenario
// opens its own TestDb, so neither relies on what the other left behind.
class TstOfficeDay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void anOfficeDay();
    void marketerRegisteredFromThePicker();
};

// The globals are reset first and then given a fixed day and user, so that results do not depend
// on the clock. The registry is filled anew because forms open each other by name through it.
void TstOfficeDay::init()
{
    ResetVars();
    InitGlobals();
    Vars().TodayJalali = QStringLiteral("1400/05/31");
    Vars().CurrentUserName = QStringLiteral("master");
    FormRegistry::clear();
    registerBasedataForms();
    registerPoliciesForms();
}

// Runs after the test function has returned, also on a failed check, so the forms and the TestDb
// local to that function are already gone when the connections are closed.
void TstOfficeDay::cleanup()
{
    FormRegistry::clear();
    Db::closeAll();
}

// One continuous story: each block uses the ids and rows left by the blocks before it, so the
// blocks cannot be reordered or run alone. A failed check outside the window steps returns at once
// and the rest is skipped.
void TstOfficeDay::anOfficeDay()
{
    TestDb db;
    QVERIFY(db.ok());
    // Declared after the database and before the forms. Locals are destroyed in reverse order, so
    // the forms go first, while boxes are still answered and the database is still there.
    Boxes boxes;

    // ---- the insurer ----
    int idCom = -1;
    {
        Tfrm_Company f;
        f.show();
        f.startNew();
        typeInto(&f, "txt_Company_Name", QStringLiteral("بیمه البرز"));
        f.acceptEntry();
        QCOMPARE(boxes.takeTexts(), QStringList());
        // Back in Browse with no box shown is how an accepted entry is recognised throughout this
        // test. The list is then expected to stand on the new record, whose key is read next.
        QCOMPARE(f.mode(), EntryMode::Browse);
        idCom = f.list->currentKey();
    }
    QVERIFY(idCom > 0);

    // ---- a marketer, then the line: the line gets the marketer's share row ----
    int idVs = -1;
    {
        Tfrm_Visitors f;
        f.show();
        f.cmd_New->click();
        f.txt_VisitorCode->setText(QStringLiteral("25"));
        f.txt_Visitor_Family->setText(QStringLiteral("کریمی"));
        f.txt_Visitor_Name->setText(QStringLiteral("سارا"));
        f.cmd_Accept->click();
        QCOMPARE(boxes.takeTexts(), QStringList());
        QCOMPARE(f.mode(), EntryMode::Browse);
        idVs = f.grd_Master_View->currentValue(QStringLiteral("idVs")).toInt();
    }
    QVERIFY(idVs > 0);
    int idLine = -1;
    {
        Tfrm_Ins_SubGroup f;
        f.show();
        f.startNew();
        auto *company = child<QComboBox>(&f, "txt_Company_Name");
        auto *group = child<QComboBox>(&f, "txt_Ins_Group");
        company->setCurrentIndex(company->findData(idCom));
        // Has to be the group the policy form is opened for below (InsGroupIndex 3), since that
        // form is expected to offer this line.
        group->setCurrentIndex(group->findData(3));
        typeInto(&f, "txt_Ins_SubGroup", QStringLiteral("آتش سوزی انبار"));
        f.acceptEntry();
        QCOMPARE(boxes.takeTexts(), QStringList());
        QCOMPARE(f.mode(), EntryMode::Browse);
        idLine = f.list->currentKey();
    }
    QVERIFY(idLine > 0);
    // The marketer existed before the line, so this row can only come from saving the line. The
    // next block covers the opposite order. The count must be exactly 1, so a doubled share fails
    // too.
    QCOMPARE(count(QStringLiteral("tbl_VisRate"), QStringLiteral("idVs = ? AND idInSbGr = ?"), {idVs, idLine}), 1);
    // A marketer registered after the line gets its share of it.
    {
        Tfrm_Visitors f;
        f.show();
        f.cmd_New->click();
        f.txt_VisitorCode->setText(QStringLiteral("30"));
        f.txt_Visitor_Family->setText(QStringLiteral("بهرامی"));
        f.cmd_Accept->click();
        QCOMPARE(boxes.takeTexts(), QStringList());
        const int second = f.grd_Master_View->currentValue(QStringLiteral("idVs")).toInt();
        QCOMPARE(count(QStringLiteral("tbl_VisRate"), QStringLiteral("idVs = ? AND idInSbGr = ?"), {second, idLine}),
                 1);
    }

    // ---- two customers; the second is the policy holder ----
    for (const auto &[family, name, tel] : {std::tuple{QStringLiteral("احمدی"), QStringLiteral("رضا"), QString()},
                                            std::tuple{QStringLiteral("رضایی"), QStringLiteral("علی"),
                                                       QStringLiteral("02188888888")}}) {
        // A fresh form for each customer, so nothing typed for the first can carry over to the
        // second.
        Tfrm_Customers f;
        f.show();
        f.startNew();
        typeInto(&f, "txt_Cust_Family", family);
        typeInto(&f, "txt_Cust_Name", name);
        typeInto(&f, "txt_Cust_Work_Tel", tel);
        f.acceptEntry();
        QCOMPARE(boxes.takeTexts(), QStringList());
        QCOMPARE(f.mode(), EntryMode::Browse);
    }
    // Looked up by telephone, which only the second customer was given. The typed names may be
    // stored in a normalised spelling and would be a less certain key.
    const int idCust =
        scalar(QStringLiteral("SELECT idCust FROM tbl_Customer WHERE Cust_Work_Tel = '02188888888'"), {}, -1).value().toInt();
    QVERIFY(idCust > 0);

    // ---- the policy, its parties chosen in the real pickers ----
    Vars().InsGroupIndex = 3;
    Vars().FormTitle = Vars().InsGroupNames[3];
    // This form stays open to the end of the test. The editor, endorsement, cancellation and list
    // windows open from it, and later checks read what it shows after they close.
    Tfrm_Ins f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.cmd_New->click();
    QCOMPARE(f.mode(), EntryMode::New);
    const int ci = f.txt_Company_Name->findData(idCom);
    QVERIFY(ci >= 0);
    f.txt_Company_Name->setCurrentIndex(ci);
    // Changing the index in code does not emit activated, which Qt keeps for a choice by the user.
    // It is emitted by hand so that the form reacts as to a real pick; the line box is then
    // expected to hold the new line by itself.
    emit f.txt_Company_Name->activated(ci);
    QCOMPARE(f.txt_Ins_SubGroup->currentData().toInt(), idLine);
    f.txt_InsNo->setText(QStringLiteral("5001"));
    {
        WhenUp picker(QStringLiteral("Tfrm_visitors_QuickView"), [](QWidget *w) {
            auto *grid = child<DataGrid>(w, "grd_Detail");
            // A failed check in here returns from the lambda only. The failure is still recorded,
            // and WhenUp then closes the picker so that the key press below can return.
            QVERIFY(grid->moveToValue(QStringLiteral("VisitorCode"), 25));
            child<QPushButton>(w, "cmd_Select")->click();
        });
        f.parties->txt_VisitorCode->setFocus();
        QTest::keyClick(f.parties->txt_VisitorCode, Qt::Key_F4);
        QVERIFY(picker.done());
    }
    QCOMPARE(f.parties->txt_VisitorCode->text(), QStringLiteral("25"));
    QVERIFY(f.parties->visitorFound());
    {
        WhenUp picker(QStringLiteral("Tfrm_Customers"), [idCust](QWidget *w) {
            auto *c = static_cast<Tfrm_Customers *>(w);
            // The same window class also serves as the customer register, used above and again
            // later. The button being shown tells that it was opened for picking.
            QVERIFY(!c->CMD_EzafCon->isHidden());
            QVERIFY(c->grd_Master_View->moveToValue(QStringLiteral("idCust"), idCust));
            c->CMD_EzafCon->click();
        });
        QTest::keyClick(f.txt_InsNo, Qt::Key_Insert);
        QVERIFY(picker.done());
    }
    // Family and given name were entered separately, and the policy form shows them joined with
    // the given name first.
    QCOMPARE(f.parties->txt_Cust_Family->text(), NormalizeTyped(QStringLiteral("علی رضایی"))); // as stored
    QCOMPARE(f.parties->txt_Cust_Work_Tel->text(), QStringLiteral("02188888888"));
    // The mode is a global, so the picker has to switch it off again for the customer register
    // opened later in this test.
    QVERIFY(!Vars().CustomerPickerMode);
    f.txt_Issue_Date->setText(QStringLiteral("1400/05/31"));
    f.txt_Start_Date->setText(QStringLiteral("1400/06/01"));
    f.txt_End_Date->setText(QStringLiteral("1401/06/01"));
    f.txt_pay_Ins_Cost->setText(QStringLiteral("12,000,000"));
    f.txt_pay_Ins_Surcharge->setText(QStringLiteral("500,000"));
    f.txt_pay_Ghest_Count->setText(QStringLiteral("3"));
    // With this choice the instalments come a month apart, as the expected rows below show. The
    // schedule editor later changes the stored type to 0.
    f.cmb_pay_Ghest_Type->setCurrentIndex(1);
    // The instalment and first due date boxes are enabled by hand, so that filling them does not
    // depend on whether the form has opened them by now.
    f.txt_pay_Ghest_Cost->setEnabled(true);
    f.txt_pay_Due_Date->setEnabled(true);
    f.txt_pay_Ghest_Cost->setText(QStringLiteral("3,000,000"));
    f.txt_pay_Due_Date->setText(QStringLiteral("1400/06/31"));
    f.cmd_Accept->click();
    QCOMPARE(boxes.takeTexts(), QStringList());
    QCOMPARE(f.mode(), EntryMode::Browse);
    const int idIns = policyId(QStringLiteral("5001"));
    QVERIFY(idIns > 0);
    const int idRev = baseRev(idIns);
    // The three ids are joined into one text for a single comparison. A NULL in one of them makes
    // the whole text NULL, so a missing party fails as well.
    QCOMPARE(scalar(QStringLiteral("SELECT idCust || '|' || idVs || '|' || idInSbGr FROM tbl_Ins WHERE idIns = ?"),
                    {idIns}).value()
                 .toString(),
             QStringLiteral("%1|%2|%3").arg(idCust).arg(idVs).arg(idLine));
    // Row 0 is the down payment on the issue day: 12,000,000 less 3 x 3,000,000 leaves 3,000,000,
    // and it alone carries the surcharge of 500,000. The first instalment falls on 06/31; the next
    // two show day 30, because months 7 and 8 have no day 31.
    const QStringList generated = {QStringLiteral("0|1400/05/31|3000000|500000"),
                                   QStringLiteral("1|1400/06/31|3000000|0"), QStringLiteral("2|1400/07/30|3000000|0"),
                                   QStringLiteral("3|1400/08/30|3000000|0")};
    QCOMPARE(payRows(idRev), generated);
    QCOMPARE(recRows(idRev).size(), 4);

    // ---- the schedule editor: the second instalment moved by hand ----
    {
        WhenUp editor(QStringLiteral("Tfrm_Aghsat"), [&](QWidget *w) {
            QCOMPARE(child<QLineEdit>(w, "txt_InsNo")->text(), QStringLiteral("5001"));
            auto *grid = child<DataGrid>(w, "grd_Detail_Pay");
            // Row 0 is the down payment, so row 2 holds instalment number 2.
            grid->setCurrentIndex(grid->model()->index(2, 3));
            child<QPushButton>(w, "cmd_Edit_Pay")->click();
            auto *date = child<QLineEdit>(w, "txt_pay_Ghest_Date");
            date->setText(QStringLiteral("1400/08/10"));
            // Setting the text from code does not emit editingFinished, so it is emitted here and
            // for the amount below to have the editor take the value as if the user had left the
            // box.
            emit date->editingFinished();
            auto *amount = child<QLineEdit>(w, "txt_pay_Ghest_Cost");
            amount->setText(QStringLiteral("2000000"));
            emit amount->editingFinished();
            child<QPushButton>(w, "cmd_Accept_Pay")->click();
            // Closes the editor after the row is accepted. Until then the click on cmd_Aghsat that
            // opened it does not return.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        f.cmd_Aghsat->click();
        QVERIFY(editor.done());
    }
    // The editor asked about the amount and said it put the instalments back in date order.
    const QStringList editorBoxes = boxes.takeTexts();
    QCOMPARE(editorBoxes.size(), 2);
    // The count of 4 includes the down payment. The new date, 1400/08/10, still lies between 06/31
    // and 08/30, so the instalment keeps number 2.
    QCOMPARE(editorBoxes.last(), ScheduleTexts::CountPrefix + QStringLiteral("4") + ScheduleTexts::PayRenumbered);
    QStringList handEdited = generated;
    handEdited[2] = QStringLiteral("2|1400/08/10|2000000|0");
    QCOMPARE(payRows(idRev), handEdited);
    // The editor wrote its terms back onto the policy (a hand-made schedule from now on), and the
    // policy form shows them and the schedule's totals at once.
    QCOMPARE(scalar(QStringLiteral("SELECT pay_Ins_Cost || '|' || pay_Ghest_Type FROM tbl_Rev WHERE idRev = ?"), {idRev}).value()
                 .toString(),
             QStringLiteral("11000000|0"));
    QCOMPARE(f.txt_pay_Ins_Cost->text(), QStringLiteral("11,000,000"));
    // Lowering one instalment from 3,000,000 to 2,000,000 brings the premium from 12,000,000 to
    // 11,000,000. The surcharge of 500,000 is not part of this total.
    QCOMPARE(f.totals->lbl_Pay_Total->text(), QStringLiteral("11,000,000"));
    QVERIFY(!Vars().CustomerPickerMode);

    // ---- an edit without a financial change keeps the hand edit ----
    f.cmd_Edit->click();
    QCOMPARE(f.mode(), EntryMode::Edit);
    // The apostrophe is deliberate: it must reach the database and come back as typed, though it
    // also ends a text in SQL.
    f.txt_ArchiveNo->setText(QStringLiteral("B-'7"));
    f.cmd_Accept->click();
    QCOMPARE(boxes.takeTexts(), QStringList());
    QCOMPARE(f.mode(), EntryMode::Browse);
    // Had the save built the schedule again from the policy's terms, the hand-set date and amount
    // of instalment 2 would be gone.
    QCOMPARE(payRows(idRev), handEdited);
    QCOMPARE(scalar(QStringLiteral("SELECT ArchiveNo FROM tbl_Rev WHERE idRev = ?"), {idRev}).value().toString(),
             QStringLiteral("B-'7"));

    // ---- an endorsement adding 1,200,000 ----
    {
        WhenUp endorsements(QStringLiteral("Tfrm_Revision"), [&](QWidget *w) {
            QCOMPARE(child<QLineEdit>(w, "txt_InsNo")->text(), QStringLiteral("5001"));
            // No endorsement yet: nothing speaks of a return to the customer.
            QVERIFY(!child<QLabel>(w, "lbl_Bargasht")->isVisibleTo(w));
            child<QPushButton>(w, "cmd_New")->click();
            QCOMPARE(child<QLineEdit>(w, "txt_End_Date")->text(), QStringLiteral("1401/06/01"));
            // Sets a box and reports it as finished, since the endorsement window is worked
            // through its signals here. The boxes are filled in the order a user would go through
            // them.
            const auto type = [w](const char *name, const QString &v) {
                auto *b = child<QLineEdit>(w, name);
                b->setText(v);
                emit b->editingFinished();
            };
            type("txt_Rev", QStringLiteral("1"));
            type("txt_Issue_Date", QStringLiteral("1400/08/01"));
            type("txt_pay_Ins_Cost", QStringLiteral("1200000"));
            // With no instalments the whole 1,200,000 becomes a single row 0 dated on the issue
            // day, as checked after the window closes.
            type("txt_pay_Ghest_Count", QStringLiteral("0"));
            child<QPushButton>(w, "cmd_Accept")->click();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        f.cmd_Elhaghi->click();
        QVERIFY(endorsements.done());
    }
    QCOMPARE(boxes.takeTexts(), QStringList());
    const int idEnd = scalar(QStringLiteral("SELECT idRev FROM tbl_Rev WHERE idIns = ? AND idElType <> 0"), {idIns}, -1).value()
                          .toInt();
    QVERIFY(idEnd > 0);
    QCOMPARE(payRows(idEnd), QStringList{QStringLiteral("0|1400/08/01|1200000|0")});
    QCOMPARE(f.grd_Detail->currentValue(QStringLiteral("idIns")).toInt(), idIns);
    // The strip sums the policy and its endorsement, 11,000,000 + 1,200,000, and is already up to
    // date when the endorsement window has closed. The instalments of the policy itself stay as
    // they were.
    QCOMPARE(f.totals->lbl_Pay_Total->text(), QStringLiteral("12,200,000"));
    QCOMPARE(payRows(idRev), handEdited);

    // ---- renewal: a new policy for the next year, the old one marked ----
    f.cmd_Repeat->click();
    QCOMPARE(f.mode(), EntryMode::New);
    // The renewal starts on the day the old policy ends, filled in by the form. The parties are
    // not chosen again either; the check on the saved row shows that they were carried over.
    QCOMPARE(f.txt_Start_Date->text(), QStringLiteral("1401/06/01"));
    f.txt_InsNo->setText(QStringLiteral("5002"));
    f.txt_Issue_Date->setText(QStringLiteral("1401/05/30"));
    f.txt_End_Date->setText(QStringLiteral("1402/06/01"));
    f.txt_pay_Ins_Cost->setText(QStringLiteral("15,000,000"));
    f.txt_pay_Ghest_Count->setText(QStringLiteral("0"));
    f.cmd_Accept->click();
    QCOMPARE(boxes.takeTexts(), QStringList());
    QCOMPARE(f.mode(), EntryMode::Browse);
    const int idRenewed = policyId(QStringLiteral("5002"));
    QVERIFY(idRenewed > 0);
    QCOMPARE(scalar(QStringLiteral("SELECT idCust || '|' || idVs FROM tbl_Ins WHERE idIns = ?"), {idRenewed}).value().toString(),
             QStringLiteral("%1|%2").arg(idCust).arg(idVs));
    QCOMPARE(payRows(baseRev(idRenewed)), QStringList{QStringLiteral("0|1401/05/30|15000000|0")});
    // idRev is still the base row of policy 5001; the mark goes on the old policy, not on the
    // renewal.
    QCOMPARE(scalar(QStringLiteral("SELECT DontRepeat FROM tbl_Rev WHERE idRev = ?"), {idRev}).value().toInt(), 1);

    // ---- cancellation of the renewed policy, and its undo ----
    Vars().TodayJalali = QStringLiteral("1401/07/01");
    {
        WhenUp date(QStringLiteral("Tfrm_Ebtal"), [](QWidget *w) {
            child<QLineEdit>(w, "txt_EbtalDate")->setText(QStringLiteral("1401/07/01"));
            child<QPushButton>(w, "CMD_Accept")->click();
        });
        f.CMD_Ebtal->click();
        QVERIFY(date.done());
    }
    QCOMPARE(boxes.takeTexts().size(), 1); // the question before the cancellation
    QCOMPARE(scalar(QStringLiteral("SELECT Void || '|' || Void_Date FROM tbl_Ins WHERE idIns = ?"), {idRenewed}).value()
                 .toString(),
             QStringLiteral("1|1401/07/01"));
    // The same button cancels and undoes. Once the shown policy is cancelled the form leaves
    // cancel mode, so the next click asks one question, needs no date window and restores the
    // policy.
    QVERIFY(!f.cancelMode());
    f.CMD_Ebtal->click();
    QCOMPARE(boxes.takeTexts().size(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT Void FROM tbl_Ins WHERE idIns = ?"), {idRenewed}).value().toInt(), 0);
    QVERIFY(f.cancelMode());

    // ---- the customer's policies, from the policy form ----
    const QStringList both = {QStringLiteral("5001|11000000"), QStringLiteral("5002|15000000")};
    {
        // The results are copied out of the window before it is closed and compared after it, when
        // the window may no longer exist.
        QStringList rows;
        QString total;
        WhenUp list(QStringLiteral("Tfrm_Customers_Statistics"), [&](QWidget *w) {
            auto *l = static_cast<Tfrm_Customers_Statistics *>(w);
            rows = listed(l->grd_Master_View);
            // The totals are not ready at once, so this waits in the event loop. WhenUp has
            // already stopped its timer, so the step is not entered again meanwhile.
            QTRY_VERIFY(l->qry_Show->totalsKnown());
            total = l->txt_Total->text();
            l->reject();
        });
        f.cmd_CustList_Form->click();
        QVERIFY(list.done());
        // Policy 5001 is listed once, with its own 11,000,000; the endorsement of 1,200,000
        // neither adds a row nor changes the amount.
        QCOMPARE(rows, both);
        QCOMPARE(total, QStringLiteral("2"));
    }

    // ---- the marketer's policies, from the policy form's menu ----
    {
        QStringList rows;
        QString total, premiums;
        WhenUp list(QStringLiteral("Tfrm_Visitors_Statistics"), [&](QWidget *w) {
            auto *l = static_cast<Tfrm_Visitors_Statistics *>(w);
            rows = listed(l->grd_Detail);
            QTRY_VERIFY(l->grd_Detail->listModel()->totalsKnown());
            // The footer is filled when the background totals are handed back, which can come a
            // turn of the event loop after they are known.
            const int premiumColumn = l->grd_Detail->listModel()->columnIndex(QStringLiteral("pay_Ins_Cost"));
            QTRY_VERIFY(!l->grd_Detail->footerText(premiumColumn).isEmpty());
            QTRY_VERIFY(!l->txt_Total->text().isEmpty());
            total = l->txt_Total->text();
            premiums = l->grd_Detail->footerText(premiumColumn);
            l->reject();
        });
        // The menu is not opened with the mouse here, so its preparation is called directly before
        // the item is triggered.
        f.preparePopup();
        f.N5->trigger();
        QVERIFY(list.done());
        QCOMPARE(rows, both);
        QCOMPARE(total, QStringLiteral("2"));
        // The sum of the two listed premiums, 11,000,000 + 15,000,000.
        QCOMPARE(premiums, QStringLiteral("26,000,000"));
    }
    QCOMPARE(boxes.takeTexts(), QStringList());

    // ---- the same lists from the customer and marketer registers ----
    {
        Tfrm_Customers c;
        c.show();
        QVERIFY(c.grd_Master_View->moveToValue(QStringLiteral("idCust"), idCust));
        QStringList rows;
        WhenUp list(QStringLiteral("Tfrm_Customers_Statistics"), [&](QWidget *w) {
            rows = listed(static_cast<Tfrm_Customers_Statistics *>(w)->grd_Master_View);
            static_cast<QDialog *>(w)->reject();
        });
        c.openPolicyList();
        QVERIFY(list.done());
        QCOMPARE(rows, both);
    }
    {
        Tfrm_Visitors v;
        v.show();
        QVERIFY(v.grd_Master_View->moveToValue(QStringLiteral("idVs"), idVs));
        QStringList rows;
        QString name;
        WhenUp list(QStringLiteral("Tfrm_Visitors_Statistics"), [&](QWidget *w) {
            auto *l = static_cast<Tfrm_Visitors_Statistics *>(w);
            rows = listed(l->grd_Detail);
            name = l->txt_Visitor_Name->text();
            l->reject();
        });
        v.openPolicies();
        QVERIFY(list.done());
        QCOMPARE(rows, both);
        // Only the family name is looked for, as this marketer was also given a first name that
        // the box may show.
        QVERIFY2(name.contains(NormalizeTyped(QStringLiteral("کریمی"))), qPrintable(name));
    }
    QCOMPARE(boxes.takeTexts(), QStringList());

    // ---- back on the policy form: an edit after the lists still finds both parties ----
    f.showPolicy(idIns);
    f.cmd_Edit->click();
    f.txt_Subject_Address->setText(QStringLiteral("تهران"));
    f.cmd_Accept->click();
    QCOMPARE(boxes.takeTexts(), QStringList());
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(scalar(QStringLiteral("SELECT idCust || '|' || idVs FROM tbl_Ins WHERE idIns = ?"), {idIns}).value().toString(),
             QStringLiteral("%1|%2").arg(idCust).arg(idVs));
    QCOMPARE(payRows(idRev), handEdited);

    // ---- the insurer's policies in the fire group ----
    {
        Tfrm_Company_Statistics l;
        l.show();
        l.txt_Company_Name->setCurrentIndex(l.txt_Company_Name->findData(idCom));
        l.txt_Ins_Group->setCurrentIndex(l.txt_Ins_Group->findData(3));
        QVERIFY(l.runReport());
        QCOMPARE(listed(l.grd_Detail), both);
        // The rows can be compared right after the run, but the count and the footer sum may
        // arrive later, so these two checks retry.
        QTRY_COMPARE(l.txt_Total->text(), QStringLiteral("2"));
        QTRY_COMPARE(l.grd_Detail->footerText(l.grd_Detail->listModel()->columnIndex(QStringLiteral("pay_Ins_Cost"))),
                     QStringLiteral("26,000,000"));
    }
    QCOMPARE(boxes.takeTexts(), QStringList());
}

// A marketer the office registers from inside the picker, while a policy is being typed, is the
// one the policy form receives, with its share of the policy's line.
void TstOfficeDay::marketerRegisteredFromThePicker()
{
    TestDb db;
    QVERIFY(db.ok());
    // The fixture makes the parties directly, in the same group 3 that the policy form opens for.
    // Its line exists before the new marketer does, which the share check at the end relies on.
    const Parties p = makeParties(3);
    Boxes boxes;
    Vars().InsGroupIndex = 3;
    Vars().FormTitle = Vars().InsGroupNames[3];
    Tfrm_Ins f;
    f.show();
    f.cmd_New->click();
    WhenUp picker(QStringLiteral("Tfrm_visitors_QuickView"), [](QWidget *w) {
        // The second watcher is created inside the first one's step, because the register opens on
        // top of the picker and blocks the click that opened it. Each watcher acts only on the
        // topmost modal window with its own name, so the two do not mix.
        WhenUp reg(QStringLiteral("Tfrm_Visitors"), [](QWidget *r) {
            auto *v = static_cast<Tfrm_Visitors *>(r);
            v->cmd_New->click();
            v->txt_VisitorCode->setText(QStringLiteral("40"));
            v->txt_Visitor_Family->setText(QStringLiteral("نوری"));
            v->cmd_Accept->click();
            QCOMPARE(v->mode(), EntryMode::Browse);
            // Closing the register lets the click in the picker return, and the picker goes on
            // with its own steps.
            v->reject();
        });
        child<QPushButton>(w, "cmd_Select_Other")->click();
        QVERIFY(reg.done());
        auto *grid = child<DataGrid>(w, "grd_Detail");
        // Succeeds only if the picker has taken in the marketer registered a moment ago, so this
        // also checks that its list was refreshed.
        QVERIFY(grid->moveToValue(QStringLiteral("VisitorCode"), 40));
        child<QPushButton>(w, "cmd_Select")->click();
    });
    f.parties->txt_VisitorCode->setFocus();
    QTest::keyClick(f.parties->txt_VisitorCode, Qt::Key_F4);
    QVERIFY(picker.done());
    QCOMPARE(boxes.takeTexts(), QStringList());
    QCOMPARE(f.parties->txt_VisitorCode->text(), QStringLiteral("40"));
    QVERIFY(f.parties->visitorFound());
    // No first name was typed, so the label is compared with the family name alone.
    QCOMPARE(f.parties->lbl_VisitorName->text(), NormalizeTyped(QStringLiteral("نوری")));
    const int idVs = scalar(QStringLiteral("SELECT idVs FROM tbl_Visitors WHERE VisitorCode = 40"), {}, -1).value().toInt();
    QCOMPARE(count(QStringLiteral("tbl_VisRate"), QStringLiteral("idVs = ? AND idInSbGr = ?"), {idVs, p.lineId}), 1);
    // The detour through two windows neither saved nor dropped the policy being typed.
    QCOMPARE(f.mode(), EntryMode::New);
}

// The forms are widgets, so this main creates a QApplication; the GUI-less variant would not do.
QTEST_MAIN(TstOfficeDay)
#include "tst_officeday.moc"
