// Placeholders, fills and counts.
#include "sms/smsmessage.h"

#include "common/globals.h"
#include "common/textutil.h"
#include "sms/smstexts.h"

#include <cmath>

namespace SmsMessage {

using P = Placeholder;

// The switch has no default, so a compiler that checks enum switches can point out a new
// placeholder without a caption. A value outside the enum gives an empty caption.
QString caption(Placeholder p)
{
    switch (p) {
    case P::CustName: return SmsTexts::BtnCustName;
    case P::CustFamily: return SmsTexts::BtnCustFamily;
    case P::VisName: return SmsTexts::BtnVisName;
    case P::VisFamily: return SmsTexts::BtnVisFamily;
    case P::Sex: return SmsTexts::BtnSex;
    case P::DocKind: return SmsTexts::BtnDocKind;
    case P::Line: return SmsTexts::BtnLine;
    case P::InsNo: return SmsTexts::BtnInsNo;
    case P::Premium: return SmsTexts::BtnPremium;
    case P::RenewDate: return SmsTexts::BtnRenewDate;
    case P::GhestDate: return SmsTexts::BtnGhestDate;
    case P::GhestCost: return SmsTexts::BtnGhestCost;
    case P::GhestNo: return SmsTexts::BtnGhestNo;
    case P::CheckCost: return SmsTexts::BtnCheckCost;
    case P::CheckDate: return SmsTexts::BtnCheckDate;
    case P::CheckNo: return SmsTexts::BtnCheckNo;
    }
    return QString();
}

// This text is what a template holds and what parse() and replaceFolded() look for. After a change
// of caption, templates written with the old one are no longer matched and keep it as plain text.
QString placeholder(Placeholder p) { return u'[' + caption(p) + u']'; }

QList<Placeholder> allPlaceholders()
{
    QList<Placeholder> all;
    // The cast needs the enum to run from 0 without gaps and PlaceholderCount to be its size.
    for (int i = 0; i < PlaceholderCount; ++i)
        all << Placeholder(i);
    return all;
}

QString kindCaption(int kind)
{
    switch (kind) {
    case KindCheck: return SmsTexts::KindCheck;
    case KindGhest: return SmsTexts::KindGhest;
    case KindRepeat: return SmsTexts::KindRepeat;
    case KindBDate: return SmsTexts::KindBDate;
    case KindOther: return SmsTexts::KindOther;
    case KindCustomer: return SmsTexts::KindCustomer;
    case KindVisitor: return SmsTexts::KindVisitor;
    case KindWellcome: return SmsTexts::KindWellcome;
    default: return QString();
    }
}

// Lists what a kind has no value for. Kind 0 is treated as a cheque, where the renewal date alone
// is missing; kinds without a case of their own lose everything about documents and keep the names
// and the sex.
QList<Placeholder> disabledFor(int kind)
{
    switch (kind) {
    case 0:
    case KindCheck:
        return {P::RenewDate};
    case KindGhest:
        return {P::RenewDate, P::CheckDate, P::CheckCost, P::CheckNo};
    case KindRepeat:
        return {P::GhestDate, P::GhestCost, P::GhestNo, P::CheckDate, P::CheckCost, P::CheckNo};
    default:
        return {P::DocKind, P::Line, P::InsNo, P::RenewDate, P::Premium, P::GhestDate,
                P::GhestCost, P::GhestNo, P::CheckDate, P::CheckCost, P::CheckNo};
    }
}

// Ties each placeholder to the field that supplies it and the way its value is written. The order
// counts: buildSequentially() applies the fills in this order, so a value can bring in a
// placeholder that a later fill replaces.
QList<Fill> fillsOf(FillSet set)
{
    // The side completes the field names, so "pay" reads pay_Ghest_Date and "rec" reads
    // rec_Ghest_Date. The number comes from the raw field, not from the list's GhestNo text, and
    // valueText() turns 0 into the prepayment word itself.
    const auto instalment = [](const char *side) {
        const QString s = QString::fromLatin1(side);
        return QList<Fill>{
            {P::CustName, QStringLiteral("Cust_Name"), ValueKind::Text},
            {P::CustFamily, QStringLiteral("Cust_Family"), ValueKind::Text},
            {P::VisName, QStringLiteral("Visitor_Name"), ValueKind::Text},
            {P::VisFamily, QStringLiteral("Visitor_Family"), ValueKind::Text},
            {P::DocKind, QStringLiteral("Elhaghi_Type"), ValueKind::Text},
            {P::Line, QStringLiteral("InsName"), ValueKind::Text},
            {P::InsNo, QStringLiteral("InsNo"), ValueKind::Text},
            {P::Premium, s + QStringLiteral("_Ins_Cost"), ValueKind::Amount},
            {P::GhestDate, s + QStringLiteral("_Ghest_Date"), ValueKind::Text},
            {P::GhestCost, s + QStringLiteral("_Ghest_Cost"), ValueKind::Amount},
            {P::GhestNo, s + QStringLiteral("_Ghest_No"), ValueKind::GhestNo},
        };
    };
    const Fill custSex{P::Sex, QStringLiteral("Cust_Sex"), ValueKind::Sex};
    switch (set) {
    case FillSet::Payables:
        return instalment("pay") << custSex;
    case FillSet::Receivables:
        return instalment("rec") << custSex;
    // The line is read from Ins_SubGroup because the renewal list has no InsName column, and the
    // renewal date is the End_Date of the row.
    case FillSet::Renewal:
        return {{P::CustName, QStringLiteral("Cust_Name"), ValueKind::Text},
                {P::CustFamily, QStringLiteral("Cust_Family"), ValueKind::Text},
                {P::VisName, QStringLiteral("Visitor_Name"), ValueKind::Text},
                {P::VisFamily, QStringLiteral("Visitor_Family"), ValueKind::Text},
                {P::DocKind, QStringLiteral("Elhaghi_Type"), ValueKind::Text},
                {P::Line, QStringLiteral("Ins_SubGroup"), ValueKind::Text},
                {P::InsNo, QStringLiteral("InsNo"), ValueKind::Text},
                {P::RenewDate, QStringLiteral("End_Date"), ValueKind::Text},
                {P::Premium, QStringLiteral("pay_Ins_Cost"), ValueKind::Amount},
                custSex};
    case FillSet::Customers:
        return {{P::CustName, QStringLiteral("Cust_Name"), ValueKind::Text},
                {P::CustFamily, QStringLiteral("Cust_Family"), ValueKind::Text}, custSex};
    case FillSet::Visitors:
        return {{P::VisName, QStringLiteral("Visitor_Name"), ValueKind::Text},
                {P::VisFamily, QStringLiteral("Visitor_Family"), ValueKind::Text},
                {P::Sex, QStringLiteral("Visitor_Sex"), ValueKind::Sex}};
    case FillSet::Cheques:
        // The customer's and the policy's placeholders come from the customer's first payment of the
        // cheque, as in the payables form; the cheque's own three from the cheque.
        return instalment("pay") << Fill{P::CheckNo, QStringLiteral("No_Fish"), ValueKind::Text}
                                 << Fill{P::CheckDate, QStringLiteral("Payment_Date"), ValueKind::Text}
                                 << Fill{P::CheckCost, QStringLiteral("Payment_Sum"), ValueKind::Amount}
                                 << custSex;
    case FillSet::Welcome:
        // The welcome text of the customer register keeps its own order.
        return {custSex, {P::CustName, QStringLiteral("Cust_Name"), ValueKind::Text},
                {P::CustFamily, QStringLiteral("Cust_Family"), ValueKind::Text}};
    case FillSet::None:
        break;
    }
    return {};
}

QString valueText(const QVariant &value, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text:
        return value.isNull() ? QString() : value.toString();
    case ValueKind::Amount: {
        if (value.isNull())
            return QString();
        // Whole rials as stored; a text or a fraction is read as a number and rounded.
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return FormatMoney(value.toLongLong());
        // Integers returned above do not pass through a double, which is exact only up to 2^53.
        // Here "1250.6" is read as a number and rounds to 1251, while text that is no number is
        // returned unchanged.
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        return FormatMoney(qint64(std::llround(d)));
    }
    case ValueKind::GhestNo:
        if (value.isNull())
            return QString();
        if (value.toString().trimmed() == QLatin1String("0"))
            return SmsTexts::Prepayment;
        return value.toString();
    case ValueKind::Sex:
        // Anything but the exact female word gives the male word, including null and a field the
        // list lacks. This is the one kind that does not turn a missing value into an empty text.
        return value.toString() == SmsTexts::SexFemale ? SmsTexts::SexFemale : SmsTexts::SexMale;
    }
    return QString();
}

