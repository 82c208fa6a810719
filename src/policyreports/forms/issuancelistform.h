// The issuance list: the policies issued in the window, of one insurer or all, with their signed
// totals; printed as the office's record sheet.
#pragma once

#include "policyreports/forms/policyreportkit.h"
#include "policyreports/policyreports.h"

class QComboBox;
class QLineEdit;

class Tfrm_rp_Company_Sodoor_List : public IssuanceReportForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Company_Sodoor_List(QWidget *parent = nullptr);
    ReportDocument printDocument() const override;

protected:
    QList<ReportColumn> printColumns() const override;
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    void showTotals(const QList<TotalResult> &results) override;

private:
    qint64 insurer() const;
};
