/*
 * Tests drive selection, which matches a supply voltage, series, application type and motor power
 * against a drive database, both by a linear scan and through a prebuilt DriveIndex. Every lookup
 * made through the helper lookup runs the scan and the indexed search and warns when they
 * disagree. init installs a handler that records any warning, and cleanup fails the test function
 * if one arrived, so each test also checks that the index and the scan agree. Databases come from
 * the drivefixtures builders, and candidate tables are either filled by a lookup or built directly
 * by makeTable for the spectrum tests.
 */
#include "calc/driveindex.h"
#include "calc/drivematchrules.h"
#include "calc/driveselection.h"
#include "core/globalstate.h"
#include "core/units.h"
#include "drivefixtures.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace quillon;
using quillon::testing::DriveRow;
using quillon::testing::makeDatabase;

namespace {

// Holds both outputs of one lookup, the match and the candidate tables filled during it, so two
// lookups can be compared as one value.
struct Lookup
{
    DriveMatch match;
    DriveCandidates candidates;
};

// Two tables are equal only when every field matches, including the stored indices, ratings and
// spectra of each slot.
bool sameTable(const CandidateTable& a, const CandidateTable& b)
{
    return a.count == b.count && a.lastFound == b.lastFound && a.driveIndex == b.driveIndex &&
           a.iscRated == b.iscRated && a.spectrum == b.spectrum;
}

bool sameLookup(const Lookup& a, const Lookup& b)
{
    // Two NaN powers count as equal, because NaN compares unequal to itself and a plain == would
    // report every such pair as a difference.
    const bool samePower =
        a.match.matchedPowerHp == b.match.matchedPowerHp ||
        (std::isnan(a.match.matchedPowerHp) && std::isnan(b.match.matchedPowerHp));
    return a.match.found == b.match.found &&
           a.match.dropExternalDcLinkChoke == b.match.dropExternalDcLinkChoke && samePower &&
           sameTable(a.candidates.current, b.candidates.current) &&
           sameTable(a.candidates.voltage, b.candidates.voltage);
}

Lookup scan(const std::vector<INVERTER_REC>& database, const DriveQuery& query)
{
    Lookup result;
    // Entries are numbered from 1, as storedSystemUsesItsOwnEfficiency shows by copying from entry
    // 1 and setting DriveCount to size() - 1, so size() - 1 is the last entry searched.
    result.match = FindMatchingDrivesLinear(database, std::int32_t(database.size()) - 1, query,
                                            result.candidates);
    return result;
}

Lookup viaIndex(const DriveIndex& index, const std::vector<INVERTER_REC>& database,
                const DriveQuery& query)
{
    Lookup result;
    result.match = FindMatchingDrivesIndexed(index, database, query, result.candidates);
    return result;
}

// The lookup by scanning, checked against the same lookup through an index.
Lookup lookup(const std::vector<INVERTER_REC>& database, const DriveQuery& query)
{
    const Lookup scanned = scan(database, query);
    // A fresh index is built for every lookup over the same entries, so it always covers exactly
    // what the scan searches.
    const DriveIndex index(database, std::int32_t(database.size()) - 1);
    // A mismatch only warns and the scan result is still returned, so the test's own checks run;
    // failOnWarning turns the warning into a failure at cleanup.
    if (!sameLookup(scanned, viaIndex(index, database, query)))
        qWarning("indexed lookup differs from the scan");
    return scanned;
}

// Catalog number of the last current-type entry found, empty when none.
QString foundModel(const std::vector<INVERTER_REC>& database, const Lookup& result)
{
    // Returns an empty string when nothing matched, which the data rows write as "" for no match.
    if (!result.match.found)
        return {};
    // lastFound indexes the database directly, so this is the catalog number of the last current
    // entry accepted.
    return database[std::size_t(result.candidates.current.lastFound)].PN;
}

// Efficiency defaults to 0.88; pass std::nullopt for a query without one.
DriveQuery query(std::int32_t voltageV, std::int32_t series, std::int32_t type, double motorHp,
                 std::optional<double> efficiency = 0.88)
{
    DriveQuery q;
    q.voltageV = voltageV;
    q.seriesCode = series;
    q.applicationType = type;
    q.motorPowerHp = motorHp;
    q.efficiency = efficiency;
    return q;
}

// Series 0..5, types 0..2, powers 9..20 HP at 460 V; models "S<series>T<type>P<power>".
std::vector<INVERTER_REC> ratingDatabase()
{
    std::vector<DriveRow> rows;
    for (int series = 0; series <= 5; ++series) {
        for (int type = 0; type <= 2; ++type) {
            // The powers bracket the adjusted figures of powerAdjustmentAt400V, for example 11.5
            // is exactly 10 × 460 / 400, and 20 is the largest so that 20.24 finds nothing.
            for (const float powerHp : {9.0f, 10.0f, 11.5f, 12.0f, 15.0f, 20.0f}) {
                DriveRow row;
                row.series = series;
                row.type = type;
                row.powerHp = powerHp;
                // The float is widened to double so that arg prints 9 and 11.5, giving names such
                // as S1T1P9 and S1T1P11.5.
                row.model = QStringLiteral("S%1T%2P%3").arg(series).arg(type).arg(double(powerHp));
                rows.push_back(row);
            }
        }
    }
    return makeDatabase(rows);
}

// Builds a table without a lookup; drive indices 100 + k point into no database and only identify
// slots. Only the first kMaxDriveCandidates values are stored, while count may be larger, as in
// the row with nine found and six stored.
CandidateTable makeTable(const QList<float>& iscRatedA, const QList<float>& fifthPct, int count)
{
    CandidateTable table;
    table.count = count;
    table.lastFound = count > 0 ? 100 + count : 0;
    for (int k = 1; k <= std::min(int(iscRatedA.size()), kMaxDriveCandidates); ++k) {
        const auto slot = std::size_t(k);
        table.driveIndex[slot] = 100 + k;
        table.iscRated[slot] = iscRatedA[k - 1];
        // Each slot's spectrum comes from a fixture drive that differs only in its fifth harmonic
        // percentage.
        table.spectrum[slot] = testing::makeDrive(DriveRow{.fifthPct = fifthPct[k - 1]}).ITHD_ARR;
    }
    return table;
}

} // namespace

class TestDriveSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void voltageBands_data();
    void voltageBands();
    void powerAdjustmentAt400V_data();
    void powerAdjustmentAt400V();
    void storedSystemUsesItsOwnEfficiency();
    void nextLargerDrive_data();
    void nextLargerDrive();
    void powerComparedAtTwoDecimals_data();
    void powerComparedAtTwoDecimals();
    void powerKeyAgreesWithText();
    void dcLinkCheck_data();
    void dcLinkCheck();
    void candidateTables();
    void spectrumSelection_data();
    void spectrumSelection();
    void spectrumOfEmptyTableIsCleared();
    void driveDataTakenIntoSystem();
    void indexMatchesScan();
    void staleIndexIsNotUsed();
};

// Any warning (an index that disagrees with the scan) fails the test.
static bool s_warned = false;
static void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings and every more severe message set the flag; debug and info messages are ignored.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        s_warned = true;
        fprintf(stderr, "%s\n", qPrintable(message));
    }
}

void TestDriveSelection::init()
{
    s_warned = false;
    // Installed for each test function, so a warning in one function cannot fail another.
    qInstallMessageHandler(failOnWarning);
}

void TestDriveSelection::cleanup()
{
    // The default handler is restored before the check, so the verdict covers only messages from
    // the test function itself.
    qInstallMessageHandler(nullptr);
    QVERIFY2(!s_warned, "a warning was reported");
}

void TestDriveSelection::voltageBands_data()
{
    QTest::addColumn<int>("supplyV");
    QTest::addColumn<float>("driveV");
    QTest::addColumn<bool>("fits");

    // Supplies of 176..240 V take drives rated 200..240 V, 380..480 V take 380..480 V, and
    // 500..600 V take 500..600 V. The drive rating is first rounded to a whole volt with halves
    // going to the even neighbour, which is why 240.5 becomes 240 and fits while 240.6 becomes 241
    // and does not.
    QTest::newRow("176 V takes 200 V drives") << 176 << 200.0f << true;
    QTest::newRow("175 V takes nothing") << 175 << 200.0f << false;
    QTest::newRow("208 V takes 240 V drives") << 208 << 240.0f << true;
    QTest::newRow("208 V: 199.4 V rounds to 199") << 208 << 199.4f << false;
    QTest::newRow("208 V: 199.5 V rounds to 200") << 208 << 199.5f << true;
    QTest::newRow("208 V: 240.5 V rounds to even 240") << 208 << 240.5f << true;
    QTest::newRow("208 V: 240.6 V rounds to 241") << 208 << 240.6f << false;
    QTest::newRow("240 V") << 240 << 230.0f << true;
    QTest::newRow("241 V takes nothing") << 241 << 240.0f << false;
    QTest::newRow("379 V takes nothing") << 379 << 380.0f << false;
    QTest::newRow("380 V takes 480 V drives") << 380 << 480.0f << true;
    QTest::newRow("480 V takes 380 V drives") << 480 << 380.0f << true;
    QTest::newRow("480 V: 480.6 V rounds to 481") << 480 << 480.6f << false;
    QTest::newRow("481 V takes nothing") << 481 << 480.0f << false;
    QTest::newRow("480 V not from the 500..600 band") << 480 << 500.0f << false;
    QTest::newRow("500 V takes 600 V drives") << 500 << 600.0f << true;
    QTest::newRow("575 V takes 500 V drives") << 575 << 500.0f << true;
    QTest::newRow("600 V") << 600 << 600.0f << true;
    QTest::newRow("601 V takes nothing") << 601 << 600.0f << false;
    QTest::newRow("0 V takes nothing") << 0 << 0.0f << false;
}