// Looks up the position of every fill's field once, so that building a message for a row needs no
// search by name. `fields` must be in the order of the values in the rows passed later.
Builder::Builder(FillSet set, const QStringList &fields) : m_fills(fillsOf(set))
{
    for (const Fill &f : m_fills) {
        int at = -1;
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(f.field, Qt::CaseInsensitive) == 0) {
                at = i;
                break;
            }
        // A field that is not found is stored as -1 instead of being skipped, because m_index runs
        // parallel to m_fills.
        m_index << at;
    }
}

QString Builder::build(const QString &tmpl, const QVariantList &row) const
{
    // Trimming comes first because the parsed template is remembered in trimmed form and compared
    // with this text.
    return buildTrimmed(tmpl.trimmed(), row);
}

// Cuts the template into pieces, each a stretch of literal text and the fill that follows it. The
// result is kept in members, so a batch with one template parses it once. Those members change
// inside const methods, so one Builder must not be used from two threads at the same time.
void Builder::parse(const QString &trimmedTmpl) const
{
    m_parsed = trimmedTmpl;
    m_hasParsed = true;
    m_pieces.clear();
    m_used = QList<bool>(m_fills.size(), false);
    QStringList keys;
    for (const Fill &f : m_fills)
        keys << FoldForSearch(placeholder(f.placeholder));
    const QString folded = FoldForSearch(trimmedTmpl);
    int literal = 0;
    int at = folded.indexOf(u'[');
    while (at >= 0) {
        int found = -1;
        for (int i = 0; i < keys.size() && found < 0; ++i)
            if (QStringView(folded).mid(at, keys.at(i).size()).compare(keys.at(i), Qt::CaseInsensitive) == 0)
                found = i;
        if (found >= 0) {
            // In "Dear [X], hi" the placeholder begins at 5 and is 3 long: this piece is {0, 5,
            // fill}, the next literal starts at 8, and the closing piece is {8, 4, -1}.
            m_pieces.append({literal, at - literal, found});
            m_used[found] = true;
            literal = at + int(keys.at(found).size());
            at = folded.indexOf(u'[', literal);
        } else {
            // A bracket that opens no known placeholder stays literal text. The search moves on by
            // one character, so in "[[X]" the inner placeholder is still found.
            at = folded.indexOf(u'[', at + 1);
        }
    }
    m_pieces.append({literal, int(trimmedTmpl.size()) - literal, -1});
}

