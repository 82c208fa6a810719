// The non-life policy form and its cancellation date dialog.
#include "policies/forms/tfrm_ins.h"

#include "basedata/company.h"
#include "basedata/party.h"
#include "basedata/visitor.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/focuslater.h"
#include "policies/forms/policyformtexts.h"
#include "policies/forms/policyhandover.h"
#include "policies/forms/policylistmodel.h"
#include "policies/forms/policypartyboxes.h"
#include "policies/forms/policytotalsstrip.h"
#include "policies/policylist.h"
#include "policies/policytexts.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using namespace PolicyFormTexts;

// Put into the end date when a renewal starts, so the old policy's end is not carried over as if
// it had been entered.
const QString NoDate = QStringLiteral("0000/00/00");
const QColor TitleBlue(179, 179, 255);
const QColor Green(0, 128, 0);
const QColor Maroon(128, 0, 0);

// The group changes just the two subject captions; the field names stay the same for every group.
// Other methods look columns up by field name, so Issue_Date (default order) and idIns (key of the
// row, search for a policy) must stay in this list under these names.
QList<ListColumn> listColumns(int group)
{
    QString subject = OtherSubjectColumn, subjectNo = OtherSubjectNoColumn;
    if (group == 1 || group == 2) {
        subject = MotorSubject;
        subjectNo = MotorSubjectNo;
    } else if (group == 8) {
        subject = TravelSubject;
        subjectNo = TravelSubjectNo;
    }
    ListColumn premium = ListColumn::money(QStringLiteral("pay_Ins_Cost"), ColPremium, 110, true);
    return {ListColumn::text(QStringLiteral("Company_Name"), ColCompany, 110),
            ListColumn::text(QStringLiteral("Ins_Group"), ColGroup, 90),
            ListColumn::text(QStringLiteral("Ins_SubGroup"), ColSubGroup, 120),
            ListColumn::text(QStringLiteral("Cust_FN"), ColCustomer, 150),
            PolicyNumberColumn(ColInsNo),
            premium,
            ListColumn::date(QStringLiteral("Issue_Date"), ColIssueDate),
            ListColumn::date(QStringLiteral("Start_Date"), ColStartDate),
            ListColumn::date(QStringLiteral("End_Date"), ColEndDate),
            ListColumn::text(QStringLiteral("Subject_Name"), subject, 130),
            ListColumn::text(QStringLiteral("Subject_No"), subjectNo, 150), // its longest caption whole
            ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColMobile, 100),
            ListColumn::text(QStringLiteral("Cust_MeliCode"), ColMeliCode, 100),
            ListColumn::money(QStringLiteral("pay_Ins_Surcharge"), ColPenalties, 100),
            ListColumn::integer(QStringLiteral("pay_Ghest_Count"), ColPayCount, 125),
            ListColumn::money(QStringLiteral("rec_Ins_Cost"), ColRecPremium, 170),
            ListColumn::date(QStringLiteral("rec_Due_Date"), ColRecDue, 135),
            ListColumn::integer(QStringLiteral("rec_Ghest_Count"), ColRecCount, 125),
            ListColumn::text(QStringLiteral("Cust_Work_Address"), ColWorkAddress, 160),
            ListColumn::text(QStringLiteral("Cust_Work_Tel"), ColWorkTel, 100),
            ListColumn::text(QStringLiteral("ArchiveNo"), ColArchive, 90),
            ListColumn::integer(QStringLiteral("VisitorCode"), ColVisitorCode, 85),
            ListColumn::text(QStringLiteral("Vis_FN"), ColVisitor, 140),
            ListColumn::hidden(QStringLiteral("Void")).notExported(),
            ListColumn::hidden(QStringLiteral("idIns")).notExported(),
            ListColumn::hidden(QStringLiteral("idRev")).notExported()};
}

