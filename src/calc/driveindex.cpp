#include "calc/driveindex.h"

#include "core/globalstate.h"

namespace quillon {

std::span<const DriveIndex::Entry> DriveIndex::Group::entriesAt(std::size_t step) const
{
    const auto begin = std::size_t(stepBegin[step]);
    const auto end = std::size_t(stepBegin[step + 1]);
    return std::span<const Entry>(entries).subspan(begin, end - begin);
}

DriveIndex::DriveIndex(const std::vector<INVERTER_REC>&, std::int32_t driveCount)
    : m_driveCount(driveCount)
{
}

const DriveIndex::Group* DriveIndex::find(std::int32_t seriesCode, std::int32_t applicationType,
                                          int voltageBand) const
{
    const auto it = m_groups.find(Key(seriesCode, applicationType, voltageBand));
    return it == m_groups.end() ? nullptr : &it->second;
}

void BuildDriveIndex(GlobalState& state)
{
    state.DriveSelectionIndex = std::make_shared<const DriveIndex>(state.DriveDatabase, state.DriveCount);
}

} // namespace quillon
