// The policy list by marketer and its Excel export.
#include "basedata/forms/tfrm_visitors_statistics.h"

#include "basedata/forms/visitorcodebox.h"
#include "basedata/instxt.h"
#include "basedata/policylists.h"
#include "basedata/visrate.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <utility>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// Lists the policies of one marketer and exports them to Excel. A VisitorCodeBox turns the typed
// or picked code into a marketer, runReport() opens the list filtered by that marketer's id, and
// exportList() runs the report first if no list is open. When the marketer register opens the
// form, the constructor takes over its selected code and runs the report at once.
QList<ListColumn> visitorColumns()
{
    return PolicyListForm::columns(
        {QStringLiteral("Company_Name"), QStringLiteral("Ins_SubGroup"), QStringLiteral("InsNo"),
         QStringLiteral("pay_Ins_Cost"), QStringLiteral("Issue_Date"), QStringLiteral("Cust_Family"),
         QStringLiteral("Cust_Name"), QStringLiteral("Cust_Mobile_1"), QStringLiteral("Cust_Mobile_2"),
         QStringLiteral("Cust_Work_Tel"), QStringLiteral("Start_Date"), QStringLiteral("End_Date"),
         QStringLiteral("Subject_Name"), QStringLiteral("Subject_No"), QStringLiteral("Subject_Address"),
         QStringLiteral("ArchiveNo"), QStringLiteral("idRev")});
}

} // namespace

Tfrm_Visitors_Statistics::Tfrm_Visitors_Statistics(QWidget *parent)
    : PolicyListForm(QStringLiteral("Tfrm_Visitors_Statistics"), InsTexts::VisitorListDefaultTitle,
                     visitorColumns(), Qt::AscendingOrder, parent)
{
    // The code box and its select button belong to m_visitorBox; the two members below are only
    // shortcuts to them, used for the layout and the focus.
    m_visitorBox = new VisitorCodeBox(pnl_Choose);
    txt_VisitorCode = m_visitorBox->txt_VisitorCode;
    cmd_Visitor_Select = m_visitorBox->cmd_Visitor_Select;
    txt_Visitor_Name = ShownBox(pnl_Choose, "txt_Visitor_Name");
    // The name is display only, so the keyboard passes over it.
    txt_Visitor_Name->setFocusPolicy(Qt::NoFocus);
    txt_Visitor_Name->setMinimumWidth(280);
    cmd_Report = NamedButton(pnl_Choose, "cmd_Report", InsTexts::ReportButton, 110);
    cmd_Export = NamedButton(pnl_Choose, "cmd_Export", InsTexts::ExportButton, 110);
    cmd_Close = NamedButton(pnl_Choose, "cmd_Close", InsTexts::BackButton, 110);
    cmd_Close->setToolTip(InsTexts::BackHint);

    auto *grid = new QGridLayout(pnl_Choose);
    grid->setContentsMargins(0, 0, 0, 0);
    PlaceCaptioned(grid, 0, 0, InsTexts::VisitorCodeLabel, txt_VisitorCode);
    grid->addWidget(cmd_Visitor_Select, 0, 2);
    grid->addWidget(txt_Visitor_Name, 0, 3);
    grid->addWidget(cmd_Report, 0, 5);
    grid->addWidget(cmd_Export, 0, 6);
    grid->addWidget(cmd_Close, 0, 7);
    // Column 4 is left empty and takes the spare width, which keeps the buttons together at the
    // far end.
    grid->setColumnStretch(4, 1);

    connect(cmd_Report, &QPushButton::clicked, this, &Tfrm_Visitors_Statistics::runReport);
    connect(cmd_Export, &QPushButton::clicked, this, &Tfrm_Visitors_Statistics::exportList);
    connect(cmd_Close, &QPushButton::clicked, this, &QDialog::reject);
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // F4 opens the picker wherever the focus is within this window.
    f4->setContext(Qt::WindowShortcut);
    connect(f4, &QShortcut::activated, this, &Tfrm_Visitors_Statistics::pickVisitor);
    // Called with the marketer or with nothing. It is set before the hand-over below, which
    // already resolves a code and needs the name shown.
    m_visitorBox->setShowMarketer([this](const std::optional<VisitorRef> &v) {
        txt_Visitor_Name->setText(v ? v->caption() : InsTexts::VisitorNotFound);
    });
    m_visitorBox->setFocusAfterFound(cmd_Report);

    txt_VisitorCode->setFocus();
    // Reads the flag and clears it in one step, so the hand-over is used once. It stands at the
    // end because runReport() needs the finished form.
    if (std::exchange(Vars().OpenedFromVisitorsForm, false)) {
        txt_VisitorCode->setText(QString::number(Vars().SelectedVisitorCode));
        // Setting the text does not resolve the code; this does what leaving the box would do.
        visitorCodeLeft();
        runReport();
    }
}

Tfrm_Visitors_Statistics::~Tfrm_Visitors_Statistics() = default;

void Tfrm_Visitors_Statistics::visitorCodeLeft() { m_visitorBox->leave(); }

void Tfrm_Visitors_Statistics::pickVisitor() { m_visitorBox->pick(); }

bool Tfrm_Visitors_Statistics::visitorFound() const { return m_visitorBox->found(); }

int Tfrm_Visitors_Statistics::foundVisitorId() const { return m_visitorBox->visitorId(); }

// Returns true only if the list was opened. The code is compared as text, so "007" differs from
// the resolved code 7 and is simply resolved again.
bool Tfrm_Visitors_Statistics::runReport()
{
    // A code typed but not yet resolved (the focus never left the box) is resolved first.
    if (txt_VisitorCode->text() != QString::number(m_visitorBox->visitorCode()))
        visitorCodeLeft();
    // The list is closed first, so that policies of the previous marketer do not stay under a code
    // that was not found.
    if (!visitorFound()) {
        closeList();
        Msg::info(this, InsTexts::SpecifyVisitor + QStringLiteral("\r\r") + InsTexts::SpecifyVisitorHint);
        txt_VisitorCode->setFocus();
        return false;
    }
    return openList(VisitorPolicyFilter(foundVisitorId()));
}

bool Tfrm_Visitors_Statistics::exportList()
{
    // An open list is exported as it stands. Otherwise the report runs first, and if it fails the
    // export stops; runReport() has by then told the user when the marketer is missing.
    if (!listModel()->isActive() && !runReport())
        return false;
    return grd_Detail->exportToExcel(InsTexts::ExportQuestion, DataGrid::ExportStyle::leftToRightSheet(InsTexts::ExportFileName));
}
