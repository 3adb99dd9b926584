#include "catalog.h"
#include "databasewriter.h"
#include "frontendmodel.h"
#include "generator.h"

#include <QTest>

#include <set>
#include <tuple>

using namespace quillon::drivedb;

namespace {

// The reference drive of the plots: 100 HP at 460 V, Dunmar's diode front
// end without its integrated choke, Serrin's matrix converter.
constexpr double kHp = 100.0;
constexpr int kVoltageV = 460;

FrontEndDesign referenceDesign(int type)
{
    FrontEndDesign d = seriesByCode(type == 13 ? 3 : 4)->design;
    d.integratedChokePct = 0.0;
    return d;
}

SimulationResult simulate(int type, double rsce, const FrontEndDesign& design)
{
    const double powerW = ratedInputPowerW(kHp);
    const SupplyPoint supply{double(kVoltageV), 60.0, rsce * ratedCurrentA(powerW, kVoltageV)};
    return simulateFrontEnd(configurationOfType(type), design, supply, powerW);
}

double thdOfType(int type, double rsce)
{
    const SimulationResult r = simulate(type, rsce, referenceDesign(type));
    if (!r.converged)
        qWarning("type %d at Isc/I1 %g did not settle", type, rsce);
    return r.thdPct;
}

} // namespace

class TestDriveDbModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publishedRanges_data();
    void publishedRanges();
    void theoreticalRectangularCurrent_data();
    void theoreticalRectangularCurrent();
    void reactorsLowerThd_data();
    void reactorsLowerThd();
    void softerSupplyLowersThd_data();
    void softerSupplyLowersThd();
    void integratedChokeShowsInSpectrum();
    void outputDoesNotDependOnWorkers();
    void catalogModelNumbers();
    void catalogIscPoints();
    void numberTexts();
};

// THDi at a stiff supply against the figures drive makers and guides publish
// for each front end (docs/drive-database.md lists the sources): 6-pulse
// without reactor 80..120 %, with 3 % AC reactor 35..45 %, with 5 % 30..40 %,
// 12-pulse 10..15 %, 18-pulse 5..8 %, active and matrix front ends below 10 %.
void TestDriveDbModel::publishedRanges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("rsce");
    QTest::addColumn<double>("minPct");
    QTest::addColumn<double>("maxPct");
    for (double rsce : {200.0, 1000.0}) {
        const QByteArray at = " at Isc/I1 " + QByteArray::number(rsce);
        QTest::newRow("6-pulse, no reactor" + at) << 1 << rsce << 80.0 << 120.0;
        QTest::newRow("6-pulse, 3 % AC reactor" + at) << 4 << rsce << 35.0 << 45.0;
        QTest::newRow("6-pulse, 5 % AC reactor" + at) << 7 << rsce << 30.0 << 40.0;
        QTest::newRow("12-pulse" + at) << 12 << rsce << 10.0 << 15.0;
        QTest::newRow("12-pulse, 3 % AC reactor" + at) << 10 << rsce << 10.0 << 15.0;
        QTest::newRow("18-pulse" + at) << 11 << rsce << 5.0 << 8.0;
        QTest::newRow("matrix converter" + at) << 13 << rsce << 0.5 << 10.0;
    }
}

void TestDriveDbModel::publishedRanges()
{
    QFETCH(int, type);
    QFETCH(double, rsce);
    QFETCH(double, minPct);
    QFETCH(double, maxPct);
    const double thd = thdOfType(type, rsce);
    QVERIFY2(thd >= minPct && thd <= maxPct, qPrintable(QString::number(thd)));
}

// With a DC current that a huge choke keeps flat and no commutation
// reactance, the line current is the theoretical rectangular wave:
// Ih = I1 / h for h = kp +/- 1 (ABB Technical Guide No. 6). This checks the
// circuit simulation itself, including the cancellation by the phase-shifted
// windings of 12- and 18-pulse front ends.
void TestDriveDbModel::theoreticalRectangularCurrent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pulses");
    QTest::newRow("6-pulse") << int(FrontEndKind::SixPulse) << 6;
    QTest::newRow("12-pulse") << int(FrontEndKind::TwelvePulse) << 12;
    QTest::newRow("18-pulse") << int(FrontEndKind::EighteenPulse) << 18;
}

