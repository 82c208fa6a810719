// The financial lists open on an index: on a small generated office, the statement of each list's
// first page (as the list model runs it, with the list's condition and first order) is planned
// without a full scan of the policies, revisions, instalments or settlements and, where the order
// is a column, without sorting the whole result for its ORDER BY; before and after ANALYZE.
// The per-policy dues' own statement finds the window's instalments by their index and sorts their
// groups (each row sums a revision's open instalments of the window, and the payable side opens by
// the remainder); sorted by policy number they are read policy by policy without any sort.
#include "planfaults.h"
#include "planoffice.h"
#include "common/database.h"
#include "finance/cheques.h"
#include "finance/duelists.h"
#include "finance/officeday.h"
#include "finance/policydues.h"
#include "finance/settlementlists.h"
#include "platform/sqllistmodel.h"

#include <QtTest>

namespace {

// What is wrong with the plan; empty when nothing is. `sorts`: the list is allowed to sort what
// its condition finds.
QString planFault(const QString &sql, const QVariantList &values, bool sorts, QString *planText)
{
    PlanCheck::Rules rules;
    rules.sortAllowed = sorts;
    rules.aliases = true; // the per-policy dues read their instalments under an alias of their own
    return PlanCheck::fault(sql, values, rules, planText);
}

struct ListCase
{
    QString select;
    QList<ListColumn> columns;
    SqlFilter filter;
    QString groupBy;
    QString initialSort;
    Qt::SortOrder order = Qt::DescendingOrder;
    QString tieBreak;
    bool sorts = false;
};

const QString From = QStringLiteral("1404/01/01");
const QString To = QStringLiteral("1404/12/29");

ListCase listCase(int which)
{
    const auto dues = [](ScheduleSide side, bool visitor) {
        SqlFilter f = DueLists::dueFilter(side, From, To, false);
        if (visitor)
            f = f && SqlFilter{QStringLiteral("tbl_Visitors.idVs = ?"), {3}};
        return ListCase{DueLists::listSql(side), DueLists::listColumns(side), f, QString(),
                        DueLists::initialSort(side), Qt::DescendingOrder, DueLists::tieBreak(side), false};
    };
    const auto moved = [](ScheduleSide side) {
        return ListCase{SettlementLists::listSql(side), SettlementLists::listColumns(side),
                        SettlementLists::listFilter(side, From, To), QString(), SettlementLists::initialSortField(side),
                        Qt::DescendingOrder, SettlementLists::tieBreak(side), false};
    };
    const auto perPolicy = [](ScheduleSide side) {
        return ListCase{PolicyDues::listSql(side), PolicyDues::listColumns(side), PolicyDues::listFilter(side, From, To),
                        PolicyDues::groupBy(side), PolicyDues::initialSort(side), Qt::AscendingOrder,
                        PolicyDues::tieBreak(), true};
    };
    // The cheques grouped by their identity, latest first: the grouping read from the cheque-list
    // index backwards, for every state.
    const auto cheques = [](ScheduleSide side, Cheques::State state) {
        return ListCase{Cheques::listSelect(side), Cheques::listColumns(side),
                        Cheques::listFilter(side, From, To, state), Cheques::listGroupBy(side),
                        Cheques::dateField(side), Qt::DescendingOrder, Cheques::listTieBreak(), false};
    };
    switch (which) {
    case 8: return cheques(ScheduleSide::Pay, Cheques::State::All);
    case 9: return cheques(ScheduleSide::Rec, Cheques::State::NotPassed);
    case 10: return cheques(ScheduleSide::Pay, Cheques::State::Passed);
    case 0: return moved(ScheduleSide::Pay);
    case 1: return moved(ScheduleSide::Rec);
    case 2: return dues(ScheduleSide::Pay, false);
    case 3: return dues(ScheduleSide::Rec, false);
    case 4: return dues(ScheduleSide::Rec, true);
    case 5: return perPolicy(ScheduleSide::Pay);
    case 6: return perPolicy(ScheduleSide::Rec);
    case 7:
    default:
        return ListCase{OfficeDay::journalSql(), OfficeDay::journalColumns(),
                        OfficeDay::journalFilter(From, To, -1), QString(), OfficeDay::initialSort(),
                        Qt::AscendingOrder, OfficeDay::tieBreak(), false};
    }
}

const char *const Names[] = {"payments made",   "receipts made",       "payable dues",
                             "receivable dues", "a marketer's dues",   "payable per-policy dues",
                             "receivable per-policy dues", "office day journal",
                             "cheques paid",    "received cheques not cleared", "paid cheques cleared"};

} // namespace

