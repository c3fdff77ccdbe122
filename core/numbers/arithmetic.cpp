#include "core/numbers/arithmetic.h"

#include "core/product/errors.h"

#include <cfenv>
#include <cstdint>

#if !defined(__x86_64__) || !defined(__GNUC__)
#error "the arithmetic environment is written for the x87 unit of x86-64, with GCC's inline assembly"
#endif

namespace {

// The x87 control word, the same on every system of this processor: exception masks in
// bits 0 to 5, precision control in bits 8 and 9 (3: a 64-bit significand), rounding
// control in bits 10 and 11 (0: to nearest).
using ControlWord = std::uint16_t;
constexpr ControlWord MaskInvalid = 0x0001;
constexpr ControlWord MaskDenormal = 0x0002;
constexpr ControlWord MaskDivisionByZero = 0x0004;
constexpr ControlWord MaskOverflow = 0x0008;
constexpr ControlWord MaskUnderflow = 0x0010;
constexpr ControlWord MaskInexact = 0x0020;
constexpr ControlWord MaskAll =
    MaskInvalid | MaskDenormal | MaskDivisionByZero | MaskOverflow | MaskUnderflow | MaskInexact;
constexpr ControlWord PrecisionExtended = 0x0300;
constexpr ControlWord RoundToNearest = 0x0000;
constexpr ControlWord PrecisionAndRounding = 0x0F00;

// Precision control: 64-bit significand; rounding control: to nearest; every exception
// masked (faults are read from the flags, never trapped).
constexpr ControlWord ExtendedNearestMasked = PrecisionExtended | RoundToNearest | MaskAll;

ControlWord readControlWord()
{
    ControlWord word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void writeControlWord(ControlWord word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

constexpr int ReportedFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

[[noreturn]] void raiseFault(int faults)
{
    SetArithmeticEnvironment();
    if (faults & FE_INVALID)
        throw FloatError(FloatError::Kind::InvalidOperation);
    if (faults & FE_DIVBYZERO)
        throw FloatError(FloatError::Kind::DivisionByZero);
    throw FloatError(FloatError::Kind::Overflow);
}

} // namespace

void SetArithmeticEnvironment()
{
    writeControlWord(ExtendedNearestMasked);
    // The SSE unit computes the doubles of the rest of the program (and of Qt): same
    // rounding, faults masked as well.
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void CheckArithmetic()
{
    const int faults = std::fetestexcept(ReportedFaults);
    if (faults != 0)
        raiseFault(faults);
}

void ClearArithmeticFaults()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

double Store(long double value)
{
    double stored = static_cast<double>(value);
    // The rounding to double must happen before the flags are read: the barrier keeps the
    // compiler from moving the conversion past the check.
    asm volatile("" : "+m"(stored) : : "memory");
    CheckArithmetic();
    return stored;
}

bool ArithmeticEnvironmentIsSet()
{
    // The SSE control register: exception masks in bits 7 to 12, rounding in bits 13 and 14.
    constexpr std::uint32_t SseMasks = 0x1F80;
    constexpr std::uint32_t SseRounding = 0x6000;
    std::uint32_t sse = 0;
    asm volatile("stmxcsr %0" : "=m"(sse));
    return (readControlWord() & (PrecisionAndRounding | MaskAll)) == ExtendedNearestMasked
        && (sse & SseMasks) == SseMasks && (sse & SseRounding) == 0;
}
