// The renewal lists.
#include "policyreports/forms/renewallistform.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "policies/forms/policyhandover.h"
#include "policyreports/forms/policyreportkit.h"
#include "policyreports/policyreporttexts.h"
#include "reportframe/forms/printcolumns.h"
#include "reportframe/reporttexts.h"
#include "reportframe/reportwindow.h"
#include "ui/namedwidgets.h"
#include "ui/reportheader.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PolicyReports;
using namespace PolicyReportKit;
namespace T = PolicyReportTexts;
namespace R = ReportTexts;

namespace {

// Lists the policy revisions due for renewal and opens the renewal, the quick view or the
// customer's policies for the current row. The mode given to the constructor decides which choice
// boxes exist, and the boxes a mode lacks stay null. When the list is filtered, choice() gathers
// the boxes into a RenewalChoice for renewalFilter. As the current row changes, showRow copies it
// into the side panel, and the row actions go through currentCall to learn which policy is meant.
// The same mode later picks the subtitle and first column of the printed sheet.
void fillGroups(QComboBox *box)
{
    SqlQuery q(QStringLiteral("SELECT idInsgr, Ins_Group FROM tbl_Ins_Group ORDER BY idInsgr"));
    if (q.exec())
        while (q.next())
            box->addItem(q.value(1).toString(), q.value(0));
}

QString captionOf(RenewalList mode)
{
    // The captions are taken by position, so T::RenewalCaptions needs at least four entries in the
    // order group, line, insurer, all. All leaves the switch and takes the last one.
    switch (mode) {
    case RenewalList::ByGroup:
        return T::RenewalCaptions.at(0);
    case RenewalList::BySubGroup:
        return T::RenewalCaptions.at(1);
    case RenewalList::ByCompany:
        return T::RenewalCaptions.at(2);
    case RenewalList::All:
        break;
    }
    return T::RenewalCaptions.at(3);
}

QString objectNameOf(RenewalList mode)
{
    // These are the names registerPolicyReportForms uses for the same modes; a name changed here
    // has to be changed there too.
    switch (mode) {
    case RenewalList::ByGroup:
        return QStringLiteral("Tfrm_rp_Repeat_Ins_Group");
    case RenewalList::BySubGroup:
        return QStringLiteral("Tfrm_rp_Repeat_Ins_SubGroup");
    case RenewalList::ByCompany:
        return QStringLiteral("Tfrm_rp_Repeat_Company");
    case RenewalList::All:
        break;
    }
    return QStringLiteral("Tfrm_rp_Repeat_All");
}

} // namespace

