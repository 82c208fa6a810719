// The life policy form: its panel, list, commands, pickers and the save through the life store.
#include "policies/forms/tfrm_life_ins.h"

#include "basedata/company.h"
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
#include "platform/sqllistmodel.h"
#include "policies/forms/lifeformtexts.h"
#include "policies/forms/policyformtexts.h"
#include "policies/forms/policyhandover.h"
#include "policies/forms/policylistmodel.h"
#include "policies/forms/policypartyboxes.h"
#include "policies/forms/policytotalsstrip.h"
#include "policies/lifestore.h"
#include "policies/policylist.h"
#include "policies/policytexts.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"
#include "ui/partypicker.h"
#include "ui/ratebox.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

using namespace PolicyFormTexts;

// Maroon and Green colour the cancellation button, and Green also fills the title strip during an
// edit. LightBlue is the strip's colour that modeChanged puts back.
const QColor Maroon(128, 0, 0);
const QColor Green(0, 128, 0);
const QColor LightBlue(179, 179, 255);

// Hands back the pointer it was given, with its own type, so that a widget can be created, named
// and stored in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Starts from the widget's present palette, so the other colours stay as they are. Both text roles
// are set because a button draws its caption with ButtonText and a label with WindowText.
void paintText(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

// The panel, the command row and the list are built first, because everything after them uses
// their widgets: the picker handlers, the insurer list and the first browse state.
Tfrm_Life_Ins::Tfrm_Life_Ins(QWidget *parent) : DataEntryForm(QStringLiteral("Tfrm_Life_Ins"), PolicyEntryFormTexts(), parent)
{
    // A group index of zero or below counts as not given, and the form then works on group 5. The
    // number chosen here decides the picture, the lines offered and the filter of the list.
    m_group = Vars().InsGroupIndex > 0 ? Vars().InsGroupIndex : 5;
    m_title = Vars().FormTitle;
    // These flags are program-wide, so they are reset here before the form opens any schedule
    // window of its own.
    Vars().PayScheduleChanged = Vars().RecScheduleChanged = false;
    Vars().PaymentsChanged = Vars().ReceiptsChanged = false;

    buildPanel();
    buildCommands();
    buildList();

    // The title bar above everything else.
    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("pnl_Title"));
    auto *tl = new QHBoxLayout(titleBar);
    tl->setContentsMargins(4, 0, 4, 0);
    img_Title = NamedLabel(titleBar, "img_Title");
    img_Title->setPixmap(GroupPicture(m_group, 36));
    lbl_Title = HeadingLabel(titleBar, "lbl_Title", TitlePrefix + m_title, 4);
    tl->addWidget(img_Title);
    tl->addWidget(lbl_Title);
    tl->addStretch(1);
    addHeaderRow(titleBar);
    Tablo->setAutoFillBackground(true);
    Tablo->setContentsMargins(6, 3, 6, 3);

    FormBehaviour *conv = FormBehaviour::of(this);
    // The focus goes to the cancel button before the picker opens, so a box that was being typed
    // in loses the focus and finishes its edit first.
    conv->setMarketerPicker([this] {
        cmd_Cancel->setFocus();
        parties->openVisitorPicker();
    });
    conv->setCustomerPicker([this] { parties->openCustomerPicker(); });
    conv->setSearchBox(TXT_SearchName, grd_Detail);
    // Returning true says that the key has been dealt with; false leaves Enter to its usual
    // course. Only the archive box is special: with a customer already chosen, Enter goes straight
    // to the issue date. customerId() is an optional, so the test asks whether there is a
    // customer, not whether the id is non-zero.
    conv->setEnterHandler([this](QWidget *focus) {
        if (focus != txt_ArchiveNo || !parties->customerId())
            return false;
        txt_Issue_Date->setFocus();
        return true;
    });

    // The pattern's commands, with what this form adds to each.
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    // The loop above has cut the clicked connections these three buttons had to this form. Without
    // that, one click would run the pattern's handler and this form's handler as well.
    connect(cmd_New, &QPushButton::clicked, this, &Tfrm_Life_Ins::newPolicy);
    connect(cmd_Edit, &QPushButton::clicked, this, &Tfrm_Life_Ins::editPolicy);
    connect(cmd_Delete, &QPushButton::clicked, this, &Tfrm_Life_Ins::deletePolicy);

    // The insurers have to be in their box before a row is shown, since showRow selects the
    // policy's insurer by its id among the entries.
    fillInsurers();
    startBrowsing();
    showMaximisedOnScreen(this);
}

// The customer pick and RenewalMode are kept outside the form and would outlive it, so they are
// ended here.
Tfrm_Life_Ins::~Tfrm_Life_Ins()
{
    PartyPicker::endCustomerPick();
    Vars().RenewalMode = false;
}

