// The birthday list: the customers whose birthday falls between two month/day picks, across the new
// year, with their policies and the text message list.
#pragma once

#include "reportframe/forms/reportform.h"
#include "policyreports/policyreports.h"

class QComboBox;
class QPushButton;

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
