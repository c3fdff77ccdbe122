/*
 * Does the slider arithmetic in integers: inputs are clamped, then divided with one shared
 * half-to-even rounding.
 */
#include "core/followup/sliderrules.h"

#include <algorithm>

namespace {

// numerator / denominator (both ≥ 0, denominator > 0) to the nearest whole number,
// halves to even, in exact integer arithmetic.
long long roundedHalfToEven(long long numerator, long long denominator)
{
    long long quotient = numerator / denominator;
    const long long twiceRemainder = 2 * (numerator % denominator);
    // Doubling the remainder finds a tie without fractions: 25 / 10 leaves 5, a tie, and the even
    // 2 stays; 15 / 10 goes from 1 to 2.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace

int SliderHeld(long long value)
{
    return int(std::clamp<long long>(value, SliderMinimum, SliderMaximum));
}

int SliderTens(int value)
{
    return int(roundedHalfToEven(SliderHeld(value), 10));
}

int SliderStepUp(int value)
{
    return SliderHeld(10LL * SliderTens(value) + 10);
}

int SliderStepDown(int value)
{
    return SliderHeld(10LL * SliderTens(value) - 10);
}

int SliderValueAtOffset(int offset, int trackLength)
{
    // Without a length the division below would be by zero.
    if (trackLength <= 0)
        return SliderMinimum;
    const long long onTrack = std::clamp(offset, 0, trackLength);
    return SliderHeld(roundedHalfToEven(onTrack * SliderMaximum, trackLength));
}

int SliderOffsetOfValue(int value, int trackLength)
{
    // A negative length counts as 0, giving offset 0.
    return int(roundedHalfToEven((long long)SliderHeld(value) * std::max(trackLength, 0), SliderMaximum));
}