void TestDriveDbModel::theoreticalRectangularCurrent()
{
    QFETCH(int, kind);
    QFETCH(int, pulses);
    FrontEndDesign d;
    d.internalReactancePct = 0.0;
    d.internalResistancePct = 0.0;
    d.twelvePulse = {0.05, 0.0, 0.0, 0.0};
    d.eighteenPulse = {0.05, 0.0, 0.0, 0.0};
    const double powerW = 100e3, voltageV = 480;
    const SupplyPoint stiff{voltageV, 60.0, 1e5 * ratedCurrentA(powerW, voltageV)};
    const SimulationResult r = simulateFrontEnd({FrontEndKind(kind), 0.0, 100.0}, d, stiff, powerW);
    QVERIFY(r.converged);
    for (int h = 2; h <= 25; ++h) {
        const bool characteristic = (h % pulses == 1 || h % pulses == pulses - 1);
        const double expected = characteristic ? 100.0 / h : 0.0;
        QVERIFY2(std::fabs(r.percent[std::size_t(h)] - expected) < 0.03 * 100.0 / h + 0.05,
                 qPrintable(QStringLiteral("order %1: %2 %, expected %3 %")
                                .arg(h)
                                .arg(r.percent[std::size_t(h)])
                                .arg(expected)));
    }
}

// Adding a reactor (more DC-link choke, more AC reactor, or both) never
// raises THDi; a 12-pulse drive with the 3 % reactor is below one without.
void TestDriveDbModel::reactorsLowerThd_data()
{
    QTest::addColumn<double>("rsce");
    QTest::newRow("soft supply, Isc/I1 20") << 20.0;
    QTest::newRow("Isc/I1 100") << 100.0;
    QTest::newRow("stiff supply, Isc/I1 1000") << 1000.0;
}

void TestDriveDbModel::reactorsLowerThd()
{
    QFETCH(double, rsce);
    double thd[kTypeCount + 1] = {};
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
        thd[type] = thdOfType(type, rsce);
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b) {
            const int dcA = (a - 1) % 3, acA = (a - 1) / 3, dcB = (b - 1) % 3, acB = (b - 1) / 3;
            if (a != b && dcB >= dcA && acB >= acA)
                QVERIFY2(thd[b] < thd[a], qPrintable(QStringLiteral("type %1: %2 %, type %3: %4 %")
                                                         .arg(a)
                                                         .arg(thd[a])
                                                         .arg(b)
                                                         .arg(thd[b])));
        }
    QVERIFY(thd[10] < thd[12]);
}

// A softer supply (more source inductance) lowers THDi of every front end.
void TestDriveDbModel::softerSupplyLowersThd_data()
{
    QTest::addColumn<int>("type");
    for (int type = 1; type <= kTypeCount; ++type)
        QTest::newRow(typeDescription(type).c_str()) << type;
}

void TestDriveDbModel::softerSupplyLowersThd()
{
    QFETCH(int, type);
    double stiffer = 1e9;
    for (double rsce : {3000.0, 1000.0, 300.0, 100.0, 30.0, 10.0}) {
        const double thd = thdOfType(type, rsce);
        QVERIFY2(
            thd <= stiffer,
            qPrintable(
                QStringLiteral("%1 % at Isc/I1 %2 after %3 %").arg(thd).arg(rsce).arg(stiffer)));
        stiffer = thd;
    }
}

// A drive with its own DC-link choke draws the current of a choked drive even
// without an external reactor.
void TestDriveDbModel::integratedChokeShowsInSpectrum()
{
    FrontEndDesign d = seriesByCode(1)->design;
    d.integratedChokePct = seriesByCode(1)->integratedChokePct;
    const SimulationResult choked = simulate(1, 500.0, d);
    const double plain = thdOfType(1, 500.0);
    QVERIFY(choked.converged);
    QVERIFY2(choked.thdPct > 28.0 && choked.thdPct < 45.0,
             qPrintable(QString::number(choked.thdPct)));
    QVERIFY(choked.thdPct < plain / 2.0);
}