void TestDriveSelection::voltageBands()
{
    QFETCH(int, supplyV);
    QFETCH(float, driveV);
    QFETCH(bool, fits);

    // Only the drive voltage is set, so the band alone decides whether the single entry fits.
    const auto database = makeDatabase({DriveRow{.voltageV = driveV}});
    // No efficiency: 380..415 V supplies keep the motor power.
    const Lookup result = lookup(database, query(supplyV, 1, 1, 10.0, std::nullopt));
    QCOMPARE(result.match.found, fits);
}

void TestDriveSelection::powerAdjustmentAt400V_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("supplyV");
    QTest::addColumn<double>("efficiency"); // NaN: the field holds no number
    QTest::addColumn<double>("motorHp");
    QTest::addColumn<QString>("model");

    const double none = std::nan("");
    // For 380..415 V the labels' figures are 10 × 460 / V at efficiency 0.88 (11.5 at 400 V, 11.08
    // at 415 V, 12.11 at 380 V). They are scaled by 0.88 / efficiency otherwise (16.87 at 0.6) and
    // by the factor k a label names (11.5 × 0.95 = 10.93). The smallest drive at or above the
    // figure is chosen: 11.08 takes 11.5 and 12.11 takes 15.
    QTest::newRow("480 V: no adjustment") << 1 << 1 << 480 << 0.88 << 10.0 << "S1T1P10";
    QTest::newRow("Talven 400 V: 10 * 460/400 = 11.5")
        << 1 << 1 << 400 << 0.88 << 10.0 << "S1T1P11.5";
    QTest::newRow("Talven 415 V: 11.08, next larger")
        << 1 << 1 << 415 << 0.88 << 10.0 << "S1T1P11.5";
    QTest::newRow("Talven 416 V: no adjustment") << 1 << 1 << 416 << 0.88 << 10.0 << "S1T1P10";
    QTest::newRow("Talven 380 V: 12.11, next larger") << 1 << 1 << 380 << 0.88 << 10.0 << "S1T1P15";
    QTest::newRow("Talven 400 V, efficiency 0.6: 16.87")
        << 1 << 1 << 400 << 0.6 << 10.0 << "S1T1P20";
    QTest::newRow("Dunmar 400 V: k 0.95 gives 10.93")
        << 4 << 1 << 400 << 0.88 << 10.0 << "S4T1P11.5";
    QTest::newRow("Holvek 400 V: k 0.95") << 5 << 1 << 400 << 0.88 << 10.0 << "S5T1P11.5";
    QTest::newRow("Serrin 400 V: k 0.95") << 3 << 1 << 400 << 0.88 << 10.0 << "S3T1P11.5";
    // 11.5 × 0.88 / 0.5 = 20.24, and × 0.86 = 17.41 takes the 20 HP drive; in the next row 9 ×
    // 1.15 × 0.86 = 8.90 fits the 9 HP drive.
    QTest::newRow("Morvik 400 V, efficiency 0.5: k 0.86 gives 17.41")
        << 2 << 1 << 400 << 0.5 << 10.0 << "S2T1P20";
    QTest::newRow("Morvik 400 V: 9 HP gives 8.90") << 2 << 2 << 400 << 0.88 << 9.0 << "S2T2P9";
    // Series 0 or type 0 leaves the power unadjusted even at a low efficiency, as do a missing,
    // zero or negative efficiency.
    QTest::newRow("linear load series: no adjustment") << 0 << 1 << 400 << 0.5 << 10.0 << "S0T1P10";
    QTest::newRow("linear load type: no adjustment") << 1 << 0 << 400 << 0.5 << 10.0 << "S1T0P10";
    QTest::newRow("no efficiency: no adjustment") << 1 << 1 << 400 << none << 10.0 << "S1T1P10";
    QTest::newRow("efficiency 0: no adjustment") << 1 << 1 << 400 << 0.0 << 10.0 << "S1T1P10";
    QTest::newRow("negative efficiency: no adjustment")
        << 1 << 1 << 400 << -0.9 << 10.0 << "S1T1P10";
    // Without series factor, 11.5 × 0.88 / 0.5 = 20.24 exceeds the largest 20 HP drive, so nothing
    // fits.
    QTest::newRow("20.24 HP: no larger drive") << 1 << 1 << 400 << 0.5 << 10.0 << "";
}

