#pragma once

#include <functional>

namespace quillon {

// Work the systems list and the Add System view hand on to the wizard that
// owns them. Each hook is optional: an empty one does nothing (InputsReady:
// an empty hook counts as ready).
struct SystemsListHooks
{
    // Makes wizard page `index` the active page (0 = Step 1 ... 5 = Step 6).
    std::function<void(int)> ActivatePage;
    // Shows or hides the standard Continue/Go Back bar.
    std::function<void(bool)> ShowStandardBar;
    // The wizard's page change handling (PageControl1Change).
    std::function<void()> PageControl1Change;
    // Step 3 shows the overview: the overview, the help bar and the standard
    // bar visible; the Add System view, the overview bar and both Add System
    // button panels hidden (ShowProjectOverview).
    std::function<void()> ShowProjectOverview;
    // The Step 5 project results panel in front (UpdateStep5Panel).
    std::function<void()> UpdateStep5Panel;
    // The single-system result display of system `index` (contribution page).
    std::function<void(int)> ShowSystemResults;
    // False while the input form is being reset.
    std::function<bool()> InputsReady;
};

} // namespace quillon
