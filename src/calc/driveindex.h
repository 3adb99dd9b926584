#pragma once

#include "core/inverterrec.h"

#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace quillon {

struct GlobalState;

// The drive database grouped the way the drive lookup asks for it: by
// series, application type and voltage band, and inside a group by the drive
// power as the lookup compares it (2 decimals). Entries of one power keep
// their database order, so a lookup through the index finds the same
// candidates in the same order as a scan of the whole database.
// Built once after the database is loaded; immutable afterwards.
class DriveIndex
{
public:
    struct Entry
    {
        std::int32_t driveIndex = 0; // DriveDatabase index
        bool voltageSpectrum = false;
    };

    // One (series, type, band) group: distinct powers ascending, and the
    // entries of powers[k] at entries[stepBegin[k] .. stepBegin[k + 1]).
    struct Group
    {
        std::vector<float> powersHp;
        std::vector<std::int32_t> stepBegin;
        std::vector<Entry> entries;

        std::span<const Entry> entriesAt(std::size_t step) const;
    };

    DriveIndex() = default;
    DriveIndex(const std::vector<INVERTER_REC>& database, std::int32_t driveCount);

    // The number of database entries the index was built over.
    std::int32_t driveCount() const { return m_driveCount; }

    // nullptr when no entry has this series, type and band.
    const Group* find(std::int32_t seriesCode, std::int32_t applicationType, int voltageBand) const;

    std::size_t groupCount() const { return m_groups.size(); }

private:
    using Key = std::tuple<std::int32_t, std::int32_t, int>;
    std::map<Key, Group> m_groups;
    std::int32_t m_driveCount = 0;
};

// Builds the index over the loaded database and keeps it in the state, where
// every later lookup finds it. Run once after the database was loaded (and
// again whenever entries change).
void BuildDriveIndex(GlobalState& state);

} // namespace quillon
