// The insurer register: checks, stored forms of the typed texts, duplicates, the copy of another
// insurer's lines in one transaction, and the delete rules.
#include "basedata/company.h"
#include "basedata/instxt.h"
#include "common/commontexts.h"
#include "common/textutil.h"
#include "insurerfixture.h"
#include "testdb.h"

#include <QTest>

using Status = EntryOutcome::Status;

// Drives InsertCompany, UpdateCompany and DeleteCompany against a database opened as TestDb at the
// start of each test, then reads the tables back with SQL or LoadCompany. Preparation goes through
// the fx helpers or raw SQL when a row must exist without the register's own checks, and through
// InsertCompany when those checks belong to the case. A refusal is judged by the status in
// EntryOutcome, mostly with its message, and often by row counts that must not have moved. The
// absolute counts rely on a database that starts without insurers, so tests share no rows and can
// run in any order.
class TstInsurers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slot of the same name without the _data suffix once per row built here, so
    // the two names must stay paired.
    void nameChecks_data();
    void nameChecks();
    void duplicateNames();
    void duplicateNamesWithEitherYeh_data();
    void duplicateNamesWithEitherYeh();
    void updateWritesAndReportsVanished();
    void copyOfLines();
    void copyWithoutChoiceOrSource();
    void failedCopyLeavesNothing();
    void deleteRules();
    void lookups();
};

void TstInsurers::nameChecks_data()
{
    // QFETCH finds a column by this name and type at run time, so renaming one here means renaming
    // the variable in nameChecks as well.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused with the empty-name message
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
    QTest::newRow("plain") << QStringLiteral("البرز") << QStringLiteral("البرز");
    // The two leading and two trailing blanks go and the inner run of three becomes one, which
    // leaves "Bime Iran".
    QTest::newRow("outer and doubled blanks") << QStringLiteral("  Bime   Iran  ")
                                              << QStringLiteral("Bime Iran");
    // keheh as kaf, alef maksura as Arabic yeh; the Persian yeh as typed
    QTest::newRow("keheh and Persian yeh") << QStringLiteral("\u06A9\u0648\u062B\u0631 \u0645\u0644\u06CC")
                                           << QStringLiteral("\u0643\u0648\u062B\u0631 \u0645\u0644\u06CC");
    // U+0649 is stored as U+064A, while the row above keeps U+06CC. Storing therefore does not
    // bring the yeh letters to one form, and the duplicate check has to treat them as equal by
    // itself.
    QTest::newRow("alef maksura") << QStringLiteral("\u0645\u0644\u0649")
                                  << QStringLiteral("\u0645\u0644\u064A");
}

void TstInsurers::nameChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestDb db;
    CompanyInput in;
    in.Company_Name = typed;
    // Persian digits become ASCII, the ends are trimmed and the three inner blanks shrink to one,
    // giving "12 3". The refused rows carry this value too, so a filled branch code does not make
    // up for an empty name.
    in.Branch_Code = QStringLiteral("  ۱۲   ۳ ");
    in.Tel2 = QStringLiteral(" ۰۲۱۸۸ ");
    const EntryOutcome o = InsertCompany(in);
    // The expected text doubles as the switch between refusal and success. The refused branch has
    // to return early because there is no saved row to load by o.id.
    if (stored.isEmpty()) {
        QCOMPARE(o.status, Status::Invalid);
        QCOMPARE(o.message, InsTexts::CompanyNameEmpty);
        QCOMPARE(o.field, QStringLiteral("txt_Company_Name"));
        QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Company")), 0);
        return;
    }
    // The outcome is checked before o.id is used; a failing check leaves the function here and
    // prints the message the user would have seen.
    QVERIFY2(o.ok(), qPrintable(o.message));
    const auto row = LoadCompany(o.id);
    // The result may hold no row, so this check must come before the dereferences below.
    QVERIFY(row);
    QCOMPARE(row->data.Company_Name, stored);
    QCOMPARE(row->data.Branch_Code, QStringLiteral("12 3"));
    QCOMPARE(row->data.Tel2, QStringLiteral("02188"));
    // Compares the whole record, so a mapping applied while saving but not in NormalizedCompany,
    // or the other way round, shows up even in a field not compared above.
    QCOMPARE(row->data, NormalizedCompany(in)); // what the form writes back into its boxes
    QVERIFY(!row->isMain);
}

