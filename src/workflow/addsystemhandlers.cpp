/*
 * Event handlers for the Add System view. connect registers them on the form: a series change,
 * configuration radio clicks and list changes, and the exits of the motor power, efficiency and
 * count fields. The series list and the configuration controls keep each other consistent.
 * cbDriveSeriesChange picks and enables configurations for a series, and AppTypeChange2 moves the
 * series to fit the configuration, applies the 30 HP preset and reruns the drive lookup. State
 * shared between calls: the Enter methods snapshot the field value that the matching Exit compares
 * against, m_efficiencyEdited stops the efficiency estimate from overwriting a value the user
 * changed, and m_lastConfigurationClass lets the preset react only to a change of class.
 */
#include "workflow/addsystemhandlers.h"

#include "calc/configurationcodes.h"
#include "calc/driveselection.h"
#include "calc/systemtype.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "core/units.h"
#include "workflow/addsystemview.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/keyfilters.h"
#include "workflow/recalculation.h"
#include "workflow/systemname.h"
#include "workflow/systemrecordtransfer.h"
#include "workflow/systemslisthooks.h"
#include "workflow/workflowcontext.h"

#include <utility>

namespace quillon {

namespace F = AddSystemField;

namespace {

// Text written back to a field is cut to this many characters after formatting.
constexpr int kFieldTextLength = 10;
// Motor power limit of the view: 2000 HP, or HpToKw(2000) = 1492 kW.
constexpr double kMaxMotorPowerHp = 2000.0;

// Series list items (see DriveSeriesItems).
enum SeriesItem : int {
    // The enumerators are the list's item indices, and their order matters: AppTypeChange2 treats
    // Dunmar through Morvik as one range.
    kLinearItem = 0,
    kDunmarItem,
    kHolvekItem,
    kTalvenItem,
    kMorvikItem,
    kSerrinItem
};

// The configuration controls whose enabled state the series decides; the static list is built once
// on first use.
const QStringList& configurationControls()
{
    static const QStringList names{F::PULSE06,       F::ACLINKBOX,      F::PULSE12,  F::PULSE18,
                                   F::ACLINKBOX_12P, F::rbMatrixSystem, F::DCLINKBOX};
    return names;
}

// The number a field holds; `fallback` when its text is not one.
double fieldNumber(const FormModel& form, const QString& field, double fallback)
{
    const ParsedNumber parsed = parseReal(QStringView(form.text(field)));
    // The parsed value counts only when errorPosition is 0; any other result, such as empty or
    // partly numeric text, gives the fallback.
    return parsed.errorPosition == 0 ? parsed.value : fallback;
}

} // namespace

AddSystemViewHandlers::AddSystemViewHandlers(WorkflowContext& ctx, UserInteraction& ui,
                                             const SystemsListHooks& hooks)
    : m_ctx(ctx), m_ui(ui), m_hooks(hooks)
{
}

void AddSystemViewHandlers::connect()
{
    FormModel& form = m_ctx.form;
    form.setChangeHandler(F::cbDriveSeries, [this] { cbDriveSeriesChange(); });
    for (const QString& radio :
         {F::LINEARLOAD, F::PULSE06, F::PULSE12, F::PULSE18, F::rbMatrixSystem})
        form.setClickHandler(radio, [this] { AppTypeChange2(); });
    for (const QString& list : {F::DCLINKBOX, F::ACLINKBOX, F::ACLINKBOX_12P})
        form.setChangeHandler(list, [this] { AppTypeChange2(); });
    form.setExitHandler(Field::A109, [this] { A109Exit(); });
    form.setExitHandler(Field::A112, [this] { A112Exit(); });
    form.setExitHandler(Field::A110, [this] { A110Exit(); });
    // The count field accepts only the keys that digitKeyAllowed passes.
    form.setKeyFilter(Field::A110, digitKeyAllowed);
}

void AddSystemViewHandlers::cbDriveSeriesChange()
{
    FormModel& form = m_ctx.form;
    // All six pictures are hidden first, so that exactly one shows after the series changes.
    for (int panel = 0; panel <= 5; ++panel)
        form.setVisible(F::seriesPictureName(panel), false);

    // Each series shows the picture numbered by its code.
    const int item = form.selectedIndex(F::cbDriveSeries);
    const bool known = item >= kLinearItem && item <= kSerrinItem;
    form.setVisible(F::seriesPictureName(GetSeriesCode(item)), true);

    // An empty list disables every configuration control, as for a linear load or an unknown item.
    QStringList enabled;
    QString checked;
    switch (item) {
    case kLinearItem:
        checked = F::LINEARLOAD;
        break;
    case kDunmarItem:
        checked = F::PULSE06;
        enabled = {F::PULSE06, F::ACLINKBOX,     F::PULSE12,
                   F::PULSE18, F::ACLINKBOX_12P, F::DCLINKBOX};
        break;
    case kHolvekItem:
        checked = F::PULSE06;
        enabled = {F::PULSE06, F::ACLINKBOX, F::DCLINKBOX};
        break;
    case kTalvenItem:
    case kMorvikItem:
        // A 12- or 18-pulse configuration stays; only a matrix or linear one
        // becomes a 6-pulse drive.
        if (form.isChecked(F::rbMatrixSystem) || form.isChecked(F::LINEARLOAD))
            checked = F::PULSE06;
        enabled = {F::PULSE06, F::ACLINKBOX,     F::PULSE12,
                   F::PULSE18, F::ACLINKBOX_12P, F::DCLINKBOX};
        break;
    case kSerrinItem:
        checked = F::rbMatrixSystem;
        enabled = {F::rbMatrixSystem};
        break;
    default:
        checked = F::LINEARLOAD;
        break;
    }
    // checked stays empty only for Talven or Morvik when a 12- or 18-pulse choice is kept.
    if (!checked.isEmpty())
        form.setChecked(checked, true); // runs AppTypeChange2 when it was not checked

    // Without a series item the matrix button and the DC-link list keep
    // their state.
    const QStringList& controls = configurationControls();
    // For example, with no item selected (-1) the default case checks LINEARLOAD and the five
    // other controls are disabled.
    for (const QString& name : controls) {
        if (!known && (name == F::rbMatrixSystem || name == F::DCLINKBOX))
            continue;
        form.setEnabled(name, enabled.contains(name));
    }
    // Called again in any case, because setChecked reaches AppTypeChange2 only when the button
    // changes, and the lookup must still see the new enabled states.
    AppTypeChange2();
}

void AddSystemViewHandlers::AppTypeChange2()
{
    FormModel& form = m_ctx.form;
    const int item = form.selectedIndex(F::cbDriveSeries);
    // The series follows the configuration (selected from code: the series
    // rules do not run).
    if (form.isChecked(F::PULSE06)) {
        // For example, with Serrin (5) selected and 6-pulse checked, the series becomes Dunmar
        // (1); a 12- or 18-pulse choice leaves the series alone.
        if (item < kDunmarItem || item > kMorvikItem)
            form.setSelectedIndex(F::cbDriveSeries, kDunmarItem);
    } else if (form.isChecked(F::rbMatrixSystem)) {
        form.setSelectedIndex(F::cbDriveSeries, kSerrinItem);
    } else if (form.isChecked(F::LINEARLOAD)) {
        form.setSelectedIndex(F::cbDriveSeries, kLinearItem);
    }

    // 30 HP rule: a switch to a 6-pulse drive of at most 30 HP (the power
    // rounded half to even) presets a 3 % DC-link choke and no AC reactor.
    if (form.isChecked(F::PULSE06) && m_lastConfigurationClass != 1 &&
        RoundHalfEven(motorPowerHp()) <= 30) {
        form.setSelectedIndex(F::DCLINKBOX, 1);
        form.setSelectedIndex(F::ACLINKBOX, 0);
    }

    // Recorded after the preset check, so the next call compares against the class this call saw.
    rememberConfigurationClass();
    GetApplicationType(form); // captions the efficiency field
    RunDriveLookup(m_ctx);
}

void AddSystemViewHandlers::AppTypeChange()
{
    const int current = m_ctx.state.CurrentSystem;
    // A missing InputsReady hook counts as ready; the record is stored and recalculated only for a
    // valid current system, but the drive lookup runs in every case.
    const bool ready = !m_hooks.InputsReady || m_hooks.InputsReady();
    if (ready && IsValidSystemIndex(m_ctx.state, current)) {
        Update_Record_System(m_ctx, current);
        Calculate_Single_System(m_ctx, current);
        runHook(m_hooks.ShowSystemResults, current);
    }
    RunDriveLookup(m_ctx);
}

void AddSystemViewHandlers::A109Enter()
{
    // Stored as a single-precision value, so the exit compares it exactly with the clamped value
    // that clampField returns.
    m_motorPowerOnEnter = toSingle(fieldNumber(m_ctx.form, Field::A109, 0.0));
}

void AddSystemViewHandlers::A112Enter()
{
    m_efficiencyOnEnter = toSingle(fieldNumber(m_ctx.form, Field::A112, 0.0));
}

float AddSystemViewHandlers::clampField(const QString& field, double minimum, double maximum,
                                        int decimals)
{
    // Text that does not parse counts as 0 and is then raised to the minimum when the minimum is
    // above 0. For example, 2500 against a maximum of 2000 beeps and shows 2000 at the parameter's
    // decimals.
    const float value = toSingle(fieldNumber(m_ctx.form, field, 0.0));
    float shown = value;
    if (value > toSingle(maximum)) {
        m_ui.beep();
        shown = toSingle(maximum);
    } else if (value < toSingle(minimum)) {
        m_ui.beep();
        shown = toSingle(minimum);
    }
    m_ctx.form.setText(field, formatPlain(double(shown), decimals).left(kFieldTextLength));
    return shown;
}

void AddSystemViewHandlers::A109Exit()
{
    const ParameterDefinition& parameter = m_ctx.state.Parameters[Param::MotorPower];
    const double maximum = m_ctx.state.PowerUnitKW ? HpToKw(kMaxMotorPowerHp) : kMaxMotorPowerHp;
    const float power = clampField(Field::A109, double(parameter.minimum), maximum,
                                   rangeCheckDecimals(parameter.resolution));
    // exchange clears the snapshot, so an exit with no Enter before it always counts as a change.
    // An unchanged power returns early and keeps the list choices and the efficiency flag.
    const std::optional<float> onEnter = std::exchange(m_motorPowerOnEnter, std::nullopt);
    if (onEnter && *onEnter == power)
        return;

    FormModel& form = m_ctx.form;
    if (form.isChecked(F::PULSE06)) {
        // A changed power resets the 6-pulse DC-link choice, and AppTypeChange2 then applies its
        // own preset rules.
        form.setSelectedIndex(F::DCLINKBOX, 0);
        AppTypeChange2();
    }
    // The flag is cleared first so that the new estimate replaces whatever efficiency was shown.
    m_efficiencyEdited = false;
    RunDriveLookup(m_ctx);
    EstimateEfficiency();
}

void AddSystemViewHandlers::A112Exit()
{
    const ParameterDefinition& parameter = m_ctx.state.Parameters[Param::Efficiency];
    const float efficiency =
        clampField(Field::A112, double(parameter.minimum), double(parameter.maximum),
                   rangeCheckDecimals(parameter.resolution));
    const std::optional<float> onEnter = std::exchange(m_efficiencyOnEnter, std::nullopt);
    // Any change, or an exit with no snapshot, marks the efficiency as the user's own, and from
    // then on InitializeDriveLookup keeps it.
    if (!onEnter || *onEnter != efficiency)
        m_efficiencyEdited = true;
    AppTypeChange2();
}

void AddSystemViewHandlers::A110Exit()
{
    const ParameterDefinition& parameter = m_ctx.state.Parameters[Param::SystemCount];
    clampField(Field::A110, double(parameter.minimum), double(parameter.maximum),
               rangeCheckDecimals(parameter.resolution));
}

void AddSystemViewHandlers::EstimateEfficiency()
{
    const bool linear = m_ctx.form.isChecked(F::LINEARLOAD);
    // Overwrites the field; callers decide beforehand whether the user's value should survive.
    m_ctx.form.setText(Field::A112, quillon::EstimateEfficiency(linear, motorPowerHp()));
}

void AddSystemViewHandlers::InitializeDriveLookup()
{
    // Once the user has set the efficiency, only the lookup runs and the field keeps its value.
    if (m_efficiencyEdited) {
        RunDriveLookup(m_ctx);
        return;
    }
    GlobalState& state = m_ctx.state;
    if (state.DriveCount >= 1) {
        // The lookup for a linear load of no series: it shows no drive and
        // no "not found" label.
        FormModel& form = m_ctx.form;
        DriveQuery query;
        // A voltage that does not parse as an integer is queried as 0.
        query.voltageV = parseInt32(QStringView(form.text(Field::A106D))).value_or(0);
        query.motorPowerHp = motorPowerHp();
        const DriveMatch match = FindMatchingDrives(state, query);
        // On a match the drive is read from the database at the candidates' lastFound index; with
        // no match the part number is cleared and the DC-link label hidden.
        const INVERTER_REC* drive =
            match.found ? &state.DriveDatabase[std::size_t(state.Candidates.current.lastFound)]
                        : nullptr;
        form.setText(F::CatNumber, drive ? drive->PN : QString());
        form.setEnabled(F::CatNumber, false);
        form.setVisible(F::DCLINK_LABEL, drive && drive->DCLINK);
        form.setVisible(F::NOT_FOUND, false);
    }
    EstimateEfficiency();
}

void AddSystemViewHandlers::rememberConfigurationClass()
{
    const int configurationClass = ConfigurationClass(ReadConfigurationControls(m_ctx.form).radio);
    // A negative class is treated as no known configuration and keeps the previous class.
    if (configurationClass >= 0)
        m_lastConfigurationClass = configurationClass;
}

double AddSystemViewHandlers::motorPowerHp() const
{
    // When the field is not a number, the stored motor power parameter is used; the result is
    // always in HP, converted from kW when the power unit is kW, so the 30 HP rule and the lookup
    // compare like with like.
    const double fallback = double(m_ctx.state.Parameters.value(Param::MotorPower));
    const double power = fieldNumber(m_ctx.form, Field::A109, fallback);
    return m_ctx.state.PowerUnitKW ? KwToHp(power) : power;
}

} // namespace quillon
