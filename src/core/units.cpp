#include "core/units.h"

namespace quillon {

double HpToKw(double powerHp)
{
    return powerHp * kKwPerHp;
}

double KwToHp(double powerKw)
{
    return powerKw / kKwPerHp;
}

float DefaultMotorEfficiency(double motorPowerHp)
{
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
