#pragma once
// The decimal side of the extended format, shared by the number texts: powers of ten
// applied from tables of extended values, and the 18-digit decimal approximation of a
// value from which every displayed figure is rounded. Internal to the number texts.

#include <cstdint>
#include <cstring>

// The fields of an extended value: the 64-bit significand with its explicit leading bit,
// and the sign with the 15-bit biased exponent.
struct ExtendedBits
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;

    static ExtendedBits of(long double value)
    {
        ExtendedBits bits;
        std::memcpy(&bits.significand, &value, sizeof bits.significand);
        std::memcpy(&bits.signAndExponent, reinterpret_cast<const char *>(&value) + sizeof bits.significand,
                    sizeof bits.signAndExponent);
        return bits;
    }
    long double value() const
    {
        long double value = 0.0L;
        std::memcpy(&value, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<char *>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
        return value;
    }
    bool negative() const { return (signAndExponent & 0x8000) != 0; }
    // The unbiased exponent of a normal value (denormals and zero give -16383).
    int exponent() const { return (signAndExponent & 0x7FFF) - 16383; }
};

// The powers of ten as extended values, each the nearest to the exact power (the
// compiler converts the literals with correct rounding). 10^0 to 10^27 are exact.
inline constexpr long double PowersOfTenUnits[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};
// 10^(32 × i) for i = 0 … 15.
inline constexpr long double PowersOfTenThirtyTwos[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};
// 10^(512 × j) for j = 0 … 9; 10^5120 lies beyond the extended range.
inline constexpr long double PowersOfTenFiveTwelves[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

// value × 10^power or value ÷ 10^power (power ≥ 0), as up to three factors taken from the
// tables: 10^(power mod 32), then 10^(32 × ((power div 32) mod 16)), then
// 10^(512 × (power div 512)); every operation rounded to extended precision. A power whose
// last factor lies beyond the table (from 10^5120, reached only by texts of thousands of
// digits) takes that factor as repeated 10^4608 and a remainder: the value then runs to
// infinity or to zero as it would in exact arithmetic, never to a not-a-number.
template<bool Divide> inline long double ApplyPowerOfTen(long double value, std::int64_t power)
{
    auto apply = [&value](long double factor) {
        if constexpr (Divide)
            value = value / factor;
        else
            value = value * factor;
    };
    if (const int units = static_cast<int>(power % 32); units != 0)
        apply(PowersOfTenUnits[units]);
    if (const int thirtyTwos = static_cast<int>((power / 32) % 16); thirtyTwos != 0)
        apply(PowersOfTenThirtyTwos[thirtyTwos]);
    std::int64_t fiveTwelves = power / 512;
    while (fiveTwelves > 9 && value != 0.0L && value - value == 0.0L) {
        apply(PowersOfTenFiveTwelves[9]);
        fiveTwelves -= 9;
    }
    if (fiveTwelves > 9)
        return value; // already zero or infinite: further factors change nothing
    if (fiveTwelves != 0)
        apply(PowersOfTenFiveTwelves[fiveTwelves]);
    return value;
}

inline long double MultiplyByPowerOfTen(long double value, std::int64_t power)
{
    return ApplyPowerOfTen<false>(value, power);
}

inline long double DivideByPowerOfTen(long double value, std::int64_t power)
{
    return ApplyPowerOfTen<true>(value, power);
}

// A positive finite value to 18 significant decimal digits: digits18 × 10^(exponent − 18),
// 10^17 ≤ digits18 < 10^18; so the value is about 0,d1d2…d18 × 10^exponent and exponent is
// the number of digits before the separator (0 or less below 1).
struct DecimalApproximation
{
    std::uint64_t digits18;
    int exponent;
};

inline constexpr std::uint64_t TenToThe17 = 100000000000000000ull;
inline constexpr std::uint64_t TenToThe18 = 1000000000000000000ull;

// The extended value rounded to an integer by the x87 unit: to nearest, ties to even, as
// the environment sets it. The value is below 2^63.
inline std::uint64_t RoundToInteger(long double value)
{
    std::int64_t rounded;
    asm("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
    return static_cast<std::uint64_t>(rounded);
}

// The 18-digit approximation: the magnitude scaled by a power of ten in extended precision
// so that 18 digits stand before the separator, then rounded to an integer.
inline DecimalApproximation ApproximateDecimal(long double value)
{
    const long double magnitude = value < 0.0L ? -value : value;
    // Binary exponent b, 2^b ≤ magnitude < 2^(b+1); then floor(b × log10 2) is the decimal
    // exponent of the leading digit or one less.
    const ExtendedBits bits = ExtendedBits::of(magnitude);
    // A denormal has its leading bit lower in the significand.
    const int binaryExponent =
        (bits.signAndExponent & 0x7FFF) != 0 ? bits.exponent() : -16382 - __builtin_clzll(bits.significand);
    // floor(b × log10 2), with log10 2 ≈ 1292913986 / 2^32 (exact enough for |b| < 2^17).
    int leading = static_cast<int>((static_cast<std::int64_t>(binaryExponent) * 1292913986LL) >> 32);

    auto scaled = [magnitude](int leadingExponent) {
        const int power = 17 - leadingExponent;
        const long double x =
            power >= 0 ? MultiplyByPowerOfTen(magnitude, power) : DivideByPowerOfTen(magnitude, -power);
        return RoundToInteger(x);
    };
    std::uint64_t digits = scaled(leading);
    if (digits >= TenToThe18) {
        ++leading;
        digits = scaled(leading);
    } else if (digits < TenToThe17) {
        --leading;
        digits = scaled(leading);
    }
    // Guard against a scaling that rounds onto the boundary itself.
    if (digits >= TenToThe18) {
        digits = TenToThe17;
        ++leading;
    } else if (digits < TenToThe17) {
        digits = TenToThe17;
    }
    return {digits, leading + 1};
}

// At most `count` significant digits (count ≤ 17), rounded by the next digit alone: 5 to 9
// rounds up with its carry, 0 to 4 cuts; trailing zeros dropped.
struct SignificantDigits
{
    std::uint8_t digits[18];
    int count; // how many digits, at least 1
    int exponent; // the magnitude is 0,d1d2…dn × 10^exponent
};

inline SignificantDigits RoundToSignificantDigits(DecimalApproximation approximation, int count)
{
    std::uint64_t divisor = 1;
    for (int i = count; i < 17; ++i)
        divisor *= 10;
    // The kept digits, then the one digit that decides.
    std::uint64_t kept = approximation.digits18 / (divisor * 10);
    const unsigned deciding = static_cast<unsigned>((approximation.digits18 / divisor) % 10);
    int exponent = approximation.exponent;
    std::uint64_t limit = 1;
    for (int i = 0; i < count; ++i)
        limit *= 10;
    if (deciding >= 5) {
        ++kept;
        if (kept == limit) {
            kept = limit / 10;
            ++exponent;
        }
    }
    SignificantDigits result {};
    result.exponent = exponent;
    int n = count;
    while (n > 1 && kept % 10 == 0) {
        kept /= 10;
        --n;
    }
    result.count = n;
    for (int i = n - 1; i >= 0; --i) {
        result.digits[i] = static_cast<std::uint8_t>(kept % 10);
        kept /= 10;
    }
    return result;
}

// The digits of the magnitude up to the given position (position ≤ 18 digits from the
// first one; 0 or less when the position lies before it) rounded by the digit after it
// alone: 5 to 9 rounds up (the count may gain a digit), 0 to 4 cuts. Null when the
// position lies before the first digit.
inline std::uint64_t RoundAtDigitPosition(DecimalApproximation approximation, int position)
{
    if (position < 0)
        return 0;
    if (position >= 18)
        return approximation.digits18;
    std::uint64_t divisor = 1;
    for (int i = position; i < 17; ++i)
        divisor *= 10;
    std::uint64_t kept = approximation.digits18 / (divisor * 10);
    const unsigned deciding = static_cast<unsigned>((approximation.digits18 / divisor) % 10);
    if (deciding >= 5)
        ++kept;
    return kept;
}
