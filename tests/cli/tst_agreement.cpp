// Worked cases whose figures follow from the calculation rules by hand: a
// drive matched only at the project's own supply, the motor efficiency band
// edges, the ratings of the short-circuit data mode, and the drives of a kW
// project. Each case runs through the batch tool's open-and-calculate path.

#include "cli/calcreport.h"
#include "cli/calcsession.h"
#include "cli/resultsjson.h"
#include "cli/resultstable.h"
#include "core/globalstate.h"
#include "core/messagesink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

using namespace quillon;
using namespace quillon::cli;

namespace {

const QString kFolder = QStringLiteral(QUILLON_TEST_DATA "/cli/agreement");

QString project(const QString& name)
{
    return kFolder + u'/' + name;
}

// A batch session over the agreement database that opened `files` in turn,
// as one program run opens one project after another, and entered the
// results page after the last.
struct Session
{
    explicit Session(const QStringList& files)
    {
        if (!session.start(kFolder))
            return;
        for (const QString& file : files) {
            session.state().ProjectModified = false;
            if (!session.openProject(project(file)))
                return;
        }
        session.showResultsPage();
        report = CollectCalcReport(session, files.last());
        const QJsonDocument document = QJsonDocument::fromJson(ResultsJsonText(report));
        json = document.object();
        ok = !json.isEmpty();
    }

    QJsonObject system(const QString& name) const
    {
        for (const QJsonValue& s : json.value(u"systems").toArray()) {
            if (s.toObject().value(u"name").toString() == name)
                return s.toObject();
        }
        return {};
    }

    RecordingMessageSink sink;
    CalcSession session{sink};
    CalcReport report;
    QJsonObject json;
    bool ok = false;
};

bool near(double actual, double expected, double relative = 1e-6)
{
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

QString describe(double actual, double expected)
{
    return QStringLiteral("actual %1, expected %2")
        .arg(actual, 0, 'g', 10)
        .arg(expected, 0, 'g', 10);
}

} // namespace

class TestAgreement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noDriveAtTheProjectsVoltage_data();
    void noDriveAtTheProjectsVoltage();
    void efficiencyBandEdges_data();
    void efficiencyBandEdges();
    void ratingsOfTheShortCircuitMode_data();
    void ratingsOfTheShortCircuitMode();
    void kwProjectKeepsItsDrives();
};

// The database has the 1000 HP drive at 480 V only: in a 240 V plant the
// system keeps the spectrum of its file, whatever supply was in force
// before the project was opened.
void TestAgreement::noDriveAtTheProjectsVoltage_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("first project of the run")
        << QStringList{QStringLiteral("LOW_VOLTAGE.QLX1KProj")};
    QTest::newRow("after a 480 V project")
        << QStringList{QStringLiteral("KW_900.QLX1KProj"), QStringLiteral("LOW_VOLTAGE.QLX1KProj")};
    QTest::newRow("after a 480 V project with automatic loading") << QStringList{
        QStringLiteral("ISC_MODE_AUTO_YES.QLX1KProj"), QStringLiteral("LOW_VOLTAGE.QLX1KProj")};
}

void TestAgreement::noDriveAtTheProjectsVoltage()
{
    QFETCH(QStringList, files);
    const Session run(files);
    QVERIFY(run.ok);
    const QJsonObject drive = run.system(QStringLiteral("Big drive"));
    QVERIFY(!drive.isEmpty());
    QCOMPARE(drive.value(u"drive_found").toBool(), false);
    QCOMPARE(drive.value(u"catalog").toString(), QString());
    const QJsonArray spectrum = drive.value(u"spectrum").toArray();
    QCOMPARE(spectrum.at(4).toDouble(), 22.0); // order 5 as in the file
    QCOMPARE(spectrum.at(6).toDouble(), 11.0); // order 7
    // The file's spectrum: sqrt(22² + 11² + 6² + 4² + 2² + 1.5²) = 25.754 %.
    const double thd = drive.value(u"pcc2").toObject().value(u"current_thd").toDouble();
    QVERIFY2(near(thd, 25.7537, 1e-4), qPrintable(describe(thd, 25.7537)));
    QCOMPARE(run.report.supply.serviceSecondaryV, 240.0f);
}