// Lays the boxes out in a grid of six columns, three pairs of caption and box in a row, then the
// hidden boxes and the totals strip, and last the connections that keep the dependent boxes in
// step.
void Tfrm_Life_Ins::buildPanel()
{
    using namespace LifeFormTexts;
    QWidget *p = pnl_View;
    auto *grid = new QGridLayout;
    auto lbl = [p](const QString &text) { return new QLabel(text, p); };

    txt_Company_Name = new LookupCombo(p, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(180);
    txt_Ins_SubGroup = NamedCombo(p, "txt_Ins_SubGroup", {}, 180);
    // In spite of its prefix this is a combo box. showRow gives it a single entry, the line of the
    // shown policy, and it takes no focus, so the Tab key passes it by.
    lbl_Ins_SubGroup = NamedCombo(p, "lbl_Ins_SubGroup", {}, 180);
    lbl_Ins_SubGroup->setFocusPolicy(Qt::NoFocus);
    txt_InsNo = TextBox(p, "txt_InsNo", InputKind::Number, 50);
    // The line box and the line shown while browsing share one place, as wide as the wider of
    // the two whichever is shown: the panel keeps its width across the modes.
    m_lineStack = new QStackedLayout;
    m_lineStack->setContentsMargins(0, 0, 0, 0);
    m_lineStack->addWidget(lbl_Ins_SubGroup);
    m_lineStack->addWidget(txt_Ins_SubGroup);
    auto *line = m_lineStack;
    PlaceCaptioned(grid, 0, 0, LblCompany, txt_Company_Name);
    grid->addWidget(lbl(LblSubGroup), 0, 2);
    grid->addLayout(line, 0, 3);
    PlaceCaptioned(grid, 0, 4, LblInsNo, txt_InsNo);

    parties = new PolicyPartyBoxes(p);
    // The check is a function and not a value, so parties learns the mode of the moment each time
    // it asks.
    parties->setEditingCheck([this] { return mode() != EntryMode::Browse; });
    // From here on these members are second names for boxes that parties created. There is one
    // widget behind both pointers, so a change through either is seen through the other.
    txt_VisitorCode = parties->txt_VisitorCode;
    cmd_Visitor_Select = parties->cmd_Visitor_Select;
    lbl_VisitorName = parties->lbl_VisitorName;
    cmd_Cust_Select = parties->cmd_Cust_Select;
    txt_Cust_Family = parties->txt_Cust_Family;
    txt_Cust_Work_Tel = parties->txt_Cust_Work_Tel;
    txt_Cust_Mobile_1 = parties->txt_Cust_Mobile_1;
    txt_Cust_CompCode = parties->txt_Cust_CompCode;
    auto *vis = new QHBoxLayout;
    vis->setContentsMargins(0, 0, 0, 0);
    vis->addWidget(txt_VisitorCode);
    vis->addWidget(cmd_Visitor_Select);
    vis->addWidget(lbl_VisitorName, 1);
    txt_ArchiveNo = TextBox(p, "txt_ArchiveNo", InputKind::Text, 50);
    txt_ArchiveNo->setToolTip(ArchiveHint);
    // Together with the call after the issue date box below, this sets where the entry goes on:
    // from the marketer to the archive number, and from the customer to the issue date.
    parties->setNextAfterVisitor(txt_ArchiveNo);
    grid->addWidget(parties->lbl_VisitorCodeCaption, 1, 0);
    grid->addLayout(vis, 1, 1, 1, 3);
    PlaceCaptioned(grid, 1, 4, LblArchive, txt_ArchiveNo);

    auto *cust = new QHBoxLayout;
    cust->setContentsMargins(0, 0, 0, 0);
    cust->addWidget(cmd_Cust_Select);
    cust->addWidget(txt_Cust_Family, 1);
    grid->addWidget(parties->lbl_CustomerCaption, 2, 0);
    grid->addLayout(cust, 2, 1);
    grid->addWidget(parties->lbl_CustTelCaption, 2, 2);
    grid->addWidget(txt_Cust_Work_Tel, 2, 3);
    grid->addWidget(parties->lbl_CustMobileCaption, 2, 4);
    grid->addWidget(txt_Cust_Mobile_1, 2, 5);
    grid->addWidget(parties->lbl_CustCodeCaption, 3, 4);
    grid->addWidget(txt_Cust_CompCode, 3, 5);

    txt_Issue_Date = new DateBox(p, "txt_Issue_Date");
    parties->setNextAfterCustomer(txt_Issue_Date);
    txt_Start_Date = new DateBox(p, "txt_Start_Date");
    txt_End_Date = new DateBox(p, "txt_End_Date");
    cmb_Duration = NamedCombo(p, "cmb_Duration");
    // The entries are the years from 1 upwards, so the index is one less than the duration: 3
    // years stands at index 2. showRow, recount, readEntry and clearInputs all convert by this
    // rule, so an extra entry at the top would shift every duration.
    for (int y = 1; y <= LifeMaxYears; ++y)
        cmb_Duration->addItem(QString::number(y));
    auto *dates = new QHBoxLayout;
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(txt_Start_Date);
    dates->addSpacing(12);
    dates->addWidget(lbl(LifeFormTexts::LblDuration));
    dates->addWidget(cmb_Duration);
    dates->addStretch(1);
    grid->addWidget(lbl(LblIssueDate), 3, 0);
    grid->addWidget(txt_Issue_Date, 3, 1, Qt::AlignRight);
    grid->addWidget(lbl(LblStartDate), 3, 2);
    grid->addLayout(dates, 3, 3);
    grid->addWidget(lbl(LblEndDate), 4, 4);
    grid->addWidget(txt_End_Date, 4, 5, Qt::AlignRight);

    txt_Ins_Asset_FirtsYear = new AmountBox(p, "txt_Ins_Asset_FirtsYear");
    txt_Ins_Asset_FirtsYear->setMaxLength(19);
    txt_pay_Ghest_Cost = new AmountBox(p, "txt_pay_Ghest_Cost");
    txt_pay_Ghest_Cost->setMaxLength(15);
    // A minus goes in, so that the save can say that these amounts may not be negative.
    txt_Ins_Asset_FirtsYear->setNegativeAllowed(true);
    txt_pay_Ghest_Cost->setNegativeAllowed(true);
    txt_pay_Ghest_Rate = new RateBox(p, "txt_pay_Ghest_Rate");
    txt_pay_Ghest_Rate->setMaxLength(12);
    txt_pay_Ghest_Rate->setMaximumWidth(90);
    PlaceCaptioned(grid, 4, 0, LblCapital, txt_Ins_Asset_FirtsYear);
    PlaceCaptioned(grid, 4, 2, LifeFormTexts::LblInstalment, txt_pay_Ghest_Cost);

    cmb_pay_Ghest_Type = NamedCombo(p, "cmb_pay_Ghest_Type", LifePeriodCaptions());
    txt_pay_Ghest_Count = TextBox(p, "txt_pay_Ghest_Count", InputKind::Number, 4);
    // The count is not typed: recount works it out from the duration and the period.
    txt_pay_Ghest_Count->setReadOnly(true);
    txt_pay_Ghest_Count->setMaximumWidth(70);
    txt_pay_Due_Date = new DateBox(p, "txt_pay_Due_Date");
    auto *period = new QHBoxLayout;
    period->setContentsMargins(0, 0, 0, 0);
    period->addWidget(cmb_pay_Ghest_Type);
    period->addSpacing(12);
    period->addWidget(lbl(LblLifeCount));
    period->addWidget(txt_pay_Ghest_Count);
    period->addStretch(1);
    grid->addWidget(lbl(LblPeriod), 5, 0);
    grid->addLayout(period, 5, 1);
    grid->addWidget(lbl(LblRate), 5, 2);
    auto *rate = new QHBoxLayout;
    rate->setContentsMargins(0, 0, 0, 0);
    rate->addWidget(txt_pay_Ghest_Rate);
    rate->addStretch(1);
    grid->addLayout(rate, 5, 3);
    grid->addWidget(lbl(LblFirstDue), 5, 4);
    grid->addWidget(txt_pay_Due_Date, 5, 5, Qt::AlignRight);
    for (QLineEdit *b : {txt_InsNo, txt_ArchiveNo, txt_Cust_Mobile_1, txt_Cust_CompCode})
        b->setMinimumWidth(140);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);

    // These boxes are never shown but they carry values. showRow fills them from the row, and
    // readEntry takes the subject and the surcharge back from them, so an edit passes on values
    // the user does not see. save writes the premium and the prepayment here once the check has
    // passed.
    pnl_Hidden = named(new QWidget(p), "pnl_Hidden");
    auto *hidden = new QHBoxLayout(pnl_Hidden);
    txt_Subject_Name = TextBox(pnl_Hidden, "txt_Subject_Name");
    txt_Subject_Address = TextBox(pnl_Hidden, "txt_Subject_Address");
    txt_Subject_No = TextBox(pnl_Hidden, "txt_Subject_No");
    txt_pay_Ins_Surcharge = new AmountBox(pnl_Hidden, "txt_pay_Ins_Surcharge");
    txt_pay_Prepayment = new AmountBox(pnl_Hidden, "txt_pay_Prepayment");
    txt_pay_Ins_Cost = new AmountBox(pnl_Hidden, "txt_pay_Ins_Cost");
    txt_pay_Ins_Surcharge->setBlankValue(0);
    for (QLineEdit *b : std::initializer_list<QLineEdit *>{txt_Subject_Name, txt_Subject_Address, txt_Subject_No,
                                                           txt_pay_Ins_Surcharge, txt_pay_Prepayment, txt_pay_Ins_Cost})
        hidden->addWidget(b);
    pnl_Hidden->hide();

    // The totals of both schedules over every revision.
    totals = new PolicyTotalsStrip(p);
    // As with the party boxes, these are second names for the labels inside the strip, which
    // showBalances fills and clears through totals.
    lbl_Pay_Total = totals->lbl_Pay_Total;
    lbl_Pay_Done = totals->lbl_Pay_Done;
    lbl_Pay_Remain = totals->lbl_Pay_Remain;
    lbl_Pay_Remain_Caption = totals->lbl_Pay_RemainCaption;
    lbl_Rec_Total = totals->lbl_Rec_Total;
    lbl_Rec_Done = totals->lbl_Rec_Done;
    lbl_Rec_Remain = totals->lbl_Rec_Remain;
    lbl_Rec_Remain_Caption = totals->lbl_Rec_RemainCaption;

    auto *outer = new QHBoxLayout(p);
    outer->addLayout(grid, 1);
    outer->addSpacing(10);
    outer->addWidget(totals);
    outer->addWidget(pnl_Hidden);

    // activated comes only when the user picks an entry, not when code sets the index. So showRow
    // can select an insurer for each row without the lines being read from the database every
    // time.
    connect(txt_Company_Name, &QComboBox::activated, this,
            [this] { fillLines(txt_Company_Name->currentId(), QString()); });
    // A new duration changes both the number of instalments and the end date. When LifeEndDate
    // gives an empty text, the end date in the box is left as it is.
    connect(cmb_Duration, &QComboBox::activated, this, [this] {
        recount();
        const QString end = LifeEndDate(txt_Start_Date->date(), cmb_Duration->currentIndex() + 1);
        if (!end.isEmpty())
            txt_End_Date->setText(end);
    });
    connect(cmb_pay_Ghest_Type, &QComboBox::activated, this, &Tfrm_Life_Ins::recount);
    // The start date and the first due date follow the issue date, and whatever stood in them is
    // replaced. setText does not raise editingFinished, so showRow and clearInputs can fill the
    // date boxes without setting this off. While browsing the boxes belong to the shown row and
    // nothing is copied.
    connect(txt_Issue_Date, &QLineEdit::editingFinished, this, [this] {
        if (mode() == EntryMode::Browse)
            return;
        txt_Start_Date->setText(txt_Issue_Date->text());
        txt_pay_Due_Date->setText(txt_Issue_Date->text());
    });
    // Leaving the end date puts both ends of the term into the date box's normal form.
    connect(txt_End_Date, &QLineEdit::editingFinished, this, [this] {
        txt_Start_Date->normalize();
        txt_End_Date->normalize();
    });
}

