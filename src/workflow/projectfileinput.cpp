/*
 * Gathers what the project file needs from the input form and the program state, and says which
 * controls belong to that file. CollectProjectFileFields copies the supply, limit and pre-existing
 * field texts, the notes, the data mode, the automatic load box and two state flags into one
 * ProjectFileFields value for the writer. IsProjectFileControl checks a control name against a
 * fixed list made of those same controls plus the customer and utility header texts.
 */
#include "workflow/projectfileinput.h"

#include "core/globalstate.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"

#include <QStringList>

#include <algorithm>

namespace quillon {

// Each field is taken as its raw text, not parsed, so an entry such as "12,5" or "abc" reaches the
// writer exactly as typed.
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
    // A negative selected index is stored as 0, so the file always holds a mode of 0 or higher.
    fields.transformerDataMode = std::max(0, form.selectedIndex(Field::KVA_ISC));
    fields.autoLoadChecked = form.isChecked(Field::cbMinUserTransformerLoad);
    // Both flags come from the program state. The PCC1_ENABLE check box itself is not read here,
    // although it is in the control list below.
    fields.pcc1Enabled = state.Pcc1Enabled;
    fields.powerUnitKw = state.PowerUnitKW;
    return fields;
}

// The list is built once, on the first call. The match is exact and case-sensitive, so "a101" is
// not a project file control when the field name is "A101".
bool IsProjectFileControl(const QString& name)
{
    // The controls CollectProjectFileFields reads, and the header texts that
    // StoreHeaderFields takes into the header the writer formats.
    static const QStringList controls{
        Field::A101,        Field::A102,
        Field::A103,        Field::A104,
        Field::A105,        Field::A106D,
        Field::A107,        Field::A108,
        Field::A111D,       Field::A120,
        Field::A114,        Field::A115,
        Field::A116,        Field::ProjectNotes,
        Field::KVA_ISC,     Field::cbMinUserTransformerLoad,
        Field::PCC1_ENABLE, Field::ProjectName,
        Field::ContactFor,  Field::Companyfor,
        Field::Titlefor,    Field::AddressFor,
        Field::CityFor,     Field::StateFor,
        Field::ZipFor,      Field::CountryFor,
        Field::AreaCodeFor, Field::TelFor,
        Field::FaxFor,      Field::EmailFor,
        Field::UtilityName,
    };
    return controls.contains(name);
}

} // namespace quillon
