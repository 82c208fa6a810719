// The issuance statistics: per insurance group, the count and value of the policies issued in the
// window, of one insurer or all.
#pragma once

#include "platform/reportdocument.h"
#include "policyreports/policyreports.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class MemoryListModel;

class Tfrm_rp_Company_Sodoor : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Company_Sodoor(QWidget *parent = nullptr);
    bool runReport();
    void print();
    void exportList();
    ReportDocument printDocument() const;
    const PolicyReports::IssuanceStatistics &statistics() const { return m_stats; }

    QLineEdit *txt_From_Date = nullptr, *txt_To_Date = nullptr;
    QComboBox *txt_Company_Name = nullptr;
    QPushButton *cmd_Today_From = nullptr, *cmd_Today_To = nullptr;
    QPushButton *cmd_Report = nullptr, *cmd_Print = nullptr, *cmd_Export = nullptr;
    class DataGrid *grd_Detail = nullptr;
    QLineEdit *txt_Total_Count = nullptr, *txt_Total_Payment = nullptr, *txt_Total_Surcharge = nullptr,
              *txt_Total_Discount = nullptr;

private:
    void resetTotals();
    MemoryListModel *m_model = nullptr;
    PolicyReports::IssuanceStatistics m_stats;
    QString m_from, m_to;
};