// A caption beside its box, in reading order.
QLabel *caption(QWidget *parent, const QString &text, const char *name = nullptr)
{
    // Qt mirrors AlignRight in a right-to-left layout, so there the text ends up against the box
    // that follows the caption.
    QLabel *l = NamedLabel(parent, name, text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Group and title are read from Vars() once, here, so the opener must set them before constructing
// the form. The order of the body matters: the builders need m_group, the behaviour object needs
// the finished boxes and list, and the jump to a given policy comes after startBrowsing.
Tfrm_Ins::Tfrm_Ins() : DataEntryForm(QStringLiteral("Tfrm_Ins"), PolicyEntryFormTexts())
{
    ProgramVars &v = Vars();
    m_group = v.InsGroupIndex;
    m_groupTitle = v.FormTitle;
    m_renewal = false;
    // These flags live in the shared Vars(), so a value left by an earlier form would otherwise
    // still be standing when this one opens.
    v.PayScheduleChanged = v.RecScheduleChanged = v.PaymentsChanged = v.ReceiptsChanged = false;

    // The object name set on the next line is also the selector in styleTitle's style sheet;
    // change one without the other and the title strip loses its colours.
    tablo = Tablo;
    tablo->setObjectName(QStringLiteral("tablo"));
    tablo->setAutoFillBackground(true);
    tablo->setContentsMargins(8, 3, 8, 3);
    Panel3->setObjectName(QStringLiteral("pnl_Grd"));

    // The title bar with the group's picture.
    pnl_Title = new QFrame(this);
    pnl_Title->setObjectName(QStringLiteral("pnl_Title"));
    auto *titleRow = new QHBoxLayout(pnl_Title);
    titleRow->setContentsMargins(6, 4, 6, 4);
    img_Group = NamedLabel(pnl_Title, "img_Group");
    img_Group->setPixmap(GroupPicture(m_group, 36));
    lbl_Title = HeadingLabel(pnl_Title, "lbl_Title", TitlePrefix + m_groupTitle, 5);
    titleRow->addWidget(img_Group);
    titleRow->addWidget(lbl_Title, 1);

    // Command strip: the pattern's five buttons, then the policy's own commands.
    QHBoxLayout *cmdRow = commandRow();
    cmd_New->setText(CmdNew);
    cmd_Edit->setText(CmdEdit);
    cmd_Delete->setText(CmdDelete);
    cmd_Cancel->setText(CmdCancel);
    cmd_New->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    cmd_Edit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd_Delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmd_Accept->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmd_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmd_Repeat = NamedButton(pnl_CMD, "cmd_Repeat", pnl_CMD->style()->standardIcon(QStyle::SP_BrowserReload),
                             QString(), CmdRepeat, 90);
    CMD_Ebtal = NamedButton(pnl_CMD, "CMD_Ebtal", pnl_CMD->style()->standardIcon(QStyle::SP_DialogNoButton),
                            QString(), CmdVoid, 90);
    cmd_Elhaghi =
        NamedButton(pnl_CMD, "cmd_Elhaghi", pnl_CMD->style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                    QString(), CmdElhaghi, 90);
    cmd_Aghsat =
        NamedButton(pnl_CMD, "cmd_Aghsat", pnl_CMD->style()->standardIcon(QStyle::SP_FileDialogListView),
                    QString(), CmdAghsat, 90);
    cmd_Pay_Rec =
        NamedButton(pnl_CMD, "cmd_Pay_Rec", pnl_CMD->style()->standardIcon(QStyle::SP_DialogApplyButton),
                    QString(), CmdPayRec, 90);
    cmd_Quick_View =
        NamedButton(pnl_CMD, "cmd_Quick_View", pnl_CMD->style()->standardIcon(QStyle::SP_FileDialogInfoView),
                    QuickViewHint, CmdQuickView, 90);
    cmd_CustList_Form =
        NamedButton(pnl_CMD, "cmd_CustList_Form", pnl_CMD->style()->standardIcon(QStyle::SP_DirHomeIcon),
                    QString(), CmdCustList, 90);
    cmd_Print = NamedButton(pnl_CMD, "cmd_Print", pnl_CMD->style()->standardIcon(QStyle::SP_FileDialogStart),
                            QString(), CmdPrint, 90);
    // With five buttons and a stretch, for example, count is 6 and at starts at 5: cmd_Repeat goes
    // in at 5, CMD_Ebtal at 6, and the stretch is pushed along to stay last.
    int at = cmdRow->count() - 1; // before the closing stretch
    for (QPushButton *b : {cmd_Repeat, CMD_Ebtal, cmd_Elhaghi, cmd_Aghsat, cmd_Pay_Rec, cmd_Quick_View,
                           cmd_CustList_Form, cmd_Print})
        cmdRow->insertWidget(at++, b);
    // cmd_Repeat, CMD_Ebtal and cmd_Elhaghi are missing from this list because modeChanged hides
    // them itself while a policy is being entered.
    for (QPushButton *b : {cmd_Aghsat, cmd_Pay_Rec, cmd_CustList_Form, cmd_Print, cmd_Quick_View})
        addBrowseOnly(b);

    // Title bar, commands, title strip, entries, list.
    addHeaderRow(pnl_Title);
    placeCommandsAboveTitle();

    buildEntryPanel();
    buildList();
    // Needs the finished list, since the menu is hung on grd_Detail.
    buildPopup();

    // Edit and Delete name the missing policy instead of doing nothing.
    disconnect(cmd_Edit, &QPushButton::clicked, this, nullptr);
    // A null slot drops every connection from this click to the form. It has to come before the
    // new connects, which it would remove as well, and without it a handler connected by the base
    // class would run beside deleteClicked.
    disconnect(cmd_Delete, &QPushButton::clicked, this, nullptr);
    connect(cmd_Edit, &QPushButton::clicked, this, &Tfrm_Ins::editClicked);
    connect(cmd_Delete, &QPushButton::clicked, this, &Tfrm_Ins::deleteClicked);
    connect(cmd_Repeat, &QPushButton::clicked, this, &Tfrm_Ins::startRenewal);
    connect(CMD_Ebtal, &QPushButton::clicked, this, &Tfrm_Ins::voidOrRestore);
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_Ins::printPolicy);
    connect(cmd_Elhaghi, &QPushButton::clicked, this, &Tfrm_Ins::openEndorsements);
    connect(cmd_Aghsat, &QPushButton::clicked, this,
            [this] { openScheduleWindow(QStringLiteral("Tfrm_Aghsat"), cmd_Aghsat->text()); });
    connect(cmd_Pay_Rec, &QPushButton::clicked, this,
            [this] { openScheduleWindow(QStringLiteral("Tfrm_Aghsat_Condition"), cmd_Pay_Rec->text()); });
    // Opens the same window as cmd_Pay_Rec; the two differ in the caption that the message for a
    // missing policy names.
    connect(cmd_Quick_View, &QPushButton::clicked, this,
            [this] { openScheduleWindow(QStringLiteral("Tfrm_Aghsat_Condition"), cmd_Quick_View->text()); });
    connect(cmd_CustList_Form, &QPushButton::clicked, this,
            [this] { openCustomerPolicies(cmd_CustList_Form->text()); });

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setMarketerPicker([this] {
        cmd_Cancel->setFocus(); // the box being left finishes its work first
        parties->openVisitorPicker();
    });
    conv->setCustomerPicker([this] { parties->openCustomerPicker(); });
    conv->setSearchBox(TXT_SearchName, grd_Detail);
    // In the tab order the customer button follows the archive number. When a customer is already
    // chosen, Enter skips that button and goes straight to the subject; in the other cases the
    // handler returns false and moves nothing.
    conv->setEnterHandler([this](QWidget *focus) {
        if (focus == txt_ArchiveNo && parties->customerId()) {
            txt_Subject_Name->setFocus();
            return true;
        }
        return false;
    });

    // The size it has when not maximized: the entry panel and a list of a dozen policies below it.
    resize(1360, 880);
    // The subject box offers the subjects of the earlier policies from the start (and again after
    // every save), so that a vehicle is picked, not typed again in another spelling.
    fillSubjects();
    startBrowsing();

    // The form can be opened for one particular policy, to renew it or to complete its coupon. The
    // policy's id must then be in PolicyIdIns; an id of 0 or less leaves the form on its normal
    // start.
    if ((v.RenewalMode || v.CouponLackMode) && v.PolicyIdIns > 0) {
        // Read by showEvent, which puts the focus on the command that fits the reason for opening.
        m_openedOnPolicy = true;
        // Moving the current row would make the list's signal load the policy, and showRow below
        // would load it again. With the flag off it is read from the database once.
        m_showOnScroll = false;
        positionOn(v.PolicyIdIns);
        m_showOnScroll = true;
        showRow();
    }
}

Tfrm_Ins::~Tfrm_Ins() = default;

// Creates the boxes, lays them out in a grid of eight columns, chains the tab order and installs
// the event filter that feeds leftBox. The object names matter: save reports the box to focus by
// name, so a renamed box needs the same change in the table there.
void Tfrm_Ins::buildEntryPanel()
{
    QWidget *p = pnl_View;
    auto *outer = new QHBoxLayout(p);
    outer->setContentsMargins(8, 6, 8, 6);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    outer->addLayout(g, 1);

    txt_Company_Name = new LookupCombo(p, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(170);
    txt_Ins_SubGroup = NamedCombo(p, "txt_Ins_SubGroup");
    txt_Ins_SubGroup->setMinimumWidth(170);
    lbl_Ins_SubGroup = NamedLabel(p, "lbl_Ins_SubGroup");
    lbl_Ins_SubGroup->setMinimumWidth(170);
    lbl_Ins_SubGroup->setFrameShape(QFrame::StyledPanel);
    lbl_Ins_SubGroup->setWordWrap(true);
    // Long insurer, line and subject names wrap or scroll inside their boxes: the lists keep
    // their width however long the names the office saves.
    for (QComboBox *c : std::initializer_list<QComboBox *>{txt_Company_Name, txt_Ins_SubGroup}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(14);
    }
    // The line box and the line shown while browsing share one place, as wide as the wider of
    // the two whichever is shown: the panel keeps its width across the modes.
    m_lineStack = new QStackedLayout;
    m_lineStack->setContentsMargins(0, 0, 0, 0);
    m_lineStack->addWidget(lbl_Ins_SubGroup);
    m_lineStack->addWidget(txt_Ins_SubGroup);
    txt_InsNo = TextBox(p, "txt_InsNo", InputKind::Text, 50);
    txt_ArchiveNo = TextBox(p, "txt_ArchiveNo", InputKind::Text, 50);

    parties = new PolicyPartyBoxes(p);
    // Evaluated when the party boxes ask, so it follows the form's current mode. Everything except
    // Browse counts as editing here, Delete included.
    parties->setEditingCheck([this] { return mode() != EntryMode::Browse; });
    parties->setNextAfterVisitor(txt_ArchiveNo);

    txt_Subject_Name = NamedCombo(p, "txt_Subject_Name");
    txt_Subject_Name->setEditable(true);
    // A subject typed by hand is not added to the list by pressing Enter; the list is filled by
    // fillSubjects alone.
    txt_Subject_Name->setInsertPolicy(QComboBox::NoInsert);
    txt_Subject_Name->lineEdit()->setMaxLength(150);
    txt_Subject_Name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txt_Subject_Name->setMinimumContentsLength(20);
    // Set apart from the visitor's successor above because the subject box has to exist first.
    parties->setNextAfterCustomer(txt_Subject_Name);
    // The subject (a vehicle) and its number (a plate) are searched in the lists as typed numbers
    // are: their digits are kept as ASCII.
    setInputKind(txt_Subject_Name->lineEdit(), InputKind::Number);
    txt_Subject_No = TextBox(p, "txt_Subject_No", InputKind::Number, 20);
    txt_Subject_Address = TextBox(p, "txt_Subject_Address", InputKind::Text, 255);
    lbl_Subject_Name = caption(p, QString(), "lbl_Subject_Name");
    lbl_Subject_No = caption(p, QString(), "lbl_Subject_No");
    lbl_Subject_Address = caption(p, QString(), "lbl_Subject_Address");
    lbl_Subject_Address->setWordWrap(true); // the motor groups' caption is a sentence: two lines
    // The same division of groups is made in listColumns and in subjectNoBesideAddress below; a
    // new kind of group has to be added in all three places.
    if (m_group == 1 || m_group == 2) {
        lbl_Subject_Name->setText(MotorSubject);
        lbl_Subject_No->setText(MotorSubjectNo);
        lbl_Subject_Address->setText(MotorSubjectAddress);
    } else if (m_group == 8) {
        lbl_Subject_Name->setText(TravelSubject);
        lbl_Subject_No->setText(TravelSubjectNo);
        lbl_Subject_Address->setText(TravelSubjectAddress);
    } else {
        lbl_Subject_Name->setText(OtherSubject);
        lbl_Subject_No->setText(OtherSubjectNo);
        lbl_Subject_Address->setText(OtherSubjectAddress);
    }

    txt_Issue_Date = new DateBox(p, "txt_Issue_Date");
    txt_Start_Date = new DateBox(p, "txt_Start_Date");
    txt_End_Date = new DateBox(p, "txt_End_Date");
    ModateBimeh = NamedLabel(p, "ModateBimeh");
    ModateBimeh->setMinimumWidth(80);

    txt_pay_Ins_Cost = new AmountBox(p, "txt_pay_Ins_Cost");
    txt_pay_Ins_Surcharge = new AmountBox(p, "txt_pay_Ins_Surcharge");
    txt_pay_Ghest_Count = TextBox(p, "txt_pay_Ghest_Count", InputKind::Number, 3, 60);
    // With the direction fixed to left to right, AlignRight is not mirrored and the count stands
    // at the right edge of its box even on a right-to-left form.
    txt_pay_Ghest_Count->setLayoutDirection(Qt::LeftToRight);
    txt_pay_Ghest_Count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt_pay_Ghest_Cost = new AmountBox(p, "txt_pay_Ghest_Cost");
    txt_pay_Due_Date = new DateBox(p, "txt_pay_Due_Date");
    txt_pay_Prepayment = new AmountBox(p, "txt_pay_Prepayment");
    for (AmountBox *b : {txt_pay_Ins_Cost, txt_pay_Ins_Surcharge, txt_pay_Ghest_Cost, txt_pay_Prepayment}) {
        b->setMaxLength(16);
        b->setFixedWidth(140);
        b->setBlankValue(0); // an amount box left empty reads as 0
    }
    // The prepayment is worked out, not typed: leftBox, applyInstalmentBoxes and writeBack fill it
    // from the premium and the instalments.
    txt_pay_Prepayment->setReadOnly(true);
    // The position in this list is itself the stored period: showRow selects by it and
    // entryFromBoxes reads it back. Reordering the captions would change the meaning of saved
    // policies.
    cmb_pay_Ghest_Type = NamedCombo(p, "cmb_pay_Ghest_Type", InstalmentPeriodCaptions(), 110);

    // Mind the name: a tick means that the policy is to be renewed. showRow sets it to the
    // opposite of the record's dontRepeat, and entryFromBoxes reads it as renew.
    chk_DontRepeat = new QCheckBox(ChkRenew, p);
    chk_DontRepeat->setObjectName(QStringLiteral("chk_DontRepeat"));
    chk_copon_lack = new QCheckBox(ChkCoupon, p);
    chk_copon_lack->setObjectName(QStringLiteral("chk_copon_lack"));
    // For the other groups the box is hidden but still exists, and entryFromBoxes still reads it.
    chk_copon_lack->setVisible(m_group == 1);

    // Columns: label, box, label, box, label, box, label, box (right to left on the screen).
    auto pair = [g](int row, int col, QWidget *label, QWidget *box, int span = 1) {
        // The box goes into the column after its label and may span more. For example, pair(1, 0,
        // label, box, 3) uses column 0 for the label and 1 to 3 for the box, so the next pair in
        // that row starts at column 4.
        g->addWidget(label, row, col);
        g->addWidget(box, row, col + 1, 1, span);
    };
    // Puts several widgets into one grid cell. The closing stretch takes up the spare width, so
    // they stay together beside their caption.
    auto boxRow = [p](std::initializer_list<QWidget *> ws) {
        auto *w = new QWidget(p);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : ws)
            h->addWidget(x);
        h->addStretch(1);
        return w;
    };
    auto *lineBoxes = new QWidget(p);
    // Setting the layout makes both stacked widgets children of lineBoxes; until here they
    // belonged to the panel directly.
    lineBoxes->setLayout(m_lineStack);

    pair(0, 0, caption(p, LblCompany), txt_Company_Name);
    pair(0, 2, caption(p, LblSubGroup), lineBoxes);
    pair(0, 4, caption(p, LblInsNo), txt_InsNo);
    pair(0, 6, caption(p, LblArchive), txt_ArchiveNo);
    pair(1, 0, parties->lbl_VisitorCodeCaption,
         boxRow({parties->txt_VisitorCode, parties->cmd_Visitor_Select, parties->lbl_VisitorName}), 3);
    pair(1, 4, parties->lbl_CustomerCaption, boxRow({parties->txt_Cust_Family, parties->cmd_Cust_Select}), 3);
    parties->txt_Cust_Family->setMinimumWidth(220);
    pair(2, 0, parties->lbl_CustTelCaption, parties->txt_Cust_Work_Tel);
    pair(2, 2, parties->lbl_CustMobileCaption, parties->txt_Cust_Mobile_1);
    pair(2, 4, parties->lbl_CustCodeCaption, parties->txt_Cust_CompCode);
    // Both layouts fill eight columns. In the first, the number sits in column 1 and the address
    // spans 5 columns, 3 to 7. In the second, the number shares row 3 with the subject and the
    // address has row 4 to itself, columns 1 to 7.
    const bool subjectNoBesideAddress = m_group == 1 || m_group == 2 || m_group == 8;
    if (subjectNoBesideAddress) {
        pair(3, 0, lbl_Subject_Name, txt_Subject_Name, 3);
        pair(4, 0, lbl_Subject_No, txt_Subject_No);
        pair(4, 2, lbl_Subject_Address, txt_Subject_Address, 5);
    } else {
        pair(3, 0, lbl_Subject_Name, txt_Subject_Name, 3);
        pair(3, 4, lbl_Subject_No, txt_Subject_No, 3);
        pair(4, 0, lbl_Subject_Address, txt_Subject_Address, 7);
    }
    pair(5, 0, caption(p, LblIssueDate), txt_Issue_Date);
    pair(5, 2, caption(p, LblStartDate), txt_Start_Date);
    pair(5, 4, caption(p, LblEndDate), txt_End_Date);
    pair(5, 6, caption(p, LblDuration), ModateBimeh);
    pair(6, 0, caption(p, LblPremium), txt_pay_Ins_Cost);
    pair(6, 2, caption(p, LblPenalties), txt_pay_Ins_Surcharge);
    pair(6, 4, caption(p, LblPrepayment), txt_pay_Prepayment);
    // The two check boxes carry their own text, so one takes the place of the label and the other
    // that of the box.
    pair(6, 6, chk_DontRepeat, chk_copon_lack);
    pair(7, 0, caption(p, LblCount), txt_pay_Ghest_Count);
    pair(7, 2, caption(p, LblPeriod), cmb_pay_Ghest_Type);
    pair(7, 4, caption(p, LblInstalment), txt_pay_Ghest_Cost);
    pair(7, 6, caption(p, LblFirstDue), txt_pay_Due_Date);
    // The odd columns hold the boxes and share the spare width; the label columns 0, 2, 4 and 6
    // stay as narrow as their captions allow.
    for (int c = 1; c < 8; c += 2)
        g->setColumnStretch(c, 1);

    totals = new PolicyTotalsStrip(p);
    totals->setMinimumWidth(250);
    outer->addWidget(totals);

    // Each call places its second widget directly after its first, so the calls form one chain and
    // must stay in this order. A new box is added by splitting a link: old to new, then new to
    // next.
    setTabOrder(txt_Company_Name, txt_Ins_SubGroup);
    setTabOrder(txt_Ins_SubGroup, txt_InsNo);
    setTabOrder(txt_InsNo, parties->txt_VisitorCode);
    setTabOrder(parties->txt_VisitorCode, parties->cmd_Visitor_Select);
    setTabOrder(parties->cmd_Visitor_Select, txt_ArchiveNo);
    setTabOrder(txt_ArchiveNo, parties->cmd_Cust_Select);
    setTabOrder(parties->cmd_Cust_Select, txt_Subject_Name);
    setTabOrder(txt_Subject_Name, txt_Subject_No);
    setTabOrder(txt_Subject_No, txt_Subject_Address);
    setTabOrder(txt_Subject_Address, txt_Issue_Date);
    setTabOrder(txt_Issue_Date, txt_Start_Date);
    setTabOrder(txt_Start_Date, txt_End_Date);
    setTabOrder(txt_End_Date, txt_pay_Ins_Cost);
    setTabOrder(txt_pay_Ins_Cost, txt_pay_Ins_Surcharge);
    setTabOrder(txt_pay_Ins_Surcharge, txt_pay_Ghest_Count);
    setTabOrder(txt_pay_Ghest_Count, cmb_pay_Ghest_Type);
    setTabOrder(cmb_pay_Ghest_Type, txt_pay_Ghest_Cost);
    setTabOrder(txt_pay_Ghest_Cost, txt_pay_Due_Date);
    setTabOrder(txt_pay_Due_Date, chk_DontRepeat);
    setTabOrder(chk_DontRepeat, chk_copon_lack);
    // These boxes take the focus from a mouse click but are passed over by Tab, which keeps the
    // keyboard path on the boxes a user fills in.
    for (QLineEdit *b : std::initializer_list<QLineEdit *>{parties->txt_Cust_Family, parties->txt_Cust_Work_Tel,
                                                           parties->txt_Cust_Mobile_1, parties->txt_Cust_CompCode,
                                                           txt_pay_Prepayment})
        b->setFocusPolicy(Qt::ClickFocus);

    // leftBox has a branch for each of these seven boxes. A box added there has no effect until it
    // is also watched here.
    for (QObject *o : std::initializer_list<QObject *>{txt_Issue_Date, txt_Start_Date, txt_End_Date,
                                                        txt_pay_Ghest_Count, txt_pay_Ghest_Cost, cmb_pay_Ghest_Type,
                                                        txt_pay_Ins_Cost})
        o->installEventFilter(this);

    // Runs after the line box has been created, because filling the insurers goes on to fill the
    // lines of the selected one.
    fillCompanies();
    // activated reports a choice by the user and not a change made in code. showRow, which selects
    // the insurer itself, therefore calls fillLines on its own.
    connect(txt_Company_Name, &QComboBox::activated, this, [this] { fillLines(QString()); });
}

// Builds the search row, the grid with its model and the navigator. The model gets its query,
// group filter and order before the grid is attached to it.
void Tfrm_Ins::buildList()
{
    auto *v = new QVBoxLayout(Panel3);
    v->setContentsMargins(0, 0, 0, 0);
    auto *find = new QHBoxLayout;
    lbl_Search = NamedLabel(Panel3, "lbl_Search");
    TXT_SearchName = TextBox(Panel3, "TXT_SearchName");
    TXT_SearchName->setFixedWidth(260);
    find->addWidget(lbl_Search);
    find->addWidget(TXT_SearchName);
    find->addStretch(1);
    v->addLayout(find);

    grd_Detail = new DataGrid(Panel3);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    v->addWidget(grd_Detail, 1);
    m_model = new PolicyListModel(this);
    const QList<ListColumn> cols = listColumns(m_group);
    m_model->setQuery(PolicyGroupListSql(), cols);
    m_model->setFilter(PolicyGroupFilter(m_group));
    // The column is found by its field name, so the default order survives columns being moved or
    // inserted in listColumns.
    m_model->setDefaultOrder(ColumnIndex(cols, QStringLiteral("Issue_Date")));
    // Equal dates keep the order of the policies' index; the base revision's own key names the row.
    m_model->setTieBreak(QStringLiteral("idIns, idRev"));
    grd_Detail->setListModel(m_model);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
    grd_Detail->setFooterVisible(true);
    // The navigator shows "row of rows"; the count and the footer come after the first page.
    auto *navigator = new ListNavigator(grd_Detail, Panel3);
    lbl_Navigator = navigator->infoLabel();
    lbl_Navigator->setObjectName(QStringLiteral("lbl_Navigator"));
    v->addWidget(navigator);

    // Rows are shown while browsing and not during entry, when loading one would overwrite what
    // the user has typed. m_showOnScroll silences the signal while code moves the row and calls
    // showRow itself.
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse && m_showOnScroll)
            showRow();
    });
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this,
            [this] { openScheduleWindow(QStringLiteral("Tfrm_Aghsat_Condition"), QString()); });
}

