/*
 * Builds the text of each series' database file from simulations of the drive front ends. Each
 * series' entries are listed first, and entries with the same SimKey share one Job, so jobOfEntry
 * maps every entry to the index of its simulation. The distinct jobs then run on runParallel
 * workers into a results vector with one slot per job. The text is written afterwards in entry
 * order, so it comes out the same for any number of threads. thdCurvesCsv uses the same worker
 * pool for a grid of short-circuit ratios and application types.
 */
#include "generator.h"

#include "databasewriter.h"

#include <atomic>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>

namespace quillon::drivedb {

namespace {

// Entries that need the same simulation: same series design, voltage,
// rating, reactors in circuit, integrated choke and supply.
using SimKey = std::tuple<int, int, double, int, double, double, double, double>;

// Of the design, only integratedChokePct is in the key; the other design values are identified by
// the series code, and the supply voltage by classIndex.
SimKey keyOf(const EntrySpec& e)
{
    return {e.series->code,
            e.classIndex,
            e.hp,
            int(e.simulated.kind),
            e.simulated.acReactorPct,
            e.simulated.dcChokePct,
            e.design.integratedChokePct,
            e.iscA};
}

// The inputs of one distinct simulation, copied from the first entry that produced its key.
struct Job
{
    Configuration configuration;
    FrontEndDesign design;
    SupplyPoint supply;
    double inputPowerW = 0.0;
};

} // namespace

// Workers take indices from one shared atomic counter, so jobs of uneven length still spread
// across the threads. threads is clamped to count with a floor of 1: count 3 with threads 8 starts
// 2 extra threads, and count 0 starts none and runs nothing.
void runParallel(int count, int threads, const std::function<void(int)>& job)
{
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, std::max(count, 1));
    std::atomic<int> next{0};
    auto worker = [&] {
        // next++ is an atomic fetch-add, so each index goes to exactly one worker. A worker stops
        // once it draws an index at or past count.
        for (int i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    // The calling thread is one of the workers, so threads 1 runs every job inline without
    // spawning.
    worker();
    for (std::thread& t : pool)
        t.join();
}

std::vector<SeriesText> generateDatabase(const std::vector<const SeriesSpec*>& series,
                                         const Slice& slice, int threads, GenerationStats* stats)
{
    std::vector<std::vector<EntrySpec>> entries;
    std::vector<std::vector<int>> jobOfEntry;
    std::vector<Job> jobs;
    std::map<SimKey, int> jobIndex;
    for (const SeriesSpec* s : series) {
        entries.push_back(seriesEntries(*s, slice));
        std::vector<int> map;
        for (const EntrySpec& e : entries.back()) {
            // On a duplicate key emplace keeps the existing index, so it->second is the shared
            // job's index in both cases.
            const auto [it, added] = jobIndex.emplace(keyOf(e), int(jobs.size()));
            if (added) {
                const SupplyPoint supply{double(kClassVoltagesV[std::size_t(e.classIndex)]), 60.0,
                                         e.iscA};
                jobs.push_back(Job{e.simulated, e.design, supply, e.inputPowerW});
            }
            map.push_back(it->second);
        }
        jobOfEntry.push_back(std::move(map));
    }

    std::vector<SimulationResult> results(jobs.size());
    // Each job writes only its own slot, and results is sized before any thread starts, so the
    // writes need no lock.
    runParallel(int(jobs.size()), threads, [&](int i) {
        const Job& j = jobs[std::size_t(i)];
        results[std::size_t(i)] =
            simulateFrontEnd(j.configuration, j.design, j.supply, j.inputPowerW);
    });

    std::vector<SeriesText> out;
    // A slice with neither voltage nor rating is the whole file, and only the whole file gets the
    // header.
    const bool whole = slice.voltageV == 0 && slice.hp == 0.0;
    for (std::size_t si = 0; si < series.size(); ++si) {
        const SeriesSpec& s = *series[si];
        SeriesText st;
        st.series = &s;
        if (whole)
            st.text = fileHeader(s);
        int lastClass = -1, lastType = -1;
        double lastHp = -1.0;
        for (std::size_t ei = 0; ei < entries[si].size(); ++ei) {
            const EntrySpec& e = entries[si][ei];
            if (e.classIndex != lastClass && slice.hp == 0.0)
                st.text += classComment(s, e.classIndex);
            // A new class or hp starts a rating group. lastType is reset so the group's first type
            // comment is written even when it matches the previous group's last type.
            if (e.classIndex != lastClass || e.hp != lastHp) {
                st.text += ratingComment(s, e.classIndex, e.hp);
                lastType = -1;
            }
            if (e.type != lastType)
                st.text += typeComment(e);
            lastClass = e.classIndex;
            lastHp = e.hp;
            lastType = e.type;
            st.text += entryBlock(e, results[std::size_t(jobOfEntry[si][ei])].percent);
            ++st.entries;
        }
        out.push_back(std::move(st));
    }
    if (stats) {
        stats->simulations = int(jobs.size());
        stats->entries = 0;
        for (const SeriesText& st : out)
            stats->entries += st.entries;
        stats->notConverged = 0;
        stats->unsettled.clear();
        stats->limitCycles = 0;
        // limitCycle is counted whether or not the run converged; only the runs that did not
        // converge are described for the log.
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (results[i].limitCycle)
                ++stats->limitCycles;
            if (results[i].converged)
                continue;
            ++stats->notConverged;
            const Job& j = jobs[i];
            stats->unsettled.push_back("kind " + std::to_string(int(j.configuration.kind)) +
                                       " ac " + formatShortest(j.configuration.acReactorPct) +
                                       " dc " + formatShortest(j.configuration.dcChokePct) +
                                       " int " + formatShortest(j.design.integratedChokePct) +
                                       " V " + formatShortest(j.supply.voltageV) + " P " +
                                       formatShortest(std::round(j.inputPowerW)) + " Isc " +
                                       formatShortest(j.supply.iscA) + " rsce " +
                                       formatShortest(std::round(results[i].rsce)) + " thd " +
                                       formatTwoDecimals(results[i].thdPct));
        }
    }
    return out;
}

std::string thdCurvesCsv(int threads)
{
    static const double rsce[] = {5,   7,   10,  15,  20,  30,   50,   70,   100,
                                  150, 200, 300, 500, 700, 1000, 2000, 5000, 10000};
    constexpr int points = int(std::size(rsce));
    const double hp = 100.0;
    const int voltageV = 460;
    const double powerW = ratedInputPowerW(hp);
    // The integrated choke is cleared so that reactors come only from each type's configuration.
    // The matrix design is used only for type 13.
    FrontEndDesign diode = seriesByCode(4)->design;
    diode.integratedChokePct = 0.0;
    const FrontEndDesign matrix = seriesByCode(3)->design;
    std::vector<double> thd(std::size_t(points * kTypeCount));
    runParallel(points * kTypeCount, threads, [&](int i) {
        // Flat index layout i = p * kTypeCount + (type - 1). If kTypeCount were 13, i = 15 would
        // give point 1 and type 3.
        const int p = i / kTypeCount, type = 1 + i % kTypeCount;
        // Isc is chosen so that Isc / I1 equals rsce[p] at the rated current of this power and
        // voltage.
        const SupplyPoint supply{double(voltageV), 60.0, rsce[p] * ratedCurrentA(powerW, voltageV)};
        const SimulationResult r = simulateFrontEnd(configurationOfType(type),
                                                    type == 13 ? matrix : diode, supply, powerW);
        thd[std::size_t(i)] = r.thdPct;
    });
    std::string csv = "rsce";
    for (int type = 1; type <= kTypeCount; ++type)
        csv += ",type" + std::to_string(type);
    csv += "\n";
    for (int p = 0; p < points; ++p) {
        csv += formatShortest(rsce[p]);
        for (int type = 1; type <= kTypeCount; ++type)
            csv += "," + formatTwoDecimals(thd[std::size_t(p * kTypeCount + type - 1)]);
        csv += "\n";
    }
    return csv;
}

} // namespace quillon::drivedb
