// The marketer register driven by its widget names: every check refuses with its message and writes
// nothing, in new and in edit mode; a repeated code is refused in both modes and the typed values
// stay for correction; delete is refused while a policy or a cash document hangs on the marketer and
// otherwise takes its account, shares and bank accounts along; the doors hand the current marketer
// over and clear their flag afterwards; the list exports to Excel and prints.
#include "basedata/basedatatexts.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/tfrm_visitors.h"
#include "basedata/visaccount.h"
#include "basedata/visitor.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "partyfixtures.h"
#include "platform/output/excelreader.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "standin.h"
#include "testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A marketer as the register writes it: with its account row and one share row per line.
int addMarketer(int code, const QString &family, const QString &name = QString())
{
    // Starts from the blank record, so fields that a test doesn't name hold the register's
    // defaults.
    Visitor v = Visitors::blank();
    v.code = QString::number(code);
    v.family = family;
    v.name = name;
    const EntryOutcome o = Visitors::insert(v);
    // qFatal ends the whole run. QVERIFY can't be used here, because it returns without a value
    // and this function has to return the id.
    if (!o.ok())
        qFatal("marketer not saved: %s", qPrintable(o.message));
    return o.id;
}

// Finds each box by its object name, so the names in the tests have to match those on the form.
// setText replaces what the box held and sends no key events.
void fill(QWidget *form, const QList<std::pair<const char *, QString>> &values)
{
    for (const auto &[name, text] : values)
        child<QLineEdit>(form, name)->setText(text);
}

// The whole of the three party tables, to show that nothing was written.
QStringList partyRows()
{
    // Each query has a fixed order, so two calls can be compared as lists and any added, removed
    // or changed row shows up as a difference.
    return fx::rows(QStringLiteral("SELECT * FROM tbl_Visitors ORDER BY idVs")) +
           fx::rows(QStringLiteral("SELECT * FROM tbl_Accounts ORDER BY idAcc")) +
           fx::rows(QStringLiteral("SELECT * FROM tbl_VisRate ORDER BY idVs, idInSbGr"));
}

// The values a door saw when its form was created.
struct DoorSeen
{
    // registerDoor() fills this struct by position, so the order of the fields here and of the
    // values there must stay the same.
    QString form;
    int id = 0, code = 0;
    QString name, title;
    bool fromVisitors = false, byVisitor = false, byCustomer = true, lifeOnly = true;
};

void registerDoor(const QString &name, QList<DoorSeen> *seen)
{
    registerStandIn(
        name,
        [name, seen] {
            const ProgramVars &g = Vars();
            seen->append({name, g.SelectedVisitorId, g.SelectedVisitorCode, g.SelectedVisitorName,
                          g.FormTitle, g.OpenedFromVisitorsForm, g.ReceivablesByVisitor,
                          g.ReceivablesByCustomer, g.LifeInsOnly});
        },
        QDialog::Rejected);
}

} // namespace

// Most tests call the form's own methods or press its buttons, then compare mode, boxes, messages
// and table rows. Q_OBJECT lets Qt Test find the slots.
class TstVisitorsForm : public QObject
{
    Q_OBJECT

private slots:
    // The door flags and selected values are shared by the whole program, so they are reset before
    // each test and each data row.
    void init() { ResetVars(); }

    void opensOnTheFirstFamily();
    void checks_data();
    void checks();
    void newMarketerIsSavedWithAccountAndShares();
    void duplicateCodeAcrossModes();
    void editOfAMarketerRemovedMeanwhile();
    void deleteRules_data();
    void deleteRules();
    void deleteAnsweredNo();
    void doorsHandOverTheCurrentMarketer();
    void exportsTheList();
    void printsTheList();
};

