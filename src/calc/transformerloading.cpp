#include "calc/transformerloading.h"

#include "calc/numericguard.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/numberformat.h"

#include <array>
#include <cmath>

namespace quillon {

namespace {

// Eddy-current loss factor PEC-R (as defined in IEEE Std C57.110) by
// transformer size: this program's table of typical values. The first row
// whose kVA is not less than the transformer's applies, 0.15 above the last.
struct PecRow
{
    double kvaUpTo;
    float pec;
};
constexpr std::array<PecRow, 3> kPecTable = {{{0.0, 0.08f}, {1000.0, 0.12f}, {1500.0, 0.15f}}};
constexpr float kPecAboveTable = 0.15f;

constexpr double kOverloadPct = 100.0;

// The loading of one transformer from the fundamental current at its point.
// IEEE Std C57.110: the current a transformer carries without exceeding its
// rated losses falls with the K-factor of the load current,
// Imax / Irated = sqrt((1 + PEC-R) / (1 + K * PEC-R)).
bool loadingOf(TransformerLoading& out, double kva, double kFactor, double ratedCurrentA,
               double fundamentalA, const NumberFormat& format)
{
    NumericGuard guard;
    TransformerLoading t = out;
    t.Pec = PecForKva(kva);
    t.LoadKFactor = guard.single(kFactor);
    t.Derating = guard.single(guard.squareRoot(
        guard.divide(1.0 + double(t.Pec), 1.0 + double(t.LoadKFactor) * double(t.Pec))));
    t.MaxCurrent = guard.single(double(t.Derating) * ratedCurrentA);
    const double loadPct = guard.divide(fundamentalA, double(t.MaxCurrent)) * 100.0;
    t.LoadPct = guard.single(RoundToDecimals(1, guard.check(loadPct), format));
    if (!guard.ok())
        return false;
    t.Overloaded = double(t.LoadPct) > kOverloadPct;
    t.LoadText = QStringLiteral("Load: (") + FormatNumber(double(t.LoadPct), 1, format)
                 + QStringLiteral(" %)");
    out = t;
    return true;
}

} // namespace

float PecForKva(double kva)
{
    for (const PecRow& row : kPecTable) {
        if (row.kvaUpTo >= kva)
            return row.pec;
    }
    return kPecAboveTable;
}

double TransformerDerating(double pec, double kFactor)
{
    return std::sqrt((1.0 + pec) / (1.0 + kFactor * pec));
}

bool UpdateTransformerLoading(GlobalState& state, MessageSink& sink)
{
    CalcResults& r = state.Results;
    TransformerLoading utility = r.UtilityLoading;
    TransformerLoading user = r.UserLoading;
    const bool ok =
        loadingOf(utility, double(state.Supply.utilityKva), double(r.Project.Pcc1.KFactor),
                  double(r.Derived.UtilityRatedCurrent), double(r.Project.Pcc1.FundamentalA),
                  state.FormatSettings)
        && loadingOf(user, double(state.Supply.serviceKva), double(r.Project.Pcc2.KFactor),
                     double(r.Derived.UserRatedCurrent), double(r.Project.Pcc2.FundamentalA),
                     state.FormatSettings);
    if (ok) {
        r.UtilityLoading = utility;
        r.UserLoading = user;
    } else {
        sink.showMessage(MessageKind::Error, QStringLiteral("Calculation Error Code: 0002"));
    }
    Update_Transformer_Error(state);
    return ok;
}

void Update_Transformer_Error(GlobalState& state)
{
    const double kva1 = double(state.Supply.utilityKva);
    const double kva2 = double(state.Supply.serviceKva);
    const CalcResults& r = state.Results;
    // Not comparable (a value that is not a number) counts as wrongly sized.
    if (!(kva2 <= kva1))
        state.Results.TransformerErrorText =
            QStringLiteral("The user transformer is sized incorrectly compared to the utility transformer!");
    else if (double(r.UtilityLoading.LoadPct) > kOverloadPct)
        state.Results.TransformerErrorText =
            QStringLiteral("Utility transformer is overloaded to support defined systems.");
    else if (double(r.UserLoading.LoadPct) > kOverloadPct)
        state.Results.TransformerErrorText =
            QStringLiteral("User transformer is overloaded to support defined systems.");
    else
        state.Results.TransformerErrorText.clear();
}

} // namespace quillon