// Adds this form's own commands to the row that the pattern has already made.
void Tfrm_Life_Ins::buildCommands()
{
    QHBoxLayout *row = commandRow();
    cmd_Elhaghi = NamedButton(pnl_CMD, "cmd_Elhaghi", CmdElhaghi);
    CMD_Ebtal = NamedButton(pnl_CMD, "CMD_Ebtal", LifeFormTexts::CmdVoidActive);
    cmd_Aghsat = NamedButton(pnl_CMD, "cmd_Aghsat", CmdAghsat);
    cmd_Quick_View = NamedButton(pnl_CMD, "cmd_Quick_View", CmdQuickView);
    cmd_Quick_View->setToolTip(QuickViewHint);
    cmd_Pay_Rec = NamedButton(pnl_CMD, "cmd_Pay_Rec", CmdPayRec);
    cmd_CustList_Form = NamedButton(pnl_CMD, "cmd_CustList_Form", CmdCustList);
    cmd_Print = NamedButton(pnl_CMD, "cmd_Print", CmdPrint);
    // Before the stretch that closes the pattern's row.
    int at = row->count() - 1;
    for (QPushButton *b : {cmd_Elhaghi, CMD_Ebtal, cmd_Aghsat, cmd_Quick_View, cmd_Pay_Rec, cmd_CustList_Form,
                           cmd_Print})
        row->insertWidget(at++, b);

    connect(cmd_Elhaghi, &QPushButton::clicked, this, &Tfrm_Life_Ins::openEndorsements);
    connect(CMD_Ebtal, &QPushButton::clicked, this, &Tfrm_Life_Ins::openTermination);
    connect(cmd_Aghsat, &QPushButton::clicked, this, &Tfrm_Life_Ins::openSchedules);
    // This button and the next open the same window. The caption they pass differs, and it is used
    // only in the message shown when no policy is selected.
    connect(cmd_Quick_View, &QPushButton::clicked, this, [this] { openQuickView(cmd_Quick_View->text()); });
    connect(cmd_Pay_Rec, &QPushButton::clicked, this, [this] { openQuickView(cmd_Pay_Rec->text()); });
    connect(cmd_CustList_Form, &QPushButton::clicked, this,
            [this] { openCustomerList(cmd_CustList_Form->text()); });
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_Life_Ins::printPolicy);
}

