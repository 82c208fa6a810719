// The issuance list: the policies issued in the window, of one insurer or all, with their signed
// totals; printed as the office's record sheet.
#pragma once

#include "finance/forms/reportform.h"
#include "policyreports/policyreports.h"

class QComboBox;
class QLineEdit;

class Tfrm_rp_Company_Sodoor_List : public ReportForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Company_Sodoor_List(QWidget *parent = nullptr);
    ReportDocument printDocument() const override;

    QComboBox *txt_Company_Name = nullptr;
    QLineEdit *txt_Total_Count = nullptr, *txt_Total_Payment = nullptr, *txt_Total_Surcharge = nullptr,
              *txt_Total_Discount = nullptr;

protected:
    QList<ReportColumn> printColumns() const override;
    void runStarting() override;
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    void showTotals(const QList<TotalResult> &results) override;

private:
    qint64 insurer() const;
};
