// The insurer register as the office uses it: the checks and their messages with nothing written,
// the stored form of a typed name, the copy of another insurer's lines in one save (and nothing
// saved when the copy fails), the delete rules, and the source's lines shown from the new row.
#include "../basedata/insurerfixture.h"
#include "ui/entrylist.h"
#include "basedata/forms/tfrm_company.h"
#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/visrate.h"
#include "common/datafile.h"
#include "common/globals.h"
#include "formtest.h"
#include "msganswers.h"
#include "standin.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <cerrno>

namespace {

// findChild gives null when no line edit of that name exists, so a misspelt name breaks at the
// first use of the result instead of failing a check.
QLineEdit *box(QWidget &f, const char *name) { return f.findChild<QLineEdit *>(QLatin1String(name)); }

// Ordered by key, so readings taken before and after an attempt compare row by row. Tel2 is read
// as well, because a refused save must not let the typed phone number through either.
const QString CompaniesSql = QStringLiteral("SELECT idCom, Company_Name, Branch_Code, Tel2 FROM tbl_Company ORDER BY idCom");

// The lines of an insurer as comparable texts (without keys).
QStringList linesOf(int idCom)
{
    // The keys are left out because a copied line gets keys of its own. Sorting by group and title
    // instead lets the lists of the source and of the copy be compared directly.
    return fx::rows(QStringLiteral("SELECT idInsgr, Ins_SubGroup, isLifeIns, Issuance_Rate, Visit_Rate, Method, "
                                   "Cost_FirstYear_Rate, Asset_FirstYear_Rate FROM tbl_Ins_SubGroup WHERE idCom = ? "
                                   "ORDER BY idInsgr, Ins_SubGroup"),
                    {idCom});
}

// Names the line by its title instead of its key, for the same reason as linesOf. An insurer
// without yearly shares gives an empty list.
QStringList lifeSharesOf(int idCom)
{
    return fx::rows(QStringLiteral("SELECT s.Ins_SubGroup, r.nLifeYear, r.Life_Portion_Rate, r.Life_Vosool_Rate "
                                   "FROM tbl_Life_Rate r JOIN tbl_Ins_SubGroup s ON s.idInSbGr = r.idInSbGr "
                                   "WHERE s.idCom = ? ORDER BY s.Ins_SubGroup, r.nLifeYear"),
                    {idCom});
}

// One text per share row in the form title|marketer|share, for example "Fire|1|30" for a source
// line after sourceInsurer.
QStringList marketerSharesOf(int idCom)
{
    return fx::rows(QStringLiteral("SELECT s.Ins_SubGroup, v.idVs, v.Visitor_Rate FROM tbl_VisRate v "
                                   "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = v.idInSbGr WHERE s.idCom = ? "
                                   "ORDER BY s.Ins_SubGroup, v.idVs"),
                    {idCom});
}

// An insurer with three lines (one a life line with its own yearly shares) and two marketers whose
// shares of them are set.
int sourceInsurer()
{
    // The order matters: lines and marketers come first, then their share rows, and the shares are
    // set last because an UPDATE reaches only rows that already exist.
    const int src = fx::company(QStringLiteral("Source"));
    fx::line(src, 1, QStringLiteral("Third party"), false, 10, 2.5);
    const int life = fx::line(src, 5, QStringLiteral("Life savings"), true, 5, 3, 3, 40, 1.5);
    fx::line(src, 3, QStringLiteral("Fire"), false, 7, 1, 2);
    // A QVERIFY cannot be used in a function that returns a value, so a failed setup stops the
    // whole program with qFatal.
    if (!EnsureLifeShareRows(life).ok())
        qFatal("yearly shares");
    // Only year 1 gets figures of its own. The copy test then compares values that were set for
    // this line, not just rows as EnsureLifeShareRows left them.
    execSql(QStringLiteral("UPDATE tbl_Life_Rate SET Life_Portion_Rate = 55, Life_Vosool_Rate = 1.25 "
                           "WHERE idInSbGr = ? AND nLifeYear = 1"),
            {life});
    fx::visitor(1, QStringLiteral("Ahmadi"));
    fx::visitor(2, QStringLiteral("Bahrami"));
    if (!AddShareRows(std::nullopt, std::nullopt))
        qFatal("share rows");
    // Without a WHERE this sets every share row to 30. The copy must show 0 in the same places,
    // which tells new share rows from copied ones.
    execSql(QStringLiteral("UPDATE tbl_VisRate SET Visitor_Rate = 30"));
    return src;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a matching _data
// slot once per row of its table. Each test builds its own TestDb, so none relies on rows another
// one left.
class TstCompanyForm : public QObject
{
    Q_OBJECT
private slots:
    void checksWriteNothing_data();
    void checksWriteNothing();
    void newInsurerStoredAsTyped();
    void copyOfLines_data();
    void copyOfLines();
    void failedCopySavesNothing();
    void deleteRules_data();
    void deleteRules();
    void sourceLinesShownFromNewRow();
    void navigatorAndSearchWhileBrowsing();
};

// Each row says whether a stored insurer is edited or a new one typed, what is typed as the name,
// and which message and icon must answer it.
void TstCompanyForm::checksWriteNothing_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("removedMeanwhile");
    // The icon column is a plain int, so the expected values are held as int here and the recorded
    // icon is cast before it is compared.
    const int plain = QMessageBox::NoIcon, warning = QMessageBox::Warning;
    QTest::newRow("new, empty") << false << QStringLiteral("   ") << InsTexts::CompanyNameEmpty << plain << false;
    // The stored name is "Dana". The typed one differs in case and outer blanks and must still
    // count as taken.
    QTest::newRow("new, taken") << false << QStringLiteral(" dana ") << InsTexts::CompanyNameDuplicate << warning
                                << false;
    QTest::newRow("edit, empty") << true << QString() << InsTexts::CompanyNameEmpty << plain << false;
    // The edited row is Alborz, so the name belongs to another row; an insurer keeping its own
    // name is not what this case covers.
    QTest::newRow("edit, another's name") << true << QStringLiteral("DANA") << InsTexts::CompanyNameDuplicate << warning
                                          << false;
    // "Alborz 2" is neither empty nor taken, so the name checks have nothing to object to and the
    // message must come from the missing row.
    QTest::newRow("edit, removed by another user") << true << QStringLiteral("Alborz 2") << InsTexts::RowVanished
                                                   << warning << true;
}

void TstCompanyForm::checksWriteNothing()
{
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(bool, removedMeanwhile);
    TestDb db;
    const int alborz = fx::company(QStringLiteral("Alborz"));
    fx::company(QStringLiteral("Dana"));
    // The window title checked below ends with this name, so it is set before the form is built.
    Vars().CurrentUserName = QStringLiteral("master");
    MsgAnswers answers;
    Tfrm_Company f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.windowTitle(), InsTexts::CompanyCaption + QStringLiteral("master"));
    // Edit works on the row the list stands on when the form opens. That has to be Alborz, as the
    // removal case deletes exactly that key.
    edit ? f.startEdit() : f.startNew();
    // The row goes after editing has begun and before the save, which is how a deletion by another
    // user would meet this form.
    if (removedMeanwhile)
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Company WHERE idCom = ?"), {alborz}));
    // Read after the removal, so in that case the list holds Dana alone. Read earlier, it would
    // differ at the end although the form wrote nothing.
    const QStringList before = fx::rows(CompaniesSql);
    const EntryMode mode = f.mode();
    box(f, "txt_Company_Name")->setText(name);
    // A second box is filled to show that a refused save keeps everything typed, not only the
    // name.
    box(f, "txt_Tel2")->setText(QStringLiteral("0211234567"));
    f.acceptEntry();

    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.last(), message);
    QCOMPARE(int(answers.shown.last().icon), icon);
    // The form stays in New or Edit, so the user can correct the entry and save again.
    QCOMPARE(f.mode(), mode);
    // The name box takes the focus in all the cases, also when the row has vanished.
    QCOMPARE(f.focusWidget(), box(f, "txt_Company_Name"));
    QCOMPARE(box(f, "txt_Tel2")->text(), QStringLiteral("0211234567"));
    QCOMPARE(fx::rows(CompaniesSql), before);
}