class TstFinancePlans : public QObject
{
    Q_OBJECT

    PlanOffice m_office;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_office.make(&error), qPrintable(error));
    }

    void firstPageOnAnIndex_data()
    {
        QTest::addColumn<bool>("analyzed");
        QTest::addColumn<int>("which");
        for (bool analyzed : {false, true})
            for (int i = 0; i < int(std::size(Names)); ++i)
                QTest::addRow("%s%s", Names[i], analyzed ? " after ANALYZE" : "") << analyzed << i;
    }

    void firstPageOnAnIndex()
    {
        QFETCH(bool, analyzed);
        QFETCH(int, which);
        QVERIFY(m_office.openCopy(analyzed));
        const ListCase l = listCase(which);
        SqlListModel m;
        m.setQuery(l.select, l.columns);
        m.setFilter(l.filter);
        m.setGroupBy(l.groupBy);
        m.setDefaultOrder(m.columnIndex(l.initialSort), l.order);
        m.setTieBreak(l.tieBreak);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QString plan;
        const QString fault = planFault(m.statement(), l.filter.values, l.sorts, &plan);
        // A page after the first starts at its place too (small pages: the office is small).
        m.setBatchSize(5);
        QVERIFY(m.refresh());
        QVariantList nextValues;
        const QString next = m.nextPageStatement(&nextValues);
        QString nextPlan;
        const QString nextFault = next.isEmpty() ? QString() : planFault(next, nextValues, l.sorts, &nextPlan);
        Db::closeAll();
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + plan + u'\n' + m.statement()));
        QVERIFY2(nextFault.isEmpty(), qPrintable(nextFault + u'\n' + nextPlan + u'\n' + next));
    }

    // Sorted by policy number, the per-policy dues are read policy by policy: neither the grouping
    // nor the order sorts anything, on the first page or a later one, in either direction.
    void perPolicyDuesByNumber_data()
    {
        QTest::addColumn<bool>("analyzed");
        QTest::addColumn<bool>("pay");
        QTest::addColumn<bool>("descending");
        for (bool analyzed : {false, true})
            for (bool pay : {false, true})
                for (bool descending : {false, true})
                    QTest::addRow("%s%s%s", pay ? "payable" : "receivable", descending ? ", descending" : "",
                                  analyzed ? " after ANALYZE" : "")
                        << analyzed << pay << descending;
    }
    void perPolicyDuesByNumber()
    {
        QFETCH(bool, analyzed);
        QFETCH(bool, pay);
        QFETCH(bool, descending);
        QVERIFY(m_office.openCopy(analyzed));
        const ScheduleSide side = pay ? ScheduleSide::Pay : ScheduleSide::Rec;
        SqlListModel m;
        m.setQuery(PolicyDues::listSql(side), PolicyDues::listColumns(side));
        m.setFilter(PolicyDues::listFilter(side, From, To));
        m.setGroupBy(PolicyDues::groupBy(side));
        const int insNo = m.columnIndex(QStringLiteral("InsNo"));
        m.setDefaultOrder(insNo, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        m.setTieBreak(PolicyDues::tieBreak());
        m.setOrderedSelect(insNo, PolicyDues::policyOrderSql(side), PolicyDues::policyOrderGroupBy());
        m.setBatchSize(5);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QVariantList values, nextValues;
        const QString first = m.firstPageStatement(&values);
        const QString next = m.nextPageStatement(&nextValues);
        QVERIFY(!next.isEmpty());
        QStringList faults;
        for (const auto &[sql, bound] : {std::pair(first, values), std::pair(next, nextValues)}) {
            QString plan;
            QString fault = planFault(sql, bound, false, &plan);
            if (fault.isEmpty() && plan.contains(QLatin1String("TEMP B-TREE")))
                fault = QStringLiteral("sorts");
            if (fault.isEmpty() && !plan.contains(QLatin1String("ix_Ins_InForceNo")))
                fault = QStringLiteral("not in the order of the policy numbers");
            if (!fault.isEmpty())
                faults << fault + u'\n' + plan + u'\n' + sql;
        }
        Db::closeAll();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TstFinancePlans)
#include "tst_financeplans.moc"