RenewalListForm::RenewalListForm(RenewalList mode, QWidget *parent)
    : ReportForm(objectNameOf(mode), parent), m_mode(mode)
{
    lbl_Title->setText(captionOf(mode));
    setWindowTitle(lbl_Title->text());
    // Sorted by end date ascending, so the policies that end first head the list.
    setupList(renewalSelect(mode), renewalColumns(), QStringLiteral("End_Date"), Qt::AscendingOrder,
              QStringLiteral("tbl_Rev.idRev"));
    useFindPanel({});
    setWaitBoxShown(false);

    // In a tab beside the main window's side panel the list needs the height: the title is the
    // tab's caption, the window and the commands keep to one line, and the choices, the current
    // row and its actions stand in a panel beside the list. The navigator counts the rows.
    lbl_Title->hide();
    lbl_Total->hide();
    txt_Total->hide();
    grd_Detail->setFooterVisible(false);
    auto *side = new QFrame(this);
    side->setObjectName(QStringLiteral("pnl_Row"));
    side->setFrameShape(QFrame::StyledPanel);
    auto *sideBox = new QVBoxLayout(side);
    sideBox->setContentsMargins(6, 4, 6, 4);
    sideBox->setSpacing(4);
    // RenewalList::All builds no choice boxes: all three pointers stay null, and choice() then
    // leaves its fields at their defaults.
    if (mode != RenewalList::All) {
        auto *filters = new QFormLayout;
        filters->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        txt_Company_Name = NamedCombo(side, "txt_Company_Name", {}, 160);
        FillInsurerBox(txt_Company_Name);
        filters->addRow(T::LblCompany, txt_Company_Name);
        // The group box exists for ByGroup and BySubGroup, and the line box below for BySubGroup
        // alone.
        if (mode != RenewalList::ByCompany) {
            txt_Ins_Group = NamedCombo(side, "txt_Ins_Group", {}, 120);
            fillGroups(txt_Ins_Group);
            // The group's picture beside its box, as the other group lists show it.
            Image2 = NamedLabel(side, "Image2");
            Image2->setFixedSize(28, 28);
            auto *group = new QHBoxLayout;
            group->addWidget(txt_Ins_Group, 1);
            group->addWidget(Image2);
            filters->addRow(T::LblGroup, group);
            // Connected after fillGroups, so filling the box does not redraw the picture; the
            // direct call that follows draws it for the group selected at the start.
            connect(txt_Ins_Group, &QComboBox::currentIndexChanged, this, &RenewalListForm::showGroupPicture);
            showGroupPicture();
        }
        // The lines depend on both the group and the insurer, so a change of either refills them.
        // Both boxes are already filled at this point, which refillLines needs for its first
        // query.
        if (mode == RenewalList::BySubGroup) {
            txt_Ins_SubGroup = NamedCombo(side, "txt_Ins_SubGroup", {}, 160);
            filters->addRow(T::LblLine, txt_Ins_SubGroup);
            connect(txt_Ins_Group, &QComboBox::currentIndexChanged, this, &RenewalListForm::refillLines);
            connect(txt_Company_Name, &QComboBox::currentIndexChanged, this, &RenewalListForm::refillLines);
            refillLines();
        }
        sideBox->addLayout(filters);
        // Boxes that the mode lacks are passed as null: one in ByGroup, two in ByCompany.
        addRunBoxes({txt_Company_Name, txt_Ins_Group, txt_Ins_SubGroup});
        auto *rule = new QFrame(side);
        rule->setFrameShape(QFrame::HLine);
        sideBox->addWidget(rule);
    }

    auto *current = new QFormLayout;
    current->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txt_Rev = ShownBox(side, "txt_Rev", 60);
    txt_InsNo = ShownBox(side, "txt_InsNo", 150);
    txt_Start_Date = ShownBox(side, "txt_Start_Date", 90);
    txt_End_Date = ShownBox(side, "txt_End_Date", 90);
    txt_pay_Ins_Cost = ShownBox(side, "txt_pay_Ins_Cost", 130);
    // The current row's fields are shown only: the focus walks the list and the commands.
    for (QLineEdit *b : {txt_Rev, txt_InsNo, txt_Start_Date, txt_End_Date, txt_pay_Ins_Cost})
        b->setFocusPolicy(Qt::NoFocus);
    for (const auto &[label, box] : QList<QPair<QString, QLineEdit *>>{{T::RowRev, txt_Rev},
                                                                      {T::RowInsNo, txt_InsNo},
                                                                      {T::RowStart, txt_Start_Date},
                                                                      {T::RowEnd, txt_End_Date},
                                                                      {T::RowCost, txt_pay_Ins_Cost}})
        current->addRow(label, box);
    sideBox->addLayout(current);

    cmd_Repeat = NamedButton(side, "cmd_Repeat", T::Renew);
    cmd_Quick_View = NamedButton(side, "cmd_Quick_View", R::QuickView);
    cmd_CustList_Form = NamedButton(side, "cmd_CustList_Form", R::CustomerPolicies);
    for (QPushButton *b : {cmd_Repeat, cmd_Quick_View, cmd_CustList_Form}) {
        // quickView reads this tooltip back as the name of the action in its message, so it must
        // stay equal to the button's text.
        b->setToolTip(b->text());
        sideBox->addWidget(b);
    }
    sideBox->addStretch(1);
    addBesideList(side);
    enableSms(SmsListSource::RenewalList);
    connect(cmd_Repeat, &QPushButton::clicked, this, &RenewalListForm::renew);
    connect(cmd_Quick_View, &QPushButton::clicked, this, &RenewalListForm::quickView);
    connect(cmd_CustList_Form, &QPushButton::clicked, this, &RenewalListForm::customerPolicies);
    // Vars() is shared by the program and outlives this form, so the flag is dropped on closing;
    // otherwise it would still be set for whatever reads it next.
    connect(this, &QDialog::finished, this, [] { Vars().CustomerPickerMode = false; });
}

