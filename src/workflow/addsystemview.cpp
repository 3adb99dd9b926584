/*
 * Builds the Add System view's controls in their start-up state and converts between the form's
 * controls and the calc layer's configuration codes: the checked radio and the reactor-list
 * indexes become a ConfigurationControls value and an application type, and back again. One fixed
 * table pairs each configuration radio with its control name, so reading and writing walk the same
 * order. RunDriveLookup collects supply voltage, frequency, series, application type, motor power
 * and efficiency from the form into a DriveQuery, passes it to FindMatchingDrives and shows the
 * result. Set_Application_Type and SeriestoVFDSystem can set off the controls' own change
 * handling, so callers should expect handlers to run.
 */
#include "workflow/addsystemview.h"

#include "core/globalstate.h"
#include "core/numberformat.h"
#include "core/units.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/keyfilters.h"
#include "workflow/workflowcontext.h"

#include <array>

namespace quillon {

namespace F = AddSystemField;

namespace {

// Passed to addText as the length of the system name field.
constexpr int kNameLength = 45;
constexpr int kCatalogFieldLength = 45;

// The name refers to one of the AddSystemField inline strings, which have static storage, so the
// reference stays valid for the life of the program.
struct RadioName
{
    ConfigurationRadio radio;
    const QString& name;
};

// Built on the first call. The order matters: ReadConfigurationControls reports the first checked
// radio in this order.
const std::array<RadioName, 5>& radioNames()
{
    static const std::array<RadioName, 5> names{{
        {ConfigurationRadio::LinearLoad, F::LINEARLOAD},
        {ConfigurationRadio::Pulse06, F::PULSE06},
        {ConfigurationRadio::Pulse12, F::PULSE12},
        {ConfigurationRadio::Pulse18, F::PULSE18},
        {ConfigurationRadio::Matrix, F::rbMatrixSystem},
    }};
    return names;
}

QStringList reactorItems()
{
    return {QStringLiteral("No"), QStringLiteral("3%"), QStringLiteral("5%")};
}

// The whole-number value of a field's text; `fallback` when it is not a number.
double fieldValue(const FormModel& form, const QString& name, double fallback)
{
    const ParsedNumber parsed = parseReal(QStringView(form.text(name)));
    // Only errorPosition 0 counts as a full parse; any other position gives the fallback.
    return parsed.errorPosition == 0 ? parsed.value : fallback;
}

} // namespace

QString AddSystemField::seriesPictureName(int panel)
{
    // The field width of 2 with '0' fill is a minimum: panel 3 gives "SYSTEM03", and 123 would
    // give "SYSTEM123".
    return QStringLiteral("SYSTEM%1").arg(panel, 2, 10, QLatin1Char('0'));
}

void AddSystemViewControls(FormModel& form, bool driveDatabaseEmpty)
{
    form.addText(F::SystemIndentification, kNameLength).keyFilter = textKeyAllowed;
    form.addList(F::cbDriveSeries, DriveSeriesItems(), false);
    form.setSelectedIndex(F::cbDriveSeries, 0);

    // Hidden, yet it is the radio checked further down, so a fresh view reports a linear load.
    form.addRadio(F::LINEARLOAD, F::ConfigurationGroup, QStringLiteral("Linear Load ")).visible =
        false;
    form.addRadio(F::PULSE06, F::ConfigurationGroup,
                  QStringLiteral("6 Pulse System with external"));
    form.addList(F::DCLINKBOX, reactorItems(), false);
    form.addList(F::ACLINKBOX, reactorItems(), false);
    form.addRadio(F::PULSE12, F::ConfigurationGroup, QStringLiteral("12 Pulse System with "));
    form.addList(F::ACLINKBOX_12P, {QStringLiteral("No"), QStringLiteral("3%")}, false);
    form.addRadio(F::PULSE18, F::ConfigurationGroup, QStringLiteral("18 Pulse System"));
    form.addRadio(F::rbMatrixSystem, F::ConfigurationGroup, QStringLiteral("Matrix System"));
    for (const QString& list : {F::DCLINKBOX, F::ACLINKBOX, F::ACLINKBOX_12P})
        form.setSelectedIndex(list, 0);
    form.control(F::LINEARLOAD).checked = true;

    // One picture panel per series list item. Only item 0's panel starts visible, which matches
    // the series selected above.
    for (int panel = 0; panel <= 5; ++panel)
        form.addPanel(F::seriesPictureName(panel)).visible = panel == 0;

    form.addPanel(F::POWER_LABEL_01).text = QStringLiteral("HP");
    form.addPanel(F::Motor_Factor_Efficiency).text = QStringLiteral("Power Factor:");
    form.addText(F::CatNumber, kCatalogFieldLength).keyFilter = textKeyAllowed;
    FormControl& choke = form.addPanel(F::DCLINK_LABEL);
    choke.text = QStringLiteral("(Drive has integrated DC-Link Choke)");
    choke.visible = false;
    FormControl& notFound = form.addPanel(F::NOT_FOUND);
    notFound.text = QStringLiteral("Unable to find a drive that matches required system "
                                   "configuration for motor data specified!");
    notFound.visible = false;
    FormControl& noDatabase = form.addPanel(F::NOT_FOUND2);
    noDatabase.text = QStringLiteral("Drive database file could not be found.");
    noDatabase.visible = driveDatabaseEmpty;
}

ConfigurationControls ReadConfigurationControls(const FormModel& form)
{
    ConfigurationControls controls;
    // If no radio is checked, controls.radio keeps the default of ConfigurationControls.
    for (const RadioName& radio : radioNames()) {
        if (form.isChecked(radio.name)) {
            controls.radio = radio.radio;
            break;
        }
    }
    controls.dcLinkIndex = form.selectedIndex(F::DCLINKBOX);
    controls.acLinkIndex = form.selectedIndex(F::ACLINKBOX);
    controls.acLink12Index = form.selectedIndex(F::ACLINKBOX_12P);
    return controls;
}

std::int32_t GetApplicationType(FormModel& form)
{
    const ConfigurationControls controls = ReadConfigurationControls(form);
    form.setText(F::Motor_Factor_Efficiency, EfficiencyCaption(controls.radio));
    return GetApplicationType(controls);
}

void Set_Application_Type(FormModel& form, std::int32_t applicationType)
{
    const ConfigurationControls target =
        Set_Application_Type(ReadConfigurationControls(form), applicationType);
    // The lists are reset before the radio is checked. Any click handling that setChecked runs
    // therefore sees every list on "No". The target indexes are applied only after that.
    for (const QString& list : {F::DCLINKBOX, F::ACLINKBOX, F::ACLINKBOX_12P})
        form.setSelectedIndex(list, 0);
    for (const RadioName& radio : radioNames()) {
        if (radio.radio == target.radio)
            form.setChecked(radio.name, true); // runs the click handling when it was not checked
    }
    form.setSelectedIndex(F::DCLINKBOX, target.dcLinkIndex);
    form.setSelectedIndex(F::ACLINKBOX, target.acLinkIndex);
    form.setSelectedIndex(F::ACLINKBOX_12P, target.acLink12Index);
}

std::int32_t GetSeriesCode(const FormModel& form)
{
    return GetSeriesCode(form.selectedIndex(F::cbDriveSeries));
}

void SeriestoVFDSystem(FormModel& form, std::int32_t seriesCode)
{
    // A code with no list item leaves the selection unchanged. The change handler still runs in
    // both cases, because selecting from code does not run it.
    if (const auto item = SeriestoVFDSystem(seriesCode))
        form.setSelectedIndex(F::cbDriveSeries, *item);
    if (const auto& change = form.control(F::cbDriveSeries).onChange)
        change();
}

DriveMatch RunDriveLookup(WorkflowContext& ctx)
{
    // Returns a default DriveMatch and leaves every control untouched.
    if (ctx.state.DriveCount < 1)
        return {}; // the database label and the editable catalog field stay

    FormModel& form = ctx.form;
    DriveQuery query;
    // A voltage that is not an integer is sent as 0.
    query.voltageV = parseInt32(QStringView(form.text(Field::A106D))).value_or(0);
    // Text that is not a number is read as 60 Hz before rounding to whole hertz.
    query.frequencyHz = std::int32_t(RoundHalfEven(fieldValue(form, Field::A111D, 60.0)));
    query.seriesCode = GetSeriesCode(form);
    query.applicationType = GetApplicationType(form);
    const double power = fieldValue(form, Field::A109, 0.0);
    // The query is always in horsepower; a kW entry is converted first.
    query.motorPowerHp = ctx.state.PowerUnitKW ? KwToHp(power) : power;
    // The lookup made from the view adjusts with the view's efficiency field.
    const ParsedNumber efficiency = parseReal(QStringView(form.text(Field::A112)));
    // If the text does not parse, query.efficiency keeps its default.
    if (efficiency.errorPosition == 0)
        query.efficiency = efficiency.value;

    const DriveMatch match = FindMatchingDrives(ctx.state, query);
    if (match.found) {
        // The matched drive is read from the candidate state that FindMatchingDrives leaves in
        // ctx.state, not from the returned match.
        const INVERTER_REC& drive =
            ctx.state.DriveDatabase[std::size_t(ctx.state.Candidates.current.lastFound)];
        form.setText(F::CatNumber, drive.PN);
        // A found drive fixes the catalog number, so the field is locked.
        form.setEnabled(F::CatNumber, false);
        form.setVisible(F::DCLINK_LABEL, drive.DCLINK);
        form.setVisible(F::NOT_FOUND, false);
        // The drive has its own choke: no external one.
        if (match.dropExternalDcLinkChoke && form.selectedIndex(F::DCLINKBOX) != 0)
            form.setSelectedIndex(F::DCLINKBOX, 0);
    } else if (query.applicationType == kAtpLinearLoad) {
        // A linear load with no drive is not reported as not found: the field is cleared and
        // locked, and both labels are hidden.
        form.setText(F::CatNumber, QString());
        form.setEnabled(F::CatNumber, false);
        form.setVisible(F::DCLINK_LABEL, false);
        form.setVisible(F::NOT_FOUND, false);
    } else {
        // For any other miss the catalog field is cleared but left editable, and the not-found
        // label is shown.
        form.setText(F::CatNumber, QString());
        form.setEnabled(F::CatNumber, true);
        form.setVisible(F::DCLINK_LABEL, false);
        form.setVisible(F::NOT_FOUND, true);
    }
    return match;
}

} // namespace quillon
