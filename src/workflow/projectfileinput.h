#pragma once

#include "files/projectfile.h"

namespace quillon {

struct GlobalState;
class FormModel;

// What the project writer takes from the input form: the supply and limit
// field texts as shown, the chosen PCC2 voltage and frequency, the notes,
// the transformer data mode, the automatic load check box, and the PCC1 and
// power unit flags of the program state.
ProjectFileFields CollectProjectFileFields(const FormModel& form, const GlobalState& state);

} // namespace quillon
