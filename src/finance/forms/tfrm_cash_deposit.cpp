// The deposit and withdrawal documents.
#include "finance/forms/tfrm_cash_deposit.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/sqlfilter.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "finance/forms/accountchooser.h"
#include "finance/forms/entrywidgets.h"
#include "finance/forms/registerrefusals.h"
#include "finance/settlemententry.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/entrylist.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CashTexts;

namespace {

// Runs one window for either deposits or withdrawals. The direction is fixed at construction from
// Vars().CashDocWF, where a value other than Deposit counts as Withdrawal; it selects the texts,
// the colours and the list filter, and is stored in the documents saved. Header, inputs and list
// are built in that order, since the list panel takes over the title label that the header step
// removed. While browsing, a change of row fills the inputs through showRow(). The chooser owns
// the selected account, and save() collects it with the inputs into a CashDocInput.
int directionFromVars() { return Vars().CashDocWF == CashDirection::Deposit ? CashDirection::Deposit : CashDirection::Withdrawal; }

DataEntryForm::Texts documentTexts(int direction)
{
    // The direction's word is set between fixed parts, so one set of texts serves both directions:
    // the browse title is the prefix, the word and the suffix, while the edit and delete prefixes
    // end in a colon.
    const QString word = CashDocs::caption(direction);
    DataEntryForm::Texts t;
    t.caption = direction == CashDirection::Deposit ? DepositTitle : WithdrawTitle;
    t.captionWithUser = false;
    t.browseTitle = DocBrowsePrefix + word + DocBrowseSuffix;
    t.newTitle = DocNewPrefix + word + DocNewSuffix;
    t.editPrefix = DocEditPrefix + word + QStringLiteral(" : ");
    t.deletePrefix = DocDeletePrefix + word + QStringLiteral(" : ");
    t.deleteQuestion = DocDeleteQuestion;
    t.acceptCaption = DocAccept;
    return t;
}

// The picture of the direction: money going into the box (down, green) or out of it (up, blue).
QPixmap directionPicture(int direction)
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool in = direction == CashDirection::Deposit;
    const QColor colour = in ? QColor(0, 150, 60) : QColor(40, 60, 200);
    p.setPen(QPen(colour.darker(130), 2));
    p.setBrush(QColor(255, 235, 150));
    p.drawRoundedRect(6, 22, 28, 14, 3, 3);
    QPainterPath arrow;
    // Both arrows are seven-point outlines in a 40 by 40 picture whose y grows downwards. The
    // deposit arrow has its tip at (20, 22), on the top edge of the box drawn at y 22. The
    // withdrawal arrow has its tip at (20, 2), and its shaft ends at y 20, just above the box.
    if (in) {
        arrow.moveTo(20, 22);
        arrow.lineTo(11, 12);
        arrow.lineTo(17, 12);
        arrow.lineTo(17, 2);
        arrow.lineTo(23, 2);
        arrow.lineTo(23, 12);
        arrow.lineTo(29, 12);
    } else {
        arrow.moveTo(20, 2);
        arrow.lineTo(11, 12);
        arrow.lineTo(17, 12);
        arrow.lineTo(17, 20);
        arrow.lineTo(23, 20);
        arrow.lineTo(23, 12);
        arrow.lineTo(29, 12);
    }
    arrow.closeSubpath();
    p.setBrush(colour);
    // The outline pen was meant for the box; without this the arrow would get a dark border 2
    // pixels wide as well.
    p.setPen(Qt::NoPen);
    p.drawPath(arrow);
    return pm;
}

} // namespace

