// Cheques through their core: one cheque paid on two instalments (typed with and without blanks,
// the bank with a trailing blank) and received under the same identity, a slip with the same
// identity, a cheque with no bank and branch and an older row holding NULL: the list, the sums,
// the document counts, the clearing and un-clearing of every row of both tables, an invalid date
// and a refused statement that write nothing. One cheque stored in several spellings (either yeh,
// kaf or keheh, Persian digits in its number, a row as an older release stored it) is one cheque
// in all of that. Also the report window's checks.
#include "common/database.h"
#include "common/globals.h"
#include "finance/cheques.h"
#include "finance/financetexts.h"
#include "reportframe/reporttexts.h"
#include "reportframe/reportwindow.h"
#include "finance/settlemententry.h"
#include "platform/sqllistmodel.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QTest>

using namespace Fixture;

class TstCheques : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ResetVars();
        InitGlobals();
    }
    void cleanup() { Db::closeAll(); }
    void listAndClearing();
    void refusedClearingWritesNothing();
    void spellingsOfOneCheque_data();
    void spellingsOfOneCheque();
    void typedThenPasted();
    void sortedByEachColumn();
    void window_data();
    void window();
};

namespace {

const QString Date = QStringLiteral("1400/07/01");
const QString Bank = QStringLiteral(u"\u0645\u0644\u062A");

struct Office
{
    int pay1 = -1, pay2 = -1, rec1 = -1;
};

EntryOutcome save(ScheduleSide side, int g, int kind, qint64 amount, const QString &no, const QString &bank,
                  const QString &branch, const QString &date = Date)
{
    SettlementEntry::Input in;
    in.date = date;
    in.kind = kind;
    in.amount = amount;
    in.noFish = no;
    in.bank = bank;
    in.branch = branch;
    const EntryOutcome o = SettlementEntry::Save(side, g, -1, in);
    if (!o.ok())
        qFatal("save refused: %s", qPrintable(o.message));
    return o;
}

Office makeOffice()
{
    const Parties p = makeParties(3);
    const PolicySaveResult r = saveNew(validEntry(p));
    if (!r.saved())
        qFatal("policy not saved");
    Office o;
    o.pay1 = payRowId(r.idRev, 1);
    o.pay2 = payRowId(r.idRev, 2);
    o.rec1 = recRowId(r.idRev, 1);
    const QString branch = QStringLiteral("branch");
    save(ScheduleSide::Pay, o.pay1, 1, 100000, QStringLiteral("12 34 56"), Bank + QStringLiteral(" "), branch);
    save(ScheduleSide::Pay, o.pay2, 1, 200000, QStringLiteral("123456"), Bank, branch);
    save(ScheduleSide::Rec, o.rec1, 1, 300000, QStringLiteral("123456"), Bank, branch);
    save(ScheduleSide::Pay, o.pay2, 2, 50000, QStringLiteral("123456"), Bank, branch); // a slip
    save(ScheduleSide::Pay, o.pay1, 1, 70000, QStringLiteral("999"), QString(), QString(), QStringLiteral("1400/07/02"));
    // A row of an older program: bank and branch NULL.
    execSql(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, No_Fish, "
                           "Bank_Name, Shobe_Name) VALUES (?, 1, '1400/07/03', 5000, '777', NULL, NULL)"),
            {o.rec1});
    return o;
}

// "number|bank|branch|date|sum|cleared" of every listed cheque, in the list's order.
QStringList list(ScheduleSide side, Cheques::State state, SqlListModel &m,
                 const QString &from = QStringLiteral("1400/01/01"), const QString &to = QStringLiteral("1400/12/29"))
{
    m.setQuery(Cheques::listSelect(side), Cheques::listColumns(side));
    m.setGroupBy(Cheques::listGroupBy(side));
    m.setFilter(Cheques::listFilter(side, from, to, state));
    m.setDefaultOrder(0, Qt::DescendingOrder);
    m.setTieBreak(QStringLiteral("No_Fish"));
    if (!m.refresh())
        qFatal("list failed: %s", qPrintable(m.lastError().text()));
    QStringList rows;
    for (int r = 0; r < m.rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(m.value(r, 1).toString(), m.value(r, 2).toString(), m.value(r, 3).toString(),
                         m.value(r, 0).toString(), m.value(r, 4).toString(), m.value(r, 5).toString());
    return rows;
}

Cheques::Identity identityOf(const SqlListModel &m, int row)
{
    return {m.value(row, 1), m.value(row, 2), m.value(row, 3), m.value(row, 0).toString()};
}

int cleared(const QString &table, const QString &date)
{
    return count(table, QStringLiteral("CheckPass_Date IS NOT DISTINCT FROM ?"), {date.isEmpty() ? QVariant() : QVariant(date)});
}

// A cheque row stored as it is given, letter for letter (as an older release or an import left it).
void storeCheque(ScheduleSide side, int g, qint64 amount, const QString &no, const QString &bank, const QString &branch)
{
    const bool pay = side == ScheduleSide::Pay;
    execSql(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, No_Fish, Bank_Name, Shobe_Name) VALUES (?, 1, ?, ?, ?, ?, ?)")
                .arg(pay ? QStringLiteral("tbl_Payments") : QStringLiteral("tbl_Receives"),
                     pay ? QStringLiteral("idPayGhest") : QStringLiteral("idRecGhest"),
                     pay ? QStringLiteral("idPay_Type") : QStringLiteral("idRec_Type"),
                     pay ? QStringLiteral("Payment_Date") : QStringLiteral("Receive_Date"),
                     pay ? QStringLiteral("Payment") : QStringLiteral("Receive")),
            {g, Date, amount, no, bank, branch});
}