QString Builder::buildTrimmed(const QString &trimmedTmpl, const QVariantList &row) const
{
    // The flag is needed besides the comparison: an empty template equals the initial m_parsed,
    // and without a parse m_used would have no entries to read below.
    if (!m_hasParsed || trimmedTmpl != m_parsed)
        parse(trimmedTmpl);
    // One pass over the cut template gives what the fills one after the other give, as long as no
    // value brings a bracket of its own (it could then make or complete a placeholder).
    QList<QString> &values = m_values;
    // The list is reused from row to row. Values of unused fills may be left over from earlier,
    // but no piece refers to them.
    values.resize(m_fills.size());
    for (int i = 0; i < m_fills.size(); ++i) {
        if (!m_used.at(i))
            continue;
        const int at = m_index.at(i);
        values[i] = valueText(at >= 0 && at < row.size() ? row.at(at) : QVariant(), m_fills.at(i).kind);
        if (values.at(i).contains(u'[') || values.at(i).contains(u']'))
            return buildSequentially(trimmedTmpl, row);
    }
    qsizetype size = 0;
    for (const Piece &p : std::as_const(m_pieces))
        size += p.length + (p.fill >= 0 ? values.at(p.fill).size() : 0);
    QString text;
    text.reserve(size);
    for (const Piece &p : std::as_const(m_pieces)) {
        // The literal text is cut from the template itself and not from its folded form, so the
        // user's own letters are kept.
        text += QStringView(trimmedTmpl).mid(p.from, p.length);
        if (p.fill >= 0)
            text += values.at(p.fill);
    }
    return text;
}

