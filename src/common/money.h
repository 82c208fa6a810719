// Fixed-point amount with four decimals for calculations that need fractions of a rial
// (life premiums, commission percentages). Stored amounts stay whole rials in qint64.
#pragma once

#include <QtGlobal>
#include <optional>

class QVariant;

class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static constexpr Currency fromRials(qint64 rials) { return fromRaw(rials * Scale); }
    // Nearest four-decimal value, ties to even; nullopt when out of range or not finite.
    static std::optional<Currency> fromDouble(long double v);

    constexpr qint64 raw() const { return m_raw; }
    long double toLongDouble() const { return static_cast<long double>(m_raw) / Scale; }
    // Whole rials, rounded to nearest with ties to even.
    qint64 roundedRials() const;
    // Whole rials, rounded half away from zero.
    qint64 roundedRialsHalfUp() const;

    // Checked arithmetic: nullopt on overflow.
    std::optional<Currency> plus(Currency o) const;
    std::optional<Currency> times(qint64 n) const;
    // this * percent / 100, rounded to four decimals with ties to even.
    std::optional<Currency> percent(long double pct) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_raw <=> b.m_raw; }

private:
    qint64 m_raw = 0;
};

// Rounds to the nearest integer, ties to even; nullopt when not finite or outside 64 bits.
std::optional<qint64> roundHalfEven(long double v);

// The whole rials a stored or computed amount holds, for showing and totalling it: an integer
// exactly (all 64 bits), a REAL or a decimal text rounded to the nearest rial with halves away
// from zero (so -0.4 is 0, never "-0"). Nothing when the value is empty, no number, or outside
// 64 bits.
std::optional<qint64> WholeRials(const QVariant &value);
