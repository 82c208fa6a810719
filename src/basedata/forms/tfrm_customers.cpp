// The customer register and customer picker.
#include "basedata/forms/tfrm_customers.h"
#include "common/database.h"

#include "common/jalali.h"
#include "basedata/basedatatexts.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/customerformtexts.h"
#include "basedata/forms/customerlistcolumns.h"
#include "sms/smsmessage.h"
#include "sms/smsservice.h"
#include "sms/welcometext.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/platformtexts.h"
#include "platform/output/reportdocument.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"
#include "ui/reportheader.h"
#include "ui/datebox.h"
#include "ui/partypicker.h"

#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs the customer register, which doubles as a picker when PartyPicker has asked for a customer.
// Customers::textColumns ties each box to a member of Customer: showCustomer writes the boxes by
// it and typedCustomer reads them back. The grid supplies the key of the current row, and the
// record is loaded by that key. Saving goes from typedCustomer through Customers::checkForSave to
// insert or update, and a new customer may then be offered a welcome message. In pick mode choose
// and leave give PartyPicker its values before they close the form.
PartyPicker::Customer picked(const Customer &c)
{
    return {c.idCust, c.family, c.name, c.workTel, c.mobile1, c.compCode};
}

DataEntryForm::Texts customerTexts(bool goalBazar)
{
    DataEntryForm::Texts t;
    t.caption = BdFormTexts::CustCaption;
    t.browseTitle = goalBazar ? BdFormTexts::GoalBazarTitle : BdFormTexts::CustBrowseTitle;
    t.newTitle = BdFormTexts::CustNewTitle;
    t.editPrefix = BdFormTexts::CustEditPrefix;
    t.deletePrefix = BdFormTexts::CustDeletePrefix;
    t.deleteQuestion = BdTexts::CustDeleteAsk;
    t.acceptCaption = BdFormTexts::CustAccept;
    return t;
}

// The most characters a box takes by typing. A box never cuts what it already holds (a stored
// value longer than the limit, a code typed before the limit changed): the save's checks refuse
// it instead, so nothing is stored cut short without a word.
const char *const kTypingLimit = "typingLimit";

void applyTypingLimit(QLineEdit *le)
{
    // A box without the property gives 0 and is left alone. QLineEdit cuts its text when the
    // maximum is set below its length, hence the larger of the two: with a limit of 10, a stored
    // text of 14 characters gives 14 and one of 3 gives 10.
    const int limit = le->property(kTypingLimit).toInt();
    if (limit > 0)
        le->setMaxLength(qMax(limit, int(le->text().size())));
}

// A box of the register: its typing limit kept for applyTypingLimit, and a number, a code or an
// address typed left to right.
QLineEdit *textBox(QWidget *parent, const char *name, int maxLength = 0, InputKind kind = InputKind::Text)
{
    QLineEdit *le = TextBox(parent, name, kind, maxLength);
    if (maxLength > 0)
        le->setProperty(kTypingLimit, maxLength);
    if (kind != InputKind::Text) {
        le->setLayoutDirection(Qt::LeftToRight);
        // AlignRight is needed because a left-to-right box would otherwise start its text at the
        // left edge, away from the Persian boxes around it.
        le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return le;
}

// Columns of the register's grid, in the order the office knows them.
QList<ListColumn> registerColumns()
{
    using namespace BdFormTexts;
    // Makes a sort expression such as "Cust_Name COLLATE PERSIAN". The database connection has to
    // know a collation of that name, or sorting by the column fails.
    const auto persian = [](const char *field) {
        return QLatin1String(field) + QStringLiteral(" COLLATE PERSIAN");
    };
    // listReport looks up the fields of kPrintFields among these columns by name, so a field
    // printed there has to remain here.
    return {ListColumn::hidden(QStringLiteral("idCust")).notExported(),
            ListColumn::text(QStringLiteral("Cust_LegalType"), ColLegalType, 60),
            ListColumn::text(QStringLiteral("Cust_Sex"), ColSex, 50),
            ListColumn::text(QStringLiteral("Cust_Name"), ColName, 110).withOrderBy(persian("Cust_Name")),
            ListColumn::text(QStringLiteral("Cust_Family"), ColFamilyCompany, 160).withOrderBy(persian("Cust_Family")),
            ListColumn::text(QStringLiteral("Cust_MeliCode"), ColMeliCode, 95),
            ListColumn::date(QStringLiteral("Cust_BD"), ColBirthDate),
            ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColMobile1, 95),
            ListColumn::text(QStringLiteral("Cust_Mobile_2"), ColMobile2, 95),
            ListColumn::text(QStringLiteral("Cust_Work_Address"), ColWorkAddress, 180),
            ListColumn::text(QStringLiteral("Cust_Work_Tel"), ColWorkTel, 90),
            ListColumn::text(QStringLiteral("Cust_Work_Fax"), ColFax, 90),
            ListColumn::text(QStringLiteral("Cust_Home_Address"), ColHomeAddress, 180),
            ListColumn::text(QStringLiteral("Cust_Home_Tel"), ColHomeTel, 90),
            ListColumn::text(QStringLiteral("Cust_Job"), ColJob, 110).withOrderBy(persian("Cust_Job")),
            ListColumn::text(QStringLiteral("Cust_FatherName"), ColFatherName, 90),
            ListColumn::text(QStringLiteral("Cust_CardNo"), ColCardNo, 80),
            ListColumn::text(QStringLiteral("Cust_Card_Sodoor"), ColCardSodoor, 90),
            ListColumn::text(QStringLiteral("Cust_Marreid"), ColMarried, 60),
            ListColumn::text(QStringLiteral("Cust_Email"), ColEmail, 140),
            ListColumn::integer(QStringLiteral("Cust_Shortage"), ColShortage, 70),
            ListColumn::text(QStringLiteral("Cust_CompCode"), ColCompCode, 140),
            ListColumn::text(QStringLiteral("Cust_Type"), ColCustType, 80),
            ListColumn::text(QStringLiteral("Cust_Note"), ColNote, 160)};
}