void TestDriveSelection::powerAdjustmentAt400V()
{
    QFETCH(int, series);
    QFETCH(int, type);
    QFETCH(int, supplyV);
    QFETCH(double, efficiency);
    QFETCH(double, motorHp);
    QFETCH(QString, model);

    const auto database = ratingDatabase();
    // A NaN row becomes std::nullopt, the query's form of a missing efficiency.
    const std::optional<double> e =
        std::isnan(efficiency) ? std::nullopt : std::optional<double>(efficiency);
    QCOMPARE(foundModel(database, lookup(database, query(supplyV, series, type, motorHp, e))),
             model);
}

void TestDriveSelection::storedSystemUsesItsOwnEfficiency()
{
    // Two 10 HP systems of a 400 V project: each is matched with its own
    // efficiency, whichever system the Add System view showed last.
    GlobalState state;
    const auto fixture = ratingDatabase();
    // Entry 0 is skipped, so the state's entries are numbered from 1 like the fixture's.
    for (std::size_t i = 1; i < fixture.size(); ++i)
        state.DriveDatabase[i] = fixture[i];
    state.DriveCount = std::int32_t(fixture.size()) - 1;
    // The index is built once, after all entries and DriveCount are in place.
    BuildDriveIndex(state);

    SystemRecord efficient;
    efficient.IID = 1;
    efficient.ATP = 1;
    efficient.MHP = 10.0f;
    efficient.MEF = 0.88f;
    SystemRecord poor = efficient;
    poor.MEF = 0.6f;

    // Each query is built from its own record, so the 0.6 efficiency of the second system gives
    // 16.87 HP and the 20 HP drive even after the first system matched at 0.88.
    QVERIFY(FindMatchingDrives(state, DriveQueryForSystem(efficient, 400, 50)).found);
    // FindMatchingDrives leaves its candidate tables in state.Candidates, which is read back here
    // through lastFound.
    QCOMPARE(state.DriveDatabase[std::size_t(state.Candidates.current.lastFound)].PN,
             QStringLiteral("S1T1P11.5"));
    QVERIFY(FindMatchingDrives(state, DriveQueryForSystem(poor, 400, 50)).found);
    QCOMPARE(state.DriveDatabase[std::size_t(state.Candidates.current.lastFound)].PN,
             QStringLiteral("S1T1P20"));
    // At 480 V there is no adjustment, so the same poor system fits the 10 HP drive exactly.
    QVERIFY(FindMatchingDrives(state, DriveQueryForSystem(poor, 480, 60)).found);
    QCOMPARE(state.DriveDatabase[std::size_t(state.Candidates.current.lastFound)].PN,
             QStringLiteral("S1T1P10"));
}

void TestDriveSelection::nextLargerDrive_data()
{
    QTest::addColumn<bool>("with20Hp"); // drives of 20 and 30 HP, else 30 HP only
    QTest::addColumn<double>("motorHp");
    QTest::addColumn<QString>("model");

    // A drive fits when it is at least the motor power and at most twice it; among fits the
    // smallest wins. 15 HP allows up to 30, so the 30 HP drive fits exactly; 14.99 allows only
    // 29.98, and 0 HP allows no drive at all.
    QTest::newRow("22 HP takes the 30 HP drive") << true << 22.0 << "30";
    QTest::newRow("12 HP takes the smallest above, 20") << true << 12.0 << "20";
    QTest::newRow("20 HP exact") << true << 20.0 << "20";
    QTest::newRow("20.01 HP takes 30") << true << 20.01 << "30";
    QTest::newRow("30 HP exact") << true << 30.0 << "30";
    QTest::newRow("31 HP: nothing larger") << true << 31.0 << "";
    QTest::newRow("0 HP") << true << 0.0 << "";
    QTest::newRow("12 HP: 30 is more than twice") << false << 12.0 << "";
    QTest::newRow("15 HP: 30 is exactly twice") << false << 15.0 << "30";
    QTest::newRow("14.99 HP: just over twice") << false << 14.99 << "";
}

void TestDriveSelection::nextLargerDrive()
{
    QFETCH(bool, with20Hp);
    QFETCH(double, motorHp);
    QFETCH(QString, model);

    // The 30 HP entry comes first, so the 12 HP row shows that the smaller power wins whatever the
    // database order.
    std::vector<DriveRow> rows{DriveRow{.powerHp = 30.0f, .model = QStringLiteral("30")}};
    if (with20Hp)
        rows.push_back(DriveRow{.powerHp = 20.0f, .model = QStringLiteral("20")});
    const auto database = makeDatabase(rows);
    QCOMPARE(foundModel(database, lookup(database, query(480, 1, 1, motorHp))), model);
}

