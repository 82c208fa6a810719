// Pieces the finance forms build alike (the entries of payments and receipts, of deposits and
// withdrawals, and the report frame): the editable boxes that offer the names already typed (a
// document's title, a bank and its branch).
#pragma once

#include <QStringList>

class QComboBox;
class QString;
class QWidget;

// An editable box that offers names and takes any typed text up to `maxLength` characters.
QComboBox *SuggestionBox(QWidget *parent, const char *name, int maxLength);
// Offers `items` afresh and keeps what the box shows.
void SetSuggestions(QComboBox *box, const QStringList &items);
// The bank and branch boxes offer the names of every payment and receipt so far.
void OfferBankNames(QComboBox *bank, QComboBox *branch);