// Builds the search line, the model with its columns and order, the grid on top of it and the
// popup menu. The model gets its query, filter and order before the grid takes it.
void Tfrm_Life_Ins::buildList()
{
    auto *l = new QVBoxLayout(Panel3);
    l->setContentsMargins(0, 0, 0, 0);
    auto *find = new QHBoxLayout;
    lbl_Search = NamedLabel(Panel3, "lbl_Search");
    TXT_SearchName = TextBox(Panel3, "TXT_SearchName");
    TXT_SearchName->setMaximumWidth(260);
    find->addWidget(lbl_Search);
    find->addWidget(TXT_SearchName);
    find->addStretch(1);
    l->addLayout(find);

    // The form is the model's parent and so deletes it.
    m_model = new PolicyListModel(this);
    QList<ListColumn> cols = {
        ListColumn::text(QStringLiteral("Company_Name"), ColCompany, 120),
        ListColumn::text(QStringLiteral("Ins_Group"), ColGroup, 110),
        ListColumn::text(QStringLiteral("Ins_SubGroup"), ColSubGroup, 130),
        ListColumn::text(QStringLiteral("Cust_FN"), ColCustomer, 160),
        PolicyNumberColumn(ColInsNo),
        ListColumn::money(QStringLiteral("pay_Ins_Cost"), ColPremium, 120, true),
        ListColumn::date(QStringLiteral("Issue_Date"), ColIssueDate),
        ListColumn::date(QStringLiteral("Start_Date"), ColStartDate),
        ListColumn::date(QStringLiteral("End_Date"), ColEndDate),
        ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColMobile, 100),
        ListColumn::text(QStringLiteral("Cust_MeliCode"), ColMeliCode, 100),
        ListColumn::money(QStringLiteral("pay_Ins_Surcharge"), ColPenalties, 90),
        ListColumn::integer(QStringLiteral("pay_Ghest_Count"), ColPayCount, 120),
        ListColumn::date(QStringLiteral("rec_Due_Date"), ColRecDue, 110),
        ListColumn::integer(QStringLiteral("rec_Ghest_Count"), ColRecCount, 120),
        ListColumn::text(QStringLiteral("Cust_Work_Address"), ColWorkAddress, 160),
        ListColumn::text(QStringLiteral("Cust_Work_Tel"), ColWorkTel, 100),
        ListColumn::text(QStringLiteral("ArchiveNo"), ColArchive, 90),
        ListColumn::integer(QStringLiteral("VisitorCode"), ColVisitorCode, 80),
        ListColumn::text(QStringLiteral("Vis_FN"), ColVisitor, 140),
    };
    // What the details and the commands read of the row.
    QList<ListColumn> all = cols;
    // The hidden fields go behind the visible columns, so a position in cols is the same position
    // in all. rowValue asks for fields by name, so a field that a command or showRow newly needs
    // has to be added here unless it is already a column.
    for (const char *field : {"Void", "idIns", "idRev", "idCom", "idCust", "idVs", "Cust_Name", "Cust_Family",
                              "Cust_CompCode", "Visitor_Name", "Visitor_Family", "Subject_Name", "Subject_Address",
                              "Subject_No", "Duration", "Ins_Asset_FirtsYear", "pay_Ghest_Cost", "pay_Ghest_Rate",
                              "pay_Ghest_Type", "pay_Due_Date", "pay_Prepayment"})
        all << ListColumn::hidden(QLatin1String(field)).notExported();
    m_model->setQuery(LifeListSql(), all);
    m_model->setFilter(PolicyGroupFilter(m_group));
    // The position is looked up by name instead of being written as a number, so columns can be
    // moved without breaking the order. As the list stands, Issue_Date is the seventh column,
    // which gives index 6.
    m_model->setDefaultOrder(ColumnIndex(cols, QStringLiteral("Issue_Date")));
    // Equal dates keep the order of the policies' index; the base revision's own key names the row.
    m_model->setTieBreak(QStringLiteral("idIns, idRev"));

    grd_Detail = named(new DataGrid(Panel3), "grd_Detail");
    grd_Detail->setListModel(m_model);
    grd_Detail->setSearchBox(TXT_SearchName, lbl_Search);
    grd_Detail->setFooterVisible(true);
    grd_Detail->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(grd_Detail, 1);
    addBrowseOnly(TXT_SearchName);

    // The current row can also change during an entry, for instance through a refresh. Showing it
    // then would overwrite what the user has typed, so only browsing reacts.
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this, [this] { openQuickView(QString()); });

    PopupMenu = named(new QMenu(this), "PopupMenu");
    // This item and the customer's further down have no handler. They are captions over their
    // group of commands, and captionPopup rewrites their text before the menu opens.
    menPop_Visitor_Name = PopupMenu->addAction(PopVisitorNone);
    menPop_Visitor_Name->setObjectName(QStringLiteral("menPop_Visitor_Name"));
    men_Pop_Nerkh = PopupMenu->addAction(MenNerkh, this, [this] { openVisitorForm(QStringLiteral("Tfrm_VisRate"), QString()); });
    men_Pop_Nerkh->setObjectName(QStringLiteral("men_Pop_Nerkh"));
    N5 = PopupMenu->addAction(MenVisitorPolicies, this,
                              [this] { openVisitorForm(QStringLiteral("Tfrm_Visitors_Statistics"), MenVisitorPolicies); });
    N5->setObjectName(QStringLiteral("N5"));
    N6 = PopupMenu->addAction(MenVisitorDebts, this,
                              [this] { openVisitorForm(QStringLiteral("Tfrm_rp_Receives"), MenVisitorDebts); });
    N6->setObjectName(QStringLiteral("N6"));
    PopupMenu->addSeparator();
    menPop_Cust_Name = PopupMenu->addAction(PopCustomerNone);
    menPop_Cust_Name->setObjectName(QStringLiteral("menPop_Cust_Name"));
    N1 = PopupMenu->addAction(MenCustomerPolicies, this, [this] { openCustomerList(CustomerPoliciesTitle); });
    N1->setObjectName(QStringLiteral("N1"));
    PopupMenu->addSeparator();
    menPop_Quick_View = PopupMenu->addAction(QuickViewHint, this, [this] { openQuickView(QString()); });
    menPop_Quick_View->setObjectName(QStringLiteral("menPop_Quick_View"));
    // For a scrolling view the position comes in the viewport's coordinates, so the viewport maps
    // it to the screen; mapping it through the grid would shift the menu by the header and the
    // frame.
    connect(grd_Detail, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        captionPopup();
        PopupMenu->popup(grd_Detail->viewport()->mapToGlobal(pos));
    });
}

