/*
 * Moves the supply page's values between the form, the project header and the supply data. Reading
 * parses each field and keeps the old value for any text that is not a finite number. Transferring
 * writes each header value into its parameter, its field and the supply data, and chooses list
 * entries by band. The Restore button and the dedicated transformer box reset fields to defaults
 * and run the recalculation hooks. ConnectSupplyPage binds those two clicks to the context by
 * reference.
 */
#include "workflow/supplyinput.h"

#include "calc/harmonicengine.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "files/settingsstore.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/workflowcontext.h"

#include <cmath>

namespace quillon {

namespace {

// The number in a field, when its text is one.
bool fieldNumber(const FormModel& form, const QString& field, double& value)
{
    // Only a parse with error position zero and a value still finite in single precision counts as
    // a number. Otherwise value stays untouched and the function returns false.
    const ParsedNumber parsed = parseReal(QStringView(form.text(field)));
    if (parsed.errorPosition != 0 || !std::isfinite(toSingle(parsed.value)))
        return false;
    value = parsed.value;
    return true;
}

void readInto(const FormModel& form, const QString& field, float& target)
{
    double value = 0.0;
    // When fieldNumber refuses the text, target keeps its previous value.
    if (fieldNumber(form, field, value))
        target = toSingle(value);
}

// Half to even; values this large are whole numbers already.
double roundFrequency(double hz)
{
    // Ties go to the even neighbour: 59.5 and 60.5 both give 60, and 50.5 gives 50. Values of size
    // 1e15 and above pass through unrounded.
    return std::fabs(hz) < 1e15 ? double(RoundHalfEven(hz)) : hz;
}

// A header value into its parameter and its field.
void showValue(WorkflowContext& ctx, int parameter, const QString& field, double value,
               int decimals)
{
    // The parameter gets the single-precision value and the field gets the text with the given
    // decimals. For example, the utility impedance is shown with 2 decimals and the frequency with
    // 0.
    ctx.state.Parameters[parameter].value = toSingle(value);
    ctx.form.setText(field, formatPlain(value, decimals));
}

// The entry of the PCC2 voltage list for a secondary voltage.
QString serviceVoltageEntry(float voltageV)
{
    // The bands are closed at the top: 200 gives "200" and 200.5 gives "208"; 220 gives "230" and
    // 500 gives "480". Any voltage above 528 or below 176 falls through to "575".
    if (voltageV >= 176.0f && voltageV <= 200.0f)
        return QStringLiteral("200");
    if (voltageV > 200.0f && voltageV <= 208.0f)
        return QStringLiteral("208");
    if (voltageV > 208.0f && voltageV <= 230.0f)
        return QStringLiteral("230");
    if (voltageV > 230.0f && voltageV <= 240.0f)
        return QStringLiteral("240");
    if (voltageV > 240.0f && voltageV <= 380.0f)
        return QStringLiteral("380");
    if (voltageV > 380.0f && voltageV <= 415.0f)
        return QStringLiteral("415");
    if (voltageV > 415.0f && voltageV <= 460.0f)
        return QStringLiteral("460");
    if (voltageV > 460.0f && voltageV <= 528.0f)
        return QStringLiteral("480");
    return QStringLiteral("575");
}

void restoreUtilityTransformer(FormModel& form)
{
    // The utility transformer defaults, shared by Restore and by clearing the dedicated
    // transformer box.
    form.setText(Field::A101, QStringLiteral("50000"));
    form.setText(Field::A102, QStringLiteral("13800"));
    form.setText(Field::A103, QStringLiteral("8.00"));
    form.setText(Field::A104, QStringLiteral("10000"));
}

} // namespace

void ReadSupplyInputs(WorkflowContext& ctx)
{
    const FormModel& form = ctx.form;
    SupplyData& supply = ctx.state.Supply;
    // Each value is read on its own, so one bad field does not stop the others.
    readInto(form, Field::A101, supply.utilityKva);
    readInto(form, Field::A102, supply.utilitySecondaryV);
    readInto(form, Field::A103, supply.utilityImpedancePct);
    readInto(form, Field::A104, supply.utilityShortCircuitA);
    readInto(form, Field::A105, supply.serviceKva);
    readInto(form, Field::A106D, supply.serviceSecondaryV);
    readInto(form, Field::A107, supply.serviceImpedancePct);
    readInto(form, Field::A108, supply.serviceShortCircuitA);
    double value = 0.0;
    // The frequency is rounded before it is stored, so 59.6 becomes 60.
    if (fieldNumber(form, Field::A111D, value))
        supply.sourceFrequencyHz = toSingle(roundFrequency(value));
    if (fieldNumber(form, Field::A120, value))
        supply.autoLoadLevelPct = value;
    // The short-circuit data mode rates the transformers from Isc and %Z;
    // the hidden kVA fields belong to the other mode and are never shown or
    // reported as the ratings in force.
    if (form.selectedIndex(Field::KVA_ISC) >= 1) {
        DerivedSupply derived;
        DeriveSupply(supply, 1, derived);
    }
}

void TransferHeaderToInputs(WorkflowContext& ctx)
{
    const ProjectHeader& image = ctx.state.HeaderImage;
    FormModel& form = ctx.form;
    SupplyData& supply = ctx.state.Supply;

    form.setText(Field::ProjectName, image.projectName);
    form.setText(Field::ContactFor, image.contact);
    form.setText(Field::Companyfor, image.company);
    form.setText(Field::Titlefor, image.title);
    form.setText(Field::AddressFor, image.address);
    form.setText(Field::CityFor, image.city);
    form.setText(Field::StateFor, image.state);
    form.setText(Field::ZipFor, image.zip);
    form.setText(Field::CountryFor, image.country);
    form.setText(Field::AreaCodeFor, image.telArea);
    form.setText(Field::TelFor, image.telNumber);
    form.setText(Field::FaxFor, image.faxNumber);
    form.setText(Field::EmailFor, image.email);
    form.setText(Field::UtilityName, image.utilityName);

    showValue(ctx, Param::UtilityKva, Field::A101, image.utilityKva, 0);
    showValue(ctx, Param::UtilitySecondaryV, Field::A102, image.utilitySecondaryV, 0);
    showValue(ctx, Param::UtilityShortCircuit, Field::A104, image.utilityShortCircuitA, 0);
    showValue(ctx, Param::ServiceKva, Field::A105, image.serviceKva, 0);
    showValue(ctx, Param::ServiceShortCircuit, Field::A108, image.serviceShortCircuitA, 0);
    showValue(ctx, Param::UtilityImpedancePct, Field::A103, image.utilityImpedancePct, 2);
    showValue(ctx, Param::ServiceImpedancePct, Field::A107, image.serviceImpedancePct, 2);
    showValue(ctx, Param::ServiceSecondaryV, Field::A106, image.serviceSecondaryV, 0);
    // The hidden A111 follows the list, so that storing the fields keeps the
    // opened frequency.
    showValue(ctx, Param::SourceFrequency, Field::A111, image.sourceFrequencyHz, 0);
    form.setText(Field::A111D, formatPlain(image.sourceFrequencyHz, 0));
    showValue(ctx, Param::AutoLoadLevel, Field::A120, image.autoLoadLevelPct, 1);
    // The supply data copies the header values directly. Only the frequency is rounded half to
    // even here, as ReadSupplyInputs does for the list.
    supply.utilityKva = image.utilityKva;
    supply.utilitySecondaryV = image.utilitySecondaryV;
    supply.utilityImpedancePct = image.utilityImpedancePct;
    supply.utilityShortCircuitA = image.utilityShortCircuitA;
    supply.serviceKva = image.serviceKva;
    supply.serviceSecondaryV = image.serviceSecondaryV;
    supply.serviceImpedancePct = image.serviceImpedancePct;
    supply.serviceShortCircuitA = image.serviceShortCircuitA;
    supply.sourceFrequencyHz = toSingle(roundFrequency(image.sourceFrequencyHz));
    supply.autoLoadLevelPct = image.autoLoadLevelPct;

    // The list entry is chosen by voltage band, while the hidden A106 keeps the header voltage: a
    // header 220 V shows "230" in the list.
    form.setText(Field::A106D, serviceVoltageEntry(image.serviceSecondaryV));

    // Mode 1 and anything above select the second entry; a negative mode
    // falls back to the first rather than to no selection.
    form.setSelectedIndex(Field::KVA_ISC, image.transformerDataMode >= 1 ? 1 : 0);

    form.setChecked(Field::cbMinUserTransformerLoad, ctx.state.AutoLoadEnabled);

    // The pre-existing system values of Step 5 also go into their parameters as well as their
    // fields.
    showValue(ctx, Param::PreExistingVthd, Field::A114, image.preExistingVthdPct, 1);
    showValue(ctx, Param::PreExistingIthd, Field::A115, image.preExistingIthdPct, 1);
    showValue(ctx, Param::PreExistingRmsCurrent, Field::A116, image.preExistingRmsCurrentA, 0);

    form.setText(Field::ProjectNotes, ctx.state.ProjectNotes);
}

void BitBtn9Click(WorkflowContext& ctx)
{
    FormModel& form = ctx.form;
    form.setText(Field::UtilityName, QString());
    restoreUtilityTransformer(form);
    for (const QString& field : {Field::A114, Field::A115, Field::A117, Field::A118})
        form.setText(field, QStringLiteral("0.0"));
    form.setText(Field::A116, QStringLiteral("0"));
    form.setText(Field::A119, QStringLiteral("0"));
    form.setText(Field::A105, QStringLiteral("1500"));
    // The secondary voltage cannot change under existing systems.
    if (ctx.state.SystemCount == 0) {
        form.setText(Field::A106, QStringLiteral("480"));
        form.setText(Field::A106D, QStringLiteral("480"));
    }
    form.setText(Field::A107, QStringLiteral("5.75"));
    form.setText(Field::A108, QStringLiteral("10000"));
    form.setText(Field::A111, QStringLiteral("60"));
    form.setText(Field::A111D, QStringLiteral("60"));
    // Index 0 is the kVA mode. The KVA_ISCChange hook then relabels and re-checks the fields for
    // that mode before the full recalculation.
    form.setSelectedIndex(Field::KVA_ISC, 0);
    runHook(ctx.hooks.KVA_ISCChange);
    runHook(ctx.hooks.RecalculateAll);
}

void ApplySupplyEnabling(WorkflowContext& ctx)
{
    FormModel& form = ctx.form;
    // A120 follows the box as the form shows it, while the utility fields follow the stored
    // Pcc1Enabled rather than the PCC1_ENABLE box.
    form.setEnabled(Field::A120, form.isChecked(Field::cbMinUserTransformerLoad));
    for (const QString& field :
         {Field::pnlStep2HidePcc1, Field::A101, Field::A102, Field::A103, Field::A104})
        form.setEnabled(field, ctx.state.Pcc1Enabled);
}

void PCC1_ENABLEClick(WorkflowContext& ctx)
{
    // The box is read before ApplyPcc1Choice. When it was cleared, the utility fields get their
    // defaults and everything is recalculated with them.
    const bool enabled = ctx.form.isChecked(Field::PCC1_ENABLE);
    ApplyPcc1Choice(ctx);
    if (!enabled) {
        restoreUtilityTransformer(ctx.form);
        runHook(ctx.hooks.RecalculateAll);
    }
    // The PCC2 texts are updated in both cases, after Pcc1Enabled has changed.
    runHook(ctx.hooks.UpdatePcc2Texts);
}

void ApplyPcc1Choice(WorkflowContext& ctx)
{
    FormModel& form = ctx.form;
    const bool enabled = form.isChecked(Field::PCC1_ENABLE);
    ctx.state.Pcc1Enabled = enabled;
    runHook(ctx.hooks.Pcc1OptionChanged, enabled);
    // Without a settings store the choice is kept only in the state. With one, the store is
    // opened, written and closed at each click.
    if (ctx.settings) {
        ctx.settings->Open();
        ctx.settings->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L51"), enabled);
        ctx.settings->Close();
    }

    for (const QString& field :
         {Field::pnlStep2HidePcc1, Field::A101, Field::A102, Field::A103, Field::A104})
        form.setEnabled(field, enabled);
}

void ConnectSupplyPage(WorkflowContext& ctx)
{
    ctx.form.setClickHandler(Field::PCC1_ENABLE, [&ctx] { PCC1_ENABLEClick(ctx); });
    ctx.form.setClickHandler(Field::BitBtn9, [&ctx] { BitBtn9Click(ctx); });
}

} // namespace quillon
