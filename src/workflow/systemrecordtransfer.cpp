/*
 * Moves one system record between the Add System view and the system table. Update_Record_System
 * first calls set_fields to pull the form's fields into the parameters. It then fills the record
 * from the form and parameters, keeping a copy in SystemBackup so it can tell whether the
 * definition changed. Transfer_Record_To_System goes the other way: it sets the view's controls
 * and the motor power, count and efficiency parameters from the record. Both keep HP and kW
 * consistent by recomputing whichever unit is not the one shown.
 */
#include "workflow/systemrecordtransfer.h"

#include "calc/driveselection.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "core/units.h"
#include "workflow/addsystemview.h"
#include "workflow/formmodel.h"
#include "workflow/parameterbinding.h"
#include "workflow/systemname.h"
#include "workflow/workflowcontext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {

namespace F = AddSystemField;

namespace {

// Checks only the table bounds, not SystemCount, so an element past the defined systems still
// passes.
bool tableIndex(int index)
{
    return index >= 1 && index <= kMaxSystems;
}

// Number of identical systems from the field's value: the nearest whole
// number (halves to even), kept inside the record's range.
std::uint16_t systemCountFrom(float value)
{
    constexpr double kMaxCount = std::numeric_limits<std::uint16_t>::max();
    // NaN counts as 0, and the clamp keeps the cast in range. For example, 2.5 gives 2, 3.5 gives
    // 4, and 70000 gives 65535.
    const double clamped = std::clamp(std::isnan(value) ? 0.0 : double(value), 0.0, kMaxCount);
    return std::uint16_t(RoundHalfEven(clamped));
}

// Only these fields decide ProjectModified here. NSY, the catalog number and the spectra are not
// compared; UpdateSystem checks NSY separately.
bool definitionChanged(const SystemRecord& a, const SystemRecord& b)
{
    return a.IID != b.IID || a.APP != b.APP || a.ATP != b.ATP || a.MHP != b.MHP ||
           a.MotorKW != b.MotorKW || a.MEF != b.MEF;
}

} // namespace

void Update_Record_System(WorkflowContext& ctx, int index)
{
    if (!tableIndex(index))
        return;
    GlobalState& state = ctx.state;
    FormModel& form = ctx.form;
    SystemRecord& record = state.SystemTable[std::size_t(index)];

    set_fields(ctx, FieldsToValues);
    // The copy is taken before any field is written, so the comparison at the end sees the record
    // as it was.
    state.SystemBackup = record;

    record.APP = form.text(F::SystemIndentification).left(kSystemNameLength);
    // For a counted index, SystemDisplayName returns the typed name unless it is empty, in which
    // case it gives the default "Load System: nnn". The field then shows whichever name was kept.
    if (IsValidSystemIndex(state, index))
        record.APP = SystemDisplayName(state, index);
    form.setText(F::SystemIndentification, record.APP);

    record.ATP = GetApplicationType(form);
    record.IID = GetSeriesCode(form);
    // The controls are reset from the codes just read, so they show exactly what the record now
    // holds.
    SeriestoVFDSystem(form, record.IID);
    Set_Application_Type(form, record.ATP);

    record.Defined = 1;

    // The motor power parameter is in the unit shown on screen. The other unit is derived, and the
    // HP side is rounded through PowerAsShown.
    const double power = double(state.Parameters.value(Param::MotorPower));
    if (state.PowerUnitKW) {
        record.MotorKW = toSingle(power);
        record.MHP = toSingle(PowerAsShown(KwToHp(power)));
    } else {
        record.MHP = toSingle(power);
        record.MotorKW = toSingle(HpToKw(power));
    }

    // A count that rounds to 0, including NaN, is stored as 1. The parameter is written back so
    // the field agrees with the record.
    record.NSY = systemCountFrom(state.Parameters.value(Param::SystemCount));
    if (record.NSY == 0) {
        record.NSY = 1;
        state.Parameters[Param::SystemCount].value = 1.0f;
    }

    record.MEF = state.Parameters.value(Param::Efficiency);
    record.Catalog = form.text(F::CatNumber).left(kCatalogLength);

    // Spectra and the AutoLoad flag are reset for every system. Only the drive lookup below fills
    // the spectra again.
    record.Spectrum.fill(0.0f);
    record.VoltageSpectrum.fill(0.0f);
    record.AutoLoad = 0;

    // A drive system takes its drive's data from the last lookup.
    if (record.ATP > 0 && state.Candidates.current.lastFound > 0)
        ApplyDriveCandidates(record, state.Candidates, state.DriveDatabase,
                             double(state.Results.Derived.UserIsc));

    // The comparison is against SystemBackup, the copy taken before the form was read.
    if (definitionChanged(record, state.SystemBackup))
        state.ProjectModified = true;
}

void Transfer_Record_To_System(WorkflowContext& ctx, int index)
{
    if (!tableIndex(index))
        return;
    GlobalState& state = ctx.state;
    SystemRecord& record = state.SystemTable[std::size_t(index)];

    // The fields are pulled into the parameters first. The lines below then overwrite the power,
    // count and efficiency parameters with the record's values.
    set_fields(ctx, FieldsToValues);
    ctx.form.setText(F::SystemIndentification, record.APP);
    SeriestoVFDSystem(ctx.form, record.IID);
    Set_Application_Type(ctx.form, record.ATP);

    if (state.PowerUnitKW) {
        state.Parameters[Param::MotorPower].value = record.MotorKW;
        // The HP the system was saved with, not the single-precision noise
        // of the round trip through kW (900 HP -> 900.00006), which would
        // match the next larger drive.
        record.MHP = toSingle(PowerAsShown(KwToHp(double(record.MotorKW))));
    } else {
        // In HP mode the saved HP is shown, and kW is recomputed from it and stored back into the
        // record.
        state.Parameters[Param::MotorPower].value = record.MHP;
        record.MotorKW = toSingle(HpToKw(double(record.MHP)));
    }
    // NSY goes in as a float because the parameter holds floats.
    state.Parameters[Param::SystemCount].value = float(record.NSY);
    state.Parameters[Param::Efficiency].value = record.MEF;
}

} // namespace quillon