void TstInsurers::duplicateNames()
{
    TestDb db;
    CompanyInput a, b;
    a.Company_Name = QStringLiteral("Asia");
    b.Company_Name = QStringLiteral("Dana");
    const int idA = InsertCompany(a).id;
    const int idB = InsertCompany(b).id;
    // Both names must really be stored first; otherwise the refusals expected below would prove
    // nothing.
    QVERIFY(idA > 0 && idB > 0);

    // An exact repeat, one with outer blanks in lower case and one in capitals: neither case nor
    // surrounding blanks make a name new.
    for (const QString &again : {QStringLiteral("Asia"), QStringLiteral(" asia "), QStringLiteral("ASIA")}) {
        CompanyInput dup;
        dup.Company_Name = again;
        const EntryOutcome o = InsertCompany(dup);
        QCOMPARE(o.status, Status::Duplicate);
        QCOMPARE(o.message, InsTexts::CompanyNameDuplicate);
        QCOMPARE(o.field, QStringLiteral("txt_Company_Name"));
    }
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Company")), 2);

    // Renaming to another insurer's name is refused and the old name stays.
    const EntryOutcome o = UpdateCompany(idB, a);
    // The input a carries "Asia", which belongs to idA, so saving it under idB collides with a
    // different row.
    QCOMPARE(o.status, Status::Duplicate);
    QCOMPARE(LoadCompany(idB)->data.Company_Name, QStringLiteral("Dana"));

    // After correcting the name the same save goes through, exactly once.
    CompanyInput fixed;
    // The taken name is a prefix of this one, so the check must compare whole names. The count
    // then goes from 2 to 3.
    fixed.Company_Name = QStringLiteral("Asia 2");
    QVERIFY(InsertCompany(fixed).ok());
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Company")), 3);
}

void TstInsurers::duplicateNamesWithEitherYeh_data()
{
    // One insurer stored with the Persian yeh and kaf, one (as an older release stored it) with the
    // Arabic letters; a name typed either way is each of them.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("storedAs");
    const QString persian = QStringLiteral("\u0628\u06CC\u0645\u0647 \u0645\u0644\u06CC"); // Persian yeh
    const QString arabic = QStringLiteral("\u0628\u064A\u0645\u0647 \u0645\u0644\u064A");  // Arabic yeh
    const QString kPersian = QStringLiteral("\u06A9\u0648\u062B\u0631");                   // keheh
    const QString kArabic = QStringLiteral("\u0643\u0648\u062B\u0631");                    // kaf
    // Together with the next row this covers both directions. Mapping just the typed name to the
    // Arabic letters would find the Arabic row but miss this Persian one, so the stored name has
    // to be folded too.
    QTest::newRow("Arabic typed, Persian stored") << arabic << persian;
    QTest::newRow("Persian typed, Arabic stored") << persian << arabic;
    // The first yeh is Arabic and the second Persian, so the text equals neither spelling above
    // letter for letter and matches only if the letters are folded one by one.
    QTest::newRow("mixed typed") << QStringLiteral("\u0628\u064A\u0645\u0647 \u0645\u0644\u06CC") << arabic;
    // No yeh occurs here. The typed keheh already becomes kaf in the stored form, so this row
    // meets its match through that mapping.
    QTest::newRow("keheh typed, kaf stored") << kPersian << kArabic;
}

