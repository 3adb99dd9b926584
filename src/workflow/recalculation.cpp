/*
 * Turns the input pages into the calculation's inputs and runs the single-system and full
 * recalculations on them. ReadCalcInputs first lets ReadSupplyInputs fill the supply data in the
 * state and then copies it. Pre-existing fields that hold no usable number fall back to their
 * parameters. RecalculateAll fixes the order of the steps: the fields go into the parameters
 * first, then the calculation runs, then the Step 1 texts go into the header, and the transformer
 * error comes last.
 */
#include "workflow/recalculation.h"

#include "calc/recalculate.h"
#include "calc/singlesystem.h"
#include "calc/transformerloading.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "core/textcodec.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/parameterbinding.h"
#include "workflow/supplyinput.h"
#include "workflow/workflowcontext.h"

#include <cmath>

namespace quillon {

namespace {

// The number in a field, or the parameter's value when the text is not one.
double fieldOrParameter(const WorkflowContext& ctx, const QString& field, int parameter)
{
    // A nonzero error position or a value that is not finite falls back to the parameter. For
    // example "12.5" gives 12.5, while "abc" or a NaN result gives the stored value of
    // `parameter`.
    const ParsedNumber parsed = parseReal(QStringView(ctx.form.text(field)));
    if (parsed.errorPosition != 0 || !std::isfinite(parsed.value))
        return double(ctx.state.Parameters.value(parameter));
    return parsed.value;
}

} // namespace

CalcInputs ReadCalcInputs(WorkflowContext& ctx)
{
    // This must run before the copy below, because it is what fills ctx.state.Supply from the
    // supply fields.
    ReadSupplyInputs(ctx);
    CalcInputs in;
    in.supply = ctx.state.Supply;
    // Only two modes reach the calculation: an index of 1 or higher becomes 1, and 0 or a negative
    // index becomes 0.
    in.transformerDataMode = ctx.form.selectedIndex(Field::KVA_ISC) >= 1 ? 1 : 0;
    in.preExisting.rmsCurrentA = fieldOrParameter(ctx, Field::A116, Param::PreExistingRmsCurrent);
    in.preExisting.currentThdPct = fieldOrParameter(ctx, Field::A115, Param::PreExistingIthd);
    in.preExisting.voltageThdPct = fieldOrParameter(ctx, Field::A114, Param::PreExistingVthd);
    return in;
}

bool Calculate_Single_System(WorkflowContext& ctx, int index)
{
    // System indices are 1-based. With SystemCount 3, only 1, 2 and 3 are calculated; 0 or 4
    // returns false without reading any field.
    if (index < 1 || index > ctx.state.SystemCount)
        return false;
    return Calculate_Single_System(ctx.state, ReadCalcInputs(ctx), index, ctx.sink);
}

void StoreHeaderFields(WorkflowContext& ctx)
{
    const FormModel& form = ctx.form;
    ProjectHeader& h = ctx.state.Header;
    // Each header member is cut to its own length from HeaderLength, so a long entry is shortened
    // rather than rejected.
    const auto take = [&](const QString& field, int length) { return cutText(form.text(field), length); };
    h.projectName = take(Field::ProjectName, HeaderLength::ProjectName);
    h.contact = take(Field::ContactFor, HeaderLength::Contact);
    h.company = take(Field::Companyfor, HeaderLength::Company);
    h.title = take(Field::Titlefor, HeaderLength::Title);
    h.address = take(Field::AddressFor, HeaderLength::Address);
    h.city = take(Field::CityFor, HeaderLength::City);
    h.state = take(Field::StateFor, HeaderLength::State);
    h.zip = take(Field::ZipFor, HeaderLength::Zip);
    h.country = take(Field::CountryFor, HeaderLength::Country);
    h.telArea = take(Field::AreaCodeFor, HeaderLength::TelArea);
    h.telNumber = take(Field::TelFor, HeaderLength::TelNumber);
    h.faxNumber = take(Field::FaxFor, HeaderLength::FaxNumber);
    h.email = take(Field::EmailFor, HeaderLength::Email);
    h.utilityName = take(Field::UtilityName, HeaderLength::UtilityName);
}

void RecalculateAll(WorkflowContext& ctx, AutoLoadHost& host)
{
    // The fields are stored first, so the parameter fallbacks in ReadCalcInputs and the
    // calculation both see the values now shown.
    set_fields(ctx, FieldsToValues);
    RecalculateResults(ctx.state, ReadCalcInputs(ctx), ctx.sink, host);
    StoreHeaderFields(ctx);
    Update_Transformer_Error(ctx.state);
}

} // namespace quillon
