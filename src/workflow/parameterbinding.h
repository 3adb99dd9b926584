#pragma once

#include <QString>

namespace quillon {

struct WorkflowContext;

// Direction of INITIALIZE_EDIT and set_fields.
enum FieldTransfer : int {
    ValuesToFields = 0, // show each parameter's value in its field
    FieldsToValues = 1, // store each field's text into its parameter
};

// Gives every bound field the tag of its parameter: link number n names the
// field "A1" + n (two digits); link number 11 also tags the frequency list;
// link number 13 has no field. A link number outside 1..20, or a field the
// form does not have, is a fault of the table: "TAG NUMBER A1 NOT FOUND!"
// ends the program.
void BindParameterFields(WorkflowContext& ctx);

// Mode 0: enable the field and show its parameter's value with the field's
// decimals, cut to 10 characters. Mode 1: store the field's text into the
// parameter, unchecked. A text that is not a number leaves the value as it
// was: the value never becomes something that was not typed, and the range
// check of the next leave corrects the text. A field without a tag is a fault
// of the binding: "LIST TAG NUMBER = 0" ends the program.
void INITIALIZE_EDIT(WorkflowContext& ctx, const QString& field, int mode);

// INITIALIZE_EDIT for the 19 bound text fields, A101 ... A112, A114 ... A120.
void set_fields(WorkflowContext& ctx, int mode);

// The range correction alone: clamp the field's text to its parameter's
// range with a beep when it was outside and show it with the range decimals
// (cut to 10 characters). False when the field has no parameter (after the
// fatal message).
bool CorrectRange(WorkflowContext& ctx, const QString& field);

// Leaving a numeric field: clamp the text to the parameter's range with a
// beep when it was outside, show it with the range decimals (cut to 10
// characters), then recalculate. A text that is not a number counts as 0.
// The parameter's value is not changed. After A105 and A108 the automatic
// transformer loading runs again when it is checked, and the selected
// system's summary is refreshed.
void CheckRange(WorkflowContext& ctx, const QString& field);

// The same check for the frequency list, without the final step.
void CheckRange2(WorkflowContext& ctx, const QString& field);

// Installs the range checks as the leave handlers of A101 ... A106, A108,
// A111 and the frequency list.
// The context must outlive the form's handlers.
void ConnectRangeChecks(WorkflowContext& ctx);

} // namespace quillon