void TstInsurers::duplicateNamesWithEitherYeh()
{
    QFETCH(QString, typed);
    QFETCH(QString, storedAs);
    TestDb db;
    // Stored as it is, without the program's own mapping: rows of an older release.
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"), {storedAs}));
    CompanyInput other;
    other.Company_Name = QStringLiteral("Dana");
    // A second insurer with an unrelated name serves as the target for the rename attempt below.
    const int idOther = InsertCompany(other).id;
    QVERIFY(idOther > 0);

    CompanyInput dup;
    dup.Company_Name = typed;
    const EntryOutcome added = InsertCompany(dup);
    QCOMPARE(added.status, Status::Duplicate);
    QCOMPARE(added.message, InsTexts::CompanyNameDuplicate);
    QCOMPARE(added.field, QStringLiteral("txt_Company_Name"));
    // Renaming has to apply the same letter folding as adding; a check done just on insert would
    // let "Dana" take the name of the existing row.
    const EntryOutcome renamed = UpdateCompany(idOther, dup);
    QCOMPARE(renamed.status, Status::Duplicate);
    QCOMPARE(LoadCompany(idOther)->data.Company_Name, QStringLiteral("Dana"));
    // The row written by SQL and "Dana" remain; neither refused save added one.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Company")), 2);
    // The insurer itself may be saved with the other spelling; it is stored as typed.
    const int idStored =
        fx::count(QStringLiteral("SELECT idCom FROM tbl_Company WHERE idCom <> ?"), {idOther});
    // The typed name matches this row's own stored name, so the duplicate check must leave out the
    // row being saved. Without that exception an insurer could not be edited under its own name.
    QVERIFY(UpdateCompany(idStored, dup).ok());
    // The expectation goes through the normal mapping because a typed keheh is stored as kaf; a
    // typed Persian yeh stays Persian.
    QCOMPARE(LoadCompany(idStored)->data.Company_Name, NormalizePersianText(typed));
}

void TstInsurers::updateWritesAndReportsVanished()
{
    TestDb db;
    // The second argument sets the main-insurer mark, which the save below must leave standing
    // although the input says nothing about it.
    const int id = fx::company(QStringLiteral("Sina"), true);
    CompanyInput in;
    in.Company_Name = QStringLiteral(" Sina  Ins ");
    in.Adress = QStringLiteral("Tehran");
    in.Ceo_Name = QStringLiteral("A");
    in.Agent_Tel = QStringLiteral("0912");
    QVERIFY(UpdateCompany(id, in).ok());
    const auto row = LoadCompany(id);
    QCOMPARE(row->data.Company_Name, QStringLiteral("Sina Ins"));
    QCOMPARE(row->data.Adress, QStringLiteral("Tehran"));
    QCOMPARE(row->data.Agent_Tel, QStringLiteral("0912"));
    QVERIFY(row->isMain); // never written by the form

    // The row exists, so this refusal comes from the empty name and not from a missing insurer.
    QCOMPARE(UpdateCompany(id, CompanyInput{}).status, Status::Invalid);
    // The one insurer here has the key id, so id + 100 matches no row. An SQL UPDATE that hits
    // nothing is not an error, so the function must notice it separately. The input is valid, so
    // the name check cannot hide the result.
    const EntryOutcome gone = UpdateCompany(id + 100, in);
    QCOMPARE(gone.status, Status::Vanished);
    QCOMPARE(gone.message, InsTexts::RowVanished);
}

