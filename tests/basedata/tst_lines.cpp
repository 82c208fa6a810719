// Insurance lines: duplicates per insurer and group, the share rows of every marketer for a new line
// (and of every line for a new marketer), the thirty yearly rows of a life line, and the delete rule.
#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/subgroup.h"
#include "basedata/visrate.h"
#include "insurerfixture.h"
#include "testdb.h"

#include <QTest>

using Status = EntryOutcome::Status;

// Adds, edits and deletes lines through InsertLine, UpdateLine and DeleteLine, then checks with
// SQL what happened to the line and to the dependent rows in tbl_VisRate and tbl_Life_Rate. The
// order of preparation carries meaning: InsertLine gives share rows to the marketers present at
// that moment, while a marketer added later by the fixture has none until a back-fill runs. Lines
// made with fx::line serve where InsertLine's own dependent rows would blur the case. The fill
// functions are run twice in places, because a repeat must neither double rows nor reset edited
// ones.
class TstLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void duplicates_data();
    void duplicates();
    void emptyTitleRefused();
    void newLineGetsShareRowsOfEveryMarketer();
    void newMarketerGetsShareRowsOfEveryLine();
    void lifeLineGetsThirtyDefaultYears();
    void yearlyRowsAreRefilledNotReset();
    void updateMovesLineAndReportsVanished();
    void deleteRefusedWhileUsed();
    void lineList();
};

void TstLines::duplicates_data()
{
    // An index into the ids array of duplicates(), since the real keys are known only after that
    // test has created the two insurers.
    QTest::addColumn<int>("company"); // 0 the first insurer, 1 the second
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("accepted");
    // The line already there is "Motor بدنی", with the Persian yeh.
    QTest::newRow("same insurer, group and title")
        << 0 << 1 << QStringLiteral(u"Motor \u0628\u062F\u0646\u06CC") << false;
    // Differs from the stored title just in the case of the Latin letters, which must not make it
    // a new line.
    QTest::newRow("title in another case")
        << 0 << 1 << QStringLiteral(u"MOTOR \u0628\u062F\u0646\u06CC") << false;
    QTest::newRow("title with extra blanks")
        << 0 << 1 << QStringLiteral(u"  Motor   \u0628\u062F\u0646\u06CC ") << false;
    // Ends in U+064A where the stored title has U+06CC; the two letters count as the same here as
    // well.
    QTest::newRow("title with the Arabic yeh")
        << 0 << 1 << QStringLiteral(u"Motor \u0628\u062F\u0646\u064A") << false;
    QTest::newRow("same title, other group")
        << 0 << 2 << QStringLiteral(u"Motor \u0628\u062F\u0646\u06CC") << true;
    // Insurer, group and title together identify a line. This row folds to the same title in the
    // same group, and the other insurer alone makes it acceptable.
    QTest::newRow("same title, other insurer")
        << 1 << 1 << QStringLiteral(u"Motor \u0628\u062F\u0646\u064A") << true;
    // Shares its first word with the stored title, so a comparison by prefix would wrongly refuse
    // it.
    QTest::newRow("other title") << 0 << 1 << QStringLiteral("Motor plus") << true;
}