// The columns of the printed list: what fits across a landscape page.
const char *const kPrintFields[] = {"Cust_Family", "Cust_Name",    "Cust_MeliCode", "Cust_BD",
                                    "Cust_Mobile_1", "Cust_Work_Tel", "Cust_CompCode", "Cust_Type"};

} // namespace

// GoalBazarMode is read twice in the initializers, for the titles and for m_goalBazar, so it can
// be reset only in the body. Whether the form is a picker is also settled here and holds until it
// closes.
Tfrm_Customers::Tfrm_Customers(QWidget *parent)
    : DataEntryForm(QStringLiteral("Tfrm_Customers"), customerTexts(Vars().GoalBazarMode), parent),
      m_pickMode(PartyPicker::customerPickAsked()), m_goalBazar(Vars().GoalBazarMode)
{
    // Read once: a later opening from the menu is a plain register. (The picker mode ends when the
    // picker closes: its caller may still be waiting on it.)
    Vars().GoalBazarMode = false;
    // The boxes are made before the list, since a change of row in the list writes into them.
    buildInputs();
    buildList();

    // The commands of the register beside the five of the pattern.
    QHBoxLayout *cmd = commandRow();
    cmd_CustList_Form = NamedButton(pnl_CMD, "cmd_CustList_Form", BdFormTexts::CmdCustList);
    cmd_Export = NamedButton(pnl_CMD, "cmd_Export", BdFormTexts::ExportCaption);
    cmd_Print = NamedButton(pnl_CMD, "cmd_Print", CustomerFormTexts::PrintList);
    CMD_EzafCon = NamedButton(pnl_CMD, "CMD_EzafCon", BdFormTexts::CmdChoose);
    CMD_EzafNaCon = NamedButton(pnl_CMD, "CMD_EzafNaCon", BdFormTexts::CmdLeave);
    auto *lbl_Sender = NamedLabel(pnl_CMD, "lbl_Sender_List", BdFormTexts::LblSenderLine);
    txt_Sender_List = NamedCombo(pnl_CMD, "txt_Sender_List");
    txt_Sender_List->setMinimumWidth(140);
    // With five buttons and the stretch the count is 6 and the stretch stands at 5. The new
    // buttons go in at 5 to 9 and push it to 10, so they join the others, while the sender label
    // and box added afterwards land beyond it.
    const int stretch = cmd->count() - 1; // the pattern's buttons end with a stretch
    int at = stretch;
    for (QWidget *w : {static_cast<QWidget *>(cmd_CustList_Form), static_cast<QWidget *>(cmd_Print),
                       static_cast<QWidget *>(cmd_Export), static_cast<QWidget *>(CMD_EzafCon),
                       static_cast<QWidget *>(CMD_EzafNaCon)})
        cmd->insertWidget(at++, w);
    cmd->addWidget(lbl_Sender);
    cmd->addWidget(txt_Sender_List);
    // Both buttons exist in a plain register too, only hidden, so the code that connects them
    // needs no test.
    CMD_EzafCon->setVisible(m_pickMode);
    CMD_EzafNaCon->setVisible(m_pickMode);
    if (m_pickMode)
        CMD_EzafCon->setDefault(true);

    connect(cmd_CustList_Form, &QPushButton::clicked, this, &Tfrm_Customers::openPolicyList);
    connect(cmd_Export, &QPushButton::clicked, this, &Tfrm_Customers::exportList);
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_Customers::printList);
    connect(CMD_EzafCon, &QPushButton::clicked, this, &Tfrm_Customers::choose);
    connect(CMD_EzafNaCon, &QPushButton::clicked, this, &Tfrm_Customers::leave);
    // The methods behind the five buttons test the mode themselves as well, so a call that comes
    // another way during an edit does nothing.
    for (QWidget *w : {static_cast<QWidget *>(cmd_CustList_Form), static_cast<QWidget *>(cmd_Export),
                       static_cast<QWidget *>(cmd_Print), static_cast<QWidget *>(CMD_EzafCon),
                       static_cast<QWidget *>(CMD_EzafNaCon), static_cast<QWidget *>(TXT_SearchName)})
        addBrowseOnly(w);

    // The status of a welcome text being sent, under the list.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(50);
    Memo1->hide();
    layout()->addWidget(Memo1);

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setSearchBox(TXT_SearchName, grd_Master_View);
    // In pick mode Enter while browsing chooses the current row.
    conv->setEnterHandler([this](QWidget *) {
        if (!m_pickMode || mode() != EntryMode::Browse)
            return false;
        choose();
        return true;
    });
    connect(grd_Master_View, &QAbstractItemView::doubleClicked, this, [this] {
        // The same condition as for Enter; in a plain register a double click chooses nothing.
        if (m_pickMode && mode() == EntryMode::Browse)
            choose();
    });

    fillSenderLines();
    txt_Cust_Job->addItems(Customers::jobSuggestions());
    // Adding items to an empty combo selects the first one, which would put a job into the box
    // that nobody chose. It is done before startBrowsing so that it cannot wipe the job of the row
    // shown.
    txt_Cust_Job->setCurrentIndex(-1);

    // The picker's caller may name the customer to stand on; -1 means that there is none.
    const int preset = m_pickMode ? PartyPicker::customerPickPreset() : -1;
    startBrowsing(preset);
    resize(1250, 760);
    // The flag is added to the present state instead of replacing it.
    setWindowState(windowState() | Qt::WindowMaximized);
}