void TstVisitorsForm::opensOnTheFirstFamily()
{
    TestDb db;
    fx::addLine(QStringLiteral("Alborz"));
    // The marketer with the later family is added first and has the higher code, so opening on
    // code 3 can't be explained by insertion order.
    addMarketer(7, QStringLiteral("رضايي"), QStringLiteral("علي"));
    addMarketer(3, QStringLiteral("احمدي"), QStringLiteral("مريم"));
    Tfrm_Visitors f;
    f.show();
    QCOMPARE(f.Tablo->text(), BdFormTexts::VisBrowseTitle);
    QVERIFY(f.windowTitle().startsWith(BdFormTexts::VisCaption));
    QCOMPARE(f.txt_VisitorCode->text(), QStringLiteral("3"));
    QCOMPARE(f.txt_Visitor_Family->text(), QStringLiteral("احمدي"));
    // In browse mode the boxes only display the current row; the disabled panel keeps them from
    // being typed in.
    QVERIFY(!f.pnl_View->isEnabled());
    // A row change shows that marketer, and the pop-up menu names it.
    f.grd_Master_View->moveToValue(QStringLiteral("VisitorCode"), 7);
    QCOMPARE(f.txt_Visitor_Name->text(), QStringLiteral("علي"));
    QCOMPARE(f.men_Pop_Code->text(), BdFormTexts::MenCodePrefix + QStringLiteral("7"));
    QCOMPARE(f.men_Pop_Name->text(), QStringLiteral("علي رضايي"));
    snapshot(&f, QStringLiteral("visitors_browse"));
    f.startEdit();
    // The title is the prefix followed by name and family, in that order, while the doors get
    // family first.
    QCOMPARE(f.Tablo->text(), BdFormTexts::VisEditPrefix + QStringLiteral("علي رضايي"));
    QCOMPARE(f.focusWidget(), f.txt_VisitorCode);
    snapshot(&f, QStringLiteral("visitors_edit"));
}

void TstVisitorsForm::checks_data()
{
    // The columns are shared with fetch() in the test: code, family, birth date, national code,
    // two mobiles, then the box that must get the focus and the message.
    fx::MarketerTyped::addColumns();

    // Messages with a help text are built from two parts with two carriage returns between them,
    // and the comparison is exact.
    const QString cr2 = QStringLiteral("\r\r");
    // The code is checked before anything else, even an empty family.
    QTest::newRow("empty code") << "" << "" << "" << "" << "" << "" << "txt_VisitorCode" << BdTexts::VisCodeNotNumber;
    QTest::newRow("code with letters") << "12a" << "F" << "" << "" << "" << "" << "txt_VisitorCode"
                                       << BdTexts::VisCodeNotNumber;
    // Code 40 is free, so from this row on the code passes and the check named by the row is the
    // one that refuses. Blanks count as an empty family.
    QTest::newRow("family of blanks") << "40" << "   " << "" << "" << "" << "" << "txt_Visitor_Family"
                                      << BdTexts::VisFamilyEmpty;
    // Esfand has 30 days only in a leap year of the Persian calendar, and 1398 isn't one.
    QTest::newRow("impossible date") << "40" << "F" << "1398/12/30" << "" << "" << "" << "txt_Visitor_BD"
                                     << BdTexts::BirthDateWrong;
    // One digit short: a national code has ten.
    QTest::newRow("national code of 9") << "40" << "F" << "" << "123456789" << "" << "" << "txt_Visitor_MeliCode"
                                        << BdTexts::MeliCodeWrong + cr2 + BdTexts::MeliCodeWrongHelp;
    QTest::newRow("first mobile of 10") << "40" << "F" << "" << "" << "0912345678" << "" << "txt_Visitor_Mobile_1"
                                        << BdTexts::Mobile1Wrong + cr2 + BdTexts::MobileWrongHelp;
    // The first mobile has the right eleven digits here, so the refusal can only come from the
    // second, which has twelve.
    QTest::newRow("second mobile of 12") << "40" << "F" << "" << "" << "09123456789" << "091234567890"
                                         << "txt_Visitor_Mobile_2" << BdTexts::Mobile2Wrong + cr2 + BdTexts::MobileWrongHelp;
}