// Follows one insurer through New, save, Edit and save again, and reads the table after each save
// as well as the form.
void TstCompanyForm::newInsurerStoredAsTyped()
{
    TestDb db;
    fx::company(QStringLiteral("Alborz"));
    fx::company(QStringLiteral("Dana"));
    MsgAnswers answers;
    Tfrm_Company f;
    auto *copy = f.findChild<QCheckBox *>(QStringLiteral("chk_Copy"));
    auto *source = f.findChild<QComboBox *>(QStringLiteral("cmb_Company_Name"));

    // An insurer registered elsewhere after the form opened is offered as a source on New.
    fx::company(QStringLiteral("Pasargad"));
    f.startNew();
    QCOMPARE(f.Tablo->text(), InsTexts::CompanyNewTitle);
    // isHidden is asked because the form is never shown in this test: isVisible would be false for
    // every child, while isHidden tells only what was hidden on purpose.
    QVERIFY(!copy->isHidden() && !source->isHidden());
    // Two insurers stood when the form was built, so a count of 3 means startNew read the choices
    // again.
    QCOMPARE(source->count(), 3);
    QCOMPARE(source->itemText(2), QStringLiteral("Pasargad"));
    // The source can be chosen only while the copy box is checked. Both directions are tried, and
    // the box is left unchecked so that the save below copies nothing.
    QVERIFY(!source->isEnabled());
    copy->setChecked(true);
    QVERIFY(source->isEnabled());
    copy->setChecked(false);

    // Outer blanks go and the inner run of three becomes one: "  Iran   Insurance " is stored as
    // "Iran Insurance", the form the lookup after the save relies on.
    box(f, "txt_Company_Name")->setText(QStringLiteral("  Iran   Insurance "));
    // Persian digits are stored as Latin ones and the double blank shrinks to one, giving "12 34".
    box(f, "txt_Branch_Code")->setText(QStringLiteral(" ۱۲  ۳۴ "));
    box(f, "txt_Ceo_Name")->setText(QStringLiteral("  Karimi "));
    // Fifteen digits are entered and the first eleven are kept: 02112345678.
    box(f, "txt_Tel2")->setText(QStringLiteral("021123456789999"));
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    QCOMPARE(f.mode(), EntryMode::Browse);
    const int id = scalar(QStringLiteral("SELECT idCom FROM tbl_Company WHERE Company_Name = 'Iran Insurance'")).value().toInt();
    QVERIFY(id > 0);
    QCOMPARE(fx::rows(QStringLiteral("SELECT Branch_Code, Ceo_Name, Tel2 FROM tbl_Company WHERE idCom = ?"), {id}),
             QStringList{QStringLiteral("12 34|Karimi|02112345678")});
    // Counts the lines of all insurers, so a copy that landed on the wrong insurer would show here
    // too.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup")), 0);
    // The list stands on the new insurer and the boxes show what was stored.
    QCOMPARE(f.list->currentKey(), id);
    QCOMPARE(box(f, "txt_Company_Name")->text(), QStringLiteral("Iran Insurance"));

    // Edit offers no copy; the row keeps its key.
    f.startEdit();
    QCOMPARE(f.Tablo->text(), InsTexts::EditPrefix + QStringLiteral("Iran Insurance"));
    QVERIFY(copy->isHidden() && source->isHidden());
    QVERIFY(f.findChild<QPushButton *>(QStringLiteral("cmd_Ins_SubGroup"))->isHidden());
    box(f, "txt_Company_Name")->setText(QStringLiteral("Iran"));
    f.acceptEntry();
    // Looked up by the key and not by the name: an edit that added a second row would leave the
    // old name under this key.
    QCOMPARE(scalar(QStringLiteral("SELECT Company_Name FROM tbl_Company WHERE idCom = ?"), {id}).value().toString(),
             QStringLiteral("Iran"));
    QCOMPARE(f.list->currentKey(), id);
    // The copy box is hidden only while editing and is back once the form browses again.
    QVERIFY(!copy->isHidden());
}

