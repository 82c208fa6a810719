// The office day journal (Tfrm_rp_Office_Day): the policy revisions issued in a window (today
// unless changed), all insurers or one, with the payable and the receivable instalments of the
// current revision in two tabs under the list. From an instalment the payment (receipt) entry
// opens; the tab then reloads and keeps the instalment selected. The print puts each revision's
// instalments of both sides beside each other under its line.
#pragma once

#include "reportframe/forms/reportform.h"
#include "policies/scheduleside.h"

class PercentListModel;
class QComboBox;
class QTabWidget;

class Tfrm_rp_Office_Day : public ReportForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Office_Day(QWidget *parent = nullptr);
    ~Tfrm_rp_Office_Day() override;

    ReportDocument printDocument() const override;
    // The settle button of a tab: the entry on that tab's current instalment, then the tab
    // reloaded on the same instalment.
    void settle(ScheduleSide side);
    // The insurer chosen in the box, -1 for all.
    int insurer() const;

    QComboBox *txt_Company_Name = nullptr;
    QTabWidget *pgc_Aghsat = nullptr;
    QWidget *tbs_Pay_Aghsat = nullptr, *tbs_Rec_Aghsat = nullptr;
    DataGrid *grd_Pay_Aghsat = nullptr, *grd_Rec_Aghsat = nullptr;
    QPushButton *cmd_Pay = nullptr, *cmd_Receive = nullptr;

protected:
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    void listRan() override;
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;

private:
    DataGrid *grid(ScheduleSide side) const { return side == ScheduleSide::Pay ? grd_Pay_Aghsat : grd_Rec_Aghsat; }
    PercentListModel *model(ScheduleSide side) const { return side == ScheduleSide::Pay ? m_pay : m_rec; }
    QWidget *makeTab(ScheduleSide side);
    void showInstalments(ScheduleSide side, int idRev);

    PercentListModel *m_pay = nullptr, *m_rec = nullptr;
    int m_shownRev = -1;
};
