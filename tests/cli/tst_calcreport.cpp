/*
 * Qt tests of the batch tool's report. A Run opens a project through CalcSession and enters the
 * results page; CollectCalcReport then builds a CalcReport, which ResultsJsonText serialises and
 * ResultsTable prints as text. initTestCase opens one plant project and keeps the report, its
 * parsed JSON and a copy of the results taken before collecting. Most slots check that shared
 * JSON: key types, finite values, system order, agreement with the program state, and per-system
 * currents summing to the totals. The remaining slots open their own sessions for the
 * self-clearing automatic load, reader failures, a missing database and the text table.
 */
#include "cli/calcreport.h"
#include "cli/calcsession.h"
#include "cli/resultsjson.h"
#include "cli/resultstable.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <memory>

using namespace quillon;
using namespace quillon::cli;

namespace {

// The root comes from the QUILLON_TEST_DATA build macro; the drives folder is what start() loads.
const QString kData = QStringLiteral(QUILLON_TEST_DATA "/cli");
const QString kDrives = kData + QStringLiteral("/drives");

QString project(const char* name)
{
    return kData + QStringLiteral("/projects/") + QLatin1StringView(name);
}

// A session that opened `file` and entered the results page.
struct Run
{
    // Each step runs only if the previous one succeeded, and started and opened record how far it
    // got.
    explicit Run(const QString& file)
    {
        started = session.start(kDrives);
        opened = started && session.openProject(file);
        if (opened)
            session.showResultsPage();
    }

    // Members are constructed in declaration order, so the sink exists before the session that is
    // built from it.
    RecordingMessageSink sink;
    CalcSession session{sink};
    bool started = false;
    bool opened = false;
};

// The JSON text as a consumer reads it.
QJsonObject parsed(const CalcReport& report)
{
    // Returns an empty object on a parse error or a non-object root, and callers treat an empty
    // object as a failure.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ResultsJsonText(report), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.object();
}

// Walks a dotted path one key at a time. For example, "totals.pcc2.rms_a" descends into totals,
// then pcc2, then reads rms_a. A missing key gives an undefined value, and toObject on that gives
// an empty object, so the walk ends as undefined instead of failing.
QJsonValue at(const QJsonObject& root, const QString& path)
{
    QJsonValue value = root;
    for (const QString& key : path.split(u'.'))
        value = value.toObject().value(key);
    return value;
}

// Orders means a 50-element numeric array whose element 0 is order 1; Array14 means a 14-element
// numeric array.
enum class Kind { String, Bool, Integer, Number, Orders, Array14, Object };

bool hasKind(const QJsonValue& value, Kind kind)
{
    // An empty array passes this helper, but the size checks run before it is called.
    const auto allNumbers = [](const QJsonArray& array) {
        for (const QJsonValue& element : array) {
            if (!element.isDouble())
                return false;
        }
        return true;
    };
    switch (kind) {
    case Kind::String:
        return value.isString();
    case Kind::Bool:
        return value.isBool();
    case Kind::Integer:
        // JSON numbers are doubles, so an integer is one equal to its floor: 3.0 passes and 2.5
        // fails.
        return value.isDouble() && value.toDouble() == std::floor(value.toDouble());
    case Kind::Number:
        return value.isDouble();
    case Kind::Orders:
        return value.isArray() && value.toArray().size() == 50 && allNumbers(value.toArray());
    case Kind::Array14:
        return value.isArray() && value.toArray().size() == 14 && allNumbers(value.toArray());
    case Kind::Object:
        return value.isObject();
    }
    // Reached only for an int cast to Kind that is outside the enum.
    return false;
}

// Every number anywhere below `value` is finite and nothing is null.
int badValues(const QJsonValue& value)
{
    // Counts each bad leaf as 1 and returns the total, so a result of 0 means none was found.
    if (value.isNull() || value.isUndefined())
        return 1;
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? 0 : 1;
    // Strings and bools add nothing; arrays and objects add their children's counts.
    int bad = 0;
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            bad += badValues(element);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            bad += badValues(it.value());
    }
    return bad;
}

