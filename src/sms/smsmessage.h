// Building a message from a template and a row: the placeholders of the template editor, which of
// them each sending form fills and from which field, the editor's character and message counts, and
// the sender lines every SMS form offers.
//
// A placeholder is a button caption in square brackets. It matches without regard to letter case
// and folded as searches fold texts (either kaf, any yeh, any digits), so a placeholder typed by
// hand, with whatever kaf and yeh the keyboard gave, matches as well as one inserted by a button.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace SmsMessage {

enum class Placeholder {
    CustName, CustFamily, VisName, VisFamily, Sex, DocKind, Line, InsNo, Premium, RenewDate,
    GhestDate, GhestCost, GhestNo, CheckCost, CheckDate, CheckNo,
};
inline constexpr int PlaceholderCount = 16;

// The editor's button caption and the bracketed placeholder.
QString caption(Placeholder p);
QString placeholder(Placeholder p);
QList<Placeholder> allPlaceholders();

// The template kinds (the key of tbl_sms_Temp).
enum Kind { KindCheck = 1, KindGhest, KindRepeat, KindBDate, KindOther, KindCustomer, KindVisitor, KindWellcome };
// The caption of a kind's choice panel.
QString kindCaption(int kind);
// The placeholder buttons a kind cannot use (kind 0: before any kind is chosen).
QList<Placeholder> disabledFor(int kind);

// What a sending form fills, in its order.
enum class FillSet { Payables, Receivables, Renewal, Customers, Visitors, Cheques, Welcome, None };

// How a field's value becomes text.
enum class ValueKind { Text, Amount, GhestNo, Sex };

struct Fill
{
    Placeholder placeholder;
    QString field;
    ValueKind kind;
};
// The fills of a form, in the order they are applied.
QList<Fill> fillsOf(FillSet set);

// A field's value as a message shows it.
QString valueText(const QVariant &value, ValueKind kind);

// Builds the messages of one form for rows read with the given output fields (the row's values in
// the same order). The field positions are found once.
class Builder
{
public:
    Builder(FillSet set, const QStringList &fields);
    // The template trimmed of blanks and line breaks at both ends, then each fill in order, every
    // occurrence, each on the result of the previous one.
    QString build(const QString &tmpl, const QVariantList &row) const;
    // The same for a template already trimmed (the batch trims once).
    QString buildTrimmed(const QString &trimmedTmpl, const QVariantList &row) const;

private:
    // The template cut once into literal runs, each followed by the fill found behind it (-1: none).
    struct Piece
    {
        int from = 0, length = 0;
        int fill = -1;
    };
    void parse(const QString &trimmedTmpl) const;
    QString buildSequentially(const QString &trimmedTmpl, const QVariantList &row) const;

    QList<Fill> m_fills;
    QList<int> m_index;
    mutable QString m_parsed;
    mutable bool m_hasParsed = false;
    mutable QList<Piece> m_pieces;
    mutable QList<bool> m_used;
    mutable QList<QString> m_values; // the fills of the row being built (kept to spare allocations)
};

// Replaces every occurrence of `placeholder` in `text` (matched folded and without regard to
// case) by `value`.
QString replaceFolded(const QString &text, const QString &placeholder, const QString &value);

// The editor's counts: characters (a line break counts two) and the approximate number of
// messages, (length - 1) div 70 + 1 truncating toward zero.
struct Counts
{
    int length = 0;
    int messages = 1;
};
Counts countsOf(const QString &text);

// The sender lines offered: the installation's own line first when it is set and differs from the
// first shared line, then the shared lines in order (an empty line is no choice).
QStringList senderLines(const QString &ownLine, const std::array<QString, 4> &sharedLines);
// The same from the program-wide values.
QStringList senderLines();

// The number of a row as it is sent: trimmed.
QString numberOf(const QString &mobile);

} // namespace SmsMessage
