// The customer import: staging of a sheet row, the skip rules and their counts, the report, and the
// all-or-nothing run (a refused row is skipped, any other failure undoes everything, a killed
// import leaves nothing behind).
#include "basedata/basedatatexts.h"
#include "basedata/customerimport.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "memorysheet.h"
#include "partyfixtures.h"
#include "testdb.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace fx;

namespace {

// Checks the customer import from a single staged row up to an import process killed in the
// middle. In-memory sheets go through the header check, the staging or the whole run, and the
// results are compared with the returned report and with direct counts of the customer and account
// tables. Where the database is needed, the test function makes its own TestDb before it prepares
// rows or triggers, so the functions do not depend on each other's data. The last test hands the
// work to a child process and reopens the office afterwards to see what was really kept.
int customers() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")); }
// Account rows are kept for other parties too, so the kind '02' limits the count to customers;
// after a run it should equal customers().
int accounts() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts WHERE acc_Parrent = '02'")); }

// A sheet of a few hundred rows with every kind of trouble an office sheet has.
MemorySheet troubledSheet(ImportReport &expected)
{
    // The caller's report is added to, so it must come in fresh. The branches are tried in order
    // and a row counts under one reason: row 200 is a multiple of 50 and of 40 and counts as blank
    // family. The 300 rows give 6 without family, 6 with a repeated national code, 6 with a
    // repeated customer code and 282 copied.
    MemorySheet s;
    s.rows << MemorySheet::header();
    int n = 0;
    for (int i = 1; i <= 300; ++i) {
        // n runs level with i, so the mobile number made by row() identifies the sheet row: row 7
        // gets 09120000007. The test later finds the rows with a bad date by it.
        QStringList r = MemorySheet::row(++n, QStringLiteral("Family%1").arg(i),
                                         QStringLiteral("%1").arg(1000000000 + i), QStringLiteral("C%1").arg(i));
        if (i % 50 == 0) { // blank family
            r[1] = QStringLiteral("   ");
            ++expected.skippedNoFamily;
        } else if (i % 40 == 0) { // national code of an earlier row of the same sheet
            // Row 40 takes the code of row 39, 1000000039. None of the rows borrowed from is
            // itself skipped, so the code is already taken when the repeat arrives.
            r[3] = QStringLiteral("%1").arg(1000000000 + i - 1);
            ++expected.skippedMeliCode;
        } else if (i % 45 == 0) { // customer code of an earlier row, national code empty
            // The national code is emptied so that the customer code alone can stop the row. Row
            // 45 gets " C43 ", whose blanks must be trimmed before it matches the C43 of row 43.
            r[3].clear();
            r[4] = QStringLiteral(" C%1 ").arg(i - 2);
            ++expected.skippedCompCode;
        } else {
            ++expected.copied;
            // Counted in this branch alone, because a skipped row is not reported for its date. Of
            // the 42 multiples of 7 up to 300, row 280 is skipped for its national code, which
            // leaves 41.
            expected.wrongBirthDate += i % 7 == 0 ? 1 : 0;
        }
        // Applied after the branches, so a skipped row can carry a bad date as well; row 280 does.
        if (i % 7 == 0)
            r[5] = QStringLiteral("1370/13/40"); // impossible date: copied without it, and counted
        s.rows << r;
    }
    return s;
}

} // namespace

// Qt Test calls the private slots in the order declared, and a slot ending in _data supplies the
// table for the slot of the same name without that ending.
class TstCustomerImport : public QObject
{
    Q_OBJECT

private slots:
    void staging_data();
    void staging();
    void headerCheck_data();
    void headerCheck();
    void shortRowsAndCodedTexts();
    void troubledSheet();
    void codesAlreadyInTheTable();
    void refusedRowIsSkipped();
    void otherFailureUndoesTheRun();
    void emptySheet();
    void killedImportLeavesAllOrNothing_data();
    void killedImportLeavesAllOrNothing();
};

