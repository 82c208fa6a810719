// The bank accounts of a marketer.
#include "basedata/forms/tfrm_visaccounts.h"

#include "basedata/basedatatexts.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/visaccount.h"
#include "common/forms/formconventions.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"
#include "platform/platformtexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace {

DataEntryForm::Texts accountTexts(const QString &visitorName)
{
    DataEntryForm::Texts t;
    t.caption = BdFormTexts::AccCaption;
    t.browseTitle = BdFormTexts::AccBrowseTitle + visitorName;
    t.newTitle = BdFormTexts::AccNewTitle;
    t.editPrefix = BdFormTexts::AccEditPrefix;
    t.deletePrefix = BdFormTexts::AccDeletePrefix;
    t.deleteQuestion = BdTexts::VisAccDeleteAsk;
    return t;
}

// idVisAcc is hidden but must stay in the list: it is the key field given to the base class and
// the tie break of the sorting. The other field names are the ones showRow() reads back.
QList<ListColumn> accountColumns()
{
    using C = ListColumn;
    return {C::text(QStringLiteral("Account_Bank_Name"), BdFormTexts::ALblBank, 160),
            C::text(QStringLiteral("Account_No"), BdFormTexts::ALblAccountNo, 160),
            C::text(QStringLiteral("Account_CardNo"), BdFormTexts::ALblCardNo, 160),
            C::text(QStringLiteral("Account_Shaba"), BdFormTexts::ALblShaba, 220),
            C::hidden(QStringLiteral("idVisAcc"))};
}

} // namespace

// The marketer's id and name are copied from Vars() on opening, so the window stays with that
// marketer whatever is selected later. The title texts read the name from Vars() directly, because
// the base class is built before m_visitorName is set.
Tfrm_VisAccounts::Tfrm_VisAccounts(QWidget *parent)
    : GridEntryForm(QStringLiteral("Tfrm_VisAccounts"), accountTexts(Vars().SelectedVisitorName),
                    QStringLiteral("idVisAcc"), parent),
      m_idVs(Vars().SelectedVisitorId), m_visitorName(Vars().SelectedVisitorName)
{
    auto *grid = new QGridLayout(pnl_View);
    // Places a caption and its box as one of the pairs in a row: pair 0 takes columns 0 and 1,
    // pair 1 takes 2 and 3. The label's object name swaps the first four characters of the box's
    // name, so txt_Account_No gives lbl_Account_No; a box placed here needs a prefix of that
    // length.
    auto place = [&](int row, int pair, const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, pnl_View);
        label->setObjectName(QStringLiteral("lbl_") + box->objectName().mid(4));
        label->setBuddy(box);
        grid->addWidget(label, row, pair * 2);
        grid->addWidget(box, row, pair * 2 + 1);
    };
    txt_Account_Bank_Name = NamedCombo(pnl_View, "txt_Account_Bank_Name");
    txt_Account_Bank_Name->setEditable(true);
    // A bank name typed by hand is accepted, but pressing Enter does not add it to the drop-down
    // list.
    txt_Account_Bank_Name->setInsertPolicy(QComboBox::NoInsert);
    place(0, 0, BdFormTexts::ALblBank, txt_Account_Bank_Name);
    txt_Account_No = TextBox(pnl_View, "txt_Account_No");
    setInputKind(txt_Account_No, InputKind::Number);
    place(0, 1, BdFormTexts::ALblAccountNo, txt_Account_No);
    txt_Account_CardNo = TextBox(pnl_View, "txt_Account_CardNo");
    // Digits optional in every place, as the office types part of a number at times.
    txt_Account_CardNo->setInputMask(QStringLiteral("0000-0000-0000-0000"));
    txt_Account_CardNo->setLayoutDirection(Qt::LeftToRight);
    place(1, 0, BdFormTexts::ALblCardNo, txt_Account_CardNo);
    txt_Account_Shaba = TextBox(pnl_View, "txt_Account_Shaba");
    txt_Account_Shaba->setLayoutDirection(Qt::LeftToRight);
    setInputKind(txt_Account_Shaba, InputKind::Number);
    place(1, 1, BdFormTexts::ALblShaba, txt_Account_Shaba);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_list = new SqlListModel(this);
    m_list->setQuery(VisAccounts::listSql(), accountColumns());
    // Limits the list to this marketer; the id is bound as a parameter of the condition.
    m_list->setFilter(SqlFilter{VisAccounts::listCondition(), {m_idVs}});
    m_list->setDefaultOrder(m_list->columnIndex(VisAccounts::defaultOrder()));
    // Accounts with the same value in the sorted column, such as two at one bank, are ordered by
    // their key and so keep a fixed order.
    m_list->setTieBreak(QStringLiteral("idVisAcc"));
    grd_Detail = buildList(QStringLiteral("grd_Detail"), m_list);
    grd_Detail->setSortWaitText(PlatformTexts::SortWaitPersianYeh);
    connect(grd_Detail, &DataGrid::sorted, this, &Tfrm_VisAccounts::updateSearchLabel);

    resize(820, 460);
    startBrowsing();
    // Called once directly so that the label names the default sort column; after that the sorted
    // signal of the grid keeps it current.
    updateSearchLabel();
}

