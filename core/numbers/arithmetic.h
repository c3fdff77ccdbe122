#pragma once
// The arithmetic environment of the whole run: the x87 unit in 80-bit extended precision,
// rounding to nearest with ties to even. An invalid operation, a division of a non-zero
// value by zero and an overflow are errors (FloatError); underflow and inexact results
// are silent.
//
// Faults never trap: every x87 and SSE exception stays masked, so a faulty operation
// leaves its flag set and yields an infinity or a not-a-number. The flags are read where a
// result is stored (Store) or where the code asks (CheckArithmetic), which is where the
// user is told.

#include <cfloat>

// The figures are computed in the x87 extended format: a 64-bit significand.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

// Sets the environment and clears pending faults. Run at start-up, after every print or
// printer-setup dialog and after every arithmetic error.
void SetArithmeticEnvironment();

// Throws FloatError for the first fault raised since the last check (invalid operation,
// then division by zero, then overflow), after clearing the faults and setting the
// environment again.
void CheckArithmetic();

// Forgets the faults raised so far without reporting them: the start of a computation
// whose faults must be its own.
void ClearArithmeticFaults();

// A value of the extended format stored as a double: rounded to nearest, and checked,
// so a value beyond the double range raises the overflow error (and a pending fault of
// the operations that made the value raises its own error).
double Store(long double value);

// True when the x87 unit is set to extended precision and rounding to nearest, and both
// units round to nearest with every exception masked.
bool ArithmeticEnvironmentIsSet();
