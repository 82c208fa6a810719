// The policy form's list of one group, its lookups, and the rows of the policy print.
#include "basedata/company.h"
#include "common/database.h"
#include "platform/documentchain.h"
#include "policies/policylist.h"
#include "policies/policyprintdata.h"
#include "policies/revisionstore.h"
#include "policies/scheduleeditor.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QSqlRecord>
#include <QTest>

using namespace Fixture;

class TstPolicyList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt calls this after each test function and after each data row, also when one failed, so no
    // connection is carried into the next TestDb.
    void cleanup() { Db::closeAll(); }
    void groupList();
    void lookups();
    void subjectChoicesOfEveryPolicy();
    void printRows();
    void printWithoutInstalments();
    void failedReadIsNoEmptyAnswer_data();
    void failedReadIsNoEmptyAnswer();
    void printedTexts_data();
    void printedTexts();
};

void TstPolicyList::groupList()
{
    TestDb db;
    // Two groups are filled, so that a list which ignored its group would show the motor policy
    // too.
    const Parties fire = makeParties(3);
    const Parties motor = makeParties(1);
    const PolicySaveResult a = saveNew(validEntry(fire, QStringLiteral("F-2")));
    // Saved second but issued first (1400/01/10 against 1400/05/31), so the expected order F-1,
    // F-2 can only come from the issue date and not from the order of saving.
    PolicyEntry early = validEntry(fire, QStringLiteral("F-1"));
    early.issueDate = QStringLiteral("1400/01/10");
    early.startDate = QStringLiteral("1400/01/10");
    early.count = QStringLiteral("0");
    const PolicySaveResult b = saveNew(early);
    QVERIFY(saveNew(validEntry(motor, QStringLiteral("M-1"))).saved());
    addEndorsement(a.idIns, 1, 1000);  // endorsements are no rows of the list
    QVERIFY(CancelPolicy(b.idIns, QStringLiteral("1400/02/01"))); // cancelled ones are
    // Emptied after the saves, so the list meets a customer with a family name only. The marketer
    // keeps both parts and shows the joined form.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Name = '' WHERE idCust = ?"), {fire.customerId}));

    QSqlQuery q(Db::connection());
    // The filter shapes the statement, but the group number still has to be bound to its
    // placeholder afterwards.
    QVERIFY(q.prepare(PolicyGroupListStatement(PolicyGroupFilter(3))));
    q.addBindValue(3);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QStringList numbers;
    while (q.next()) {
        numbers << q.value("InsNo").toString();
        QCOMPARE(q.value("Cust_FN").toString(), QStringLiteral("رضایی")); // no name: the family alone
        QCOMPARE(q.value("Vis_FN").toString(), QStringLiteral("احمدی، مریم"));
        QCOMPARE(q.value("idElType").toInt(), 0);
    }
    QCOMPARE(numbers, (QStringList{"F-1", "F-2"})); // by issue date
    // The record still describes the columns after the last row was read. A column added to the
    // statement changes this number and must also be known to IsPolicyGroupListColumn, which the
    // loop below checks name by name.
    QCOMPARE(q.record().count(), 51);
    for (int i = 0; i < q.record().count(); ++i)
        QVERIFY2(IsPolicyGroupListColumn(q.record().fieldName(i)), qPrintable(q.record().fieldName(i)));

    // A sort column that is not a list column never reaches the statement.
    QVERIFY(!PolicyGroupListStatement(PolicyGroupFilter(3), QStringLiteral("InsNo; DROP TABLE tbl_Ins"))
                 .contains(QStringLiteral("DROP")));
    // The flag asks for descending order, and a known column does reach the statement.
    QVERIFY(PolicyGroupListStatement(PolicyGroupFilter(3), QStringLiteral("InsNo"), true)
                .contains(QStringLiteral("ORDER BY InsNo DESC")));
}

