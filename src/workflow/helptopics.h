#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

class FormModel;

// The help pages the program opens, one topic each ("<topic>.html" in the
// help folder beside the program).
namespace HelpTopic {
inline const QString Contents = QStringLiteral("HLP_CONTENTS");
inline const QString GettingStarted = QStringLiteral("Getting_Started");
inline const QString Step1 = QStringLiteral("Step1_Customer");
inline const QString Step2 = QStringLiteral("Step2_Utility");
inline const QString Step3 = QStringLiteral("Step3_Systems");
inline const QString Step4 = QStringLiteral("Step4_Overview");
inline const QString Step5 = QStringLiteral("Step5_Results");
inline const QString Step6 = QStringLiteral("Step6_Report");
inline const QString ProgramSetup = QStringLiteral("Program_Setup");
inline const QString CompanyLogo = QStringLiteral("Company_Logo");
inline const QString ProjectInformation = QStringLiteral("Project_Information");
inline const QString LimitsInformation = QStringLiteral("Limits_Information");
inline const QString AutomaticUpdate = QStringLiteral("Automatic_Update");
inline const QString Calculator = QStringLiteral("Calculator");
inline const QString Troubleshooting = QStringLiteral("Troubleshooting");
} // namespace HelpTopic

// Every topic above: what the help folder must hold.
const QStringList& allHelpTopics();

// The topic of what the main window shows: the title page and the
// introduction page the getting-started page, the wizard its active step's
// page (the graph view and the Add System view belong to Steps 5 and 3).
QString wizardHelpTopic(const FormModel& form, int activePage);

} // namespace quillon