// Runs the fills one after the other over the growing text. In the payables set the first name is
// filled before the family name, so a family placeholder inside a first name is replaced, but not
// the other way round.
QString Builder::buildSequentially(const QString &trimmedTmpl, const QVariantList &row) const
{
    QString text = trimmedTmpl;
    for (int i = 0; i < m_fills.size(); ++i) {
        const Fill &f = m_fills.at(i);
        const int at = m_index.at(i);
        // A field the form does not read fills as empty (as a Null does).
        const QVariant v = at >= 0 && at < row.size() ? row.at(at) : QVariant();
        text = replaceFolded(text, placeholder(f.placeholder), valueText(v, f.kind));
    }
    return text;
}

// Finds the placeholder in folded text and cuts the original at the same positions, so spelling
// variants that fold alike match too.
QString replaceFolded(const QString &text, const QString &placeholder, const QString &value)
{
    // The folding maps one letter to one letter, so positions in the folded text are positions in
    // the text itself.
    const QString key = FoldForSearch(placeholder);
    QString folded = FoldForSearch(text);
    int from = folded.indexOf(key, 0, Qt::CaseInsensitive);
    if (from < 0)
        return text;
    QString out;
    out.reserve(text.size() + value.size());
    int last = 0;
    while (from >= 0) {
        out += QStringView(text).mid(last, from - last);
        out += value;
        last = from + key.size();
        // The search goes on in the folded copy of the original text, so an inserted value is not
        // searched and cannot cause an endless loop.
        from = folded.indexOf(key, last, Qt::CaseInsensitive);
    }
    out += QStringView(text).mid(last);
    return out;
}

Counts countsOf(const QString &text)
{
    Counts c;
    // A line break counts as two characters however it is stored: "a\nb" is 3 + 1 - 0 = 4, and
    // "a\r\nb" is 4 + 1 - 1 = 4.
    c.length = int(text.size() + text.count(u'\n') - text.count(QStringLiteral("\r\n")));
    // Lengths 1 to 70 give one message and 71 gives two. Length 0 also gives one, because -1 / 70
    // is cut to 0.
    c.messages = (c.length - 1) / 70 + 1;
    return c;
}

// Returns the user's own line first, then the shared ones, trimmed and without blanks or repeats.
// Own line B with shared lines A, B, A gives B, A. Entry 0 of the array is not read.
QStringList senderLines(const QString &ownLine, const std::array<QString, 4> &sharedLines)
{
    QStringList lines;
    const QString own = ownLine.trimmed();
    if (!own.isEmpty() && own != sharedLines[1].trimmed())
        lines << own;
    for (int i = 1; i <= 3; ++i) {
        const QString s = sharedLines[i].trimmed();
        if (!s.isEmpty() && !lines.contains(s))
            lines << s;
    }
    return lines;
}

QStringList senderLines() { return senderLines(Vars().SmsSenderLine, Vars().SharedSenderLines); }

// Only the outer white space is removed, so a blank mobile gives an empty number.
QString numberOf(const QString &mobile) { return mobile.trimmed(); }

} // namespace SmsMessage
