// The renewal lists and the issuance list open on an index: on a small generated office, the
// statement of each list's first page (as the list model runs it, with the list's condition and
// first order) is planned without a full scan of the policies, revisions, instalments or
// settlements and without sorting the whole result for its ORDER BY, before and after ANALYZE.
#include "planfaults.h"
#include "planoffice.h"
#include "policyreports/policyreports.h"
#include "common/database.h"
#include "platform/sqllistmodel.h"

#include <QtTest>

using namespace PolicyReports;

namespace {

QString planFault(const QString &sql, const QVariantList &values, QString *planText)
{
    return PlanCheck::fault(sql, values, {}, planText);
}

} // namespace

class TstPolicyReportPlans : public QObject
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
        QTest::addColumn<QString>("list");
        for (bool analyzed : {false, true})
            for (const char *l : {"group", "subgroup", "company", "all", "issuance"})
                QTest::addRow("%s%s", l, analyzed ? " after ANALYZE" : "") << analyzed << QString::fromLatin1(l);
    }

    void firstPageOnAnIndex()
    {
        QFETCH(bool, analyzed);
        QFETCH(QString, list);
        QVERIFY(m_office.openCopy(analyzed));
        const QString from = QStringLiteral("1405/09/01"), to = QStringLiteral("1405/10/30");
        SqlListModel m;
        SqlFilter f;
        if (list == QLatin1String("issuance")) {
            m.setQuery(issuanceListSelect(), issuanceListColumns());
            m.setDefaultOrder(m.columnIndex(QStringLiteral("InsNo")), Qt::DescendingOrder);
            f = issuanceListFilter(QStringLiteral("1111/11/11"), to, AllInsurers);
        } else {
            const RenewalList kind = list == QLatin1String("group")      ? RenewalList::ByGroup
                                     : list == QLatin1String("subgroup") ? RenewalList::BySubGroup
                                     : list == QLatin1String("company")  ? RenewalList::ByCompany
                                                                         : RenewalList::All;
            RenewalChoice c;
            if (kind != RenewalList::All)
                c.idCom = 1;
            if (kind == RenewalList::ByGroup || kind == RenewalList::BySubGroup)
                c.idInsgr = 1;
            if (kind == RenewalList::BySubGroup)
                c.idInSbGr = 1;
            m.setQuery(renewalSelect(kind), renewalColumns());
            m.setDefaultOrder(m.columnIndex(QStringLiteral("End_Date")), Qt::AscendingOrder);
            f = renewalFilter(from, to, c);
        }
        m.setTieBreak(list == QLatin1String("issuance") ? issuanceListTieBreak() : QStringLiteral("tbl_Rev.idRev"));
        m.setFilter(f);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QString plan;
        const QString fault = planFault(m.statement(), f.values, &plan);
        Db::closeAll();
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + m.statement() + u'\n' + plan));
    }
};

QTEST_MAIN(TstPolicyReportPlans)
#include "tst_policyreportplans.moc"
