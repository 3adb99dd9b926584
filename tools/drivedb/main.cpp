// quillon-drivedb: writes the shipped drive database from the front-end
// models (docs/drive-database.md).
//
//   quillon-drivedb --out DIR              all series, one file each
//   quillon-drivedb --stdout --series 1 --voltage 460 --hp 100
//                                          one slice, as it stands in the file
//   quillon-drivedb --curves FILE          THDi against Isc/I1 per type (CSV)
//   --threads N                            workers (default: one per processor)

#include "databasewriter.h"
#include "generator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using namespace quillon::drivedb;

namespace {

// Exit status 2 marks a command-line error, here and for an unknown series code.
int usage()
{
    std::fputs("usage: quillon-drivedb (--out DIR | --stdout | --curves FILE) [--series CODE]...\n"
               "                       [--voltage V] [--hp HP] [--threads N]\n",
               stderr);
    return 2;
}

// Binary mode keeps the text's line endings byte for byte. The stream is checked after close, so a
// failure while flushing is reported too.
bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    if (!f) {
        std::fprintf(stderr, "quillon-drivedb: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir, curves;
    bool toStdout = false;
    int threads = 0;
    Slice slice;
    std::vector<const SeriesSpec*> series;
    // Options that take a value match only when another argument follows. A trailing option with
    // no value falls through to usage.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (a == "--curves" && hasValue) {
            curves = argv[++i];
        } else if (a == "--stdout") {
            toStdout = true;
        } else if (a == "--threads" && hasValue) {
            // atoi gives 0 for text that is not a number, and 0 means one worker per processor.
            threads = std::atoi(argv[++i]);
        } else if (a == "--voltage" && hasValue) {
            slice.voltageV = std::atoi(argv[++i]);
        } else if (a == "--hp" && hasValue) {
            slice.hp = std::atof(argv[++i]);
        } else if (a == "--series" && hasValue) {
            // --series may be repeated, and each valid code appends that series in the order
            // given.
            const SeriesSpec* s = seriesByCode(std::atoi(argv[++i]));
            if (!s) {
                std::fprintf(stderr, "quillon-drivedb: no series with code %s\n", argv[i]);
                return 2;
            }
            series.push_back(s);
        } else {
            return usage();
        }
    }
    // At least one of the three output modes is required.
    if (outDir.empty() && !toStdout && curves.empty())
        return usage();

    const auto start = std::chrono::steady_clock::now();
    // The curves are written first, and a failure there ends the run before any database
    // simulation starts.
    if (!curves.empty() && !writeFile(curves, thdCurvesCsv(threads)))
        return 1;
    if (!outDir.empty() || toStdout) {
        // With no --series every series is generated.
        if (series.empty())
            for (const SeriesSpec& s : driveSeries())
                series.push_back(&s);
        GenerationStats stats;
        const std::vector<SeriesText> texts = generateDatabase(series, slice, threads, &stats);
        std::fprintf(stderr, "quillon-drivedb: %d entries, %d simulations", stats.entries,
                     stats.simulations);
        if (stats.limitCycles > 0)
            std::fprintf(stderr, ", %d averaged over a limit cycle", stats.limitCycles);
        std::fputc('\n', stderr);
        // The check comes after generation and before any output, so one failed simulation stops
        // both files and stdout.
        if (stats.notConverged > 0) {
            // A simulation that failed (no finite spectrum) must never reach a file.
            for (const std::string& u : stats.unsettled)
                std::fprintf(stderr, "quillon-drivedb: simulation failed: %s\n", u.c_str());
            return 1;
        }
        for (const SeriesText& t : texts) {
            if (toStdout) {
                // With --stdout the texts of all series are concatenated in series order, with
                // nothing between them.
                std::fwrite(t.text.data(), 1, t.text.size(), stdout);
            } else {
                // Each file is named from the series' fileBase with a fixed extension.
                const std::string path = outDir + "/" + t.series->fileBase + ".QLX1KU";
                if (!writeFile(path, t.text))
                    return 1;
                std::fprintf(stderr, "%s: %d entries\n", path.c_str(), t.entries);
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "quillon-drivedb: %.1f s\n", seconds);
    return 0;
}