// Linear loads of exactly 5, 15, 40, 100 and 200 HP take the lower band's
// efficiency: I1 = P / eta * 1000 / (sqrt(3) * V2 * pf), in HP and in kW
// projects alike.
void TestAgreement::efficiencyBandEdges_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("hp");
    QTest::addColumn<double>("efficiency");
    const std::pair<int, double> edges[] = {
        {5, 0.879}, {15, 0.915}, {40, 0.936}, {100, 0.945}, {200, 0.952}};
    for (const char* file : {"EDGES_HP.QLX1KProj", "EDGES_KW.QLX1KProj"}) {
        for (const auto& [hp, efficiency] : edges) {
            QTest::addRow("%s %d HP", file, hp) << QString::fromLatin1(file) << hp << efficiency;
        }
    }
}

void TestAgreement::efficiencyBandEdges()
{
    QFETCH(QString, file);
    QFETCH(int, hp);
    QFETCH(double, efficiency);
    const Session run({file});
    QVERIFY(run.ok);
    const QJsonObject load = run.system(QStringLiteral("Load %1 HP").arg(hp));
    QVERIFY(!load.isEmpty());
    const double kw = double(float(hp * 0.746));
    const double expected = kw / efficiency * 1000.0 / (std::numbers::sqrt3 * 480.0 * 0.88);
    const double actual = load.value(u"pcc2").toObject().value(u"fundamental_a").toDouble();
    QVERIFY2(near(actual, expected), qPrintable(describe(actual, expected)));
}

// In the short-circuit data mode the ratings reported are the ones the
// calculation derives from Isc and %Z (S = sqrt(3) * V * 0.01 * Z * Isc),
// not the hidden kVA fields, with automatic loading on or off.
void TestAgreement::ratingsOfTheShortCircuitMode_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("automatic loading off") << QStringLiteral("ISC_MODE_AUTO_NO.QLX1KProj");
    QTest::newRow("automatic loading on") << QStringLiteral("ISC_MODE_AUTO_YES.QLX1KProj");
}

void TestAgreement::ratingsOfTheShortCircuitMode()
{
    QFETCH(QString, file);
    const Session run({file});
    QVERIFY(run.ok);
    const double kva1 = std::numbers::sqrt3 * 13800.0 * 0.05 * 30000.0 / 1000.0; // 35 853
    const double kva2 = std::numbers::sqrt3 * 480.0 * 0.0575 * 20000.0 / 1000.0; // 956.1
    const QJsonObject supply = run.json.value(u"supply").toObject();
    QVERIFY2(near(supply.value(u"kva1").toDouble(), kva1),
             qPrintable(describe(supply.value(u"kva1").toDouble(), kva1)));
    QVERIFY2(near(supply.value(u"kva2").toDouble(), kva2),
             qPrintable(describe(supply.value(u"kva2").toDouble(), kva2)));
    // The rated currents beside them: Ir = 0.01 * Z * Isc.
    QVERIFY(near(supply.value(u"utility_rated_current").toDouble(), 1500.0));
    QVERIFY(near(supply.value(u"user_rated_current").toDouble(), 1150.0));
    const QString table = ResultsTable(run.report, run.session.state().FormatSettings);
    QVERIFY2(table.contains(QRegularExpression(QStringLiteral("Rating \\(kVA\\) +35,853 +956\n"))),
             qPrintable(table));
}

// Two identical 900 HP drives of a kW project both keep the 900 HP drive
// they were saved with.
void TestAgreement::kwProjectKeepsItsDrives()
{
    const Session run({QStringLiteral("KW_900.QLX1KProj")});
    QVERIFY(run.ok);
    for (const QString& name : {QStringLiteral("Line A"), QStringLiteral("Line B")}) {
        const QJsonObject drive = run.system(name);
        QCOMPARE(drive.value(u"catalog").toString(), QStringLiteral("TLV-0900"));
        QCOMPARE(drive.value(u"mhp").toDouble(), 900.0);
    }
}

QTEST_GUILESS_MAIN(TestAgreement)
#include "tst_agreement.moc"