// The spellings: Arabic yeh and kaf (as the release before this one stored every typed yeh),
// Persian yeh, keheh, Persian digits.
const QString BankArabic = QStringLiteral(u"\u0645\u0644\u064A");          // ملي
const QString BankPersian = QStringLiteral(u"\u0645\u0644\u06CC");         // ملی
const QString BranchArabic = QStringLiteral(u"\u0645\u0631\u0643\u0632\u064A"); // مركزي
const QString BranchPersian = QStringLiteral(u"\u0645\u0631\u0643\u0632\u06CC"); // kaf, Persian yeh
const QString BranchKeheh = QStringLiteral(u"\u0645\u0631\u06A9\u0632\u06CC");  // keheh, Persian yeh

} // namespace

void TstCheques::listAndClearing()
{
    TestDb db;
    QVERIFY(db.ok());
    makeOffice();
    SqlListModel m;
    const QString b = QStringLiteral("branch");
    QCOMPARE(list(ScheduleSide::Pay, Cheques::State::All, m),
             (QStringList{QStringLiteral("999|||1400/07/02|70000|"),
                          QStringLiteral("123456|%1|%2|1400/07/01|300000|").arg(Bank, b)}));
    QCOMPARE(m.totalRows(), qint64(2));
    QCOMPARE(list(ScheduleSide::Rec, Cheques::State::All, m),
             (QStringList{QStringLiteral("777|||1400/07/03|5000|"),
                          QStringLiteral("123456|%1|%2|1400/07/01|300000|").arg(Bank, b)}));

    // The cheque of both tables: three payments (the slip included) and one receipt.
    list(ScheduleSide::Pay, Cheques::State::All, m);
    const Cheques::Identity shared = identityOf(m, 1);
    QCOMPARE(Cheques::documentCount(ScheduleSide::Pay, shared), std::optional<int>(3));
    QCOMPARE(Cheques::documentCount(ScheduleSide::Rec, shared), std::optional<int>(1));

    const Cheques::ClearResult c = Cheques::clear(shared, true, QStringLiteral("1400/8 /1 "));
    QVERIFY2(c.ok(), qPrintable(c.message));
    QCOMPARE(c.date, QStringLiteral("1400/08/01"));
    QCOMPARE(c.payments, 3);
    QCOMPARE(c.receipts, 1);
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QStringLiteral("1400/08/01")), 3);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QStringLiteral("1400/08/01")), 1);
    QCOMPARE(Cheques::clearingDate(ScheduleSide::Rec, shared).toString(), QStringLiteral("1400/08/01"));
    QCOMPARE(list(ScheduleSide::Pay, Cheques::State::Passed, m).size(), 1);
    QCOMPARE(list(ScheduleSide::Pay, Cheques::State::NotPassed, m),
             QStringList{QStringLiteral("999|||1400/07/02|70000|")});

    // Un-clearing writes NULL into every row again.
    QVERIFY(Cheques::clear(shared, false, QStringLiteral("    /  /  ")).ok());
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QString()), 4);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QString()), 2);
    QVERIFY(Cheques::clearingDate(ScheduleSide::Pay, shared).isNull());

    // The cheque without bank and branch, and the older row with NULL in them.
    list(ScheduleSide::Pay, Cheques::State::All, m);
    const Cheques::ClearResult empty = Cheques::clear(identityOf(m, 0), true, QStringLiteral("1400/08/02"));
    QVERIFY(empty.ok());
    QCOMPARE(empty.payments, 1);
    list(ScheduleSide::Rec, Cheques::State::All, m);
    const Cheques::Identity older = identityOf(m, 0);
    QVERIFY(older.bank.isNull());
    QCOMPARE(Cheques::documentCount(ScheduleSide::Rec, older), std::optional<int>(1));
    QCOMPARE(Cheques::clear(older, true, QStringLiteral("1400/08/03")).receipts, 1);

    // An invalid date, and no current cheque: nothing written.
    const Cheques::ClearResult bad = Cheques::clear(shared, true, QStringLiteral("1400/13/01"));
    QCOMPARE(bad.status, Cheques::ClearResult::Status::BadDate);
    QCOMPARE(bad.message, FinanceTexts::BadPassDate + QStringLiteral("\r\r") + Please);
    QCOMPARE(Cheques::clear(Cheques::Identity(), true, QStringLiteral("1400/08/01")).status,
             Cheques::ClearResult::Status::NoCheque);
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QString()), 3);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QString()), 1);
}