void TstPolicyList::lookups()
{
    TestDb db;
    const Parties p = makeParties(3);
    // One more line in the same group and one in group 4, both of the same insurer. Only the first
    // may appear beside the line from makeParties.
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, 3, ?), "
                                   "(?, 4, 'other group')"),
                    {p.companyId, QStringLiteral("الف رشته"), p.companyId}));
    // A failed read would become an empty list here and fail on the size just below.
    const QList<LineChoice> lines = PolicyLineChoices(p.companyId, 3).value_or(QList<LineChoice>{});
    QCOMPARE(lines.size(), 2);
    // Inserted later yet listed first, so the lines are sorted by title and not by id.
    QCOMPARE(lines.at(0).title, QStringLiteral("الف رشته"));
    QCOMPARE(lines.at(1).idInSbGr, p.lineId);
    // A group without lines is an answer with an empty list, not a missing answer.
    QVERIFY(PolicyLineChoices(p.companyId, 6).value().isEmpty());

    // Groups 2 and 1 are the two motor groups. Each gets one policy with a subject of its own, so
    // the shared list has to hold both.
    const Parties car = makeParties(2);
    const Parties thirdParty = makeParties(1);
    PolicyEntry e = validEntry(car, QStringLiteral("C-1"));
    e.subjectName = QStringLiteral("پژو");
    QVERIFY(saveNew(e).saved());
    e = validEntry(thirdParty, QStringLiteral("C-2"));
    e.subjectName = QStringLiteral("پراید");
    QVERIFY(saveNew(e).saved());
    QVERIFY(saveNew(validEntry(p, QStringLiteral("F-1"))).saved());
    // The two motor groups share their subjects; each other group has its own.
    QCOMPARE(PolicySubjectChoices(1), (QStringList{"پراید", "پژو"})); // stored as typed, with the Persian yeh
    QCOMPARE(PolicySubjectChoices(2), PolicySubjectChoices(1));
    QCOMPARE(PolicySubjectChoices(3), QStringList{"انبار"});

    // Both parts are trimmed before they are joined, and a blank name leaves the family without a
    // separator.
    QCOMPARE(PolicyVisitorLabel(QStringLiteral(" احمدی "), QStringLiteral("مریم ")), QStringLiteral("احمدی , مریم"));
    QCOMPARE(PolicyVisitorLabel(QStringLiteral("احمدی"), QStringLiteral("  ")), QStringLiteral("احمدی"));
}

