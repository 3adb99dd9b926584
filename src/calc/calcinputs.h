#pragma once

#include "core/projectheader.h"

namespace quillon {

// The measured values of a non-linear load already connected at PCC2, as
// entered on the results page.
struct PreExistingInputs
{
    double rmsCurrentA = 0.0;   // "I (RMS):"
    double currentThdPct = 0.0; // "I (THD):"
    double voltageThdPct = 0.0; // "V (THD):"
};

// What the calculation takes from the input pages. The caller reads the
// fields (the supply fields as ReadSupplyInputs does: a text that is not a
// number leaves the previous value) and passes them in; the calculation
// never looks at a field itself.
struct CalcInputs
{
    SupplyData supply;           // kVA, voltage, %Z and Isc of both transformers, frequency, load level
    int transformerDataMode = 0; // 0 = kVA, Vsec and %Z; 1 = Vsec, %Z and Isc
    PreExistingInputs preExisting;
};

} // namespace quillon
