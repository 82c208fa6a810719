// How the cash registers show a refused save or delete: a row that another desk removed meanwhile
// is told as such and the list is read again; a refused delete that names documents using the row
// is information, any other refusal an error with the database's message.
#pragma once

#include "common/entrytypes.h"

#include <functional>

class QWidget;

namespace CashRefusals {

// After a refused save: true when the refusal was a vanished row (told, and `reload` run).
bool showVanished(QWidget *parent, const EntryOutcome &outcome, const std::function<void()> &reload);
// A refused delete.
void showDeleteRefusal(QWidget *parent, const EntryOutcome &outcome);

} // namespace CashRefusals
