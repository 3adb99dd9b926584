/*
 * Checks a system index against both the table's fixed size and the project's SystemCount, then
 * names the system from its record or from its index.
 */
#include "workflow/systemname.h"

#include "core/globalstate.h"

namespace quillon {

bool IsValidSystemIndex(const GlobalState& state, int index)
{
    return index >= 1 && index <= kMaxSystems && index <= state.SystemCount;
}

QString SystemDisplayName(const GlobalState& state, int index)
{
    if (!IsValidSystemIndex(state, index))
        return {};
    const QString& name = state.SystemTable[std::size_t(index)].APP;
    if (!name.isEmpty())
        return name;
    // Used only when the record has no name: index 7 gives "Load System: 007".
    return QStringLiteral("Load System: %1").arg(index, 3, 10, QLatin1Char('0'));
}

} // namespace quillon
