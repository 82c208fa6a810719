// The payment and receipt entries.
#include "finance/forms/tfrm_payments.h"

#include "basedata/company.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "finance/financetexts.h"
#include "finance/forms/entrywidgets.h"
#include "reportframe/reportwindow.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/policylist.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FinanceTexts;

namespace {

// This is a free function because it runs in the constructor's initializer list, before m_side and
// m_names exist. It can therefore work only from the side it is given.
DataEntryForm::Texts entryTexts(ScheduleSide side)
{
    const bool pay = side == ScheduleSide::Pay;
    DataEntryForm::Texts t;
    t.caption = (pay ? PayCaption : RecCaption) + WindowCaptionSep;
    t.browseTitle = pay ? PayBrowse : RecBrowse;
    t.newTitle = pay ? PayNewTitle : RecNewTitle;
    t.editPrefix = pay ? PayEditTitle : RecEditTitle;
    t.deletePrefix = pay ? PayDeleteTitle : RecDeleteTitle;
    t.deleteQuestion = pay ? PayDeleteQuestion : RecDeleteQuestion;
    t.acceptCaption = Accept;
    return t;
}

// An amount of the balance: its figures left to right, in the colour of what it counts.
QLabel *balanceLabel(const char *name, QWidget *parent, const QColor &colour = Qt::black)
{
    // The colour goes into a copy of the label's own palette with only WindowText replaced, so the
    // label's other colours stay as they were.
    QLabel *l = AmountLabel(parent, name);
    l->setLayoutDirection(Qt::LeftToRight);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// Amounts of a payment or receipt: negative ones pass, an empty box reads as 0.
AmountBox *settlementAmountBox(QWidget *parent, const char *name)
{
    auto *box = new AmountBox(parent, name);
    box->setNegativeAllowed(true);
    box->setBlankValue(0);
    box->setMaxLength(19);
    box->setMinimumWidth(130);
    return box;
}

// A text that is not in the box gives index -1, so an unknown name leaves the box with nothing
// chosen instead of keeping the earlier choice.
void selectByText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
}

} // namespace

// m_names is a reference, so the object SettlementSide::of returns has to outlive the form. The
// builders run before startBrowsing and the hand-over, because those steps work on widgets and on
// the list model that the builders create. Virtual calls made from here reach this class's
// overrides, as the two derived forms are not yet constructed.
SettlementForm::SettlementForm(ScheduleSide side, QWidget *parent)
    : DataEntryForm(side == ScheduleSide::Pay ? QStringLiteral("Tfrm_Payments") : QStringLiteral("Tfrm_Receives"),
                    entryTexts(side), parent),
      m_side(side), m_names(SettlementSide::of(side))
{
    const bool pay = m_names.pay();
    // The office's names of the pattern's panels and buttons.
    pnl_View->setObjectName(QStringLiteral("pnl_Show"));
    pnl_CMD->setObjectName(QStringLiteral("Panel5"));
    cmd_Accept->setObjectName(QStringLiteral("CMD_Accept"));
    cmd_Accept->setToolTip(AcceptHint);
    cmd_Cancel->setObjectName(QStringLiteral("CMD_Cancel"));
    cmd_Cancel->setText(Cancel);
    cmd_New->setText(pay ? PayNew : RecNew);
    cmd_Edit->setText(pay ? PayEdit : RecEdit);
    cmd_Delete->setText(pay ? PayDelete : RecDelete);
    cmd_New->setToolTip(pay ? PayNew : RecNew);
    cmd_Edit->setToolTip(pay ? PayEdit : RecEditHint);
    cmd_Delete->setToolTip(pay ? PayDelete : RecDeleteHint);
    // New, Edit and Accept run their own steps around the pattern's.
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete, cmd_Accept})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    // The loop above removed the clicked connections these four buttons had to this form,
    // otherwise one click would run both the pattern's step and the one connected here. Cancel is
    // not in that loop and keeps the pattern's wiring.
    connect(cmd_New, &QPushButton::clicked, this, &SettlementForm::onNew);
    connect(cmd_Edit, &QPushButton::clicked, this, &SettlementForm::onEdit);
    connect(cmd_Delete, &QPushButton::clicked, this, &SettlementForm::onDelete);
    connect(cmd_Accept, &QPushButton::clicked, this, &SettlementForm::onAccept);

    buildHeader();
    buildPolicyPanel();
    buildEntryPanel();
    buildList();

    resize(1000, 700);
    startBrowsing();
    // The first browse title of the receivable side has one blank less than the later ones.
    Tablo->setText(pay ? PayBrowseFirst : RecBrowseFirst);
    // This comes last because it may run a full policy lookup, which needs the list model, the
    // balance labels and browse mode in place.
    openFromHandOver();
}

