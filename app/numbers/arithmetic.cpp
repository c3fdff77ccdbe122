#include "app/numbers/arithmetic.h"

#include "app/shell/errors.h"

#include <cfenv>
#include <fpu_control.h>

#if !defined(__x86_64__)
#error "the arithmetic environment is written for the x87 unit of x86-64"
#endif

namespace {

// Precision control: 64-bit significand; rounding control: to nearest; every exception
// masked (faults are read from the flags, never trapped).
constexpr fpu_control_t ExtendedNearestMasked = _FPU_EXTENDED | _FPU_RC_NEAREST | _FPU_MASK_IM | _FPU_MASK_DM
    | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;

constexpr fpu_control_t PrecisionAndRounding = 0x0F00;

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
    fpu_control_t word = ExtendedNearestMasked;
    _FPU_SETCW(word);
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
    fpu_control_t word;
    _FPU_GETCW(word);
    return (word & PrecisionAndRounding) == (_FPU_EXTENDED | _FPU_RC_NEAREST);
}
