#include "catalog.h"
#include "databasewriter.h"
#include "generator.h"

#include "calc/driveindex.h"
#include "calc/driveselection.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/drivedatabasereader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

using namespace quillon;
using namespace quillon::drivedb;

namespace {

const QString kShippedFolder = QStringLiteral(QUILLON_SOURCE_DIR "/data/drives");

QByteArray shippedFile(const SeriesSpec& series)
{
    QFile f(kShippedFolder + u'/' + QLatin1String(series.fileBase) + QStringLiteral(".QLX1KU"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

double thdOf(const INVERTER_REC& e)
{
    double s = 0.0;
    for (int k = 2; k <= kMaxOrder; ++k)
        s += double(e.ITHD_ARR[std::size_t(k)]) * double(e.ITHD_ARR[std::size_t(k)]);
    return std::sqrt(s);
}

// Configurations the Add System view allows for a series: Dunmar, Talven and
// Morvik every 6-, 12- and 18-pulse type, Holvek 6-pulse only, Serrin matrix
// converters only.
std::vector<int> allowedTypes(int seriesCode)
{
    if (seriesCode == 3)
        return {13};
    if (seriesCode == 5)
        return {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

int classOfSupply(int voltageV)
{
    return voltageV < 300 ? 0 : voltageV < 490 ? 1 : 2;
}

// The resolution of the files: values have two decimals, so THDi computed
// from them moves by up to about a hundredth of a percent.
constexpr double kFileResolutionPct = 0.01;

} // namespace

class TestDriveDbShipped : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void oneFilePerSeries();
    void regeneratedSliceMatchesShippedFile_data();
    void regeneratedSliceMatchesShippedFile();
    void headersMatchGenerator();
    void entriesFitTheLookup();
    void lookupFindsEveryOfferedDrive_data();
    void lookupFindsEveryOfferedDrive();
    void integratedChokeReplacesExternalOne();
    void spectraFollowSupplyAndReactors();
    void spectraInPublishedRanges();

private:
    std::unique_ptr<GlobalState> m_state;
    std::shared_ptr<const DriveIndex> m_index;
};

// The shipped database loads through the program's reader without a message.
void TestDriveDbShipped::initTestCase()
{
    m_state = std::make_unique<GlobalState>();
    m_state->ProgramFolder = kShippedFolder;
    RecordingMessageSink sink;
    DriveDatabaseReader reader(*m_state, sink);
    QCOMPARE(reader.LoadDatabase(), std::int32_t(driveSeries().size()));
    QVERIFY2(sink.messages.isEmpty(), qPrintable(sink.messages.join(u'\n')));
    QVERIFY(m_state->DatabaseLoaded);
    std::int32_t expected = 0;
    for (const SeriesSpec& s : driveSeries())
        expected += std::int32_t(seriesEntries(s).size());
    QCOMPARE(m_state->DriveCount, expected);
    QCOMPARE(m_state->DriveScanCount, expected);
    // Well under the capacity of 70000 entries.
    QVERIFY(m_state->DriveCount < 35000);
    m_index = std::make_shared<DriveIndex>(m_state->DriveDatabase, m_state->DriveCount);
}

void TestDriveDbShipped::oneFilePerSeries()
{
    QStringList expected;
    for (const SeriesSpec& s : driveSeries())
        expected << QLatin1String(s.fileBase) + QStringLiteral(".QLX1KU");
    expected.sort();
    QCOMPARE(QDir(kShippedFolder).entryList(QDir::Files, QDir::Name), expected);
}

// A slice regenerated now equals the shipped text byte for byte, so the data
// in the repository can always be reproduced by the generator.
void TestDriveDbShipped::regeneratedSliceMatchesShippedFile_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("voltageV");
    QTest::addColumn<double>("hp");
    QTest::newRow("Talven 460 V 100 HP, integrated choke, every type") << 1 << 460 << 100.0;
    QTest::newRow("Talven 230 V 7.5 HP") << 1 << 230 << 7.5;
    QTest::newRow("Morvik 575 V 1000 HP, largest") << 2 << 575 << 1000.0;
    QTest::newRow("Serrin 460 V 400 HP, matrix") << 3 << 460 << 400.0;
    QTest::newRow("Dunmar 230 V 75 HP, first with a choke") << 4 << 230 << 75.0;
    QTest::newRow("Holvek 230 V 1/4 HP, smallest") << 5 << 230 << 0.25;
}

void TestDriveDbShipped::regeneratedSliceMatchesShippedFile()
{
    QFETCH(int, series);
    QFETCH(int, voltageV);
    QFETCH(double, hp);
    const SeriesSpec* s = seriesByCode(series);
    QVERIFY(s);
    GenerationStats stats;
    const std::vector<SeriesText> text = generateDatabase({s}, Slice{voltageV, hp}, 0, &stats);
    QCOMPARE(stats.notConverged, 0);
    QVERIFY(text.size() == 1 && text[0].entries > 0);
    const QByteArray slice = QByteArray::fromStdString(text[0].text);
    const QByteArray file = shippedFile(*s);
    QVERIFY(slice.startsWith("\n/ "));
    QVERIFY2(file.contains(slice),
             "the slice differs from the shipped file: regenerate the database");
    // The slice is followed by the next rating, class or the end of the file.
    const qsizetype end = file.indexOf(slice) + slice.size();
    QVERIFY(end == file.size() || file.mid(end, 3) == "\n/ ");
}

void TestDriveDbShipped::headersMatchGenerator()
{
    for (const SeriesSpec& s : driveSeries()) {
        const QByteArray file = shippedFile(s);
        const std::string head = fileHeader(s) + classComment(s, 0);
        QVERIFY2(file.startsWith(QByteArray::fromStdString(head)), s.name);
        QVERIFY(file.endsWith("[DRIVE-END]\n"));
        QVERIFY(!file.contains('\r'));
        for (char c : file)
            QVERIFY(c == '\n' || (c >= 32 && c < 127));
    }
    // The notes are those of the last file read, in name order.
    QCOMPARE(m_state->DriveNotes[1], QStringLiteral("Talven drive series, series code 1"));
}

// What the lookup relies on: current spectra, voltages inside the bands, at
// most six entries per series, type, voltage and rating, and model numbers
// that fit the catalog field.
void TestDriveDbShipped::entriesFitTheLookup()
{
    std::map<std::tuple<int, int, int, float>, int> groups;
    for (std::int32_t i = 1; i <= m_state->DriveCount; ++i) {
        const INVERTER_REC& e = m_state->DriveDatabase[std::size_t(i)];
        QCOMPARE(e.SPECTRUM, spectrum_type::Current);
        QVERIFY(e.PN.size() <= 20);
        QCOMPARE(e.ITHD_ARR[1], 100.0f);
        QVERIFY(e.BASE_FREQ == 60);
        const int v = int(std::lround(e.Voltage));
        QVERIFY(v == 230 || v == 460 || v == 575);
        QVERIFY(e.ISC_RATED >= 3000.0f && e.ISC_RATED <= 100000.0f);
        ++groups[{e.InverterSeries, e.SID, v, e.HP}];
    }
    for (const auto& [key, count] : groups)
        QVERIFY(count >= 2 && count <= kMaxDriveCandidates);
}

// The lookup finds a drive for every series and configuration the view
// allows, at 208, 480 and 575 V, for every motor power of the ladder inside
// the series' range, and for powers between two steps the next larger drive.
void TestDriveDbShipped::lookupFindsEveryOfferedDrive_data()
{
    QTest::addColumn<int>("voltageV");
    QTest::newRow("208 V") << 208;
    QTest::newRow("480 V") << 480;
    QTest::newRow("575 V") << 575;
}

void TestDriveDbShipped::lookupFindsEveryOfferedDrive()
{
    QFETCH(int, voltageV);
    const int c = classOfSupply(voltageV);
    const std::vector<double>& ladder = powerLadderHp();
    int lookups = 0;
    for (const SeriesSpec& s : driveSeries()) {
        for (int type : allowedTypes(s.code)) {
            const PowerRange& range = s.range(familyOfType(type), c);
            QVERIFY2(range.minHp > 0.0,
                     qPrintable(QStringLiteral("%1 type %2").arg(s.name).arg(type)));
            for (std::size_t i = 0; i < ladder.size(); ++i) {
                if (!range.contains(ladder[i]))
                    continue;
                DriveQuery q;
                q.voltageV = voltageV;
                q.seriesCode = s.code;
                q.applicationType = type;
                q.motorPowerHp = ladder[i];
                DriveCandidates candidates;
                DriveMatch m =
                    FindMatchingDrivesIndexed(*m_index, m_state->DriveDatabase, q, candidates);
                const QString what =
                    QStringLiteral("%1 type %2 %3 HP").arg(s.name).arg(type).arg(ladder[i]);
                QVERIFY2(m.found, qPrintable(what));
                QCOMPARE(m.matchedPowerHp, float(ladder[i]));
                QVERIFY2(candidates.current.count >= 2 && candidates.current.count <= 6,
                         qPrintable(what));
                ++lookups;
                // A motor between this step and the next one gets the next drive.
                if (i + 1 < ladder.size() && range.contains(ladder[i + 1])) {
                    q.motorPowerHp =
                        std::round(std::sqrt(ladder[i] * ladder[i + 1]) * 100.0) / 100.0;
                    m = FindMatchingDrivesIndexed(*m_index, m_state->DriveDatabase, q, candidates);
                    QVERIFY2(m.found, qPrintable(what + QStringLiteral(" (between steps)")));
                    QCOMPARE(m.matchedPowerHp, float(ladder[i + 1]));
                }
            }
        }
    }
    QVERIFY(lookups > 500);
}

// Models with an integrated DC-link choke carry the flag in every entry, and
// asking for an external choke with one makes the lookup drop it.
void TestDriveDbShipped::integratedChokeReplacesExternalOne()
{
    for (const SeriesSpec& s : driveSeries()) {
        for (int type = 1; type <= 9; ++type) {
            if (s.sixPulse[1].minHp == 0.0)
                continue;
            for (double hp : {5.0, 100.0}) {
                DriveQuery q;
                q.voltageV = 480;
                q.seriesCode = s.code;
                q.applicationType = type;
                q.motorPowerHp = hp;
                DriveCandidates candidates;
                const DriveMatch m =
                    FindMatchingDrivesIndexed(*m_index, m_state->DriveDatabase, q, candidates);
                QVERIFY(m.found);
                const bool own = s.hasIntegratedChoke(hp);
                QCOMPARE(m_state->DriveDatabase[std::size_t(candidates.current.lastFound)].DCLINK,
                         own);
                QCOMPARE(m.dropExternalDcLinkChoke,
                         own && configurationOfType(type).dcChokePct > 0.0);
            }
        }
    }
}

// THDi never rises as the supply gets softer (lower short-circuit current)
// or as reactors are added, within the two decimals of the files.
void TestDriveDbShipped::spectraFollowSupplyAndReactors()
{
    // (series, voltage, rating, type) -> THDi by short-circuit current
    std::map<std::tuple<int, int, float, int>, std::map<float, double>> thd;
    for (std::int32_t i = 1; i <= m_state->DriveCount; ++i) {
        const INVERTER_REC& e = m_state->DriveDatabase[std::size_t(i)];
        thd[{e.InverterSeries, int(std::lround(e.Voltage)), e.HP, e.SID}][e.ISC_RATED] = thdOf(e);
    }
    for (const auto& [key, byIsc] : thd) {
        double softer = 0.0;
        for (const auto& [isc, value] : byIsc) {
            QVERIFY2(value >= softer - kFileResolutionPct,
                     qPrintable(QStringLiteral("series %1, %2 HP, type %3, %4 A")
                                    .arg(std::get<0>(key))
                                    .arg(std::get<2>(key))
                                    .arg(std::get<3>(key))
                                    .arg(isc)));
            softer = value;
        }
        const auto [series, voltage, hp, type] = key;
        if (type > 9)
            continue;
        for (int other = 1; other <= 9; ++other) {
            const int dc = (type - 1) % 3, ac = (type - 1) / 3;
            const int dcO = (other - 1) % 3, acO = (other - 1) / 3;
            if (other == type || dcO < dc || acO < ac)
                continue;
            const auto it = thd.find({series, voltage, hp, other});
            QVERIFY(it != thd.end());
            for (const auto& [isc, value] : byIsc)
                QVERIFY(it->second.at(isc) <= value + kFileResolutionPct);
        }
    }
}

// At a stiff supply (Isc at least 200 times the rated current) the drives
// without an integrated choke sit in the published ranges.
void TestDriveDbShipped::spectraInPublishedRanges()
{
    const std::map<int, std::pair<double, double>> ranges = {
        {1, {80, 120}}, {4, {35, 45}}, {7, {30, 40}},  {10, {10, 15}},
        {12, {10, 15}}, {11, {5, 8}},  {13, {0.5, 10}}};
    int checked = 0;
    for (std::int32_t i = 1; i <= m_state->DriveCount; ++i) {
        const INVERTER_REC& e = m_state->DriveDatabase[std::size_t(i)];
        const auto range = ranges.find(e.SID);
        if (e.DCLINK || range == ranges.end())
            continue;
        const double rsce =
            double(e.ISC_RATED) / ratedCurrentA(ratedInputPowerW(double(e.HP)), double(e.Voltage));
        const double thd = thdOf(e);
        if (e.SID == 13)
            QVERIFY(thd < 10.0);
        if (rsce < 200.0)
            continue;
        QVERIFY2(thd >= range->second.first && thd <= range->second.second,
                 qPrintable(QStringLiteral("%1, type %2: %3 %").arg(e.PN).arg(e.SID).arg(thd)));
        ++checked;
    }
    QVERIFY(checked > 1000);
}

QTEST_GUILESS_MAIN(TestDriveDbShipped)
#include "tst_drivedbshipped.moc"