// Every refusal must leave four things alone: the mode, the typed code, the tables and the number
// of boxes, which is one. The focus moves to the faulty box.
void TstVisitorsForm::checks()
{
    const auto [code, family, birthDate, meliCode, mobile1, mobile2, field, message] =
        fx::MarketerTyped::fetch();

    TestDb db;
    fx::addLine(QStringLiteral("Alborz"));
    // Edit mode needs a row to work on. This one is the only marketer, so it is current as soon as
    // the form opens.
    addMarketer(9, QStringLiteral("Kept"), QStringLiteral("Row"));
    const QStringList before = partyRows();
    // The form and the message recorder are made anew for each mode, so nothing typed or shown in
    // New carries over to Edit.
    for (EntryMode m : {EntryMode::New, EntryMode::Edit}) {
        MsgAnswers boxes;
        Tfrm_Visitors f;
        f.show();
        m == EntryMode::New ? f.startNew() : f.startEdit();
        QCOMPARE(f.mode(), m);
        fill(&f, {{"txt_VisitorCode", code}, {"txt_Visitor_Family", family}, {"txt_Visitor_BD", birthDate},
                  {"txt_Visitor_MeliCode", meliCode}, {"txt_Visitor_Mobile_1", mobile1},
                  {"txt_Visitor_Mobile_2", mobile2}});
        // The key is sent to a box and not to the accept button, which shows that F12 works from
        // inside the panel.
        QTest::keyClick(f.txt_Visitor_Family, Qt::Key_F12);
        // Comparing the whole list also proves that checking stops at the first failure: an empty
        // code with an empty family gives one message, not two.
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(f.mode(), m);
        QCOMPARE(f.focusWidget()->objectName(), field);
        QCOMPARE(f.txt_VisitorCode->text(), code);
        QCOMPARE(partyRows(), before);
    }
}

void TstVisitorsForm::newMarketerIsSavedWithAccountAndShares()
{
    TestDb db;
    // Two lines exist before the marketer is saved, so saving has to create two share rows, one
    // for each.
    const int l1 = fx::addLine(QStringLiteral("Alborz"), 3, QStringLiteral("fire"));
    const int l2 = fx::addLine(QStringLiteral("Dana"), 1, QStringLiteral("motor"));
    addMarketer(1, QStringLiteral("اول"));
    MsgAnswers boxes;
    Tfrm_Visitors f;
    f.show();
    QTest::mouseClick(f.cmd_New, Qt::LeftButton);
    QCOMPARE(f.Tablo->text(), BdFormTexts::VisNewTitle);
    QCOMPARE(f.focusWidget(), f.txt_VisitorCode);
    // The current marketer's values must not be carried into the new entry.
    QVERIFY(f.txt_VisitorCode->text().isEmpty() && f.txt_Visitor_Family->text().isEmpty());
    QCOMPARE(f.txt_Visitor_Sex->currentText(), BdTexts::SexMale);
    // The code is typed with Persian digits and blanks around it and is stored as 25. The family
    // has extra blanks at both ends and in the middle, and the note has quotes that must survive
    // being written.
    fill(&f, {{"txt_VisitorCode", QStringLiteral(" ۲۵ ")},
              {"txt_Visitor_Family", QStringLiteral("  کریمی   نژاد ")},
              {"txt_Visitor_Name", QStringLiteral("سارا")},
              {"txt_Visitor_Mobile_1", QStringLiteral("09121234567")},
              {"txt_Visitor_Note", QStringLiteral("O'Brien's note")}});
    // The boxes above are line edits; the lists and the check box are set on their own. Index 1 is
    // the female entry, the opening one being male.
    f.txt_Visitor_Sex->setCurrentIndex(1);
    f.txt_Visitor_Type->setCurrentIndex(2);
    f.chk_Visitor_Shortage->setChecked(true);
    snapshot(&f, QStringLiteral("visitors_new"));
    QTest::mouseClick(f.cmd_Accept, Qt::LeftButton);
    // The message texts are printed on failure, so a refused save says at once which check refused
    // it.
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(f.mode(), EntryMode::Browse);

    const auto v = Visitors::loadByCode(25);
    QVERIFY(v);
    QCOMPARE(v->family,
             QStringLiteral(
                 u"\u0643\u0631\u06CC\u0645\u06CC \u0646\u0698\u0627\u062F")); // keheh as kaf, the Persian
                                                                               // yeh kept, blanks collapsed
    QCOMPARE(v->sex, BdTexts::SexFemale);
    QCOMPARE(v->visitorType, 2);
    QVERIFY(v->shortage);
    QCOMPARE(v->note, QStringLiteral("O'Brien's note"));
    // The birth date was left empty, which passes the checks and is stored as the value for no
    // date.
    QCOMPARE(v->birthDate, BdTexts::NoDate);
    // Positioned on the new marketer, whose boxes show what was stored.
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idVs")).toInt(), v->idVs);
    // The box shows the stored spelling, not the one typed, so the form has read the row again
    // after saving.
    QCOMPARE(f.txt_Visitor_Family->text(), v->family);
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate WHERE idVs = ?"), {v->idVs}), 2);
    // The first count shows that there are two share rows, this one that they belong to exactly
    // these two lines.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate WHERE idVs = ? AND idInSbGr IN (?, ?)"),
                       {v->idVs, l1, l2}),
             2);
    // The marketer's account is looked up under the parent "01" by the marketer's id.
    const int acc = fx::accountOf(QStringLiteral("01"), v->idVs);
    QVERIFY(acc > 0);
    // Code and title are fetched as one text, so a single comparison covers both: the account
    // takes the marketer's code 25 and a title made of prefix, family and name.
    QCOMPARE(scalar(QStringLiteral("SELECT Acc_Code || '|' || Acc_Title FROM tbl_Accounts WHERE idAcc = ?"), {acc}).value().toString(),
             QStringLiteral("25|") + BdTexts::VisitorCaptionPrefix + v->family + QStringLiteral(" - ") + v->name);
}