// Adds 21 rows for one point under prefix: four order arrays, ten numbers, five bools and two
// integers. It is used for the totals and for every system's two points.
void addPointRows(const QString& prefix)
{
    const auto row = [&](const char* key, Kind kind) {
        const QString path = prefix + u'.' + QLatin1StringView(key);
        // The row name is the path itself, so a failing row names its key.
        QTest::newRow(qPrintable(path)) << path << int(kind);
    };
    for (const char* key : {"current_a", "current_pct", "voltage_v", "voltage_pct"})
        row(key, Kind::Orders);
    for (const char* key : {"fundamental_a", "harmonic_a", "rms_a", "current_thd", "voltage_thd",
                            "isc_over_il", "k_factor", "iec_pwhd", "tdd_limit", "vthd_limit"})
        row(key, Kind::Number);
    for (const char* key : {"verdicts.ieee519", "verdicts.general", "verdicts.dedicated",
                            "verdicts.iec", "individual_orders.ok"})
        row(key, Kind::Bool);
    row("individual_orders.fail_count", Kind::Integer);
    row("individual_orders.first_failing_order", Kind::Integer);
}

} // namespace

class TestCalcReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void schemaKeys_data();
    void schemaKeys();
    void finiteEverywhere();
    void systemsInTreeOrder();
    void totalsAsCalculated();
    void contributionsAddUp();
    void automaticLoadClearsItself();
    void readerFailures_data();
    void readerFailures();
    void missingDatabase();
    void readableTable();

private:
    // Held by pointer, so the session opened in initTestCase stays alive for every later slot.
    std::unique_ptr<Run> m_run;
    QJsonObject m_json;
    CalcReport m_report;
    // A copy of Results taken before collecting, so totalsAsCalculated can show that collecting
    // changed nothing.
    CalcResults m_resultsBefore;
};

void TestCalcReport::initTestCase()
{
    m_run = std::make_unique<Run>(project("PLANT.QLX1KProj"));
    QVERIFY(m_run->opened);
    m_resultsBefore = m_run->session.state().Results;
    m_report = CollectCalcReport(m_run->session, QStringLiteral("PLANT.QLX1KProj"));
    m_json = parsed(m_report);
    QVERIFY(!m_json.isEmpty());
    // Opening and calculating the plant must emit no message; any messages are printed one per
    // line.
    QVERIFY2(m_run->sink.messages.isEmpty(), qPrintable(m_run->sink.messages.join(u'\n')));
}

// Every key of the contract, with its type, in the totals and in each system.
void TestCalcReport::schemaKeys_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    // The path serves as both the row name and the row data.
    const auto row = [](const char* path, Kind kind) {
        QTest::newRow(path) << QString::fromLatin1(path) << int(kind);
    };
    row("schema", Kind::String);
    row("project.name", Kind::String);
    row("project.file", Kind::String);
    row("project.power_unit", Kind::String);
    row("project.pcc_in_force", Kind::String);
    row("project.auto_load", Kind::Bool);
    for (const char* key :
         {"kva1", "v1", "z1", "isc1", "kva2", "v2", "z2", "isc2", "frequency",
          "utility_rated_current", "utility_isc", "utility_inductance_uh", "user_rated_current",
          "user_isc", "user_inductance_uh", "voltage_ratio"})
        QTest::newRow(qPrintable(QStringLiteral("supply.") + QLatin1StringView(key)))
            << QStringLiteral("supply.") + QLatin1StringView(key) << int(Kind::Number);
    addPointRows(QStringLiteral("totals.pcc1"));
    addPointRows(QStringLiteral("totals.pcc2"));
    row("totals.application_power", Kind::Array14);
    row("totals.total_load", Kind::Number);
    for (const char* transformer : {"utility", "user"}) {
        for (const char* key : {"pec", "k_factor", "derating", "max_current", "load_pct"}) {
            const QString path = QStringLiteral("totals.loading.%1.%2")
                                     .arg(QLatin1StringView(transformer), QLatin1StringView(key));
            QTest::newRow(qPrintable(path)) << path << int(Kind::Number);
        }
    }
    row("totals.transformer_error", Kind::String);

    // Paths below "system." are checked in every system.
    for (const char* key : {"index", "iid", "atp", "nsy"})
        QTest::newRow(qPrintable(QStringLiteral("system.") + QLatin1StringView(key)))
            << QStringLiteral("system.") + QLatin1StringView(key) << int(Kind::Integer);
    for (const char* key : {"mhp", "motor_kw", "mef"})
        QTest::newRow(qPrintable(QStringLiteral("system.") + QLatin1StringView(key)))
            << QStringLiteral("system.") + QLatin1StringView(key) << int(Kind::Number);
    for (const char* key : {"name", "catalog", "type_text"})
        QTest::newRow(qPrintable(QStringLiteral("system.") + QLatin1StringView(key)))
            << QStringLiteral("system.") + QLatin1StringView(key) << int(Kind::String);
    row("system.auto_load", Kind::Bool);
    row("system.spectrum", Kind::Orders);
    addPointRows(QStringLiteral("system.pcc1"));
    addPointRows(QStringLiteral("system.pcc2"));
}

