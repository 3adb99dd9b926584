#pragma once

#include <array>

namespace quillon {

class FormModel;
class UserInteraction;

// The report sections chosen on Step 6.
struct ReportChoices
{
    bool summaryOnly = false; // PAGE_R1: "Quillon Summary Page"
    bool systemData = true;   // PAGE_R2B: "System Data"
    bool chartPages = true;   // PAGE_R2C: "Chart Page(s)"
    std::array<bool, 7> graphs{false, true, true, false, false, true, true}; // G1..G6 at [1..6]
};

// The choices as the Step 6 controls hold them.
ReportChoices ReadReportChoices(const FormModel& form);

// Installs the enabling and coupling rules of the Step 6 controls: the two
// page radios enable or disable the section boxes, the section boxes keep at
// least one section chosen ("Atleast one report section has to be
// selected!") and the graph boxes keep "Chart Page(s)" in step with them.
void ConnectReportChoices(FormModel& form, UserInteraction& ui);

// The enabling rule of the page radio that is checked, after the choices
// were read from the settings. The two PCC1 graphs stay disabled.
void ApplyReportPageChoices(FormModel& form);

} // namespace quillon