void TestDriveSelection::powerComparedAtTwoDecimals_data()
{
    QTest::addColumn<float>("driveHp");
    QTest::addColumn<double>("motorHp");
    QTest::addColumn<float>("matchedHp");
    QTest::addColumn<bool>("fits");

    // Only the drive rating is rounded to two decimals, with a half going up as 0.125 becomes
    // 0.13; the motor power is compared as given, so a 7.504 HP motor is above a 7.50 HP drive.
    QTest::newRow("7.499 HP drive is a 7.50 HP drive") << 7.499f << 7.5 << 7.5f << true;
    QTest::newRow("0.125 HP drive is a 0.13 HP drive") << 0.125f << 0.13 << 0.13f << true;
    QTest::newRow("1.005 HP drive (binary 1.00499..) is a 1.00 HP drive")
        << 1.005f << 1.0 << 1.0f << true;
    QTest::newRow("motor power of a single record") << 0.33f << double(0.33f) << 0.33f << true;
    // 5.5 kW converts to a little under 7.5 HP, so the 7.5 HP drive is the next larger one.
    QTest::newRow("5.5 kW motor takes the 7.5 HP drive") << 7.5f << KwToHp(5.5) << 7.5f << true;
    // The rows expect matchedPowerHp to hold the rounded drive power on a match and the motor
    // power when nothing fits.
    QTest::newRow("7.504 HP motor: 7.5 HP is smaller") << 7.5f << 7.504 << 7.504f << false;
}

void TestDriveSelection::powerComparedAtTwoDecimals()
{
    QFETCH(float, driveHp);
    QFETCH(double, motorHp);
    QFETCH(float, matchedHp);
    QFETCH(bool, fits);

    const auto database = makeDatabase({DriveRow{.powerHp = driveHp}});
    const Lookup result = lookup(database, query(480, 1, 1, motorHp));
    QCOMPARE(result.match.found, fits);
    QCOMPARE(result.match.matchedPowerHp, matchedHp);
}

void TestDriveSelection::powerKeyAgreesWithText()
{
    // memcmp requires the two keys to match bit for bit, so 0.0 against -0.0 counts as a
    // difference, while any two NaNs are accepted whatever their payloads.
    const auto agree = [](float powerHp) {
        const float fast = DrivePowerKey(powerHp);
        const float text = DrivePowerKeyFromText(powerHp);
        if (std::isnan(fast) && std::isnan(text))
            return true;
        return std::memcmp(&fast, &text, sizeof fast) == 0;
    };
    // Edge values: signed zeros, the two-decimal rounding boundary near 0.005, tiny and huge
    // magnitudes, infinity, NaN and the largest float.
    for (const float powerHp :
         {0.0f, -0.0f, 0.004f, 0.005f, 0.0049999f, -0.005f, -7.125f, 0.125f, 1e-30f, 9999999.0f,
          9999999.5f, 1e7f, 1e30f, std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max()}) {
        // The value is printed with 17 significant digits so a failing float can be identified
        // exactly.
        QVERIFY2(agree(powerHp), qPrintable(QString::number(double(powerHp), 'g', 17)));
    }
    for (int k = 0; k <= 300000; ++k) {
        const float powerHp = float(k) / 1000.0f; // every 3-decimal power up to 300 HP
        QVERIFY2(agree(powerHp), qPrintable(QString::number(double(powerHp), 'g', 17)));
    }
    // A fixed seed keeps the 300000 random bit patterns, which include NaNs, infinities and
    // subnormals, the same on every run.
    std::mt19937 random(11u);
    for (int k = 0; k < 300000; ++k) {
        const auto bits = std::uint32_t(random());
        float powerHp = 0.0f;
        std::memcpy(&powerHp, &bits, sizeof powerHp);
        QVERIFY2(agree(powerHp), qPrintable(QString::number(double(powerHp), 'g', 17)));
    }
}

void TestDriveSelection::dcLinkCheck_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("firstHasChoke");
    QTest::addColumn<bool>("lastHasChoke");
    QTest::addColumn<bool>("drop");

    for (int type = 1; type <= 13; ++type) {
        // Only types 2, 3, 5, 6, 8 and 9 drop the external choke when the matched drive has one
        // built in.
        const bool external =
            type == 2 || type == 3 || type == 5 || type == 6 || type == 8 || type == 9;
        QTest::addRow("type %d, drive with choke", type) << type << false << true << external;
    }
    // The first entry has a choke but the last does not, and the result follows the last entry
    // found.
    QTest::newRow("the last entry found decides") << 2 << true << false << false;
    QTest::newRow("no integrated choke") << 5 << false << false << false;
}

