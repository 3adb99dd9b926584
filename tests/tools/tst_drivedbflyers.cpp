#include "flyerfacts.h"
#include "flyerpdf.h"

#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QTest>

#include <cmath>

using namespace quillon::drivedb;

namespace {

QByteArray shippedFlyer(const SeriesSpec& series)
{
    QFile f(QStringLiteral(QUILLON_SOURCE_DIR "/data/flyers/") +
            QString::fromStdString(flyerFileName(series)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class TestDriveDbFlyers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedFlyerIsRegeneratedByteForByte_data();
    void shippedFlyerIsRegeneratedByteForByte();
    void factsFollowTheCatalogAndModels_data();
    void factsFollowTheCatalogAndModels();
    void creationDateIsFixed_data();
    void creationDateIsFixed();
};

void TestDriveDbFlyers::shippedFlyerIsRegeneratedByteForByte_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("threads");
    QTest::newRow("Talven, one worker") << 1 << 1;
    QTest::newRow("Morvik, two workers") << 2 << 2;
    QTest::newRow("Serrin, matrix only") << 3 << 1;
    QTest::newRow("Dunmar, two workers") << 4 << 2;
    QTest::newRow("Holvek, 6-pulse only") << 5 << 1;
}

// The flyers beside the program are what the models give now: regenerating
// one gives the shipped bytes (no date, no random document id inside).
void TestDriveDbFlyers::shippedFlyerIsRegeneratedByteForByte()
{
    QFETCH(int, code);
    QFETCH(int, threads);
    const SeriesSpec* series = seriesByCode(code);
    QVERIFY(series);
    const QByteArray shipped = shippedFlyer(*series);
    QVERIFY2(!shipped.isEmpty(), "the flyer is missing from data/flyers");
    const FlyerFacts facts = flyerFacts(*series, threads);
    QVERIFY(facts.converged);
    const QByteArray pdf = flyerPdf(facts);
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(pdf.count("/Type /Page\n"), qsizetype(2)); // two pages, not counting "/Pages"
    QVERIFY2(pdf == shipped,
             "the flyer differs from data/flyers: run the target drivedb-flyers and commit it");
}

void TestDriveDbFlyers::factsFollowTheCatalogAndModels_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("spectrumType");
    QTest::newRow("Talven") << 1 << 12 << 4;
    QTest::newRow("Serrin") << 3 << 1 << 13;
    QTest::newRow("Holvek") << 5 << 9 << 4;
}

// Every configuration the series offers at the reference rating has a row;
// a softer supply never raises THDi; the typical spectrum is one of the
// rows at its ratio.
void TestDriveDbFlyers::factsFollowTheCatalogAndModels()
{
    QFETCH(int, code);
    QFETCH(int, rows);
    QFETCH(int, spectrumType);
    const FlyerFacts facts = flyerFacts(*seriesByCode(code), 0);
    QCOMPARE(int(facts.rows.size()), rows);
    QCOMPARE(facts.spectrumType, spectrumType);
    for (const FlyerTypeRow& row : facts.rows) {
        QVERIFY(facts.series->offers(row.type, kFlyerReferenceClass, kFlyerReferenceHp));
        QVERIFY2(row.thdSoftPct <= row.thdStiffPct + 0.01, row.description.c_str());
        for (std::size_t p = 1; p < row.curveThdPct.size(); ++p)
            QVERIFY2(row.curveThdPct[p - 1] <= row.curveThdPct[p] + 0.01, row.description.c_str());
    }
    QVERIFY(!facts.spectrumModel.empty());
    QCOMPARE(facts.spectrum[1], 100.0);
    QVERIFY(std::fabs(thdOf(facts.spectrum) - facts.spectrumThdPct) < 1e-9);
}

void TestDriveDbFlyers::creationDateIsFixed_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("fixed");
    QTest::newRow("UTC") << QByteArray("<<\n/CreationDate (D:20261213072840Z)\n>>")
                         << QByteArray("<<\n/CreationDate (D:20260101000000Z)\n>>");
    QTest::newRow("local offset") << QByteArray("<<\n/CreationDate (D:20261213082840+01'00')\n>>")
                                  << QByteArray("<<\n/CreationDate (D:20260101000000+00'00')\n>>");
    QTest::newRow("no date") << QByteArray("<<\n/Title (x)\n>>")
                             << QByteArray("<<\n/Title (x)\n>>");
}

// The date is overwritten in place: the cross-reference offsets stay right.
void TestDriveDbFlyers::creationDateIsFixed()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, fixed);
    fixPdfCreationDate(written);
    QCOMPARE(written, fixed);
}

// The flyer tool's start: a fixed hash seed, on which the order of the
// fonts in the PDF depends.
int main(int argc, char** argv)
{
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    TestDriveDbFlyers test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_drivedbflyers.moc"