Tfrm_Customers::~Tfrm_Customers() = default;

// Some boxes, such as the work telephone and the e-mail, are kept in no member. showCustomer and
// typedCustomer find them under pnl_View by object name, so a name given here has to match the one
// in Customers::textColumns.
void Tfrm_Customers::buildInputs()
{
    auto *grid = new QGridLayout(pnl_View);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    int cell = 0;
    constexpr int perRow = 4;
    // Each cell is a pair of grid columns, one for the label and one for the box, four pairs to a
    // row. Cell 5 gives row 1 and column 2, with its box in column 3. A span of 2 makes the box 2
    // * 2 - 1 = 3 columns wide, over the next pair's label place too, so it must not start in the
    // last cell of a row.
    const auto place = [&](QLabel *label, QWidget *box, int span = 1) {
        const int row = cell / perRow, col = (cell % perRow) * 2;
        grid->addWidget(label, row, col);
        grid->addWidget(box, row, col + 1, 1, span * 2 - 1);
        cell += span;
    };
    const auto label = [&](const QString &text, const char *name = nullptr) {
        auto *l = new QLabel(text, pnl_View);
        if (name)
            l->setObjectName(QLatin1String(name));
        return l;
    };

    txt_Cust_LegalType =
        NamedCombo(pnl_View, "txt_Cust_LegalType", {BdTexts::LegalPerson, BdTexts::LegalEntity});
    txt_Cust_Sex = NamedCombo(pnl_View, "txt_Cust_Sex", {BdTexts::SexMale, BdTexts::SexFemale});
    txt_Cust_Name = textBox(pnl_View, "txt_Cust_Name", 100);
    txt_Cust_Family = textBox(pnl_View, "txt_Cust_Family", 150);
    // 10 is the limit for a person; applyLegalType changes it to 11 for a legal entity.
    txt_Cust_MeliCode = textBox(pnl_View, "txt_Cust_MeliCode", 10, InputKind::Number);
    txt_Cust_CompCode = textBox(pnl_View, "txt_Cust_CompCode", 20, InputKind::Number);
    txt_Cust_Finance_Code = textBox(pnl_View, "txt_Cust_Finance_Code", 16, InputKind::Number);
    txt_Cust_Archive_No = textBox(pnl_View, "txt_Cust_Archive_No", 20, InputKind::Number);
    txt_Cust_BD = new DateBox(pnl_View, "txt_Cust_BD");
    txt_Cust_BD->setBlankAllowed(true);
    txt_Cust_Mobile_1 = textBox(pnl_View, "txt_Cust_Mobile_1", 11, InputKind::Number);
    txt_Cust_Mobile_2 = textBox(pnl_View, "txt_Cust_Mobile_2", 11, InputKind::Number);
    auto *workTel = textBox(pnl_View, "txt_Cust_Work_Tel", 14, InputKind::Number);
    auto *workFax = textBox(pnl_View, "txt_Cust_Work_Fax", 14, InputKind::Number);
    auto *homeTel = textBox(pnl_View, "txt_Cust_Home_Tel", 14, InputKind::Number);
    txt_Cust_Job = NamedCombo(pnl_View, "txt_Cust_Job");
    txt_Cust_Job->setEditable(true);
    // A job typed by hand stays the text of the box and is not added to the suggestions.
    txt_Cust_Job->setInsertPolicy(QComboBox::NoInsert);
    // The inner line edit exists only once the combo is editable, so this has to follow
    // setEditable.
    txt_Cust_Job->lineEdit()->setMaxLength(255);
    auto *father = textBox(pnl_View, "txt_Cust_FatherName", 55);
    auto *cardNo = textBox(pnl_View, "txt_Cust_CardNo", 20, InputKind::Number);
    auto *cardSodoor = textBox(pnl_View, "txt_Cust_Card_Sodoor", 50);
    txt_Cust_Marreid = NamedCombo(pnl_View, "txt_Cust_Marreid",
                                  {BdTexts::MarriedUnknown, BdTexts::MarriedSingle, BdTexts::MarriedYes});
    txt_Cust_Type =
        NamedCombo(pnl_View, "txt_Cust_Type", {BdTexts::TypeUnknown, BdTexts::TypeGood, BdTexts::TypeBad});
    auto *email = textBox(pnl_View, "txt_Cust_Email", 255, InputKind::Raw);
    auto *workAddress = textBox(pnl_View, "txt_Cust_Work_Address", 255);
    auto *homeAddress = textBox(pnl_View, "txt_Cust_Home_Address", 255);
    auto *note = textBox(pnl_View, "txt_Cust_Note");
    chk_Cust_Shortage = new QCheckBox(BdFormTexts::ChkShortage, pnl_View);
    chk_Cust_Shortage->setObjectName(QStringLiteral("chk_Cust_Shortage"));

    lbl_Cust_Name = label(BdFormTexts::LblName, "lbl_Cust_Name");
    lbl_Cust_Family = label(BdFormTexts::LblFamily, "lbl_Cust_Family");
    lbl_Cust_MeliCode = label(BdFormTexts::LblMeliCode, "lbl_Cust_MeliCode");
    lbl_Cust_BD = label(BdFormTexts::LblBirthDate, "lbl_Cust_BD");

    // The order of these calls decides the places, and a box put in between moves all that follow.
    // As it stands the work address starts at cell 20, the home address at 24 and the note at 26,
    // so each double width fits in its row.
    place(label(CustomerFormTexts::LblLegalType), txt_Cust_LegalType);
    place(label(CustomerFormTexts::LblSex), txt_Cust_Sex);
    place(lbl_Cust_Name, txt_Cust_Name);
    place(lbl_Cust_Family, txt_Cust_Family);
    place(lbl_Cust_MeliCode, txt_Cust_MeliCode);
    place(label(BdFormTexts::LblCompCode), txt_Cust_CompCode);
    place(label(BdFormTexts::LblFinanceCode), txt_Cust_Finance_Code);
    place(label(BdFormTexts::LblArchiveNo), txt_Cust_Archive_No);
    place(lbl_Cust_BD, txt_Cust_BD);
    place(label(CustomerFormTexts::LblMobile1), txt_Cust_Mobile_1);
    place(label(CustomerFormTexts::LblMobile2), txt_Cust_Mobile_2);
    place(label(CustomerFormTexts::LblJob), txt_Cust_Job);
    place(label(CustomerFormTexts::LblWorkTel), workTel);
    place(label(CustomerFormTexts::LblFax), workFax);
    place(label(CustomerFormTexts::LblHomeTel), homeTel);
    place(label(CustomerFormTexts::LblEmail), email);
    place(label(CustomerFormTexts::LblFatherName), father);
    place(label(CustomerFormTexts::LblCardNo), cardNo);
    place(label(CustomerFormTexts::LblCardSodoor), cardSodoor);
    place(label(CustomerFormTexts::LblMarried), txt_Cust_Marreid);
    place(label(CustomerFormTexts::LblWorkAddress), workAddress, 2);
    place(label(BdFormTexts::LblCustType), txt_Cust_Type);
    // The check box carries its own caption; the empty label only fills the label's place in the
    // pair.
    place(new QLabel(pnl_View), chk_Cust_Shortage);
    place(label(CustomerFormTexts::LblHomeAddress), homeAddress, 2);
    place(label(CustomerFormTexts::LblNote), note, 2);
    // The odd columns hold the boxes and share the spare width; the label columns stay as narrow
    // as their texts.
    for (int c = 1; c < perRow * 2; c += 2)
        grid->setColumnStretch(c, 1);

    // The birth date is read back as a date text as soon as the box is left.
    connect(txt_Cust_BD, &QLineEdit::editingFinished, this, [this] {
        // While browsing the box shows a stored value, which is not to be rewritten just because
        // the focus leaves it.
        if (mode() != EntryMode::Browse)
            txt_Cust_BD->normalize();
    });
    connect(txt_Cust_LegalType, &QComboBox::currentIndexChanged, this, &Tfrm_Customers::applyLegalType);
    connect(txt_Cust_Type, &QComboBox::currentIndexChanged, this, &Tfrm_Customers::applyLegalType);
}

