#pragma once

namespace quillon {

class Workflow;

// The main window's areas: exactly one of the title page, the introduction
// page and the wizard is shown.
void ShowMainTitlePage(Workflow& wf);
void ShowIntroPage(Workflow& wf);
// The wizard for the project: the input form is reset and `page` becomes
// the active page (from code: the page change handling does not run).
void ShowProjectSystem(Workflow& wf, int page);

// "&Continue": recalculate, refresh the supply twice, then the next page
// (with the page change handling) unless this is the last one.
void CONTINUECLICK(Workflow& wf);
// "&Go Back": refresh the supply twice, recalculate, then the previous page
// (with the page change handling), or the main title page from Step 1.
void GOBACKCLICK(Workflow& wf);

// The chain every page change runs (tab click, Continue, Go Back, and
// explicitly after input changes); nothing while the input form is being
// reset: the supply refresh (not for Step 2), the recalculation, Step 3
// back to its overview (not for Step 3), the buttons and the Step 5 panel,
// A120 enabled with the automatic loading box, the Add System view back to
// a linear load, and the automatic load system added or removed to follow
// the box.
void PageControl1Change(Workflow& wf);

// "&Continue" on every page but the last, "&Main Menu" on the last.
void UpdateButtonVisibility(Workflow& wf);
// Step 3 shows the overview and the standard bars; the counter refreshed.
void ResetStep3View(Workflow& wf);
void ShowProjectOverview(Workflow& wf);
// "&Go Back" of the overview bar: to Step 5 when the edit came from there.
void OverviewcloseClick(Workflow& wf);
// The project results panel of Step 5 in front, with the project name.
void UpdateStep5Panel(Workflow& wf);

// Installs the handlers of the page control (tab clicks), the button bars,
// the introduction page and the graph view.
void ConnectWizard(Workflow& wf);

} // namespace quillon
