#include "core/units.h"

#include <cmath>

namespace quillon {

double HpToKw(double powerHp)
{
    return powerHp * kKwPerHp;
}

double KwToHp(double powerKw)
{
    return powerKw / kKwPerHp;
}

double PowerAsShown(double power)
{
    if (!std::isfinite(power))
        return power;
    return std::round(power * 100.0) / 100.0;
}

float DefaultMotorEfficiency(double motorPowerHp)
{
    // A power that went through single precision or a kW conversion lands a
    // hair off its decimal value (40 HP -> 29.84 kW -> 40.0000002 HP); judge
    // the bands on the power as it is shown, so that an edge stays an edge.
    motorPowerHp = PowerAsShown(motorPowerHp);
    if (motorPowerHp <= 5)
        return 0.879f;
    if (motorPowerHp <= 15)
        return 0.915f;
    if (motorPowerHp <= 40)
        return 0.936f;
    if (motorPowerHp <= 100)
        return 0.945f;
    if (motorPowerHp <= 200)
        return 0.952f;
    return 0.958f;
}

} // namespace quillon
