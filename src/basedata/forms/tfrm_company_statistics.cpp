// The policy list by insurer and its printout.
#include "basedata/forms/tfrm_company_statistics.h"

#include "basedata/forms/companypolicyreport.h"
#include "basedata/forms/ratesformtexts.h"
#include "basedata/instxt.h"
#include "basedata/policylists.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/sqllistmodel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QList<ListColumn> companyColumns()
{
    QList<ListColumn> c = PolicyListForm::columns(
        {QStringLiteral("InsNo"), QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"),
         QStringLiteral("Company_Name"), QStringLiteral("Ins_SubGroup"), QStringLiteral("Issue_Date"),
         QStringLiteral("Start_Date"), QStringLiteral("End_Date"), QStringLiteral("Subject_Name"),
         QStringLiteral("Subject_No"), QStringLiteral("Subject_Address"), QStringLiteral("ArchiveNo"),
         QStringLiteral("pay_Ins_Cost"), QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name")});
    // The customer's names are in the list but not shown.
    c[c.size() - 2].visible = false;
    c[c.size() - 1].visible = false;
    // What the printout needs besides.
    c << ListColumn::hidden(QStringLiteral("Cust_Mobile_1")).notExported()
      << PolicyListForm::columns({QStringLiteral("Rev"), QStringLiteral("idInsgr"), QStringLiteral("idRev")});
    return c;
}

} // namespace

Tfrm_Company_Statistics::Tfrm_Company_Statistics(QWidget *parent)
    : PolicyListForm(QStringLiteral("Tfrm_Company_Statistics"), RatesTxt::CompanyListDefaultTitle,
                     companyColumns(), Qt::DescendingOrder, parent)
{
    txt_Company_Name = new QComboBox(pnl_Choose);
    txt_Company_Name->setObjectName(QStringLiteral("txt_Company_Name"));
    txt_Company_Name->setMinimumWidth(220);
    txt_Ins_Group = new QComboBox(pnl_Choose);
    txt_Ins_Group->setObjectName(QStringLiteral("txt_Ins_Group"));
    txt_Ins_Group->setMinimumWidth(220);
    Image1 = new QLabel(pnl_Choose);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(48, 48);
    cmd_Report = command("cmd_Report", InsTxt::ReportButton);
    cmd_Print = command("cmd_Print", InsTxt::PrintButton);

    auto *grid = new QGridLayout(pnl_Choose);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(InsTxt::ChooseInsurer, pnl_Choose), 0, 0);
    grid->addWidget(txt_Company_Name, 0, 1);
    grid->addWidget(new QLabel(InsTxt::ChooseGroup, pnl_Choose), 1, 0);
    grid->addWidget(txt_Ins_Group, 1, 1);
    grid->addWidget(Image1, 0, 2, 2, 1);
    grid->addWidget(cmd_Report, 0, 3);
    grid->addWidget(cmd_Print, 1, 3);
    grid->setColumnStretch(4, 1);

    fillCombos();
    connect(txt_Ins_Group, &QComboBox::currentIndexChanged, this, &Tfrm_Company_Statistics::groupChosen);
    connect(cmd_Report, &QPushButton::clicked, this, &Tfrm_Company_Statistics::runReport);
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_Company_Statistics::printReport);
}

Tfrm_Company_Statistics::~Tfrm_Company_Statistics() = default;

void Tfrm_Company_Statistics::fillCombos()
{
    txt_Company_Name->addItem(InsTxt::AllInsurers, -1);
    txt_Ins_Group->addItem(InsTxt::AllGroups, -1);
    SqlQuery companies(QStringLiteral("SELECT idCom, Company_Name FROM tbl_Company ORDER BY idCom"));
    SqlQuery groups(QStringLiteral("SELECT idInsgr, Ins_Group FROM tbl_Ins_Group ORDER BY idInsgr"));
    if (!companies.exec() || !groups.exec()) {
        Msg::error(this, dbErrorMessage(companies.lastError().isValid() ? companies.lastError()
                                                                        : groups.lastError()));
        return;
    }
    while (companies.next())
        txt_Company_Name->addItem(companies.value(1).toString(), companies.value(0));
    while (groups.next())
        txt_Ins_Group->addItem(groups.value(1).toString(), groups.value(0));
}

void Tfrm_Company_Statistics::groupChosen()
{
    const int group = txt_Ins_Group->currentData().toInt();
    if (group == -1)
        Image1->clear();
    else
        Image1->setPixmap(GroupPicture(group, 48));
}

bool Tfrm_Company_Statistics::runReport()
{
    WaitBox wait(InsTxt::ProcessingWait);
    wait.setProgress(10);
    const bool ok = openList(
        CompanyPolicyFilter(txt_Company_Name->currentData().toInt(), txt_Ins_Group->currentData().toInt()));
    wait.setProgress(100);
    return ok;
}

ReportDocument Tfrm_Company_Statistics::report() const
{
    CompanyPolicyReportHeader h;
    h.title = lbl_Title->text();
    h.insurer = txt_Company_Name->currentText();
    h.group = txt_Ins_Group->currentText();
    h.today = Vars().TodayJalali;
    h.office = Vars().OfficeTitle;
    h.logo = Shell::currentInsurerLogo().toImage();
    return BuildCompanyPolicyReport(*listModel(), h);
}

void Tfrm_Company_Statistics::printReport()
{
    if (!runReport())
        return;
    PrintPreviewDialog::preview(report(), this);
}
