#include "workflow/systemslistcontrols.h"

#include "workflow/formmodel.h"

namespace quillon {

QStringList SystemsTabPages()
{
    namespace L = SystemsListField;
    return {L::ttsNavigation,     L::ttsLinearLoadSystems, L::tts6PulseSystems,
            L::tts12PulseSystems, L::tts18PulseSystems,    L::ttsMainSystemData,
            L::ttsHarmonicsContribution, L::ttsHarmonicData};
}

void AddSystemsListControls(FormModel& form)
{
    (void)form;
}

} // namespace quillon