// One form goes through all the steps, so each starts from what the one before left: a refused new
// entry, its correction, a refused edit and an accepted edit.
void TstVisitorsForm::duplicateCodeAcrossModes()
{
    TestDb db;
    fx::addLine(QStringLiteral("Alborz"));
    const int a = addMarketer(10, QStringLiteral("Alef"), QStringLiteral("A"));
    const int b = addMarketer(20, QStringLiteral("Be"), QStringLiteral("B"));
    MsgAnswers boxes;
    Tfrm_Visitors f;
    f.show();

    // New: refused, the typed values stay, the focus on the code; corrected, exactly one row more.
    f.startNew();
    fill(&f, {{"txt_VisitorCode", QStringLiteral("20")}, {"txt_Visitor_Family", QStringLiteral("Jim")}});
    // Taken after the boxes are filled and before accepting, so a difference could only come from
    // the refused save.
    const QStringList before = partyRows();
    f.acceptEntry();
    QCOMPARE(boxes.texts(), QStringList{BdTexts::VisCodeDuplicate});
    QCOMPARE(boxes.shown.last().icon, QMessageBox::Warning);
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(f.txt_Visitor_Family->text(), QStringLiteral("Jim"));
    QCOMPARE(f.focusWidget(), f.txt_VisitorCode);
    QCOMPARE(partyRows(), before);
    // Only the code is corrected; the family Jim is still in its box from the refused try and is
    // saved with it.
    f.txt_VisitorCode->setText(QStringLiteral("30"));
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    // The two marketers from the start and the corrected one. A higher count would mean that the
    // refused try had left a row.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Visitors")), 3);

    // Edit: the code of another marketer is refused and nothing changes.
    boxes.shown.clear();
    QVERIFY(f.grd_Master_View->moveToValue(QStringLiteral("idVs"), b));
    f.startEdit();
    f.txt_VisitorCode->setText(QStringLiteral("10"));
    f.txt_Visitor_Name->setText(QStringLiteral("changed"));
    const QStringList beforeEdit = partyRows();
    f.acceptEntry();
    QCOMPARE(boxes.texts(), QStringList{BdTexts::VisCodeDuplicate});
    QCOMPARE(f.mode(), EntryMode::Edit);
    QCOMPARE(partyRows(), beforeEdit);

    // Edit keeping its own code: saved, the account follows the new name.
    f.txt_VisitorCode->setText(QStringLiteral("20"));
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(Visitors::load(b)->name, QStringLiteral("changed"));
    QCOMPARE(scalar(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idVs = ?"), {b}).value().toString(),
             BdTexts::VisitorCaptionPrefix + QStringLiteral("Be - changed"));
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idVs")).toInt(), b);
    // The marketer whose code was tried keeps it untouched.
    QCOMPARE(Visitors::load(a)->code, QStringLiteral("10"));
}

void TstVisitorsForm::editOfAMarketerRemovedMeanwhile()
{
    TestDb db;
    const int id = addMarketer(4, QStringLiteral("Gone"));
    MsgAnswers boxes;
    Tfrm_Visitors f;
    f.show();
    f.startEdit();
    f.txt_Visitor_Name->setText(QStringLiteral("typed"));
    // Removes the row behind the form's back while it is open for editing, as a second user could.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Visitors WHERE idVs = ?"), {id}));
    // The update finds no row. The form must warn, stay in edit mode with the typed name, and not
    // turn the save into an insert.
    f.acceptEntry();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().icon, QMessageBox::Warning);
    QCOMPARE(f.mode(), EntryMode::Edit);
    QCOMPARE(f.txt_Visitor_Name->text(), QStringLiteral("typed"));
    // Nothing written in its place.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Visitors")), 0);
    // Accounts of marketers have the parent "01", so this shows that the save didn't create an
    // account either.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts WHERE acc_Parrent = '01'")), 0);
}

