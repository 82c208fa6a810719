// The line register as the office uses it: the checks and the duplicate rule with nothing written,
// a new line with its marketer share rows and (for a life line) its thirty yearly shares in the
// same save, moving a line to another insurer, and deleting a line while a policy uses it or not.
#include "../basedata/insurerfixture.h"
#include "ui/entrylist.h"
#include "basedata/forms/tfrm_ins_subgroup.h"
#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/visrate.h"
#include "common/globals.h"
#include "formtest.h"
#include "msganswers.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The key is part of the row here, unlike in a comparison of copies: a line deleted and entered
// again with the same contents must count as a change.
const QString LinesSql = QStringLiteral("SELECT idInSbGr, idCom, idInsgr, Ins_SubGroup, isLifeIns FROM tbl_Ins_SubGroup "
                                        "ORDER BY idInSbGr");

// The smallest setup the tests share. The initialisers write to the database, so a TestDb must
// exist first, and they run in declared order, which is why alborz stands before body.
struct Office
{
    int alborz = fx::company(QStringLiteral("Alborz"));
    int dana = fx::company(QStringLiteral("Dana"));
    int body = fx::line(alborz, 1, QStringLiteral("Body"));
};

// Finds the entry boxes once by name. The form owns them, so a Boxes must not be used after its
// form is gone.
struct Boxes
{
    QComboBox *company, *group;
    QLineEdit *title;
    QCheckBox *life;
    explicit Boxes(QWidget &f)
        : company(f.findChild<QComboBox *>(QStringLiteral("txt_Company_Name"))),
          group(f.findChild<QComboBox *>(QStringLiteral("txt_Ins_Group"))),
          title(f.findChild<QLineEdit *>(QStringLiteral("txt_Ins_SubGroup"))),
          life(f.findChild<QCheckBox *>(QStringLiteral("chk_isLifeIns")))
    {
    }
    // Chooses insurer and group by their keys, not by position; a key that is not offered leaves
    // the box without a choice. A call without the last argument unchecks the life box, also on a
    // line that had it checked.
    void fill(int idCom, int group_, const QString &title_, bool life_ = false) const
    {
        company->setCurrentIndex(company->findData(idCom));
        group->setCurrentIndex(group->findData(group_));
        title->setText(title_);
        life->setChecked(life_);
    }
};

} // namespace

// As in Qt Test generally, a slot runs once per row of its _data slot. Every test starts with its
// own TestDb and an Office in it.
class TstLinesForm : public QObject
{
    Q_OBJECT
private slots:
    void checksWriteNothing_data();
    void checksWriteNothing();
    void newLineWithItsShareRows_data();
    void newLineWithItsShareRows();
    void editMovesTheLine();
    void deleteWhilePolicyUsesIt_data();
    void deleteWhilePolicyUsesIt();
};

void TstLinesForm::checksWriteNothing_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("new, empty title") << false << 1 << QStringLiteral("  ") << InsTexts::LineTitleEmpty;
    // Case and outer blanks do not make a new title: " body " meets the stored "Body" of the same
    // insurer and group.
    QTest::newRow("new, same insurer, group and title") << false << 1 << QStringLiteral(" body ")
                                                         << InsTexts::LineDuplicate;
    QTest::newRow("edit, empty title") << true << 2 << QString() << InsTexts::LineTitleEmpty;
    // Cargo, in group 2, is given group 1 and the title "Body", which makes it equal to the line
    // from Office.
    QTest::newRow("edit onto another line") << true << 1 << QStringLiteral("Body") << InsTexts::LineDuplicate;
}