// Each row puts one cell into an otherwise good sheet row and names the value expected after
// staging. The columns used are 1 family, 3 national code, 5 birth date and 6 first mobile;
// staging() knows no others.
void TstCustomerImport::staging_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("family collapsed") << 1 << QStringLiteral("  Ab   Cd ") << QStringLiteral("Ab Cd");
    QTest::newRow("apostrophe") << 1 << QStringLiteral("O'Neil") << QStringLiteral("O'Neil");
    // Persian keheh is stored as Arabic kaf, so a family typed on either keyboard ends up with the
    // same letters.
    QTest::newRow("keheh") << 1 << QStringLiteral("\u06A9") << QStringLiteral("\u0643");
    QTest::newRow("Persian digits in code") << 3 << QStringLiteral("۰۰۱۲۳۴۵۶۷۸") << QStringLiteral("0012345678");
    QTest::newRow("mobile trimmed") << 6 << QStringLiteral(" ۰۹۱۲۱۲۳۴۵۶۷ ") << QStringLiteral("09121234567");
    QTest::newRow("date unpadded") << 5 << QStringLiteral("1370/5/9") << QStringLiteral("1370/05/09");
    QTest::newRow("date in Persian digits") << 5 << QStringLiteral("۱۳۷۰/۰۵/۰۹") << QStringLiteral("1370/05/09");
    // The twelfth month has at most 30 days, so day 31 is impossible in any year and the whole
    // date becomes the no-date value.
    QTest::newRow("date impossible") << 5 << QStringLiteral("1370/12/31") << QStringLiteral("0000/00/00");
    QTest::newRow("date garbage") << 5 << QStringLiteral("yesterday 1") << QStringLiteral("0000/00/00");
    // Month 11 and day 10 are possible, so it is the year 912 that must be turned down. The year
    // 1250 below is still accepted, which puts the lower limit between the two.
    QTest::newRow("mobile as date") << 5 << QStringLiteral("0912/11/10") << QStringLiteral("0000/00/00");
    // Built from today's year so that the case stays in the future whenever the test runs.
    QTest::newRow("future year") << 5 << QString::number(JalaliToday().left(4).toInt() + 1) + QStringLiteral("/01/01")
                                 << QStringLiteral("0000/00/00");
    QTest::newRow("year 1250") << 5 << QStringLiteral("1250/01/01") << QStringLiteral("1250/01/01");
    QTest::newRow("date empty") << 5 << QString() << QStringLiteral("0000/00/00");
    QTest::newRow("family over lines") << 1 << QStringLiteral("\tAli\r\nReza\r\n") << QStringLiteral("Ali Reza");
    QTest::newRow("mobile with a line break") << 6 << QStringLiteral("09121234567\n") << QStringLiteral("09121234567");
}

void TstCustomerImport::staging()
{
    QFETCH(int, column);
    QFETCH(QString, cell);
    QFETCH(QString, expected);
    MemorySheet s;
    s.rows << MemorySheet::header() << MemorySheet::row(1, QStringLiteral("F"));
    s.rows[1][column] = cell;
    const Customer c = CustomerImport::stage(s.rows.at(1));
    // Any column other than 1, 3 and 5 is read back as the first mobile, so a data row for a new
    // column needs its own branch here.
    const QString got = column == 1 ? c.family : column == 3 ? c.meliCode : column == 5 ? c.birthDate : c.mobile1;
    QCOMPARE(got, expected);
}