// Builds the context menu of the list. Its captions and tick depend on the current policy, so
// preparePopup sets them each time the menu is about to open.
void Tfrm_Ins::buildPopup()
{
    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    auto add = [this](const char *name, const QString &text) {
        QAction *a = popup->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    men_Pop_QuickView = add("men_Pop_QuickView", QuickViewHint);
    menPop_DontRepeat = add("menPop_DontRepeat", ChkRenew);
    // Qt flips the tick of a checkable action before it emits triggered. toggleDontRepeat
    // therefore cannot take the tick for the stored state and has to put it right when nothing is
    // written.
    menPop_DontRepeat->setCheckable(true);
    popup->addSeparator();
    menPop_Visitor_Name = add("menPop_Visitor_Name", PopVisitorNone);
    men_Pop_Nerkh = add("men_Pop_Nerkh", MenNerkh);
    N5 = add("N5", MenVisitorPolicies);
    N6 = add("N6", MenVisitorDebts);
    popup->addSeparator();
    menPop_Cust_Name = add("menPop_Cust_Name", PopCustomerNone);
    N1 = add("N1", MenCustomerPolicies);
    // These two entries are headings that name the marketer and the customer of the policy; no
    // command is connected to them.
    for (QAction *caption : {menPop_Visitor_Name, menPop_Cust_Name}) {
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
    }

    connect(men_Pop_QuickView, &QAction::triggered, this,
            [this] { openScheduleWindow(QStringLiteral("Tfrm_Aghsat_Condition"), QString()); });
    connect(menPop_DontRepeat, &QAction::triggered, this, &Tfrm_Ins::toggleDontRepeat);
    connect(men_Pop_Nerkh, &QAction::triggered, this,
            [this] { openMarketerWindow(QStringLiteral("Tfrm_VisRate"), QString(), false); });
    connect(N5, &QAction::triggered, this,
            [this] { openMarketerWindow(QStringLiteral("Tfrm_Visitors_Statistics"), N5->text(), false); });
    connect(N6, &QAction::triggered, this,
            [this] { openMarketerWindow(QStringLiteral("Tfrm_rp_Receives"), N6->text(), true); });
    connect(N1, &QAction::triggered, this, [this] { openCustomerPolicies(CustomerPoliciesTitle); });
    connect(popup, &QMenu::aboutToShow, this, &Tfrm_Ins::preparePopup);

    // For a scroll area such as this grid, Qt gives the menu position in viewport coordinates.
    // Mapping it from the grid itself would shift the menu by the height of the header.
    grd_Detail->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd_Detail, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popup->popup(grd_Detail->viewport()->mapToGlobal(at)); });
}

