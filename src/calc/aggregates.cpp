/*
 * Sorts systems into categories by application type, maps a type to its ApplicationPower slot, and
 * totals the count and power of one category into the state's results. UpdateSystemsAggregates
 * uses GetSystemCategory to filter the system table, so a type that maps to -1 is never counted.
 */
#include "calc/aggregates.h"

#include "core/globalstate.h"

namespace quillon {

int GetSystemCategory(std::int32_t applicationType)
{
    if (applicationType == kAtpLinearLoad)
        return 0;
    if (applicationType >= kAtp6PulseNoReactor && applicationType <= kAtp6PulseDc5Ac5)
        return 1;
    if (applicationType == kAtp12PulseAc3 || applicationType == kAtp12Pulse)
        return 2;
    if (applicationType == kAtp18Pulse)
        return 3;
    if (applicationType == kAtpMatrix)
        return 4;
    return -1;
}

int ApplicationPowerSlot(std::int32_t applicationType, bool integratedDcLinkChoke)
{
    if (applicationType < 0 || applicationType > kMaxApplicationType)
        return -1;
    const bool noExternalDcLink = applicationType == kAtp6PulseNoReactor
                                  || applicationType == kAtp6PulseAc3
                                  || applicationType == kAtp6PulseAc5;
    // A type in the three-type group with an integrated choke moves up one slot, so 4 with a choke
    // counts in slot 5; without one, the slot is the type itself.
    return noExternalDcLink && integratedDcLinkChoke ? applicationType + 1 : applicationType;
}

void UpdateSystemsAggregates(GlobalState& state, int category)
{
    // A category outside kSystemCategoryCount leaves the results untouched.
    if (category < 0 || category >= kSystemCategoryCount)
        return;
    std::int32_t count = 0;
    double power = 0.0;
    // The table is read from slot 1 to SystemCount; slot 0 is not read.
    for (int i = 1; i <= state.SystemCount; ++i) {
        const SystemRecord& s = state.SystemTable[std::size_t(i)];
        if (GetSystemCategory(s.ATP) != category)
            continue;
        count += s.NSY;
        // Each system adds NSY times its power, MotorKW when PowerUnitKW is set and MHP otherwise,
        // so 3 systems of 10 kW add 30; the sum stays in double until it is stored.
        power += double(s.NSY) * double(state.PowerUnitKW ? s.MotorKW : s.MHP);
    }
    // Both fields are overwritten even when no system matched, so an empty category reads 0 and 0.
    SystemsAggregate& a = state.Results.Aggregates[std::size_t(category)];
    a.SystemCount = count;
    a.Power = float(power);
}

} // namespace quillon
