#pragma once

#include "files/projectfile.h"

#include <QString>

namespace quillon {

struct GlobalState;
class FormModel;

// What the project writer takes from the input form: the supply and limit
// field texts as shown, the chosen PCC2 voltage and frequency, the notes,
// the transformer data mode, the automatic load check box, and the PCC1 and
// power unit flags of the program state.
ProjectFileFields CollectProjectFileFields(const FormModel& form, const GlobalState& state);

// True for a control whose value the project file keeps: the customer and
// utility texts of the header, the supply and pre-existing system fields,
// the notes, the data mode and the two check boxes.
bool IsProjectFileControl(const QString& name);

} // namespace quillon