// ---- the list ----

QVariant Tfrm_Life_Ins::rowValue(const QString &field) const
{
    // Without a current row the answer is an invalid QVariant, which converts to 0 or to an empty
    // text. The callers that must tell this from a stored zero ask hasCurrentRow or requireRow
    // first.
    const int row = grd_Detail->currentRow();
    return row < 0 ? QVariant() : m_model->value(row, field);
}

bool Tfrm_Life_Ins::hasCurrentRow() const
{
    return grd_Detail->currentRow() >= 0;
}

// The key of a row is the policy's idIns, not the idRev of its revision. Without a row it is 0.
int Tfrm_Life_Ins::currentKey() const
{
    return rowValue(QStringLiteral("idIns")).toInt();
}

QString Tfrm_Life_Ins::currentDisplayName() const
{
    return rowValue(QStringLiteral("InsNo")).toString();
}

// The refresh comes first, so that the key is looked for among the rows just read, which include a
// policy saved a moment ago.
void Tfrm_Life_Ins::reloadList(int key)
{
    grd_Detail->refresh();
    positionOn(key);
}

void Tfrm_Life_Ins::positionOn(int key)
{
    // A negative key means that no particular policy is wanted, and the current row is left alone.
    if (key >= 0)
        grd_Detail->moveToValue(QStringLiteral("idIns"), key);
}

// The gate in front of each command that works on a policy. The caption names the command in the
// message; where the command has no caption of its own, an empty text is passed.
bool Tfrm_Life_Ins::requireRow(const QString &caption)
{
    if (hasCurrentRow())
        return true;
    Msg::info(this, PolicyNoRowMessage(caption));
    return false;
}

// ---- showing a row ----

void Tfrm_Life_Ins::fillInsurers()
{
    QSqlError error;
    // The lines depend on the insurer, so they are read only after the insurers have been filled
    // in, and for the insurer that is then current.
    if (txt_Company_Name->fill(CompanyChoices(&error), error))
        fillLines(txt_Company_Name->currentId(), QString());
}

// Offers the lines of one insurer within this form's group. selectName says which to select: a
// null text takes the first line, any other text the line with exactly that title.
void Tfrm_Life_Ins::fillLines(int idCom, const QString &selectName)
{
    QSqlError error;
    // No value means that the read failed, which is not the same as an empty list. The message is
    // then shown and the old lines stay in the box.
    const auto lines = PolicyLineChoices(idCom, m_group, &error);
    if (!lines) {
        Msg::error(this, dbReadErrorMessage(error));
        return;
    }
    txt_Ins_SubGroup->clear();
    for (const LineChoice &c : *lines)
        txt_Ins_SubGroup->addItem(c.title, c.idInSbGr);
    // The test is for null and not for empty. QString() selects index 0, or -1 in an empty box,
    // while a title that the insurer does not offer makes findText answer -1 and leaves no line
    // selected.
    if (selectName.isNull())
        txt_Ins_SubGroup->setCurrentIndex(txt_Ins_SubGroup->count() > 0 ? 0 : -1);
    else
        txt_Ins_SubGroup->setCurrentIndex(txt_Ins_SubGroup->findText(selectName));
}

void Tfrm_Life_Ins::showRow()
{
    // An empty list has no policy to show, so the totals and the line are emptied and the
    // cancellation button takes its caption for a policy in force.
    if (!hasCurrentRow()) {
        showBalances(-1);
        lbl_Ins_SubGroup->clear();
        showVoidButton(0);
        return;
    }
    auto text = [this](const char *f) { return rowValue(QLatin1String(f)).toString(); };
    auto money = [this](const char *f) { return rowValue(QLatin1String(f)).toLongLong(); };
    // An insurer missing from the box leaves it without a choice, so the insurer of the row shown
    // before cannot pass for this policy's.
    if (!txt_Company_Name->selectId(rowValue(QStringLiteral("idCom")).toInt()))
        txt_Company_Name->setCurrentIndex(-1);
    lbl_Ins_SubGroup->clear();
    // The first entry put into an empty combo box becomes its current one, so the line shows
    // without a further call.
    lbl_Ins_SubGroup->addItem(text("Ins_SubGroup"));
    txt_InsNo->setText(text("InsNo"));
    // parties gets only the code and the names here. The ids that a save needs are handed over in
    // editPolicy.
    parties->showVisitor(rowValue(QStringLiteral("VisitorCode")).toInt(), text("Visitor_Family"), text("Visitor_Name"));
    txt_ArchiveNo->setText(text("ArchiveNo"));
    parties->showCustomer(text("Cust_Name"), text("Cust_Family"), text("Cust_Work_Tel"), text("Cust_Mobile_1"),
                          text("Cust_CompCode"));
    txt_Subject_Name->setText(text("Subject_Name"));
    txt_Subject_Address->setText(text("Subject_Address"));
    txt_Subject_No->setText(text("Subject_No"));
    txt_Issue_Date->setText(text("Issue_Date"));
    txt_Start_Date->setText(text("Start_Date"));
    txt_End_Date->setText(text("End_Date"));
    // Duration 3 selects index 2. A missing duration reads as 0 and gives -1, which leaves the box
    // empty.
    cmb_Duration->setCurrentIndex(rowValue(QStringLiteral("Duration")).toInt() - 1);
    txt_Ins_Asset_FirtsYear->setAmount(money("Ins_Asset_FirtsYear"));
    txt_pay_Ghest_Cost->setAmount(money("pay_Ghest_Cost"));
    txt_pay_Ghest_Rate->setRate(rowValue(QStringLiteral("pay_Ghest_Rate")).toDouble());
    const int kind = rowValue(QStringLiteral("pay_Ghest_Type")).toInt();
    // A stored kind outside the known periods shows as no choice. Kind 0 is a valid entry, so the
    // lower bound lets it through.
    cmb_pay_Ghest_Type->setCurrentIndex(kind >= 0 && kind < LifePeriodKinds ? kind : -1);
    txt_pay_Ghest_Count->setText(text("pay_Ghest_Count"));
    txt_pay_Due_Date->setText(text("pay_Due_Date"));
    txt_pay_Ins_Cost->setAmount(money("pay_Ins_Cost"));
    txt_pay_Ins_Surcharge->setAmount(money("pay_Ins_Surcharge"));
    txt_pay_Prepayment->setAmount(money("pay_Prepayment"));
    showVoidButton(rowValue(QStringLiteral("Void")).toInt());
    // The totals are asked for by the policy's key and not by the revision's, because they run
    // over its endorsements as well.
    showBalances(currentKey());
}