// The lines belong to the selected insurer, so they are read after the insurers and skipped when
// filling the insurers did not succeed.
void Tfrm_Ins::fillCompanies()
{
    QSqlError error;
    if (txt_Company_Name->fill(CompanyChoices(&error), error))
        fillLines(QString());
}

// Offers the lines that the selected insurer has in this form's group and selects the one titled
// selectName, or the first when no title matches. showRow and modeChanged pass the policy's line;
// a change of insurer passes no name.
void Tfrm_Ins::fillLines(const QString &selectName)
{
    const int idCom = txt_Company_Name->currentId();
    // An id of 0 means that no insurer is selected. Lines of an earlier insurer must not remain on
    // offer then.
    if (idCom == 0) {
        txt_Ins_SubGroup->clear();
        return;
    }
    QSqlError error;
    // The old list is cleared after this read has succeeded, so a database error leaves the box as
    // it was.
    const auto lines = PolicyLineChoices(idCom, m_group, &error);
    if (!lines) {
        Msg::error(this, dbReadErrorMessage(error));
        return;
    }
    txt_Ins_SubGroup->clear();
    int select = 0;
    for (const LineChoice &l : *lines) {
        // The count before the item is added is the index it will get. With lines A, B, C and
        // selectName B, the count is 1 when B is reached, so index 1 is selected. If two lines
        // share the title, the later one wins.
        if (l.title == selectName)
            select = txt_Ins_SubGroup->count();
        txt_Ins_SubGroup->addItem(l.title, l.idInSbGr);
    }
    // An empty list gets index -1, which entryFromBoxes turns into line id -1.
    txt_Ins_SubGroup->setCurrentIndex(txt_Ins_SubGroup->count() > 0 ? select : -1);
}

// Clearing and refilling an editable combo box also changes its edit text, so the text is kept
// aside and written back. Otherwise a refresh after saving would replace the subject being shown.
void Tfrm_Ins::fillSubjects()
{
    const QString typed = txt_Subject_Name->currentText();
    txt_Subject_Name->clear();
    txt_Subject_Name->addItems(PolicySubjectChoices(m_group));
    txt_Subject_Name->setEditText(typed);
}

