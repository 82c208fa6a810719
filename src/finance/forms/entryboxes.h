// The date and amount boxes of the settlement forms: a date box with the 'yyyy/mm/dd' mask and an
// amount box that takes digits, thousands separators and a leading minus, both read left to right
// with Persian digits mapped as typed.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace EntryBoxes {

QLineEdit *dateBox(QWidget *parent, const char *name);
QLineEdit *amountBox(QWidget *parent, const char *name);
// An amount as the boxes and labels show it: thousands separators, a leading minus.
QString amountText(qint64 amount);

} // namespace EntryBoxes
