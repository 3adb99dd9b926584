// The report of a project at the largest size, 250 systems (the mixed-plant
// example's systems repeated), exported by the batch tool in a process of
// its own, as a user runs it: CPU time a page and the process's peak
// memory for PDF and TIFF, with the one-page summary of the same project as
// the baseline. The peak must not grow with the number of pages.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

constexpr int kSystems = 250;

// The example project with its systems repeated up to 250.
QString makeProject(const QDir& folder)
{
    QFile example(QStringLiteral(QUILLON_SOURCE_DIR "/data/examples/MIXED_PLANT.QLX1KProj"));
    if (!example.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = example.readAll();
    const qsizetype first = text.indexOf("[SYSTEM ITEM START]");
    const QByteArray end = "[SYSTEM ITEM END]";
    QList<QByteArray> systems;
    for (qsizetype at = first; at >= 0; at = text.indexOf("[SYSTEM ITEM START]", at + 1)) {
        const qsizetype stop = text.indexOf(end, at) + end.size();
        systems << text.mid(at, stop - at) + "\n";
    }
    QByteArray project = text.left(first);
    for (int i = 0; i < kSystems; ++i)
        project += systems[i % systems.size()];
    const QString path = folder.filePath(QStringLiteral("PLANT250.QLX1KProj"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(project) != project.size())
        return {};
    return path;
}

int pagesOf(const QString& file)
{
    if (file.endsWith(QLatin1String(".tif"))) {
        TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "r");
        if (!tiff)
            return 0;
        const int pages = TIFFNumberOfDirectories(tiff);
        TIFFClose(tiff);
        return pages;
    }
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf.readAll()).count(page));
}

struct Run
{
    double cpuSeconds = 0.0;
    double peakMiB = 0.0;
    int pages = 0;
    bool ok = false;
};

// One `quillon-cli report` in a process of its own.
Run runCli(const QString& project, const QString& out, bool summary)
{
    std::vector<QByteArray> args{QUILLON_CLI,
                                 "report",
                                 QFile::encodeName(project),
                                 "--drives",
                                 QUILLON_SOURCE_DIR "/data/drives",
                                 "--out",
                                 QFile::encodeName(out)};
    if (summary)
        args.emplace_back("--summary");
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        // The child's own high-water mark, read while it runs: the one the
        // kernel reports at its end also counts this process, which started it.
        const QString statusFile = QStringLiteral("/proc/%1/status").arg(pid);
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            QFile file(statusFile);
            if (file.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (line.startsWith("VmHWM:"))
                        run.peakMiB =
                            std::max(run.peakMiB,
                                     line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0);
            }
            usleep(2000);
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            run.ok = true;
            run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            run.pages = pagesOf(out);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Arguments: 0 PDF, 1 TIFF; 1 the summary only.
void BM_ReportExport(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString project = makeProject(QDir(folder.path()));
    const bool tiff = state.range(0) == 1;
    const bool summary = state.range(1) == 1;
    const QString out =
        QDir(folder.path())
            .filePath(tiff ? QStringLiteral("report.tif") : QStringLiteral("report.pdf"));
    Run last;
    double cpu = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        last = runCli(project, out, summary);
        if (!last.ok) {
            state.SkipWithError("quillon-cli report failed");
            return;
        }
        cpu += last.cpuSeconds;
        peak = std::max(peak, last.peakMiB);
        state.SetIterationTime(last.cpuSeconds);
    }
    const double runs = double(state.iterations());
    state.counters["pages"] = last.pages;
    state.counters["cpu_ms"] = cpu / runs * 1000.0;
    state.counters["cpu_ms_per_page"] = cpu / runs * 1000.0 / std::max(1, last.pages);
    state.counters["pages_per_s"] = last.pages / (cpu / runs);
    state.counters["peak_MiB"] = peak;
}

} // namespace

BENCHMARK(BM_ReportExport)
    ->ArgNames({"tiff", "summary"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
