/*
 * Finds the drive database entries that fit one system and turns them into the harmonic spectra
 * stored on it. A lookup picks a drive power: the motor's own, or else a larger one. It then
 * collects every entry of that power in the system's series, application type and voltage band
 * into two candidate tables, split by spectrum type. FindMatchingDrives chooses between the
 * indexed search and the linear one, which fill the tables alike. ApplyDriveCandidates reads those
 * tables, so it must follow a lookup.
 */
#include "calc/driveselection.h"

#include "calc/driveindex.h"
#include "calc/drivematchrules.h"
#include "core/globalstate.h"
#include "core/systemrecord.h"

#include <algorithm>

namespace quillon {

namespace {

// Counts a fitting entry; the first six are kept as candidates, the last one
// found is remembered whatever the count.
void addCandidate(CandidateTable& table, std::int32_t driveIndex, const INVERTER_REC& entry)
{
    // Slots are 1-based: count is raised before it is used as the slot, so the first fitting entry
    // lands in slot 1 and slot 0 stays unused. Entries past the limit still raise count and
    // lastFound, and DriveSpectrumSelection caps count with std::min.
    ++table.count;
    table.lastFound = driveIndex;
    if (table.count <= kMaxDriveCandidates) {
        const auto slot = std::size_t(table.count);
        table.driveIndex[slot] = driveIndex;
        table.iscRated[slot] = entry.ISC_RATED;
        table.spectrum[slot] = entry.ITHD_ARR;
    }
}

// Voltage-type spectra go to the voltage table; every other spectrum type goes to the current
// table.
void addCandidate(DriveCandidates& candidates, std::int32_t driveIndex, const INVERTER_REC& entry)
{
    addCandidate(entry.SPECTRUM == spectrum_type::Voltage ? candidates.voltage : candidates.current,
                 driveIndex, entry);
}

DriveMatch finishMatch(const std::vector<INVERTER_REC>& database, const DriveQuery& query,
                       const DriveCandidates& candidates, float matchedPowerHp)
{
    DriveMatch match;
    match.matchedPowerHp = matchedPowerHp;
    // Only the current table decides found, so a lookup that matches voltage-type entries alone
    // reports not found. The choke check reads the last current entry found.
    match.found = candidates.current.count > 0;
    // A drive with its own DC-link choke needs no external one.
    match.dropExternalDcLinkChoke = match.found && HasExternalDcLinkChoke(query.applicationType) &&
                                    database[std::size_t(candidates.current.lastFound)].DCLINK;
    return match;
}

std::int32_t usableCount(const std::vector<INVERTER_REC>& database, std::int32_t driveCount)
{
    // Entries are read at 1..count, so the count is capped at the database's last index. A
    // database of 10 entries with driveCount 50 scans 1..9, and a negative driveCount scans
    // nothing.
    return std::clamp<std::int32_t>(driveCount, 0, std::int32_t(database.size()) - 1);
}

} // namespace

DriveQuery DriveQueryForSystem(const SystemRecord& record, std::int32_t voltageV,
                               std::int32_t frequencyHz)
{
    DriveQuery query;
    query.voltageV = voltageV;
    query.frequencyHz = frequencyHz;
    query.seriesCode = record.IID;
    query.applicationType = record.ATP;
    query.motorPowerHp = double(record.MHP);
    query.efficiency = double(record.MEF);
    return query;
}

DriveMatch FindMatchingDrives(GlobalState& state, const DriveQuery& query)
{
    const DriveIndex* index = state.DriveSelectionIndex.get();
    // The index is used only when it covers as many drives as are loaded; when the counts differ,
    // the database is scanned instead.
    if (index && index->driveCount() == state.DriveCount)
        return FindMatchingDrivesIndexed(*index, state.DriveDatabase, query, state.Candidates);
    return FindMatchingDrivesLinear(state.DriveDatabase, state.DriveCount, query, state.Candidates);
}

DriveMatch FindMatchingDrivesLinear(const std::vector<INVERTER_REC>& database,
                                    std::int32_t driveCount, const DriveQuery& query,
                                    DriveCandidates& candidates)
{
    candidates.clear();
    const std::int32_t count = usableCount(database, driveCount);
    const VoltageBand band = SupplyVoltageBand(query.voltageV);
    // With kNoVoltageBand every entry fails, so smallestAbove stays empty and NextLargerDrivePower
    // gets no candidate above. The indexed path does the same when it has no group.
    const auto inGroup = [&](const INVERTER_REC& entry) {
        return band != kNoVoltageBand && entry.InverterSeries == query.seriesCode &&
               entry.SID == query.applicationType && DriveVoltageBand(entry.Voltage) == band;
    };

    // First pass: a drive of the motor's power, else the next larger one.
    float powerHp = LookupPowerHp(query);
    bool exact = false;
    std::optional<float> smallestAbove;
    // Stops at the first exact match; otherwise it scans the whole group, keeping the smallest
    // power key above the motor's.
    for (std::int32_t i = 1; i <= count && !exact; ++i) {
        const INVERTER_REC& entry = database[std::size_t(i)];
        if (!inGroup(entry))
            continue;
        const float keyHp = DrivePowerKey(entry.HP);
        if (keyHp == powerHp)
            exact = true;
        else if (keyHp > powerHp && (!smallestAbove || keyHp < *smallestAbove))
            smallestAbove = keyHp;
    }
    if (!exact)
        powerHp = NextLargerDrivePower(powerHp, smallestAbove);

    // Second pass: every entry of that power, in database order.
    for (std::int32_t i = 1; i <= count; ++i) {
        const INVERTER_REC& entry = database[std::size_t(i)];
        if (inGroup(entry) && DrivePowerKey(entry.HP) == powerHp)
            addCandidate(candidates, i, entry);
    }
    return finishMatch(database, query, candidates, powerHp);
}

DriveMatch FindMatchingDrivesIndexed(const DriveIndex& index,
                                     const std::vector<INVERTER_REC>& database,
                                     const DriveQuery& query, DriveCandidates& candidates)
{
    candidates.clear();
    const VoltageBand band = SupplyVoltageBand(query.voltageV);
    const DriveIndex::Group* group =
        band == kNoVoltageBand ? nullptr
                               : index.find(query.seriesCode, query.applicationType, band);

    float powerHp = LookupPowerHp(query);
    std::optional<std::size_t> step;
    if (group) {
        const auto& powers = group->powersHp;
        // This needs powersHp in ascending order. upper_bound yields the smallest listed power
        // above, the linear scan's smallestAbove. The power chosen from it is searched again, and
        // if it is not listed, nothing is added.
        const auto atOrAbove = std::lower_bound(powers.begin(), powers.end(), powerHp);
        if (atOrAbove != powers.end() && *atOrAbove == powerHp) {
            step = std::size_t(atOrAbove - powers.begin());
        } else {
            const auto above = std::upper_bound(powers.begin(), powers.end(), powerHp);
            powerHp = NextLargerDrivePower(
                powerHp, above == powers.end() ? std::nullopt : std::optional<float>(*above));
            const auto chosen = std::lower_bound(powers.begin(), powers.end(), powerHp);
            if (chosen != powers.end() && *chosen == powerHp)
                step = std::size_t(chosen - powers.begin());
        }
    } else {
        powerHp = NextLargerDrivePower(powerHp, std::nullopt);
    }

    if (group && step) {
        for (const DriveIndex::Entry& entry : group->entriesAt(*step))
            addCandidate(candidates, entry.driveIndex, database[std::size_t(entry.driveIndex)]);
    }
    return finishMatch(database, query, candidates, powerHp);
}

HarmonicArray DriveSpectrumSelection(const CandidateTable& candidates, double userIscA)
{
    HarmonicArray spectrum{};
    // A lastFound of 0 means nothing was added, since entries are numbered from 1. A single
    // candidate is returned as measured.
    const int n = std::min(candidates.count, kMaxDriveCandidates);
    if (candidates.lastFound == 0 || n < 1)
        return spectrum;
    if (n == 1)
        return candidates.spectrum[1];

    // Lower candidate: measured at userIscA, else the largest rating below it
    // (the first on ties). Upper: at userIscA, else the smallest above it.
    int lower = 0;
    int upper = 0;
    for (int k = 1; k <= n; ++k) {
        if (double(candidates.iscRated[std::size_t(k)]) == userIscA) {
            lower = k;
            upper = k;
            break;
        }
    }
    // Example with ratings 5000, 10000 and 20000 A and userIscA 12000: nothing is exact, so lower
    // is the 10000 A candidate and upper the 20000 A one. Strict comparisons keep the first
    // candidate on ties.
    if (lower == 0) {
        for (int k = 1; k <= n; ++k) {
            const double iscA = double(candidates.iscRated[std::size_t(k)]);
            if (iscA < userIscA &&
                (lower == 0 || iscA > double(candidates.iscRated[std::size_t(lower)])))
                lower = k;
            if (iscA > userIscA &&
                (upper == 0 || iscA < double(candidates.iscRated[std::size_t(upper)])))
                upper = k;
        }
    }

    if (lower != 0 && upper != 0 && lower != upper) {
        // Linear interpolation in the short-circuit current, order by order:
        //   h = hL + (Isc - IL) * (hU - hL) / (IU - IL)
        const auto& low = candidates.spectrum[std::size_t(lower)];
        const auto& high = candidates.spectrum[std::size_t(upper)];
        const double lowIscA = double(candidates.iscRated[std::size_t(lower)]);
        const double highIscA = double(candidates.iscRated[std::size_t(upper)]);
        // For the example, weight is (12000 - 10000) / (20000 - 10000) = 0.2, a fifth of the way
        // from the lower spectrum to the upper. The denominator cannot be zero, because the lower
        // rating lies strictly below userIscA and the upper strictly above.
        const double weight = (userIscA - lowIscA) / (highIscA - lowIscA);
        for (int order = 1; order <= kMaxOrder; ++order) {
            const auto h = std::size_t(order);
            spectrum[h] = float(double(low[h]) + weight * (double(high[h]) - double(low[h])));
        }
        return spectrum;
    }
    if (lower != 0)
        return candidates.spectrum[std::size_t(lower)]; // exact, or above every rating
    if (upper != 0)
        return candidates.spectrum[std::size_t(upper)]; // below every rating
    // No rating compares with the current (not a number): the first candidate.
    return candidates.spectrum[1];
}

void ApplyDriveCandidates(SystemRecord& record, const DriveCandidates& candidates,
                          const std::vector<INVERTER_REC>& database, double userIscA)
{
    // This runs for the current entry and then for the voltage entry, so when both tables hold
    // candidates, the voltage entry's catalog number and choke flag are the ones kept.
    const auto takeDriveData = [&](std::int32_t driveIndex) {
        const INVERTER_REC& entry = database[std::size_t(driveIndex)];
        record.Catalog = entry.PN.left(kCatalogLength);
        record.DcLinkChoke = entry.DCLINK ? 1 : 0;
    };
    // Spectrum keeps its old value when no current entry matched, while VoltageSpectrum is always
    // overwritten.
    if (candidates.current.lastFound > 0) {
        takeDriveData(candidates.current.lastFound);
        record.Spectrum = DriveSpectrumSelection(candidates.current, userIscA);
    }
    if (candidates.voltage.lastFound > 0)
        takeDriveData(candidates.voltage.lastFound);
    record.VoltageSpectrum = DriveSpectrumSelection(candidates.voltage, userIscA);
}

} // namespace quillon