// Both rows choose a source, so the second one shows that the check box alone decides whether
// lines are copied.
void TstCompanyForm::copyOfLines_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("copy box checked") << true;
    QTest::newRow("copy box unchecked") << false;
}

void TstCompanyForm::copyOfLines()
{
    QFETCH(bool, copy);
    TestDb db;
    fx::company(QStringLiteral("Alborz"));
    const int src = sourceInsurer();
    // A third insurer with a line of its own: if the copy did not keep to the chosen source,
    // "Hull" would turn up among the copied lines.
    fx::line(fx::company(QStringLiteral("Zeta")), 2, QStringLiteral("Hull"));
    const QStringList srcLines = linesOf(src), srcLife = lifeSharesOf(src), srcShares = marketerSharesOf(src);
    // Without this, a setup that produced no lines would let the comparisons below pass on two
    // empty lists.
    QCOMPARE(srcLines.size(), 3);
    MsgAnswers answers;
    Tfrm_Company f;
    f.startNew();
    box(f, "txt_Company_Name")->setText(QStringLiteral("Copied"));
    auto *source = f.findChild<QComboBox *>(QStringLiteral("cmb_Company_Name"));
    f.findChild<QCheckBox *>(QStringLiteral("chk_Copy"))->setChecked(copy);
    // The item is found by the insurer's key, so the test does not depend on the order of the box.
    // With the copy box unchecked the disabled box still takes the choice, as disabling stops only
    // the user.
    source->setCurrentIndex(source->findData(src));
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    QCOMPARE(f.mode(), EntryMode::Browse);

    const int id = scalar(QStringLiteral("SELECT idCom FROM tbl_Company WHERE Company_Name = 'Copied'")).value().toInt();
    if (!copy) {
        QVERIFY(linesOf(id).isEmpty());
        return;
    }
    // After a save with a copy the shared variable holds the key of the source, not that of the
    // new insurer.
    QCOMPARE(Vars().SelectedCompanyId, src);
    QCOMPARE(linesOf(id), srcLines);
    QCOMPARE(lifeSharesOf(id), srcLife);
    // One life line gives one row per year. The count also rules out that two empty lists were
    // found equal.
    QCOMPARE(lifeSharesOf(id).size(), LifeShareYears);
    // A share row per marketer and line, holding no share yet.
    QCOMPARE(marketerSharesOf(id),
             QStringList({QStringLiteral("Fire|1|0"), QStringLiteral("Fire|2|0"), QStringLiteral("Life savings|1|0"),
                          QStringLiteral("Life savings|2|0"), QStringLiteral("Third party|1|0"),
                          QStringLiteral("Third party|2|0")}));
    // The source is untouched.
    QCOMPARE(linesOf(src), srcLines);
    QCOMPARE(lifeSharesOf(src), srcLife);
    // The source must still hold its shares of 30 after the copy has added rows of 0 to the same
    // table.
    QCOMPARE(marketerSharesOf(src), srcShares);
}

