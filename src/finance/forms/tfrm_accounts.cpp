// The chart of accounts.
#include "finance/forms/tfrm_accounts.h"

#include "common/sqlfilter.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "finance/forms/registerrefusals.h"
#include "platform/forms/datagrid.h"
#include "ui/entrylist.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace CashTexts;

namespace {

// Edits the accounts of kind Other in one tab and lists customer and visitor accounts, read-only,
// in two more. All three lists share one statement and one set of columns and differ in the kind
// they filter by. DataEntryForm runs the browsing, editing and deleting, and reaches this form
// through its overrides: the current row goes from the list into the boxes, save() takes the boxes
// to the Accounts functions, and the refusal methods show what came back.
DataEntryForm::Texts accountTexts()
{
    DataEntryForm::Texts t;
    t.caption = AccCaption;
    t.browseTitle = AccBrowse;
    t.newTitle = AccNew;
    t.editPrefix = AccEditPrefix;
    t.deletePrefix = AccDeletePrefix;
    t.deleteQuestion = AccDeleteQuestion;
    return t;
}

// The hidden idAcc column has to stay, as the lists use it as their key. Titles are ordered by the
// Persian collation and not by the column's own.
QList<ListColumn> accountColumns()
{
    return {ListColumn::text(QStringLiteral("Acc_Code"), ColAccCode, 120),
            ListColumn::text(QStringLiteral("Acc_Title"), ColAccTitle, 320)
                .withOrderBy(QStringLiteral("Acc_Title COLLATE PERSIAN")),
            ListColumn::text(QStringLiteral("Acc_Note"), ColNote, 300), ListColumn::hidden(QStringLiteral("idAcc"))};
}

} // namespace

Tfrm_Accounts::Tfrm_Accounts(QWidget *parent)
    : DataEntryForm(QStringLiteral("Tfrm_Accounts"), accountTexts(), parent)
{
    auto *grid = new QGridLayout(pnl_View);
    txt_Acc_Code = TextBox(pnl_View, "txt_Acc_Code", InputKind::Text, 50);
    txt_Acc_Title = TextBox(pnl_View, "txt_Acc_Title", InputKind::Text, 255);
    txt_Acc_Note = TextBox(pnl_View, "txt_Acc_Note", InputKind::Text, 255);
    const std::pair<const QString &, QLineEdit *> rows[] = {
        {AccCodeLabel, txt_Acc_Code}, {AccTitleLabel, txt_Acc_Title}, {NoteLabel, txt_Acc_Note}};
    int r = 0;
    for (const auto &[caption, box] : rows) {
        auto *label = new QLabel(caption, pnl_View);
        label->setBuddy(box);
        // Label and box share a row because r moves on only in the second call.
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r++, 1);
    }
    txt_Acc_Code->setMaximumWidth(220);
    grid->setColumnStretch(1, 1);

    // The pattern's panels move into the third tab; the two party tabs are lists only.
    pgc_Pay_Rec = new QTabWidget(this);
    pgc_Pay_Rec->setObjectName(QStringLiteral("pgc_Pay_Rec"));
    // The pages are made without a parent; addTab() gives them to the tab widget.
    tbs_Customers = new QWidget;
    tbs_Customers->setObjectName(QStringLiteral("tbs_Customers"));
    tbs_Visitors = new QWidget;
    tbs_Visitors->setObjectName(QStringLiteral("tbs_Visitors"));
    tbs_other = new QWidget;
    tbs_other->setObjectName(QStringLiteral("tbs_other"));
    pgc_Pay_Rec->addTab(tbs_Customers, AccCustomersTab);
    pgc_Pay_Rec->addTab(tbs_Visitors, AccVisitorsTab);
    pgc_Pay_Rec->addTab(tbs_other, AccOtherTab);
    movePatternInto(new QVBoxLayout(tbs_other), pgc_Pay_Rec);

    list = new EntryList(Panel3, AccOtherList);
    list->setQuery(Accounts::listSql(), accountColumns(), QStringLiteral("Acc_Code"), QStringLiteral("idAcc"),
                   QStringLiteral("idAcc"));
    list->setFilter(SqlFilter{Accounts::kindCondition(), {AccountKind::Other}});
    addBrowseOnly(list->navigator);
    addBrowseOnly(list->search);
    // While a row is being entered or edited the boxes hold the user's text, which a change of the
    // current row must not overwrite.
    connect(list, &EntryList::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });
    customers = partyTab(tbs_Customers, AccCustomersList, AccCustomersNote, AccountKind::Customer, "grd_Customer");
    visitors = partyTab(tbs_Visitors, AccVisitorsList, AccVisitorsNote, AccountKind::Visitor, "grd_Visitors");
    // The tab added first would otherwise be in front, and it cannot be edited.
    pgc_Pay_Rec->setCurrentWidget(tbs_other);

    resize(900, 620);
    // The overrides below use the list and the boxes, so browsing starts only when all of them
    // exist.
    startBrowsing();
}