// ---- the pattern's hooks ----

bool Tfrm_Ins::hasCurrentRow() const
{
    return grd_Detail->currentRow() >= 0;
}

// The key comes from the hidden idIns column of the list, not from m_row, because showRow uses it
// to load m_row. showRow checks for a current row before asking.
int Tfrm_Ins::currentKey() const
{
    return grd_Detail->currentValue(QStringLiteral("idIns")).toInt();
}

// Taken from the loaded record, so it is empty whenever no policy is loaded, even if the list has
// a current row.
QString Tfrm_Ins::currentDisplayName() const
{
    return m_row ? m_row->insNo : QString();
}

QWidget *Tfrm_Ins::firstInput() const
{
    return txt_Company_Name;
}

// Emptying m_row is what makes requireRow refuse the commands and preparePopup fall back to its
// general captions. State 0 puts the void button back to voiding.
void Tfrm_Ins::showNoRow()
{
    m_row.reset();
    ModateBimeh->clear();
    totals->clear();
    setVoidCaption(0);
}

// Loads the current row's policy afresh from the database, keeps it in m_row and copies it into
// the boxes. The commands work from m_row, so code that moves the row with m_showOnScroll off must
// call this afterwards, or they would act on the policy shown before.
void Tfrm_Ins::showRow()
{
    if (!hasCurrentRow()) {
        showNoRow();
        return;
    }
    QSqlError error;
    // The assignment replaces the old record, so a reference into m_row taken earlier is no longer
    // usable after this call. No record without an error means that the policy was not found; the
    // form then shows no policy and gives no message.
    m_row = LoadPolicy(currentKey(), &error);
    if (!m_row) {
        showNoRow();
        if (error.isValid())
            Msg::error(this, dbReadErrorMessage(error));
        return;
    }
    const PolicyRecord &r = *m_row;
    // The lines are read again when the insurer differs from the previous row's, which saves a
    // query while scrolling through one insurer's policies. The line selected in the box may thus
    // lag behind the record; modeChanged refills it before entry, and browsing shows the label
    // instead.
    if (r.companyId != txt_Company_Name->currentId() && txt_Company_Name->selectId(r.companyId))
        fillLines(r.lineName);
    lbl_Ins_SubGroup->setText(r.lineName);
    txt_InsNo->setText(r.insNo);
    parties->showVisitor(r.visitorCode, r.visitorFamily, r.visitorName);
    txt_ArchiveNo->setText(r.archiveNo);
    parties->showCustomer(r.custName, r.custFamily, r.custWorkTel, r.custMobile1, r.custCompCode);
    txt_Subject_Name->setEditText(r.subjectName);
    txt_Subject_No->setText(r.subjectNo);
    txt_Subject_Address->setText(r.subjectAddress);
    txt_Issue_Date->setDate(r.terms.issueDate);
    txt_Start_Date->setDate(r.startDate);
    txt_End_Date->setDate(r.endDate);
    txt_pay_Ghest_Count->setText(QString::number(r.terms.count));
    // A stored period outside 0 to InstalmentPeriodCount - 1 is shown as no selection instead of
    // being passed on as an index.
    cmb_pay_Ghest_Type->setCurrentIndex(r.terms.period >= 0 && r.terms.period < InstalmentPeriodCount ? r.terms.period
                                                                                                  : -1);
    txt_pay_Due_Date->setDate(r.terms.firstDueDate);
    txt_pay_Ins_Cost->setAmount(r.terms.premium);
    txt_pay_Ins_Surcharge->setAmount(r.terms.penalties);
    txt_pay_Ghest_Cost->setAmount(r.terms.instalment);
    txt_pay_Prepayment->setAmount(r.terms.prepayment);
    chk_DontRepeat->setChecked(!r.dontRepeat);
    // setChecked does not emit triggered, so following the record here does not start
    // toggleDontRepeat and writes nothing.
    menPop_DontRepeat->setChecked(!r.dontRepeat);
    chk_copon_lack->setChecked(r.couponLack);
    ModateBimeh->setText(PolicyDurationText(r.startDate, r.endDate));
    // A count of 0 means there are no instalments, so their amount, period and first due date are
    // switched off.
    setInstalmentBoxesEnabled(r.terms.count != 0);
    setVoidCaption(r.voidState);
    totals->showBalancesOf(r.idIns);
}

// State 1 is a voided policy, for which the button offers restoring; every other value offers
// voiding. m_cancelMode also decides which way voidOrRestore goes, so caption and action change
// together.
void Tfrm_Ins::setVoidCaption(int voidState)
{
    m_cancelMode = voidState != 1;
    CMD_Ebtal->setText(m_cancelMode ? CmdVoid : CmdRestore);
    QPalette p = CMD_Ebtal->palette();
    p.setColor(QPalette::ButtonText, m_cancelMode ? Maroon : Green);
    CMD_Ebtal->setPalette(p);
}

// The enabled state is more than appearance: leftBox proposes a first due date only while that box
// is enabled.
void Tfrm_Ins::setInstalmentBoxesEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txt_pay_Ghest_Cost, cmb_pay_Ghest_Type, txt_pay_Due_Date})
        w->setEnabled(on);
}

// Prepares the boxes for a new policy in one of two ways, chosen by m_renewal, which must be set
// before the entry starts. A renewal keeps insurer, parties and subject and moves the dates on; a
// plain new policy starts blank. Both then start with zero amounts and the default period.
void Tfrm_Ins::clearInputs()
{
    ProgramVars &v = Vars();
    if (m_renewal) {
        // A renewal keeps the old policy's entries; its parties count as chosen.
        if (m_row) {
            // The boxes already show both parties, but saving needs their ids. PolicyIdRev carries
            // the renewed revision on to save, which links the new policy to it.
            parties->takeOver(m_row->visitorId, m_row->customerId);
            v.PolicyIdRev = m_row->idRev;
        }
        // Read before the boxes are overwritten: the old end date is what RenewalStartDate may
        // need, and it is replaced by NoDate just below.
        const QString oldEnd = txt_End_Date->date();
        txt_Issue_Date->setDate(v.TodayJalali);
        txt_Start_Date->setDate(RenewalStartDate(v.RenewalMode, v.RenewalStartDate, oldEnd));
        txt_End_Date->setDate(NoDate);
    } else {
        parties->clearChoice();
        const QList<QLineEdit *> boxes = pnl_View->findChildren<QLineEdit *>();
        // The search covers nested widgets too, so the party boxes inside their row widgets are
        // included. A line edit whose parent is a combo box is passed over; the subject's one is
        // emptied separately below.
        for (QLineEdit *b : boxes)
            if (!qobject_cast<QComboBox *>(b->parentWidget()))
                b->clear();
        for (QCheckBox *c : pnl_View->findChildren<QCheckBox *>())
            c->setChecked(false);
        // The subject list offers the earlier subjects but starts empty: a new policy is never
        // saved with the vehicle or the place of the policy shown before.
        txt_Subject_Name->setCurrentIndex(-1);
        txt_Subject_Name->clearEditText();
        txt_Issue_Date->setDate(v.TodayJalali);
        txt_Start_Date->setDate(v.TodayJalali);
        // The loop above has unticked every box, so this must follow it: a new policy is meant for
        // renewal unless the user says otherwise.
        chk_DontRepeat->setChecked(true);
        chk_copon_lack->setChecked(false);
    }
    // The text 0 is written instead of leaving the boxes empty; leftBox recognises a policy
    // without instalments by exactly this text in the count box.
    for (QLineEdit *b : std::initializer_list<QLineEdit *>{txt_pay_Ins_Cost, txt_pay_Ins_Surcharge, txt_pay_Ghest_Count,
                                                           txt_pay_Ghest_Cost, txt_pay_Prepayment})
        b->setText(QStringLiteral("0"));
    cmb_pay_Ghest_Type->setCurrentIndex(DefaultInstalmentPeriod);
    ModateBimeh->clear();
    totals->clear();
}