// A policy refers to the marketer itself and a cash document to its account, so the two refusals
// follow different links.
void TstVisitorsForm::deleteRules_data()
{
    QTest::addColumn<QString>("hanging");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("nothing hangs on it") << "" << true;
    QTest::newRow("a policy") << "policy" << false;
    QTest::newRow("a cash document") << "cash" << false;
}

void TstVisitorsForm::deleteRules()
{
    QFETCH(QString, hanging);
    QFETCH(bool, deleted);
    TestDb db;
    const int line = fx::addLine(QStringLiteral("Alborz"));
    // A second marketer shows that the delete is limited to the target: its share rows are
    // compared at the end, and it is the single row left in the list.
    const int other = addMarketer(1, QStringLiteral("Other"));
    const int id = addMarketer(2, QStringLiteral("Target"));
    // A mobile the checks would refuse does not block the delete.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Visitors SET Visitor_Mobile_1 = '0912345678' WHERE idVs = ?"), {id}));
    VisAccount acc;
    acc.idVs = id;
    acc.bankName = QStringLiteral("Melli");
    // Gives the target a bank account, so that the counts below have a row to find in each of the
    // four tables.
    QVERIFY(VisAccounts::insert(acc).ok());
    if (hanging == QLatin1String("policy"))
        fx::policy(line, fx::customer(QStringLiteral("Cust")), id, QStringLiteral("P-1"), 1000);
    else if (hanging == QLatin1String("cash"))
        fx::addCashDocument(fx::accountOf(QStringLiteral("01"), id), QStringLiteral("D-1"));
    // Read before the delete, to be compared afterwards whether it went through or was refused.
    const QStringList others = fx::rows(QStringLiteral("SELECT * FROM tbl_VisRate WHERE idVs = ?"), {other});

    MsgAnswers boxes;
    Tfrm_Visitors f;
    f.show();
    QVERIFY(f.grd_Master_View->moveToValue(QStringLiteral("idVs"), id));
    f.startDelete();
    // The marketer has no name, so the blank between name and family stays in front of " Target".
    QCOMPARE(f.Tablo->text(), BdFormTexts::VisDeletePrefix + QStringLiteral(" Target"));
    QVERIFY(!f.pnl_View->isEnabled());
    snapshot(&f, QStringLiteral("visitors_delete"));
    // Accepting in delete mode asks first. A refused delete returns to browse mode, unlike a
    // refused save, which stays in its mode for correction.
    f.acceptEntry();
    QCOMPARE(boxes.shown.first().text, BdTexts::VisDeleteAsk);
    QCOMPARE(f.mode(), EntryMode::Browse);
    QVERIFY(f.pnl_View->isEnabled() == false); // browse: the panel is read-only again
    // A table name can't be bound as a value, so it is put into the text of the query; the id is
    // bound.
    const auto count = [id](const char *table) {
        return fx::count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idVs = ?").arg(QLatin1String(table)), {id});
    };
    if (deleted) {
        QCOMPARE(boxes.shown.size(), 1);
        for (const char *t : {"tbl_Visitors", "tbl_VisRate", "tbl_VisAccounts", "tbl_Accounts"})
            QVERIFY2(count(t) == 0, t);
        QCOMPARE(f.grd_Master_View->listModel()->totalRows(), 1);
    } else {
        // The question comes first in both cases; the refusal is a second box after the answer.
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown.last().text, BdTexts::VisDeleteRefused);
        QCOMPARE(boxes.shown.last().icon, QMessageBox::Information);
        for (const char *t : {"tbl_Visitors", "tbl_VisAccounts", "tbl_Accounts"})
            QVERIFY2(count(t) == 1, t);
        // One share row, because the database holds a single line.
        QCOMPARE(count("tbl_VisRate"), 1);
        // The list stays on the marketer whose delete was refused.
        QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idVs")).toInt(), id);
    }
    QCOMPARE(fx::rows(QStringLiteral("SELECT * FROM tbl_VisRate WHERE idVs = ?"), {other}), others);
}

