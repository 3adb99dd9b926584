#pragma once

#include <QtGlobal>

// The number of steps a randomized test takes: `full`, or fewer when
// QUILLON_RANDOM_STEPS says so (the sanitizer build sets it; set it higher
// by hand for a longer hunt).
inline int randomSteps(int full)
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("QUILLON_RANDOM_STEPS", &ok);
    return ok && steps > 0 ? steps : full;
}