void TstInsurers::copyOfLines()
{
    TestDb db;
    const int src = fx::company(QStringLiteral("Source"));
    const int other = fx::company(QStringLiteral("Other"));
    const int v1 = fx::visitor(1, QStringLiteral("V1"));
    const int v2 = fx::visitor(2, QStringLiteral("V2"));
    // The rates differ from line to line, so values swapped between columns or lines would show in
    // the comparison. The three groups 1, 3 and 5 also give the later ordering by group a unique
    // result.
    const int motor = fx::line(src, 1, QStringLiteral("Third party"), false, 5, 2.5);
    const int fire = fx::line(src, 3, QStringLiteral("Fire"), false, 10, 0);
    const int life = fx::line(src, 5, QStringLiteral("Life plan"), true, 4, 6, 3, 40, 2.5);
    fx::line(other, 1, QStringLiteral("Not copied"));
    // Each year gets its own pair of values, from 1.5 and 29 in year 1 to 45 and 0 in year 30, so
    // a skipped or shifted year cannot go unnoticed.
    for (int year = 1; year <= 30; ++year)
        fx::insert(QStringLiteral("INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear, Life_Portion_Rate, Life_Vosool_Rate) "
                                  "VALUES (?, ?, ?, ?)"),
                   {life, year, year * 1.5, 30 - year});
    // Three lines times two marketers make six rows with a share of 55. The copy is expected to
    // show 0, so a carried-over 55 would be seen at once.
    for (int line : {motor, fire, life})
        for (int vs : {v1, v2})
            fx::insert(QStringLiteral("INSERT INTO tbl_VisRate (idVs, idInSbGr, Visitor_Rate) VALUES (?, ?, 55)"),
                       {vs, line});
    // The line key is left out because the copied lines get keys of their own. The sort order is
    // needed because SQL promises none without it, and the rows are compared as ordered lists.
    const QString lineRows = QStringLiteral(
        "SELECT idInsgr, Ins_SubGroup, isLifeIns, Issuance_Rate, Visit_Rate, Method, Cost_FirstYear_Rate, "
        "Asset_FirstYear_Rate FROM tbl_Ins_SubGroup WHERE idCom = ? ORDER BY idInsgr");
    const QString lifeRows = QStringLiteral(
        "SELECT nLifeYear, Life_Portion_Rate, Life_Vosool_Rate FROM tbl_Life_Rate l "
        "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = l.idInSbGr WHERE s.idCom = ? ORDER BY nLifeYear");
    const QString shareRows = QStringLiteral(
        "SELECT s.Ins_SubGroup, r.idVs, r.Visitor_Rate FROM tbl_VisRate r "
        "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = r.idInSbGr WHERE s.idCom = ? ORDER BY s.idInsgr, r.idVs");
    // Taken before the copy, so these lists serve both as the expected content of the new insurer
    // and as proof that the source did not change.
    const QStringList srcLines = fx::rows(lineRows, {src});
    const QStringList srcLife = fx::rows(lifeRows, {src});
    const QStringList srcShares = fx::rows(shareRows, {src});

    CompanyInput in;
    in.Company_Name = QStringLiteral("Copy");
    // The second argument names the insurer whose lines are to be copied; the name and other
    // details come from the input alone.
    const EntryOutcome o = InsertCompany(in, src);
    QVERIFY2(o.ok(), qPrintable(o.message));

    QCOMPARE(fx::rows(lineRows, {o.id}), srcLines);
    QCOMPARE(fx::rows(lifeRows, {o.id}), srcLife);
    // A share row per marketer for each new line, without the source's shares.
    QCOMPARE(fx::rows(shareRows, {o.id}),
             QStringList({QStringLiteral("Third party|%1|0").arg(v1), QStringLiteral("Third party|%1|0").arg(v2),
                          QStringLiteral("Fire|%1|0").arg(v1), QStringLiteral("Fire|%1|0").arg(v2),
                          QStringLiteral("Life plan|%1|0").arg(v1), QStringLiteral("Life plan|%1|0").arg(v2)}));
    // The source is untouched.
    QCOMPARE(fx::rows(lineRows, {src}), srcLines);
    QCOMPARE(fx::rows(lifeRows, {src}), srcLife);
    QCOMPARE(fx::rows(shareRows, {src}), srcShares);
    // This insurer has a line in group 1 like the source, which would expose a copy that was not
    // limited to the source's lines.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup WHERE idCom = ?"), {other}), 1);
}

void TstInsurers::copyWithoutChoiceOrSource()
{
    TestDb db;
    const int src = fx::company(QStringLiteral("Source"));
    fx::line(src, 1, QStringLiteral("Third party"));
    CompanyInput a, b;
    a.Company_Name = QStringLiteral("No copy");
    b.Company_Name = QStringLiteral("Empty source");
    // The source above has a line, yet nothing may be taken from it unless its key is passed.
    const EntryOutcome plain = InsertCompany(a);
    QVERIFY(plain.ok());
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup WHERE idCom = ?"), {plain.id}), 0);
    // A source with no lines (here: the insurer just saved) copies nothing.
    const EntryOutcome fromEmpty = InsertCompany(b, plain.id);
    QVERIFY(fromEmpty.ok());
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup WHERE idCom = ?"), {fromEmpty.id}), 0);
}

