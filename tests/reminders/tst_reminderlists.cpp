// The nine reminder lists on one small office whose rows lie on and just outside both bounds of
// every window, with the rows a list must leave out (settled, nothing owed, cancelled, the other
// group) and the ones it computes columns for (partly paid, discounted, prepayment, endorsement):
// the rows each list shows, read through the list model as the forms read them, against the
// dashboard's count of the same category; the computed columns; the birthday windows; and the SMS
// hand-over selecting the same customers as the list.
#include "common/jalali.h"
#include "officerows.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "reminders/reminderlists.h"
#include "sms/smslists.h"
#include "testdb.h"

#include <QSet>
#include <QTest>

using namespace OfficeRows;

namespace {

ReminderWindows testWindows() { return sampleWindows(); }

QString day(const QString &d, int n) { return JalaliAddDays(d, n); }

int scalarInt(const QString &sql)
{
    SqlQuery q(sql);
    if (!q.exec() || !q.next())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.value(0).toInt();
}

int receiptWithDiscount(int idRecGhest, qint64 amount, qint64 discount)
{
    return insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount)"
                                 " VALUES (?, 2, '1402/04/01', ?, ?)"),
                  {idRecGhest, amount, discount});
}

// The branch as typed on a Persian keyboard (keheh, Persian yeh) unless given.
const QString Branch = QStringLiteral(u"\u0645\u0631\u06A9\u0632\u06CC");
// As the release before this one stored it: Arabic kaf and yeh.
const QString BranchArabic = QStringLiteral(u"\u0645\u0631\u0643\u0632\u064A");

int chequeReceipt(int idRecGhest, const QString &date, qint64 amount, const QString &no, const QString &bank,
                  const QString &branch = Branch)
{
    return insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, No_Fish,"
                                 " Bank_Name, Shobe_Name) VALUES (?, 1, ?, ?, ?, ?, ?)"),
                  {idRecGhest, date, amount, no, bank, branch});
}

int chequePayment(int idPayGhest, const QString &date, qint64 amount, const QString &no, const QString &bank,
                  const QString &branch = Branch)
{
    return insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment, No_Fish,"
                                 " Bank_Name, Shobe_Name) VALUES (?, 1, ?, ?, ?, ?, ?)"),
                  {idPayGhest, date, amount, no, bank, branch});
}