void Tfrm_Customers::buildList()
{
    auto *box = new QVBoxLayout(Panel3);
    box->setContentsMargins(0, 0, 0, 0);
    auto *searchRow = new QHBoxLayout;
    lbl_Search = NamedLabel(Panel3, "lbl_Search", CustomerFormTexts::SearchAll);
    TXT_SearchName = TextBox(Panel3, "TXT_SearchName");
    TXT_SearchName->setPlaceholderText(CustomerFormTexts::SearchAll);
    searchRow->addWidget(lbl_Search);
    searchRow->addWidget(TXT_SearchName, 1);
    searchRow->addStretch(1);
    box->addLayout(searchRow);

    qry_Show = new SqlListModel(this);
    qry_Show->setQuery(Customers::listSql(m_goalBazar), registerColumns());
    // The index is looked up in the model's own columns, so setQuery has to come first.
    qry_Show->setDefaultOrder(ColumnIndex(qry_Show->columns(), Customers::defaultOrder()));
    // Many customers can share a family name; the key gives such rows a definite order.
    qry_Show->setTieBreak(QStringLiteral("idCust"));
    grd_Master_View = new DataGrid(Panel3);
    grd_Master_View->setObjectName(QStringLiteral("grd_Master_View"));
    grd_Master_View->setListModel(qry_Show);
    grd_Master_View->setSearchBox(TXT_SearchName, lbl_Search);
    box->addWidget(grd_Master_View, 1);
    // The navigator counts the list in the background and shows "row of rows".
    auto *navigator = new ListNavigator(grd_Master_View, Panel3);
    lbl_RecordCounter = navigator->infoLabel();
    lbl_RecordCounter->setObjectName(QStringLiteral("lbl_RecordCounter"));
    box->addWidget(navigator);
    connect(grd_Master_View, &DataGrid::currentRowChanged, this, [this] {
        // During an edit or a new entry the boxes hold typed text. Row changes, such as the one
        // save makes to point at a duplicate, must not load over it.
        if (mode() == EntryMode::Browse)
            showRow();
    });
}

