// The percentage box (rates, shares, tax): a plain decimal number typed with any digits and "." or
// the Arabic decimal separator; blanks, letters, exponents, "nan" and "inf" are not numbers. The
// number must lie within the box's range (default 0 to 100, both accepted).
#pragma once

#include "common/entrytypes.h"

#include <QLineEdit>
#include <optional>

class RateBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit RateBox(QWidget *parent = nullptr, const char *objectName = nullptr);

    // The typed number; nothing when it is not a number (it may lie outside the range).
    std::optional<double> rate() const;
    // Shows a stored rate: "." as decimal point, no separators, no trailing zeros.
    void setRate(double rate);

    void setRange(double lowest, double highest);
    // The messages of check(): not a number, above the range, below the range (each defaults to
    // the program's common one).
    void setMessages(const QString &notNumber, const QString &above, const QString &below);
    // Nothing when the number lies within the range; else the box's object name and the message.
    FieldCheck check() const;

private:
    double m_lowest = 0, m_highest = 100;
    QString m_notNumber, m_above, m_below;
};