// The office. Labels in the comments are what the lists must show.
void buildOffice(const ReminderWindows &w)
{
    const int cust = customer(QStringLiteral("مشتری"), QStringLiteral("1365/06/15"));
    const int vis = visitor(1, QStringLiteral("بازاریاب"));
    const int com = company(QStringLiteral("بیمه"));
    const int fire = line(com, 3, QStringLiteral("آتش"));
    const int motor = line(com, 1, QStringLiteral("ثالث"));
    const int life = line(com, 5, QStringLiteral("عمر"));

    const QString ga = w.DateAfter_Ghest, gb = w.DateBefor_Ghest;
    const Policy p1 = policy(fire, cust, vis, QStringLiteral("P1"));
    for (const char *side : {"pay", "rec"}) {
        instalment(side, p1.idRev, 0, ga, 500);                // P1/0/prepayment: on the lower bound
        instalment(side, p1.idRev, 1, day(ga, -1), 100);       // a day early: out
        instalment(side, p1.idRev, 2, gb, 1000000);            // P1/0/2: on the upper bound
        instalment(side, p1.idRev, 3, day(gb, 1), 100);        // a day late: out
        instalment(side, p1.idRev, 4, day(ga, 3), 100, true);  // settled: out
        instalment(side, p1.idRev, 5, day(ga, 3), 0);          // nothing owed: out
    }
    // Partly settled: 250,000 paid of 1,000,000; received 600,000 with a discount of 100,000.
    const int pay2 = scalarInt(QStringLiteral("SELECT idPayGhest FROM tbl_pay_Aghsat WHERE pay_Ghest_No = 2"));
    const int rec2 = scalarInt(QStringLiteral("SELECT idRecGhest FROM tbl_rec_Aghsat WHERE rec_Ghest_No = 2"));
    payment(pay2, 2, QStringLiteral("1402/04/01"), 250000, QString());
    receiptWithDiscount(rec2, 600000, 100000);
    // Settled by receipts and a discount together: its flag is set and it stays out.
    const int rec6 = instalment("rec", p1.idRev, 6, day(ga, 4), 1000000, true);
    receiptWithDiscount(rec6, 600000, 400000);

    // An endorsement's instalment: P1/1/1.
    const int e1 = endorsement(p1.idIns, QStringLiteral("1"));
    instalment("pay", e1, 1, day(ga, 2), 50);
    instalment("rec", e1, 1, day(ga, 2), 50);
    // A cancelled policy: out of every instalment list.
    const Policy pv = policy(fire, cust, vis, QStringLiteral("V1"), 1);
    instalment("pay", pv.idRev, 1, ga, 100);
    instalment("rec", pv.idRev, 1, ga, 100);
    // A motor policy: M1/0/1, its cheque paid twice below.
    const Policy pm = policy(motor, cust, vis, QStringLiteral("M1"), 0, true);
    const int m1 = instalment("pay", pm.idRev, 1, gb, 300);
    payment(m1, 2, QStringLiteral("1402/04/01"), 1, QString()); // with the cheques below: 101 of 300
    const int m2 = instalment("pay", pm.idRev, 2, QStringLiteral("1401/01/01"), 100, true);
    const int mr = instalment("rec", pm.idRev, 1, QStringLiteral("1401/01/01"), 100, true);
    endorsement(pm.idIns, QStringLiteral("1"));

    // Life: in the life window only (which holds the non-life window).
    const Policy pl = policy(life, cust, vis, QStringLiteral("L1"));
    const QString la = w.DateAfter_Life, lb = w.DateBefor_Life;
    for (const char *side : {"pay", "rec"}) {
        instalment(side, pl.idRev, 1, la, 100);          // L1/0/1
        instalment(side, pl.idRev, 2, lb, 100);          // L1/0/2
        instalment(side, pl.idRev, 3, day(lb, 1), 100);  // out
    }

    // Renewals by end date.
    const QString ra = w.DateAfter_Repeat, rb = w.DateBefor_Repeat;
    policy(fire, cust, vis, QStringLiteral("R1"), 0, false, day(ra, -1));  // out
    policy(fire, cust, vis, QStringLiteral("R2"), 0, false, ra);           // R2
    policy(fire, cust, vis, QStringLiteral("R3"), 0, false, rb);           // R3
    policy(fire, cust, vis, QStringLiteral("R4"), 0, false, day(rb, 1));   // out
    policy(fire, cust, vis, QStringLiteral("R5"), 0, false, ra, {}, true); // not to renew: out
    policy(fire, cust, vis, QStringLiteral("R6"), 1, true, day(ra, 5));    // cancelled: R6 (and its coupon)
    policy(life, cust, vis, QStringLiteral("R7"), 0, false, day(ra, 6));   // life: R7
    const Policy r8 = policy(fire, cust, vis, QStringLiteral("R8"));
    endorsement(r8.idIns, QStringLiteral("1"), day(ra, 7));                // endorsement: out

    // Cheques. c2 pays two instalments: one cheque of 30, its branch typed once and pasted in the
    // older spelling once; c9 is a customer's cheque passed on, received as an older release
    // stored it and paid on as typed now.
    const QString ka = w.DateAfter_Check, kb = w.DateBefor_Check;
    chequePayment(m1, day(ka, -1), 10, QStringLiteral("c1"), QStringLiteral("ملت"));  // out
    chequePayment(m1, ka, 10, QStringLiteral("c2"), QStringLiteral("ملت"));
    chequePayment(m2, ka, 20, QStringLiteral("c2"), QStringLiteral("ملت"), BranchArabic);
    chequePayment(m1, kb, 10, QStringLiteral("c3"), QStringLiteral("ملت"));
    chequePayment(m1, day(kb, 1), 10, QStringLiteral("c4"), QStringLiteral("ملت"));  // out
    payment(m1, 1, day(ka, 2), 10, QStringLiteral("c5"), QStringLiteral("1402/05/20")); // cleared: out
    payment(m1, 2, day(ka, 2), 10, QStringLiteral("c6"));                                // a slip: out
    chequePayment(m1, day(ka, 3), 40, QStringLiteral("c9"), QStringLiteral("بانک 'ملی'"));
    chequeReceipt(mr, day(ka, 3), 40, QStringLiteral("c9"), QStringLiteral(u"\u0628\u0627\u0646\u0643 '\u0645\u0644\u064A'"),
                  BranchArabic);
    chequeReceipt(mr, kb, 15, QStringLiteral("r1"), QStringLiteral("ملت"));
    chequeReceipt(mr, day(kb, 1), 15, QStringLiteral("r2"), QStringLiteral("ملت"));     // out
}