void Tfrm_Customers::fillSenderLines()
{
    const QStringList lines = SmsMessage::senderLines();
    txt_Sender_List->addItems(lines);
    // The first line is the preset. Without lines nothing is selected, and offerWelcome then
    // passes an empty sender.
    txt_Sender_List->setCurrentIndex(lines.isEmpty() ? -1 : 0);
}

bool Tfrm_Customers::hasCurrentRow() const { return grd_Master_View->currentRow() >= 0; }

int Tfrm_Customers::currentKey() const { return grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(); }

QString Tfrm_Customers::currentDisplayName() const
{
    return grd_Master_View->currentValue(QStringLiteral("Cust_Name")).toString() + u' ' +
           grd_Master_View->currentValue(QStringLiteral("Cust_Family")).toString();
}

// The record is read from the database because the grid does not hold all of it: the finance code
// and the archive number, for instance, are not among its columns. If the customer is no longer
// found, the boxes keep what they show.
void Tfrm_Customers::showRow()
{
    if (!hasCurrentRow())
        return;
    if (const auto c = Customers::load(currentKey()))
        showCustomer(*c);
}

void Tfrm_Customers::showCustomer(const Customer &c)
{
    for (const CustomerTextColumn &col : Customers::textColumns()) {
        // A name without a box gives null; both casts then give null too, and the column is passed
        // over without a message.
        QWidget *w = pnl_View->findChild<QWidget *>(QLatin1String(col.box));
        const QString value = c.*(col.member);
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            // An editable combo takes any text. In a fixed one a stored text that is not among the
            // choices gives -1 from findText, which becomes 0, so the first choice is shown.
            if (cb->isEditable())
                cb->setEditText(value);
            else
                cb->setCurrentIndex(qMax(0, cb->findText(value)));
        } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
            // Raised before setText, which would cut the value to the limit left by the previous
            // customer. applyTypingLimit brings it down again once the new text is in place.
            le->setMaxLength(32767); // the stored value is shown whole
            le->setText(value);
            le->setCursorPosition(0);
            applyTypingLimit(le);
        }
    }
    chk_Cust_Shortage->setChecked(c.shortage);
    // Called directly because the combo sends no signal when the new customer has the same legal
    // type as the last, and because the code's limit has to be worked out with its new text in the
    // box.
    applyLegalType();
}

