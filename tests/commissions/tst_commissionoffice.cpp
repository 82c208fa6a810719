// One small office seen by every statement: a payment has the same figures in each, the totals of
// the per-payment report agree with the totals by group and with the statements per insurer and
// group, and the agency sees the payments a marketer cannot.
#include "commissionoffice.h"
#include "commissions/commissionmodel.h"
#include "commissions/commissiontotals.h"
#include "common/database.h"
#include "testdb.h"

#include <QMap>
#include <QSqlQuery>
#include <QtTest>

using namespace Commission;

namespace {

Selection window(Viewpoint v, int idVs = -1)
{
    return Office::year1402(v, idVs);
}

Statement run(const Selection &s, Order order = Order::ByPolicy)
{
    Statement st;
    const RunResult r = RunStatement(s, order, &st);
    if (!r.ok)
        qWarning("run failed: %s", qPrintable(r.error));
    return st;
}

const RowAmounts *amountsOf(const Statement &st, int idPay)
{
    for (const Row &r : st.rows)
        if (r.raw.idPay == idPay)
            return &r.amounts;
    return nullptr;
}

QString figures(const RowAmounts &a)
{
    QStringList out;
    for (Currency v : {a.payment, a.surcharge, a.maliatAfzoode, a.valueForCommission, a.commission,
                       a.maliatTaklifi, a.pureCommission})
        out << QString::number(v.raw());
    return out.join(u'|');
}

// The statements per insurer and group: the non-life statement of every insurer and non-life
// group, and the life statement of every insurer.
QList<Statement> perInsurerAndGroup(const Office::Ids &ids, Viewpoint v, int idVs)
{
    QList<Statement> out;
    for (int com : {ids.insurerA, ids.insurerB}) {
        for (int g = 1; g <= 9; ++g) {
            Selection s = window(v, idVs);
            s.idCom = com;
            s.idInsgr = g;
            s.kind = g == LifeGroup ? Kind::Life : Kind::NonLife;
            out << run(s);
        }
    }
    return out;
}

void compareWithinOneRial(Currency a, Currency b, const char *what)
{
    const qint64 d = a.roundedRialsHalfUp() - b.roundedRialsHalfUp();
    QVERIFY2(d >= -1 && d <= 1, qPrintable(QStringLiteral("%1: %2 and %3").arg(QLatin1String(what))
                                                .arg(a.roundedRialsHalfUp())
                                                .arg(b.roundedRialsHalfUp())));
}

} // namespace

class TestCommissionOffice : public QObject
{
    Q_OBJECT
private slots:
    void oneFigureSetPerPayment_data()
    {
        QTest::addColumn<int>("viewpoint");
        QTest::newRow("marketer") << int(Viewpoint::Marketer);
        QTest::newRow("agency") << int(Viewpoint::Agency);
    }
    void oneFigureSetPerPayment()
    {
        QFETCH(int, viewpoint);
        const Viewpoint v = Viewpoint(viewpoint);
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        const int idVs = v == Viewpoint::Marketer ? ids.marketer : -1;
        const Statement perPayment = run(window(v, idVs), Order::NonLifeThenLife);
        const QList<Statement> parts = perInsurerAndGroup(ids, v, idVs);
        int seen = 0;
        for (const Statement &part : parts)
            for (const Row &r : part.rows) {
                const RowAmounts *same = amountsOf(perPayment, r.raw.idPay);
                QVERIFY2(same, qPrintable(QStringLiteral("payment %1 missing").arg(r.raw.idPay)));
                QCOMPARE(figures(*same), figures(r.amounts));
                ++seen;
            }
        QCOMPARE(seen, perPayment.rows.size());
        // Non-life rows first, then life rows.
        bool lifeSeen = false;
        for (const Row &r : perPayment.rows) {
            QVERIFY(!lifeSeen || r.raw.isLife());
            lifeSeen = lifeSeen || r.raw.isLife();
        }
        QVERIFY(lifeSeen);
        // Each order as the statements define it, row after row.
        for (const Order order : {Order::NonLifeThenLife, Order::ByPolicy}) {
            const Statement st = run(window(v, idVs), order);
            QCOMPARE(st.rows.size(), perPayment.rows.size());
            for (int k = 1; k < st.rows.size(); ++k)
                QVERIFY2(ComesBefore(st.rows[k - 1].raw, st.rows[k].raw, order),
                         qPrintable(QStringLiteral("rows %1 and %2").arg(k - 1).arg(k)));
        }
    }