RenewalChoice RenewalListForm::choice() const
{
    // A box that does not exist leaves its field at the default of RenewalChoice, so one method
    // serves all four modes.
    RenewalChoice c;
    if (txt_Company_Name)
        c.idCom = txt_Company_Name->currentData().toLongLong();
    if (txt_Ins_Group)
        c.idInsgr = txt_Ins_Group->currentData().toLongLong();
    // With no line selected currentData() is an invalid value that would convert to 0, so -1 is
    // given explicitly. This happens when refillLines finds no line for the group and insurer.
    if (txt_Ins_SubGroup)
        c.idInSbGr = txt_Ins_SubGroup->currentIndex() < 0 ? -1 : txt_Ins_SubGroup->currentData().toLongLong();
    return c;
}

void RenewalListForm::showGroupPicture()
{
    // Without a selected group the data would convert to id 0, so the picture is cleared instead
    // of being looked up.
    if (txt_Ins_Group->currentIndex() < 0)
        Image2->clear();
    else
        Image2->setPixmap(GroupPicture(txt_Ins_Group->currentData().toInt(), Image2->width()));
}

void RenewalListForm::refillLines()
{
    // The method is public, and the line box exists in BySubGroup alone; in the other modes there
    // is nothing to refill.
    if (!txt_Ins_SubGroup)
        return;
    const qint64 idCom = txt_Company_Name->currentData().toLongLong();
    // The statement is built for the insurer, and the values bound must follow it in number and
    // order: the group first, then the insurer if one is chosen. With AllInsurers one value is
    // bound; with insurer 7, two.
    SqlQuery q(renewalLinesSql(idCom));
    q.bind(txt_Ins_Group->currentData());
    if (idCom != AllInsurers)
        q.bind(idCom);
    // Cleared before the query runs, so a read that fails or finds nothing leaves the box empty
    // instead of offering the lines of the previous group. The index is then -1, which choice()
    // passes on as line -1.
    txt_Ins_SubGroup->clear();
    if (q.exec())
        while (q.next())
            txt_Ins_SubGroup->addItem(q.value(1).toString(), q.value(0));
    txt_Ins_SubGroup->setCurrentIndex(txt_Ins_SubGroup->count() > 0 ? 0 : -1);
}

SqlFilter RenewalListForm::listFilter(const QString &from, const QString &to) const
{
    // The boxes are read at the moment the filter is asked for, so a later change of choice takes
    // effect with the next call.
    return renewalFilter(from, to, choice());
}

void RenewalListForm::showRow(int row)
{
    // The revision and the cost are formatted for display, the other fields shown as the list
    // holds them. renew() passes the text of txt_End_Date on to OpenRenewal, so a change to how
    // that box is written also changes what the renewal receives.
    txt_Rev->setText(RevisionNumberText(list()->value(row, QStringLiteral("Rev")).toString()));
    txt_InsNo->setText(list()->value(row, QStringLiteral("InsNo")).toString());
    txt_Start_Date->setText(list()->value(row, QStringLiteral("Start_Date")).toString());
    txt_End_Date->setText(list()->value(row, QStringLiteral("End_Date")).toString());
    txt_pay_Ins_Cost->setText(FormatCell(list()->value(row, QStringLiteral("pay_Ins_Cost")), CellFormat::Money));
}