// The reverse of showCustomer, by the same table. The texts are taken just as typed, and idCust is
// not filled in; save sets it.
Customer Tfrm_Customers::typedCustomer() const
{
    Customer c;
    for (const CustomerTextColumn &col : Customers::textColumns()) {
        QWidget *w = pnl_View->findChild<QWidget *>(QLatin1String(col.box));
        if (auto *cb = qobject_cast<QComboBox *>(w))
            c.*(col.member) = cb->currentText();
        else if (auto *le = qobject_cast<QLineEdit *>(w))
            c.*(col.member) = le->text();
    }
    c.shortage = chk_Cust_Shortage->isChecked();
    return c;
}

void Tfrm_Customers::applyLegalType()
{
    const bool legal = txt_Cust_LegalType->currentText() == BdTexts::LegalEntity;
    lbl_Cust_Name->setText(legal ? BdFormTexts::LblManager : BdFormTexts::LblName);
    lbl_Cust_Family->setText(legal ? BdFormTexts::LblCompany : BdFormTexts::LblFamily);
    lbl_Cust_BD->setText(legal ? BdFormTexts::LblFoundation : BdFormTexts::LblBirthDate);
    lbl_Cust_MeliCode->setText(legal ? BdFormTexts::LblMeliId : BdFormTexts::LblMeliCode);
    // Going back from an entity to a person with 11 characters in the box keeps all 11, since
    // applyTypingLimit does not go below the present length; the check on saving has to judge
    // them.
    txt_Cust_MeliCode->setProperty(kTypingLimit, legal ? 11 : 10);
    applyTypingLimit(txt_Cust_MeliCode);
}

void Tfrm_Customers::clearInputs()
{
    DataEntryForm::clearInputs();
    // Has to follow the base call, because the limit depends on the text in the box: one widened
    // to 14 for a stored value returns to 10 once it is empty. The list also contains the job
    // combo's inner edit, which has no typing limit property and is left as it is.
    for (QLineEdit *le : pnl_View->findChildren<QLineEdit *>())
        applyTypingLimit(le);
}

QWidget *Tfrm_Customers::firstInput() const { return txt_Cust_LegalType; }

QWidget *Tfrm_Customers::editInput() const { return txt_Cust_Name; }

EntryOutcome Tfrm_Customers::save(EntryMode mode, int key)
{
    Customer c = typedCustomer();
    // -1 marks a customer that has no key yet.
    c.idCust = mode == EntryMode::Edit ? key : -1;
    // The check may change `c`, which is why the boxes are filled from it below and why the same
    // `c` is stored at the end. The values from before the edit go along for an edit only; a new
    // customer has none.
    const auto refusal = Customers::checkForSave(c, mode, mode == EntryMode::Edit ? &m_atEdit : nullptr);
    // The boxes show what is checked and stored: names with single blanks, the date as a date text.
    txt_Cust_Family->setText(c.family);
    txt_Cust_Name->setText(c.name);
    txt_Cust_BD->setText(c.birthDate);
    if (refusal) {
        // A refusal for a duplicate also moves the list to the customer already stored, so the
        // user can see it. The typed text stays in the boxes, as rows are loaded into them only in
        // Browse.
        if (refusal->duplicateOf >= 0)
            positionOn(refusal->duplicateOf);
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, refusal->error.message, refusal->error.field);
    }
    return mode == EntryMode::New ? Customers::insert(c) : Customers::update(c);
}

