#include "workflow/projectfileinput.h"

#include "core/globalstate.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"

#include <algorithm>

namespace quillon {

ProjectFileFields CollectProjectFileFields(const FormModel& form, const GlobalState& state)
{
    ProjectFileFields fields;
    fields.utilityKva = form.text(Field::A101);
    fields.utilitySecondaryV = form.text(Field::A102);
    fields.utilityImpedance = form.text(Field::A103);
    fields.utilityShortCircuit = form.text(Field::A104);
    fields.serviceKva = form.text(Field::A105);
    fields.serviceSecondaryV = form.text(Field::A106D);
    fields.serviceImpedance = form.text(Field::A107);
    fields.serviceShortCircuit = form.text(Field::A108);
    fields.sourceFrequency = form.text(Field::A111D);
    fields.autoLoadLevel = form.text(Field::A120);
    fields.preExistingVthd = form.text(Field::A114);
    fields.preExistingIthd = form.text(Field::A115);
    fields.preExistingRmsCurrent = form.text(Field::A116);
    fields.notes = form.text(Field::ProjectNotes);
    fields.transformerDataMode = std::max(0, form.selectedIndex(Field::KVA_ISC));
    fields.autoLoadChecked = form.isChecked(Field::cbMinUserTransformerLoad);
    fields.pcc1Enabled = state.Pcc1Enabled;
    fields.powerUnitKw = state.PowerUnitKW;
    return fields;
}

} // namespace quillon