// The subjects offered are those of every earlier policy of the group, each once, in Persian order:
// the same as one DISTINCT over the group's policies gives, whatever the texts, through the index
// of the policies by line and subject rather than by reading them all.
void TstPolicyList::subjectChoicesOfEveryPolicy()
{
    TestDb db;
    // Insurers a and c both have a line in group 1 and b has one in group 2, so equal subjects
    // must be merged across lines, insurers and the two motor groups.
    const Parties a = makeParties(1), b = makeParties(2), c = makeParties(1), fire = makeParties(3);
    makeParties(6); // a group without policies
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, 1, ?)"),
                    {a.companyId, QStringLiteral("second line")}));
    // The line just inserted has the highest id.
    const int second = scalar(QStringLiteral("SELECT MAX(idInSbGr) FROM tbl_Ins_SubGroup")).value().toInt();
    // Repeats within one line and across lines, a NULL, an empty and a blank text, two spellings
    // by case and two by the code points of yeh and kaf.
    const QList<QPair<int, QVariant>> subjects = {
        {a.lineId, QStringLiteral("پژو")}, {a.lineId, QStringLiteral("پژو")}, {a.lineId, QStringLiteral("پراید")},
        {a.lineId, QVariant()}, {a.lineId, QStringLiteral("")}, {a.lineId, QStringLiteral("   ")},
        {a.lineId, QStringLiteral("Benz")}, {a.lineId, QStringLiteral("benz")},
        {a.lineId, QString::fromUtf8("\u067E\u06CC\u06A9\u0627\u0646")}, // Farsi yeh and keheh
        {a.lineId, QString::fromUtf8("\u067E\u064A\u0643\u0627\u0646")}, // as the program stores them
        {a.lineId, QStringLiteral("ولوو")}, {second, QStringLiteral("زانتیا")}, {second, QStringLiteral("پژو")},
        {b.lineId, QStringLiteral("پژو")}, {b.lineId, QStringLiteral("سمند")}, {c.lineId, QStringLiteral("ال 90")},
        {c.lineId, QStringLiteral("آئودی")}, {fire.lineId, QStringLiteral("انبار")},
        {fire.lineId, QStringLiteral("آپارتمان")}, {fire.lineId, QStringLiteral("انبار")}};
    int n = 0;
    // Every fifth policy is void. The 15th is the only one with its subject, so that subject is
    // offered only if cancelled policies count too.
    for (const auto &[line, subject] : subjects)
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo, Subject_Name, Void) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {line, a.customerId, a.visitorId, QStringLiteral("S-%1").arg(++n), subject, n % 5 == 0 ? 1 : 0}));

    // The plain way to the same answer, used as the yardstick: one DISTINCT over all policies of
    // the group, sorted by the database. Blank subjects are dropped afterwards, and the others
    // keep their text untrimmed.
    const auto everyPolicy = [](int group) {
        SqlQuery q(QStringLiteral("SELECT name FROM (SELECT DISTINCT i.Subject_Name AS name FROM tbl_Ins i "
                                  "INNER JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr WHERE ") +
                   (group < 3 ? QStringLiteral("s.idInsgr < 3") : QStringLiteral("s.idInsgr = ?")) +
                   QStringLiteral(") AS d ORDER BY name COLLATE PERSIAN"));
        // The motor condition is written out as s.idInsgr < 3 and has no placeholder to fill.
        if (group >= 3)
            q.bind(group);
        QStringList out;
        if (q.exec())
            while (q.next())
                if (!q.value(0).toString().trimmed().isEmpty())
                    out << q.value(0).toString();
        return out;
    };
    // Runs past the groups set up above, so groups with no line at all are compared as well.
    for (int group = 1; group <= 9; ++group)
        QCOMPARE(PolicySubjectChoices(group), everyPolicy(group));
    // Fixed expectations beside the comparison, because two lists that were both empty would agree
    // too.
    const QStringList motor = PolicySubjectChoices(1);
    // 17 of the 20 policies are motor ones. Three have no visible subject and one subject occurs
    // four times: 17 - 3 - 3 = 11. Spellings that differ by case or by code point stay separate.
    QCOMPARE(motor.size(), 11);
    QCOMPARE(motor.count(QStringLiteral("پژو")), 1);
    QVERIFY(motor.contains(QStringLiteral("Benz")) && motor.contains(QStringLiteral("benz")));
    QCOMPARE(PolicySubjectChoices(3), (QStringList{QStringLiteral("آپارتمان"), QStringLiteral("انبار")}));
    QVERIFY(PolicySubjectChoices(6).isEmpty());

    // The file's planner and its plan; a server plans for itself.
    for (bool isMotor : {true, false}) {
        if (TestDb::onServer())
            break;
        // The motor statement has no placeholder, the other one takes the group.
        SqlQuery plan(QStringLiteral("EXPLAIN QUERY PLAN ") + PolicySubjectChoicesSql(isMotor));
        if (!isMotor)
            plan.bind(3);
        QVERIFY(plan.exec());
        QStringList steps;
        // Column 3 of SQLite's plan holds the description of the step.
        while (plan.next())
            steps << plan.value(3).toString();
        // A step starting with "SCAN i" reads all of the policies, which go by the alias i, even
        // if it does so through an index. The test relies on that alias in
        // PolicySubjectChoicesSql.
        for (const QString &step : std::as_const(steps))
            QVERIFY2(!step.startsWith(QLatin1String("SCAN i")), qPrintable(steps.join(QStringLiteral("; "))));
        QVERIFY2(steps.join(u';').contains(QLatin1String("ix_Ins_SubGroupSubject")), qPrintable(steps.join(u';')));
    }
}