// Adapts buttons, line box and title to the mode. It sets the neutral title colour and Accept
// caption, so a command that wants its own, such as editClicked or deleteClicked, has to set them
// after starting its mode.
void Tfrm_Ins::modeChanged()
{
    const bool entering = isEditing();
    for (QWidget *w : std::initializer_list<QWidget *>{cmd_Repeat, cmd_Elhaghi, CMD_Ebtal})
        w->setVisible(!entering);
    m_lineStack->setCurrentWidget(entering ? static_cast<QWidget *>(txt_Ins_SubGroup) : lbl_Ins_SubGroup);
    cmd_Accept->setText(CmdAccept);
    styleTitle(TitleBlue, Qt::black);
    if (entering) {
        // The line box offers the shown insurer's lines of the group, the shown line selected.
        fillLines(m_row ? m_row->lineName : QString());
    } else {
        // A renewal that was cancelled must not leave its mark, or the next new policy would be
        // filled and saved as a renewal.
        m_renewal = false;
        pnl_View->setBackgroundRole(QPalette::Window);
    }
}

void Tfrm_Ins::styleTitle(const QColor &background, const QColor &text)
{
    // QColor::name gives the hexadecimal form that style sheets accept; TitleBlue (179, 179, 255)
    // becomes #b3b3ff. The selector limits the style to the strip itself.
    tablo->setStyleSheet(QStringLiteral("QLabel#tablo { background-color: %1; color: %2; padding: 3px 8px; }")
                             .arg(background.name(), text.name()));
}

// Tests the list and the loaded record, because a row can be current while its policy could not be
// loaded. After a true result the caller may use m_row without testing it again; on false the user
// has already been told.
bool Tfrm_Ins::requireRow(const QString &caption)
{
    if (hasCurrentRow() && m_row)
        return true;
    Msg::info(this, PolicyNoRowMessage(caption));
    return false;
}

// Remembers what the save will need before the mode changes: the party ids, the revision being
// edited and the terms as stored. save hands these terms to the check as the old values to compare
// with.
void Tfrm_Ins::editClicked()
{
    if (mode() != EntryMode::Browse || !requireRow(cmd_Edit->text()))
        return;
    m_renewal = false;
    const PolicyRecord &r = *m_row;
    parties->takeOver(r.visitorId, r.customerId);
    Vars().EditedInsNo = r.insNo;
    m_editRevId = r.idRev;
    m_old = r.terms;
    // Starting the edit resets the title through modeChanged, so the green strip is set after it.
    startEdit();
    styleTitle(Green, Qt::white);
}

// Marks the policy for deletion and waits for Accept; the deletion itself is done by remove.
void Tfrm_Ins::deleteClicked()
{
    if (mode() != EntryMode::Browse || !requireRow(cmd_Delete->text()))
        return;
    m_renewal = false;
    Vars().EditedInsNo = m_row->insNo;
    startDelete();
    // Must follow startDelete, since modeChanged puts the ordinary caption on this button.
    cmd_Accept->setText(CmdDelete);
    styleTitle(QColor(255, 0, 0), Qt::white);
}

// A renewal is a new entry that keeps the old one's boxes. The flag has to be set before startNew,
// because clearInputs looks at it to decide whether to keep or empty them.
void Tfrm_Ins::startRenewal()
{
    if (mode() != EntryMode::Browse || !requireRow(cmd_Repeat->text()))
        return;
    m_renewal = true;
    startNew();
    tablo->setText(TitleRenew);
    // The old number is selected as a whole, so that typing the new one replaces it.
    txt_InsNo->setFocus();
    txt_InsNo->selectAll();
}

// Collects the boxes into one value without judging them, for both SavePolicy and
// RefreshInstalmentBoxes. Things not chosen are marked rather than left out, so that the check can
// name them.
PolicyEntry Tfrm_Ins::entryFromBoxes() const
{
    PolicyEntry e;
    // -1 stands for no line selected.
    e.lineId = txt_Ins_SubGroup->currentIndex() >= 0 ? txt_Ins_SubGroup->currentData().toInt() : -1;
    e.insurerText = txt_Company_Name->currentText();
    e.insNo = txt_InsNo->text();
    e.visitorFound = parties->visitorFound();
    e.visitorId = parties->visitorId();
    e.customerSelected = parties->customerId().has_value();
    // The -1 is a filler; customerSelected tells whether the id counts.
    e.customerId = parties->customerId().value_or(-1);
    e.archiveNo = txt_ArchiveNo->text();
    e.subjectName = txt_Subject_Name->currentText();
    e.subjectNo = txt_Subject_No->text();
    e.subjectAddress = txt_Subject_Address->text();
    e.couponLack = chk_copon_lack->isChecked();
    e.renew = chk_DontRepeat->isChecked();
    e.issueDate = txt_Issue_Date->date();
    e.startDate = txt_Start_Date->date();
    e.endDate = txt_End_Date->date();
    e.premium = txt_pay_Ins_Cost->amount();
    e.penalties = txt_pay_Ins_Surcharge->amount();
    // Passed on as text, so an empty or odd count reaches the check as it was typed instead of
    // turning into 0 here.
    e.count = txt_pay_Ghest_Count->text();
    e.period = cmb_pay_Ghest_Type->currentIndex();
    e.instalment = txt_pay_Ghest_Cost->amount();
    e.firstDueDate = txt_pay_Due_Date->date();
    e.prepayment = txt_pay_Prepayment->amount();
    return e;
}

// Shows the entry as the check has left it, so that the user sees the values that were judged or
// saved.
void Tfrm_Ins::writeBack(const PolicyEntry &s)
{
    txt_pay_Ins_Cost->setAmount(s.premium);
    txt_pay_Ins_Surcharge->setAmount(s.penalties);
    txt_Issue_Date->setDate(s.issueDate);
    txt_Start_Date->setDate(s.startDate);
    txt_End_Date->setDate(s.endDate);
    txt_pay_Ghest_Count->setText(s.count);
    txt_pay_Ghest_Cost->setAmount(s.instalment);
    // Unlike showRow, an index out of range leaves the user's selection alone instead of clearing
    // it.
    if (s.period >= 0 && s.period < InstalmentPeriodCount)
        cmb_pay_Ghest_Type->setCurrentIndex(s.period);
    txt_pay_Due_Date->setDate(s.firstDueDate);
    txt_pay_Prepayment->setAmount(s.prepayment);
    ModateBimeh->setText(PolicyDurationText(s.startDate, s.endDate));
}

// Sends the boxes to SavePolicy as a new policy, a renewal or an edit, and translates the result
// into the outcome the base class understands. It shows no message itself; showRefusal does that
// from the outcome returned here.
EntryOutcome Tfrm_Ins::save(EntryMode mode, int key)
{
    using S = EntryOutcome::Status;
    PolicySaveRequest req;
    req.edit = mode == EntryMode::Edit;
    req.entry = entryFromBoxes();
    req.checks.groupTitle = m_groupTitle;
    req.checks.msgPleaseCheck = Vars().MsgPleaseCheck;
    // An edit takes precedence over a renewal: it passes the stored terms and the two ids of the
    // policy, while a new entry passes at most the revision it renews.
    if (req.edit) {
        req.checks.stored = &m_old;
        req.idIns = key;
        req.idRev = m_editRevId;
    } else if (m_renewal) {
        req.renewedRevId = Vars().PolicyIdRev;
    }
    const PolicySaveResult r = SavePolicy(req);
    // Done before the status is looked at, so the values are written back after a refusal as well
    // as after a success.
    writeBack(r.check.shown);
    if (r.check.ok && r.check.shown.prepayment)
        setInstalmentBoxesEnabled(r.check.terms.hasInstalments());

    // Translates the field named by the check into the object name of its box. A field without an
    // entry gives an empty name, so a new PolicyField that should receive the focus needs a line
    // here.
    static const QHash<PolicyField, const char *> boxes = {
        {PolicyField::CancelButton, "cmd_Cancel"},       {PolicyField::InsNo, "txt_InsNo"},
        {PolicyField::VisitorCode, "txt_VisitorCode"},   {PolicyField::CustomerButton, "cmd_Cust_Select"},
        {PolicyField::Premium, "txt_pay_Ins_Cost"},      {PolicyField::Penalties, "txt_pay_Ins_Surcharge"},
        {PolicyField::IssueDate, "txt_Issue_Date"},      {PolicyField::StartDate, "txt_Start_Date"},
        {PolicyField::EndDate, "txt_End_Date"},          {PolicyField::Count, "txt_pay_Ghest_Count"},
        {PolicyField::Instalment, "txt_pay_Ghest_Cost"}, {PolicyField::FirstDueDate, "txt_pay_Due_Date"}};
    const QString field = QLatin1String(boxes.value(r.focus, ""));
    switch (r.status) {
    case PolicySaveStatus::Saved:
        m_renewal = false;
        // Offers the subject just saved for the next policy straight away.
        fillSubjects();
        return EntryOutcome::done(r.idIns);
    case PolicySaveStatus::CheckFailed:
        return EntryOutcome::fail(S::Invalid, r.message, field);
    case PolicySaveStatus::DuplicateInsNo:
        return EntryOutcome::fail(S::Duplicate, r.message, QStringLiteral("txt_InsNo"));
    case PolicySaveStatus::Vanished:
        return EntryOutcome::fail(S::Vanished, r.message, QStringLiteral("txt_InsNo"));
    // No box is named, because changing an entry would not lift this refusal.
    case PolicySaveStatus::Settled:
        return EntryOutcome::fail(S::Refused, r.message);
    // Leaves the switch for the common failure return below. There is no default branch, so a
    // status added later also ends up there until it gets a case.
    case PolicySaveStatus::Failed:
        break;
    }
    return EntryOutcome::fail(S::Failed, r.message);
}