EntryList *Tfrm_Accounts::partyTab(QWidget *page, const QString &title, const QString &note, const QString &kind,
                                   const char *gridName)
{
    auto *l = new QVBoxLayout(page);
    auto *noteLabel = NamedLabel(page, "lbl_Note", note);
    noteLabel->setWordWrap(true);
    QPalette p = noteLabel->palette();
    p.setColor(QPalette::WindowText, Qt::darkBlue);
    noteLabel->setPalette(p);
    // The list gets a panel of its own below the note, which also confines the search for its help
    // button to this one list.
    auto *panel = new QWidget(page);
    l->addWidget(noteLabel);
    l->addWidget(panel, 1);
    auto *partyList = new EntryList(panel, title);
    partyList->grid->setObjectName(QLatin1String(gridName));
    // Ordered by title, whereas the editable list is ordered by code.
    partyList->setQuery(Accounts::listSql(), accountColumns(), QStringLiteral("Acc_Title"), QStringLiteral("idAcc"),
                        QStringLiteral("idAcc"));
    partyList->setFilter(SqlFilter{Accounts::kindCondition(), {kind}});
    // Read-only lists: no sorting by title and no search.
    partyList->grid->setTitleSortEnabled(false);
    partyList->search->hide();
    partyList->searchLabel->hide();
    if (auto *help = panel->findChild<QToolButton *>(QStringLiteral("qHelp_1")))
        help->hide();
    // The party lists are read here because reloadList() covers the editable list only. The key -1
    // asks for no particular row.
    partyList->reload(-1);
    return partyList;
}

bool Tfrm_Accounts::hasCurrentRow() const { return list->hasRow(); }

int Tfrm_Accounts::currentKey() const { return list->currentKey(); }

QString Tfrm_Accounts::currentDisplayName() const
{
    return list->value(QStringLiteral("Acc_Title")).toString() + AccCodeSep +
           list->value(QStringLiteral("Acc_Code")).toString();
}

// With no current row the boxes keep their contents.
void Tfrm_Accounts::showRow()
{
    if (!list->hasRow())
        return;
    txt_Acc_Code->setText(list->value(QStringLiteral("Acc_Code")).toString());
    txt_Acc_Title->setText(list->value(QStringLiteral("Acc_Title")).toString());
    txt_Acc_Note->setText(list->value(QStringLiteral("Acc_Note")).toString());
}

QWidget *Tfrm_Accounts::firstInput() const { return txt_Acc_Code; }

EntryOutcome Tfrm_Accounts::save(EntryMode mode, int key)
{
    // checkForSave() works on this copy and the boxes are then set from it, even when it refuses,
    // so the user sees exactly the values that were checked and would be written.
    OtherAccount a{key, txt_Acc_Code->text(), txt_Acc_Title->text(), txt_Acc_Note->text()};
    const FieldCheck bad = Accounts::checkForSave(a);
    txt_Acc_Code->setText(a.code);
    txt_Acc_Title->setText(a.title);
    txt_Acc_Note->setText(a.note);
    // The refusal carries the name of the field at fault along with its message.
    if (bad)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, bad->message, bad->field);
    // Any mode other than New updates the row with this key.
    return mode == EntryMode::New ? Accounts::insert(a) : Accounts::update(a);
}

EntryOutcome Tfrm_Accounts::remove(int key) { return Accounts::remove(key); }

void Tfrm_Accounts::reloadList(int key) { list->reload(key); }

void Tfrm_Accounts::positionOn(int key) { list->positionOn(key); }

void Tfrm_Accounts::showRefusal(const EntryOutcome &outcome)
{
    // A vanished row has no key left to return to, hence -1. Every other refusal gets the base
    // form's handling.
    if (!CashRefusals::showVanished(this, outcome, [this] { list->reload(-1); }))
        DataEntryForm::showRefusal(outcome);
    // An invalid entry names its own field, so the cursor goes to the code box only for the other
    // refusals.
    if (outcome.status != EntryOutcome::Status::Invalid)
        focusField(QStringLiteral("txt_Acc_Code"));
}

// The namespace must be written out: the bare name would find this method itself.
void Tfrm_Accounts::showDeleteRefusal(const EntryOutcome &outcome) { CashRefusals::showDeleteRefusal(this, outcome); }