void TstCompanyForm::failedCopySavesNothing()
{
    TestDb db;
    // Must run before the trigger is created, since it adds rows to tbl_VisRate itself.
    const int src = sourceInsurer();
    // The last step of the copy fails: the new insurer and the lines copied before must go too.
    QVERIFY(testTrigger(QStringLiteral("CREATE TRIGGER no_shares BEFORE INSERT ON tbl_VisRate "
                                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")));
    const QStringList companies = fx::rows(CompaniesSql);
    // Taken over all insurers, so copied lines left behind count even if their insurer is gone.
    const int lines = fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup"));
    MsgAnswers answers;
    Tfrm_Company f;
    f.startNew();
    box(f, "txt_Company_Name")->setText(QStringLiteral("Copied"));
    auto *source = f.findChild<QComboBox *>(QStringLiteral("cmb_Company_Name"));
    f.findChild<QCheckBox *>(QStringLiteral("chk_Copy"))->setChecked(true);
    source->setCurrentIndex(source->findData(src));
    f.acceptEntry();
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.shown.last().icon, QMessageBox::Warning);
    // The trigger's words "disk is full" have to reach the user as the reason text for ENOSPC, at
    // the end of the message.
    QVERIFY2(answers.last().endsWith(DataFile::reasonText(ENOSPC)), qPrintable(answers.last()));
    // The typed entry stays open after the failure, so the second attempt only has to uncheck the
    // copy box.
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(fx::rows(CompaniesSql), companies);
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup")), lines);

    // Without the copy the same insurer saves, once.
    f.findChild<QCheckBox *>(QStringLiteral("chk_Copy"))->setChecked(false);
    // The trigger is still in place. The save can succeed only because without a copy nothing is
    // added to tbl_VisRate.
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    // A count of 2 would mean that the failed attempt had left its insurer behind.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Company WHERE Company_Name = 'Copied'")), 1);
}

// The three rows are the three ways a deletion can end: refused before Delete mode, refused after
// the question, and carried out.
void TstCompanyForm::deleteRules_data()
{
    QTest::addColumn<QString>("insurer");
    QTest::addColumn<bool>("reachesDeleteMode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("required default") << QStringLiteral("Main") << false << InsTexts::CompanyIsMain << false;
    QTest::newRow("has lines") << QStringLiteral("Lined") << true
                               << InsTexts::CompanyHasLines + QLatin1Char('\r') + InsTexts::CompanyHasLinesHint +
                                      QLatin1Char('"') + InsTexts::CompanyHasLinesMenu + QLatin1Char('"') +
                                      InsTexts::CompanyHasLinesEnd
                               << false;
    // An empty message stands for no further message after the question.
    QTest::newRow("free") << QStringLiteral("Free") << true << QString() << true;
}

void TstCompanyForm::deleteRules()
{
    QFETCH(QString, insurer);
    QFETCH(bool, reachesDeleteMode);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    TestDb db;
    // The data rows name insurers because they are made before the database exists; this map turns
    // the name into the key.
    QMap<QString, int> ids;
    // The only insurer created with the second argument true, and the one that startDelete must
    // turn down.
    ids[QStringLiteral("Main")] = fx::company(QStringLiteral("Main"), true);
    ids[QStringLiteral("Lined")] = fx::company(QStringLiteral("Lined"));
    ids[QStringLiteral("Free")] = fx::company(QStringLiteral("Free"));
    fx::line(ids[QStringLiteral("Lined")], 1, QStringLiteral("Body"));
    MsgAnswers answers;
    Tfrm_Company f;
    QVERIFY(f.list->positionOn(ids[insurer]));
    f.startDelete();
    QCOMPARE(f.mode(), reachesDeleteMode ? EntryMode::Delete : EntryMode::Browse);
    if (reachesDeleteMode) {
        QCOMPARE(f.Tablo->text(), InsTexts::CompanyDeletePrefix + insurer);
        f.acceptEntry();
        // The question is always the first message in Delete mode; a refusal because of lines can
        // only follow it.
        QCOMPARE(answers.shown.first().text, InsTexts::CompanyDeleteQuestion);
        QCOMPARE(f.mode(), EntryMode::Browse);
    }
    if (message.isEmpty()) {
        QCOMPARE(answers.shown.size(), 1); // the question alone
    } else {
        QCOMPARE(answers.last(), message);
        // The default insurer is refused with a plain message, an insurer with lines with an
        // information icon.
        QCOMPARE(answers.shown.last().icon, reachesDeleteMode ? QMessageBox::Information : QMessageBox::NoIcon);
    }
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Company WHERE idCom = ?"), {ids[insurer]}),
             deleted ? 0 : 1);
    // Of three insurers two remain after a deletion. Together with the count by key this shows
    // that no other row went.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Company")), deleted ? 2 : 3);
}

void TstCompanyForm::sourceLinesShownFromNewRow()
{
    TestDb db;
    fx::company(QStringLiteral("Alborz"));
    const int src = fx::company(QStringLiteral("Dana"));
    fx::line(src, 1, QStringLiteral("Body"));
    // Both start with values the opened form must not find, so a button that opens nothing fails
    // the checks.
    bool forCompany = false;
    int shown = -1;
    registerStandIn(
        QStringLiteral("Tfrm_Ins_SubGroup_Rates"),
        [&] {
            forCompany = Vars().SubGroupRatesForCompany;
            shown = Vars().SelectedCompanyId;
        },
        QDialog::Rejected);
    MsgAnswers answers;
    Tfrm_Company f;
    f.startNew();
    auto *source = f.findChild<QComboBox *>(QStringLiteral("cmb_Company_Name"));
    source->setCurrentIndex(source->findData(src));
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmd_Ins_SubGroup")), Qt::LeftButton);
    QVERIFY(forCompany);
    QCOMPARE(shown, src);
    // The flag is down again once the click has returned, or the next opening of the rates form
    // would still be limited to one insurer.
    QVERIFY(!Vars().SubGroupRatesForCompany);
    QVERIFY(answers.shown.isEmpty());
    QCOMPARE(f.mode(), EntryMode::New);
    // The registered function refers to local variables of this test, so it must not stay in the
    // registry after they are gone.
    FormRegistry::clear();

    f.cancelEntry();
    f.resize(1200, 720);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    snapshot(&f, QStringLiteral("Tfrm_Company"));
}

void TstCompanyForm::navigatorAndSearchWhileBrowsing()
{
    TestDb db;
    // Entered in alphabetical order, so sorting by key and sorting by name give the same sequence
    // and the expected steps hold for both.
    for (const char *name : {"Alborz", "Dana", "Mellat", "Zeta"})
        fx::company(QLatin1String(name));
    MsgAnswers answers;
    Tfrm_Company f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Returns the name shown after the click, so each check covers the move in the list and the
    // boxes that follow it.
    const auto click = [&f](const char *name) {
        QTest::mouseClick(f.findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
        return box(f, "txt_Company_Name")->text();
    };
    QCOMPARE(click("nav_Last"), QStringLiteral("Zeta"));
    QCOMPARE(click("nav_Prior"), QStringLiteral("Mellat"));
    QCOMPARE(click("nav_First"), QStringLiteral("Alborz"));
    QCOMPARE(click("nav_Next"), QStringLiteral("Dana"));
    QLineEdit *search = box(f, "TXT_SearchName");
    // The list stands on Dana here, and of the four names only Mellat begins with "Me".
    search->setText(QStringLiteral("Me"));
    QCOMPARE(box(f, "txt_Company_Name")->text(), QStringLiteral("Mellat"));
    // While a row is typed the list cannot move under it.
    f.startNew();
    QVERIFY(!search->isEnabled() && !f.findChild<QWidget *>(QStringLiteral("DBNavigator1"))->isEnabled());
    QVERIFY(!f.findChild<QWidget *>(QStringLiteral("grd_Detail"))->isEnabled());
    f.cancelEntry();
    // Cancelling brings back the row that was current before New, not the first one.
    QCOMPARE(box(f, "txt_Company_Name")->text(), QStringLiteral("Mellat"));
}

// Supplies main with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstCompanyForm)
#include "tst_companyform.moc"