void TestCalcReport::schemaKeys()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    // Top-level paths are checked once. System paths drop the 7-character "system." prefix and are
    // checked in each system.
    if (!path.startsWith(u"system.")) {
        QVERIFY2(hasKind(at(m_json, path), Kind(kind)), qPrintable(path));
        return;
    }
    const QJsonArray systems = m_json.value(u"systems").toArray();
    // The plant yields five systems, the automatic load system among them.
    QCOMPARE(systems.size(), 5);
    for (const QJsonValue& system : systems)
        QVERIFY2(hasKind(at(system.toObject(), path.mid(7)), Kind(kind)), qPrintable(path));
}

void TestCalcReport::finiteEverywhere()
{
    QCOMPARE(badValues(m_json), 0);
    QCOMPARE(m_json.value(u"schema").toString(), QStringLiteral("quillon-results/1"));
    QCOMPARE(at(m_json, QStringLiteral("project.power_unit")).toString(), QStringLiteral("HP"));
    QCOMPARE(at(m_json, QStringLiteral("project.pcc_in_force")).toString(), QStringLiteral("PCC2"));
    QVERIFY(at(m_json, QStringLiteral("project.auto_load")).toBool());
    // Element 0 is order 1.
    QCOMPARE(float(at(m_json, QStringLiteral("totals.pcc2.current_a")).toArray().at(0).toDouble()),
             m_report.results.Project.Pcc2.CurrentA[1]);
}

// Linear loads first (the automatic load system, appended last, among them),
// then 6-pulse, then 18-pulse; table order within a category.
void TestCalcReport::systemsInTreeOrder()
{
    QList<int> indices;
    QStringList names;
    QList<bool> autoLoad;
    QList<bool> driveFound;
    for (const QJsonValue& value : m_json.value(u"systems").toArray()) {
        const QJsonObject system = value.toObject();
        indices.append(system.value(u"index").toInt());
        names.append(system.value(u"name").toString());
        autoLoad.append(system.value(u"auto_load").toBool());
        driveFound.append(system.value(u"drive_found").toBool());
    }
    // Linear loads 2 and 5 (5 being the appended automatic load), then six-pulse systems 3 and 4,
    // then eighteen-pulse system 1.
    QCOMPARE(indices, (QList<int>{2, 5, 3, 4, 1}));
    QCOMPARE(names,
             (QStringList{QStringLiteral("Load System: 002"),
                          QStringLiteral("Auto Transformer load"), QStringLiteral("Pumps"),
                          QStringLiteral("Fan without drive data"), QStringLiteral("Mill drive")}));
    QCOMPARE(autoLoad, (QList<bool>{false, true, false, false, false}));
    // Only Pumps and Mill drive found a drive in the database.
    QCOMPARE(driveFound, (QList<bool>{false, false, true, false, true}));
    const QJsonObject pumps = m_json.value(u"systems").toArray().at(2).toObject();
    QCOMPARE(pumps.value(u"catalog").toString(), QStringLiteral("TLV-025")); // next larger drive
    // Without a drive the system keeps the spectrum of the file.
    const QJsonObject fan = m_json.value(u"systems").toArray().at(3).toObject();
    // Element 4 is order 5.
    QCOMPARE(fan.value(u"spectrum").toArray().at(4).toDouble(), 35.0);
    QCOMPARE(fan.value(u"catalog").toString(), QString());
}