void TstLines::duplicates()
{
    QFETCH(int, company);
    QFETCH(int, group);
    QFETCH(QString, title);
    QFETCH(bool, accepted);
    TestDb db;
    const int ids[2] = {fx::company(QStringLiteral("A")), fx::company(QStringLiteral("B"))};
    // The line that the data rows are measured against: first insurer, group 1.
    QVERIFY(InsertLine({ids[0], 1, QStringLiteral(u"Motor \u0628\u062F\u0646\u06CC"), false}).ok());
    const EntryOutcome o = InsertLine({ids[company], group, title, false});
    if (accepted) {
        QVERIFY2(o.ok(), qPrintable(o.message));
        // The first line plus the accepted one. In the refused branch the count stays at 1.
        QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup")), 2);
    } else {
        QCOMPARE(o.status, Status::Duplicate);
        QCOMPARE(o.message, InsTexts::LineDuplicate);
        QCOMPARE(o.field, QStringLiteral("txt_Ins_SubGroup"));
        QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup")), 1);
    }
    // An edit that would make another line the same as one already there (whichever of the two
    // saves above it is) gets the same refusal and changes nothing.
    const int other = InsertLine({ids[0], 3, QStringLiteral("Fire"), false}).id;
    QVERIFY(other > 0);
    // With the row "other title", "Motor plus" was just saved, so turning "Fire" into it collides
    // with that new line. With the refused rows the collision is with the first line, so the edit
    // is a duplicate in both cases.
    const EntryOutcome edit = UpdateLine(other, {ids[company], group, title, false});
    QCOMPARE(edit.status, Status::Duplicate);
    QCOMPARE(edit.message, InsTexts::LineDuplicate);
    // Both title and group are read back, as either could have been written before the refusal.
    // The helper joins columns with a bar, hence "Fire|3".
    QCOMPARE(fx::rows(QStringLiteral("SELECT Ins_SubGroup, idInsgr FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {other}),
             QStringList{QStringLiteral("Fire|3")});
}

void TstLines::emptyTitleRefused()
{
    TestDb db;
    const int c = fx::company(QStringLiteral("A"));
    // Insurer and group are valid, so the blank title is the one reason for the refusal.
    const EntryOutcome o = InsertLine({c, 1, QStringLiteral("   "), false});
    QCOMPARE(o.status, Status::Invalid);
    QCOMPARE(o.message, InsTexts::LineTitleEmpty);
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup")), 0);
    // The title is stored with single blanks.
    const int id = InsertLine({c, 1, QStringLiteral("  Third   party "), false}).id;
    QCOMPARE(fx::rows(QStringLiteral("SELECT Ins_SubGroup FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {id}),
             QStringList{QStringLiteral("Third party")});
}

void TstLines::newLineGetsShareRowsOfEveryMarketer()
{
    TestDb db;
    const int c = fx::company(QStringLiteral("A"));
    // No marketer yet: no share row.
    const int first = InsertLine({c, 1, QStringLiteral("Motor"), false}).id;
    // A missing marketer is no error: the line is saved and simply has no shares yet.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate")), 0);
    // These are added through the fixture after the first line, which is why that line still has
    // no share rows when it is counted below.
    const int v[3] = {fx::visitor(1, QStringLiteral("V1")), fx::visitor(2, QStringLiteral("V2")),
                      fx::visitor(3, QStringLiteral("V3"))};
    // The three marketers now exist, so saving this line writes one row per marketer with a share
    // of 0.
    const int second = InsertLine({c, 2, QStringLiteral("Hull"), false}).id;
    QCOMPARE(fx::rows(QStringLiteral("SELECT idVs, Visitor_Rate FROM tbl_VisRate WHERE idInSbGr = ? ORDER BY idVs"),
                      {second}),
             QStringList({QStringLiteral("%1|0").arg(v[0]), QStringLiteral("%1|0").arg(v[1]),
                          QStringLiteral("%1|0").arg(v[2])}));
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate WHERE idInSbGr = ?"), {first}), 0);
    // The back-fill gives the older line its rows; running it again adds nothing.
    QVERIFY(AddShareRows(std::nullopt, std::nullopt));
    // With neither argument given, the back-fill covers all lines and marketers. The first run
    // adds the three missing rows and this one must find them in place.
    QVERIFY(AddShareRows(std::nullopt, std::nullopt));
    // Two lines times three marketers; a repeat that ignored existing rows would give more than 6.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate")), 6);
}

void TstLines::newMarketerGetsShareRowsOfEveryLine()
{
    TestDb db;
    const int a = fx::company(QStringLiteral("A"));
    const int b = fx::company(QStringLiteral("B"));
    const int l1 = fx::line(a, 1, QStringLiteral("Motor"));
    const int l2 = fx::line(b, 5, QStringLiteral("Life"), true);
    // This marketer has a share for the first line and none for the second. The gap must still be
    // there at the end, because the fill below is for another marketer.
    const int old = fx::visitor(1, QStringLiteral("Old"));
    fx::insert(QStringLiteral("INSERT INTO tbl_VisRate (idVs, idInSbGr, Visitor_Rate) VALUES (?, ?, 30)"), {old, l1});
    const int fresh = fx::visitor(2, QStringLiteral("New"));
    // The lines belong to two insurers, and the new marketer gets a row for both.
    QVERIFY(AddShareRowsForVisitor(fresh));
    QVERIFY(AddShareRowsForVisitor(fresh)); // a second run finds the rows there
    QCOMPARE(fx::rows(QStringLiteral("SELECT idInSbGr, Visitor_Rate FROM tbl_VisRate WHERE idVs = ? ORDER BY idInSbGr"),
                      {fresh}),
             QStringList({QStringLiteral("%1|0").arg(l1), QStringLiteral("%1|0").arg(l2)}));
    // Only the new marketer was given rows; the old one keeps its share and gets none it lacked.
    QCOMPARE(fx::rows(QStringLiteral("SELECT idInSbGr, Visitor_Rate FROM tbl_VisRate WHERE idVs = ?"), {old}),
             QStringList{QStringLiteral("%1|30").arg(l1)});
}

void TstLines::lifeLineGetsThirtyDefaultYears()
{
    TestDb db;
    const int c = fx::company(QStringLiteral("A"));
    const int life = InsertLine({c, 5, QStringLiteral("Life"), true}).id;
    const int motor = InsertLine({c, 1, QStringLiteral("Motor"), false}).id;
    QStringList expected;
    // Builds the expected schedule as text: year 1 gives "1|40|0", years 2 to 5 give 15 and 0, and
    // from year 6 on it is 0 and 4. The first-column shares add up to 40 + 4 * 15 = 100.
    for (int y = 1; y <= 30; ++y) {
        const QString p = y == 1 ? QStringLiteral("40") : y <= 5 ? QStringLiteral("15") : QStringLiteral("0");
        const QString v = y <= 5 ? QStringLiteral("0") : QStringLiteral("4");
        // The first call fills %1 with the year; the second replaces the two remaining markers
        // together, so neither text is searched for markers of the other.
        expected << QStringLiteral("%1|%2|%3").arg(y).arg(p, v);
    }
    QCOMPARE(fx::rows(QStringLiteral("SELECT nLifeYear, Life_Portion_Rate, Life_Vosool_Rate FROM tbl_Life_Rate "
                                     "WHERE idInSbGr = ? ORDER BY nLifeYear"),
                      {life}),
             expected);
    // A line without the life mark has no yearly rows at all, not thirty empty ones.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {motor}), 0);
    // A line made a life line later gets its years then.
    QVERIFY(UpdateLine(motor, {c, 1, QStringLiteral("Motor"), true}).ok());
    // Setting the life mark on an existing line has the same effect as creating it with the mark.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {motor}), 30);
}

void TstLines::yearlyRowsAreRefilledNotReset()
{
    TestDb db;
    const int c = fx::company(QStringLiteral("A"));
    const int life = fx::line(c, 5, QStringLiteral("Life"), true);
    // Makes sure the thirty years are complete before one is edited and two are removed.
    QVERIFY(EnsureLifeShareRows(life).ok());
    const int year3 = fx::count(QStringLiteral("SELECT idLifeRate FROM tbl_Life_Rate WHERE idInSbGr = ? AND nLifeYear = 3"),
                                {life});
    // The default for year 3 is 15 and 0, so 20 and 1.5 would visibly be lost if the refill
    // overwrote existing rows.
    QVERIFY(UpdateLifeShare(year3, QStringLiteral("20"), QStringLiteral("1.5")).ok());
    // The two removed years have different defaults, 40 and 0 for year 1 and 0 and 4 for year 7,
    // so the refill must pick the values by year.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Life_Rate WHERE idInSbGr = ? AND nLifeYear IN (1, 7)"), {life}));
    // Goes from 28 rows back to 30; the second call finds nothing missing and must leave the count
    // there.
    QVERIFY(EnsureLifeShareRows(life).ok());
    QVERIFY(EnsureLifeShareRows(life).ok());
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {life}), 30);
    QCOMPARE(fx::rows(QStringLiteral("SELECT nLifeYear, Life_Portion_Rate, Life_Vosool_Rate FROM tbl_Life_Rate "
                                     "WHERE idInSbGr = ? AND nLifeYear IN (1, 3, 7) ORDER BY nLifeYear"),
                      {life}),
             QStringList({QStringLiteral("1|40|0"), QStringLiteral("3|20|1.5"), QStringLiteral("7|0|4")}));
}

void TstLines::updateMovesLineAndReportsVanished()
{
    TestDb db;
    const int a = fx::company(QStringLiteral("A"));
    const int b = fx::company(QStringLiteral("B"));
    // The marketer has to exist before the line is inserted, since the single share row counted
    // later is written by that insert.
    const int vs = fx::visitor(1, QStringLiteral("V"));
    const int cust = fx::customer(QStringLiteral("C"));
    const int line = InsertLine({a, 1, QStringLiteral("Motor"), false}).id;
    fx::policy(line, cust, vs, QStringLiteral("P-1"), 1000);
    // Changes insurer, group and title in one save. Deleting and re-adding the line instead would
    // give it a new key and cut off the policy.
    QVERIFY(UpdateLine(line, {b, 2, QStringLiteral("Hull"), false}).ok());
    // The line keeps its key: its policy and shares follow it to the other insurer.
    QCOMPARE(fx::rows(QStringLiteral("SELECT s.idCom, s.idInsgr, s.Ins_SubGroup FROM tbl_Ins i "
                                     "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr")),
             QStringList{QStringLiteral("%1|2|Hull").arg(b)});
    // The share row is neither lost nor written a second time by the move.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate WHERE idInSbGr = ?"), {line}), 1);
    // No line has this key, and the input is otherwise valid, so the outcome must be about the
    // missing row.
    const EntryOutcome gone = UpdateLine(line + 50, {b, 2, QStringLiteral("X"), false});
    QCOMPARE(gone.status, Status::Vanished);
    QCOMPARE(gone.message, QStringLiteral("not find"));
}

void TstLines::deleteRefusedWhileUsed()
{
    TestDb db;
    const int c = fx::company(QStringLiteral("A"));
    const int vs = fx::visitor(1, QStringLiteral("V"));
    const int cust = fx::customer(QStringLiteral("C"));
    // Two life lines of the same insurer and group, told apart by title. Both start with one share
    // row and thirty yearly rows, so the policy is what separates the two deletes.
    const int used = InsertLine({c, 5, QStringLiteral("Life"), true}).id;
    const int unused = InsertLine({c, 5, QStringLiteral("Life 2"), true}).id;
    fx::policy(used, cust, vs, QStringLiteral("L-1"), 5000);

    const EntryOutcome refused = DeleteLine(used);
    QCOMPARE(refused.status, Status::InUse);
    QCOMPARE(refused.message, InsTexts::LineInUse);
    // A refused delete must leave the dependent rows too; removing them before noticing the policy
    // would strip a line that stays.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate WHERE idInSbGr = ?"), {used}), 1);
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {used}), 30);

    QVERIFY(DeleteLine(unused).ok());
    // Deleting an unused line takes its shares and yearly rows with it, so no row is left pointing
    // to a key that is gone.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {unused}), 0);
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate WHERE idInSbGr = ?"), {unused}), 0);
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Life_Rate WHERE idInSbGr = ?"), {unused}), 0);
    // The insurer can go once its lines are gone.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Ins")));
    // With the policy removed, the line refused above can be deleted, although its shares and
    // yearly rows still exist. These do not count as use.
    QVERIFY(DeleteLine(used).ok());
}