void TstCheques::refusedClearingWritesNothing()
{
    TestDb db;
    QVERIFY(db.ok());
    makeOffice();
    SqlListModel m;
    list(ScheduleSide::Pay, Cheques::State::All, m);
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER block_clearing BEFORE UPDATE OF CheckPass_Date ON tbl_Receives "
                                   "BEGIN SELECT RAISE(ABORT, 'clearing blocked'); END")));
    const Cheques::ClearResult r = Cheques::clear(identityOf(m, 1), true, QStringLiteral("1400/08/01"));
    QCOMPARE(r.status, Cheques::ClearResult::Status::Failed);
    QVERIFY(!r.message.isEmpty());
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QString()), 4);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QString()), 2);
}

void TstCheques::spellingsOfOneCheque_data()
{
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<bool>("same");
    // The cheque was received and first paid as the release before stored it; the second payment
    // carries the spelling of the row.
    QTest::newRow("Persian yeh") << "4455" << BankPersian << BranchPersian << true;
    QTest::newRow("keheh") << "4455" << BankArabic << BranchKeheh << true;
    QTest::newRow("Persian digits in the number") << QStringLiteral(u"\u06F4\u06F4\u06F5\u06F5") << BankArabic
                                                  << BranchArabic << true;
    QTest::newRow("all three") << QStringLiteral(u"\u06F4\u06F4\u06F5\u06F5") << BankPersian << BranchKeheh << true;
    QTest::newRow("another bank") << "4455" << QStringLiteral(u"\u0645\u0644\u062A") << BranchPersian << false;
    QTest::newRow("another number") << "4456" << BankPersian << BranchPersian << false;
}

void TstCheques::spellingsOfOneCheque()
{
    QFETCH(QString, no);
    QFETCH(QString, bank);
    QFETCH(QString, branch);
    QFETCH(bool, same);
    TestDb db;
    QVERIFY(db.ok());
    const PolicySaveResult r = saveNew(validEntry(makeParties(3)));
    QVERIFY(r.saved());
    storeCheque(ScheduleSide::Rec, recRowId(r.idRev, 1), 300000, QStringLiteral("4455"), BankArabic, BranchArabic);
    storeCheque(ScheduleSide::Pay, payRowId(r.idRev, 1), 100000, QStringLiteral("4455"), BankArabic, BranchArabic);
    storeCheque(ScheduleSide::Pay, payRowId(r.idRev, 2), 200000, no, bank, branch);

    SqlListModel m;
    const QStringList paid = list(ScheduleSide::Pay, Cheques::State::All, m);
    if (same) {
        // One group, in the spelling of its first row.
        QCOMPARE(paid, QStringList{QStringLiteral("4455|%1|%2|%3|300000|").arg(BankArabic, BranchArabic, Date)});
    } else {
        QCOMPARE(paid.size(), 2);
    }
    // The second payment's cheque as its own spelling names it.
    const Cheques::Identity spelled{no, bank, branch, Date};
    QCOMPARE(Cheques::documentCount(ScheduleSide::Pay, spelled), std::optional<int>(same ? 2 : 1));

    QCOMPARE(list(ScheduleSide::Rec, Cheques::State::All, m).size(), 1);
    const Cheques::Identity received = identityOf(m, 0);
    QCOMPARE(Cheques::documentCount(ScheduleSide::Pay, received), std::optional<int>(same ? 2 : 1));
    QCOMPARE(Cheques::documentCount(ScheduleSide::Rec, spelled), std::optional<int>(same ? 1 : 0));
    QCOMPARE(spelled.key() == received.key(), same);

    // Cleared from the received list: every row of the cheque is dated, in both tables.
    const Cheques::ClearResult c = Cheques::clear(received, true, QStringLiteral("1400/08/01"));
    QVERIFY2(c.ok(), qPrintable(c.message));
    QCOMPARE(c.payments, same ? 2 : 1);
    QCOMPARE(c.receipts, 1);
    QCOMPARE(list(ScheduleSide::Pay, Cheques::State::NotPassed, m).size(), same ? 0 : 1);
    QCOMPARE(Cheques::clearingDate(ScheduleSide::Pay, spelled).isNull(), !same);

    // Un-cleared from the paid list, through the spelling the paid list shows.
    list(ScheduleSide::Pay, Cheques::State::Passed, m);
    const Cheques::ClearResult u = Cheques::clear(identityOf(m, 0), false, QString());
    QVERIFY(u.ok());
    QCOMPARE(u.payments, same ? 2 : 1);
    QCOMPARE(u.receipts, 1);
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QString()), 2);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QString()), 1);
    // The stored texts are as they were.
    QCOMPARE(count(QStringLiteral("tbl_Payments"), QStringLiteral("No_Fish = ? AND Bank_Name = ? AND Shobe_Name = ?"),
                   {no, bank, branch}),
             1);
}