void TstInsurers::failedCopyLeavesNothing()
{
    TestDb db;
    const int src = fx::company(QStringLiteral("Source"));
    fx::visitor(1, QStringLiteral("V1"));
    fx::line(src, 1, QStringLiteral("Third party"));
    const int life = fx::line(src, 5, QStringLiteral("Life"), true);
    // Gives the copy a yearly row to write. It has to be inserted before the trigger below exists,
    // since the trigger would abort this insert too.
    fx::insert(QStringLiteral("INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear) VALUES (?, 1)"), {life});
    // The yearly shares of the second line cannot be written: the insurer, its first line and the
    // share rows written before must all go.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER no_life BEFORE INSERT ON tbl_Life_Rate "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")));
    // Counting just before the attempt gives a baseline that does not depend on how many rows the
    // preparation wrote.
    const int companies = fx::count(QStringLiteral("SELECT count(*) FROM tbl_Company"));
    const int lines = fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup"));
    const int shares = fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate"));
    CompanyInput in;
    in.Company_Name = QStringLiteral("Copy");
    const EntryOutcome o = InsertCompany(in, src);
    QCOMPARE(o.status, Status::Failed);
    // The user gets the general database message, possibly with other text in front; the next
    // check makes sure the engine's own wording does not reach the screen.
    QVERIFY(o.message.endsWith(CommonTexts::DatabaseFailed));
    QVERIFY(!o.message.contains(QStringLiteral("disk trouble")));
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Company")), companies);
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup")), lines);
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_VisRate")), shares);
    // Once the trouble is gone the same save succeeds.
    QVERIFY(testTrigger(QStringLiteral("DROP TRIGGER no_life")));
    // The name is unchanged, so an insurer left behind by the failed attempt would turn this save
    // into a duplicate.
    QVERIFY(InsertCompany(in, src).ok());
}

void TstInsurers::deleteRules()
{
    TestDb db;
    const int main = fx::company(QStringLiteral("Main"), true);
    const int withLines = fx::company(QStringLiteral("With lines"));
    const int plain = fx::company(QStringLiteral("Plain"));
    fx::line(withLines, 2, QStringLiteral("Hull"));

    EntryOutcome o = CheckCompanyDeletable(main);
    QCOMPARE(o.status, Status::Refused);
    QCOMPARE(o.message, InsTexts::CompanyIsMain);
    // The delete itself must refuse the main insurer as well, so the rule holds even when the
    // caller skipped the check beforehand.
    QCOMPARE(DeleteCompany(main).status, Status::Refused);
    // The advance check does not object to existing lines; that refusal comes from DeleteCompany
    // further down.
    QVERIFY(CheckCompanyDeletable(withLines).ok());
    {
        // The "main insurer" mark that cannot be read is a failure, never "deletable".
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Company RENAME COLUMN isMain TO isMainGone")));
        // This insurer has no lines and is not the main one, so the renamed column is the sole
        // reason for a failure. Its name must be put back before the deletes that follow.
        const EntryOutcome unread = CheckCompanyDeletable(plain);
        QCOMPARE(unread.status, Status::Failed);
        QVERIFY(!unread.message.isEmpty());
        QCOMPARE(DeleteCompany(plain).status, Status::Failed);
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Company RENAME COLUMN isMainGone TO isMain")));
    }

    o = DeleteCompany(withLines);
    QCOMPARE(o.status, Status::InUse);
    // The message has two parts separated by a carriage return: the reason, then a hint that names
    // the menu in quotation marks.
    const QStringList lines = o.message.split(u'\r');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), InsTexts::CompanyHasLines);
    QVERIFY(lines.at(1).startsWith(InsTexts::CompanyHasLinesHint + u'"' + InsTexts::CompanyHasLinesMenu + u'"'));
    QVERIFY(lines.at(1).endsWith(InsTexts::CompanyHasLinesEnd));

    QVERIFY(DeleteCompany(plain).ok());
    // Three insurers were made and one was deleted; the main one and the one with lines remain.
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM tbl_Company")), 2);
}

void TstInsurers::lookups()
{
    TestDb db;
    // "B" is created before "A", so the expected list shows the order of creation, not the
    // alphabet.
    const int b = fx::company(QStringLiteral("B"));
    const int a = fx::company(QStringLiteral("A"));
    const auto companies = CompanyChoices();
    QVERIFY(companies);
    QCOMPARE(*companies, (QList<Choice>{{b, QStringLiteral("B")}, {a, QStringLiteral("A")}}));
    // A failed read becomes an empty list, which the size check reports instead of a dereference
    // of nothing. The nine groups are expected although the test inserts none.
    const QList<Choice> groups = GroupChoices().value_or(QList<Choice>{});
    QCOMPARE(groups.size(), 9);
    for (int i = 0; i < groups.size(); ++i)
        QCOMPARE(groups.at(i).id, i + 1); // a group's position in the box is its number minus one
}

// Runs without a GUI application, so no display is needed. The moc file included below is required
// because the Q_OBJECT class is declared in this source.
QTEST_GUILESS_MAIN(TstInsurers)
#include "tst_insurers.moc"
