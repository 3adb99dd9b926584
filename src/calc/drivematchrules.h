#pragma once

#include "calc/driveselection.h"

#include <cstdint>

namespace quillon {

// Voltage bands of the drive lookup. A supply voltage selects one band of
// drive voltages; a drive entry belongs to the band its rounded voltage lies
// in.
enum VoltageBand : int {
    kNoVoltageBand = 0, // nothing fits
    kBand200To240V = 1,
    kBand380To480V = 2,
    kBand500To600V = 3,
};

// 176..240 V -> drives of 200..240 V; 380..480 V -> 380..480 V;
// 500..600 V -> 500..600 V; any other supply voltage fits nothing.
VoltageBand SupplyVoltageBand(std::int32_t supplyVoltageV);

// The band a drive entry's voltage, rounded to whole volts, lies in.
VoltageBand DriveVoltageBand(float driveVoltageV);

// The drive power as the lookup compares it: written with 2 decimals and
// read back, in single precision like the database and the system record.
float DrivePowerKey(float drivePowerHp);

// The same by writing the text and reading it back (the reference the fast
// form is tested against).
float DrivePowerKeyFromText(float drivePowerHp);

// The motor power the lookup matches drives against, in single precision:
// the query's power, raised for 380..415 V supplies (see the source).
float LookupPowerHp(const DriveQuery& query);

// The next-larger-drive rule: `smallestAboveHp` is the smallest drive power
// above `powerHp` in the group (or none). Returns the power to match.
float NextLargerDrivePower(float powerHp, std::optional<float> smallestAboveHp);

// Six-pulse types with an external DC-link choke.
bool HasExternalDcLinkChoke(std::int32_t applicationType);

} // namespace quillon