// Sorted by any of its columns either way and read a row a page (every page after the first starts
// after the keys of the row before), the list holds every cheque once, each in the spelling of its
// first row, in the column's order.
void TstCheques::sortedByEachColumn()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    save(ScheduleSide::Pay, o.pay2, 1, 40000, QStringLiteral("5005"), BankPersian, BranchPersian, QStringLiteral("1400/07/02"));
    save(ScheduleSide::Pay, o.pay1, 1, 25000, QStringLiteral("5005"), BankArabic, BranchKeheh, QStringLiteral("1400/07/02"));
    save(ScheduleSide::Pay, o.pay1, 1, 900000, QStringLiteral("0042"), QStringLiteral("آینده"), QStringLiteral("ونک"),
         QStringLiteral("1400/06/30"));
    SqlListModel m;
    QStringList every = list(ScheduleSide::Pay, Cheques::State::All, m);
    QCOMPARE(every.size(), 4);
    QVERIFY(every.contains(QStringLiteral("5005|%1|%2|1400/07/02|65000|").arg(BankPersian, BranchPersian)));
    every.sort();
    for (int column = 0; column < 5; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const QString what = QStringLiteral("column %1, %2").arg(column).arg(order == Qt::AscendingOrder ? "up" : "down");
            m.setBatchSize(1);
            m.sort(column, order);
            QVERIFY2(!m.sortError().isValid(), qPrintable(what + u' ' + m.sortError().text()));
            while (m.canFetchMore())
                m.fetchMore();
            QStringList rows;
            QVariantList values;
            for (int r = 0; r < m.rowCount(); ++r) {
                rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(m.value(r, 1).toString(), m.value(r, 2).toString(), m.value(r, 3).toString(),
                                 m.value(r, 0).toString(), m.value(r, 4).toString(), m.value(r, 5).toString());
                values << m.value(r, column);
            }
            QStringList sorted = rows;
            sorted.sort();
            QCOMPARE(sorted, every);
            for (int r = 1; r < values.size(); ++r) {
                const QVariant &a = values.at(r - 1), &b = values.at(r);
                const bool inOrder = column == 4 ? (order == Qt::AscendingOrder ? a.toLongLong() <= b.toLongLong()
                                                                                : a.toLongLong() >= b.toLongLong())
                                                 : true;
                QVERIFY2(inOrder, qPrintable(what + u' ' + rows.join(QStringLiteral(" / "))));
            }
            if (column == 1) // the numbers are ASCII digits: in text order
                for (int r = 1; r < values.size(); ++r)
                    QVERIFY2(order == Qt::AscendingOrder ? values.at(r - 1).toString() <= values.at(r).toString()
                                                         : values.at(r - 1).toString() >= values.at(r).toString(),
                             qPrintable(what + u' ' + rows.join(QStringLiteral(" / "))));
        }
    }
}