void RenewalListForm::listRan()
{
    // An empty result has no row to show, so without this the panel could keep the policy of the
    // previous run beside an empty list.
    if (list()->rowCount() == 0)
        for (QLineEdit *b : {txt_Rev, txt_InsNo, txt_Start_Date, txt_End_Date, txt_pay_Ins_Cost})
            b->clear();
}

PolicyRowCall RenewalListForm::currentCall() const
{
    // Before the first run, or with no current row, an empty call is returned; the row actions
    // detect it with isValid() and open nothing.
    if (!hasRun() || grd_Detail->currentRow() < 0)
        return PolicyRowCall();
    return PolicyRowCallFrom([this](const QString &field) { return currentValue(field); });
}

void RenewalListForm::renew()
{
    // Without a valid row this returns silently, whereas quickView and customerPolicies tell the
    // clerk that no policy is chosen.
    const PolicyRowCall c = currentCall();
    if (!c.isValid())
        return;
    OpenRenewal(this, c, txt_End_Date->text());
    // RenewalMode is shared state in Vars(), so it is reset as soon as OpenRenewal returns and
    // does not carry over to policy forms opened later.
    Vars().RenewalMode = false;
}

void RenewalListForm::quickView()
{
    const PolicyRowCall c = currentCall();
    if (!c.isValid()) {
        ShowNoPolicyFor(this, cmd_Quick_View->toolTip());
        return;
    }
    OpenQuickView(this, c);
}

void RenewalListForm::customerPolicies()
{
    // The call serves only as a check here; the customer's id and names are read from the same
    // current row below.
    if (!currentCall().isValid()) {
        ShowNoPolicyFor(this, R::CustomerPolicies);
        return;
    }
    OpenCustomerPolicies(this, R::CustomerPolicies, currentValue(QStringLiteral("idCust")).toInt(),
                         currentValue(QStringLiteral("Cust_Name")).toString(),
                         currentValue(QStringLiteral("Cust_Family")).toString());
}

ReportDocument RenewalListForm::printDocument() const
{
    // Stays empty for RenewalList::All. The group and line modes print the bare name, the insurer
    // mode puts T::InsurerSub before it.
    QString sub;
    switch (m_mode) {
    case RenewalList::ByGroup:
        sub = txt_Ins_Group->currentText();
        break;
    case RenewalList::BySubGroup:
        sub = txt_Ins_SubGroup->currentText();
        break;
    case RenewalList::ByCompany:
        sub = T::InsurerSub + txt_Company_Name->currentText();
        break;
    case RenewalList::All:
        break;
    }
    ReportDocument doc = standardDocument(sub);
    doc.addTable(printTable());
    return doc;
}

QList<ReportColumn> RenewalListForm::printColumns() const
{
    // A list by insurer or of all policies can mix groups, so its first column gives group and
    // line together. The other two modes are limited to one group, and the line alone is enough.
    const bool groupAndLine = m_mode == RenewalList::ByCompany || m_mode == RenewalList::All;
    return {groupAndLine ? PrintColumns::groupAndLine(T::RptGroupLine, QStringLiteral(" / "))
                         : ReportColumn::of(T::RptLine, QStringLiteral("Ins_SubGroup")),
            PrintColumns::policyNumber(R::RptInsNo),
            ReportColumn::of(T::RptEnd, QStringLiteral("End_Date"), CellFormat::Date),
            ReportColumn::of(T::RptCost, QStringLiteral("pay_Ins_Cost"), CellFormat::Money),
            PrintColumns::subject(T::RptSubject),
            PrintColumns::withCodeBelow(
                PrintColumns::names(T::RptCustomer, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), R::NameSep),
                T::RptCode),
            ReportColumn::of(T::RptMobile1, QStringLiteral("Cust_Mobile_1")),
            PrintColumns::names(T::RptVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), R::NameSep)};
}
