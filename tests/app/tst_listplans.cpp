// The lists that grow with the office open on an index: on a small generated office, the statement
// of each list's first page and of the page after it (read from the real forms, with their filters
// and default orders) is planned without a full scan of the policies, revisions or instalments and without sorting the
// whole result for its ORDER BY, before and after ANALYZE has given the planner the office's figures.
#include "msganswers.h"
#include "planfaults.h"
#include "planoffice.h"
#include "basedata/forms/basedataforms.h"
#include "common/database.h"
#include "common/globals.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policiesforms.h"
#include "common/forms/formregistry.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

struct ListStatement
{
    QString list;
    QString sql;
    QVariantList values;
    // The list may sort what a search of this index found (the few rows of one party or policy).
    QString sortedSearch;
};

// What is wrong with the plan of the statement; empty when nothing is. The policy lists' own
// aliases of the big tables count as the tables.
QString planFault(const ListStatement &s, QString *planText)
{
    PlanCheck::Rules rules;
    rules.bigTables = {QStringLiteral("tbl_Ins"), QStringLiteral("tbl_Rev"), QStringLiteral("tbl_pay_Aghsat"),
                       QStringLiteral("tbl_rec_Aghsat")};
    rules.aliases = true;
    rules.sortedSearch = s.sortedSearch;
    return PlanCheck::fault(s.sql, s.values, rules, planText);
}

} // namespace

class TstListPlans : public QObject
{
    Q_OBJECT

    PlanOffice m_office;
    MsgAnswers m_answers; // a message a form shows while it opens is answered, and its list is not run
    QList<ListStatement> m_lists;

    // Every run list model of the form, with the filter and order its first page runs with.
    void collect(const QString &list, QWidget *form, const QString &sortedSearch = QString())
    {
        QVERIFY2(form, qPrintable(list));
        int found = 0;
        for (SqlListModel *m : form->findChildren<SqlListModel *>()) {
            if (!m->isActive() || m->filter().condition == QLatin1String("1 = 0") ||
                m->filter().condition == QLatin1String("0 = 1"))
                continue;
            m_lists.append({list + QStringLiteral(" / ") + m->objectName(), m->statement(), m->filter().values,
                            sortedSearch});
            // A page after the first starts at its place on the same index (small pages, so that
            // the lists of the small office have one).
            m->setBatchSize(20);
            QVERIFY(m->refresh());
            QVariantList values;
            const QString next = m->nextPageStatement(&values);
            // The page starts after the last row by the list's keys, not by stepping over the
            // rows before it.
            QVERIFY2(next != m->statement(), qPrintable(list + QStringLiteral(": its pages step over")));
            if (!next.isEmpty())
                m_lists.append({list + QStringLiteral(" / ") + m->objectName() + QStringLiteral(" / next page"), next,
                                values, sortedSearch});
            ++found;
        }
        QVERIFY2(found > 0, qPrintable(list + QStringLiteral(": no list has run")));
    }

    template <class F> void open(const QString &list, const QString &name, F &&before)
    {
        open(list, name, before, [](QWidget *) {});
    }

    // `run` does on the open form what the user does before its list shows (a report button).
    template <class F, class R>
    void open(const QString &list, const QString &name, F &&before, R &&run, const QString &sortedSearch = QString())
    {
        before();
        std::unique_ptr<QWidget> form(FormRegistry::create(name));
        QVERIFY2(form, qPrintable(name));
        run(form.get());
        collect(list, form.get(), sortedSearch);
    }

    // The key of the party or policy with the most policies or endorsements: the longest list of its kind.
    static QVariant busiest(const QString &sql)
    {
        const std::optional<QVariant> v = scalar(sql);
        return v ? *v : QVariant();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_office.make(&error, 200, 600), qPrintable(error));
        QCOMPARE(Db::openDatabase(m_office.path()), Db::OpenResult::Ok);
        InitGlobals();
        registerBasedataForms();
        registerPoliciesForms();