void SettlementForm::buildHeader()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel4"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    img_Title = NamedLabel(panel, "img_Title");
    img_Title->setPixmap(GroupPicture(Vars().InsGroupIndex, 40));
    // Names are taken for group indexes 1 to 9 only. With any other index, such as 0 when no group
    // is set, the receipt heading ends after its fixed text.
    const int g = Vars().InsGroupIndex;
    // The receipt entry names the group by its own name; the payment entry by the opener's title.
    const QString group = m_names.pay() ? Vars().FormTitle : (g >= 1 && g <= 9 ? Vars().InsGroupNames[g] : QString());
    lbl_Title = HeadingLabel(panel, "lbl_Title", InsurancePolicy + group, 3);
    auto *fixed = NamedLabel(panel, "lbl_Caption", m_names.pay() ? PayCaption : RecCaption);
    fixed->setFont(lbl_Title->font());
    row->addWidget(img_Title);
    row->addWidget(lbl_Title);
    row->addStretch(1);
    row->addWidget(fixed);
    addHeaderRow(panel);
}

void SettlementForm::buildPolicyPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    txt_Company_Name = new LookupCombo(panel, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(180);
    txt_Ins_SubGroup = NamedCombo(panel, "txt_Ins_SubGroup");
    txt_Ins_SubGroup->setMaxVisibleItems(9);
    txt_Ins_SubGroup->setMinimumWidth(180);
    txt_InsNo = TextBox(panel, "txt_InsNo", InputKind::Number, 50);
    // Leaving this box is what starts the policy lookup, through eventFilter. Typing in it only
    // clears what was shown.
    txt_InsNo->installEventFilter(this);
    cmb_Ghestha = NamedCombo(panel, "cmb_Ghestha", {}, 220);
    B_Found = NamedLabel(panel, "B_Found");
    QPalette red = B_Found->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    B_Found->setPalette(red);

    PlaceCaptioned(grid, 0, 0, InsurerLabel, txt_Company_Name);
    PlaceCaptioned(grid, 0, 2, DocLine, txt_Ins_SubGroup);
    PlaceCaptioned(grid, 0, 4, DocInsNo, txt_InsNo);
    PlaceCaptioned(grid, 1, 0, DocGhestNo, cmb_Ghestha, 3);
    grid->addWidget(B_Found, 1, 4, 1, 2);

    auto *people = new QWidget(panel);
    people->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(people);
    row->setContentsMargins(0, 0, 0, 0);
    lbl_Cust = NamedLabel(people, "lbl_Cust");
    lbl_Visitor = NamedLabel(people, "lbl_Visitor");
    // Long names of the office (insurers, lines, customers, marketers) wrap or scroll inside their
    // boxes: the window keeps its width whatever policy it shows.
    for (QLabel *l : {lbl_Cust, lbl_Visitor})
        l->setWordWrap(true);
    // The list type is spelled out because the two pointers have different types, and a plain
    // braced list could not deduce a common one.
    for (QComboBox *c : std::initializer_list<QComboBox *>{txt_Company_Name, txt_Ins_SubGroup}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(16);
    }
    row->addWidget(BuddyLabel(people, CustomerLabel));
    row->addWidget(lbl_Cust, 1);
    row->addWidget(BuddyLabel(people, VisitorLabel));
    row->addWidget(lbl_Visitor, 1);
    grid->addWidget(people, 2, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    addHeaderRow(panel);
    addBrowseOnly(panel);

    QSqlError error;
    txt_Company_Name->fill(CompanyChoices(&error), error);
    fillLines();
    // The connection is made after the insurers are filled in, so filling does not trigger it. The
    // one direct fillLines call above loads the lines of the insurer that is current at the start.
    connect(txt_Company_Name, &QComboBox::currentIndexChanged, this, [this] { fillLines(); });
    // A line chosen by the user repeats the lookup with the number already typed.
    connect(txt_Ins_SubGroup, &QComboBox::activated, this, [this] { lookupPolicy(); });
    // textEdited and activated report user actions only. Code that calls setText or
    // setCurrentIndex on these boxes, as openFromHandOver and lookupPolicy do, must therefore run
    // the follow-up step itself.
    connect(txt_InsNo, &QLineEdit::textEdited, this, [this] { policyNumberChanged(); });
    connect(cmb_Ghestha, &QComboBox::activated, this, [this] { showInstalment(); });
}

// Offers the lines of the chosen insurer within the current group. If the read fails the user is
// told and the earlier lines stay in the box. Each item carries its idInSbGr as data, which
// lookupPolicy passes to the search.
void SettlementForm::fillLines()
{
    QSqlError error;
    const auto lines = PolicyLineChoices(txt_Company_Name->currentId(), Vars().InsGroupIndex, &error);
    if (!lines) {
        Msg::error(this, dbReadErrorMessage(error));
        return;
    }
    // Clearing and refilling move the current index several times. Blocking the signals keeps
    // these passing states from any listener.
    const QSignalBlocker block(txt_Ins_SubGroup);
    txt_Ins_SubGroup->clear();
    for (const LineChoice &l : *lines)
        txt_Ins_SubGroup->addItem(l.title, l.idInSbGr);
    // With no lines the index is -1, the state that lookupPolicy answers with its message about
    // the missing line.
    txt_Ins_SubGroup->setCurrentIndex(txt_Ins_SubGroup->count() > 0 ? 0 : -1);
}

// The discount box and the two labels for discounts and clearing are created on the receivable
// side only. On the payable side those pointers stay null, and the other methods test them before
// use, so new code touching them must do the same.
void SettlementForm::buildEntryPanel()
{
    const bool pay = m_names.pay();
    QWidget *p = pnl_View;
    auto *grid = new QGridLayout(p);
    txt_Amount = settlementAmountBox(p, pay ? "txt_Payment" : "txt_Receive");
    txt_Kind = new QComboBox(p);
    txt_Kind->setObjectName(pay ? QStringLiteral("txt_Pay_Type") : QStringLiteral("txt_Rec_Type"));
    // The id stored with each kind is what save sends, while showRow finds the kind by its
    // caption. Both must stay in the items.
    for (const Choice &c : SettlementEntry::KindChoices(m_side))
        txt_Kind->addItem(c.text, c.id);
    txt_No_Fish = TextBox(p, "txt_No_Fish", InputKind::Number, 15);
    txt_No_Fish->installEventFilter(this);
    txt_Date = new DateBox(p, pay ? "txt_Payment_Date" : "txt_Receive_Date");
    if (!pay)
        txt_Date->setToolTip(RecDateHint);
    TXT_No_Govahi = TextBox(p, "TXT_No_Govahi", InputKind::Text, 15);

    auto *bank = new QGroupBox(BankGroup, p);
    bank->setObjectName(QStringLiteral("grp_Bank"));
    auto *bankGrid = new QGridLayout(bank);
    txt_Bank_Name = SuggestionBox(bank, "txt_Bank_Name", 30);
    txt_Shobe_Name = SuggestionBox(bank, "txt_Shobe_Name", 30);
    OfferBankNames(txt_Bank_Name, txt_Shobe_Name);
    txt_Account_No = TextBox(bank, "txt_Account_No", InputKind::Number, 30);
    PlaceCaptioned(bankGrid, 0, 0, ColBank, txt_Bank_Name);
    PlaceCaptioned(bankGrid, 0, 2, ColBranch, txt_Shobe_Name);
    PlaceCaptioned(bankGrid, 0, 4, AccountLabel, txt_Account_No);
    for (int c : {1, 3, 5})
        bankGrid->setColumnStretch(c, 1);

    txt_Note = new QLineEdit(p);
    txt_Note->setObjectName(pay ? QStringLiteral("txt_Pay_Note") : QStringLiteral("txt_Rec_Note"));
    txt_Note->setMaxLength(255);
    txt_Ghest_Date = new QLineEdit(p);
    txt_Ghest_Date->setObjectName(pay ? QStringLiteral("txt_pay_Ghest_Date") : QStringLiteral("txt_rec_Ghest_Date"));
    // The due date is display only: showBalance fills it from the loaded balance, and the box
    // takes neither typing nor focus.
    txt_Ghest_Date->setReadOnly(true);
    txt_Ghest_Date->setFocusPolicy(Qt::NoFocus);
    txt_Ghest_Date->setFixedWidth(95);
    txt_Ghest_Date->setLayoutDirection(Qt::LeftToRight);

    PlaceCaptioned(grid, 0, 0, pay ? PayAmountLabel : RecAmountLabel, txt_Amount);
    PlaceCaptioned(grid, 0, 2, pay ? PayKindLabel : RecKindLabel, txt_Kind);
    PlaceCaptioned(grid, 0, 4, ColDate, txt_Date);
    PlaceCaptioned(grid, 1, 0, NumberLabel, txt_No_Fish);
    PlaceCaptioned(grid, 1, 2, ReceiptNoLabel, TXT_No_Govahi);
    PlaceCaptioned(grid, 1, 4, DueDateLabel, txt_Ghest_Date);
    // The row counter lets the discount line push the rest down. For payments the bank group lands
    // in row 2 and the note in row 3; for receipts the discount takes row 2, the bank group row 3
    // and the note row 4.
    int row = 2;
    if (!pay) {
        txt_Rec_Discount = settlementAmountBox(p, "txt_Rec_Discount");
        PlaceCaptioned(grid, row, 0, DiscountLabel, txt_Rec_Discount);
        // Leaving the receipt amount presets the discount, so the filter is installed only where a
        // discount box exists.
        txt_Amount->installEventFilter(this);
        ++row;
    }
    grid->addWidget(bank, row++, 0, 1, 6);
    PlaceCaptioned(grid, row, 0, NoteLabel, txt_Note, 5);

    // The balances of the instalment, beside the boxes.
    auto *balance = new QGroupBox(this);
    balance->setObjectName(QStringLiteral("grp_Balance"));
    auto *bg = new QGridLayout(balance);
    TXT_Cost = balanceLabel("TXT_Cost", balance);
    lbl_Paid = balanceLabel(pay ? "TXT_Daryafti" : "lbl_Daryafti", balance, QColor(0, 0x80, 0));
    lbl_Remaining = balanceLabel(pay ? "TXT_Baghimande" : "lbl_Baghimande", balance, Qt::red);
    // The same counting works here: the remaining amount stands in row 2 for payments, and in row
    // 4 for receipts, after the discounts and clearing rows.
    int b = 0;
    bg->addWidget(BuddyLabel(balance, CostLabel), b, 0);
    bg->addWidget(TXT_Cost, b++, 1);
    bg->addWidget(BuddyLabel(balance, pay ? PaidLabel : ReceivedLabel), b, 0);
    bg->addWidget(lbl_Paid, b++, 1);
    if (!pay) {
        lbl_SumOf_Discount = balanceLabel("lbl_SumOf_Discount", balance);
        lbl_SumOf_Discount->setToolTip(DiscountsHint);
        lbl_Clearing = balanceLabel("lbl_Clearing", balance);
        bg->addWidget(BuddyLabel(balance, DiscountsLabel), b, 0);
        bg->addWidget(lbl_SumOf_Discount, b++, 1);
        bg->addWidget(BuddyLabel(balance, ClearingLabel), b, 0);
        bg->addWidget(lbl_Clearing, b++, 1);
    }
    bg->addWidget(BuddyLabel(balance, RemainLabel), b, 0);
    bg->addWidget(lbl_Remaining, b++, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The balances stand beside the entry panel, readable while it is disabled.
    auto *entryRow = new QWidget(this);
    entryRow->setObjectName(QStringLiteral("pnl_Entry"));
    auto *h = new QHBoxLayout(entryRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(balance);
    placeInputPanelIn(entryRow, h);
}

void SettlementForm::buildList()
{
    const bool pay = m_names.pay();
    m_list = new SqlListModel(this);
    using C = ListColumn;
    // The table and column names come from m_names, so one query text serves both sides. The inner
    // join brings in the kind's caption, and it lists only entries whose kind exists in the kind
    // table. The key column is hidden but must stay among the columns, because currentKey and
    // positionOn find rows by it.
    m_list->setQuery(QStringLiteral("SELECT st.*, k.%1 FROM %2 k INNER JOIN %3 st ON k.%4 = st.%5")
                         .arg(m_names.kindCaption, m_names.kindTable, m_names.table, m_names.kindKey, m_names.kindRef),
                     {C::date(m_names.date, ColDate, 90), C::money(m_names.amount, ColAmount, 120),
                      C::text(m_names.kindCaption, ColKind, 90), C::text(QStringLiteral("No_Fish"), NumberLabel, 150),
                      C::text(QStringLiteral("Bank_Name"), ColBank, 130),
                      C::text(QStringLiteral("Shobe_Name"), ColBranch, 130),
                      C::text(QStringLiteral("Account_No"), ColAccount, 130),
                      C::text(QStringLiteral("No_Govahi"), ReceiptNoLabel, 120), C::hidden(m_names.key)});
    m_list->setDefaultOrder(0);
    // Entries may share a date, and the key gives those a fixed order between refreshes.
    m_list->setTieBreak(m_names.key);
    // -1 is the form's value for no instalment, so the list starts without entries until an
    // instalment is shown.
    m_list->setFilter(SqlFilter{QStringLiteral("st.%1 = ?").arg(m_names.ghestRef), {-1}});
    grd_Detail = new DataGrid(Panel3);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(m_list);
    grd_Detail->setFocusPolicy(Qt::ClickFocus);
    auto *l = new QVBoxLayout(Panel3);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grd_Detail);
    // The boxes follow the grid only while browsing. During an entry a row change would otherwise
    // overwrite what the user has typed.
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });
    Q_UNUSED(pay);
}