// Tables of sheet rows with the header row expected to be found and the columns whose titles
// should be reported as different.
void TstCustomerImport::headerCheck_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("headerRow");
    QTest::addColumn<QList<int>>("differing");
    const QStringList expected = CustomerImport::expectedTitles();
    QStringList typedOtherwise = expected;
    typedOtherwise[1] = QStringLiteral(" نام  خانوادگي /شركت ");
    typedOtherwise[6] = QStringLiteral("موبایل(۱)");
    // Column 0 is changed as well, yet no difference is expected: the row number's title is not
    // compared. The case without a header likewise lists columns 1 to 23 and not 0.
    typedOtherwise[0] = QStringLiteral("#");
    QStringList swapped = expected;
    swapped.swapItemsAt(1, 2);
    const QStringList data = MemorySheet::row(1, QStringLiteral("نام"));
    QStringList customerNamedLikeATitle = data;
    customerNamedLikeATitle[2] = BdTexts::IColName;
    QTest::newRow("the titles the import reads") << QList<QStringList>{expected, data} << 0 << QList<int>{};
    QTest::newRow("typed with other letters and blanks") << QList<QStringList>{typedOtherwise, data} << 0 << QList<int>{};
    // Titles missing beyond the end of a short header are no difference, unlike the empty title in
    // column 4 two cases further down, which stands inside the header and is reported.
    QTest::newRow("only the first columns") << QList<QStringList>{expected.mid(0, 6), data} << 0 << QList<int>{};
    QTest::newRow("two columns swapped") << QList<QStringList>{swapped, data} << 0 << QList<int>{1, 2};
    QStringList emptyTitle = expected;
    emptyTitle[4].clear();
    QTest::newRow("an empty title") << QList<QStringList>{emptyTitle, data} << 0
                                    << QList<int>{4};
    // Two rows stand above the titles, so the header is found at index 2 and one data row is left
    // to import.
    QTest::newRow("title rows above") << QList<QStringList>{{QStringLiteral("لیست مشتریان")}, {QString(), QStringLiteral("1403")}, expected, data}
                                      << 2 << QList<int>{};
    // One cell that happens to equal a title must not make its row the header. With no header
    // found the answer falls back to row 0, with every compared column differing.
    QTest::newRow("no header at all") << QList<QStringList>{data, customerNamedLikeATitle} << 0
                                      << [] {
                                             QList<int> all;
                                             for (int c = 1; c <= 23; ++c)
                                                 all << c;
                                             return all;
                                         }();
    QTest::newRow("empty sheet") << QList<QStringList>{} << 0 << QList<int>{};
}

void TstCustomerImport::headerCheck()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, headerRow);
    QFETCH(QList<int>, differing);
    MemorySheet s;
    s.rows = rows;
    const HeaderCheck h = CustomerImport::checkHeader(s);
    QCOMPARE(h.headerRow, headerRow);
    QList<int> got;
    for (const HeaderCheck::Difference &d : h.differences)
        got << d.column;
    QCOMPARE(got, differing);
    // Right titles are not enough for a match: they must also stand in the first row. The case
    // with title rows above has no differing column and still leads to the question.
    QCOMPARE(h.matches(), headerRow == 0 && differing.isEmpty());
    if (!h.matches()) {
        const QString q = h.question();
        QVERIFY(q.endsWith(QStringLiteral("آیا انتقال با همین ترتیب ستون ها انجام شود؟")));
        // The question is required to name no more than the first ten differing titles, while a
        // sheet without a header has 23.
        for (const HeaderCheck::Difference &d : h.differences.mid(0, 10))
            QVERIFY2(q.contains(d.expected), qPrintable(q));
    }
    // The run leaves out the header and whatever stands above it.
    TestDb db;
    // The header row found above is handed on, because the run would otherwise not know how many
    // rows to leave out.
    const ImportReport r = CustomerImport::run(s, {}, QSqlDatabase(), -1, h.headerRow);
    // With the header at index 2 of 4 rows, 4 - 2 - 1 = 1 row is handled. The empty sheet would
    // give -1, hence the lower bound of 0.
    QCOMPARE(r.copied + r.skipped(), std::max(0, int(rows.size()) - headerRow - 1));
    // A header taken for data would be stored with its title as the family. Staging rewrites some
    // letters, so the title is normalized the same way before the search; the raw text could miss
    // such a row.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_Family = ?"),
                   {NormalizePersianText(BdTexts::IColFamilyCompany)}),
             0);
}

// Cells beyond the end of a row must stage as empty, and coded cells with an unknown text must
// fall back to the same defaults as missing ones.
void TstCustomerImport::shortRowsAndCodedTexts()
{
    MemorySheet s;
    s.rows << MemorySheet::header() << QStringList{QStringLiteral("1"), QStringLiteral("Short")};
    QStringList coded = MemorySheet::row(2, QStringLiteral("Coded"));
    // The coded cells match whatever yeh the sheet was typed with.
    coded[14] = NormalizePersianText(BdTexts::TypeBad) + QStringLiteral(" ");
    coded[15] = NormalizePersianText(BdTexts::LegalEntity);
    // Neither this text nor the "?" below is a known code, so sex falls back to male and marriage
    // to unknown, just as in the two-cell row.
    coded[16] = QStringLiteral("woman");
    coded[20] = QStringLiteral("?");
    s.rows << coded;
    const Customer a = CustomerImport::stage(s.rows.at(1));
    QCOMPARE(a.family, QStringLiteral("Short"));
    QCOMPARE(a.legalType, BdTexts::LegalPerson);
    QCOMPARE(a.sex, BdTexts::SexMale);
    QCOMPARE(a.custType, BdTexts::TypeUnknown);
    QCOMPARE(a.married, BdTexts::MarriedUnknown);
    QCOMPARE(a.birthDate, BdTexts::NoDate);
    QVERIFY(a.mobile1.isEmpty() && a.note.isEmpty() && a.archiveNo.isEmpty());
    const Customer b = CustomerImport::stage(s.rows.at(2));
    QCOMPARE(b.custType, BdTexts::TypeBad);
    QCOMPARE(b.legalType, BdTexts::LegalEntity);
    QCOMPARE(b.sex, BdTexts::SexMale);
    QCOMPARE(b.married, BdTexts::MarriedUnknown);
    QCOMPARE(b.note, QStringLiteral("note"));
    QVERIFY(b.financeCode.isEmpty());
}

