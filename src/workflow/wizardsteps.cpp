/*
 * Installs and runs the handlers of the wizard's customer step and its system-results step, all
 * through one Workflow: the form for texts and visibility, the systems list for selecting and
 * editing, the global state for the system count and the modified flag, and the shell hooks for
 * displays drawn elsewhere. ConnectWizardSteps attaches lambdas that capture the Workflow by
 * reference, so the Workflow must outlive the form that holds them. The graph view switches three
 * panels together, and Go Back restores exactly the three that Harmonic Graphs changed.
 */
#include "workflow/wizardsteps.h"

#include "core/globalstate.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/parameterbinding.h"
#include "workflow/projectcommands.h"
#include "workflow/recalculation.h"
#include "workflow/supplypage.h"
#include "workflow/systemrecordtransfer.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

namespace quillon {

namespace W = WizardField;

// The thirteen project-file customer fields, project name first. Both the clear button and the
// modification marking read this one list, so a field added here is cleared and marks the project
// modified too.
QStringList CustomerFields()
{
    return {Field::ProjectName, Field::ContactFor,  Field::Companyfor, Field::Titlefor,
            Field::AddressFor,  Field::CityFor,     Field::StateFor,   Field::ZipFor,
            Field::CountryFor,  Field::AreaCodeFor, Field::TelFor,     Field::FaxFor,
            Field::EmailFor};
}

// The project notes are cleared as well, but the utility name is left as it stands, although it
// also marks the project modified.
void ClearCustomerClick(Workflow& wf)
{
    for (const QString& field : CustomerFields())
        wf.form().setText(field, QString());
    wf.form().setText(Field::ProjectNotes, QString());
}

void btnStep5EditSystemClick(Workflow& wf)
{
    SystemsList& systems = wf.systems();
    // Reset before the edit so a flag left over from an earlier edit never survives this click.
    systems.ReturnToResults = false;
    systems.EditSelectedSystem(false);
    // Back to the results only from the edit view this button opened; a
    // refused edit opens none.
    systems.ReturnToResults = wf.form().isVisible(SystemsListField::UpdateSystemPanel) &&
                              wf.form().isVisible(SystemsListField::SystemAddPage);
}

void btnStep5SystemCalculationClick(Workflow& wf)
{
    GlobalState& state = wf.state();
    SystemsList& systems = wf.systems();
    // With no systems there is nothing to calculate: only Yes opens the add-system page, while No
    // and Abort leave everything as it is.
    if (state.SystemCount == 0) {
        if (wf.ui().confirm(ProjectText::AddSystemQuestion, Buttons::YesNoAbort) == Answer::Yes)
            systems.Show_System_Page();
        return;
    }
    // The combo box position maps to a tree node through definedSystemsIndices. For example, item
    // 2 with indices {4, 7, 9} selects node 9. An index of -1 or one past the list skips the
    // selection and keeps whatever CurrentSystem already holds.
    const int item = wf.form().selectedIndex(SystemsListField::cboDefinedSystems);
    const QList<int>& indices = systems.definedSystemsIndices();
    if (item >= 0 && item < indices.size())
        systems.SelectSystemNode(indices[item]);
    const int current = state.CurrentSystem;
    // A CurrentSystem below 1 means no system is chosen, so only the message appears and nothing
    // is transferred or calculated.
    if (current < 1) {
        wf.ui().showMessage(MessageKind::Information,
                            QStringLiteral("Please select a system by clicking on the \"System "
                                           "Title\""));
        return;
    }
    // Each step works on what the one before set up: the stored record goes into the working
    // state, the fields are filled from it, supply enabling follows those fields, and then the
    // same index is calculated, displayed and Step 3 is shown.
    Transfer_Record_To_System(wf.context(), current);
    set_fields(wf.context(), ValuesToFields);
    ApplySupplyEnabling(wf);
    Calculate_Single_System(wf.context(), current);
    runHook(wf.shell().ShowSystemResults, current);
    wf.activatePage(WizardPage::Step3);
}

void HarmonicGraphsTotalClick(Workflow& wf)
{
    // Same question as on Step 5, but offered with Yes and No only; the panels stay as they are.
    if (wf.state().SystemCount < 1) {
        if (wf.ui().confirm(ProjectText::AddSystemQuestion, Buttons::YesNo) == Answer::Yes)
            wf.systems().Show_System_Page();
        return;
    }
    // The charts are drawn first. Hiding the page control and the button bar lets the graph panel
    // fill the page.
    runHook(wf.shell().ShowTotalGraphs);
    FormModel& form = wf.form();
    form.setVisible(W::PageControl1, false);
    form.setVisible(W::ButtonPanel, false);
    form.setVisible(W::GraphPanel2, true);
}

void GraphGoBackClick(Workflow& wf)
{
    FormModel& form = wf.form();
    form.setVisible(W::PageControl1, true);
    form.setVisible(W::ButtonPanel, true);
    form.setVisible(W::GraphPanel2, false);
}

void GraphPrintClick(Workflow& wf)
{
    // Print acts only while the graph view is shown, so the button does nothing from the wizard
    // pages.
    if (wf.form().isVisible(W::GraphPanel2))
        runHook(wf.shell().PrintGraphPage);
}

void ConnectWizardSteps(Workflow& wf)
{
    FormModel& form = wf.form();
    // Customer texts, the notes and the utility name belong to the project
    // file: any change marks the project modified.
    QStringList marking = CustomerFields();
    marking << Field::ProjectNotes << Field::UtilityName;
    for (const QString& field : marking) {
        // The field is captured by value so each lambda tests its own control.
        form.setChangeHandler(field, [&wf, field] {
            wf.state().ProjectModified = true;
            if (field == Field::ProjectName)
                RefreshStatusBar(wf);
        });
    }
    // Retitling happens on leaving the name field, not on each change of its text.
    form.setExitHandler(Field::ProjectName, [&wf] { wf.systems().UpdateProjectTreeTitle(); });
    form.setClickHandler(W::btnClearCustomer, [&wf] { ClearCustomerClick(wf); });
    form.setClickHandler(W::btnEditContactInformation,
                         [&wf] { runHook(wf.shell().EditContactInformation); });

    form.setClickHandler(W::btnStep5EditSystem, [&wf] { btnStep5EditSystemClick(wf); });
    form.setClickHandler(W::btnStep5SystemCalculation,
                         [&wf] { btnStep5SystemCalculationClick(wf); });
    // Both limits buttons share one hook. When the hook is unset, runHook makes the click do
    // nothing.
    for (const QString& limits : {W::btnStep5ViewLimits, W::btnViewLimits})
        form.setClickHandler(limits, [&wf] { runHook(wf.shell().ShowLimitsDialog); });
    for (const QString& graphs : {W::btnHarmonicGraphsTotal, W::btnHarmonicGraphs})
        form.setClickHandler(graphs, [&wf] { HarmonicGraphsTotalClick(wf); });
    form.setClickHandler(W::btnGraphGoBack, [&wf] { GraphGoBackClick(wf); });
    form.setClickHandler(W::btnGraphPrint, [&wf] { GraphPrintClick(wf); });
}

} // namespace quillon