// Puts the caption of the sorted column in single quotes after the search prefix. With no sort
// column the index is negative and the label keeps its text.
void Tfrm_VisAccounts::updateSearchLabel()
{
    // This form names the searched column with the Persian yeh.
    const int c = m_list->sortColumn();
    if (c >= 0)
        lbl_Search->setText(BdFormTexts::SearchPrefix + u'\'' + m_list->caption(c) + u'\'');
}

// Moves the window to its starting place on the first show only, so later shows leave it where the
// user put it. Shown inside another widget it is not moved, because the position would then count
// from the parent.
void Tfrm_VisAccounts::showEvent(QShowEvent *event)
{
    GridEntryForm::showEvent(event);
    if (!m_placed && isWindow()) {
        m_placed = true;
        move(50, 50);
    }
}

// Gives the marketer's name rather than anything of the account, so it is the same for every row.
QString Tfrm_VisAccounts::currentDisplayName() const { return m_visitorName; }

void Tfrm_VisAccounts::showRow()
{
    // An empty list (the last account deleted) shows empty boxes, not the account that is gone.
    if (!hasCurrentRow()) {
        clearInputs();
        return;
    }
    // The name goes into the edit field as text, so a bank that is not in the drop-down list is
    // shown as well.
    txt_Account_Bank_Name->setEditText(grd_Detail->currentValue(QStringLiteral("Account_Bank_Name")).toString());
    txt_Account_No->setText(grd_Detail->currentValue(QStringLiteral("Account_No")).toString());
    txt_Account_CardNo->setText(grd_Detail->currentValue(QStringLiteral("Account_CardNo")).toString());
    txt_Account_Shaba->setText(grd_Detail->currentValue(QStringLiteral("Account_Shaba")).toString());
}

QWidget *Tfrm_VisAccounts::firstInput() const { return txt_Account_Bank_Name; }

// Gathers the boxes into one account, has it checked and only then writes it. A refusal comes back
// as Invalid with its message and field, before the table is touched.
EntryOutcome Tfrm_VisAccounts::save(EntryMode mode, int key)
{
    VisAccount a;
    a.idVisAcc = key;
    a.idVs = m_idVs;
    a.bankName = txt_Account_Bank_Name->currentText();
    a.accountNo = txt_Account_No->text();
    // With an input mask, text() leaves out the blanks but keeps the dashes: an empty box reads as
    // "---", and one with only 123456 typed as "1234-56--".
    a.cardNo = txt_Account_CardNo->text();
    a.shaba = txt_Account_Shaba->text();
    const FieldCheck refused = VisAccounts::checkForSave(a, mode);
    // Done before the refusal is looked at, so the box shows the bank name as it stands after the
    // check in either case.
    txt_Account_Bank_Name->setEditText(a.bankName);
    if (refused)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, refused->message, refused->field);
    // Every mode other than New updates, and the row is then the one whose key was put into
    // idVisAcc above.
    return mode == EntryMode::New ? VisAccounts::insert(a) : VisAccounts::update(a);
}

EntryOutcome Tfrm_VisAccounts::remove(int key) { return VisAccounts::remove(key); }