// The kind of message follows the cause: information for an entry to correct, a warning for a
// number already used or a policy no longer there, an error for the rest.
void Tfrm_Ins::showRefusal(const EntryOutcome &o)
{
    using S = EntryOutcome::Status;
    if (o.status == S::Invalid)
        Msg::info(this, o.message);
    else if (o.status == S::Duplicate || o.status == S::Vanished)
        Msg::warning(this, o.message);
    else
        Msg::error(this, o.message);
    // Comes after the message, which takes the focus while it is open.
    focusField(o.field);
}

EntryOutcome Tfrm_Ins::remove(int key)
{
    const PolicyDeleteResult r = DeletePolicy(key);
    if (r.status == PolicyDeleteStatus::Deleted)
        return EntryOutcome::done(key);
    // A settled policy is reported as in use; every other result except Deleted counts as a
    // failure.
    return EntryOutcome::fail(r.status == PolicyDeleteStatus::Settled ? EntryOutcome::Status::InUse
                                                                      : EntryOutcome::Status::Failed,
                              r.message);
}

void Tfrm_Ins::showDeleteRefusal(const EntryOutcome &o)
{
    Msg::error(this, o.message);
}

// Reads the list again and returns to the given policy without loading it on the way. The callers
// in this form follow it with showRow. The earlier flag value is put back rather than true, so a
// caller that had already silenced the signal keeps it silent.
void Tfrm_Ins::reloadList(int key)
{
    const bool was = m_showOnScroll;
    m_showOnScroll = false;
    m_model->refresh();
    positionOn(key);
    m_showOnScroll = was;
}

// A key of 0 or less also means the first row; refreshShown passes -1 when no policy was loaded.
// An empty list gets an invalid index, so hasCurrentRow reports no row.
void Tfrm_Ins::positionOn(int key)
{
    // Rows are read as far as the policy (the first row when it is not in the list).
    if (m_model->rowCount() == 0)
        grd_Detail->setCurrentIndex(QModelIndex());
    else if (key > 0)
        grd_Detail->moveToValue(QStringLiteral("idIns"), key, DataGrid::IfMissing::FirstRow);
    else
        grd_Detail->moveToRow(0);
}

// ---- entries left by the user ----

bool Tfrm_Ins::eventFilter(QObject *watched, QEvent *event)
{
    // A box counts as left when the focus really moves on during entry. Switching to another
    // window or opening a drop-down list or context menu also sends FocusOut, but the user is
    // still busy with the box, and recalculating then would change entries under their hands.
    if (event->type() == QEvent::FocusOut && mode() != EntryMode::Browse && mode() != EntryMode::Delete) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            leftBox(watched);
    }
    // The event is always passed on, because the box itself still has to process losing the focus.
    return DataEntryForm::eventFilter(watched, event);
}

// Carries an entry on to the boxes that depend on it. The dates form a chain: leaving the issue
// date sets the start, leaving the start proposes the end, and leaving the end works out the
// duration. Count, instalment and premium go through applyInstalmentBoxes.
void Tfrm_Ins::leftBox(QObject *box)
{
    if (box == txt_Issue_Date) {
        txt_Start_Date->setDate(txt_Issue_Date->displayText());
    } else if (box == txt_Start_Date) {
        // Without a proposal, for instance from a start date that gives none, the end date stays
        // as it is.
        if (const auto end = ProposedEndDate(txt_Start_Date->date()))
            txt_End_Date->setDate(*end);
    } else if (box == txt_End_Date) {
        // Both boxes are read first and written back as read, so the dates shown and the duration
        // come from the same two values.
        const QString start = txt_Start_Date->date(), end = txt_End_Date->date();
        txt_Start_Date->setDate(start);
        txt_End_Date->setDate(end);
        ModateBimeh->setText(PolicyDurationText(start, end));
    } else if (box == txt_pay_Ghest_Count) {
        applyInstalmentBoxes(false);
        // Tested after the refresh, which may have rewritten the count. Without instalments the
        // whole premium is due at once: a premium of 1,000,000 with count 0 gives a prepayment of
        // 1,000,000.
        if (txt_pay_Ghest_Count->text() == QLatin1String("0")) {
            txt_pay_Prepayment->setText(txt_pay_Ins_Cost->text());
            FocusLater(txt_Company_Name);
        } else {
            FocusLater(cmb_pay_Ghest_Type);
        }
    } else if (box == txt_pay_Ghest_Cost) {
        applyInstalmentBoxes(true);
    } else if (box == txt_pay_Ins_Cost) {
        // Without an amount there is nothing to divide, so the instalment boxes are left alone.
        if (txt_pay_Ins_Cost->amount()) {
            txt_pay_Ins_Cost->normalize();
            applyInstalmentBoxes(false);
        }
    } else if (box == cmb_pay_Ghest_Type) {
        // The box is disabled when there are no instalments, and a due date must not be proposed
        // then.
        if (txt_pay_Due_Date->isEnabled())
            if (const auto due = ProposedFirstDueDate(txt_Issue_Date->date(), cmb_pay_Ghest_Type->currentIndex()))
                txt_pay_Due_Date->setDate(*due);
    }
}

// Reads the whole panel, has the dependent values worked out and writes them back together.
// afterAmountBox is true when the user has just left the instalment amount, and false when the
// change came from the count or the premium.
void Tfrm_Ins::applyInstalmentBoxes(bool afterAmountBox)
{
    const InstalmentBoxes b = RefreshInstalmentBoxes(entryFromBoxes(), afterAmountBox);
    txt_pay_Ghest_Count->setText(b.count);
    txt_pay_Ghest_Cost->setAmount(b.instalment);
    cmb_pay_Ghest_Type->setCurrentIndex(b.period);
    txt_pay_Due_Date->setDate(b.firstDueDate);
    txt_pay_Prepayment->setAmount(b.prepayment);
    setInstalmentBoxesEnabled(b.enabled);
}

// ---- commands ----

