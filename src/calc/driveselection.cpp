#include "calc/driveselection.h"

#include "calc/driveindex.h"
#include "core/globalstate.h"

namespace quillon {

DriveMatch FindMatchingDrives(GlobalState& state, const DriveQuery& query)
{
    const DriveIndex* index = state.DriveSelectionIndex.get();
    if (index && index->driveCount() == state.DriveCount)
        return FindMatchingDrivesIndexed(*index, state.DriveDatabase, query, state.Candidates);
    return FindMatchingDrivesLinear(state.DriveDatabase, state.DriveCount, query, state.Candidates);
}

DriveMatch FindMatchingDrivesLinear(const std::vector<INVERTER_REC>&, std::int32_t, const DriveQuery&,
                                    DriveCandidates& candidates)
{
    candidates.clear();
    return {};
}

DriveMatch FindMatchingDrivesIndexed(const DriveIndex&, const std::vector<INVERTER_REC>&, const DriveQuery&,
                                     DriveCandidates& candidates)
{
    candidates.clear();
    return {};
}

HarmonicArray DriveSpectrumSelection(const CandidateTable&, double)
{
    return HarmonicArray{};
}

void ApplyDriveCandidates(SystemRecord&, const DriveCandidates&, const std::vector<INVERTER_REC>&, double)
{
}

} // namespace quillon
