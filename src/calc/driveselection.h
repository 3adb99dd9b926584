#pragma once

#include "core/drivecandidates.h"
#include "core/harmonics.h"
#include "core/inverterrec.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quillon {

struct GlobalState;
struct SystemRecord;
class DriveIndex;

// What a drive is looked up for: one system's supply, series, configuration
// and motor.
struct DriveQuery
{
    std::int32_t voltageV = 0;        // PCC2 secondary voltage, whole volts
    std::int32_t frequencyHz = 60;    // passed along; takes no part in the match
    std::int32_t seriesCode = 0;      // IID
    std::int32_t applicationType = 0; // ATP
    double motorPowerHp = 0.0;        // always HP (convert kW input with KwToHp first)
    // Motor efficiency of the system looked up for, used by the 380..415 V
    // power adjustment: the system's own MEF when a stored system is
    // calculated, the efficiency field's value for the lookup made from the
    // Add System view. Empty when that field does not hold a number (the
    // power is then left unadjusted).
    std::optional<double> efficiency;
};

struct DriveMatch
{
    bool found = false; // at least one current-type entry fits
    // The drive found has its own DC-link choke while the configuration asks
    // for an external one: the Add System view sets its DC-link list to "No".
    bool dropExternalDcLinkChoke = false;
    float matchedPowerHp = 0.0f; // the drive power the entries were matched at
};

// The lookup for a stored system at the PCC2 voltage: its series, type and
// motor power, and its own efficiency for the 380..415 V adjustment.
DriveQuery DriveQueryForSystem(const SystemRecord& record, std::int32_t voltageV,
                               std::int32_t frequencyHz);

// Looks the drive database up for `query` and fills state.Candidates (both
// tables, cleared first). Uses state.DriveSelectionIndex when it was built
// for the loaded database, otherwise scans the database.
DriveMatch FindMatchingDrives(GlobalState& state, const DriveQuery& query);

// The same lookup by scanning entries 1..driveCount in database order.
DriveMatch FindMatchingDrivesLinear(const std::vector<INVERTER_REC>& database,
                                    std::int32_t driveCount, const DriveQuery& query,
                                    DriveCandidates& candidates);

// The same lookup through an index built over `database`; same results.
DriveMatch FindMatchingDrivesIndexed(const DriveIndex& index,
                                     const std::vector<INVERTER_REC>& database,
                                     const DriveQuery& query, DriveCandidates& candidates);

// The spectrum of a system from one candidate table at the PCC2
// short-circuit current `userIscA`: the candidate measured at that current,
// or linear interpolation between the two that bracket it, or the nearest
// one outside the measured range. All zeros when the table is empty.
HarmonicArray DriveSpectrumSelection(const CandidateTable& candidates, double userIscA);

// Takes the drive data of the last lookup into a system: catalog number and
// integrated choke flag of the last entry found, `Spectrum` from the current
// candidates (when any) and `VoltageSpectrum` from the voltage candidates
// (all zeros when none).
void ApplyDriveCandidates(SystemRecord& record, const DriveCandidates& candidates,
                          const std::vector<INVERTER_REC>& database, double userIscA);

} // namespace quillon