// ---- the policy and its instalments ----

void SettlementForm::policyNumberChanged()
{
    // Any change of the number closes what was shown for the last policy.
    clearPolicy();
    // The kind goes back to the first one here because clearEntryBoxes does not touch it.
    const QSignalBlocker block(txt_Kind);
    txt_Kind->setCurrentIndex(txt_Kind->count() > 0 ? 0 : -1);
    clearEntryBoxes();
}

// Returns the form to the state without an instalment: empty instalment box, list and names, and a
// fresh balance. m_found keeps the answer of the last lookup, so it is m_ghestId at -1 that makes
// updateCommands switch the buttons off. The ids and the balance are reset before showBalance and
// updateCommands, which read them.
void SettlementForm::clearPolicy()
{
    cmb_Ghestha->clear();
    m_ghestIds.clear();
    m_ghestId = -1;
    m_balance = SettlementEntry::Balance();
    m_list->setFilter(SqlFilter{QStringLiteral("st.%1 = ?").arg(m_names.ghestRef), {-1}});
    m_list->refresh();
    lbl_Cust->clear();
    lbl_Visitor->clear();
    showBalance();
    updateCommands();
}

// Blanks only the boxes that belong to a single entry. Kind, bank, branch and discount are left to
// the caller.
void SettlementForm::clearEntryBoxes()
{
    txt_Amount->clear();
    txt_No_Fish->clear();
    txt_Note->clear();
    TXT_No_Govahi->clear();
    txt_Date->clear();
    txt_Account_No->clear();
}

