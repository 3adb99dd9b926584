// Both passes over a generated 70000-entry drive database, side by side with
// plain loops that only read the same files line by line. Prints the time
// ratio and the memory the load takes beside the pre-sized table.

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/drivedatabasereader.h"
#include "files/linereader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

using namespace quillon;

namespace {

constexpr int kEntries = kMaxDrives;
constexpr int kFiles = 7;

QString g_folder;

// One entry as the shipped database writes it: keys, a comment, orders 2..50.
QByteArray entryText(int index)
{
    QByteArray text;
    text.reserve(900);
    text += "/ generated entry " + QByteArray::number(index) + "\r\n";
    text += "[DRIVE-START]\r\n";
    text += "IID=" + QByteArray::number(1 + index % 5) + "\r\n";
    text += "SID=" + QByteArray::number(1 + index % 13) + "      / application type\r\n";
    text += index % 17 == 0 ? "TYP=V\r\n" : "TYP=I\r\n";
    text += "ISC=" + QByteArray::number(5000 + (index % 9) * 5000) + "\r\n";
    text += "BFR=60\r\nDCR=" + QByteArray::number(index % 2) + "\r\n";
    text += "HPR=" + QByteArray::number(1.0 + (index % 400) * 2.5, 'f', 1) + "\r\n";
    text += "VLT=480\r\n";
    text += "MDL=TLV-" + QByteArray::number(index).rightJustified(6, '0') + "-4A\r\n";
    for (int order = 2; order <= kMaxOrder; ++order) {
        const double percent = 80.0 / order + (index % 7) * 0.13;
        text += 'H' + QByteArray::number(order).rightJustified(2, '0') + '=' +
                QByteArray::number(percent, 'f', 2) + "\r\n";
    }
    text += "[DRIVE-END]\r\n";
    return text;
}

bool generateDatabase(const QString& folder)
{
    int index = 0;
    for (int file = 0; file < kFiles; ++file) {
        QFile out(QDir(folder).filePath(QStringLiteral("DB%1.QLX1KU").arg(file)));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write("[NOTES]\r\nN01=generated benchmark database\r\n[END]\r\n");
        const int last = kEntries * (file + 1) / kFiles;
        for (; index < last; ++index)
            out.write(entryText(index));
    }
    return true;
}

QStringList databaseFiles()
{
    return DriveDatabaseReader::driveFilesIn(g_folder);
}

// The fastest plain loop: the chunked line reader, nothing done per line.
void BM_PlainLoop_LineReader(benchmark::State& state)
{
    const QStringList files = databaseFiles();
    for (auto _ : state) {
        qint64 lines = 0;
        for (const QString& path : files) {
            QFile file(path);
            file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            LineReader reader(file);
            QByteArrayView line;
            while (reader.next(line) == LineReader::Status::Line) {
                benchmark::DoNotOptimize(line.data());
                ++lines;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
}

// The usual Qt loop: buffered QFile::readLine into a fixed buffer.
void BM_PlainLoop_QFileReadLine(benchmark::State& state)
{
    const QStringList files = databaseFiles();
    char buffer[4096];
    for (auto _ : state) {
        qint64 lines = 0;
        for (const QString& path : files) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            while (file.readLine(buffer, sizeof buffer) > 0)
                ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
}

void BM_BothPasses(benchmark::State& state)
{
    auto global = std::make_unique<GlobalState>();
    global->ProgramFolder = g_folder;
    RecordingMessageSink sink;
    DriveDatabaseReader reader(*global, sink);
    for (auto _ : state) {
        if (reader.LoadDatabase() != kFiles || global->DriveCount != kEntries) {
            state.SkipWithError("the generated database did not load");
            break;
        }
    }
    state.counters["entries"] = global->DriveCount;
}

// Keeps each benchmark's time per iteration to print the ratios at the end
// (run with --benchmark_repetitions=N on a busy machine).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // With repetitions the fastest run counts: the one least
            // disturbed by other work on the machine.
            const auto [it, added] = m_times.try_emplace(
                run.run_name.function_name, run.GetAdjustedRealTime(), run.GetAdjustedCPUTime());
            if (!added) {
                it->second.first = std::min(it->second.first, run.GetAdjustedRealTime());
                it->second.second = std::min(it->second.second, run.GetAdjustedCPUTime());
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto both = m_times.find("BM_BothPasses");
        if (both == m_times.end())
            return;
        for (const char* plain : {"BM_PlainLoop_LineReader", "BM_PlainLoop_QFileReadLine"}) {
            const auto it = m_times.find(plain);
            if (it != m_times.end() && it->second.first > 0.0 && it->second.second > 0.0)
                std::printf("ratio both passes / %s: %.2f real time, %.2f CPU time (limit 4)\n",
                            plain, both->second.first / it->second.first,
                            both->second.second / it->second.second);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> m_times; // real, CPU per iteration
};

long maxResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Peak memory of one load against the pre-sized table plus the model texts.
void reportMemory()
{
    // Qt's one-time set-up (file engines, the name-filter expression) is
    // not memory of the load: let it happen before the first reading.
    for (const QString& path : databaseFiles()) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        LineReader reader(file);
        QByteArrayView line;
        reader.next(line);
    }
    const long before = maxResidentKiB();
    auto global = std::make_unique<GlobalState>();
    const long table = maxResidentKiB();
    global->ProgramFolder = g_folder;
    RecordingMessageSink sink;
    DriveDatabaseReader reader(*global, sink);
    const std::size_t heapBefore = mallinfo2().uordblks;
    reader.LoadDatabase();
    const std::size_t heapAfter = mallinfo2().uordblks;
    const long after = maxResidentKiB();

    // A model text: the characters (UTF-16, with the terminator), the shared
    // array header and the allocator's own word, in 16-byte steps.
    double textBytes = 0.0;
    for (int i = 1; i <= global->DriveCount; ++i) {
        const double raw =
            double(global->DriveDatabase[std::size_t(i)].PN.capacity() + 1) * 2 + 16 + 8;
        textBytes += 16.0 * std::ceil(raw / 16.0);
    }
    const double tableBytes = double(kMaxDrives + 1) * double(sizeof(INVERTER_REC));
    const double budgetKiB = (tableBytes + textBytes) / 1024.0;
    std::printf("memory: %d entries loaded; sizeof(INVERTER_REC) = %zu bytes\n", global->DriveCount,
                sizeof(INVERTER_REC));
    std::printf("memory: pre-sized table %.0f KiB + model texts %.0f KiB = budget %.0f KiB\n",
                tableBytes / 1024.0, textBytes / 1024.0, budgetKiB);
    std::printf("memory: heap kept by the load %.0f KiB (the model texts as allocated)\n",
                double(heapAfter - heapBefore) / 1024.0);
    std::printf("memory: peak resident growth %ld KiB (table %ld KiB, load %ld KiB) = %.1f %% "
                "of the budget\n",
                after - before, table - before, after - table,
                100.0 * double(after - before) / budgetKiB);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !generateDatabase(dir.path())) {
        std::fprintf(stderr, "cannot write the generated database\n");
        return 1;
    }
    g_folder = dir.path();
    reportMemory();

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_PlainLoop_LineReader", BM_PlainLoop_LineReader)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainLoop_QFileReadLine", BM_PlainLoop_QFileReadLine)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BothPasses", BM_BothPasses)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
