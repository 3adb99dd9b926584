/*
 * Keeps the report page's section and graph check boxes consistent. ConnectReportChoices attaches
 * click handlers to the summary, full-report, system-data and chart-pages boxes and to graphs G3
 * to G6; G1 and G2 get no handler. When the last section is unchecked, the handlers re-check one
 * and show a message. The chart-pages box follows whether any system graph is chosen. G3 and G4
 * are always disabled and hidden.
 */
#include "workflow/reportchoices.h"

#include "workflow/formmodel.h"
#include "workflow/interaction.h"
#include "workflow/wizardcontrols.h"

namespace quillon {

namespace W = WizardField;

namespace {

const QString kNoSectionMessage =
    QStringLiteral("Atleast one report section has to be selected!");

bool anySystemGraph(const FormModel& form)
{
    // Only graphs 3 to 6 count as system graphs; G1 and G2 never decide this.
    for (int g = 3; g <= 6; ++g)
        if (form.isChecked(W::graphChoice(g)))
            return true;
    return false;
}

// G3 and G4 cleared, G5 and G6 checked.
void chooseDefaultSystemGraphs(FormModel& form)
{
    form.setChecked(W::graphChoice(3), false);
    form.setChecked(W::graphChoice(4), false);
    form.setChecked(W::graphChoice(5), true);
    form.setChecked(W::graphChoice(6), true);
}

void enableSections(FormModel& form, bool enabled)
{
    form.setEnabled(W::PAGE_R2B, enabled);
    form.setEnabled(W::PAGE_R2C, enabled);
    // G3 and G4 stay disabled even when the sections are enabled.
    for (int g = 1; g <= 6; ++g)
        form.setEnabled(W::graphChoice(g), enabled && g != 3 && g != 4);
}

void summaryClick(FormModel& form)
{
    if (form.isChecked(W::PAGE_R1))
        enableSections(form, false);
}

void fullReportClick(FormModel& form)
{
    if (form.isChecked(W::PAGE_R2))
        enableSections(form, true);
}

void systemDataClick(FormModel& form, UserInteraction& ui)
{
    // Reached after a click on the system-data box. If both sections are now off, chart pages are
    // turned back on with G5 and G6 as their graphs.
    if (form.isChecked(W::PAGE_R2B) || form.isChecked(W::PAGE_R2C))
        return;
    chooseDefaultSystemGraphs(form);
    form.setChecked(W::PAGE_R2C, true);
    ui.showMessage(MessageKind::Information, kNoSectionMessage);
}

void chartPagesClick(FormModel& form, UserInteraction& ui)
{
    // With both sections off, system data is re-checked. With chart pages on but no system graph
    // chosen, G5 and G6 are chosen so the pages have something to show.
    if (!form.isChecked(W::PAGE_R2C)) {
        if (!form.isChecked(W::PAGE_R2B)) {
            form.setChecked(W::PAGE_R2B, true);
            ui.showMessage(MessageKind::Information, kNoSectionMessage);
        }
    } else if (!anySystemGraph(form)) {
        chooseDefaultSystemGraphs(form);
    }
}

void systemGraphClick(FormModel& form)
{
    // Unchecking the last of G3 to G6 also unchecks chart pages, and checking any of them turns it
    // on.
    form.setChecked(W::PAGE_R2C, anySystemGraph(form));
}

} // namespace

ReportChoices ReadReportChoices(const FormModel& form)
{
    ReportChoices choices;
    choices.summaryOnly = form.isChecked(W::PAGE_R1);
    choices.systemData = form.isChecked(W::PAGE_R2B);
    choices.chartPages = form.isChecked(W::PAGE_R2C);
    for (int g = 1; g <= 6; ++g)
        choices.graphs[std::size_t(g)] = form.isChecked(W::graphChoice(g));
    return choices;
}

void ConnectReportChoices(FormModel& form, UserInteraction& ui)
{
    // The handlers hold references to `form` and `ui`, so both must outlive the connected
    // controls.
    form.setClickHandler(W::PAGE_R1, [&form] { summaryClick(form); });
    form.setClickHandler(W::PAGE_R2, [&form] { fullReportClick(form); });
    form.setClickHandler(W::PAGE_R2B, [&form, &ui] { systemDataClick(form, ui); });
    form.setClickHandler(W::PAGE_R2C, [&form, &ui] { chartPagesClick(form, ui); });
    for (int g = 3; g <= 6; ++g)
        form.setClickHandler(W::graphChoice(g), [&form] { systemGraphClick(form); });
}

void ApplyReportPageChoices(FormModel& form)
{
    // The sections are enabled exactly when the summary box is unchecked, which mirrors the two
    // click handlers above.
    enableSections(form, !form.isChecked(W::PAGE_R1));
    form.setVisible(W::graphChoice(3), false);
    form.setVisible(W::graphChoice(4), false);
}

} // namespace quillon
