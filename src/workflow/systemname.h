#pragma once

#include <QString>

namespace quillon {

struct GlobalState;

// A system index of the open project: 1..250 and at most SystemCount.
bool IsValidSystemIndex(const GlobalState& state, int index);

// The system's name, or "Load System: " and its index with three digits
// when it has none; empty for an index that is not a system.
QString SystemDisplayName(const GlobalState& state, int index);

} // namespace quillon
