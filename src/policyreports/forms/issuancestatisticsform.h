// The issuance statistics: per insurance group, the count and value of the policies issued in the
// window, of one insurer or all. A member of the report frame whose rows are computed in memory.
#pragma once

#include "policyreports/forms/policyreportkit.h"
#include "policyreports/policyreports.h"

class QComboBox;
class QLineEdit;

class Tfrm_rp_Company_Sodoor : public IssuanceReportForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Company_Sodoor(QWidget *parent = nullptr);
    ReportDocument printDocument() const override;
    const PolicyReports::IssuanceStatistics &statistics() const { return m_stats; }

protected:
    QList<ReportColumn> printColumns() const override;
    void runStarting() override;
    bool computeRows(const QString &from, const QString &to) override;
    // The rows are computed, not selected: no list condition.
    SqlFilter listFilter(const QString &, const QString &) const override { return {}; }

private:
    PolicyReports::IssuanceStatistics m_stats;
};