void TestDriveSelection::dcLinkCheck()
{
    QFETCH(int, type);
    QFETCH(bool, firstHasChoke);
    QFETCH(bool, lastHasChoke);
    QFETCH(bool, drop);

    // The voltage entry's flag is the opposite of the last current entry's, so the result would
    // flip if voltage entries were consulted.
    const auto database = makeDatabase({
        DriveRow{.type = type, .iscRatedA = 10000, .dcLink = firstHasChoke},
        DriveRow{.type = type, .iscRatedA = 20000, .dcLink = lastHasChoke},
        // Voltage entries do not decide.
        DriveRow{.type = type, .spectrum = spectrum_type::Voltage, .dcLink = !lastHasChoke},
    });
    const Lookup result = lookup(database, query(480, 1, type, 10.0));
    QVERIFY(result.match.found);
    QCOMPARE(result.match.dropExternalDcLinkChoke, drop);
}

void TestDriveSelection::candidateTables()
{
    std::vector<DriveRow> rows;
    for (int k = 1; k <= 8; ++k) {
        // Eight matching current entries rated 5000 × k A with fifth harmonic k %; voltage entries
        // at k = 3 and 6 are rated 3000 and 6000 A with 53 and 56 %.
        rows.push_back(DriveRow{.iscRatedA = 5000.0f * float(k), .fifthPct = float(k)});
        if (k == 3 || k == 6)
            rows.push_back(DriveRow{.iscRatedA = 1000.0f * float(k),
                                      .spectrum = spectrum_type::Voltage,
                                      .fifthPct = 50.0f + float(k)});
        // Each of these three rows differs from a matching entry in one field only, so each must
        // be rejected by that field alone.
        rows.push_back(DriveRow{.series = 2});     // other series
        rows.push_back(DriveRow{.voltageV = 575}); // other band
        rows.push_back(DriveRow{.powerHp = 12});   // other power
    }
    const auto database = makeDatabase(rows);
    const Lookup result = lookup(database, query(480, 1, 1, 10.0));

    QVERIFY(result.match.found);
    const CandidateTable& current = result.candidates.current;
    // count reaches 8 even though only kMaxDriveCandidates slots are stored, and lastFound still
    // names the eighth entry, rated 40000 A.
    QCOMPARE(current.count, 8);
    QCOMPARE(database[std::size_t(current.lastFound)].ISC_RATED, 40000.0f);
    for (int k = 1; k <= kMaxDriveCandidates; ++k) {
        const auto slot = std::size_t(k);
        const INVERTER_REC& entry = database[std::size_t(current.driveIndex[slot])];
        QCOMPARE(entry.ISC_RATED, 5000.0f * float(k)); // the first six in database order
        QCOMPARE(current.iscRated[slot], entry.ISC_RATED);
        QCOMPARE(current.spectrum[slot], entry.ITHD_ARR);
    }

    const CandidateTable& voltage = result.candidates.voltage;
    QCOMPARE(voltage.count, 2);
    QCOMPARE(voltage.iscRated[1], 3000.0f);
    QCOMPARE(voltage.iscRated[2], 6000.0f);
    QCOMPARE(voltage.lastFound, voltage.driveIndex[2]);
    // 56 is 50 + 6, the fifth harmonic of the voltage entry added at k = 6.
    QCOMPARE(voltage.spectrum[2][5], 56.0f);
}

void TestDriveSelection::spectrumSelection_data()
{
    QTest::addColumn<QList<float>>("iscRatedA");
    QTest::addColumn<QList<float>>("fifthPct");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("userIscA");
    QTest::addColumn<float>("fifth");

    const QList<float> four{10000, 20000, 30000, 40000};
    const QList<float> fourFifths{40, 30, 20, 10};
    // The spectrum is interpolated linearly by short-circuit rating between the nearest candidates
    // below and above: 25000 A lies halfway between 20000 A (30 %) and 30000 A (20 %), giving 25;
    // 12500 A lies a quarter of the way from 10000 A (40 %) to 20000 A, giving 37.5.
    QTest::newRow("between: mean of 20 kA and 30 kA")
        << four << fourFifths << 4 << 25000.0 << 25.0f;
    QTest::newRow("a quarter of the way") << four << fourFifths << 4 << 12500.0 << 37.5f;
    QTest::newRow("exact hit") << four << fourFifths << 4 << 20000.0 << 30.0f;
    // Outside the rated range the nearest end's spectrum is used as it stands.
    QTest::newRow("above all: the largest unchanged")
        << four << fourFifths << 4 << 50000.0 << 10.0f;
    QTest::newRow("below all: the smallest unchanged")
        << four << fourFifths << 4 << 5000.0 << 40.0f;
    QTest::newRow("unsorted candidates") << QList<float>{40000, 10000, 30000, 20000}
                                         << QList<float>{10, 40, 20, 30} << 4 << 25000.0 << 25.0f;
    // Of equal ratings the first is used: 25 is the mean of 30 and 20, so the 50 % entry is
    // ignored, and 30 in the next row is the mean of 40 and the first 30000 A entry's 20.
    QTest::newRow("tie below: the first")
        << QList<float>{20000, 20000, 30000} << QList<float>{30, 50, 20} << 3 << 25000.0 << 25.0f;
    QTest::newRow("tie above: the first")
        << QList<float>{10000, 30000, 30000} << QList<float>{40, 20, 0} << 3 << 20000.0 << 30.0f;
    QTest::newRow("exact tie: the first")
        << QList<float>{20000, 20000} << QList<float>{30, 50} << 2 << 20000.0 << 30.0f;
    QTest::newRow("one candidate, any current")
        << QList<float>{10000} << QList<float>{40} << 1 << 99999.0 << 40.0f;
    // Only the six stored slots take part; 70000 A lies above them all, so the 60000 A slot's 10 %
    // is used although count is 9.
    QTest::newRow("more than six found: the six stored")
        << QList<float>{10000, 20000, 30000, 40000, 50000, 60000}
        << QList<float>{60, 50, 40, 30, 20, 10} << 9 << 70000.0 << 10.0f;
    QTest::newRow("short-circuit current not a number: the first")
        << four << fourFifths << 4 << std::nan("") << 40.0f;
}

