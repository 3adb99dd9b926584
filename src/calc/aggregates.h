#pragma once

#include <cstdint>

namespace quillon {

struct GlobalState;

// Category of a system by its application type: 0 linear load, 1 six-pulse,
// 2 twelve-pulse, 3 eighteen-pulse, 4 matrix; -1 for any other type.
int GetSystemCategory(std::int32_t applicationType);

// The ApplicationPower slot a system is counted in: its type, except that a
// six-pulse drive without external DC-link reactor (types 1, 4, 7) whose
// drive has an integrated DC-link choke counts with the 3 % DC-link reactor
// systems (type + 1). -1 for a type outside 0..13.
int ApplicationPowerSlot(std::int32_t applicationType, bool integratedDcLinkChoke);

// Number of systems (sum of NSY) and installed power (sum of NSY times the
// power in the project's unit) of one category into Results.Aggregates.
// Categories 0..3 only; any other value does nothing.
void UpdateSystemsAggregates(GlobalState& state, int category);

} // namespace quillon