// Finds the policy by the typed number and the chosen line, then fills the names and instalments
// and shows one instalment. m_inLookup stops a second run: the message boxes and setFocus below
// move the focus, and that can bring a new focus-out event from the number box. Each return after
// the flag is set must clear it, or no later lookup would run. Outside browse mode nothing
// happens, so an open entry keeps its instalment.
void SettlementForm::lookupPolicy()
{
    if (m_inLookup || mode() != EntryMode::Browse)
        return;
    m_inLookup = true;
    ProgramVars &v = Vars();
    if (txt_Ins_SubGroup->currentIndex() < 0) {
        Msg::info(this, NoLine1 + v.FormTitle + NoLine2 + txt_Company_Name->currentText() + NoLine3 +
                            QStringLiteral("\r\r") + NoLine4 + v.FormTitle + NoLine2 +
                            txt_Company_Name->currentText() + NoLine5);
        txt_InsNo->setFocus();
        m_inLookup = false;
        return;
    }
    const SettlementEntry::PolicyMatch m =
        SettlementEntry::FindPolicy(txt_InsNo->text(), txt_Ins_SubGroup->currentData().toInt());
    // The shared number takes the one from the search result, also when nothing was found. The
    // titles built by policyTail and onDelete read it from there, not from the number box.
    v.PolicyInsNo = m.insNo;
    if (m.error.isValid())
        Msg::error(this, dbReadErrorMessage(m.error));
    // Set before clearPolicy and showInstalment, since both end in updateCommands, which reads it.
    m_found = m.found;
    if (!m.found) {
        clearPolicy();
        // After a failed read the label stays empty, because a read error does not prove that the
        // policy is missing.
        B_Found->setText(m.error.isValid() ? QString() : PolicyNotFound);
        m_inLookup = false;
        return;
    }
    B_Found->clear();
    v.PolicyIdIns = m.idIns;
    lbl_Cust->setText(m.custFamily + NameSep + m.custName);
    lbl_Visitor->setText(m.visitorFamily + NameSep + m.visitorName);
    // The box and m_ghestIds are filled in step, so a position in one is the position in the
    // other. The preselection below relies on this.
    cmb_Ghestha->clear();
    m_ghestIds.clear();
    QSqlError error;
    for (const SettlementEntry::InstalmentItem &it : SettlementEntry::PolicyInstalments(m_side, m.idIns, &error)) {
        cmb_Ghestha->addItem(it.caption, it.id);
        m_ghestIds << it.id;
    }
    if (error.isValid())
        Msg::error(this, dbErrorMessage(error));
    // The first instalment is the default, and a handed-over one replaces it if the policy has it.
    // With ids 41, 42, 43 and 42 handed over, index 1 is chosen; with 50 handed over it stays at
    // 0. The flag is then cleared, so the next lookup starts at the first instalment again.
    int at = m_ghestIds.isEmpty() ? -1 : 0;
    if (v.InstalmentPreselected) {
        const int handed = IndexOfInt(m_names.pay() ? v.PayGhestId : v.RecGhestId, m_ghestIds);
        if (handed >= 0)
            at = handed;
        v.InstalmentPreselected = false;
    }
    cmb_Ghestha->setCurrentIndex(at);
    // Setting the index from code does not emit activated, so the instalment has to be shown by
    // this call. It also overwrites the shared instalment id, which is why the handed-over id is
    // read before it.
    showInstalment();
    m_inLookup = false;
}

