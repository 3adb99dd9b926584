// quillon-drivedb-flyers: writes the five series flyers ("FL.Talven.01.pdf"
// ...) from the catalog and the front-end models that write the drive
// database. Runs without a display (offscreen); the same models give the
// same bytes.
//
//   quillon-drivedb-flyers --out DIR [--series CODE]... [--threads N]

#include "flyerpdf.h"

#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quillon::drivedb;

int main(int argc, char** argv)
{
    // The PDF writer lists the embedded fonts in hash order: a fixed seed
    // keeps that order, and so the bytes, the same from run to run.
    QHashSeed::setDeterministicGlobalSeed();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::string outDir;
    int threads = 0;
    std::vector<const SeriesSpec*> series;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (a == "--threads" && hasValue) {
            threads = std::atoi(argv[++i]);
        } else if (a == "--series" && hasValue) {
            const SeriesSpec* s = seriesByCode(std::atoi(argv[++i]));
            if (!s) {
                std::fprintf(stderr, "quillon-drivedb-flyers: no series with code %s\n", argv[i]);
                return 2;
            }
            series.push_back(s);
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) {
        std::fputs("usage: quillon-drivedb-flyers --out DIR [--series CODE]... [--threads N]\n",
                   stderr);
        return 2;
    }
    if (series.empty())
        for (const SeriesSpec& s : driveSeries())
            series.push_back(&s);

    for (const SeriesSpec* s : series) {
        const FlyerFacts facts = flyerFacts(*s, threads);
        if (!facts.converged) {
            std::fprintf(stderr, "quillon-drivedb-flyers: a simulation of %s did not settle\n",
                         s->name);
            return 1;
        }
        const QString path = QString::fromStdString(outDir + "/" + flyerFileName(*s));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(flyerPdf(facts)) < 0 || !file.flush()) {
            std::fprintf(stderr, "quillon-drivedb-flyers: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::fprintf(stderr, "%s\n", qPrintable(path));
    }
    return 0;
}