// The totals are what the recalculation left in the program state, and
// collecting the systems' contributions changed none of it.
void TestCalcReport::totalsAsCalculated()
{
    // The state after collection, compared with the copy taken before it.
    const CalcResults& now = m_run->session.state().Results;
    const ProjectTotals& t = now.Project;
    QCOMPARE(t.Pcc2.FundamentalA, m_resultsBefore.Project.Pcc2.FundamentalA);
    QCOMPARE(now.System.Pcc2.FundamentalA, m_resultsBefore.System.Pcc2.FundamentalA);
    QCOMPARE(now.UserLoading.LoadPct, m_resultsBefore.UserLoading.LoadPct);

    // The JSON double is narrowed back to float, so QCOMPARE against the float fields is exact.
    const auto number = [&](const char* path) {
        return float(at(m_json, QString::fromLatin1(path)).toDouble());
    };
    QCOMPARE(number("totals.pcc1.fundamental_a"), t.Pcc1.FundamentalA);
    QCOMPARE(number("totals.pcc2.fundamental_a"), t.Pcc2.FundamentalA);
    QCOMPARE(number("totals.pcc2.harmonic_a"), t.Pcc2.HarmonicA);
    QCOMPARE(number("totals.pcc2.rms_a"), t.Pcc2.RmsA);
    QCOMPARE(number("totals.pcc2.current_thd"), t.Pcc2.CurrentThd);
    // The voltage THD written for the totals is the displayed value, not Pcc1.VoltageThd or
    // Pcc2.VoltageThd.
    QCOMPARE(number("totals.pcc1.voltage_thd"), t.Pcc1DisplayedVoltageThd);
    QCOMPARE(number("totals.pcc2.voltage_thd"), t.Pcc2DisplayedVoltageThd);
    QCOMPARE(number("totals.pcc2.isc_over_il"), t.Pcc2.IscOverIl);
    QCOMPARE(number("totals.pcc2.k_factor"), t.Pcc2.KFactor);
    QCOMPARE(number("totals.pcc2.tdd_limit"), t.Pcc2.Compliance.TddLimit);
    QCOMPARE(number("totals.pcc2.vthd_limit"), now.Pcc2VoltageLimit);
    QCOMPARE(number("totals.total_load"), now.TotalLoad);
    QCOMPARE(number("totals.loading.user.load_pct"), now.UserLoading.LoadPct);
    QCOMPARE(number("totals.loading.utility.max_current"), now.UtilityLoading.MaxCurrent);
    QCOMPARE(at(m_json, QStringLiteral("totals.pcc2.verdicts.ieee519")).toBool(), t.Pcc2.SpecialOk);
    QCOMPARE(at(m_json, QStringLiteral("totals.pcc2.verdicts.iec")).toBool(), t.Pcc2.IecOk);
    QCOMPARE(at(m_json, QStringLiteral("totals.transformer_error")).toString(),
             now.TransformerErrorText);
    const QJsonArray voltages = at(m_json, QStringLiteral("totals.pcc2.voltage_v")).toArray();
    // JSON element h - 1 holds order h.
    for (int h = 1; h <= kMaxOrder; ++h)
        QCOMPARE(float(voltages.at(h - 1).toDouble()), t.Pcc2.VoltageV[std::size_t(h)]);
    // The automatic load brought the user transformer near its level of 80 %.
    QVERIFY(now.UserLoading.LoadPct > 76.0f && now.UserLoading.LoadPct < 84.0f);
}

// The project's harmonic currents are the sum of the systems' own: each
// system's contribution is its own, not another system's.
void TestCalcReport::contributionsAddUp()
{
    for (const char* pcc : {"pcc1", "pcc2"}) {
        const QString point = QString::fromLatin1(pcc);
        const QJsonArray total =
            at(m_json, QStringLiteral("totals.") + point + QStringLiteral(".current_a")).toArray();
        // Order 1 is left out; only the harmonic orders are summed. The tolerance is 1e-5
        // relative, but never below 1e-5 absolute, so an expected 0.2 A still allows 1e-5.
        for (int h = 2; h <= kMaxOrder; ++h) {
            double sum = 0.0;
            for (const QJsonValue& system : m_json.value(u"systems").toArray())
                sum += at(system.toObject(), point + QStringLiteral(".current_a"))
                           .toArray()
                           .at(h - 1)
                           .toDouble();
            const double expected = total.at(h - 1).toDouble();
            QVERIFY2(std::fabs(sum - expected) <= 1e-5 * std::max(1.0, expected),
                     qPrintable(QStringLiteral("%1 order %2: %3 != %4")
                                    .arg(point)
                                    .arg(h)
                                    .arg(sum)
                                    .arg(expected)));
        }
    }
}