void TstCustomerImport::troubledSheet()
{
    TestDb db;
    ImportReport expected;
    // The :: is needed because the test function of the same name hides the free function inside
    // the class.
    const MemorySheet s = ::troubledSheet(expected);
    QCOMPARE(CustomerImport::dataRowCount(s), 300);
    QList<int> progress;
    // A failed QCOMPARE returns from the lambda alone: the test is marked as failed, but the
    // import runs on to its end.
    const ImportReport r = CustomerImport::run(s, [&](int done, int total) {
        QCOMPARE(total, 300);
        progress << done;
    });
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.copied, expected.copied);
    QCOMPARE(r.skippedNoFamily, expected.skippedNoFamily);
    QCOMPARE(r.skippedMeliCode, expected.skippedMeliCode);
    QCOMPARE(r.skippedCompCode, expected.skippedCompCode);
    QCOMPARE(r.skipped(), 300 - expected.copied);
    QCOMPARE(r.wrongBirthDate, expected.wrongBirthDate);
    QVERIFY(expected.wrongBirthDate > 0);
    // Progress counts the rows handled, not those copied, so it must reach 300 although 282 are
    // stored.
    QVERIFY(!progress.isEmpty() && progress.last() == 300);
    QCOMPARE(customers(), expected.copied);
    QCOMPARE(accounts(), expected.copied);
    // Every customer has its account row with its title.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer c JOIN tbl_Accounts a ON a.idCust = c.idCust "
                                  "AND a.Acc_Code = CAST(c.idCust AS TEXT) AND a.Acc_Title = ? || c.Cust_Family "
                                  "|| ' - ' || c.Cust_Name"),
                   {BdTexts::CustomerCaptionPrefix}),
             expected.copied);
    // Both sides come to 41. The right side lists the mobiles of all 42 rows with a bad date, but
    // row 280 was skipped and is not in the table. Equal counts show that no good date was lost on
    // the way.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_BD = '0000/00/00'")),
             count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_Mobile_1 IN (%1)")
                       .arg([&] {
                           QStringList l;
                           for (int i = 7; i <= 300; i += 7)
                               l << QStringLiteral("'0912%1'").arg(i, 7, 10, QLatin1Char('0'));
                           return l.join(u',');
                       }())));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_Shortage <> 0")), 0);

    const QString text = r.text();
    // The rows copied without their birth date are told right under the rows copied.
    QVERIFY(text.startsWith(BdTexts::ImportReportCopied1 + QString::number(expected.copied) +
                            BdTexts::ImportReportCopied2 + QStringLiteral("\r")));
    // Section 0 is the line of rows copied, so section 1 is the line directly below it.
    QVERIFY(text.section(u'\r', 1, 1).contains(QString::number(expected.wrongBirthDate)));
    QVERIFY(text.contains(QStringLiteral("\r\r ") + QString::number(r.skipped()) + BdTexts::ImportReportSkipped));
    QVERIFY(text.endsWith(BdTexts::ImportReportRule));

    // The same sheet again copies nothing: every row now has a code in the table or no family.
    const ImportReport again = CustomerImport::run(s);
    QCOMPARE(again.copied, 0);
    QCOMPARE(customers(), expected.copied);
}

