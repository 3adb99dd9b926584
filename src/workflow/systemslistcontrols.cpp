/*
 * Registers the Step 3 systems-list controls on a FormModel: the overview and Add System panels,
 * the buttons and menu items with their captions, and the systems tab list with one panel per tab.
 * It also adds the harmonic data page list, the detail labels and the hidden list of defined
 * systems. The initial visibility matches the overview showing with no view open. SystemsTabPages
 * supplies the tab order used both for the list items and for the tab panels.
 */
#include "workflow/systemslistcontrols.h"

#include "workflow/formmodel.h"

#include <array>

namespace quillon {

namespace L = SystemsListField;

namespace {

// Pairs a control name with its caption. The name is held by reference, so it must outlive the
// array below.
struct NamedCaption
{
    const QString& name;
    const char* caption;
};

} // namespace

QStringList SystemsTabPages()
{
    return {L::ttsNavigation,
            L::ttsLinearLoadSystems,
            L::tts6PulseSystems,
            L::tts12PulseSystems,
            L::tts18PulseSystems,
            L::ttsMainSystemData,
            L::ttsHarmonicsContribution,
            L::ttsHarmonicData};
}

void AddSystemsListControls(FormModel& form)
{
    form.addPanel(L::ProjectOverview);
    // Only ProjectOverview starts visible; the Add System page and both button panels stay hidden
    // until the view opens.
    form.addPanel(L::SystemAddPage).visible = false;
    form.addPanel(L::lblStep3e).text = QStringLiteral("Add System");
    form.addPanel(L::pnlAddSystemButtons).visible = false;
    form.addPanel(L::UpdateSystemPanel).visible = false;

    const std::array<NamedCaption, 10> buttons{{
        {L::bibAddSystem, "&Add System"},
        {L::AddSystemGoBack, "&Go Back"},
        {L::BitBtn2, "&Update System"},
        {L::BitBtn11, "&Go Back"},
        {L::Add, "&Add System"},
        {L::Edit, "&Edit System"},
        {L::Remove, "&Remove System"},
        {L::mnuAddSystem, "&Add System"},
        {L::mnuEditSystem, "&Edit System"},
        {L::mnuRemoveSystem, "Remove System"},
    }};
    // Each caption is converted from Latin-1; the "&" marks the mnemonic letter.
    for (const NamedCaption& button : buttons)
        form.addButton(button.name, QString::fromLatin1(button.caption));
    // The counter label starts at 0 for a project with no systems.
    form.addPanel(L::lblStep3NumberOfSystemsValue).text = QStringLiteral("0");

    const QStringList pages = SystemsTabPages();
    form.addList(L::tpcSystems, pages, false);
    // The tab list starts on its first page, Navigation.
    form.setSelectedIndex(L::tpcSystems, 0);
    // Captions match pages by position, so this array and SystemsTabPages must keep the same order
    // and the same count of eight.
    const std::array<const char*, 8> captions{"Navigation: ",
                                              "Linear Load Systems: ",
                                              "6 Pulse Systems: ",
                                              "12 Pulse Systems:",
                                              "18 Pulse Systems:",
                                              "Main System Data: ",
                                              "Harmonics Contribution:",
                                              "Harmonic Data:"};
    for (int page = 0; page < pages.size(); ++page) {
        FormControl& tab = form.addPanel(pages[page]);
        tab.text = QString::fromLatin1(captions[std::size_t(page)]);
        // Only the Navigation panel starts visible, matching the list's selected index of 0.
        tab.visible = page == 0;
    }
    // Two inner pages, PCC1 and PCC2, with the first selected. tpcSystemsChange picks between
    // them.
    form.addList(L::pgcHarmonicData, {QStringLiteral("Irms (PCC1)"), QStringLiteral("Irms (PCC2)")},
                 false);
    form.setSelectedIndex(L::pgcHarmonicData, 0);

    for (const QString& label :
         {L::lblCategorySystemsValue, L::lblCategoryPowerValue, L::lblCategoryPowerUnit,
          L::lblSystemIdentificationValue, L::lblAcLineReactor, L::lblAcLineReactorValue,
          L::lblDcLinkChokeBusReactor, L::lblDcLinkChokeBusReactorValue, L::lblMotorPowerValue,
          L::lblMotorPowerUnit, L::lblEfficiency, L::lblEfficiencyValue, L::lblEfficiencyUnit,
          L::lblNumberOfSystemsValue, L::lblCatalogValue})
        form.addPanel(label);

    // Starts empty and hidden; m_definedSystems holds the system index for each item added later.
    FormControl& defined = form.addList(L::cboDefinedSystems, {}, false);
    defined.visible = false;
    // The list takes no backspace.
    defined.keyFilter = [](QChar key) { return key != QChar(0x08); };
}

} // namespace quillon
