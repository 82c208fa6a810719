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
    if (r >= 9223372036854775807.0L || r < -9223372036854775807.0L)
        return std::nullopt;
    return static_cast<qint64>(r);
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
    const double d = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return roundHalfAway(d);
}
