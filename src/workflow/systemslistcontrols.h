#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

class FormModel;

// Names of the Step 3 overview's controls, the Add System view's panels and
// buttons, and the Step 5 list of defined systems.
namespace SystemsListField {
// Step 3: the overview and the Add System view in its place.
inline const QString ProjectOverview = QStringLiteral("ProjectOverview");
inline const QString SystemAddPage = QStringLiteral("SystemAddPage");
inline const QString lblStep3e = QStringLiteral("lblStep3e"); // "Add System" / "Edit System"
inline const QString pnlAddSystemButtons = QStringLiteral("pnlAddSystemButtons");
inline const QString UpdateSystemPanel = QStringLiteral("UpdateSystemPanel");
inline const QString bibAddSystem = QStringLiteral("bibAddSystem");       // "&Add System"
inline const QString AddSystemGoBack = QStringLiteral("AddSystemGoBack"); // "&Go Back"
inline const QString BitBtn2 = QStringLiteral("BitBtn2");                 // "&Update System"
inline const QString BitBtn11 = QStringLiteral("BitBtn11");               // "&Go Back"

// Overview buttons and the tree's popup menu.
inline const QString Add = QStringLiteral("Add");
inline const QString Edit = QStringLiteral("Edit");
inline const QString Remove = QStringLiteral("Remove");
inline const QString mnuAddSystem = QStringLiteral("mnuAddSystem");
inline const QString mnuEditSystem = QStringLiteral("mnuEditSystem");
inline const QString mnuRemoveSystem = QStringLiteral("mnuRemoveSystem");
inline const QString lblStep3NumberOfSystemsValue = QStringLiteral("lblStep3NumberOfSystemsValue");

// The detail area: a list whose items are the tab pages' names and whose
// selected item is the active page; each page is a panel whose text is its
// tab caption and whose visibility is that of its tab.
inline const QString tpcSystems = QStringLiteral("tpcSystems");
inline const QString ttsNavigation = QStringLiteral("ttsNavigation");
inline const QString ttsLinearLoadSystems = QStringLiteral("ttsLinearLoadSystems");
inline const QString tts6PulseSystems = QStringLiteral("tts6PulseSystems");
inline const QString tts12PulseSystems = QStringLiteral("tts12PulseSystems");
inline const QString tts18PulseSystems = QStringLiteral("tts18PulseSystems");
inline const QString ttsMainSystemData = QStringLiteral("ttsMainSystemData");
inline const QString ttsHarmonicsContribution = QStringLiteral("ttsHarmonicsContribution");
inline const QString ttsHarmonicData = QStringLiteral("ttsHarmonicData");
// The harmonic data page's own pages: "Irms (PCC1)", "Irms (PCC2)".
inline const QString pgcHarmonicData = QStringLiteral("pgcHarmonicData");

// Figures of a category page (categories 0..3).
inline const QString lblCategorySystemsValue = QStringLiteral("lblCategorySystemsValue");
inline const QString lblCategoryPowerValue = QStringLiteral("lblCategoryPowerValue");
inline const QString lblCategoryPowerUnit = QStringLiteral("lblCategoryPowerUnit");

// The "Main System Data" page. The two reactor rows are panels whose
// visibility is the row's; their values are labels of their own.
inline const QString lblSystemIdentificationValue = QStringLiteral("lblSystemIdentificationValue");
inline const QString lblAcLineReactor = QStringLiteral("lblAcLineReactor");
inline const QString lblAcLineReactorValue = QStringLiteral("lblAcLineReactorValue");
inline const QString lblDcLinkChokeBusReactor = QStringLiteral("lblDcLinkChokeBusReactor");
inline const QString lblDcLinkChokeBusReactorValue =
    QStringLiteral("lblDcLinkChokeBusReactorValue");
inline const QString lblMotorPowerValue = QStringLiteral("lblMotorPowerValue");
inline const QString lblMotorPowerUnit = QStringLiteral("lblMotorPowerUnit");
inline const QString lblEfficiency =
    QStringLiteral("lblEfficiency"); // "Efficiency" / "Power Factor"
inline const QString lblEfficiencyValue = QStringLiteral("lblEfficiencyValue");
inline const QString lblEfficiencyUnit = QStringLiteral("lblEfficiencyUnit");
inline const QString lblNumberOfSystemsValue = QStringLiteral("lblNumberOfSystemsValue");
inline const QString lblCatalogValue = QStringLiteral("lblCatalogValue");

// Step 5: the defined systems, in tree order.
inline const QString cboDefinedSystems = QStringLiteral("cboDefinedSystems");
} // namespace SystemsListField

// The tab pages of the detail area in page-index order.
QStringList SystemsTabPages();

// Creates the controls above in their start-up state: the overview shown,
// the Add System view and its two button panels hidden, the navigation page
// active with no other tab, the counter "0", the defined-systems list empty
// and hidden. The Add System view's own controls are AddSystemViewControls'.
void AddSystemsListControls(FormModel& form);

} // namespace quillon