// The base needs its texts before the members of this class exist, so the direction is read from
// Vars() once for the base and once for m_direction. Members are initialised in the order of their
// declaration, so m_direction has to be declared before m_caption, which is made from it.
Tfrm_Cash_Deposit::Tfrm_Cash_Deposit(QWidget *parent)
    : DataEntryForm(QStringLiteral("Tfrm_Cash_Deposit"), documentTexts(directionFromVars()), parent),
      m_direction(directionFromVars()), m_caption(CashDocs::caption(m_direction))
{
    Tablo->setObjectName(QStringLiteral("tablo"));
    Panel3->setObjectName(QStringLiteral("pnl_Grd"));
    buildHeader();
    buildInputs();
    buildList();

    FormBehaviour *conv = FormBehaviour::of(this);
    // The two lambdas look up the chooser when they run, not now; buildInputs() has already
    // created it.
    conv->setMarketerPicker([this] { chooser->chooseVisitor(); });
    conv->setCustomerPicker([this] { chooser->chooseCustomer(); });
    // The form paints its title panel after the pattern in delete mode.
    connect(cmd_Delete, &QPushButton::clicked, this, [this] {
        // Qt runs slots in the order of their connection, so a click handler connected by the base
        // constructor has run before this one, and mode() gives the mode after the click.
        if (mode() == EntryMode::Delete)
            paintTablo(Qt::red, Qt::white);
    });

    resize(1240, 700);
    // This stays last because browsing reaches the list, the inputs and the chooser through the
    // overridden methods.
    startBrowsing();
}

void Tfrm_Cash_Deposit::buildHeader()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_Title"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    img_Title_Deposite = NamedLabel(panel, "img_Title_Deposite");
    img_Title_Withdraw = NamedLabel(panel, "img_Title_Withdraw");
    // One picture is made for the direction and shown at both ends of the title row.
    const QPixmap picture = directionPicture(m_direction);
    img_Title_Deposite->setPixmap(picture);
    img_Title_Withdraw->setPixmap(picture);
    lbl_Title = HeadingLabel(panel, "lbl_Title",
                             m_direction == CashDirection::Deposit ? DepositTitle : WithdrawTitle, 3);
    // Only a withdrawal recolours the heading; a deposit keeps the colour HeadingLabel gave it.
    if (m_direction != CashDirection::Deposit) {
        QPalette p = lbl_Title->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        lbl_Title->setPalette(p);
    }
    row->addWidget(img_Title_Deposite);
    row->addWidget(lbl_Title);
    row->addStretch(1);
    row->addWidget(img_Title_Withdraw);

    // Title, commands, inputs, then the list with its title panel.
    addHeaderRow(panel);
    placeCommandsAboveTitle();
    // The label itself lives on, and Tablo still points to it, so buildList() can place it in the
    // list panel.
    takeTitle(); // it heads the list (buildList)
}

