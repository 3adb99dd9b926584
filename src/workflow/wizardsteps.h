#pragma once

#include <QStringList>

namespace quillon {

class Workflow;

// Step 1: the customer fields (the project notes and the utility name too)
// mark the project modified when they change; the project name also
// refreshes the status bar, and leaving it retitles the systems tree.
QStringList CustomerFields();
// "Clear": empties the customer fields and the project notes.
void ClearCustomerClick(Workflow& wf);

// Step 5 "&Edit System": the selected system in the Add System view, and
// its "&Go Back" returns to Step 5.
void btnStep5EditSystemClick(Workflow& wf);
// Step 5 "&System Calculation": without systems the question whether to add
// one; otherwise the system chosen in the list of defined systems is
// selected, shown in the edits, calculated and displayed on Step 3.
void btnStep5SystemCalculationClick(Workflow& wf);
// "&Harmonic Graphs Total System": the full-page graph view, or without
// systems the question whether to add one.
void HarmonicGraphsTotalClick(Workflow& wf);
// The graph view's "&Go Back" and "&Print Page".
void GraphGoBackClick(Workflow& wf);
void GraphPrintClick(Workflow& wf);

// Installs the handlers of Step 1 and Step 5.
void ConnectWizardSteps(Workflow& wf);

} // namespace quillon