void TstCustomerImport::codesAlreadyInTheTable()
{
    TestDb db;
    insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_MeliCode, Cust_CompCode, Cust_Archive_No) "
                             "VALUES ('Old', '1111111111', 'C-OLD', 'A-OLD')"),
              {});
    // Codes stored by an older release with the Arabic yeh; the sheet has them with the Persian one.
    insert(
        QStringLiteral(
            "INSERT INTO tbl_Customer (Cust_Family, Cust_CompCode, Cust_Archive_No) VALUES ('Older', ?, ?)"),
        {QStringLiteral(u"C-\u064A"), QStringLiteral(u"\u0628\u064A-\u064A")});
    MemorySheet s;
    s.rows << MemorySheet::header() << MemorySheet::row(1, QStringLiteral("A"), QStringLiteral("1111111111"))
           << MemorySheet::row(2, QStringLiteral("B"), QString(), QStringLiteral("C-OLD"))
           << MemorySheet::row(3, QStringLiteral("C"), QString(), QString(), QString(),
                               QStringLiteral(" A-OLD"))
           << MemorySheet::row(4, QStringLiteral("D"))
           << MemorySheet::row(5, QStringLiteral("E"), QString(), QStringLiteral(u"C-\u06CC"))
           << MemorySheet::row(6, QStringLiteral("F"), QString(), QString(), QString(),
                               QStringLiteral(u"\u0628\u06CC-\u06CC"))
           << MemorySheet::row(7, QStringLiteral("G"), QString(), QStringLiteral(u"C-\u06CC\u06CC"));
    const ImportReport r = CustomerImport::run(s);
    // Copied are D, which has no code at all, and G, whose doubled yeh makes a different code.
    // Empty codes therefore do not count as repeats of each other. A falls to the national code, B
    // and E to the customer code, C and F to the archive number.
    QCOMPARE(r.copied, 2);
    QCOMPARE(r.skippedMeliCode, 1);
    QCOMPARE(r.skippedCompCode, 2);
    QCOMPARE(r.skippedArchiveNo, 2);
    // The two old customers and the two copied ones.
    QCOMPARE(customers(), 4);
    // The row copied keeps its code as the sheet has it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_CompCode = ?"),
                   {QStringLiteral(u"C-\u06CC\u06CC")}),
             1);
}

