/*
 * Drives the supply page's reactions: which rating fields and captions the transformer data mode
 * shows, the PCC2 wording for a dedicated or common transformer, and the timer-driven enabling of
 * the voltage and frequency lists. Its handlers re-check ranges and rerun the page change
 * handling, the recalculation and the selected system's summary. ConnectSupplyPageHandlers binds
 * each handler to the Workflow by reference, so the Workflow must outlive the form's handlers.
 */
#include "workflow/supplypage.h"

#include "calc/autoload.h"
#include "core/globalstate.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/parameterbinding.h"
#include "workflow/recalculation.h"
#include "workflow/supplyinput.h"
#include "workflow/systemname.h"
#include "workflow/systemslist.h"
#include "workflow/wizard.h"
#include "workflow/workflow.h"

namespace quillon {

namespace S = SupplyField;

namespace {

// The automatic loading's own handling repeats the page change handling
// three times, and the whole twice, so that the load settles.
constexpr int kAutoLoadRounds = 2;
// Together with kAutoLoadRounds, one click of the automatic loading box runs PageControl1Change
// six times and recalculates twice.
constexpr int kPageChangeRepeats = 3;

bool shortCircuitMode(const FormModel& form)
{
    // Index 0 is the kVA mode; every index from 1 up is the short-circuit mode.
    return form.selectedIndex(Field::KVA_ISC) >= 1;
}

void refreshSelectedSystem(Workflow& wf)
{
    const int current = wf.state().CurrentSystem;
    // Skipped when IsValidSystemIndex refuses CurrentSystem, so with no valid selection nothing is
    // updated.
    if (IsValidSystemIndex(wf.state(), current))
        wf.systems().UpdateMainSystemData(current);
}

void repeatPageChange(Workflow& wf)
{
    for (int i = 0; i < kPageChangeRepeats; ++i)
        PageControl1Change(wf);
}

} // namespace

void AddSupplyPageControls(FormModel& form)
{
    for (const QString& label :
         {S::lblStep2KvaTransformer, S::TR_LABEL1, S::lblStep2Pcc1Unit, S::lblStep2Pcc2Unit,
          S::lblStep2UserTransformer, S::lblStep2Pcc2Definition, S::lblPccLocation,
          S::lblCommonServiceNote, S::imgStep2OneLine, S::imgContributionOneLine})
        form.addPanel(label);
    // Runs after the panels exist, so their captions and the rating fields match the list's
    // current selection from the start.
    ShowTransformerDataMode(form);
}

void ShowTransformerDataMode(FormModel& form)
{
    const bool isc = shortCircuitMode(form);
    form.setText(S::lblStep2KvaTransformer, isc ? QStringLiteral("Short Circuit Rating:")
                                                : QStringLiteral("kVA Transformer:"));
    const QString unit = isc ? QStringLiteral("Isc") : QStringLiteral("kVA");
    form.setText(S::lblStep2Pcc1Unit, unit);
    form.setText(S::lblStep2Pcc2Unit, unit);
    form.setText(S::TR_LABEL1, isc ? QStringLiteral("Specify transformer short circuit rating.")
                                   : QStringLiteral("Specify transformer kVA rating."));
    // The two modes show complementary fields: kVA shows A101 and A105, and short circuit shows
    // A104 and A108.
    form.setVisible(Field::A101, !isc);
    form.setVisible(Field::A105, !isc);
    form.setVisible(Field::A104, isc);
    form.setVisible(Field::A108, isc);
}

void KVA_ISCChange(Workflow& wf)
{
    FormModel& form = wf.form();
    ShowTransformerDataMode(form);
    const bool isc = shortCircuitMode(form);
    // In the short-circuit mode the kVA ratings are derived from the
    // short-circuit currents; the hidden kVA fields keep their text.
    CheckRange(wf.context(), isc ? Field::A104 : Field::A101);
    CheckRange(wf.context(), isc ? Field::A108 : Field::A105);
    // Passing A120 reruns the range correction of the load level and, when that succeeds, the
    // whole recalculation chain of A114Exit.
    A114Exit(wf, Field::A120);
}

void A106DChange(Workflow& wf)
{
    FormModel& form = wf.form();
    // Clearing the box removes the automatic load system; setting it back
    // adds one sized for the new voltage. Both run the box's click handling.
    const bool autoLoad = form.isChecked(Field::cbMinUserTransformerLoad);
    // KVA_ISCChange runs while the box is cleared, between the removal and the re-adding.
    form.setChecked(Field::cbMinUserTransformerLoad, false);
    KVA_ISCChange(wf);
    form.setChecked(Field::cbMinUserTransformerLoad, autoLoad);
}

void cbMinUserTransformerLoadClick(Workflow& wf)
{
    FormModel& form = wf.form();
    const bool checked = form.isChecked(Field::cbMinUserTransformerLoad);
    form.setEnabled(Field::A120, checked);
    // The state changes before the rounds, so every page change and recalculation sees the new
    // setting.
    wf.state().AutoLoadEnabled = checked;
    for (int round = 0; round < kAutoLoadRounds; ++round) {
        repeatPageChange(wf);
        wf.recalculateAll();
        refreshSelectedSystem(wf);
    }
}

void A107Exit(Workflow& wf)
{
    CheckRange(wf.context(), Field::A107);
}

void A114Exit(Workflow& wf, const QString& field)
{
    // A value that CorrectRange does not accept stops here, so nothing is recalculated or redrawn.
    if (!CorrectRange(wf.context(), field))
        return;
    // The application type change runs before the recalculation; the page change handling, the
    // summary and the systems view then use the new results.
    wf.systems().addSystemView().AppTypeChange2();
    wf.recalculateAll();
    repeatPageChange(wf);
    refreshSelectedSystem(wf);
    wf.systems().RefreshSystemsView();
}

void RunAutomaticLoading(Workflow& wf)
{
    // The inputs are read from the form at this moment, so the automatic load system is sized for
    // the ratings just entered.
    AutoLoadPageChange(wf.state(), ReadCalcInputs(wf.context()), wf.ui(), wf.systems());
    wf.recalculateAll();
}

void Timer3Timer(Workflow& wf)
{
    const GlobalState& state = wf.state();
    FormModel& form = wf.form();
    const bool noSystems = state.SystemCount == 0;
    // For example, one system with the box checked and AutoLoadSystem 1 enables the voltage list
    // but keeps the frequency list disabled; with no system both lists are enabled.
    const bool onlyAutoLoad = form.isChecked(Field::cbMinUserTransformerLoad) &&
                              state.SystemCount == 1 && state.AutoLoadSystem == 1;
    form.setEnabled(Field::A106D, noSystems || onlyAutoLoad);
    form.setEnabled(Field::A111D, noSystems);
}

void ApplySupplyEnabling(Workflow& wf)
{
    ApplySupplyEnabling(wf.context());
}

void UpdatePcc2Texts(Workflow& wf)
{
    FormModel& form = wf.form();
    const bool dedicated = wf.state().Pcc1Enabled;
    form.setText(S::lblStep2UserTransformer, dedicated
                                                 ? QStringLiteral("Dedicated Facility Transformer")
                                                 : QStringLiteral("Common Service Transformer"));
    form.setText(S::lblStep2Pcc2Definition,
                 dedicated ? QStringLiteral("PCC2 = Point of Common Coupling at secondary of the "
                                            "facility XFMR.")
                           : QStringLiteral("PCC2 = Point of Common Coupling at secondary of the "
                                            "service XFMR."));
    // The diagrams' text is a picture name, the same for the supply page and the contribution
    // page.
    const QString picture = dedicated ? QStringLiteral("dedicated") : QStringLiteral("common");
    form.setText(S::imgStep2OneLine, picture);
    form.setText(S::imgContributionOneLine, picture);
    form.setText(S::lblPccLocation, dedicated ? QStringLiteral("Facility XFMR Primary Side")
                                              : QStringLiteral("Service XFMR Secondary Side"));
    // The common service note shows only when there is no dedicated transformer.
    form.setVisible(S::lblCommonServiceNote, !dedicated);
}

void ConnectSupplyPageHandlers(Workflow& wf)
{
    FormModel& form = wf.form();
    // Each handler captures wf by reference. The exit handlers below also capture their own field
    // by value, so each one passes its own name to A114Exit.
    form.setChangeHandler(Field::KVA_ISC, [&wf] { KVA_ISCChange(wf); });
    form.setChangeHandler(Field::A106D, [&wf] { A106DChange(wf); });
    form.setClickHandler(Field::cbMinUserTransformerLoad,
                         [&wf] { cbMinUserTransformerLoadClick(wf); });
    form.setExitHandler(Field::A107, [&wf] { A107Exit(wf); });
    // The pre-existing system of Step 5 and of the single-system result
    // page, and the automatic load level.
    for (const QString& field : {Field::A114, Field::A115, Field::A116, Field::A117, Field::A118,
                                 Field::A119, Field::A120})
        form.setExitHandler(field, [&wf, field] { A114Exit(wf, field); });
}

} // namespace quillon