// Sets m_ghestId first, as reloadList filters by it. The shared id is written only for a real
// instalment, so an empty box does not replace the last one with -1. showRow is called outright
// because the boxes must be refreshed even if the grid reports no row change.
void SettlementForm::showInstalment()
{
    m_ghestId = cmb_Ghestha->currentIndex() >= 0 ? cmb_Ghestha->currentData().toInt() : -1;
    if (m_ghestId >= 0)
        (m_names.pay() ? Vars().PayGhestId : Vars().RecGhestId) = m_ghestId;
    reloadList(-1);
    showRow();
    updateCommands();
}

// Shows m_balance as it is and reads nothing, so callers load the balance first. One null test
// covers both receipt labels because they are created together.
void SettlementForm::showBalance()
{
    const SettlementEntry::Balance &b = m_balance;
    TXT_Cost->setText(FormatMoney(b.amount));
    lbl_Paid->setText(FormatMoney(b.received));
    if (lbl_SumOf_Discount) {
        lbl_SumOf_Discount->setText(FormatMoney(b.discounts));
        lbl_Clearing->setText(FormatMoney(b.settled()));
    }
    lbl_Remaining->setText(FormatMoney(b.remaining()));
    txt_Ghest_Date->setText(b.dueDate);
}

// The three buttons depend on the policy and instalment alone, not on the mode or on the list
// having rows. The click handlers check those themselves and return without effect.
void SettlementForm::updateCommands()
{
    const bool on = m_found && m_ghestId >= 0;
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete})
        b->setEnabled(on);
}