// The state of the policy picks the caption, and the colour tells whether it is in force. State 2
// gives the surrendered caption in green. A state outside 0 to 3, say 7, is treated as 0, which
// also keeps the index inside the array.
void Tfrm_Life_Ins::showVoidButton(int voidState)
{
    using namespace LifeFormTexts;
    static const QString captions[] = {CmdVoidActive, CmdVoidCancelled, CmdVoidSurrendered, CmdVoidWithdrawn};
    const int s = voidState >= 0 && voidState <= 3 ? voidState : 0;
    CMD_Ebtal->setText(captions[s]);
    paintText(CMD_Ebtal, s == 0 ? Maroon : Green);
}

// Only a positive key is looked up. Both -1, which callers pass for no policy, and the 0 that
// currentKey gives without a row clear the strip.
void Tfrm_Life_Ins::showBalances(int idIns)
{
    if (idIns > 0)
        totals->showBalancesOf(idIns);
    else
        totals->clear();
}

// Sets the buttons and the line box for the new mode, then puts the accept caption and the strip's
// colours back to their plain state. That is why editPolicy and deletePolicy start their mode
// first and set their own caption and colours afterwards.
void Tfrm_Life_Ins::modeChanged()
{
    const bool editing = isEditing();
    for (QWidget *w : {static_cast<QWidget *>(cmd_Elhaghi), static_cast<QWidget *>(CMD_Ebtal)})
        w->setVisible(!editing);
    m_lineStack->setCurrentWidget(editing ? txt_Ins_SubGroup : lbl_Ins_SubGroup);
    for (QPushButton *b : {cmd_Aghsat, cmd_Quick_View, cmd_Pay_Rec, cmd_CustList_Form, cmd_Print})
        b->setEnabled(!editing);
    cmd_Accept->setText(CmdAccept);
    setTabloColours(LightBlue, Qt::black);
}

// The background shows only because the constructor turned on autoFillBackground for the strip; a
// label does not paint its Window colour otherwise.
void Tfrm_Life_Ins::setTabloColours(const QColor &background, const QColor &text)
{
    QPalette p = Tablo->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    Tablo->setPalette(p);
}

// ---- the modes ----

void Tfrm_Life_Ins::clearInputs()
{
    // A new policy starts on the line of the policy shown before, so its name is taken from the
    // list row.
    const QString lineName = hasCurrentRow() ? rowValue(QStringLiteral("Ins_SubGroup")).toString() : QString();
    // The search also goes into nested panels and so reaches the hidden boxes. The edit field
    // inside an editable combo box is a QLineEdit too; its parent gives it away and it is skipped,
    // so the chosen insurer stays.
    for (QLineEdit *b : pnl_View->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(b->parentWidget()))
            b->clear();
    parties->clearChoice();
    const QString today = Vars().TodayJalali;
    // The duration last shown is kept. Index 2 stands for 3 years, and the end date below is
    // worked out for those 3 years; with no choice it is 1 year, and the box is set to index 0 to
    // agree.
    const int years = cmb_Duration->currentIndex() >= 0 ? cmb_Duration->currentIndex() + 1 : 1;
    if (cmb_Duration->currentIndex() < 0)
        cmb_Duration->setCurrentIndex(0);
    txt_Issue_Date->setText(today);
    txt_Start_Date->setText(today);
    txt_End_Date->setText(LifeEndDate(today, years));
    txt_pay_Due_Date->setText(today);
    for (QLineEdit *b : std::initializer_list<QLineEdit *>{txt_Ins_Asset_FirtsYear, txt_pay_Ghest_Cost,
                                                           txt_pay_Ghest_Rate, txt_pay_Ins_Surcharge,
                                                           txt_pay_Prepayment, txt_pay_Ins_Cost})
        b->setText(QStringLiteral("0"));
    cmb_pay_Ghest_Type->setCurrentIndex(0);
    // Has to come after the duration and the period are set, as it reads both.
    recount();
    showBalances(-1);
    // With no row before, the first line is selected. If the insurer does not offer the named
    // line, no line is selected, and readEntry then reports -1 until the user picks one.
    fillLines(txt_Company_Name->currentId(), lineName.isEmpty() ? QString() : lineName);
    if (txt_Ins_SubGroup->currentIndex() < 0 && txt_Ins_SubGroup->count() > 0 && lineName.isEmpty())
        txt_Ins_SubGroup->setCurrentIndex(0);
}

QWidget *Tfrm_Life_Ins::firstInput() const
{
    return txt_Company_Name;
}

void Tfrm_Life_Ins::newPolicy()
{
    startNew();
}

// Works in three steps: load the stored revision, start the edit, then set what belongs to the
// edit alone. Nothing has changed on the form if the first step fails.
void Tfrm_Life_Ins::editPolicy()
{
    if (mode() != EntryMode::Browse || !requireRow(cmd_Edit->text()))
        return;
    // The list row may be older than the database, so the revision is read again. If it is gone
    // the edit does not start; otherwise its terms are kept for save, which hands them to the
    // check as the state before the edit.
    const auto stored = LoadLifeRevision(rowValue(QStringLiteral("idRev")).toInt());
    if (!stored) {
        Msg::warning(this, PolicyTexts::PolicyVanished);
        return;
    }
    m_stored = stored->terms;
    m_idIns = currentKey();
    m_idRev = rowValue(QStringLiteral("idRev")).toInt();
    // The row was shown with names only. Without these ids readEntry would have no customer and no
    // marketer of this policy to give to the save.
    parties->takeOver(rowValue(QStringLiteral("idVs")).toInt(), rowValue(QStringLiteral("idCust")).toInt());
    ProgramVars &v = Vars();
    v.EditedInsNo = currentDisplayName();
    const QString lineName = rowValue(QStringLiteral("Ins_SubGroup")).toString();
    startEdit();
    setTabloColours(Green, Qt::white);
    // The line box is not filled while browsing, so it gets the lines of the policy's insurer now,
    // with the policy's own line selected by its title.
    fillLines(txt_Company_Name->currentId(), lineName);
}

// Only prepares the deletion and marks it in red; the policy goes when the deletion is accepted
// and remove runs.
void Tfrm_Life_Ins::deletePolicy()
{
    if (mode() != EntryMode::Browse || !requireRow(cmd_Delete->text()))
        return;
    Vars().EditedInsNo = currentDisplayName();
    m_idIns = currentKey();
    startDelete();
    // Set after startDelete, since modeChanged writes the plain accept caption.
    cmd_Accept->setText(CmdDelete);
    setTabloColours(Qt::red, Qt::white);
}