void TestDriveSelection::spectrumSelection()
{
    QFETCH(QList<float>, iscRatedA);
    QFETCH(QList<float>, fifthPct);
    QFETCH(int, count);
    QFETCH(double, userIscA);
    QFETCH(float, fifth);

    const HarmonicArray spectrum =
        DriveSpectrumSelection(makeTable(iscRatedA, fifthPct, count), userIscA);
    // Harmonic 1 stays at 100 and the seventh at half the fifth, so the interpolation is applied
    // to the whole spectrum, not only the fifth.
    QCOMPARE(spectrum[1], 100.0f);
    QCOMPARE(spectrum[5], fifth);
    QCOMPARE(spectrum[7], fifth / 2);
    QCOMPARE(spectrum[11], 0.0f);
}

void TestDriveSelection::spectrumOfEmptyTableIsCleared()
{
    // A default table with count 0 gives an all-zero spectrum rather than any slot's data.
    const HarmonicArray spectrum = DriveSpectrumSelection(CandidateTable{}, 20000.0);
    QCOMPARE(spectrum, HarmonicArray{});
}

void TestDriveSelection::driveDataTakenIntoSystem()
{
    const auto database = makeDatabase({
        DriveRow{.iscRatedA = 10000,
                  .model = QStringLiteral("CURRENT-MODEL-0123456789"),
                  .fifthPct = 40},
        DriveRow{.iscRatedA = 30000,
                  .model = QStringLiteral("CURRENT-MODEL-0123456789"),
                  .fifthPct = 20},
        DriveRow{.spectrum = spectrum_type::Voltage,
                  .dcLink = true,
                  .model = QStringLiteral("VOLTAGE"),
                  .fifthPct = 3},
        DriveRow{.powerHp = 15, .model = QStringLiteral("ONLY-CURRENT")},
    });

    SystemRecord record;
    DriveCandidates candidates;
    // The last entry is 4, so all four rows are searched; the 10 HP query matches the first three,
    // and the 15 HP row is left out.
    FindMatchingDrivesLinear(database, 4, query(480, 1, 1, 10.0), candidates);
    ApplyDriveCandidates(record, candidates, database, 20000.0);
    // The catalog and choke flag come from the last entry found, here the voltage one, while
    // Spectrum[5] = 30 is interpolated at 20000 A between 40 % at 10000 A and 20 % at 30000 A.
    QCOMPARE(record.Catalog, QStringLiteral("VOLTAGE")); // the voltage entry comes last
    QCOMPARE(record.DcLinkChoke, std::uint8_t(1));
    QCOMPARE(record.Spectrum[5], 30.0f);
    QCOMPARE(record.VoltageSpectrum[5], 3.0f);
    QCOMPARE(record.VoltageSpectrum[1], 100.0f);

    // Without voltage entries the voltage spectrum is cleared.
    FindMatchingDrivesLinear(database, 4, query(480, 1, 1, 15.0), candidates);
    ApplyDriveCandidates(record, candidates, database, 20000.0);
    QCOMPARE(record.Catalog, QStringLiteral("ONLY-CURRENT"));
    QCOMPARE(record.DcLinkChoke, std::uint8_t(0));
    QCOMPARE(record.VoltageSpectrum, HarmonicArray{});

    // Catalog numbers are cut to 20 characters.
    FindMatchingDrivesLinear(database, 2, query(480, 1, 1, 10.0), candidates);
    ApplyDriveCandidates(record, candidates, database, 20000.0);
    QCOMPARE(record.Catalog, QStringLiteral("CURRENT-MODEL-012345"));
}