void TstPolicyList::printRows()
{
    TestDb db;
    const Parties p = makeParties(3);
    const PolicySaveResult r = saveNew(validEntry(p));
    // The saved schedule has four payable rows of 3,000,000 each: the prepayment as row 0 and the
    // instalments 1 to 3.
    addPayment(payRowId(r.idRev, 1), 1000000);
    addPayment(payRowId(r.idRev, 1), 500000);   // two payments: their sum
    addPayment(payRowId(r.idRev, 2), 3200000);  // overpaid: a negative remainder
    addReceipt(recRowId(r.idRev, 0), 2900000, 100000); // the discount still shows as remaining
    const auto d = LoadPolicyPrintData(r.idRev);
    QVERIFY(d);
    QCOMPARE(d->policy.insNo, QStringLiteral("1001"));
    QCOMPARE(d->pay.size(), 4);
    QCOMPARE(d->pay.at(0).number, QStringLiteral("پیش"));
    QCOMPARE(d->pay.at(1).settled, 1500000);
    // 3,000,000 - (1,000,000 + 500,000) leaves 1,500,000. The next row gives 3,000,000 - 3,200,000
    // = -200,000, which is printed as it is and not raised to 0.
    QCOMPARE(d->pay.at(1).remain, 1500000);
    QCOMPARE(d->pay.at(2).remain, -200000);
    // Counting monthly from 1400/06/31, the third instalment falls in month 8, which has 30 days.
    QCOMPARE(d->pay.at(3).date, QStringLiteral("1400/08/30"));
    QCOMPARE(d->rec.at(0).settled, 2900000);
    QCOMPARE(d->rec.at(0).remain, 100000);
    const PrintScheduleTotals pay = d->payTotals();
    QCOMPARE(pay.lines, 4);
    QCOMPARE(pay.amount, 12000000);
    QCOMPARE(pay.settled, 4700000);
    // The overpaid 200,000 lowers the total: 3,000,000 + 1,500,000 - 200,000 + 3,000,000 =
    // 7,300,000, equal to amount less settled.
    QCOMPARE(pay.remain, 7300000);
    // Here too the discount of 100,000 is not deducted, so 9,100,000 remains.
    QCOMPARE(d->recTotals().remain, 12000000 - 2900000);
    QVERIFY(!LoadPolicyPrintData(addEndorsement(r.idIns, 1, 5))); // only a base revision prints
}

void TstPolicyList::printWithoutInstalments()
{
    TestDb db;
    PolicyEntry e = validEntry(makeParties(3));
    // The entry keeps its instalment amount of 3,000,000, but with a count of 0 it is not used:
    // row 0 takes the whole premium on both sides.
    e.count = QStringLiteral("0");
    const PolicySaveResult r = saveNew(e);
    const auto d = LoadPolicyPrintData(r.idRev);
    QVERIFY(d);
    QCOMPARE(d->pay.size(), 1);
    QCOMPARE(d->rec.size(), 1);
    QCOMPARE(d->pay.at(0).number, QStringLiteral("پیش"));
    QCOMPARE(d->pay.at(0).amount, 12000000);
    QCOMPARE(d->rec.at(0).amount, 12000000);
}

void TstPolicyList::failedReadIsNoEmptyAnswer_data()
{
    // The first column picks the loader, the second the table that is taken away. It need not be
    // the loader's main table: a policy must also fail to load when only the marketers are gone.
    QTest::addColumn<QString>("loader");
    QTest::addColumn<QString>("table");
    QTest::newRow("insurers") << "CompanyChoices" << "tbl_Company";
    QTest::newRow("groups") << "GroupChoices" << "tbl_Ins_Group";
    QTest::newRow("lines of an insurer") << "PolicyLineChoices" << "tbl_Ins_SubGroup";
    QTest::newRow("policy") << "LoadPolicy" << "tbl_Visitors";
    QTest::newRow("print: payable instalments") << "LoadPolicyPrintData" << "tbl_pay_Aghsat";
    QTest::newRow("print: receipts") << "LoadPolicyPrintData" << "tbl_Receives";
    QTest::newRow("endorsements") << "LoadRevisions" << "tbl_Ins_SubGroup";
    QTest::newRow("schedule rows") << "ScheduleEditor::rows" << "tbl_pay_Aghsat";
}

