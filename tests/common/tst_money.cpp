// The money type: construction from text, whole rials and floating values, rounding to rials, and
// checked arithmetic at the edges of its range. Every row names one operation and the four-decimal
// value it must give, or that it must refuse.
#include "common/money.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The ends of the raw range, in ten-thousandths of a rial. They are not symmetric: Min is one
// further from zero than Max, so negating Min does not fit.
constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();
constexpr qint64 MaxRials = Max / Currency::Scale; // 922,337,203,685,477

// The answer of an operation in the table's terms: its ten-thousandths, or nothing when refused.
QVariant raw(const std::optional<Currency> &c)
{
    // A refused operation becomes an invalid QVariant, which keeps it distinct from a result of
    // zero.
    return c ? QVariant(qlonglong(c->raw())) : QVariant();
}
// Also wraps the whole-rial counts in the rounding rows, where the number is rials and not
// ten-thousandths.
QVariant rawOf(qint64 ten_thousandths) { return QVariant(qlonglong(ten_thousandths)); }
const QVariant Refused;

Currency r(qint64 ten_thousandths) { return Currency::fromRaw(ten_thousandths); }

} // namespace

// Exercises the money type through a single table of results. The operations run while
// operations_data builds its rows, each answer being stored beside the expected one, and
// operations() then compares the two. A crash inside an operation therefore shows up during table
// building, before any row is reported. Results that can be refused pass through raw(), so a
// refusal and a value fit the same column.
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void operations_data()
    {
        QTest::addColumn<QVariant>("got");
        QTest::addColumn<QVariant>("want");
        const auto row = [](const char *name, const QVariant &got, const QVariant &want) {
            QTest::newRow(name) << got << want;
        };
        const long double inf = std::numeric_limits<long double>::infinity();

        // Text: sign, point, decimals beyond the fourth rounded exactly, ties to even on both sides.
        row("text whole", raw(Currency::fromText(u"1250")), rawOf(12500000));
        row("text negative half", raw(Currency::fromText(u"-0.5")), rawOf(-5000));
        // 12.34567 is 123456.7 ten-thousandths, which rounds to 123457.
        row("text plus sign, blanks", raw(Currency::fromText(u"  +12.34567 ")), rawOf(123457));
        row("text point first and last", raw(Currency::fromText(u".5")), raw(Currency::fromText(u"0.5000")));
        // 1.23445 is 12344.5 ten-thousandths, a tie that goes to the even 12344, while 1.23455
        // goes up to 12346. The digits must be handled as decimals, since neither number has an
        // exact binary form and the tie would be lost.
        row("text tie down to even", raw(Currency::fromText(u"1.23445")), rawOf(12344));
        row("text tie up to even", raw(Currency::fromText(u"1.23455")), rawOf(12346));
        row("text negative tie down to even", raw(Currency::fromText(u"-1.23445")), rawOf(-12344));
        row("text negative tie up to even", raw(Currency::fromText(u"-1.23455")), rawOf(-12346));
        // A digit far beyond the fifth decimal still breaks the tie, so the tail cannot be cut off
        // before rounding.
        row("text just above a tie", raw(Currency::fromText(u"1.234450000001")), rawOf(12345));
        row("text tie at zero", raw(Currency::fromText(u"0.00005")), rawOf(0));
        row("text largest", raw(Currency::fromText(u"922337203685477.5807")), rawOf(Max));
        // The magnitude is one more than Max, so the text cannot be read as a positive number and
        // negated afterwards.
        row("text smallest", raw(Currency::fromText(u"-922337203685477.5808")), rawOf(Min));
        row("text past the largest", raw(Currency::fromText(u"922337203685477.5808")), Refused);
        // The value is half a step above Max. The tie goes to the even neighbour, which is out of
        // range, so the range has to be tested after rounding.
        row("text rounded past the largest", raw(Currency::fromText(u"922337203685477.58075")), Refused);
        row("text of many digits", raw(Currency::fromText(u"123456789012345678901234567890")), Refused);
        row("text empty", raw(Currency::fromText(u"")), Refused);
        row("text sign only", raw(Currency::fromText(u"-")), Refused);
        row("text point only", raw(Currency::fromText(u".")), Refused);
        row("text two points", raw(Currency::fromText(u"1.2.3")), Refused);
        // This reader is stricter than ParseAmount: grouped figures and Persian digits are
        // refused, so typed text has to be normalized beforehand.
        row("text separators", raw(Currency::fromText(u"1,250")), Refused);
        row("text exponent", raw(Currency::fromText(u"1e3")), Refused);
        row("text Persian digits", raw(Currency::fromText(u"\u06F1\u06F2")), Refused);

        // Whole rials as stored.
        row("rials largest", raw(Currency::fromRialsChecked(MaxRials)), rawOf(MaxRials * Currency::Scale));
        row("rials past the largest", raw(Currency::fromRialsChecked(MaxRials + 1)), Refused);
        // Whole rials reach equally far on both sides; the extra raw step of Min lies in the
        // decimals.
        row("rials smallest", raw(Currency::fromRialsChecked(-MaxRials)), rawOf(-MaxRials * Currency::Scale));
        row("rials past the smallest", raw(Currency::fromRialsChecked(-MaxRials - 1)), Refused);

        // Floating values: ties to even (0.03125 and 0.09375 are exact binary fractions on a tie).
        row("double tie down", raw(Currency::fromDouble(0.03125L)), rawOf(312));
        // 0.09375 is 937.5 ten-thousandths and goes to 938, while 0.03125 is 312.5 and goes to
        // 312.
        row("double tie up", raw(Currency::fromDouble(0.09375L)), rawOf(938));
        row("double negative tie down", raw(Currency::fromDouble(-0.03125L)), rawOf(-312));
        row("double negative tie up", raw(Currency::fromDouble(-0.09375L)), rawOf(-938));
        row("double negative zero", raw(Currency::fromDouble(-0.0L)), rawOf(0));
        // NaN compares false with any bound, so a plain range test is not enough to refuse it.
        row("double not a number", raw(Currency::fromDouble(std::nanl(""))), Refused);
        row("double infinity", raw(Currency::fromDouble(inf)), Refused);
        row("double minus infinity", raw(Currency::fromDouble(-inf)), Refused);
        row("double too large", raw(Currency::fromDouble(1e300L)), Refused);

        // Whole rials out of four decimals: to even, and halves away from zero.
        row("rials of 2.5 to even", rawOf(r(25000).roundedRials()), rawOf(2));
        row("rials of 3.5 to even", rawOf(r(35000).roundedRials()), rawOf(4));
        row("rials of -2.5 to even", rawOf(r(-25000).roundedRials()), rawOf(-2));
        row("rials of -3.5 to even", rawOf(r(-35000).roundedRials()), rawOf(-4));
        // Here "half up" means away from zero: 2.5 gives 3 and -2.5 gives -3.
        row("rials of 2.5 half up", rawOf(r(25000).roundedRialsHalfUp()), rawOf(3));
        row("rials of -2.5 half up", rawOf(r(-25000).roundedRialsHalfUp()), rawOf(-3));
        row("rials of 2.4999 half up", rawOf(r(24999).roundedRialsHalfUp()), rawOf(2));
        row("rials of -0.4 half up", rawOf(r(-4000).roundedRialsHalfUp()), rawOf(0));
        // Max is 922,337,203,685,477.5807 rials and rounds up to a count that fits qint64, yet
        // fromRialsChecked would refuse that count.
        row("rials of the largest", rawOf(r(Max).roundedRials()), rawOf(MaxRials + 1));
        row("rials of the smallest", rawOf(r(Min).roundedRials()), rawOf(-MaxRials - 1));
        row("rials of the smallest half up", rawOf(r(Min).roundedRialsHalfUp()), rawOf(-MaxRials - 1));

        // Sums at the edges.
        row("sum up to the largest", raw(r(Max - 1).plus(r(1))), rawOf(Max));
        row("sum past the largest", raw(r(Max).plus(r(1))), Refused);
        row("sum past the smallest", raw(r(Min).plus(r(-1))), Refused);
        row("difference past the smallest", raw(r(Min).minus(r(1))), Refused);
        // Zero minus Min is one more than Max, so a difference cannot be built by negating the
        // second amount and adding.
        row("difference from the smallest", raw(r(0).minus(r(Min))), Refused);
        row("difference of signs", raw(r(-5).minus(r(7))), rawOf(-12));

        // Products.
        row("product by whole", raw(Currency::fromRials(MaxRials).times(1)), rawOf(MaxRials * Currency::Scale));
        row("product past the largest", raw(Currency::fromRials(MaxRials).times(2)), Refused);
        row("product of the smallest negated", raw(r(Min).times(-1)), Refused);
        row("ratio rounds", raw(Currency::fromRials(1).timesRatio(2, 3)), rawOf(6667));
        // Half of one raw step is 0.5 and goes to 0; half of three is 1.5 and goes to 2. The
        // negative rows mirror this.
        row("ratio tie down", raw(r(1).timesRatio(1, 2)), rawOf(0));
        row("ratio tie up", raw(r(3).timesRatio(1, 2)), rawOf(2));
        row("ratio negative tie", raw(r(-1).timesRatio(1, 2)), rawOf(0));
        row("ratio negative tie up", raw(r(-3).timesRatio(1, 2)), rawOf(-2));
        row("ratio negative denominator", raw(r(3).timesRatio(1, -2)), rawOf(-2));
        // The intermediate product is near 2 to the power 126, so it needs more than 64 bits
        // although the final answer fits.
        row("ratio exact at the largest", raw(r(Max).timesRatio(Max, Max)), rawOf(Max));
        row("ratio past the largest", raw(r(Max).timesRatio(3, 2)), Refused);
        row("ratio over zero", raw(r(1).timesRatio(1, 0)), Refused);
        row("scaled rounds", raw(Currency::fromRials(408715).scaled(0.05L)), rawOf(204357500));
        row("scaled tie", raw(r(3).scaled(0.5L)), rawOf(2));
        // Max has 63 significant bits. A 53-bit double would round it to 2 to the power 63, which
        // is out of range, so this row depends on the wider precision of the calculation.
        row("scaled at the largest", raw(r(Max).scaled(1.0L)), rawOf(Max));
        row("scaled past the largest", raw(r(Max).scaled(2.0L)), Refused);
        row("scaled by not a number", raw(r(1).scaled(std::nanl(""))), Refused);
        row("scaled by infinity", raw(r(1).scaled(inf)), Refused);
        // Zero times infinity is NaN, so the answer is a refusal and not zero.
        row("scaled zero by infinity", raw(r(0).scaled(inf)), Refused);
        row("percent tie", raw(r(1).percent(50)), rawOf(0));
        row("percent of a negative", raw(r(-30).percent(50)), rawOf(-15));
    }
    void operations()
    {
        QFETCH(QVariant, got);
        QFETCH(QVariant, want);
        // Validity is compared first, because toLongLong on an invalid QVariant gives 0 and a
        // refusal would otherwise look like a zero amount.
        QCOMPARE(got.isValid(), want.isValid());
        if (want.isValid())
            QCOMPARE(got.toLongLong(), want.toLongLong());
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
