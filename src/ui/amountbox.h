// The amount box of every form: whole rials typed with any digits (ASCII, Persian, Arabic-Indic),
// and a minus before them where the box takes negative amounts. The box only ever holds what the
// program's one amount reader reads: separators ("," or "٬") and invisible marks typed or pasted
// anywhere are dropped and the thousands grouped again with "," as the user types; a key that is
// no part of an amount does nothing; a paste or a drop that the box cannot read whole, with what it
// holds around it, is refused with the common wrong-amount message and nothing of it goes in (a
// paste is never cut). Read as a 64-bit integer or as nothing; written in the money format when the
// focus leaves it; the check a form runs before it saves. Forms hand amount() to their cores,
// never the text.
//
//     auto *premium = new AmountBox(panel, "txt_pay_Ins_Cost");
//     premium->setMessage(BadPremium);            // the form's own wrong-amount text
//     premium->setBlankValue(0);                  // an empty box reads as 0 (default: refused)
//     ...
//     if (const FieldCheck bad = premium->check())
//         return showAndFocus(*bad);
//     save(*premium->amount());
#pragma once

#include "common/entrytypes.h"

#include <QLineEdit>
#include <optional>

class AmountBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountBox(QWidget *parent = nullptr, const char *objectName = nullptr);

    // The typed whole amount in rials; nothing when the text is not one (letters, decimals,
    // exponents, a lone "-", badly placed separators, more than 18 digits), when it is negative
    // and negatives are not allowed, or when the box is blank and has no blank value.
    std::optional<qint64> amount() const;
    // True when the box holds nothing but blanks.
    bool isBlank() const;
    // Shows an amount with "," between thousands (a negative one with its minus first); given
    // nothing (an amount the box could not read) it keeps what it shows, for the user to correct.
    void setAmount(qint64 amount);
    void setAmount(const std::optional<qint64> &amount);
    // The text the box shows for an amount.
    static QString amountText(qint64 amount);
    // Re-writes a readable amount with separators (what leaving the box does); other text stays.
    void normalize();

    // The most characters of an amount as it is typed, its separators not counted (the digits and
    // a minus); at most 19, the reader's 18 digits and a minus. Hides QLineEdit::setMaxLength, whose
    // length would count the separators the box writes.
    void setMaxLength(int figures);
    int mostFigures() const { return m_mostFigures; }
    // Whether the box takes an amount of these figures (digits, a minus first): not too many.
    bool holds(const QString &figures) const;

    // What a blank box reads as (default: nothing, so check() refuses it).
    void setBlankValue(std::optional<qint64> value) { m_blankValue = value; }
    void setNegativeAllowed(bool allowed) { m_negativeAllowed = allowed; }
    bool negativeAllowed() const { return m_negativeAllowed; }
    // The message check() gives for a wrong amount (default: the program's common one).
    void setMessage(const QString &message) { m_message = message; }
    QString message() const { return m_message; }
    // Nothing when amount() has a value; else the box's object name and its message.
    FieldCheck check() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_mostFigures = 19;
    std::optional<qint64> m_blankValue;
    bool m_negativeAllowed = false;
    QString m_message;
};
