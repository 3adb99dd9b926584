#pragma once

namespace quillon {

// The one kW-per-HP factor of the program.
inline constexpr double kKwPerHp = 0.746;

double HpToKw(double powerHp);
double KwToHp(double powerKw);

// A motor power (HP or kW) as the power fields and project files show it:
// rounded to two decimals, which drops the noise of a single-precision value
// or a unit conversion.
double PowerAsShown(double power);

// Typical full-load efficiency of an induction motor by rating, used when a
// system is defined without one. Band edges belong to the lower band.
float DefaultMotorEfficiency(double motorPowerHp);

} // namespace quillon
