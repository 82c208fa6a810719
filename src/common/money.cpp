// Fixed-point arithmetic with explicit overflow checks instead of relying on masked FPU errors.
#include "common/money.h"

#include <QVariant>

#include <cmath>
#include <limits>

std::optional<qint64> roundHalfEven(long double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const long double fl = std::floor(v);
    const long double diff = v - fl;
    long double r = fl;
    if (diff > 0.5L)
        r = fl + 1;
    else if (diff == 0.5L)
        r = (std::fmod(fl, 2.0L) == 0) ? fl : fl + 1;
    // 2^63 is exact in every floating type; the integers below it and from -2^63 fit in 64 bits.
    if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L)
        return std::nullopt;
    return static_cast<qint64>(r);
}

std::optional<Currency> Currency::fromRialsChecked(qint64 rials)
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(rials, Scale, &raw))
        return std::nullopt;
    return fromRaw(raw);
}

std::optional<Currency> Currency::fromText(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // The magnitude in ten-thousandths (128 bits, so that -2^63 is reached too), the first digit
    // dropped after the fourth decimal and whether any other dropped digit is not zero.
    constexpr __int128 Limit = static_cast<__int128>(1) << 64;
    __int128 magnitude = 0;
    int decimals = -1; // -1: before the point
    int digits = 0, firstDropped = -1;
    bool restNonZero = false;
    for (const QChar ch : text) {
        if (ch == u'.') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        const int d = ch.unicode() - u'0';
        ++digits;
        if (decimals >= 4) {
            if (firstDropped < 0)
                firstDropped = d;
            else if (d != 0)
                restNonZero = true;
            continue;
        }
        magnitude = magnitude * 10 + d;
        if (magnitude > Limit)
            return std::nullopt;
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0)
        return std::nullopt;
    for (int k = qMax(decimals, 0); k < 4; ++k)
        magnitude *= 10;
    // Nearest, ties to even: rounding the magnitude that way is the same on both sides of zero.
    if (firstDropped > 5 || (firstDropped == 5 && (restNonZero || magnitude % 2 != 0)))
        magnitude += 1;
    const __int128 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return fromRaw(static_cast<qint64>(value));
}

std::optional<Currency> Currency::fromDouble(long double v)
{
    const auto raw = roundHalfEven(v * Scale);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

qint64 Currency::roundedRials() const
{
    qint64 q = m_raw / Scale;
    qint64 r = m_raw % Scale;
    if (r < 0) {
        r += Scale;
        --q;
    }
    if (r > Scale / 2 || (r == Scale / 2 && (q % 2 != 0)))
        ++q;
    return q;
}

qint64 Currency::roundedRialsHalfUp() const
{
    const qint64 q = m_raw / Scale;
    const qint64 r = m_raw % Scale;
    if (r >= Scale / 2)
        return q + 1;
    if (r <= -Scale / 2)
        return q - 1;
    return q;
}

std::optional<Currency> Currency::plus(Currency o) const
{
    qint64 out = 0;
    if (__builtin_add_overflow(m_raw, o.m_raw, &out))
        return std::nullopt;
    return fromRaw(out);
}

std::optional<Currency> Currency::minus(Currency o) const
{
    qint64 out = 0;
    if (__builtin_sub_overflow(m_raw, o.m_raw, &out))
        return std::nullopt;
    return fromRaw(out);
}

std::optional<qint64> MulDivHalfEven(qint64 value, qint64 num, qint64 den)
{
    if (den == 0)
        return std::nullopt;
    // |value × num| < 2^126: the product is exact in 128 bits.
    __int128 n = static_cast<__int128>(value) * num;
    __int128 d = den;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) { // floor division
        q -= 1;
        r += d;
    }
    // The dropped part r / d lies in [0, 1): up above a half, and at a half to the even neighbour.
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        q += 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return static_cast<qint64>(q);
}

std::optional<Currency> Currency::timesRatio(qint64 num, qint64 den) const
{
    const auto raw = MulDivHalfEven(m_raw, num, den);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Currency> Currency::scaled(long double factor) const
{
    const auto raw = roundHalfEven(static_cast<long double>(m_raw) * factor);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Currency> Currency::times(qint64 n) const
{
    qint64 out = 0;
    if (__builtin_mul_overflow(m_raw, n, &out))
        return std::nullopt;
    return fromRaw(out);
}

std::optional<Currency> Currency::percent(long double pct) const
{
    const long double v = static_cast<long double>(m_raw) * pct / 100.0L;
    const auto raw = roundHalfEven(v);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

namespace {

std::optional<qint64> roundHalfAway(long double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const long double r = std::round(v); // halves away from zero
    if (r >= 9223372036854775807.0L || r < -9223372036854775807.0L)
        return std::nullopt;
    return static_cast<qint64>(r); // an integer has no negative zero
}

} // namespace

std::optional<qint64> WholeRials(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return roundHalfAway(value.toDouble());
    default:
        break;
    }
    // Text (a number kept as text): exact when it is a whole number, otherwise read as a decimal
    // number (in the C form, whatever the system locale) and rounded.
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    // A decimal number exactly; other forms of a number (an exponent) through a double.
    if (const auto exact = Currency::fromText(text))
        return exact->roundedRialsHalfUp();
    const double d = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return roundHalfAway(d);
}