void Tfrm_Cash_Deposit::buildInputs()
{
    QWidget *p = pnl_View;
    txt_DeWi_No = TextBox(p, "txt_DeWi_No", InputKind::Number, 50);
    txt_DeWi_Title = SuggestionBox(p, "txt_DeWi_Title", 255);
    txt_DeWi_Date = new DateBox(p, "txt_DeWi_Date");
    txt_DeWi_Date->setTodayButton(true);
    txt_DeWi_Value = new AmountBox(p, "txt_DeWi_Value");
    txt_DeWi_Value->setNegativeAllowed(true);
    txt_DeWi_Value->setBlankValue(0);
    txt_DeWi_Value->setMaxLength(16);
    // The message is joined from two fixed parts around m_caption, so it names the kind of
    // document being entered.
    txt_DeWi_Value->setMessage(DocValueZero1 + m_caption + DocValueZero2);
    txt_Acc_Code = TextBox(p, "txt_Acc_Code", InputKind::Text, 50);
    txt_Acc_Title = TextBox(p, "txt_Acc_Title", InputKind::Text, 255);
    // These two boxes only mirror the chooser. save() takes the account from chooser->accountId(),
    // so text typed here would never reach the document.
    for (QLineEdit *b : {txt_Acc_Code, txt_Acc_Title}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    cmd_Select = NamedButton(p, "cmd_Select", SelectAccount);
    txt_Cash_Name = new LookupCombo(p, "txt_Cash_Name");
    txt_Cash_Name->setMinimumWidth(180);
    lbl_DeWi_Date = BuddyLabel(p, DatePrefix + m_caption, txt_DeWi_Date);
    lbl_DeWi_Date->setObjectName(QStringLiteral("lbl_DeWi_Date"));
    // The same combo is captioned as the box the money goes to for a deposit and the box it comes
    // from for a withdrawal.
    lbl_Cash_Name =
        BuddyLabel(p, m_caption + (m_direction == CashDirection::Deposit ? ToCash : FromCash), txt_Cash_Name);
    lbl_Cash_Name->setObjectName(QStringLiteral("lbl_Cash_Name"));

    auto *mainBox = new QWidget(p);
    auto *g = new QGridLayout(mainBox);
    g->setContentsMargins(0, 0, 0, 0);
    PlaceCaptioned(g, 0, 0, DocNoLabel, txt_DeWi_No);
    g->addWidget(lbl_DeWi_Date, 0, 2);
    g->addWidget(txt_DeWi_Date, 0, 3);
    PlaceCaptioned(g, 1, 0, DocTitleLabel, txt_DeWi_Title, 3);
    PlaceCaptioned(g, 2, 0, DocValueLabel, txt_DeWi_Value);
    g->addWidget(lbl_Cash_Name, 2, 2);
    g->addWidget(txt_Cash_Name, 2, 3);
    PlaceCaptioned(g, 3, 0, DocAccCodeLabel, txt_Acc_Code);
    g->addWidget(cmd_Select, 3, 2, 1, 2, Qt::AlignLeft);
    PlaceCaptioned(g, 4, 0, ColAccTitle, txt_Acc_Title, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto *bank = new QGroupBox(BankGroup, p);
    bank->setObjectName(QStringLiteral("grp_Bank"));
    txt_Pay_Type = new LookupCombo(bank, "txt_Pay_Type");
    txt_No_Fish = TextBox(bank, "txt_No_Fish", InputKind::Number, 15);
    txt_Cheque_Date = new DateBox(bank, "txt_Cheque_Date");
    // The cheque date may stay empty. The document date above is not given this setting, and
    // clearInputs() starts it at today's date.
    txt_Cheque_Date->setBlankAllowed(true);
    txt_State_WF = new LookupCombo(bank, "txt_State_WF");
    txt_Bank_Name = SuggestionBox(bank, "txt_Bank_Name", 30);
    txt_Shobe_Name = SuggestionBox(bank, "txt_Shobe_Name", 30);
    txt_Account_No = TextBox(bank, "txt_Account_No", InputKind::Number, 30);
    auto *b = new QGridLayout(bank);
    PlaceCaptioned(b, 0, 0, PayTypeLabel, txt_Pay_Type);
    PlaceCaptioned(b, 0, 2, NoFishLabel, txt_No_Fish);
    PlaceCaptioned(b, 1, 0, ChequeDateLabel, txt_Cheque_Date);
    PlaceCaptioned(b, 1, 2, StateLabel, txt_State_WF);
    PlaceCaptioned(b, 2, 0, BankLabel, txt_Bank_Name);
    PlaceCaptioned(b, 2, 2, BranchLabel, txt_Shobe_Name);
    PlaceCaptioned(b, 3, 0, AccountNoLabel, txt_Account_No);
    b->setColumnStretch(1, 1);
    b->setColumnStretch(3, 1);

    auto *noteGroup = new QGroupBox(ColNote, p);
    noteGroup->setObjectName(QStringLiteral("grp_Note"));
    txt_DeWi_Note = new QPlainTextEdit(noteGroup);
    txt_DeWi_Note->setObjectName(QStringLiteral("txt_DeWi_Note"));
    // Tab then moves on from the note instead of putting a tab character into it, which keeps the
    // keyboard order below working.
    txt_DeWi_Note->setTabChangesFocus(true);
    auto *n = new QVBoxLayout(noteGroup);
    n->addWidget(txt_DeWi_Note);

    auto *row = new QHBoxLayout(p);
    // The stretch factors share the width 5 : 5 : 3; 1300 pixels to share would give about 500,
    // 500 and 300, as far as the minimum sizes allow.
    row->addWidget(mainBox, 5);
    row->addWidget(bank, 5);
    row->addWidget(noteGroup, 3);

    chooser = new AccountChooser(this, cmd_Select);
    // The account boxes are not filled by the chooser; afterChooser() copies its code and title
    // into them and places the focus.
    connect(chooser, &AccountChooser::chosen, this, &Tfrm_Cash_Deposit::afterChooser);

    // The order follows the entry of a document, not the creation of the widgets: the date comes
    // before the title, and the account button before the bank group.
    QWidget *order[] = {txt_DeWi_No,   txt_DeWi_Date, txt_DeWi_Title,  txt_DeWi_Value, txt_Cash_Name,
                        cmd_Select,    txt_Pay_Type,  txt_No_Fish,     txt_Cheque_Date, txt_State_WF,
                        txt_Bank_Name, txt_Shobe_Name, txt_Account_No, txt_DeWi_Note};
    // setTabOrder() links one pair at a time, so the loop starts at 1 and joins each widget to the
    // one before it: 14 widgets make 13 links, the first from the number to the date.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Tfrm_Cash_Deposit::buildList()
{
    list = new EntryList(Panel3, QString());
    // The list's own caption is hidden because Tablo takes its place at the top of the panel.
    if (auto *caption = Panel3->findChild<QLabel *>(QStringLiteral("lbl_ListTitle")))
        caption->hide();
    list->panelLayout()->insertWidget(0, Tablo);
    Tablo->setAlignment(Qt::AlignCenter);
    // Without a filled background the Window colour that paintTablo() sets would not show on the
    // label.
    Tablo->setAutoFillBackground(true);
    Tablo->setMargin(3);
    using C = ListColumn;
    // The hidden columns are needed by the form although the grid does not show them: showRow()
    // reads the note and the ids of the account, the cash box, the state and the payment type by
    // these names. Removing or renaming one here means changing showRow() too.
    list->setQuery(CashDocs::listSql(),
                   {C::text(QStringLiteral("DeWi_No"), ColDocNo, 80), C::text(QStringLiteral("DeWi_Title"), DocTitleLabel, 170),
                    C::money(QStringLiteral("DeWi_Value"), DocValueLabel, 110), C::date(QStringLiteral("DeWi_Date"), ColDate),
                    C::text(QStringLiteral("Acc_Code"), DocAccCodeLabel, 70),
                    C::text(QStringLiteral("Acc_Title"), ColAccTitle, 190)
                        .withOrderBy(QStringLiteral("Acc_Title COLLATE PERSIAN")),
                    C::text(QStringLiteral("Pay_Type"), ColPayType, 60), C::text(QStringLiteral("No_Fish"), NoFishLabel, 130),
                    C::date(QStringLiteral("Cheque_Date"), ChequeDateLabel, 100),
                    C::text(QStringLiteral("State_Title"), ColState, 110), C::text(QStringLiteral("Bank_Name"), BankLabel, 90),
                    C::text(QStringLiteral("Shobe_Name"), BranchLabel, 90),
                    C::text(QStringLiteral("Account_No"), ColAccountNo, 100),
                    C::text(QStringLiteral("Cash_Name"), ColCash, 110).withOrderBy(QStringLiteral("Cash_Name COLLATE PERSIAN")),
                    C::hidden(QStringLiteral("idDeWi")), C::hidden(QStringLiteral("DeWi_Note")),
                    C::hidden(QStringLiteral("idAcc")), C::hidden(QStringLiteral("idCash")),
                    C::hidden(QStringLiteral("idStWF")), C::hidden(QStringLiteral("idDeWi_Type"))},
                   QStringLiteral("DeWi_No"), QStringLiteral("d.idDeWi"), QStringLiteral("idDeWi"));
    list->model->setDefaultOrder(0, Qt::DescendingOrder);
    // The direction is bound as the filter's value, so the list holds the documents of the kind
    // this window saves.
    list->setFilter(SqlFilter{CashDocs::directionCondition(), {m_direction}});
    addBrowseOnly(list->navigator);
    addBrowseOnly(list->search);
    connect(list, &EntryList::currentRowChanged, this, [this] {
        // While a document is typed, a change of row must not replace the inputs.
        if (mode() == EntryMode::Browse)
            showRow();
    });
    // The list opens newest number first; the first click on the number keeps that order and
    // marks it, each further click reverses it.
    connect(list->grid, &DataGrid::sorted, this, [this](int column, Qt::SortOrder order) {
        const bool first = !m_numberClicked;
        m_numberClicked = true;
        // The first click on the number arrives as an ascending sort and is turned back: with
        // documents 1 to 30, number 30 stays on top and row 0 becomes current. The flag is set
        // before the model is sorted again, so a further sorted signal could not enter this branch
        // a second time.
        if (first && column == 0 && order == Qt::AscendingOrder) {
            list->model->sort(0, Qt::DescendingOrder);
            list->grid->moveToRow(0);
        }
    });

    lbl_Count = NamedLabel(Panel3, "lbl_Count");
    lbl_Count->setFrameShape(QFrame::StyledPanel);
    list->panelLayout()->addWidget(lbl_Count);
}

// Called from reloadList(), not on a change of row, so moving through the list does not count
// again. A negative total is shown as 0.
void Tfrm_Cash_Deposit::updateCount()
{
    // Counted once the first page is read; one direction's documents of one office.
    lbl_Count->setText(DocCount + QString::number(qMax<qint64>(0, list->model->totalRows())));
}

void Tfrm_Cash_Deposit::fillCombos()
{
    QSqlError error;
    txt_Cash_Name->setChoices(CashBoxes::choices(false, &error));
    // A failure to read the cash boxes is reported, and the remaining combos and suggestions are
    // filled all the same.
    if (error.isValid())
        Msg::error(this, dbErrorMessage(error));
    txt_Pay_Type->setChoices(SettlementEntry::KindChoices(ScheduleSide::Pay));
    txt_State_WF->setChoices(CashDocs::stateChoices());
    SetSuggestions(txt_DeWi_Title, CashDocs::titleSuggestions());
    OfferBankNames(txt_Bank_Name, txt_Shobe_Name);
}

bool Tfrm_Cash_Deposit::hasCurrentRow() const { return list->hasRow(); }

int Tfrm_Cash_Deposit::currentKey() const { return list->currentKey(); }

QString Tfrm_Cash_Deposit::currentDisplayName() const { return list->value(QStringLiteral("DeWi_No")).toString(); }

void Tfrm_Cash_Deposit::showRow()
{
    // With no current row only the count is set to 0; the inputs keep what they show.
    if (!list->hasRow()) {
        lbl_Count->setText(DocCount + QStringLiteral("0"));
        return;
    }
    auto text = [this](const char *field) { return list->value(QLatin1String(field)).toString(); };
    // Each combo is emptied before its id is selected, so the choice of the previous row cannot
    // remain when selectId() finds no match. An empty combo is later read by save() as id 0.
    txt_Cash_Name->setCurrentIndex(-1);
    txt_Cash_Name->selectId(list->value(QStringLiteral("idCash")).toInt());
    txt_State_WF->setCurrentIndex(-1);
    txt_State_WF->selectId(list->value(QStringLiteral("idStWF")).toInt());
    txt_Pay_Type->setCurrentIndex(-1);
    txt_Pay_Type->selectId(list->value(QStringLiteral("idDeWi_Type")).toInt());
    txt_DeWi_No->setText(text("DeWi_No"));
    txt_DeWi_Title->setEditText(text("DeWi_Title"));
    txt_DeWi_Date->setDate(text("DeWi_Date"));
    txt_DeWi_Value->setAmount(list->value(QStringLiteral("DeWi_Value")).toLongLong());
    txt_Cheque_Date->setDate(text("Cheque_Date"));
    txt_No_Fish->setText(text("No_Fish"));
    txt_Bank_Name->setEditText(text("Bank_Name"));
    txt_Shobe_Name->setEditText(text("Shobe_Name"));
    txt_Account_No->setText(text("Account_No"));
    txt_DeWi_Note->setPlainText(text("DeWi_Note"));
    // The chooser must be loaded before showAccount(), which takes the code and title from it and
    // not from the row.
    chooser->setAccount(list->value(QStringLiteral("idAcc")).toInt(), text("Acc_Code"), text("Acc_Title"));
    showAccount();
}

void Tfrm_Cash_Deposit::showAccount()
{
    txt_Acc_Code->setText(chooser->code());
    txt_Acc_Title->setText(chooser->title());
    // With the cursor at the start, a code or title longer than its box shows its beginning and
    // not its end.
    txt_Acc_Code->setCursorPosition(0);
    txt_Acc_Title->setCursorPosition(0);
}

void Tfrm_Cash_Deposit::clearInputs()
{
    // The base clears first; the number, the date and the amount set below are starting values
    // that a later clearing would wipe out.
    DataEntryForm::clearInputs();
    chooser->clear();
    // afterChooser() tests this shared value, so an account picked for an earlier document must
    // not remain in it.
    Vars().SelectedPartyId = -1;
    showAccount();
    // When no number can be proposed the optional is empty, and the box is left blank for the user
    // to fill.
    const std::optional<int> next = CashDocs::proposedNumber();
    txt_DeWi_No->setText(next ? QString::number(*next) : QString());
    txt_DeWi_Date->setDate(Vars().TodayJalali);
    txt_DeWi_Value->setText(QStringLiteral("0"));
}

QWidget *Tfrm_Cash_Deposit::firstInput() const { return txt_DeWi_No; }

void Tfrm_Cash_Deposit::afterChooser(bool picked)
{
    showAccount();
    // A picker can be accepted without an account: the account picker answers -1 when its list has
    // no current row. The focus then returns to the button, as it does when nothing was picked.
    if (picked && Vars().SelectedPartyId != -1)
        txt_Cash_Name->setFocus();
    else
        cmd_Select->setFocus();
}

void Tfrm_Cash_Deposit::paintTablo(const QColor &background, const QColor &text)
{
    QPalette p = Tablo->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    Tablo->setPalette(p);
}

void Tfrm_Cash_Deposit::modeChanged()
{
    // The navigator is hidden, not only disabled, while a document is typed.
    list->navigator->setVisible(!isEditing());
    // A change of mode brings back the direction's own colour, light green for deposits and light
    // blue for withdrawals. The dark green of editStarted() and the red of the delete click have
    // to be painted after this, or they would be lost.
    paintTablo(m_direction == CashDirection::Deposit ? QColor(94, 255, 94) : QColor(179, 179, 255), Qt::black);
    if (chooser)
        chooser->hidePanel();
}

void Tfrm_Cash_Deposit::editStarted() { paintTablo(QColor(0, 0x80, 0), Qt::white); }

// The mode is not used here; the key alone is passed on to CashDocs::save().
EntryOutcome Tfrm_Cash_Deposit::save(EntryMode, int key)
{
    // Both dates are normalised before they are read, so the document receives the same form that
    // the boxes show.
    txt_DeWi_Date->normalize();
    txt_Cheque_Date->normalize();
    CashDocInput doc;
    doc.direction = m_direction;
    doc.number = txt_DeWi_No->text();
    doc.title = txt_DeWi_Title->currentText();
    doc.amount = txt_DeWi_Value->amount();
    doc.date = txt_DeWi_Date->date();
    doc.chequeDate = txt_Cheque_Date->date();
    doc.idAcc = chooser->accountId();
    // A combo with nothing selected has index -1 and is stored as id 0; the payment type and the
    // state below follow the same rule.
    doc.idCash = txt_Cash_Name->currentIndex() >= 0 ? txt_Cash_Name->currentId() : 0;
    doc.idPayType = txt_Pay_Type->currentIndex() >= 0 ? txt_Pay_Type->currentId() : 0;
    doc.idStWF = txt_State_WF->currentIndex() >= 0 ? txt_State_WF->currentId() : 0;
    doc.noFish = txt_No_Fish->text();
    doc.bank = txt_Bank_Name->currentText();
    doc.branch = txt_Shobe_Name->currentText();
    doc.accountNo = txt_Account_No->text();
    doc.note = txt_DeWi_Note->toPlainText();
    // The outcome is kept and not returned at once, because doc is read again below: the number
    // and the two dates may have been changed by the call.
    const EntryOutcome o = CashDocs::save(doc, key);
    // The stored forms go back into the boxes, also when a check refused the document.
    txt_DeWi_No->setText(doc.number);
    txt_DeWi_Date->setDate(doc.date);
    txt_Cheque_Date->setDate(doc.chequeDate);
    return o;
}

EntryOutcome Tfrm_Cash_Deposit::remove(int key) { return CashDocs::remove(key); }

void Tfrm_Cash_Deposit::reloadList(int key)
{
    // The reload comes first, since the count is taken from the list's model.
    list->reload(key);
    updateCount();
}

void Tfrm_Cash_Deposit::positionOn(int key) { list->positionOn(key); }

void Tfrm_Cash_Deposit::showRefusal(const EntryOutcome &outcome)
{
    // The callback goes through reloadList() and not list->reload(), so the count is renewed
    // together with the rows. Only an outcome that showVanished() handled moves the focus to the
    // number here; for the others the base shows the refusal.
    if (!CashRefusals::showVanished(this, outcome, [this] { reloadList(-1); }))
        DataEntryForm::showRefusal(outcome);
    else
        focusField(QStringLiteral("txt_DeWi_No"));
}

void Tfrm_Cash_Deposit::showDeleteRefusal(const EntryOutcome &outcome) { CashRefusals::showDeleteRefusal(this, outcome); }