// Each loader answers on a sound file (an empty list where there is nothing) and, with one of its
// tables gone, answers nothing with the reason: a failed read is never an empty one.
void TstPolicyList::failedReadIsNoEmptyAnswer()
{
    QFETCH(QString, loader);
    QFETCH(QString, table);
    TestDb db;
    const Parties p = makeParties(3);
    const PolicySaveResult r = saveNew(validEntry(p));
    QVERIFY(r.saved());
    // Whether the loader answered, and the reason it gave when it did not.
    auto read = [&](QSqlError *error) -> bool {
        if (loader == QLatin1String("CompanyChoices"))
            return CompanyChoices(error).has_value();
        if (loader == QLatin1String("GroupChoices"))
            return GroupChoices(error).has_value();
        // Asks for a group without lines, so the sound read is an empty list and still has to
        // count as an answer.
        if (loader == QLatin1String("PolicyLineChoices"))
            return PolicyLineChoices(p.companyId, 6, error).has_value(); // no line in that group
        if (loader == QLatin1String("LoadPolicy"))
            return LoadPolicy(r.idIns, error).has_value();
        if (loader == QLatin1String("LoadPolicyPrintData"))
            return LoadPolicyPrintData(r.idRev, error).has_value();
        if (loader == QLatin1String("LoadRevisions"))
            return LoadRevisions(r.idIns, error).has_value(); // no endorsement yet
        // Any name not matched above ends up here, so a new loader in the table needs its own
        // branch before this line. The callback agrees to everything, as only the reading matters.
        const ScheduleEditor editor(r.idRev, [](ScheduleSide, int, QSqlError *) { return true; });
        return editor.rows(ScheduleSide::Pay, error).has_value();
    };
    QSqlError error;
    QVERIFY(read(&error));
    // The same error object is used for both reads. It has to be unset here, or the check after
    // the second read would prove nothing.
    QVERIFY(!error.isValid());
    // A table name cannot be bound, so it is put into the text. One arg() fills both places:
    // tbl_Company becomes tbl_Company_away.
    QVERIFY(execSql(QStringLiteral("ALTER TABLE %1 RENAME TO %1_away").arg(table)));
    QVERIFY(!read(&error));
    QVERIFY(error.isValid());
    QVERIFY2(dbReadErrorMessage(error).contains(QStringLiteral("خوانده نشد")), qPrintable(dbReadErrorMessage(error)));
}

// How every list writes a document's number and its subject.
void TstPolicyList::printedTexts_data()
{
    QTest::addColumn<QString>("insNo");
    QTest::addColumn<QString>("rev");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("subjectNo");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("subjectText");
    QTest::addColumn<QString>("revBox"); // the endorsement number in a list's own box
    // Revision "0" is the policy itself, so neither the number nor the box shows it. In the motor
    // groups 1 and 2 the subject is followed by the plate.
    QTest::newRow("motor policy") << "1401/2137/1000/12" << "0" << 1 << "Car" << "12-345" << "1401/2137/1000/12"
                                  << "Car 12-345" << "";
    QTest::newRow("motor endorsement") << "P-1" << "2" << 2 << "Car" << "12-345" << "P-1(2)" << "Car 12-345" << "2";
    // The blanks around the 3 are dropped in the brackets and in the box. Group 3 is no motor
    // group, so its subject number 77 is left out.
    QTest::newRow("endorsement number with blanks")
        << "P-1" << " 3 " << 3 << "Shop" << "77" << "P-1(3)" << "Shop" << "3";
    // An empty revision reads like "0", and the blank after "Car" is trimmed, so no space is left
    // at the end when there is no plate.
    QTest::newRow("no endorsement number") << "P-1" << "" << 1 << "Car " << "" << "P-1" << "Car" << "";
    QTest::newRow("blank plate") << "P-1" << "0" << 1 << "Car" << "  " << "P-1" << "Car" << "";
    // Only a revision that is "0" as a whole is hidden. The zero in 10 must not be taken for it.
    QTest::newRow("endorsement 10") << "P-1" << "10" << 4 << "Cargo" << "" << "P-1(10)" << "Cargo" << "10";
}

void TstPolicyList::printedTexts()
{
    QFETCH(QString, insNo);
    QFETCH(QString, rev);
    QFETCH(int, group);
    QFETCH(QString, subject);
    QFETCH(QString, subjectNo);
    QFETCH(QString, number);
    QFETCH(QString, subjectText);
    QCOMPARE(PolicyNumberText(insNo, rev), number);
    QCOMPARE(PolicySubjectText(group, subject, subjectNo), subjectText);
    QFETCH(QString, revBox);
    // The box and the brackets must agree: "P-1(2)" goes with "2", and a number without brackets
    // goes with an empty box.
    QCOMPARE(RevisionNumberText(rev), revBox);
}

// Provides a main() with a core application and no GUI. The class with Q_OBJECT is declared in
// this source file, so the moc output is included after it.
QTEST_GUILESS_MAIN(TstPolicyList)
#include "tst_policylist.moc"
