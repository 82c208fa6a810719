// Fixed-point amount with four decimals for calculations that need fractions of a rial
// (life premiums, commissions). Stored amounts stay whole rials in qint64.
//
// Every operation that can leave the range (about ±922 billion billion ten-thousandths, that is
// ±922,337,203,685,477 rials) or meets a value that is not a number answers nothing instead of a
// wrong amount; every operation that drops digits says how it rounds.
#pragma once

#include <QStringView>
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
    // Whole rials known to lie within the range (an amount typed or computed by the program).
    static constexpr Currency fromRials(qint64 rials) { return fromRaw(rials * Scale); }
    // Whole rials as stored: nothing when they lie outside the range.
    static std::optional<Currency> fromRialsChecked(qint64 rials);
    // Nearest four-decimal value, ties to even; nullopt when out of range or not finite.
    static std::optional<Currency> fromDouble(long double v);
    // A decimal number written with ASCII digits, an optional sign and an optional point
    // ("1250", "-0.5", "+12.34567"; blanks around it are ignored): digits after the fourth
    // decimal are rounded to nearest, ties to even, exactly (no binary fraction on the way).
    // Nothing for any other text or a value outside the range.
    static std::optional<Currency> fromText(QStringView text);

    constexpr qint64 raw() const { return m_raw; }
    long double toLongDouble() const { return static_cast<long double>(m_raw) / Scale; }
    // Whole rials, rounded to nearest with ties to even.
    qint64 roundedRials() const;
    // Whole rials, rounded half away from zero.
    qint64 roundedRialsHalfUp() const;

    // Checked arithmetic: nullopt on overflow.
    std::optional<Currency> plus(Currency o) const;
    std::optional<Currency> minus(Currency o) const;
    std::optional<Currency> times(qint64 n) const;
    // this × num ÷ den computed exactly, rounded to four decimals with ties to even; nullopt when
    // den is 0 or the result is out of range.
    std::optional<Currency> timesRatio(qint64 num, qint64 den) const;
    // this × factor, rounded to four decimals with ties to even; nullopt when the factor or the
    // product is not finite or the product is out of range.
    std::optional<Currency> scaled(long double factor) const;
    // this * percent / 100, rounded to four decimals with ties to even.
    std::optional<Currency> percent(long double pct) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_raw <=> b.m_raw; }

private:
    qint64 m_raw = 0;
};

// Rounds to the nearest integer, ties to even; nullopt when not finite or outside 64 bits.
std::optional<qint64> roundHalfEven(long double v);
// value × num ÷ den computed exactly (in 128 bits) and rounded to the nearest integer, ties to
// even; nullopt when den is 0 or the result lies outside 64 bits.
std::optional<qint64> MulDivHalfEven(qint64 value, qint64 num, qint64 den);

// The whole rials a stored or computed amount holds, for showing and totalling it: an integer
// exactly (all 64 bits), a REAL or a decimal text rounded to the nearest rial with halves away
// from zero (so -0.4 is 0, never "-0"). Nothing when the value is empty, no number, or outside
// 64 bits.
std::optional<qint64> WholeRials(const QVariant &value);