void TstVisitorsForm::deleteAnsweredNo()
{
    TestDb db;
    const int id = addMarketer(2, QStringLiteral("Target"), QStringLiteral("T"));
    MsgAnswers boxes;
    // Set before the form asks anything; the recorder then gives this answer to the question.
    boxes.answer = QMessageBox::No;
    Tfrm_Visitors f;
    f.show();
    f.startDelete();
    const QStringList before = partyRows();
    // Sent to the form itself, because the panel with the boxes is disabled in delete mode.
    QTest::keyClick(&f, Qt::Key_F12);
    QCOMPARE(boxes.texts(), QStringList{BdTexts::VisDeleteAsk});
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(partyRows(), before);
    // The row is still shown in browse mode, and the next line shows that it is still stored.
    QCOMPARE(f.txt_Visitor_Family->text(), QStringLiteral("Target"));
    QCOMPARE(Visitors::load(id)->family, QStringLiteral("Target"));
}

void TstVisitorsForm::doorsHandOverTheCurrentMarketer()
{
    TestDb db;
    QList<DoorSeen> seen;
    for (const char *name : {"Tfrm_VisAccounts", "Tfrm_VisRate", "Tfrm_Visitors_Statistics", "Tfrm_rp_Receives"})
        registerDoor(QLatin1String(name), &seen);

    {
        // Without a marketer no door opens.
        Tfrm_Visitors empty;
        empty.show();
        QCOMPARE(empty.men_Pop_Code->text(), BdFormTexts::MenCodeNone);
        QCOMPARE(empty.men_Pop_Name->text(), BdFormTexts::MenNone);
        QTest::mouseClick(empty.cmd_VisAccounts, Qt::LeftButton);
        // Triggering the actions directly skips the menu, so the check for a current marketer has
        // to be in the doors themselves.
        for (QAction *a : {empty.N3, empty.men_Pop_Nerkh, empty.N5, empty.N6})
            a->trigger();
        QVERIFY(seen.isEmpty());
    }

    addMarketer(5, QStringLiteral("Aaa"));
    // The family is given with blanks around it, yet the doors must receive "Zand , Leyla" without
    // them.
    const int id = addMarketer(77, QStringLiteral("  Zand "), QStringLiteral("Leyla"));
    // Both flags are set wrongly on purpose: the last door must switch them off, and with false to
    // begin with the test couldn't tell.
    Vars().LifeInsOnly = true;
    Vars().ReceivablesByCustomer = true;
    Tfrm_Visitors f;
    f.show();
    QVERIFY(f.grd_Master_View->moveToValue(QStringLiteral("idVs"), id));
    QTest::mouseClick(f.cmd_VisAccounts, Qt::LeftButton);
    for (QAction *a : {f.men_Pop_Nerkh, f.N5, f.N6}) {
        a->trigger();
        // Checked after each door, because a flag left on would make a form opened later from
        // elsewhere behave as if it came from here.
        QVERIFY(!Vars().OpenedFromVisitorsForm);
    }
    QCOMPARE(seen.size(), 4);
    for (const DoorSeen &s : seen) {
        QCOMPARE(s.id, id);
        QCOMPARE(s.code, 77);
        QCOMPARE(s.name, QStringLiteral("Zand , Leyla"));
    }
    // The list follows the order of opening: index 0 is the button, 1 to 3 are the actions in the
    // order of the loop. The bank accounts door is the one that doesn't set the flag.
    QCOMPARE(seen.at(0).form, QStringLiteral("Tfrm_VisAccounts"));
    QVERIFY(!seen.at(0).fromVisitors);
    QVERIFY(seen.at(1).fromVisitors);
    QCOMPARE(seen.at(2).title, BdFormTexts::MenPolicies);
    QVERIFY(seen.at(2).fromVisitors);
    QCOMPARE(seen.at(3).title, BdFormTexts::MenDebts);
    QVERIFY(seen.at(3).fromVisitors && seen.at(3).byVisitor && !seen.at(3).byCustomer && !seen.at(3).lifeOnly);

    // No door opens while a row is being edited.
    f.startEdit();
    f.N5->trigger();
    // Still four: the action was triggered but opened nothing.
    QCOMPARE(seen.size(), 4);
    FormRegistry::clear();
}

