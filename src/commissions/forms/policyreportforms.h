// The policy report forms: the four renewal lists (one class, four modes), the birthday list, the
// issuance statistics by group and the issuance list (the office's record sheet).
#pragma once

#include "commissions/policyreports.h"
#include "finance/forms/reportform.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MemoryListModel;

// Registers the policy report forms under their names.
void registerPolicyReportForms();

// An insurer box: "every insurer" (-1) and then every insurer by id.
void FillInsurerBox(QComboBox *box);

class RenewalListForm : public ReportForm
{
    Q_OBJECT
public:
    explicit RenewalListForm(PolicyReports::RenewalList mode, QWidget *parent = nullptr);
    PolicyReports::RenewalList mode() const { return m_mode; }
    PolicyReports::RenewalChoice choice() const;
    ReportDocument printDocument() const override;

    // The row actions.
    void renew();
    void quickView();
    void customerPolicies();
    // Refills the line box for the chosen group and insurer.
    void refillLines();
    // Draws the chosen group's picture beside the group box.
    void showGroupPicture();

    QComboBox *txt_Company_Name = nullptr, *txt_Ins_Group = nullptr, *txt_Ins_SubGroup = nullptr;
    QLineEdit *txt_Rev = nullptr, *txt_InsNo = nullptr, *txt_Start_Date = nullptr, *txt_End_Date = nullptr,
              *txt_pay_Ins_Cost = nullptr;
    QPushButton *cmd_Repeat = nullptr, *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr;
    QLabel *Image2 = nullptr; // the group's picture (the group lists)

protected:
    QList<ReportColumn> printColumns() const override;
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    void showRow(int row) override;
    void listRan() override;

private:
    struct PolicyRowCall currentCall() const;
    const PolicyReports::RenewalList m_mode;
};

class Tfrm_rp_Tavalod : public ReportForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Tavalod(QWidget *parent = nullptr);
    ReportDocument printDocument() const override;
    SmsListRequest smsRequest() const override;
    // The month/day window the picks show now ('mm/dd').
    QString fromMonthDay() const;
    QString toMonthDay() const;
    void setToday(bool from);
    void customerPolicies();
    void printWithoutRun();

    QComboBox *TXT_Day1 = nullptr, *TXT_Day2 = nullptr, *TXT_Month1 = nullptr, *TXT_Month2 = nullptr;
    QPushButton *cmd_Today1 = nullptr, *cmd_Today2 = nullptr, *cmd_CustList_Form = nullptr, *qHelp_1 = nullptr;

protected:
    QList<ReportColumn> printColumns() const override;
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    void listRan() override;

private:
    QString m_runFrom, m_runTo;       // the picks of the last successful run
    QString m_captionFrom, m_captionTo;
};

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