// Called whenever the duration or the period is changed by the user, and by clearInputs. A
// duration box without a choice counts as 0 years, and a period without a choice is passed on as
// -1.
void Tfrm_Life_Ins::recount()
{
    const int years = cmb_Duration->currentIndex() + 1;
    txt_pay_Ghest_Count->setText(LifeCountText(years, cmb_pay_Ghest_Type->currentIndex()));
}

// Gathers the boxes as they stand and judges nothing; whether the entry is acceptable is decided
// in SaveLifePolicy, whose answer save shows.
LifeEntry Tfrm_Life_Ins::readEntry() const
{
    LifeEntry e;
    // A line id of -1 stands for no line selected.
    e.lineId = txt_Ins_SubGroup->currentIndex() >= 0 ? txt_Ins_SubGroup->currentData().toInt() : -1;
    e.insurerText = txt_Company_Name->currentText();
    e.insNo = txt_InsNo->text();
    e.visitorFound = parties->visitorFound();
    e.visitorId = parties->visitorId();
    // The flag tells whether there is a customer at all; the -1 in the id only fills the place
    // when there is none.
    e.customerSelected = parties->customerId().has_value();
    e.customerId = parties->customerId().value_or(-1);
    e.archiveNo = txt_ArchiveNo->text();
    e.subjectName = txt_Subject_Name->text();
    e.subjectNo = txt_Subject_No->text();
    e.subjectAddress = txt_Subject_Address->text();
    e.issueDate = txt_Issue_Date->date();
    e.startDate = txt_Start_Date->date();
    e.endDate = txt_End_Date->date();
    e.years = cmb_Duration->currentIndex() + 1;
    e.kind = cmb_pay_Ghest_Type->currentIndex();
    e.count = txt_pay_Ghest_Count->text();
    e.capital = txt_Ins_Asset_FirtsYear->amount();
    e.instalment = txt_pay_Ghest_Cost->amount();
    e.rate = txt_pay_Ghest_Rate->text();
    e.firstDueDate = txt_pay_Due_Date->date();
    e.penalties = txt_pay_Ins_Surcharge->amount();
    return e;
}

// Writes back the values that the check returns for display. Boxes not named here keep what the
// user typed.
void Tfrm_Life_Ins::showEntry(const LifeEntry &s)
{
    txt_Issue_Date->setText(s.issueDate);
    txt_Start_Date->setText(s.startDate);
    txt_End_Date->setText(s.endDate);
    txt_pay_Due_Date->setText(s.firstDueDate);
    txt_pay_Ghest_Count->setText(s.count);
    txt_Ins_Asset_FirtsYear->setAmount(s.capital);
    txt_pay_Ghest_Cost->setAmount(s.instalment);
}

// Turns the field named by the store into the object name of its box, so the store needs to know
// nothing of widgets. The switch has no default, which lets the compiler warn when a new LifeField
// is not handled; the last return covers values outside the list.
QString Tfrm_Life_Ins::fieldName(LifeField f) const
{
    switch (f) {
    case LifeField::None: return QString();
    case LifeField::CancelButton: return cmd_Cancel->objectName();
    case LifeField::InsNo: return txt_InsNo->objectName();
    case LifeField::VisitorCode: return txt_VisitorCode->objectName();
    case LifeField::CustomerButton: return cmd_Cust_Select->objectName();
    case LifeField::IssueDate: return txt_Issue_Date->objectName();
    case LifeField::StartDate: return txt_Start_Date->objectName();
    case LifeField::EndDate: return txt_End_Date->objectName();
    case LifeField::Capital: return txt_Ins_Asset_FirtsYear->objectName();
    case LifeField::Instalment: return txt_pay_Ghest_Cost->objectName();
    case LifeField::Rate: return txt_pay_Ghest_Rate->objectName();
    case LifeField::Count: return txt_pay_Ghest_Count->objectName();
    case LifeField::FirstDueDate: return txt_pay_Due_Date->objectName();
    }
    return QString();
}

// Builds the request from the boxes, lets the store check and write it, shows the corrected values
// and translates the store's status into the pattern's outcome.
EntryOutcome Tfrm_Life_Ins::save(EntryMode mode, int key)
{
    // The key is not enough, as an edit also needs the revision. Both ids were kept by editPolicy
    // and are used instead.
    Q_UNUSED(key);
    LifeSaveRequest req;
    req.edit = mode == EntryMode::Edit;
    req.entry = readEntry();
    req.checks.groupTitle = m_title;
    req.checks.msgPleaseCheck = Vars().MsgPleaseCheck;
    if (req.edit) {
        // The request holds only a pointer into m_stored, so the stored terms must not be changed
        // while the save runs. A new policy sends no earlier terms at all.
        req.checks.stored = m_stored ? &*m_stored : nullptr;
        req.idIns = m_idIns;
        req.idRev = m_idRev;
    }
    const LifeSaveResult r = SaveLifePolicy(req);
    // Done before the status is looked at, so the user sees the values as the check read them even
    // when the save is refused.
    showEntry(r.check.shown);
    // The premium and the prepayment are results of the check and mean something only when it
    // passed; otherwise the hidden boxes keep their old amounts.
    if (r.check.ok) {
        txt_pay_Ins_Cost->setAmount(r.check.values.premium);
        txt_pay_Prepayment->setAmount(r.check.values.prepayment);
    }
    const QString field = fieldName(r.focus);
    switch (r.status) {
    case PolicySaveStatus::Saved:
        // For a new policy the ids exist only now. The outcome carries the policy's id as the key
        // of the saved entry.
        m_idIns = r.idIns;
        m_idRev = r.idRev;
        return EntryOutcome::done(r.idIns);
    case PolicySaveStatus::CheckFailed:
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, r.message, field);
    case PolicySaveStatus::DuplicateInsNo:
        return EntryOutcome::fail(EntryOutcome::Status::Duplicate, r.message, field);
    case PolicySaveStatus::Vanished:
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, r.message, field);
    case PolicySaveStatus::Settled:
        return EntryOutcome::fail(EntryOutcome::Status::Refused, r.message, field);
    // Leaves the switch for the general failure at the end, where a status not listed above would
    // arrive too.
    case PolicySaveStatus::Failed:
        break;
    }
    return EntryOutcome::fail(EntryOutcome::Status::Failed, r.message, field);
}

