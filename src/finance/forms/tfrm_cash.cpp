// The cash-box register.
#include "finance/forms/tfrm_cash.h"

#include "common/forms/formconventions.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "finance/forms/registerrefusals.h"
#include "platform/forms/datagrid.h"
#include "ui/entrylist.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace CashTexts;

namespace {

// Ties two text inputs and a list of cash boxes to the data-entry pattern of DataEntryForm. The
// constructor builds the inputs, then the list, and calls startBrowsing() last, when both exist.
// While browsing, a change of row runs showRow(), which copies the row into the inputs; save()
// goes the other way, gathering them into a CashBox that is checked and then inserted or updated.
// A refused save goes to CashRefusals first and to the base if it was not handled there.
DataEntryForm::Texts cashTexts()
{
    DataEntryForm::Texts t;
    t.caption = CashCaption;
    t.browseTitle = CashBrowse;
    t.newTitle = CashNew;
    t.editPrefix = CashEditPrefix;
    t.deletePrefix = CashDeletePrefix;
    t.deleteQuestion = CashDeleteQuestion;
    return t;
}

} // namespace

Tfrm_Cash::Tfrm_Cash(QWidget *parent) : DataEntryForm(QStringLiteral("Tfrm_Cash"), cashTexts(), parent)
{
    auto *grid = new QGridLayout(pnl_View);
    txt_Cash_Name = TextBox(pnl_View, "txt_Cash_Name", InputKind::Text, 255);
    txt_Cash_Note = TextBox(pnl_View, "txt_Cash_Note", InputKind::Text, 255);
    auto *nameLabel = new QLabel(CashNameLabel, pnl_View);
    nameLabel->setBuddy(txt_Cash_Name);
    auto *noteLabel = new QLabel(NoteLabel, pnl_View);
    noteLabel->setBuddy(txt_Cash_Note);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(txt_Cash_Name, 0, 1);
    grid->addWidget(noteLabel, 1, 0);
    grid->addWidget(txt_Cash_Note, 1, 1);
    grid->setColumnStretch(1, 1);

    list = new EntryList(Panel3, CashListTitle);
    list->setQuery(CashBoxes::listSql(),
                   {ListColumn::text(QStringLiteral("Cash_Name"), ColCashName, 260)
                        .withOrderBy(QStringLiteral("Cash_Name COLLATE PERSIAN")),
                    ListColumn::text(QStringLiteral("Cash_Note"), ColNote, 420), ListColumn::hidden(QStringLiteral("idCash"))},
                   QStringLiteral("Cash_Name"), QStringLiteral("idCash"), QStringLiteral("idCash"));
    addBrowseOnly(list->navigator);
    addBrowseOnly(list->search);
    connect(list, &EntryList::currentRowChanged, this, [this] {
        // In the other modes the inputs hold what the user is typing, and a change of row must not
        // write over it.
        if (mode() == EntryMode::Browse)
            showRow();
    });

    resize(760, 560);
    startBrowsing();
}

bool Tfrm_Cash::hasCurrentRow() const { return list->hasRow(); }

int Tfrm_Cash::currentKey() const { return list->currentKey(); }

QString Tfrm_Cash::currentDisplayName() const { return list->value(QStringLiteral("Cash_Name")).toString(); }

void Tfrm_Cash::showRow()
{
    // With no current row the inputs keep their text; they are not cleared here.
    if (!list->hasRow())
        return;
    txt_Cash_Name->setText(list->value(QStringLiteral("Cash_Name")).toString());
    txt_Cash_Note->setText(list->value(QStringLiteral("Cash_Note")).toString());
}

QWidget *Tfrm_Cash::firstInput() const { return txt_Cash_Name; }

EntryOutcome Tfrm_Cash::save(EntryMode mode, int key)
{
    CashBox box{key, txt_Cash_Name->text(), txt_Cash_Note->text()};
    // The box is not const and is read back after the check, so the inputs show the name and note
    // as checkForSave() leaves them, also when it refuses them. The write-back must therefore stay
    // ahead of the early return.
    const FieldCheck bad = CashBoxes::checkForSave(box);
    txt_Cash_Name->setText(box.name);
    txt_Cash_Note->setText(box.note);
    if (bad)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, bad->message, bad->field);
    // Only EntryMode::New inserts; another mode updates the box whose key was put into it above.
    return mode == EntryMode::New ? CashBoxes::insert(box) : CashBoxes::update(box);
}

EntryOutcome Tfrm_Cash::remove(int key) { return CashBoxes::remove(key); }

void Tfrm_Cash::reloadList(int key) { list->reload(key); }

void Tfrm_Cash::positionOn(int key) { list->positionOn(key); }

void Tfrm_Cash::showRefusal(const EntryOutcome &outcome)
{
    // The callback reloads with -1 instead of the key that was being saved, as that record may be
    // the one that is gone.
    if (!CashRefusals::showVanished(this, outcome, [this] { list->reload(-1); }))
        DataEntryForm::showRefusal(outcome);
    focusField(QStringLiteral("txt_Cash_Name"));
}

void Tfrm_Cash::showDeleteRefusal(const EntryOutcome &outcome) { CashRefusals::showDeleteRefusal(this, outcome); }