void TstCustomerImport::refusedRowIsSkipped()
{
    TestDb db;
    // The refusal strikes the account row, whose title contains the family, so the customer
    // belonging to it has to be undone too. In SQLite, RAISE(ABORT) takes back the failing
    // statement but leaves the transaction open, which lets the run go on to the third row.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbl_Accounts "
                                   "WHEN NEW.Acc_Title LIKE '%Refused%' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    MemorySheet s;
    s.rows << MemorySheet::header() << MemorySheet::row(1, QStringLiteral("First"))
           << MemorySheet::row(2, QStringLiteral("Refused")) << MemorySheet::row(3, QStringLiteral("Third"));
    const ImportReport r = CustomerImport::run(s);
    QVERIFY(!r.failed);
    QCOMPARE(r.copied, 2);
    QCOMPARE(r.skippedRefused, 1);
    // The refused row left neither its customer nor its account behind.
    QCOMPARE(customers(), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_Family = 'Refused'")), 0);
    QCOMPARE(accounts(), 2);
}

void TstCustomerImport::otherFailureUndoesTheRun()
{
    TestDb db;
    // A failure that is no refusal of the row (here an arithmetic error inside the database).
    if (TestDb::onServer()) {
        QSqlQuery q(Db::connection());
        // The lowest 64-bit integer has no positive counterpart, so abs() overflows. It is written
        // as a subtraction because 9223372036854775808 does not fit 64 bits and PostgreSQL would
        // read it as numeric, for which abs() works. RETURN NEW lets all other rows through;
        // returning null would silently drop them.
        QVERIFY2(q.exec(QStringLiteral(
                     "CREATE FUNCTION boom() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF NEW.Cust_Family = 'Boom' THEN PERFORM abs(-9223372036854775807 - 1); END IF; RETURN NEW; END $$")),
                 qPrintable(q.lastError().text()));
        // The trigger names the function, so the function has to exist first.
        QVERIFY2(q.exec(QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON tbl_Customer FOR EACH ROW EXECUTE FUNCTION boom()")),
                 qPrintable(q.lastError().text()));
    } else {
        // A TEMP trigger belongs to the connection that creates it, so it takes effect as long as
        // the import writes over that same connection.
        QVERIFY(execSql(QStringLiteral("CREATE TEMP TRIGGER boom BEFORE INSERT ON tbl_Customer "
                                       "WHEN NEW.Cust_Family = 'Boom' BEGIN SELECT abs(-9223372036854775807 - 1); END")));
    }
    MemorySheet s;
    s.rows << MemorySheet::header();
    // Long enough that the reading side is still busy (and waiting) when the writing side stops.
    for (int i = 1; i <= 20000; ++i)
        s.rows << MemorySheet::row(i, i == 1500 ? QStringLiteral("Boom") : QStringLiteral("F%1").arg(i));
    const ImportReport r = CustomerImport::run(s);
    QVERIFY(r.failed);
    // Rows 1 to 1499 came before the failing one, so the zero here and the empty tables below show
    // that finished rows are taken back as well.
    QCOMPARE(r.copied, 0);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.text().contains(r.error));
    QCOMPARE(customers(), 0);
    QCOMPARE(accounts(), 0);
}

// A sheet without any row and a sheet with just its header both count as no data, and neither is a
// failure.
void TstCustomerImport::emptySheet()
{
    TestDb db;
    MemorySheet s;
    QCOMPARE(CustomerImport::dataRowCount(s), 0);
    QCOMPARE(CustomerImport::run(s).copied, 0);
    s.rows << MemorySheet::header();
    QCOMPARE(CustomerImport::dataRowCount(s), 0);
    const ImportReport r = CustomerImport::run(s);
    QVERIFY(!r.failed);
    QCOMPARE(r.copied + r.skipped(), 0);
}

void TstCustomerImport::killedImportLeavesAllOrNothing_data()
{
    QTest::addColumn<bool>("kill");
    QTest::newRow("killed half-way") << true;
    QTest::newRow("run to the end") << false;
}

void TstCustomerImport::killedImportLeavesAllOrNothing()
{
    QFETCH(bool, kill);
    TestDb db;
    // The child opens the same office: the data file, or the database on the server.
    const std::optional<ServerAddress> server = Db::officeServer();
    // The child tells a server from a file by the beginning of this text. The password travels
    // separately, in the environment.
    const QString path = server ? server->displayText() : db.path();
    // This process lets go of the office before the child starts writing to it; it is opened again
    // for the counts at the end.
    Db::closeAll(false);
    // Enough rows that about 35000 are still to come when the child is killed after reporting
    // 5000.
    constexpr int rows = 40000;
    QProcess child;
    // The helper program has to be built into the same directory as this test.
    child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/importchild"));
    child.setArguments({path, QString::number(rows)});
    if (server && !server->password.isEmpty()) {
        // Setting a process environment replaces the inherited one entirely, so the child's starts
        // as a copy of the system's.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), server->password);
        child.setProcessEnvironment(env);
    }
    child.start();
    QVERIFY(child.waitForStarted());
    if (kill) {
        // Wait until the child is well into the rows, then kill it without warning.
        QByteArray out;
        // Output is collected because one read may end in the middle of a line. The 60 seconds
        // apply to each wait for new output, not to the whole loop.
        while (!out.contains("progress 5000")) {
            QVERIFY2(child.waitForReadyRead(60000), "the child reported no progress");
            out += child.readAllStandardOutput();
        }
        // A killed process gets no chance to roll back or close anything, so undoing the open
        // transaction is left to the database.
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        // Proves that the child died in its work. Had it finished first, the zero counts expected
        // below would be wrong.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    } else {
        QVERIFY(child.waitForFinished(300000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // The child returns 2 when it cannot open the office and 1 when the import fails.
        QCOMPARE(child.exitCode(), 0);
    }
    QCOMPARE(server ? Db::openServer(*server) : Db::openDatabase(path), Db::OpenResult::Ok);
    // Nothing in between is accepted: 0 or 40000 customers, and the same number of accounts.
    QCOMPARE(customers(), kill ? 0 : rows);
    QCOMPARE(accounts(), kill ? 0 : rows);
    if (!server) // the data file's own check of its pages
        QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).value().toString(), QStringLiteral("ok"));
}

// No window is needed, but the QCoreApplication this creates is: applicationDirPath() relies on it
// to find the child program.
QTEST_GUILESS_MAIN(TstCustomerImport)
#include "tst_customerimport.moc"