        for (int g = 1; g <= 9; ++g)
            open(QStringLiteral("policies of group %1").arg(g), g == 5 ? QStringLiteral("Tfrm_Life_Ins") : QStringLiteral("Tfrm_Ins"),
                 [g] {
                     Vars().InsGroupIndex = g;
                     Vars().FormTitle = Vars().InsGroupNames[g];
                 });
        open(QStringLiteral("customers"), QStringLiteral("Tfrm_Customers"), [] {});
        open(QStringLiteral("customers without a policy"), QStringLiteral("Tfrm_Customers"),
             [] { Vars().GoalBazarMode = true; });
        Vars().GoalBazarMode = false;
        open(QStringLiteral("marketers"), QStringLiteral("Tfrm_Visitors"), [] {});
        open(QStringLiteral("insurers"), QStringLiteral("Tfrm_Company"), [] {});
        open(QStringLiteral("lines"), QStringLiteral("Tfrm_Ins_SubGroup"), [] {});
        const QVariant policy = busiest(QStringLiteral(
            "SELECT idIns FROM tbl_Rev WHERE idElType <> 0 GROUP BY idIns ORDER BY count(*) DESC, idIns LIMIT 1"));
        QVERIFY(policy.isValid());
        open(
            QStringLiteral("endorsements of a policy"), QStringLiteral("Tfrm_Revision"),
            [policy] {
                Vars().InsGroupIndex = 3;
                Vars().PolicyIdIns = policy.toInt();
            },
            // Either index of the revisions of a policy finds them; their few rows are sorted.
            [](QWidget *) {}, QStringLiteral("ux_Rev_Number|ix_Rev_Policy"));
        const QVariant customer = busiest(
            QStringLiteral("SELECT idCust FROM tbl_Ins GROUP BY idCust ORDER BY count(*) DESC, idCust LIMIT 1"));
        QVERIFY(customer.isValid());
        open(
            QStringLiteral("policies of a customer"), QStringLiteral("Tfrm_Customers_Statistics"),
            [customer] {
                Vars().CustomerListFromMenu = false;
                Vars().SelectedCustomerId = customer.toInt();
            },
            [](QWidget *) {}, QStringLiteral("ix_Ins_Customer"));
        for (const bool all : {true, false})
            open(all ? QStringLiteral("policies of every insurer") : QStringLiteral("policies of an insurer"),
                 QStringLiteral("Tfrm_Company_Statistics"), [] {}, [all](QWidget *form) {
                     if (!all) {
                         auto *box = form->findChild<QComboBox *>(QStringLiteral("txt_Company_Name"));
                         QVERIFY(box && box->count() > 1);
                         box->setCurrentIndex(1);
                     }
                     auto *report = form->findChild<QPushButton *>(QStringLiteral("cmd_Report"));
                     QVERIFY(report);
                     report->click();
                 });
        const QVariant marketer = busiest(QStringLiteral(
            "SELECT v.VisitorCode FROM tbl_Ins i JOIN tbl_Visitors v ON v.idVs = i.idVs "
            "GROUP BY v.idVs ORDER BY count(*) DESC, v.idVs LIMIT 1"));
        QVERIFY(marketer.isValid());
        open(QStringLiteral("policies of a marketer"), QStringLiteral("Tfrm_Visitors_Statistics"), [marketer] {
            Vars().OpenedFromVisitorsForm = true;
            Vars().SelectedVisitorCode = marketer.toInt();
        });
        Db::closeAll();
    }

    void firstPageOnAnIndex_data()
    {
        QTest::addColumn<bool>("analyzed");
        QTest::addColumn<int>("list");
        for (bool analyzed : {false, true})
            for (int i = 0; i < m_lists.size(); ++i)
                QTest::addRow("%s%s", qPrintable(m_lists.at(i).list), analyzed ? " after ANALYZE" : "") << analyzed << i;
    }

    void firstPageOnAnIndex()
    {
        QFETCH(bool, analyzed);
        QFETCH(int, list);
        QVERIFY(m_office.openCopy(analyzed));
        QString plan;
        const QString fault = planFault(m_lists.at(list), &plan);
        Db::closeAll();
        QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("\n") + m_lists.at(list).sql + QStringLiteral("\n") + plan));
    }
};

QTEST_MAIN(TstListPlans)
#include "tst_listplans.moc"