void SettlementForm::modeChanged() { updateCommands(); }

// The order matters: the insurer decides which lines are offered, the line must be chosen before
// the lookup, and the number is copied before lookupPolicy writes the shared one. fillLines is
// called directly because choosing the insurer that is already current emits no change.
void SettlementForm::openFromHandOver()
{
    const ProgramVars &v = Vars();
    if (!v.CustomerPickerMode && !v.InstalmentPreselected)
        return;
    selectByText(txt_Company_Name, v.PolicyCompanyName);
    fillLines();
    selectByText(txt_Ins_SubGroup, v.PolicySubGroupName);
    txt_InsNo->setText(v.PolicyInsNo);
    lookupPolicy();
    cmb_Ghestha->setFocus();
}

// Acts when one of the watched boxes loses the focus, then passes the event on so the box still
// handles it. The cast to QFocusEvent is valid only after the type test.
bool SettlementForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or a menu taking the focus is no leaving of the box.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (watched == txt_InsNo && left)
            lookupPolicy();
        else if (watched == txt_No_Fish && left)
            txt_No_Fish->setText(SettlementEntry::ChequeNumberText(txt_No_Fish->text()));
        else if (watched == txt_Amount && txt_Rec_Discount && left && mode() != EntryMode::Browse)
            presetDiscount();
    }
    return DataEntryForm::eventFilter(watched, event);
}

// ---- the list of one instalment's payments ----

bool SettlementForm::hasCurrentRow() const { return grd_Detail->currentRow() >= 0; }

// Without a current row there is no real key to return, so callers test hasCurrentRow first.
int SettlementForm::currentKey() const { return grd_Detail->currentValue(m_names.key).toInt(); }

QString SettlementForm::instalmentText() const { return cmb_Ghestha->currentText(); }

QString SettlementForm::policyTail() const { return PolicyNoTitle + Vars().PolicyInsNo; }

QString SettlementForm::currentDisplayName() const { return instalmentText() + policyTail(); }