void TstLinesForm::checksWriteNothing()
{
    QFETCH(bool, edit);
    QFETCH(int, group);
    QFETCH(QString, title);
    QFETCH(QString, message);
    TestDb db;
    Office o;
    const int other = fx::line(o.alborz, 2, QStringLiteral("Cargo"));
    // With a marketer present, a line saved by mistake could bring share rows along, so the count
    // of 0 below has something to catch.
    fx::visitor(1, QStringLiteral("Ahmadi"));
    const QStringList before = fx::rows(LinesSql);
    MsgAnswers answers;
    Tfrm_Ins_SubGroup f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    Boxes b(f);
    if (edit) {
        // The edited line has to be Cargo. On Body itself the last case would only retype the
        // line's own values.
        QVERIFY(f.list->positionOn(other));
        f.startEdit();
    } else {
        f.startNew();
    }
    const EntryMode mode = f.mode();
    b.fill(o.alborz, group, title);
    f.acceptEntry();
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.last(), message);
    QCOMPARE(f.mode(), mode);
    // The title box takes the focus for the duplicate too, although insurer and group are part of
    // that rule.
    QCOMPARE(f.focusWidget(), b.title);
    QCOMPARE(b.group->currentData().toInt(), group);
    QCOMPARE(fx::rows(LinesSql), before);
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate")), 0);

    // Corrected, it saves exactly one row.
    b.title->setText(QStringLiteral("Body"));
    // The title "Body" is taken in group 1 but free in group 3, so changing the group is enough to
    // pass the duplicate rule.
    b.group->setCurrentIndex(b.group->findData(3));
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    // Holds for both ways in: New adds a line in group 3, Edit moves Cargo there from group 2.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup WHERE idInsgr = 3")), 1);
}

// Marketers and the life mark vary apart from each other, as each brings its own kind of share
// rows.
void TstLinesForm::newLineWithItsShareRows_data()
{
    QTest::addColumn<int>("marketers");
    QTest::addColumn<bool>("life");
    QTest::newRow("three marketers, life line") << 3 << true;
    QTest::newRow("three marketers, other line") << 3 << false;
    QTest::newRow("no marketer, life line") << 0 << true;
}

void TstLinesForm::newLineWithItsShareRows()
{
    QFETCH(int, marketers);
    QFETCH(bool, life);
    TestDb db;
    Office o;
    for (int i = 1; i <= marketers; ++i)
        fx::visitor(i, QStringLiteral("V%1").arg(i));
    MsgAnswers answers;
    Tfrm_Ins_SubGroup f;
    Boxes b(f);
    f.startNew();
    QCOMPARE(f.Tablo->text(), InsTexts::LineNewTitle);
    // New starts on the first insurer and group 1.
    QCOMPARE(b.company->currentData().toInt(), o.alborz);
    QCOMPARE(b.group->currentData().toInt(), 1);
    QVERIFY(b.title->text().isEmpty() && !b.life->isChecked());
    // Insurer and group differ from what New starts with, so the stored row proves that the choice
    // was saved and not the preset. The title loses its outer blanks and keeps one between the
    // words.
    b.fill(o.dana, 5, QStringLiteral("  Life   plan "), life);
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    // After the save the list stands on the new line, which is where the test gets the key from.
    const int id = f.list->currentKey();
    QCOMPARE(fx::rows(QStringLiteral("SELECT idCom, idInsgr, Ins_SubGroup, isLifeIns FROM tbl_Ins_SubGroup "
                                     "WHERE idInSbGr = ?"),
                      {id}),
             QStringList{QStringLiteral("%1|5|Life plan|%2").arg(o.dana).arg(life ? 1 : 0)});
    QCOMPARE(b.title->text(), QStringLiteral("Life plan"));
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate WHERE idInSbGr = ? AND Visitor_Rate = 0"), {id}),
             marketers);
    // Three rows for marketers 1, 1 and 2 would pass the count above; counted by distinct marketer
    // they give 2 and fail.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(DISTINCT idVs) FROM tbl_VisRate WHERE idInSbGr = ?"), {id}),
             marketers);
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {id}),
             life ? LifeShareYears : 0);
    // The first year is checked against DefaultLifeShare, so the rows must hold the default
    // figures and not merely exist.
    if (life)
        QCOMPARE(fx::rows(QStringLiteral("SELECT Life_Portion_Rate FROM tbl_Life_Rate WHERE idInSbGr = ? AND "
                                         "nLifeYear = 1"),
                          {id}),
                 QStringList{QString::number(DefaultLifeShare(1).portion)});
}