// The text of the database is the same whatever the number of workers.
void TestDriveDbModel::outputDoesNotDependOnWorkers()
{
    const std::vector<const SeriesSpec*> series = {seriesByCode(5), seriesByCode(3)};
    const Slice slice{230, 5.0};
    GenerationStats stats;
    const std::vector<SeriesText> one = generateDatabase(series, slice, 1, &stats);
    const std::vector<SeriesText> three = generateDatabase(series, slice, 3);
    QCOMPARE(one.size(), std::size_t(2));
    QCOMPARE(stats.notConverged, 0);
    QCOMPARE(stats.entries, 9 * 6 + 6);
    for (std::size_t i = 0; i < one.size(); ++i)
        QCOMPARE(QByteArray::fromStdString(three[i].text), QByteArray::fromStdString(one[i].text));
}

// Model numbers: at most 20 characters, without the characters the file
// grammar gives a meaning ("/", "=", "[", "]") or blanks, and one per
// series, voltage class, rating and configuration (a drive with its own choke
// has one model for the DC-link choke choices).
void TestDriveDbModel::catalogModelNumbers()
{
    std::set<std::string> models;
    std::set<std::tuple<std::string, int, double, int>> drives;
    for (const SeriesSpec& s : driveSeries()) {
        for (const EntrySpec& e : seriesEntries(s)) {
            QVERIFY2(e.model.size() <= 20, e.model.c_str());
            QVERIFY2(e.model.find_first_of("/=[] ") == std::string::npos, e.model.c_str());
            models.insert(e.model);
            const Configuration c = configurationOfType(e.type);
            drives.insert({e.model, e.classIndex, e.hp, e.dcLink ? int(c.acReactorPct) : e.type});
        }
    }
    QCOMPARE(drives.size(), models.size());
    QVERIFY(models.count("TLV4-100-6P"));
    QVERIFY(models.count("MVK7H5L-6PD3A5"));
    QVERIFY(models.count("SRX5-1000"));
    QVERIFY(models.count("HV2-F25-N"));
    QVERIFY(models.count("DN5X1500-12PA3"));
}

// Up to six short-circuit currents per drive, rising, from a few kA (at least
// ten times the rated current) to 100 kA.
void TestDriveDbModel::catalogIscPoints()
{
    for (double hp : powerLadderHp())
        for (int v : kClassVoltagesV) {
            const double powerW = ratedInputPowerW(hp);
            const std::vector<double> isc = iscPointsA(powerW, v);
            QVERIFY(isc.size() >= 2 && isc.size() <= 6);
            QVERIFY(isc.front() >= 3000.0);
            QVERIFY(isc.front() >= 9.5 * ratedCurrentA(powerW, v));
            QCOMPARE(isc.back(), 100000.0);
            for (std::size_t i = 1; i < isc.size(); ++i)
                QVERIFY(isc[i] > isc[i - 1]);
        }
    QCOMPARE(iscPointsA(ratedInputPowerW(1.0), 460),
             (std::vector<double>{3000, 6000, 12000, 25000, 50000, 100000}));
}

void TestDriveDbModel::numberTexts()
{
    QCOMPARE(formatShortest(100000.0), std::string("100000"));
    QCOMPARE(formatShortest(0.33), std::string("0.33"));
    QCOMPARE(formatShortest(7.5), std::string("7.5"));
    QCOMPARE(formatTwoDecimals(0.004), std::string("0.00"));
    QCOMPARE(formatTwoDecimals(58.4149), std::string("58.41"));
    QCOMPARE(ratingToken(0.25), std::string("F25"));
    QCOMPARE(ratingToken(1.5), std::string("1H5"));
    QCOMPARE(ratingToken(2000), std::string("2000"));
}

QTEST_GUILESS_MAIN(TestDriveDbModel)
#include "tst_drivedbmodel.moc"