// A settled policy is reported as in use, so that it can be told from a deletion that went wrong.
// Any other status than Deleted counts as a failure.
EntryOutcome Tfrm_Life_Ins::remove(int key)
{
    const PolicyDeleteResult r = DeletePolicy(key);
    if (r.status == PolicyDeleteStatus::Deleted)
        return EntryOutcome::done(key);
    return EntryOutcome::fail(r.status == PolicyDeleteStatus::Settled ? EntryOutcome::Status::InUse
                                                                       : EntryOutcome::Status::Failed,
                              r.message);
}

// ---- commands on the current policy ----

void Tfrm_Life_Ins::handOverPolicy()
{
    // The values are given by position, and the last four are all texts, so two of them swapped
    // would still compile. Both keys go along, the policy's and the revision's.
    HandOverPolicy({currentKey(), rowValue(QStringLiteral("idRev")).toInt(), currentDisplayName(),
                    rowValue(QStringLiteral("Company_Name")).toString(),
                    rowValue(QStringLiteral("Ins_SubGroup")).toString(), rowValue(QStringLiteral("End_Date")).toString()});
}

void Tfrm_Life_Ins::openEndorsements()
{
    if (!requireRow(cmd_Elhaghi->text()))
        return;
    handOverPolicy();
    // Kept before the window opens, because the reload needs the policy the command was started
    // on.
    const int idIns = currentKey();
    // The list is read again only when the window reports a change. showRow is called outright,
    // because the reload may land on the same row and then no change of row would bring the boxes
    // up to date. The wait box lasts until the end of the block.
    if (OpenEndorsementWindow(this)) {
        WaitBox wait(WaitProcessing);
        reloadList(idIns);
        showRow();
    }
}

// The dialog gets the policy through the program variables and answers through VoidStatusChanged,
// so they must be filled before it is created.
void Tfrm_Life_Ins::openTermination()
{
    if (!requireRow(CMD_Ebtal->text()))
        return;
    ProgramVars &v = Vars();
    // Cleared beforehand, so that a true value after the dialog cannot be left over from an
    // earlier one.
    v.VoidStatusChanged = false;
    v.PolicyIdIns = currentKey();
    v.EditedInsNo = currentDisplayName();
    v.EditedIssueDate = rowValue(QStringLiteral("Issue_Date")).toString();
    const int idIns = currentKey();
    // The strip names the command and the policy while the dialog is open, and gets its browsing
    // title back afterwards, also when the dialog could not be created.
    Tablo->setText(CMD_Ebtal->text() + PolicyTexts::AskVoidA + v.EditedInsNo);
    // create answers null when it has no such form, and the user is then told that it is not
    // ready.
    if (QWidget *dialog = FormRegistry::create(QStringLiteral("Tfrm_BazKharid"))) {
        dialog->move(mapToGlobal(QPoint(30, 33)));
        FormHost::execModal(dialog);
    } else {
        FormHost::showNotReady(this);
    }
    Tablo->setText(TitleBrowse);
    // Looks at the flag and not at how the dialog was closed; an unchanged policy costs no reload.
    if (Vars().VoidStatusChanged) {
        reloadList(idIns);
        showRow();
        grd_Detail->viewport()->update();
    }
}

void Tfrm_Life_Ins::openSchedules()
{
    openScheduleForm(QStringLiteral("Tfrm_Aghsat"), cmd_Aghsat->text());
}

void Tfrm_Life_Ins::openQuickView(const QString &caption)
{
    openScheduleForm(QStringLiteral("Tfrm_Aghsat_Condition"), caption);
}

// The shared path of the instalment window and the quick view. The policy is handed over before
// the window opens, and the list is read again only if the window reports some change. The caption
// serves the message of requireRow alone.
void Tfrm_Life_Ins::openScheduleForm(const QString &formName, const QString &caption)
{
    if (!requireRow(caption))
        return;
    handOverPolicy();
    if (OpenScheduleWindow(formName, this).any()) {
        WaitBox wait(WaitProcessing);
        reloadList(Vars().PolicyIdIns);
        showRow();
    }
}

void Tfrm_Life_Ins::openCustomerList(const QString &title)
{
    // The title over the popup's command is the heading of the window and not the name of a
    // button, so the message about a missing row goes without it.
    if (!requireRow(title == CustomerPoliciesTitle ? QString() : title))
        return;
    OpenCustomerPolicies(this, title, rowValue(QStringLiteral("idCust")).toInt(),
                         rowValue(QStringLiteral("Cust_Name")).toString(),
                         rowValue(QStringLiteral("Cust_Family")).toString());
}

void Tfrm_Life_Ins::openVisitorForm(const QString &formName, const QString &title)
{
    if (!requireRow(QString()))
        return;
    // One path serves the three marketer commands of the popup. Only the receivables report sets
    // the flag, and it is recognised by its form name, so renaming that form means changing this
    // comparison too.
    OpenMarketerWindow(this, formName, title, formName == QLatin1String("Tfrm_rp_Receives"),
                       rowValue(QStringLiteral("idVs")).toInt(), rowValue(QStringLiteral("VisitorCode")).toInt(),
                       rowValue(QStringLiteral("Visitor_Family")).toString(),
                       rowValue(QStringLiteral("Visitor_Name")).toString());
}

void Tfrm_Life_Ins::captionPopup()
{
    // The menu opens even over an empty list. Without parties the two caption items are set for no
    // policy, so names from an earlier row do not stay in them.
    if (!hasCurrentRow()) {
        CaptionPartyItems(menPop_Visitor_Name, menPop_Cust_Name, std::nullopt);
        return;
    }
    auto text = [this](const char *f) { return rowValue(QLatin1String(f)).toString(); };
    CaptionPartyItems(menPop_Visitor_Name, menPop_Cust_Name,
                      PopupParties{text("Visitor_Name"), text("Visitor_Family"),
                                   rowValue(QStringLiteral("VisitorCode")).toInt(), text("Cust_Name"),
                                   text("Cust_Family")});
}

void Tfrm_Life_Ins::printPolicy()
{
    if (!requireRow(cmd_Print->text()))
        return;
    // The revision comes from the list row, the customer's name and the policy number from the
    // boxes. The two agree because the print button is disabled during an entry, so the boxes show
    // the current row.
    PrintPolicy(this, rowValue(QStringLiteral("idRev")).toInt(), txt_Cust_Family->text(), txt_InsNo->text());
}
