/*
 * Lists each help topic once, for checking what the help folder holds, and picks the topic of what
 * the main window shows. The choice comes from the visibility of the main page and the graph panel
 * in the form, then from the wizard's active page.
 */
#include "workflow/helptopics.h"

#include "workflow/formmodel.h"
#include "workflow/wizardcontrols.h"

#include <array>

namespace quillon {

namespace W = WizardField;

const QStringList& allHelpTopics()
{
    // A function-local static, built on the first call; its order follows the topics'
    // declarations.
    static const QStringList topics{HelpTopic::Contents,
                                    HelpTopic::GettingStarted,
                                    HelpTopic::Step1,
                                    HelpTopic::Step2,
                                    HelpTopic::Step3,
                                    HelpTopic::Step4,
                                    HelpTopic::Step5,
                                    HelpTopic::Step6,
                                    HelpTopic::ProgramSetup,
                                    HelpTopic::CompanyLogo,
                                    HelpTopic::ProjectInformation,
                                    HelpTopic::LimitsInformation,
                                    HelpTopic::AutomaticUpdate,
                                    HelpTopic::Calculator,
                                    HelpTopic::Troubleshooting};
    return topics;
}

QString wizardHelpTopic(const FormModel& form, int activePage)
{
    // A hidden main page means the title or introduction page is showing.
    if (!form.isVisible(W::MainPage))
        return HelpTopic::GettingStarted;
    // The graph panel takes precedence over the active page, giving Step 5 whichever page is
    // active.
    if (form.isVisible(W::GraphPanel2))
        return HelpTopic::Step5;
    static const std::array<QString, WizardPage::Count> steps{HelpTopic::Step1, HelpTopic::Step2,
                                                              HelpTopic::Step3, HelpTopic::Step4,
                                                              HelpTopic::Step5, HelpTopic::Step6};
    // An out-of-range page, such as -1 or WizardPage::Count, falls back to the contents page
    // instead of indexing past the array.
    if (activePage < 0 || activePage >= WizardPage::Count)
        return HelpTopic::Contents;
    return steps[std::size_t(activePage)];
}

} // namespace quillon