EntryOutcome Tfrm_Customers::remove(int key) { return Customers::remove(key); }

void Tfrm_Customers::reloadList(int key)
{
    // The rows are read anew before the key is looked for, since a customer just inserted is not
    // in the old ones. A negative key asks for no particular row.
    grd_Master_View->refresh();
    if (key >= 0)
        positionOn(key);
}

void Tfrm_Customers::positionOn(int key)
{
    if (key >= 0)
        grd_Master_View->moveToValue(QStringLiteral("idCust"), key);
}

void Tfrm_Customers::afterSaved(EntryMode mode, int key)
{
    if (mode == EntryMode::New)
        offerWelcome(key);
}

// The copy is taken from the boxes by the same typedCustomer that save uses. A box left untouched
// therefore compares equal even where it shows the stored value in another form, such as a fixed
// combo fallen back to its first choice.
void Tfrm_Customers::modeChanged()
{
    // Entering a mode: what the boxes hold now is the row as it was when Edit was pressed.
    if (isEditing())
        m_atEdit = typedCustomer();
}

void Tfrm_Customers::showEvent(QShowEvent *event)
{
    DataEntryForm::showEvent(event);
    // Lets the user type a search at once; it follows the base call so that the focus set here is
    // the one that stands.
    if (mode() == EntryMode::Browse)
        TXT_SearchName->setFocus();
}

void Tfrm_Customers::choose()
{
    // Reached from the button, from Enter and from a double click, so the test is made here for
    // all of them.
    if (!m_pickMode || mode() != EntryMode::Browse)
        return;
    const std::optional<Customer> c = hasCurrentRow() ? Customers::load(currentKey()) : std::nullopt;
    // With no current row, or a record that can no longer be loaded, the picker is told so and the
    // form stays open for another choice.
    if (!c) {
        PartyPicker::answerNoCustomer();
        return;
    }
    // The answer is given before accept, so that the caller finds it as soon as the dialog
    // returns.
    PartyPicker::answerCustomer(picked(*c), Party::customerCaption(c->family, c->name));
    accept();
}

void Tfrm_Customers::leave()
{
    if (!m_pickMode || mode() != EntryMode::Browse)
        return;
    // The caller's preset customer is read again (it may have been edited here), whatever row the
    // list stands on; nothing says that a customer was chosen.
    if (const int preset = PartyPicker::customerPickPreset(); preset != -1) {
        const std::optional<Customer> c = Customers::load(preset);
        // A preset customer that can no longer be loaded is handed over as an empty value, so the
        // caller does not go on with old data. With a preset of -1 there is nothing to read again.
        PartyPicker::rereadPresetCustomer(c ? std::optional(picked(*c)) : std::nullopt);
    }
    reject();
}

void Tfrm_Customers::exportList()
{
    if (mode() == EntryMode::Browse)
        grd_Master_View->exportToExcel(BdFormTexts::CustExportQuestion,
                                      DataGrid::ExportStyle::leftToRightSheet(QString(), CustomerFormTexts::PrintTitle));
}

void Tfrm_Customers::printList()
{
    // A list whose query is not open has no rows to walk through, so no preview is made.
    if (mode() == EntryMode::Browse && qry_Show->isActive())
        PrintPreviewDialog::preview(listReport(), this);
}

ReportDocument Tfrm_Customers::listReport() const
{
    ReportTable table;
    QList<int> indexes;
    for (const char *field : kPrintFields) {
        // The field has to be among the model's columns: the index is used with at() below, which
        // takes no -1.
        const int i = qry_Show->columnIndex(QLatin1String(field));
        indexes << i;
        table.columns << ReportColumn::fromList(qry_Show->columns().at(i));
    }
    table.lineNumbers = true;
    table.lineNumberCaption = PlatformTexts::LineNumberCaption;
    table.countCaption = PlatformTexts::TotalCountPrefix;
    // Each row comes with its values in the model's column order. The stored indexes pick the
    // printed ones in the order of kPrintFields, so cells and headings match; returning true goes
    // on to the next row.
    qry_Show->forEachRow([&](const QVariantList &values) {
        QVariantList cells;
        for (int i : indexes)
            cells << values.value(i);
        table.addRow(cells);
        return true;
    });
    ReportDocument doc;
    // A landscape A4 page is 297 mm wide, so margins of 10 mm leave 277 mm for the line number and
    // the eight printed columns. A further field has to fit into that.
    doc.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
    ReportHeader::forOffice(m_goalBazar ? BdFormTexts::GoalBazarTitle : CustomerFormTexts::PrintTitle).applyTo(doc);
    doc.addTable(table);
    return doc;
}