    void totalsAgree_data() { oneFigureSetPerPayment_data(); }
    void totalsAgree()
    {
        QFETCH(int, viewpoint);
        const Viewpoint v = Viewpoint(viewpoint);
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        const int idVs = v == Viewpoint::Marketer ? ids.marketer : -1;
        const StatementTotals perPayment = run(window(v, idVs), Order::NonLifeThenLife).totals;

        GroupTotals groups;
        QVERIFY(ComputeGroupTotals(window(v, idVs), &groups).ok);
        QCOMPARE(groups.rows.size(), 9);
        Currency pay, com, pure, with, vat;
        for (const GroupRow &g : groups.rows) {
            QVERIFY(AddFourDecimals(pay, g.totalPay));
            QVERIFY(AddFourDecimals(com, g.commission));
            QVERIFY(AddFourDecimals(pure, g.pureCommission));
            QVERIFY(AddFourDecimals(with, g.maliatTaklifi));
            QVERIFY(AddFourDecimals(vat, g.maliatAfzoode));
        }
        for (const auto &[a, b, what] : {std::tuple{perPayment.payments, pay, "payments"},
                                         std::tuple{perPayment.commission, com, "commission"},
                                         std::tuple{perPayment.pureCommission, pure, "payable"},
                                         std::tuple{perPayment.withholding, with, "withholding"},
                                         std::tuple{perPayment.valueAdded, vat, "value-added tax"},
                                         std::tuple{perPayment.payments, groups.grand.payments, "grand payments"},
                                         std::tuple{perPayment.pureCommission, groups.grand.pureCommission,
                                                    "grand payable"}})
            compareWithinOneRial(a, b, what);

        Currency sumPay, sumCom, sumPure, sumWith, sumVat;
        qint64 count = 0;
        for (const Statement &part : perInsurerAndGroup(ids, v, idVs)) {
            count += part.totals.count;
            QVERIFY(AddFourDecimals(sumPay, part.totals.payments));
            QVERIFY(AddFourDecimals(sumCom, part.totals.commission));
            QVERIFY(AddFourDecimals(sumPure, part.totals.pureCommission));
            QVERIFY(AddFourDecimals(sumWith, part.totals.withholding));
            QVERIFY(AddFourDecimals(sumVat, part.totals.valueAdded));
        }
        QCOMPARE(count, perPayment.count);
        compareWithinOneRial(perPayment.payments, sumPay, "statements' payments");
        compareWithinOneRial(perPayment.commission, sumCom, "statements' commission");
        compareWithinOneRial(perPayment.pureCommission, sumPure, "statements' payable");
        compareWithinOneRial(perPayment.withholding, sumWith, "statements' withholding");
        compareWithinOneRial(perPayment.valueAdded, sumVat, "statements' value-added tax");
    }

