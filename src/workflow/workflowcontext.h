#pragma once

#include <functional>
#include <utility>

namespace quillon {

struct GlobalState;
class FormModel;
class MessageSink;
class SettingsStore;

// Work the input handlers hand on to other parts of the program. Each hook
// is optional: an empty one does nothing.
struct WorkflowHooks
{
    std::function<void()> RecalculateAll;      // the full recalculation
    std::function<void()> RunAutomaticLoading; // transformer loading target after a rating change
    std::function<void(int)> UpdateMainSystemData; // summary of the selected system (its index)
    std::function<void()> KVA_ISCChange;           // page layout of the transformer data mode
    std::function<void()> UpdatePcc2Texts;         // captions that depend on the PCC in force
    std::function<void(bool)>
        Pcc1OptionChanged; // the options dialog's "Specify utility transformer"
};

// Everything the input handlers work on: the program state, the form, where
// messages go, the settings, and the hooks.
struct WorkflowContext
{
    WorkflowContext(GlobalState& programState, FormModel& inputForm, MessageSink& messages)
        : state(programState), form(inputForm), sink(messages)
    {
    }

    GlobalState& state;
    FormModel& form;
    MessageSink& sink;
    SettingsStore* settings = nullptr; // no settings are written without one
    WorkflowHooks hooks;
};

// Runs a hook when it is set.
template <typename Hook, typename... Args> void runHook(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace quillon