void TstVisitorsForm::exportsTheList()
{
    TestDb db;
    addMarketer(12, QStringLiteral("Moradi"), QStringLiteral("Ali"));
    addMarketer(4, QStringLiteral("Bahrami"), QStringLiteral("Sina"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("visitors.xlsx"));
    Tfrm_Visitors f;
    f.show();
    QStringList asked;
    // Three dialogs follow one another inside a single click. Each callback arms the one for the
    // next dialog before doing what opens it, since the code after the click doesn't run until all
    // are closed.
    whenModal(QStringLiteral("msg_ExportQuestion"), [&](QWidget *w) {
        asked << static_cast<QMessageBox *>(w)->text();
        whenModal(QStringLiteral("dlg_SaveFile"), [&](QWidget *d) {
            whenModal(QStringLiteral("msg_ExportDone"),
                      [](QWidget *done) { static_cast<QMessageBox *>(done)->accept(); });
            // This is the name box inside Qt's own file dialog; a native dialog of the system
            // would have no such child.
            d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
            // QFileDialog::accept() is protected, so it is called through the meta-object by its
            // name.
            QMetaObject::invokeMethod(d, "accept");
        });
        static_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(f.cmd_Export, Qt::LeftButton);
    QCOMPARE(asked, QStringList{BdFormTexts::VisExportQuestion});

    ExcelReader reader;
    // The file is read back from disk, so the test covers what was written and not just the
    // dialogs.
    QVERIFY(reader.open(path));
    QList<QVariantList> rows;
    QVERIFY(reader.forEachRow(reader.sheetNames().value(0), [&](int, const QVariantList &cells) {
        rows << cells;
        return true;
    }));
    // The heading row and two marketers.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).value(0).toString(), BdFormTexts::VColCode);
    QCOMPARE(rows.at(0).value(8).toString(), QStringLiteral("آدرس منزل"));
    // The export follows the family order of the list: Bahrami with code 4 comes before Moradi
    // with code 12, though it was added later.
    QCOMPARE(rows.at(1).value(0).toLongLong(), 4LL);
    QCOMPARE(rows.at(1).value(3).toString(), QStringLiteral("Bahrami"));
    QCOMPARE(rows.at(2).value(3).toString(), QStringLiteral("Moradi"));
}

void TstVisitorsForm::printsTheList()
{
    TestDb db;
    // Sixty rows are meant to fill more than one page. The padded numbers keep the families in
    // number order.
    for (int i = 1; i <= 60; ++i)
        addMarketer(i, QStringLiteral("خانواده %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("نام"));
    Tfrm_Visitors f;
    f.show();
    // Stays 0 if the preview never opens, so the last check fails in that case too.
    int pages = 0;
    whenModal(QStringLiteral("frm_PrintPreview"), [&](QWidget *w) {
        auto *preview = static_cast<PrintPreviewDialog *>(w);
        pages = preview->pageCount();
        snapshot(preview, QStringLiteral("visitors_print"));
        // Closes the preview, without which the click on the print button wouldn't return.
        preview->reject();
    });
    QTest::mouseClick(f.cmd_Print, Qt::LeftButton);
    QVERIFY(pages >= 2);
}

// Supplies the main function and the QApplication; the include after it brings in the generated
// code for the Q_OBJECT class above.
QTEST_MAIN(TstVisitorsForm)
#include "tst_visitorsform.moc"