    // The decreasing endorsement lowers its group; the cancelled policy counts; the other
    // insurer's line without the marketer's share and the marketer without shares are the agency's
    // only; payments outside the window and life payments without shares are in nothing.
    void whoSeesWhat()
    {
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        const Statement marketer = run(window(Viewpoint::Marketer, ids.marketer));
        const Statement agency = run(window(Viewpoint::Agency));
        const Statement none = run(window(Viewpoint::Marketer, ids.noShares));
        // F-1 twice (one on the endorsement), M-1, and two years of each of L-1 to L-3.
        QCOMPARE(marketer.rows.size(), 9);
        QCOMPARE(agency.rows.size(), 11); // and F-2 of the other insurer, F-3 of the marketer without shares
        QVERIFY(none.rows.isEmpty());
        QCOMPARE(none.totals.payments, Currency());
        QVERIFY(!amountsOf(marketer, ids.otherInsurerPay));
        QVERIFY(amountsOf(agency, ids.otherInsurerPay));
        QVERIFY(amountsOf(marketer, ids.cancelledPay));
        const RowAmounts *dec = amountsOf(marketer, ids.decreasingPay);
        QVERIFY(dec);
        QVERIFY(dec->payment < Currency() && dec->commission < Currency() && dec->pureCommission < Currency() &&
                dec->maliatAfzoode < Currency());
        for (int k = 0; k < 3; ++k) {
            const RowAmounts *life = amountsOf(marketer, ids.lifePay[k]);
            QVERIFY(life);
            QCOMPARE(life->method, k + 1);
        }
        GroupTotals groups;
        QVERIFY(ComputeGroupTotals(window(Viewpoint::Marketer, ids.marketer), &groups).ok);
        QCOMPARE(groups.rows.at(2).idInsgr, 3);
        QCOMPARE(ShownRials(groups.rows.at(2).totalPay), Q_INT64_C(1500000 - 800000));
        QCOMPARE(ShownRials(groups.rows.at(1).totalPay), Q_INT64_C(0)); // group 2: nothing paid
        QCOMPARE(ShownRials(groups.rows.at(0).totalPay), Q_INT64_C(777777));
    }

    // The year total of a life row of methods 2 and 3 (read once per revision for all its years)
    // is the sum over the row's own revision and policy year, as a per-row sum in SQL gives it:
    // another revision's instalments in the same year, other years and unpaid instalments each
    // play their part or none as they should.
    void yearTotals()
    {
        TestDb db;
        Office::smallOffice();
        QSqlQuery q(Db::connection());
        QVERIFY(q.exec(QStringLiteral("SELECT tbl_Rev.idRev, tbl_Ins.idIns FROM tbl_Rev JOIN tbl_Ins"
                                      " ON tbl_Ins.idIns = tbl_Rev.idIns WHERE tbl_Ins.InsNo = 'L-2'")));
        QVERIFY(q.next());
        const int baseRev = q.value(0).toInt();
        // An endorsement of the method-2 policy with an instalment in year 1, half paid.
        const int endorsement = Office::endorsement(q.value(1).toInt(), 1, QStringLiteral("1"), 9000000, 30000000);
        Office::payment(Office::instalment(endorsement, 1, 600000, 0, 1), 300000, QStringLiteral("1402/04/01"));
        Office::instalment(endorsement, 2, 400000, 0, 1); // unpaid, still in the year

        const Statement agency = run(window(Viewpoint::Agency));
        QSqlQuery sum(Db::connection());
        QVERIFY(sum.prepare(QStringLiteral("SELECT SUM(pay_Ghest_Cost) FROM tbl_pay_Aghsat"
                                           " WHERE idRev = ? AND pay_nLifeYear = ?")));
        QMap<std::pair<int, int>, qint64> seen;
        for (const Row &row : agency.rows) {
            const RawRow &r = row.raw;
            if (!NeedsYearTotal(r)) {
                QVERIFY(!r.oneYearGhestCost);
                continue;
            }
            sum.addBindValue(r.idRev);
            sum.addBindValue(r.payLifeYear);
            QVERIFY(sum.exec() && sum.next());
            QVERIFY(r.oneYearGhestCost);
            QCOMPARE(*r.oneYearGhestCost, sum.value(0).toLongLong());
            seen.insert({r.idRev, r.payLifeYear}, *r.oneYearGhestCost);
        }
        QCOMPARE(seen.value({baseRev, 1}), Q_INT64_C(9000000));
        QCOMPARE(seen.value({baseRev, 2}), Q_INT64_C(7000000));
        QCOMPARE(seen.value({endorsement, 1}), Q_INT64_C(1000000));
        QCOMPARE(seen.size(), 5); // L-2 and L-3 in two years, and the endorsement's year
    }
};

QTEST_GUILESS_MAIN(TestCommissionOffice)
#include "tst_commissionoffice.moc"