// The case of the office: a cheque of 5,000,000 received in two instalments, typed on a Persian
// keyboard and then pasted from an older text, and paid on to the insurer in three, with its
// number typed in Persian digits once: one cheque on both lists, with its three payments and two
// receipts, cleared together.
void TstCheques::typedThenPasted()
{
    TestDb db;
    QVERIFY(db.ok());
    const PolicySaveResult r = saveNew(validEntry(makeParties(3)));
    QVERIFY(r.saved());
    const QString typedBank = QStringLiteral(u"\u0645\u0644\u06CC");                // ملی
    const QString typedBranch = QStringLiteral(u"\u0645\u0631\u06A9\u0632\u06CC");  // مرکزی, keheh typed
    save(ScheduleSide::Rec, recRowId(r.idRev, 1), 1, 2000000, QStringLiteral("8800"), typedBank, typedBranch);
    save(ScheduleSide::Rec, recRowId(r.idRev, 2), 1, 3000000, QStringLiteral("8800"), BankArabic, BranchArabic);
    save(ScheduleSide::Pay, payRowId(r.idRev, 1), 1, 1000000, QStringLiteral(u"\u06F8\u06F8\u06F0\u06F0"), typedBank,
         typedBranch);
    save(ScheduleSide::Pay, payRowId(r.idRev, 2), 1, 1500000, QStringLiteral("88 00"), BankArabic, BranchArabic);
    save(ScheduleSide::Pay, payRowId(r.idRev, 3), 1, 2500000, QStringLiteral("8800"), typedBank, BranchArabic);

    SqlListModel m;
    const QString typedStored = QStringLiteral(u"\u0645\u0631\u0643\u0632\u06CC"); // the keheh stored as kaf
    QCOMPARE(list(ScheduleSide::Pay, Cheques::State::All, m),
             QStringList{QStringLiteral("8800|%1|%2|%3|5000000|").arg(typedBank, typedStored, Date)});
    const Cheques::Identity paid = identityOf(m, 0);
    QCOMPARE(Cheques::documentCount(ScheduleSide::Pay, paid), std::optional<int>(3));
    QCOMPARE(Cheques::documentCount(ScheduleSide::Rec, paid), std::optional<int>(2));
    QCOMPARE(list(ScheduleSide::Rec, Cheques::State::All, m),
             QStringList{QStringLiteral("8800|%1|%2|%3|5000000|").arg(typedBank, typedStored, Date)});

    const Cheques::ClearResult c = Cheques::clear(paid, true, QStringLiteral("1400/09/01"));
    QVERIFY2(c.ok(), qPrintable(c.message));
    QCOMPARE(c.payments, 3);
    QCOMPARE(c.receipts, 2);
    QCOMPARE(cleared(QStringLiteral("tbl_Payments"), QStringLiteral("1400/09/01")), 3);
    QCOMPARE(cleared(QStringLiteral("tbl_Receives"), QStringLiteral("1400/09/01")), 2);
    QVERIFY(list(ScheduleSide::Pay, Cheques::State::NotPassed, m).isEmpty());
    QVERIFY(list(ScheduleSide::Rec, Cheques::State::NotPassed, m).isEmpty());
}

void TstCheques::window_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fromAtFault");
    QTest::addColumn<QString>("shownFrom");

    const QString tail = QStringLiteral("\r\r") + Please;
    QTest::newRow("one-digit month and day") << "1400/1 /5 " << "1400/12/29" << QString() << false << "1400/01/05";
    QTest::newRow("equal dates") << "1400/05/05" << "1400/05/05" << QString() << false << "1400/05/05";
    QTest::newRow("month 13 as start") << "1400/13/01" << "1400/12/29" << ReportTexts::BadFromDate + tail << true
                                       << "1400/13/01";
    QTest::newRow("month 13 as end") << "1400/01/01" << "1400/13/01" << ReportTexts::BadToDate + tail << false
                                     << "1400/01/01";
    QTest::newRow("start after end") << "1400/05/06" << "1400/05/05" << ReportTexts::ToBeforeFrom + tail << false
                                     << "1400/05/06";
    QTest::newRow("empty start") << "    /  /  " << "1400/05/05" << ReportTexts::BadFromDate + tail << true
                                 << "0000/00/00";
}

void TstCheques::window()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(bool, fromAtFault);
    QFETCH(QString, shownFrom);
    const ReportWindow w = ReportWindow::check(from, to);
    QCOMPARE(w.ok, message.isEmpty());
    QCOMPARE(w.message, message);
    QCOMPARE(w.fromAtFault, fromAtFault);
    QCOMPARE(w.from, shownFrom);
}

QTEST_GUILESS_MAIN(TstCheques)
#include "tst_cheques.moc"
