#pragma once

#include <QString>

#include <cstdint>

namespace quillon {

// The text describing an application type, with " (Int. DC-Link Choke)"
// where the type allows it and the drive has an integrated choke.
QString SystemTypeText(std::int32_t applicationType, bool integratedDcLinkChoke);

// The default text of the efficiency field: "0.88" (a power factor) for a
// linear load, else the typical motor efficiency of the power with 2 decimals.
QString EstimateEfficiency(bool linearLoad, double motorPowerHp);

} // namespace quillon