void Tfrm_Customers::openPolicyList()
{
    if (mode() != EntryMode::Browse)
        return;
    const QString caption = cmd_CustList_Form->text();
    if (!hasCurrentRow()) {
        Msg::info(this, BdFormTexts::NoRowFor1 + BdFormTexts::NoRowFor2 + caption + BdFormTexts::NoRowFor3 + Party::CrCr +
                            BdFormTexts::NoRowFor4);
        return;
    }
    // The list resets the picker's values when it closes: a caller waiting for this picker's answer
    // gets its own values back.
    const PartyPicker::CustomerPickKept kept;
    // The list form is opened by name and takes no arguments, so the title and the customer travel
    // through Vars() and have to be set before openModal. `kept` has to be created before these
    // changes and to live until the list has closed.
    ProgramVars &v = Vars();
    v.CustomerListFromMenu = false;
    v.FormTitle = caption;
    v.SelectedCustName = grd_Master_View->currentValue(QStringLiteral("Cust_Name")).toString();
    v.SelectedCustFamily = grd_Master_View->currentValue(QStringLiteral("Cust_Family")).toString();
    v.SelectedCustomerId = currentKey();
    FormHost::openModal(QStringLiteral("Tfrm_Customers_Statistics"), this);
}

// Works through a chain of steps, each of which can end it: record, mobile number, first question,
// stored template, confirmation of the finished text, service client. The customer is already
// stored by then, so stopping anywhere costs only the message.
void Tfrm_Customers::offerWelcome(int idCust)
{
    // Reads the stored record, not the boxes, so the message uses the name and numbers as they
    // were saved.
    const std::optional<Customer> c = Customers::load(idCust);
    if (!c)
        return;
    // Offered only when there is a number the text can reach.
    const QString mobile = WelcomeText::recipient(c->mobile1, c->mobile2);
    if (mobile.isEmpty())
        return;
    if (!Msg::question(this, BdTexts::WelcomeAsk, QMessageBox::Question)) {
        Msg::info(this, BdTexts::SmsCancelled);
        return;
    }
    QSqlError readError;
    const std::optional<QString> stored = WelcomeText::storedTemplate(Db::connection(), &readError);
    // An empty result stands for a failed read, whose reason is in readError.
    if (!stored) {
        Msg::error(this, dbReadErrorMessage(readError));
        return;
    }
    const QString text = WelcomeText::build(*stored, c->sex, c->name, c->family);
    // The second question shows the number and the finished text, as the first was asked before
    // the text had been built.
    if (!Msg::question(this, WelcomeText::confirmation(mobile, c->family, c->name, text), QMessageBox::Question)) {
        Msg::info(this, BdTexts::SmsCancelled);
        return;
    }
    QString error;
    SmsServiceClient *client = CreateSmsServiceProxy(this, QString(), &error);
    // On an error the callback that would dispose of the client never runs, so it is deleted here;
    // deleting a null pointer does nothing.
    if (!error.isEmpty()) {
        delete client;
        Msg::error(this, error);
        return;
    }
    // Shown before the request goes out, so that welcomeAnswered, whenever it is called, finds the
    // line and can hide it.
    Memo1->setPlainText(BdTexts::SmsSending);
    Memo1->show();
    client->sendSimple(Vars().SmsApiKey, txt_Sender_List->currentText(), text, {mobile},
                       [this, client](const SmsResult &r) {
                           // deleteLater and not delete, because the client may still be at work
                           // in the call that brought this answer.
                           client->deleteLater();
                           welcomeAnswered(r);
                       });
}

void Tfrm_Customers::welcomeAnswered(const SmsResult &r)
{
    Memo1->setPlainText(WelcomeText::statusLine(r.status, r.statusMessage));
    if (r.ok()) {
        Msg::info(this, BdTexts::SmsSent);
    } else {
        // A failed connection gives two messages in turn: first that there was no connection, then
        // that the text was not sent, with the reason. A refusal by the service gives only the
        // second.
        if (r.transportFailed())
            Msg::warning(this, BdTexts::SmsNoConnection);
        // A refusal of the service is a failure, with the service's own reason.
        Msg::warning(this, BdTexts::SmsNotSent + Party::CrCr + r.message());
    }
    // Hidden last and on both paths, so the status line does not stay under the list after a
    // failure.
    Memo1->hide();
}