void TstLinesForm::editMovesTheLine()
{
    TestDb db;
    Office o;
    const int cust = fx::customer(QStringLiteral("Karimi"));
    const int vs = fx::visitor(1, QStringLiteral("Ahmadi"));
    fx::policy(o.body, cust, vs, QStringLiteral("100"), 5000000);
    MsgAnswers answers;
    Tfrm_Ins_SubGroup f;
    Boxes b(f);
    QVERIFY(f.list->positionOn(o.body));
    QCOMPARE(b.company->currentText(), QStringLiteral("Alborz"));
    QCOMPARE(b.group->currentData().toInt(), 1);
    f.startEdit();
    // The heading names the stored line as insurer > group > (title). The group's wording is taken
    // from the box, so the test does not fix it.
    QCOMPARE(f.Tablo->text(), InsTexts::EditPrefix + QStringLiteral("Alborz > ") + b.group->currentText() +
                                  QStringLiteral(" > (Body)"));
    // Group and title stay as they are, while the insurer and the life mark change in the same
    // save.
    b.fill(o.dana, 1, QStringLiteral("Body"), true);
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    // The key must survive the move, because the policy refers to its line by idInSbGr.
    QCOMPARE(f.list->currentKey(), o.body);
    QCOMPARE(b.company->currentText(), QStringLiteral("Dana"));
    // The policy follows its line; a line made a life line gets its yearly shares.
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins i JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr "
                                      "WHERE s.idCom = ?"),
                       {o.dana}),
             1);
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {o.body}),
             LifeShareYears);
}

void TstLinesForm::deleteWhilePolicyUsesIt_data()
{
    QTest::addColumn<bool>("used");
    QTest::newRow("a policy uses it") << true;
    QTest::newRow("no policy uses it") << false;
}

void TstLinesForm::deleteWhilePolicyUsesIt()
{
    QFETCH(bool, used);
    TestDb db;
    Office o;
    const int life = fx::line(o.dana, 5, QStringLiteral("Life"), true);
    // The yearly shares and, further down, the marketer shares are created first, so the deletion
    // has dependent rows to remove or to leave alone.
    QVERIFY(EnsureLifeShareRows(life).ok());
    const int vs = fx::visitor(1, QStringLiteral("Ahmadi"));
    fx::visitor(2, QStringLiteral("Bahrami"));
    QVERIFY(AddShareRows(std::nullopt, std::nullopt));
    // The policy is the only difference between the two cases.
    if (used)
        fx::policy(life, fx::customer(QStringLiteral("Karimi")), vs, QStringLiteral("7"), 1000);
    MsgAnswers answers;
    Tfrm_Ins_SubGroup f;
    QVERIFY(f.list->positionOn(life));
    f.startDelete();
    QCOMPARE(f.mode(), EntryMode::Delete);
    QVERIFY(f.Tablo->text().startsWith(InsTexts::LineDeletePrefix + QStringLiteral("Dana > ")));
    f.acceptEntry();
    QCOMPARE(answers.shown.first().text, InsTexts::LineDeleteQuestion);
    QCOMPARE(f.mode(), EntryMode::Browse);
    const int left = fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {life});
    const int shares = fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate WHERE idInSbGr = ?"), {life});
    const int years = fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {life});
    // A refused deletion must leave everything: the line, its share rows for two marketers and all
    // its yearly shares. Checking the line alone would miss shares that were removed before the
    // refusal.
    if (used) {
        QCOMPARE(answers.shown.size(), 2);
        QCOMPARE(answers.last(), InsTexts::LineInUse);
        QCOMPARE(answers.shown.last().icon, QMessageBox::Information);
        QCOMPARE(left, 1);
        QCOMPARE(shares, 2);
        QCOMPARE(years, LifeShareYears);
        QCOMPARE(f.list->currentKey(), life);
    } else {
        QCOMPARE(answers.shown.size(), 1);
        QCOMPARE(left, 0);
        QCOMPARE(shares, 0);
        QCOMPARE(years, 0);
        // The one line left is Body from Office, so only the chosen line was deleted.
        QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_Ins_SubGroup")), 1);
    }

    f.resize(1100, 680);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The tests here do not set a user name, so the title is compared with whatever the shared
    // variable holds.
    QCOMPARE(f.windowTitle(), InsTexts::LineCaption + Vars().CurrentUserName);
    snapshot(&f, QStringLiteral("Tfrm_Ins_SubGroup"));
}

QTEST_MAIN(TstLinesForm)
#include "tst_linesform.moc"