// One text per row naming it, in the list's order.
QStringList labels(const ReminderList &l)
{
    SqlListModel m;
    l.applyTo(m);
    if (!m.refresh())
        qFatal("list failed: %s", qPrintable(m.lastError().text()));
    QStringList out;
    const QList<ListColumn> &cols = m.columns();
    auto at = [&](const QVariantList &row, const char *field) {
        return row.value(ColumnIndex(cols, QString::fromLatin1(field))).toString();
    };
    QSqlError error;
    const bool ok = m.forEachRow(
        [&](const QVariantList &row) {
            switch (l.kind) {
            case ReminderKind::Renewals:
                out << at(row, "InsNo");
                break;
            case ReminderKind::CouponLack:
                out << at(row, "InsNo") + u'/' + at(row, "Rev");
                break;
            case ReminderKind::ChequePayments:
                out << at(row, "No_Fish") + u'=' + at(row, "Payment_Sum");
                break;
            case ReminderKind::ChequeReceives:
                out << at(row, "No_Fish") + u'=' + at(row, "Receive_Sum");
                break;
            case ReminderKind::Birthdays:
                out << at(row, "Cust_Family");
                break;
            default:
                out << at(row, "InsNo") + u'/' + at(row, "Rev") + u'/' + at(row, "GhestNo");
            }
            return true;
        },
        &error);
    if (!ok)
        qFatal("list failed: %s", qPrintable(error.text()));
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class TstReminderLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDb>();
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    }
    void cleanup() { m_db.reset(); }

    // Every list against its dashboard count: equal, but for a cheque paying two instalments (two
    // rows counted, one cheque listed) and a flagged policy with an endorsement (one policy
    // counted, two revisions listed).
    void listedRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("dashboard");
        const QString pre = QStringLiteral("پیش پرداخت");
        auto add = [](const char *name, ReminderKind k, const QStringList &rows, int count) {
            QTest::newRow(name) << int(k) << rows << count;
        };
        const QStringList nonLifePay = {QStringLiteral("P1/0/") + pre, QStringLiteral("P1/0/2"), QStringLiteral("P1/1/1"),
                                        QStringLiteral("M1/0/1")};
        add("payables", ReminderKind::Payments, nonLifePay, 4);
        add("receivables", ReminderKind::Receives,
            {QStringLiteral("P1/0/") + pre, QStringLiteral("P1/0/2"), QStringLiteral("P1/1/1")}, 3);
        add("life payables", ReminderKind::LifePayments, {QStringLiteral("L1/0/1"), QStringLiteral("L1/0/2")}, 2);
        add("life receivables", ReminderKind::LifeReceives, {QStringLiteral("L1/0/1"), QStringLiteral("L1/0/2")}, 2);
        add("renewals", ReminderKind::Renewals,
            {QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R6"), QStringLiteral("R7")}, 4);
        add("cheques paid", ReminderKind::ChequePayments,
            {QStringLiteral("c2=30"), QStringLiteral("c9=40"), QStringLiteral("c3=10")}, 4);
        add("cheques received", ReminderKind::ChequeReceives, {QStringLiteral("c9=40"), QStringLiteral("r1=15")}, 2);
        add("coupons", ReminderKind::CouponLack,
            {QStringLiteral("M1/0"), QStringLiteral("M1/1"), QStringLiteral("R6/0")}, 2);
    }

    void listedRows()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        QFETCH(int, dashboard);
        const ReminderWindows w = testWindows();
        buildOffice(w);
        const ReminderKind k = ReminderKind(kind);
        const ReminderList l = ReminderList::of(k, w);
        const QStringList listed = labels(l);
        // The renewal list has no order; the others are checked in theirs where it matters below.
        QCOMPARE(sorted(listed), sorted(rows));
        QCOMPARE(ReminderSelection::of(k, w).count(), std::optional<int>(dashboard));
    }

    // The instalment lists in due-date order, and the cheque list by cheque date.
    void firstOrder()
    {
        const ReminderWindows w = testWindows();
        buildOffice(w);
        const QString pre = QStringLiteral("پیش پرداخت");
        QCOMPARE(labels(ReminderList::of(ReminderKind::Payments, w)),
                 QStringList({QStringLiteral("P1/0/") + pre, QStringLiteral("P1/1/1"), QStringLiteral("P1/0/2"),
                              QStringLiteral("M1/0/1")}));
        QCOMPARE(labels(ReminderList::of(ReminderKind::ChequePayments, w)),
                 QStringList({QStringLiteral("c2=30"), QStringLiteral("c9=40"), QStringLiteral("c3=10")}));
        QCOMPARE(labels(ReminderList::of(ReminderKind::CouponLack, w)).constFirst(), QStringLiteral("R6/0"));
    }

    // What the instalment lists compute per row: the sums, what is settled and what remains, and
    // the shares as the list shows them (two decimals half to even, no trailing zeros, a blank
    // before a share that is not negative; "0%" and "100%" where nothing has been settled yet).
    void computedColumns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QVariantMap>("values");
        auto add = [](const char *name, ReminderKind k, const QString &row, const QVariantMap &v) {
            QTest::newRow(name) << int(k) << row << v;
        };
        add("partly paid", ReminderKind::Payments, QStringLiteral("P1/0/2"),
            {{"SumOfPayment", 250000}, {"PercentOfPayment", " 25%"}, {"Remain", 750000}, {"PercentOfRemain", " 75%"},
             {"pay_Ghest_Cost", 1000000}, {"Cust_FN", QStringLiteral("مشتری، نام")},
             {"Vis_FN", QStringLiteral("بازاریاب، نام")}, {"pay_Ghest_No", 2}});
        add("nothing paid", ReminderKind::Payments, QStringLiteral("P1/1/1"),
            {{"SumOfPayment", 0}, {"PercentOfPayment", "0%"}, {"Remain", 50}, {"PercentOfRemain", "100%"}});
        add("a third paid", ReminderKind::Payments, QStringLiteral("M1/0/1"),
            {{"SumOfPayment", 101}, {"PercentOfPayment", " 33.67%"}, {"Remain", 199}, {"PercentOfRemain", " 66.33%"}});
        add("received with a discount", ReminderKind::Receives, QStringLiteral("P1/0/2"),
            {{"SumOfReceive", 600000}, {"PercentOfReceive", " 60%"}, {"SumOfRec_Discount", 100000},
             {"PercentOfDiscount", " 10%"}, {"Tasviye", 700000}, {"PercentOfTasviye", " 70%"}, {"Remain", 300000},
             {"PercentOfRemain", " 30%"}});
        add("nothing received", ReminderKind::Receives, QStringLiteral("P1/1/1"),
            {{"SumOfReceive", 0}, {"PercentOfReceive", "0%"}, {"SumOfRec_Discount", 0}, {"PercentOfDiscount", " 0%"},
             {"Tasviye", 0}, {"PercentOfTasviye", " 0%"}, {"Remain", 50}, {"PercentOfRemain", " 100%"},
             {"Rev", QStringLiteral("1")}});
    }

    void computedColumns()
    {
        QFETCH(int, kind);
        QFETCH(QString, row);
        QFETCH(QVariantMap, values);
        const ReminderWindows w = testWindows();
        buildOffice(w);
        const ReminderKind k = ReminderKind(kind);
        const ReminderList l = ReminderList::of(k, w);
        const QStringList rows = labels(l);
        const int r = rows.indexOf(row);
        QVERIFY2(r >= 0, qPrintable(rows.join(u',')));
        SqlListModel m;
        l.applyTo(m);
        QVERIFY(m.refresh());
        QHash<QString, QString> none;
        for (const ReminderLists::PercentColumn &p : ReminderLists::percentColumns(k))
            none.insert(p.field, p.noneText);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const QVariant got = m.value(r, it.key());
            if (none.contains(it.key()))
                QCOMPARE(ReminderLists::percentText(got, none.value(it.key())), it.value().toString());
            else
                QCOMPARE(got.toString(), it.value().toString());
        }
    }

    // The life variant hides the subject columns; the non-life one shows them.
    void lifeHidesSubject()
    {
        for (ReminderKind k : {ReminderKind::Payments, ReminderKind::LifePayments, ReminderKind::Receives,
                               ReminderKind::LifeReceives}) {
            const ReminderList l = ReminderList::of(k, testWindows());
            for (const char *f : {"Subject_Name", "Subject_No"}) {
                const int c = ColumnIndex(l.columns, QString::fromLatin1(f));
                QVERIFY(c >= 0);
                QCOMPARE(l.columns.at(c).visible, !ReminderLists::isLifeKind(k));
            }
        }
    }

    // Birthdays by month and day within the window, in order of the full birth date; the SMS
    // hand-over of the list selects the same customers in the sending form's own list.
    void birthdays_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("same year") << QStringLiteral("1402/05/10") << QStringLiteral("1402/05/20")
                                   << QStringList{QStringLiteral("b1365-0510"), QStringLiteral("b1370-0520")};
        // 1403 is a leap year: Esfand 30 of 1403 exists, of 1402 it does not; both birthdays are listed.
        QTest::newRow("new year") << QStringLiteral("1402/12/25") << QStringLiteral("1403/01/05")
                                  << QStringList{QStringLiteral("b1340-1229"), QStringLiteral("b1375-1230"),
                                                 QStringLiteral("b1380-0105"), QStringLiteral("b1399-1230")};
        QTest::newRow("Esfand's end") << QStringLiteral("1402/12/20") << QStringLiteral("1402/12/29")
                                      << QStringList{QStringLiteral("b1340-1229"), QStringLiteral("b1380-1224")};
        QTest::newRow("whole leap Esfand") << QStringLiteral("1403/12/20") << QStringLiteral("1403/12/30")
                                           << QStringList{QStringLiteral("b1340-1229"), QStringLiteral("b1375-1230"),
                                                          QStringLiteral("b1380-1224"), QStringLiteral("b1399-1230")};
    }

    void birthdays()
    {
        QFETCH(QString, after);
        QFETCH(QString, before);
        QFETCH(QStringList, listed);
        for (const char *bd : {"1365/05/10", "1370/05/20", "1360/05/21", "1360/05/09", "1340/12/29", "1375/12/30",
                               "1399/12/30", "1380/01/05", "1380/01/06", "1380/12/24"})
            customer(QStringLiteral("b") + QString::fromLatin1(bd).remove(u'/').insert(4, u'-'), QString::fromLatin1(bd));
        customer(QStringLiteral("no date"), QStringLiteral("0000/00/00"));
        customer(QStringLiteral("empty"), QString());
        ReminderWindows w;
        w.DateAfter_Tavalod = after;
        w.DateBefor_Tavalod = before;
        const ReminderList l = ReminderList::of(ReminderKind::Birthdays, w);
        // In order of the full birth date: the oldest first.
        QCOMPARE(labels(l), listed);
        QCOMPARE(ReminderSelection::of(ReminderKind::Birthdays, w).count(), std::optional<int>(listed.size()));

        const SmsListRequest r = l.smsRequest(true);
        QCOMPARE(r.source, SmsListSource::BirthdayReminders);
        QCOMPARE(r.fromDate, after);
        QCOMPARE(r.toDate, before);
        SqlListModel sms;
        SmsLists::setUp(&sms, SmsLists::customers(true), r);
        QVERIFY2(sms.refresh(), qPrintable(sms.lastError().text()));
        QStringList sent;
        sms.forEachRow([&](const QVariantList &row) {
            sent << row.value(sms.columnIndex(QStringLiteral("Cust_Family"))).toString();
            return true;
        });
        QCOMPARE(sorted(sent), sorted(listed));
    }

    // Each list hands its own condition and window to its sending form, which then lists the same
    // documents; the received cheques hand nothing over.
    void smsHandOver_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("life");
        QTest::newRow("payables") << int(ReminderKind::Payments) << int(SmsListSource::PayableReminders) << false;
        QTest::newRow("life receivables") << int(ReminderKind::LifeReceives) << int(SmsListSource::ReceivableReminders)
                                          << true;
        QTest::newRow("renewals") << int(ReminderKind::Renewals) << int(SmsListSource::RenewalReminders) << false;
        QTest::newRow("coupons") << int(ReminderKind::CouponLack) << int(SmsListSource::CouponLackReminders) << false;
        QTest::newRow("cheques paid") << int(ReminderKind::ChequePayments)
                                      << int(SmsListSource::ChequePaymentReminders) << false;
        QTest::newRow("cheques received") << int(ReminderKind::ChequeReceives) << int(SmsListSource::None) << false;
    }

    void smsHandOver()
    {
        QFETCH(int, kind);
        QFETCH(int, source);
        QFETCH(bool, life);
        const ReminderWindows w = testWindows();
        buildOffice(w);
        const ReminderList l = ReminderList::of(ReminderKind(kind), w);
        const SmsListRequest r = l.smsRequest(true);
        QCOMPARE(int(r.source), source);
        QCOMPARE(r.life, life);
        QVERIFY(!l.smsRequest(false).selectsRows());
        if (r.source == SmsListSource::None) {
            QVERIFY(!r.selectsRows());
            return;
        }
        QCOMPARE(r.fromDate, l.window.after);
        QCOMPARE(r.toDate, l.window.before);
        const SmsLists::DocumentJoins documents{documentChainFrom, PolicyNumberColumn};
        SmsListSpec spec;
        switch (r.source) {
        case SmsListSource::PayableReminders:
            spec = SmsLists::payables(documents);
            break;
        case SmsListSource::ReceivableReminders:
            spec = SmsLists::receivables(documents);
            break;
        case SmsListSource::ChequePaymentReminders:
            spec = SmsLists::chequePayments(documents);
            break;
        default:
            spec = SmsLists::repeat(documents);
        }
        SqlListModel sms;
        SmsLists::setUp(&sms, spec, r);
        QVERIFY2(sms.refresh(), qPrintable(sms.lastError().text()));
        // The instalment, renewal and coupon forms list one row per document; the cheque form one
        // per cheque and customer (one customer here).
        QCOMPARE(sms.totalRows(), qint64(labels(l).size()));
    }

    // The row a list is put back on after it runs again: by its key, a cheque by its identity with
    // its texts as the search sees them (either yeh or kaf, Persian or ASCII digits), its date as
    // stored, and no NULL the same as an empty text.
    void sameRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantList>("a");
        QTest::addColumn<QVariantList>("b");
        QTest::addColumn<bool>("same");
        const int cheque = int(ReminderKind::ChequePayments);
        const QString date = QStringLiteral("1402/05/10");
        const QVariantList c{QStringLiteral("123"), QStringLiteral("ملي"), QStringLiteral("مركزي"), date};
        QTest::addRow("instalment") << int(ReminderKind::Payments) << QVariantList{7} << QVariantList{7} << true;
        QTest::addRow("another instalment") << int(ReminderKind::Payments) << QVariantList{7} << QVariantList{8} << false;
        QTest::addRow("no row") << int(ReminderKind::Birthdays) << QVariantList{} << QVariantList{} << false;
        QTest::addRow("cheque as stored") << cheque << c << c << true;
        QTest::addRow("cheque, Persian yeh and kaf, Persian digits")
            << cheque << c
            << QVariantList{QStringLiteral("۱۲۳"), QStringLiteral("ملی"), QStringLiteral("مرکزی"), date} << true;
        QTest::addRow("cheque received, another number")
            << int(ReminderKind::ChequeReceives) << c
            << QVariantList{QStringLiteral("124"), QStringLiteral("ملي"), QStringLiteral("مركزي"), date} << false;
        QTest::addRow("cheque, another date")
            << cheque << c
            << QVariantList{QStringLiteral("123"), QStringLiteral("ملي"), QStringLiteral("مركزي"),
                            QStringLiteral("1402/05/11")}
            << false;
        QTest::addRow("cheque, no bank against an empty one")
            << cheque << QVariantList{QStringLiteral("123"), QVariant(), QStringLiteral("مركزي"), date}
            << QVariantList{QStringLiteral("123"), QStringLiteral(""), QStringLiteral("مركزي"), date} << false;
    }
    void sameRow()
    {
        QFETCH(int, kind);
        QFETCH(QVariantList, a);
        QFETCH(QVariantList, b);
        QFETCH(bool, same);
        QCOMPARE(ReminderLists::sameRow(static_cast<ReminderKind>(kind), a, b), same);
        QCOMPARE(ReminderLists::sameRow(static_cast<ReminderKind>(kind), b, a), same);
    }
};

QTEST_MAIN(TstReminderLists)
#include "tst_reminderlists.moc"
