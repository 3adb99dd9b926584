#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

class FormModel;

// Names of the main window's areas, the wizard's page control and button
// bars, the status bar, the introduction page, the Step 1 and Step 5
// buttons and the report choices of Step 6.
namespace WizardField {
// The main window's caption.
inline const QString MainForm = QStringLiteral("MainForm");

// Areas: exactly one of the title page, the introduction page and the
// wizard is shown at a time.
inline const QString pnlMain = QStringLiteral("pnlMain");               // main title page
inline const QString pnlStatus = QStringLiteral("pnlStatus");           // status bar
inline const QString RibbonCommands = QStringLiteral("RibbonCommands"); // ribbon's command groups
inline const QString DocumentationPanel = QStringLiteral("DocumentationPanel");
inline const QString PROJECTPANEL = QStringLiteral("PROJECTPANEL"); // introduction page
inline const QString MainPage = QStringLiteral("MainPage");         // the wizard

// Status bar panels.
inline const QString StatusState = QStringLiteral("StatusState"); // "Active" / "Not Active"
inline const QString StatusType = QStringLiteral("StatusType");
inline const QString StatusName = QStringLiteral("StatusName");

// Introduction page.
inline const QString cbShowIntroduction = QStringLiteral("cbShowIntroduction");
inline const QString btnStartProject = QStringLiteral("btnStartProject"); // "&Start Project"
inline const QString btnIntroHelp = QStringLiteral("btnIntroHelp");
inline const QString btnIntroMainMenu = QStringLiteral("btnIntroMainMenu"); // "&Main Menu"

// The page control: its items are the tab captions, its selected item the
// active page. A user's tab click (choose) runs the page change handling;
// selecting a page from code runs nothing.
inline const QString PageControl1 = QStringLiteral("PageControl1");
// The full-page graph view shown in place of the page control.
inline const QString GraphPanel2 = QStringLiteral("GraphPanel2");
inline const QString btnGraphGoBack = QStringLiteral("btnGraphGoBack"); // "&Go Back"
inline const QString btnGraphPrint = QStringLiteral("btnGraphPrint");   // "&Print Page"

// The page headings, "Customer Information" ... "Harmonics Estimation Report",
// and the labels that show them ("lblStepHeading1" ... "lblStepHeading6").
QString pageHeading(int page);
QString pageHeadingLabel(int page);

// Button bars below the pages, and the error line above them.
inline const QString ButtonPanel = QStringLiteral("ButtonPanel");
inline const QString ErrorMessage = QStringLiteral("ErrorMessage");
inline const QString StandardButtonBar = QStringLiteral("StandardButtonBar");
inline const QString GoBack = QStringLiteral("GoBack");
inline const QString Continue = QStringLiteral("Continue");
inline const QString CloseButton = QStringLiteral("CloseButton"); // "&Main Menu"
inline const QString ButtonPanelOverview = QStringLiteral("ButtonPanelOverview");
inline const QString Overviewclose = QStringLiteral("Overviewclose");
inline const QString OverviewHelp = QStringLiteral("OverviewHelp");
inline const QString ButtonPanel2 = QStringLiteral("ButtonPanel2");
inline const QString HelpButton = QStringLiteral("HelpButton");
inline const QString CalculatorButton = QStringLiteral("CalculatorButton");

// Step 1.
inline const QString lblProjectName = QStringLiteral("lblProjectName"); // "Project:"
inline const QString btnEditContactInformation = QStringLiteral("btnEditContactInformation");
inline const QString btnClearCustomer = QStringLiteral("btnClearCustomer"); // "Clear"

// Step 3 and the system page: power unit captions.
inline const QString lblMotorPowerCaption = QStringLiteral("lblMotorPowerCaption");

// Step 5.
inline const QString Step4PanelMulti = QStringLiteral("Step4PanelMulti");   // project results
inline const QString Step4PanelSingle = QStringLiteral("Step4PanelSingle"); // one system's results
inline const QString lblStep5ProjectIdentificationValue =
    QStringLiteral("lblStep5ProjectIdentificationValue");
inline const QString btnStep5EditSystem = QStringLiteral("btnStep5EditSystem");
inline const QString btnStep5SystemCalculation = QStringLiteral("btnStep5SystemCalculation");
inline const QString btnStep5ViewLimits = QStringLiteral("btnStep5ViewLimits");
inline const QString btnViewLimits = QStringLiteral("btnViewLimits"); // Step 3 contribution page
inline const QString btnHarmonicGraphsTotal = QStringLiteral("btnHarmonicGraphsTotal");
inline const QString btnHarmonicGraphs = QStringLiteral("btnHarmonicGraphs"); // system results page

// Step 6: report page choices and graph choices.
inline const QString PAGE_R1 = QStringLiteral("PAGE_R1");
inline const QString PAGE_R2 = QStringLiteral("PAGE_R2");
inline const QString PAGE_R2B = QStringLiteral("PAGE_R2B");
inline const QString PAGE_R2C = QStringLiteral("PAGE_R2C");
// "G1" ... "G6".
QString graphChoice(int number);
} // namespace WizardField

// Wizard page indices.
namespace WizardPage {
inline constexpr int Step1 = 0;
inline constexpr int Step2 = 1;
inline constexpr int Step3 = 2;
inline constexpr int Step4 = 3;
inline constexpr int Step5 = 4;
inline constexpr int Step6 = 5;
inline constexpr int Count = 6;
} // namespace WizardPage

// The tab captions of the six pages. After a project was opened the Step 3
// caption has two blanks on each side like the others; after start-up it
// has none.
QStringList wizardTabCaptions(bool step3Padded);

// Creates the controls above in their start-up state: the title page, the
// status bar and the ribbon's commands shown, the introduction page, the
// wizard and the graph view hidden, Step 1 active, the standard bar with
// "&Continue" (not "&Main Menu") and the help bar shown, the overview bar
// hidden, the project results panel of Step 5 in front.
void AddWizardControls(FormModel& form);

} // namespace quillon
