/*
 * Groups the drive database for the drive lookup: by series, application type and voltage band,
 * then by the drive's power key. The constructor collects usable drives per key and stable-sorts
 * each group by power. It then flattens the group into distinct powers with step boundaries.
 * entriesAt slices one power's entries out of a group, and find returns a group or null.
 * BuildDriveIndex keeps a shared, immutable index in the state.
 */
#include "calc/driveindex.h"

#include "calc/drivematchrules.h"
#include "core/globalstate.h"

#include <algorithm>
#include <cmath>

namespace quillon {

std::span<const DriveIndex::Entry> DriveIndex::Group::entriesAt(std::size_t step) const
{
    // stepBegin holds one more boundary than powersHp, so step + 1 exists for every valid step.
    const auto begin = std::size_t(stepBegin[step]);
    const auto end = std::size_t(stepBegin[step + 1]);
    return std::span<const Entry>(entries).subspan(begin, end - begin);
}

DriveIndex::DriveIndex(const std::vector<INVERTER_REC>& database, std::int32_t driveCount)
{
    // Entries are read from index 1, so the count is capped at the last database index.
    m_driveCount = std::clamp<std::int32_t>(driveCount, 0, std::int32_t(database.size()) - 1);

    struct Keyed
    {
        float powerHp;
        Entry entry;
    };
    std::map<Key, std::vector<Keyed>> collected;
    for (std::int32_t i = 1; i <= m_driveCount; ++i) {
        const INVERTER_REC& drive = database[std::size_t(i)];
        const VoltageBand band = DriveVoltageBand(drive.Voltage);
        if (band == kNoVoltageBand)
            continue; // no supply voltage ever looks for it
        const float powerHp = DrivePowerKey(drive.HP);
        if (std::isnan(powerHp))
            continue; // equals no motor power
        // SID is the second key part, the one find matches against the application type.
        collected[Key(drive.InverterSeries, drive.SID, band)].push_back(
            {powerHp, Entry{i, drive.SPECTRUM == spectrum_type::Voltage}});
    }

    for (auto& [key, keyed] : collected) {
        // Stable: entries of one power stay in database order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b) { return a.powerHp < b.powerHp; });
        Group group;
        group.entries.reserve(keyed.size());
        for (std::size_t k = 0; k < keyed.size(); ++k) {
            // Powers 5, 5 and 7.5 give powersHp {5, 7.5} and stepBegin {0, 2}; the closing 3 is
            // added after the loop.
            if (k == 0 || keyed[k].powerHp != keyed[k - 1].powerHp) {
                group.powersHp.push_back(keyed[k].powerHp);
                group.stepBegin.push_back(std::int32_t(k));
            }
            group.entries.push_back(keyed[k].entry);
        }
        group.stepBegin.push_back(std::int32_t(keyed.size()));
        m_groups.emplace(key, std::move(group));
    }
}

const DriveIndex::Group* DriveIndex::find(std::int32_t seriesCode, std::int32_t applicationType,
                                          int voltageBand) const
{
    const auto it = m_groups.find(Key(seriesCode, applicationType, voltageBand));
    // The pointer stays valid as long as this index lives.
    return it == m_groups.end() ? nullptr : &it->second;
}

void BuildDriveIndex(GlobalState& state)
{
    // Holders of the previous shared pointer keep their index alive when a rebuild replaces it
    // here.
    state.DriveSelectionIndex =
        std::make_shared<const DriveIndex>(state.DriveDatabase, state.DriveCount);
}

} // namespace quillon
