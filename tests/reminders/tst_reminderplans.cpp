// The nine reminder lists open on an index: on a small generated office, with the windows its
// settings give around its latest issue date, the statement of each list's first page (as the list
// model runs it, with the category's condition and first order) is planned without a full scan of
// the policies, revisions, instalments or settlements and without sorting the whole result for its
// ORDER BY, before and after ANALYZE has given the planner the office's figures. Two lists sort
// what an index search of their own condition finds: the birthdays of the window (a few dozen
// customers a day at office size) and the revisions of the flagged policies; reading them in order
// instead would walk every customer or every revision.
#include "planfaults.h"
#include "planoffice.h"
#include "admin/settingsstore.h"
#include "common/database.h"
#include "common/jalali.h"
#include "platform/sqllistmodel.h"
#include "reminders/reminderlists.h"

#include <QtTest>

namespace {

// What is wrong with the plan; empty when nothing is. `sortedSearch`: a sort is allowed after a
// search on that index.
QString planFault(const QString &sql, const QVariantList &values, const QString &sortedSearch, QString *planText)
{
    PlanCheck::Rules rules;
    rules.sortedSearch = sortedSearch;
    return PlanCheck::fault(sql, values, rules, planText);
}

} // namespace

class TstReminderPlans : public QObject
{
    Q_OBJECT

    PlanOffice m_office;
    ReminderWindows m_windows;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_office.make(&error), qPrintable(error));
        QCOMPARE(Db::openDatabase(m_office.path()), Db::OpenResult::Ok);
        const auto days = SettingsStore::readReminderDays();
        QVERIFY(days.has_value());
        m_windows = ComputeReminderWindows(*days, DateFromJalali(PlanOffice::today()));
        Db::closeAll();
    }

    void firstPageOnAnIndex_data()
    {
        QTest::addColumn<bool>("analyzed");
        QTest::addColumn<int>("kind");
        for (bool analyzed : {false, true})
            for (ReminderKind k : AllReminderKinds)
                QTest::addRow("%s%s", qPrintable(ReminderList::of(k, m_windows).title + QString::number(indexOf(k))),
                              analyzed ? " after ANALYZE" : "")
                    << analyzed << int(k);
    }

    void firstPageOnAnIndex()
    {
        QFETCH(bool, analyzed);
        QFETCH(int, kind);
        QVERIFY(m_office.openCopy(analyzed));
        const ReminderList l = ReminderList::of(ReminderKind(kind), m_windows);
        SqlListModel m;
        l.applyTo(m);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QString plan;
        QString sortedSearch;
        if (l.kind == ReminderKind::Birthdays)
            sortedSearch = QStringLiteral("ix_Customer_BirthMonthDay");
        else if (l.kind == ReminderKind::CouponLack)
            sortedSearch = QStringLiteral("ix_Ins_CouponLack");
        const QString fault = planFault(m.statement(), l.filter.values, sortedSearch, &plan);
        // A page after the first starts at its place too (small pages: the office is small).
        m.setBatchSize(5);
        QVERIFY(m.refresh());
        QVariantList nextValues;
        const QString next = m.nextPageStatement(&nextValues);
        // The page starts after the last row by the list's keys, not by stepping over the rows before.
        QVERIFY2(next != m.statement(), qPrintable(m.statement()));
        QString nextPlan;
        const QString nextFault = next.isEmpty() ? QString() : planFault(next, nextValues, sortedSearch, &nextPlan);
        Db::closeAll();
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + m.statement() + u'\n' + plan));
        QVERIFY2(nextFault.isEmpty(), qPrintable(nextFault + u'\n' + next + u'\n' + nextPlan));
    }
};

QTEST_MAIN(TstReminderPlans)
#include "tst_reminderplans.moc"
