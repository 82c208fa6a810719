// The shared pieces of the finance entry forms.
#include "finance/forms/entrywidgets.h"

#include "finance/settlemententry.h"

#include <QComboBox>
#include <QLineEdit>

// Makes editable combo boxes whose typed text never joins the list, and refills their suggestions
// without losing what the user has typed.
QComboBox *SuggestionBox(QWidget *parent, const char *name, int maxLength)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->lineEdit()->setMaxLength(maxLength);
    return b;
}

void SetSuggestions(QComboBox *box, const QStringList &items)
{
    const QString typed = box->currentText();
    box->clear();
    box->addItems(items);
    // Filling an empty combo box selects its first item, and deselecting empties the edit field,
    // so the typed text must be put back last.
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

void OfferBankNames(QComboBox *bank, QComboBox *branch)
{
    SetSuggestions(bank, SettlementEntry::BankSuggestions());
    SetSuggestions(branch, SettlementEntry::BranchSuggestions());
}
