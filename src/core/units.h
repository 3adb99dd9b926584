#pragma once

namespace quillon {

// The one kW-per-HP factor of the program.
inline constexpr double kKwPerHp = 0.746;

double HpToKw(double powerHp);
double KwToHp(double powerKw);

// Typical full-load efficiency of an induction motor by rating, used when a
// system is defined without one. Band edges belong to the lower band.
float DefaultMotorEfficiency(double motorPowerHp);

} // namespace quillon