void Tfrm_Ins::voidOrRestore()
{
    // Voids or restores the policy, depending on m_cancelMode. The date dialog and this method
    // talk through Vars(): the issue date goes in, VoidDate and VoidAccepted come back. Nothing is
    // written until the user has also confirmed the question.
    if (mode() != EntryMode::Browse || !requireRow(CMD_Ebtal->text()))
        return;
    ProgramVars &v = Vars();
    // A copy and not a reference, because m_row can be replaced while r is still in use.
    const PolicyRecord r = *m_row;
    v.VoidStatusChanged = false;
    v.PolicyIdIns = r.idIns;
    v.EditedInsNo = r.insNo;
    v.EditedIssueDate = r.terms.issueDate;
    QSqlError error;
    // tried separates a user who declined from a write that failed; both leave written false, but
    // only the failure deserves a message.
    bool written = false, tried = false;
    if (m_cancelMode) {
        tablo->setText(PolicyTexts::VoidTitle + r.insNo);
        v.VoidAccepted = false;
        auto *dialog = new Tfrm_Ebtal;
        FormHost::placeOverOpener(dialog, this);
        FormHost::execModal(dialog);
        // Cancel is the default button, so pressing Enter by habit does not void the policy. A
        // dialog left without a valid date skips the question altogether.
        if (v.VoidAccepted &&
            Msg::show(this, QMessageBox::Warning, QStringLiteral(" "), PolicyAskVoidMessage(r.insNo, v.VoidDate),
                      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok) {
            tried = true;
            written = CancelPolicy(r.idIns, v.VoidDate, &error);
        }
    } else {
        tablo->setText(PolicyTexts::RestoreTitle + r.insNo);
        if (Msg::show(this, QMessageBox::Warning, QStringLiteral(" "), PolicyAskRestoreMessage(r.insNo),
                      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok) {
            tried = true;
            written = RestorePolicy(r.idIns, &error);
        }
    }
    tablo->setText(TitleBrowse);
    if (tried && !written)
        Msg::error(this, PolicyDbFailureMessage(error));
    // Stays false after a refusal or an error, so whoever reads the flag learns of a change only
    // when one was stored.
    v.VoidStatusChanged = written;
    if (written) {
        reloadList(r.idIns);
        showRow();
        grd_Detail->viewport()->update();
    }
}

void Tfrm_Ins::printPolicy()
{
    if (!requireRow(cmd_Print->text()))
        return;
    // The revision comes from the loaded record, while the customer and the number are taken as
    // the boxes show them.
    PrintPolicy(this, m_row->idRev, parties->txt_Cust_Family->text(), txt_InsNo->text());
}

// Reads list and policy again after another window has changed them. The wait box is a local
// object, so it lasts until both steps are done.
void Tfrm_Ins::refreshShown()
{
    WaitBox wait(WaitProcessing);
    const int key = m_row ? m_row->idIns : -1;
    reloadList(key);
    showRow();
}

void Tfrm_Ins::openEndorsements()
{
    if (!requireRow(cmd_Elhaghi->text()))
        return;
    const PolicyRecord &r = *m_row;
    // The window takes its policy from what is handed over, so this must come before opening it. r
    // must not be used after refreshShown, which replaces the record it refers to.
    HandOverPolicy({r.idIns, r.idRev, r.insNo, r.companyName, r.lineName, r.endDate});
    if (OpenEndorsementWindow(this))
        refreshShown();
}

// Shared by three buttons, the double click and the context menu. The caption is needed for the
// message when there is no policy; the windows are told apart by formName.
void Tfrm_Ins::openScheduleWindow(const QString &formName, const QString &caption)
{
    if (!requireRow(caption))
        return;
    const PolicyRecord &r = *m_row;
    HandOverPolicy({r.idIns, r.idRev, r.insNo, r.companyName, r.lineName, r.endDate});
    // The list is read again if the window reports at least one change; otherwise the row and the
    // boxes stay untouched.
    if (OpenScheduleWindow(formName, this).any())
        refreshShown();
}

void Tfrm_Ins::openCustomerPolicies(const QString &caption)
{
    // The context menu passes the window's title instead of the name of a button. The message for
    // a missing policy must not quote that as a command, so it gets an empty caption.
    if (!requireRow(caption == CustomerPoliciesTitle ? QString() : caption))
        return;
    OpenCustomerPolicies(this, caption, m_row->customerId, m_row->custName, m_row->custFamily);
}

// Opens one of the marketer's windows for the visitor of the loaded policy. The caption is meant
// for that window; the message for a missing policy gets none.
void Tfrm_Ins::openMarketerWindow(const QString &formName, const QString &caption, bool receivables)
{
    if (!requireRow(QString()))
        return;
    OpenMarketerWindow(this, formName, caption, receivables, m_row->visitorId, m_row->visitorCode,
                       m_row->visitorFamily, m_row->visitorName);
}

void Tfrm_Ins::toggleDontRepeat()
{
    if (mode() != EntryMode::Browse || !requireRow(QString())) {
        // The click has already flipped the tick, so it is set back to the record's state; with no
        // policy loaded it is cleared.
        menPop_DontRepeat->setChecked(m_row && !m_row->dontRepeat);
        return;
    }
    const int key = m_row->idIns;
    QSqlError error;
    // The new value is the opposite of the loaded record, not the state of the tick.
    if (!SetDontRepeat(m_row->idRev, !m_row->dontRepeat, &error)) {
        Msg::error(this, PolicyDbFailureMessage(error));
    }
    // Runs after a failure too: showRow then sets the tick and the check box back to what is
    // stored. The key was copied beforehand because showRow replaces m_row.
    reloadList(key);
    showRow();
}

// Refreshes the headings and the tick from the loaded policy just before the menu opens. The
// commands stay available without a policy and refuse through requireRow.
void Tfrm_Ins::preparePopup()
{
    if (!m_row) {
        CaptionPartyItems(menPop_Visitor_Name, menPop_Cust_Name, std::nullopt);
        return;
    }
    CaptionPartyItems(menPop_Visitor_Name, menPop_Cust_Name,
                      PopupParties{m_row->visitorName, m_row->visitorFamily, m_row->visitorCode, m_row->custName,
                                   m_row->custFamily});
    menPop_DontRepeat->setChecked(!m_row->dontRepeat);
}

// Lets other code bring a policy to the front. If the list does not contain it, the first row is
// shown instead.
void Tfrm_Ins::showPolicy(int idIns)
{
    reloadList(idIns);
    showRow();
}

void Tfrm_Ins::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, such as restoring a minimized window. It is
    // left alone below, so the form is not maximized again and the focus does not jump while the
    // user is working.
    DataEntryForm::showEvent(event);
    if (event->spontaneous())
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    if (m_openedOnPolicy) {
        (Vars().RenewalMode ? cmd_Repeat : cmd_Edit)->setFocus();
    }
}

void Tfrm_Ins::done(int result)
{
    // The constructor reads both flags. Left set after closing, they would make the next form open
    // on the policy in PolicyIdIns again.
    Vars().RenewalMode = false;
    Vars().CouponLackMode = false;
    DataEntryForm::done(result);
}

// ---- the cancellation date ----

Tfrm_Ebtal::Tfrm_Ebtal(QWidget *parent) : QDialog(parent)
{
    // Asks for the date on which a policy ends by voiding. The dialog changes no policy itself: it
    // leaves the date and the acceptance in Vars() for voidOrRestore.
    setObjectName(QStringLiteral("Tfrm_Ebtal"));
    setWindowTitle(PolicyTexts::VoidDialogCaption);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(320); // the window manager shows the whole caption beside its buttons
    auto *v = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(PolicyTexts::VoidDateLabel, this));
    txt_EbtalDate = new DateBox(this, "txt_EbtalDate");
    row->addWidget(txt_EbtalDate);
    row->addStretch(1);
    v->addLayout(row);
    auto *buttons = new QHBoxLayout;
    CMD_Accept = NamedButton(this, "CMD_Accept", this->style()->standardIcon(QStyle::SP_DialogSaveButton),
                             QString(), CmdAccept, 90);
    CMD_Cancel = NamedButton(this, "CMD_Cancel", this->style()->standardIcon(QStyle::SP_DialogCancelButton),
                             QString(), CmdCancel, 90);
    buttons->addStretch(1);
    buttons->addWidget(CMD_Accept);
    buttons->addWidget(CMD_Cancel);
    v->addLayout(buttons);
    connect(CMD_Accept, &QPushButton::clicked, this, &Tfrm_Ebtal::acceptDate);
    // Leaving this way does not touch VoidAccepted, which is still false, so the caller goes no
    // further.
    connect(CMD_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    FormBehaviour *conv = FormBehaviour::attach(this);
    addAction(conv->calculatorAction());
    Vars().VoidAccepted = false;
}

// Each time the dialog is opened it starts with today's date and no acceptance. Shows sent by the
// window system are ignored, as they would wipe a date already typed.
void Tfrm_Ebtal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Vars().VoidAccepted = false;
    txt_EbtalDate->setText(Vars().TodayJalali);
    txt_EbtalDate->setFocus();
}

// Has the date checked against the issue date that voidOrRestore put into Vars(). A refused date
// keeps the dialog open with the focus back in the box.
void Tfrm_Ebtal::acceptDate()
{
    const VoidDateCheck c =
        CheckVoidDate(txt_EbtalDate->date(), Vars().EditedIssueDate, Vars().MsgPleaseCheck);
    // The box takes the date as the check returns it, whether accepted or not, so that the message
    // and the text on the screen agree.
    txt_EbtalDate->setText(c.shown);
    if (!c.ok) {
        Msg::info(this, c.message);
        txt_EbtalDate->setFocus();
        return;
    }
    // Date and acceptance are both set before accept closes the dialog, because the caller reads
    // them as soon as the modal call returns.
    Vars().VoidDate = c.shown;
    Vars().VoidAccepted = true;
    accept();
}
