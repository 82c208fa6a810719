// The policy list by insurer and its printout.
#include "basedata/forms/tfrm_company_statistics.h"

#include "basedata/company.h"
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
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Lists the policies of a chosen insurer and insurance group in the frame of PolicyListForm and
// prints them. The columns are made before the base constructor runs, and the choosers and
// commands go into its pnl_Choose. runReport turns the two chosen ids into a filter for openList;
// report builds the document from the model's rows and the choosers' texts. printReport does both
// in that order, so paper and choosers agree.
QList<ListColumn> companyColumns()
{
    // The customer's family and name have to stay last, because they are hidden by position: of
    // these 15 columns they are numbers 13 and 14, counted from 0. The mobile number below is made
    // hidden directly, since PolicyListForm::column knows that field and would show it.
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
    : PolicyListForm(QStringLiteral("Tfrm_Company_Statistics"), RatesFormTexts::CompanyListDefaultTitle,
                     companyColumns(), Qt::DescendingOrder, parent)
{
    txt_Company_Name = new LookupCombo(pnl_Choose, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(220);
    txt_Ins_Group = new LookupCombo(pnl_Choose, "txt_Ins_Group");
    txt_Ins_Group->setMinimumWidth(220);
    Image1 = NamedLabel(pnl_Choose, "Image1");
    Image1->setFixedSize(48, 48);
    cmd_Report = NamedButton(pnl_Choose, "cmd_Report", InsTexts::ReportButton, 110);
    cmd_Print = NamedButton(pnl_Choose, "cmd_Print", InsTexts::PrintButton, 110);

    auto *grid = new QGridLayout(pnl_Choose);
    grid->setContentsMargins(0, 0, 0, 0);
    PlaceCaptioned(grid, 0, 0, InsTexts::ChooseInsurer, txt_Company_Name);
    PlaceCaptioned(grid, 1, 0, InsTexts::ChooseGroup, txt_Ins_Group);
    grid->addWidget(Image1, 0, 2, 2, 1);
    grid->addWidget(cmd_Report, 0, 3);
    grid->addWidget(cmd_Print, 1, 3);
    grid->setColumnStretch(4, 1);

    fillCombos();
    // Connected after fillCombos, so that filling the box does not call groupChosen; the picture
    // stays empty until the user chooses a group.
    connect(txt_Ins_Group, &QComboBox::currentIndexChanged, this, &Tfrm_Company_Statistics::groupChosen);
    connect(cmd_Report, &QPushButton::clicked, this, &Tfrm_Company_Statistics::runReport);
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_Company_Statistics::printReport);
}

Tfrm_Company_Statistics::~Tfrm_Company_Statistics() = default;

void Tfrm_Company_Statistics::fillCombos()
{
    // On a failed read the box offers only "all".
    txt_Company_Name->setChoices({}, InsTexts::AllInsurers);
    txt_Ins_Group->setChoices({}, InsTexts::AllGroups);
    QSqlError error;
    // The groups are read only when the insurers were filled. After a failure the group box keeps
    // the single choice set above.
    if (txt_Company_Name->fill(CompanyChoices(&error), error, InsTexts::AllInsurers))
        txt_Ins_Group->fill(GroupChoices(&error), error, InsTexts::AllGroups);
}

void Tfrm_Company_Statistics::groupChosen()
{
    const int group = txt_Ins_Group->currentId();
    // -1 is the id of the "all groups" entry, which has no picture of its own.
    if (group == -1)
        Image1->clear();
    else
        Image1->setPixmap(GroupPicture(group, 48));
}

bool Tfrm_Company_Statistics::runReport()
{
    // The box lives until the method returns. The 10 and 100 are fixed marks before and after the
    // query, not a measured progress.
    WaitBox wait(InsTexts::ProcessingWait);
    wait.setProgress(10);
    const bool ok = openList(
        CompanyPolicyFilter(txt_Company_Name->currentId(), txt_Ins_Group->currentId()));
    wait.setProgress(100);
    return ok;
}

// Runs no query. The heading takes the insurer and group that the choosers show now, while the
// rows are those of the last run, so it is to be called straight after runReport, as printReport
// does.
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
    // When the run failed, openList has already shown the message, and no preview of an empty list
    // follows.
    if (!runReport())
        return;
    PrintPreviewDialog::preview(report(), this);
}