void TestDriveSelection::indexMatchesScan()
{
    // A random database with a fixed seed, so failures repeat.
    auto database = testing::makeRandomDatabase(12000, 20240613u);
    // One crowded group, so that more than six entries share a power.
    for (int k = 0; k < 9; ++k)
        database.push_back(testing::makeDrive(
            DriveRow{.series = 4, .type = 5, .powerHp = 40, .iscRatedA = float(1000 * (k + 1))}));
    const DriveIndex index(database, std::int32_t(database.size()) - 1);

    // The supply voltages sit on and just beyond each band edge.
    static const int kSupplyVoltages[] = {175, 176, 199, 200, 208, 230, 240, 241, 379, 380, 400,
                                          415, 416, 460, 480, 481, 499, 500, 575, 600, 601};
    static const double kPowers[] = {0.5, 1,  2,  5,   7.5, 10,  15,  20,  25,
                                     40,  50, 75, 100, 150, 200, 300, 500, 1000};
    std::mt19937 random(7u);
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };

    int found = 0;
    int crowded = 0;
    int nextLarger = 0;
    for (int n = 0; n < 6000; ++n) {
        DriveQuery q;
        q.voltageV = kSupplyVoltages[pick(int(std::size(kSupplyVoltages)))];
        // Series -1..6 and types -1..14 include values outside those in the database, so rejected
        // queries are compared as well.
        q.seriesCode = pick(8) - 1;
        q.applicationType = pick(16) - 1;
        switch (pick(4)) {
        case 0:
            q.motorPowerHp = kPowers[pick(int(std::size(kPowers)))];
            break;
        case 1:
            // Hundredths from 0.10 to 2000.09 HP.
            q.motorPowerHp = double(pick(200000) + 10) / 100.0;
            break;
        case 2:
            // Kilowatts from 0.1 to 1500.0, converted to horsepower.
            q.motorPowerHp = KwToHp(double(pick(15000) + 1) / 10.0);
            break;
        default:
            // Nine tenths of a table power, so that a larger drive has to be found.
            q.motorPowerHp = kPowers[pick(int(std::size(kPowers)))] * 0.9;
            break;
        }
        switch (pick(3)) {
        case 0:
            q.efficiency = std::nullopt;
            break;
        case 1:
            // Efficiencies from 0.50 to 1.00 in steps of 0.01.
            q.efficiency = 0.5 + double(pick(51)) / 100.0;
            break;
        default:
            q.efficiency = 0.88;
            break;
        }
        // Every hundredth query targets the crowded group, which gives 60 of the 6000 queries and
        // backs the check crowded >= 60.
        if (n % 100 == 0)
            q = query(480, 4, 5, 40.0);

        // The scan and the index are compared directly here, not through lookup, so a failure can
        // name the query.
        const Lookup scanned = scan(database, q);
        const Lookup indexed = viaIndex(index, database, q);
        if (!sameLookup(scanned, indexed)) {
            QFAIL(qPrintable(QStringLiteral("query %1: V %2 S %3 T %4 P %5 differs")
                                 .arg(n)
                                 .arg(q.voltageV)
                                 .arg(q.seriesCode)
                                 .arg(q.applicationType)
                                 .arg(q.motorPowerHp, 0, 'g', 17)));
        }
        found += scanned.match.found ? 1 : 0;
        crowded += scanned.candidates.current.count > kMaxDriveCandidates ? 1 : 0;
        // Counts matches whose rated power exceeds the requested power, that is, results of the
        // next-larger search.
        nextLarger +=
            scanned.match.found && double(scanned.match.matchedPowerHp) > q.motorPowerHp ? 1 : 0;
    }
    // The queries reach every path, not only "nothing fits".
    QVERIFY2(found > 1000, qPrintable(QString::number(found)));
    QVERIFY(crowded >= 60);
    QVERIFY(nextLarger > 100);
}

void TestDriveSelection::staleIndexIsNotUsed()
{
    GlobalState state;
    state.DriveDatabase[1] = testing::makeDrive(DriveRow{.powerHp = 20.0f});
    state.DriveCount = 1;
    BuildDriveIndex(state);
    QVERIFY(FindMatchingDrives(state, query(480, 1, 1, 20.0)).found);
    // A 30 HP motor does not fit a 20 HP drive, since smaller drives never match.
    QVERIFY(!FindMatchingDrives(state, query(480, 1, 1, 30.0)).found);

    // An entry added after the index was built is still found.
    state.DriveDatabase[2] = testing::makeDrive(DriveRow{.powerHp = 30.0f});
    state.DriveCount = 2;
    // The index was built for one entry and is not rebuilt, so the lookup must not rely on it once
    // DriveCount has changed.
    QVERIFY(FindMatchingDrives(state, query(480, 1, 1, 30.0)).found);
}

QTEST_GUILESS_MAIN(TestDriveSelection)
#include "tst_driveselection.moc"
