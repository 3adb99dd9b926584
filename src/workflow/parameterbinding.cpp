/*
 * Ties the form's numeric fields to the parameter table through field tags. BindParameterFields
 * stores each parameter's table index as its field's tag, and every later call finds the parameter
 * by that tag. INITIALIZE_EDIT and set_fields copy values between parameters and fields in either
 * direction. When a field is left, the range checks rewrite its text to the clamped value and then
 * run the recalculation hooks. BindParameterFields must run first, since an untagged field takes
 * the fatal path.
 */
#include "workflow/parameterbinding.h"

#include "core/globalstate.h"
#include "core/numberformat.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/workflowcontext.h"

#include <cmath>

namespace quillon {

namespace {

// Character cap for formatted field text; e.g. "12345.678901" is cut to "12345.6789".
constexpr int kFieldTextLength = 10;

// A fault of the built-in table or binding: the program cannot go on.
void fatal(MessageSink& sink, MessageKind kind, const QString& message)
{
    sink.showMessage(kind, message);
    sink.terminateProgram();
}

// The parameter bound to `field`, or null after the fatal message.
ParameterDefinition* boundParameter(WorkflowContext& ctx, const QString& field)
{
    const int tag = ctx.form.tag(field);
    // Tags are 1-based indexes into Parameters; 0 from an untagged field, or a tag past
    // definedCount, is a binding fault.
    if (tag < 1 || tag > ctx.state.Parameters.definedCount) {
        fatal(ctx.sink, MessageKind::Warning, QStringLiteral("LIST TAG NUMBER = 0"));
        return nullptr;
    }
    return &ctx.state.Parameters[tag];
}

void rangeCheck(WorkflowContext& ctx, const QString& field, bool withFollowUp)
{
    // No recalculation runs after a binding fault.
    if (!CorrectRange(ctx, field))
        return;

    runHook(ctx.hooks.RecalculateAll);

    // The facility/service transformer's rating changes the loading target.
    if (withFollowUp && (field == Field::A105 || field == Field::A108)) {
        if (ctx.form.isChecked(Field::cbMinUserTransformerLoad))
            runHook(ctx.hooks.RunAutomaticLoading);
        // Only a selection within 1..SystemCount is refreshed; 0 or a stale index is skipped.
        const int current = ctx.state.CurrentSystem;
        if (current >= 1 && current <= ctx.state.SystemCount)
            runHook(ctx.hooks.UpdateMainSystemData, current);
    }
}

} // namespace

bool CorrectRange(WorkflowContext& ctx, const QString& field)
{
    const ParameterDefinition* parameter = boundParameter(ctx, field);
    if (!parameter)
        return false;
    const int decimals = rangeCheckDecimals(parameter->resolution);
    const ParsedNumber parsed = parseReal(QStringView(ctx.form.text(field)));
    // Unparsable text becomes 0, which the clamping below raises to the minimum when 0 lies under
    // it.
    const float value = toSingle(parsed.errorPosition == 0 ? parsed.value : 0.0);

    double shown = value;
    if (value > parameter->maximum) {
        ctx.sink.beep();
        shown = parameter->maximum;
    } else if (value < parameter->minimum) {
        ctx.sink.beep();
        shown = parameter->minimum;
    }
    ctx.form.setText(field, formatPlain(shown, decimals).left(kFieldTextLength));
    return true;
}

void BindParameterFields(WorkflowContext& ctx)
{
    const ParameterList& list = ctx.state.Parameters;
    for (int i = 1; i <= list.definedCount; ++i) {
        const ParameterDefinition& parameter = list[i];
        // Only parameters of field group A1 get a tag.
        if (parameter.fieldLetter != 'A' || parameter.fieldGroup != '1')
            continue;
        const int link = parameter.linkNumber;
        if (link == Param::Unused13)
            continue;
        const QString name = Field::numericFieldName(link);
        if (link < 1 || link > Param::Count || !ctx.form.contains(name)) {
            fatal(ctx.sink, MessageKind::Error, QStringLiteral("TAG NUMBER A1 NOT FOUND!"));
            return;
        }
        // The tag is the index i, which boundParameter later uses to reach list[i].
        ctx.form.setTag(name, i);
        // Both fields then resolve to the same parameter.
        if (link == Param::SourceFrequency)
            ctx.form.setTag(Field::A111D, i);
    }
}

void INITIALIZE_EDIT(WorkflowContext& ctx, const QString& field, int mode)
{
    ParameterDefinition* parameter = boundParameter(ctx, field);
    if (!parameter)
        return;
    if (mode == ValuesToFields) {
        ctx.form.setEnabled(field, true);
        const int decimals = fieldDecimals(parameter->resolution);
        ctx.form.setText(field, formatPlain(parameter->value, decimals).left(kFieldTextLength));
    } else {
        const ParsedNumber parsed = parseReal(QStringView(ctx.form.text(field)));
        const float value = toSingle(parsed.value);
        // Rejects unparsable text and values that are not finite after narrowing to float.
        if (parsed.errorPosition == 0 && std::isfinite(value))
            parameter->value = value;
    }
}

void set_fields(WorkflowContext& ctx, int mode)
{
    for (const QString& field : boundNumericFields())
        INITIALIZE_EDIT(ctx, field, mode);
}

void CheckRange(WorkflowContext& ctx, const QString& field)
{
    rangeCheck(ctx, field, true);
}

void CheckRange2(WorkflowContext& ctx, const QString& field)
{
    rangeCheck(ctx, field, false);
}

void ConnectRangeChecks(WorkflowContext& ctx)
{
    for (const QString& field : {Field::A101, Field::A102, Field::A103, Field::A104, Field::A105,
                                 Field::A106, Field::A108, Field::A111}) {
        // ctx is captured by reference and field by value, so each handler checks its own field.
        ctx.form.setExitHandler(field, [&ctx, field] { CheckRange(ctx, field); });
    }
    // The frequency list skips the loading and summary follow-up.
    ctx.form.setExitHandler(Field::A111D, [&ctx] { CheckRange2(ctx, Field::A111D); });
}

} // namespace quillon
