/*
 * Builds the wizard's named controls in a form model: panels, buttons, checks, radios and the page
 * list, each created in its start-up state. It also derives page headings, heading label names and
 * graph choice names from page or graph numbers. AddWizardControls runs the five builders in turn.
 * Headings and heading labels share the page range 0 to WizardPage::Count - 1, so each label
 * receives its own page's heading.
 */
#include "workflow/wizardcontrols.h"

#include "workflow/formmodel.h"

#include <array>

namespace quillon {

namespace W = WizardField;

QString WizardField::pageHeading(int page)
{
    // Indexed by the zero-based page number; the range check below turns any other number into an
    // empty string, e.g. page 6 or -1 gives "".
    static const std::array<const char*, WizardPage::Count> headings{
        "Customer Information", "Utility Information",          "Define System(s)",
        "System Overview",      "Harmonics Estimation Results", "Harmonics Estimation Report",
    };
    if (page < 0 || page >= WizardPage::Count)
        return {};
    return QString::fromLatin1(headings[std::size_t(page)]);
}

QString WizardField::pageHeadingLabel(int page)
{
    // Label names are one-based while pages are zero-based: page 0 gives "lblStepHeading1" and
    // page 5 "lblStepHeading6". No range check is made here.
    return QStringLiteral("lblStepHeading%1").arg(page + 1);
}

QString WizardField::graphChoice(int number)
{
    // The number is used as given, e.g. 3 gives "G3"; addReportChoices passes 1 to 6.
    return QStringLiteral("G%1").arg(number);
}

QStringList wizardTabCaptions(bool step3Padded)
{
    // Only the Step 3 caption depends on the flag; start-up passes false, giving it no surrounding
    // blanks.
    return {
        QStringLiteral("  Step 1. Project and Customer Information  "),
        QStringLiteral("  Step 2. Utility Information  "),
        step3Padded ? QStringLiteral("  Step 3. Define System(s)  ")
                    : QStringLiteral("Step 3. Define System(s)"),
        QStringLiteral("  Step 4. System Overview   "),
        QStringLiteral("  Step 5. Harmonics Estimation  "),
        QStringLiteral("  Step 6. Final Report  "),
    };
}

namespace {

void addHidden(FormModel& form, const QString& name)
{
    // The hidden state is set on the control that addPanel hands back, so the panel exists from
    // the start but is not shown.
    form.addPanel(name).visible = false;
}

void addAreas(FormModel& form)
{
    form.addPanel(W::MainForm).text = QStringLiteral("Korvane Quillon (Industrial Edition)");
    form.addPanel(W::pnlMain);
    form.addPanel(W::pnlStatus);
    form.addPanel(W::RibbonCommands);
    addHidden(form, W::DocumentationPanel);
    addHidden(form, W::PROJECTPANEL);
    addHidden(form, W::MainPage);
    form.addPanel(W::StatusState);
    form.addPanel(W::StatusType);
    form.addPanel(W::StatusName);

    form.addCheck(W::cbShowIntroduction, QStringLiteral("Show introduction screen"));
    form.addButton(W::btnStartProject, QStringLiteral("&Start Project"));
    form.addButton(W::btnIntroHelp, QStringLiteral("&Help"));
    form.addButton(W::btnIntroMainMenu, QStringLiteral("&Main Menu"));
}

void addPages(FormModel& form)
{
    // The tab captions become the list's items, and selecting index 0 makes Step 1 the active
    // page.
    form.addList(W::PageControl1, wizardTabCaptions(false), false);
    form.setSelectedIndex(W::PageControl1, 0);
    addHidden(form, W::GraphPanel2);
    form.addButton(W::btnGraphGoBack, QStringLiteral("&Go Back"));
    form.addButton(W::btnGraphPrint, QStringLiteral("&Print Page"));
    // Label "lblStepHeading(N+1)" gets heading N, so all six labels carry their page's text from
    // start-up.
    for (int page = 0; page < WizardPage::Count; ++page)
        form.addPanel(W::pageHeadingLabel(page)).text = W::pageHeading(page);
}

void addButtonBars(FormModel& form)
{
    form.addPanel(W::ButtonPanel);
    form.addPanel(W::ErrorMessage);
    form.addPanel(W::StandardButtonBar);
    form.addButton(W::GoBack, QStringLiteral("&Go Back"));
    form.addButton(W::Continue, QStringLiteral("&Continue"));
    // Starts hidden because Step 1 is not the last page; UpdateButtonVisibility swaps it with
    // Continue on Step 6.
    form.addButton(W::CloseButton, QStringLiteral("&Main Menu")).visible = false;
    addHidden(form, W::ButtonPanelOverview);
    form.addButton(W::Overviewclose, QStringLiteral("&Go Back"));
    form.addButton(W::OverviewHelp, QStringLiteral("&Help"));
    form.addPanel(W::ButtonPanel2);
    form.addButton(W::HelpButton, QStringLiteral("&Help"));
    form.addButton(W::CalculatorButton, QStringLiteral("&Calculator"));
}

void addStepControls(FormModel& form)
{
    form.addPanel(W::lblProjectName).text = QStringLiteral("Project:");
    form.addButton(W::btnEditContactInformation, QStringLiteral("Edit contact information"));
    form.addButton(W::btnClearCustomer, QStringLiteral("Clear"));
    form.addPanel(W::lblMotorPowerCaption).text = QStringLiteral("Motor Power (HP)");

    form.addPanel(W::Step4PanelMulti);
    // Hidden so the project results panel stands in front, matching what UpdateStep5Panel sets
    // later.
    addHidden(form, W::Step4PanelSingle);
    form.addPanel(W::lblStep5ProjectIdentificationValue);
    form.addButton(W::btnStep5EditSystem, QStringLiteral("&Edit System"));
    form.addButton(W::btnStep5SystemCalculation, QStringLiteral("&System Calculation"));
    form.addButton(W::btnStep5ViewLimits, QStringLiteral("View Limits"));
    form.addButton(W::btnViewLimits, QStringLiteral("View Limits"));
    form.addButton(W::btnHarmonicGraphsTotal, QStringLiteral("&Harmonic Graphs Total System"));
    form.addButton(W::btnHarmonicGraphs, QStringLiteral("&Harmonic Graphs"));
}

void addReportChoices(FormModel& form)
{
    const QString pages = QStringLiteral("ReportPages");
    // Both radios share the "ReportPages" group, so checking the full report below leaves the
    // summary page unchecked.
    form.addRadio(W::PAGE_R1, pages, QStringLiteral("Quillon Summary Page"));
    form.addRadio(W::PAGE_R2, pages, QStringLiteral("Full Quillon Report")).checked = true;
    form.addCheck(W::PAGE_R2B, QStringLiteral("System Data")).checked = true;
    form.addCheck(W::PAGE_R2C, QStringLiteral("Chart Page(s)")).checked = true;
    static const std::array<const char*, 6> graphs{
        "PCC Total System: Current Graph", "PCC Total System: Voltage Graph",
        "PCC1 Harmonic Current Graph",     "PCC1 Harmonic Voltage Graph",
        "PCC Harmonic Current Graph",      "PCC Harmonic Voltage Graph",
    };
    // The loop counts 1 to 6 to match the names "G1" to "G6", reading label g - 1 from the table.
    for (int g = 1; g <= 6; ++g) {
        FormControl& box =
            form.addCheck(W::graphChoice(g), QString::fromLatin1(graphs[std::size_t(g - 1)]));
        // The two PCC1 graphs are never shown.
        box.checked = g != 3 && g != 4;
        // Visibility follows the default check, so G3 and G4 are both unchecked and hidden, while
        // G5, for example, is checked and shown.
        box.visible = box.checked;
    }
}

} // namespace

void AddWizardControls(FormModel& form)
{
    addAreas(form);
    addPages(form);
    addButtonBars(form);
    addStepControls(form);
    addReportChoices(form);
}

} // namespace quillon