// The loads alone exceed the automatic load level: the automatic system
// added on entering the results page removes itself and the box clears.
void TestCalcReport::automaticLoadClearsItself()
{
    // This project's loads alone exceed the automatic load level.
    Run run(project("OVERLOADED.QLX1KProj"));
    QVERIFY(run.opened);
    const GlobalState& state = run.session.state();
    // After entering the results page, automatic loading is off, no automatic system index is
    // held, only the project's own system remains and the checkbox is cleared.
    QVERIFY(!state.AutoLoadEnabled);
    QCOMPARE(state.AutoLoadSystem, 0);
    QCOMPARE(state.SystemCount, 1);
    QVERIFY(!run.session.form().isChecked(Field::cbMinUserTransformerLoad));
    // An empty file name is enough to collect the report here.
    const QJsonObject json = parsed(CollectCalcReport(run.session, QString()));
    QVERIFY(!at(json, QStringLiteral("project.auto_load")).toBool());
    QCOMPARE(json.value(u"systems").toArray().size(), 1);
    QCOMPARE(badValues(json), 0);
    QVERIFY(run.sink.messages.isEmpty());
}

// The expected messages are compared in full and in order.
void TestCalcReport::readerFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("motor power") << project("BROKEN.QLX1KProj")
                                 << QStringList{QStringLiteral("MOTOR POWER ERROR : LINE 75 !")};
    QTest::newRow("251 systems") << project("TOO_MANY.QLX1KProj")
                                 << QStringList{QStringLiteral(
                                        "The project file holds more than 250 systems, the most "
                                        "a project can hold. It was not opened.")};
}

// A file that fails leaves no active project and no systems.
void TestCalcReport::readerFailures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    RecordingMessageSink sink;
    CalcSession session(sink);
    QVERIFY(session.start(kDrives));
    QVERIFY(!session.openProject(file));
    QCOMPARE(sink.messages, messages);
    // The session's message count must agree with what the sink recorded.
    QCOMPARE(session.messageCount(), messages.size());
    QVERIFY(!session.state().ProjectActive);
    QCOMPARE(session.state().SystemCount, 0);
}

void TestCalcReport::missingDatabase()
{
    RecordingMessageSink sink;
    CalcSession session(sink);
    // Pointing start at the projects folder instead of the drives folder makes it fail and leaves
    // no database loaded.
    QVERIFY(!session.start(kData + QStringLiteral("/projects")));
    QVERIFY(!session.state().DatabaseLoaded);
}

void TestCalcReport::readableTable()
{
    // The session's format settings supply the thousands separators, as in 50,000.
    const QString text = ResultsTable(m_report, m_run->session.state().FormatSettings);
    QVERIFY(text.contains(QStringLiteral("Project: CLI Test Plant\n")));
    // Results-page decimals: load percentages with one, kVA without.
    QVERIFY(text.contains(
        QStringLiteral("Rating (kVA)                              50,000         1,500\n")));
    // The user load percentage must appear as formatted with one decimal.
    QVERIFY(text.contains(FormatNumber(double(m_report.results.UserLoading.LoadPct), 1,
                                       m_run->session.state().FormatSettings)));
    QVERIFY(text.contains(QStringLiteral("    5 Auto Transformer load ")));
    // The table carries a note for each system that found no drive of its rating.
    QVERIFY(text.contains(
        QStringLiteral("Note: no Talven drive of 10.0 HP for \"Fan without drive data\"")));
    // The text ends with a newline.
    QVERIFY(text.endsWith(u'\n'));
}

QTEST_GUILESS_MAIN(TestCalcReport)
#include "tst_calcreport.moc"