// Reads the list and the balance together, so the figures match the entries after a save or
// delete. A negative key asks for the first row. With no instalment the balance is a fresh one and
// no balance read is made. A failed list read is reported, and the remaining steps still run.
void SettlementForm::reloadList(int key)
{
    m_list->setFilter(SqlFilter{QStringLiteral("st.%1 = ?").arg(m_names.ghestRef), {m_ghestId}});
    if (!m_list->refresh())
        Msg::error(this, dbReadErrorMessage(m_list->lastError()));
    positionOn(key);
    QSqlError error;
    m_balance = m_ghestId >= 0 ? SettlementEntry::LoadBalance(m_side, m_ghestId, &error) : SettlementEntry::Balance();
    if (error.isValid())
        Msg::error(this, dbErrorMessage(error));
    showBalance();
}

// A key that is no longer in the list, such as one just deleted, also leads to the first row.
void SettlementForm::positionOn(int key)
{
    if (key < 0)
        grd_Detail->moveToRow(0);
    else
        grd_Detail->moveToValue(m_names.key, key, DataGrid::IfMissing::FirstRow);
}

void SettlementForm::showRow()
{
    if (!hasCurrentRow()) {
        // Bank and branch keep their text; the discount keeps its value.
        clearEntryBoxes();
        txt_Kind->setCurrentIndex(txt_Kind->count() > 0 ? 0 : -1);
        return;
    }
    // The entry is read again by its key instead of being taken from the grid's cells. If no row
    // comes back, the boxes are blanked.
    const std::optional<SettlementEntry::Row> r = SettlementEntry::LoadRow(m_side, currentKey());
    if (!r) {
        clearEntryBoxes();
        return;
    }
    txt_Amount->setAmount(r->amount);
    if (txt_Rec_Discount)
        txt_Rec_Discount->setAmount(r->discount);
    // A caption that is not among the offered kinds leaves the box without a choice, and save
    // would then send kind 0.
    txt_Kind->setCurrentIndex(txt_Kind->findText(r->kindCaption, Qt::MatchExactly));
    txt_No_Fish->setText(r->noFish);
    txt_Note->setText(r->note);
    txt_Date->setText(r->date);
    TXT_No_Govahi->setText(r->noGovahi);
    txt_Bank_Name->setEditText(r->bank);
    txt_Shobe_Name->setEditText(r->branch);
    txt_Account_No->setText(r->account);
}

QWidget *SettlementForm::firstInput() const { return txt_Amount; }

// ---- the commands ----

void SettlementForm::onNew()
{
    if (mode() != EntryMode::Browse || !m_found || m_ghestId < 0)
        return;
    (m_names.pay() ? Vars().PayGhestId : Vars().RecGhestId) = m_ghestId;
    QSqlError error;
    // The balance is read again at the moment of the click, so the refusal test and the preset
    // amount use current figures, not those from when the instalment was shown.
    m_balance = SettlementEntry::LoadBalance(m_side, m_ghestId, &error);
    showBalance();
    if (error.isValid()) {
        Msg::error(this, dbErrorMessage(error));
        return;
    }
    if (const auto refusal = SettlementEntry::RefuseNew(m_side, m_balance)) {
        Msg::info(this, *refusal);
        return;
    }
    m_editedRow.reset();
    // The title and presets follow startNew so that they are the last values set. With 300
    // remaining, the amount opens at 300, selected, so typing replaces it.
    startNew();
    showBalance();
    Tablo->setText(texts().newTitle + currentDisplayName());
    txt_Amount->setAmount(m_balance.remaining());
    if (txt_Rec_Discount)
        txt_Rec_Discount->setText(QStringLiteral("0"));
    txt_Date->setText(m_balance.dueDate);
    txt_Kind->setCurrentIndex(txt_Kind->count() > 0 ? 0 : -1);
    txt_Amount->selectAll();
}

void SettlementForm::onEdit()
{
    if (mode() != EntryMode::Browse || !hasCurrentRow())
        return;
    // The stored row is kept because presetDiscount needs the amount and discount as they were
    // before the edit, when the boxes already hold new values.
    m_editedRow = SettlementEntry::LoadRow(m_side, currentKey());
    m_balance = SettlementEntry::LoadBalance(m_side, m_ghestId);
    showBalance();
    startEdit();
    txt_Amount->selectAll();
}

void SettlementForm::onDelete()
{
    if (mode() != EntryMode::Browse || !hasCurrentRow())
        return;
    startDelete();
    // Replaces the title set by startDelete with one that names the policy number. The deletion
    // itself waits for Accept, which leads to remove.
    Tablo->setText(texts().deletePrefix + Vars().PolicyInsNo);
}

