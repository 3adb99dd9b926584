#pragma once

#include "calc/autoload.h"

namespace quillon {
struct WorkflowContext;
}

namespace quillon::cli {

// The automatic loading's view of the systems list for a program without a
// systems tree: the table itself. A removed system compacts the table; the
// check box is the input form's.
class TableAutoLoadHost : public AutoLoadHost
{
public:
    explicit TableAutoLoadHost(WorkflowContext& ctx) : m_ctx(ctx) {}

    void removeSystemSilently(int index) override;
    void autoLoadSystemAppended(int index) override;
    void recalculateAll() override;
    void autoLoadSwitchedOff() override;

private:
    WorkflowContext& m_ctx;
};

} // namespace quillon::cli