void TstLines::lineList()
{
    TestDb db;
    const int a = fx::company(QStringLiteral("A"));
    const int b = fx::company(QStringLiteral("B"));
    // Belongs to the other insurer and is created first, so a filter that did not work would add
    // it to the result below.
    fx::line(b, 5, QStringLiteral("Life"), true, 4, 6, 2);
    fx::line(a, 1, QStringLiteral("Motor"), false, 10, 2.5);
    const SqlFilter f = LinesOfCompany(a);
    // The filter's condition and its values must be passed together, because the placeholders in
    // the text are filled from that list. Selecting from outside by name also fixes the column
    // names the list query has to offer.
    QCOMPARE(fx::rows(QStringLiteral("SELECT Company_Name, Ins_Group, Ins_SubGroup, Issuance_Rate, Visit_Rate FROM (") +
                          fx::asList(LineListSql() + f.whereClause()) + QStringLiteral(") AS t"),
                      f.values),
             QStringList{QStringLiteral("A|ثالث|Motor|10|2.5")});
    // Without the filter the same query returns the lines of both insurers.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM (") + fx::asList(LineListSql()) + QStringLiteral(") AS t")), 2);
}

// Supplies the main function of this test, which therefore cannot be linked into one program with
// another source that has its own.
QTEST_GUILESS_MAIN(TstLines)
#include "tst_lines.moc"
