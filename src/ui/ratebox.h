// The percentage box (rates, shares, tax): a decimal number typed with any digits and "." or the
// Arabic decimal separator, kept in ASCII digits, checked by the program's one rate rule (a plain
// number from 0 to 100, common/raterule.h).
#pragma once

#include "common/entrytypes.h"

#include <QLineEdit>
#include <optional>

class RateBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit RateBox(QWidget *parent = nullptr, const char *objectName = nullptr);

    // The typed number; nothing when it is not a number (it may lie outside 0 to 100).
    std::optional<double> rate() const;
    // Shows a stored rate: "." as decimal point, no separators, no trailing zeros.
    void setRate(double rate);

    // The messages of check(): not a number, above 100, below 0 (each defaults to the program's
    // common one).
    void setMessages(const QString &notNumber, const QString &above, const QString &below);
    // Nothing when the rate rule takes the text; else the box's object name and the message.
    FieldCheck check() const;

private:
    QString m_notNumber, m_above, m_below;
};
