// The statements of one cash box (Tfrm_rp_Cash_Detail) and of one account
// (Tfrm_rp_Account_Detail): the documents of the window, all or only the withdrawals or only the
// deposits, and the six totals of that box or account over both directions. The account is
// chosen through the account chooser.
#pragma once

#include "finance/cashreports.h"
#include "reportframe/forms/reportform.h"

class AccountChooser;
class CashTotalsPanel;
class LookupCombo;
class QComboBox;

class CashStatementForm : public ReportForm
{
    Q_OBJECT
public:
    CashReports::Subject subject() const { return m_subject; }
    CashTotalsPanel *totalsPanel() const { return m_totals; }
    ReportDocument printDocument() const override;

    QLabel *tablo = nullptr;
    QComboBox *cmb_dw_WF = nullptr;
    LookupCombo *txt_Cash_Name = nullptr;                  // the box statement
    QLineEdit *txt_Acc_Code = nullptr, *txt_Acc_Title = nullptr; // the account statement
    QPushButton *cmd_Select = nullptr;
    AccountChooser *chooser = nullptr;

protected:
    QList<ReportColumn> printColumns() const override;
    CashStatementForm(const QString &objectName, CashReports::Subject subject, QWidget *parent = nullptr);

    std::optional<ReportWindow> checkedWindow() override;
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    void showTotals(const QList<TotalResult> &results) override;

private:
    int subjectId() const;
    QString subjectName() const;
    void afterChooser(bool picked);

    const CashReports::Subject m_subject;
    CashTotalsPanel *m_totals = nullptr;
    // The subject of the last run (the list re-sorts and prints with it).
    int m_runId = -1;
    QString m_runName;
};

class Tfrm_rp_Cash_Detail : public CashStatementForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Cash_Detail(QWidget *parent = nullptr)
        : CashStatementForm(QStringLiteral("Tfrm_rp_Cash_Detail"), CashReports::Subject::CashBox, parent)
    {
    }
};

class Tfrm_rp_Account_Detail : public CashStatementForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Account_Detail(QWidget *parent = nullptr)
        : CashStatementForm(QStringLiteral("Tfrm_rp_Account_Detail"), CashReports::Subject::Account, parent)
    {
    }
};