void SettlementForm::onAccept()
{
    // A delete question answered either way counts as a change for the opener.
    if (mode() == EntryMode::Delete)
        setChanged();
    acceptEntry();
    // Being back in browse mode means the entry has ended. After a refusal that leaves it open,
    // the focus is not moved to the instalment box.
    if (mode() == EntryMode::Browse)
        cmb_Ghestha->setFocus();
}

void SettlementForm::setChanged() { (m_names.pay() ? Vars().PaymentsChanged : Vars().ReceiptsChanged) = true; }

// Runs each time the receipt box is left in a new or edited entry, and replaces whatever the
// discount box holds, including a discount typed by hand.
void SettlementForm::presetDiscount()
{
    if (!txt_Rec_Discount || mode() == EntryMode::Browse || mode() == EntryMode::Delete)
        return;
    // An amount the box cannot read ("-", separators out of place) presets nothing: the save
    // then names the amount, not the discount.
    const std::optional<qint64> receipt = txt_Amount->amount();
    if (!receipt)
        return;
    // An edited receipt is already counted in the loaded balance, so its old amount and discount
    // are passed along. A new receipt has no earlier values to pass.
    const qint64 d = mode() == EntryMode::Edit && m_editedRow
                         ? SettlementEntry::PresetDiscount(m_balance, *receipt, m_editedRow->amount, m_editedRow->discount)
                         : SettlementEntry::PresetDiscount(m_balance, *receipt);
    txt_Rec_Discount->setAmount(d);
}

// Gathers the boxes into one Input and leaves the checks to SettlementEntry::Save. The date and
// cheque number are put into their standard form here as well, for the case where the box was not
// left before Accept. An empty amount becomes 0, while an unreadable one such as "-" goes on
// without a value. For payments the discount keeps the default of Input.
EntryOutcome SettlementForm::save(EntryMode, int key)
{
    txt_Date->normalize();
    txt_No_Fish->setText(SettlementEntry::ChequeNumberText(txt_No_Fish->text()));
    if (txt_Amount->isBlank())
        txt_Amount->setAmount(0);
    SettlementEntry::Input in;
    in.date = txt_Date->date();
    in.kind = txt_Kind->currentIndex() >= 0 ? txt_Kind->currentData().toInt() : 0;
    in.amount = txt_Amount->amount();
    if (txt_Rec_Discount)
        in.discount = txt_Rec_Discount->amount();
    in.noFish = txt_No_Fish->text();
    in.noGovahi = TXT_No_Govahi->text();
    in.bank = txt_Bank_Name->currentText();
    in.branch = txt_Shobe_Name->currentText();
    in.account = txt_Account_No->text();
    in.note = txt_Note->text();
    const EntryOutcome o = SettlementEntry::Save(m_side, m_ghestId, key, in);
    // The changed flag and the dashboard recount follow only a successful write, so a refused
    // entry reports nothing to the opener.
    if (o.ok()) {
        setChanged();
        Shell::requestDashboardRecount();
    }
    return o;
}

// The changed flag is not set here because onAccept has already set it for a delete.
EntryOutcome SettlementForm::remove(int key)
{
    const EntryOutcome o = SettlementEntry::Remove(m_side, key);
    if (o.ok())
        Shell::requestDashboardRecount();
    return o;
}

void SettlementForm::showRefusal(const EntryOutcome &outcome)
{
    if (outcome.status != EntryOutcome::Status::Vanished) {
        if (outcome.status == EntryOutcome::Status::Failed)
            Msg::error(this, outcome.message);
        else
            Msg::info(this, outcome.message);
        // The form stays on the entry with the focus on the field the outcome names, so the user
        // can correct it and accept again.
        focusField(outcome.field);
        return;
    }
    // The row was removed from another desk: nothing was written; the list shows what is left.
    Msg::warning(this, outcome.message);
    // The entry is ended before the list is reloaded, because what was typed belongs to a row that
    // no longer exists. The form then shows the first remaining row.
    cancelEntry();
    reloadList(-1);
    showRow();
}

// No field is focused here, since a deletion has no input to correct.
void SettlementForm::showDeleteRefusal(const EntryOutcome &outcome)
{
    if (outcome.status == EntryOutcome::Status::Failed)
        Msg::error(this, outcome.message);
    else
        Msg::info(this, outcome.message);
}

void SettlementForm::done(int result)
{
    // The opener of a policy context resets its own picker mode; closing this form leaves it.
    const bool pickerMode = Vars().CustomerPickerMode;
    // The flag is saved before and restored after the base class closes the form, so a change made
    // to it during closing does not reach the opener.
    DataEntryForm::done(result);
    Vars().CustomerPickerMode = pickerMode;
}
