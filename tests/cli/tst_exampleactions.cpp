// The action scripts of the examples build, through quillon-cli new, projects
// whose results (quillon-cli calc --json) agree with those of the shipped
// example files.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QString kProgram = QStringLiteral(QUILLON_CLI_PROGRAM);
const QString kExamples = QStringLiteral(QUILLON_SOURCE_DIR "/data/examples/");

// Runs quillon-cli; the exit status must be 0. Returns stdout.
QByteArray run(const QStringList& arguments)
{
    QProcess process;
    process.start(kProgram, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qWarning("quillon-cli %s: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 process.readAllStandardError().constData());
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

QJsonObject results(const QString& project)
{
    return QJsonDocument::fromJson(run({QStringLiteral("calc"), QStringLiteral("--json"), project}))
        .object();
}

// Numbers within 1 % (or 0.05 absolute), everything else equal. The
// efficiency field of the Add System view holds two decimals where the
// example files give three, so the currents move by up to half a percent.
void compare(const QJsonValue& shipped, const QJsonValue& built, const QString& path)
{
    if (shipped.isObject()) {
        const QJsonObject a = shipped.toObject();
        const QJsonObject b = built.toObject();
        QCOMPARE(b.keys(), a.keys());
        for (auto it = a.begin(); it != a.end(); ++it) {
            compare(it.value(), b.value(it.key()), path + QLatin1Char('/') + it.key());
            if (QTest::currentTestFailed())
                return;
        }
    } else if (shipped.isArray()) {
        const QJsonArray a = shipped.toArray();
        const QJsonArray b = built.toArray();
        QVERIFY2(a.size() == b.size(), qPrintable(path));
        for (qsizetype i = 0; i < a.size(); ++i) {
            compare(a.at(i), b.at(i), path + QStringLiteral("[%1]").arg(i));
            if (QTest::currentTestFailed())
                return;
        }
    } else if (shipped.isDouble()) {
        const double a = shipped.toDouble();
        const double b = built.toDouble();
        QVERIFY2(built.isDouble() &&
                     std::abs(a - b) <= 0.01 * std::max(std::abs(a), std::abs(b)) + 0.05,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(path).arg(a).arg(b)));
    } else {
        QVERIFY2(shipped == built, qPrintable(path));
    }
}

} // namespace

class TestExampleActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptBuildsTheExample_data();
    void scriptBuildsTheExample();
};

void TestExampleActions::scriptBuildsTheExample_data()
{
    QTest::addColumn<QString>("example");
    for (const char* name : {"WATER_PLANT", "HVAC_BUILDING", "MIXED_PLANT"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestExampleActions::scriptBuildsTheExample()
{
    QFETCH(QString, example);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString built = dir.filePath(example + QStringLiteral(".QLX1KProj"));
    run({QStringLiteral("new"), QStringLiteral("--out"), built, QStringLiteral("--script"),
         kExamples + example + QStringLiteral(".actions.json")});
    QJsonObject fromScript = results(built);
    QJsonObject shipped = results(kExamples + example + QStringLiteral(".QLX1KProj"));
    QVERIFY(!fromScript.isEmpty());
    QVERIFY(!shipped.isEmpty());

    // The file name differs. The installed power by configuration differs
    // where the view drops an external DC-link choke from a drive with an
    // integrated one (the example files name both; the figures agree).
    for (QJsonObject* object : {&fromScript, &shipped}) {
        QJsonObject project = object->value(QStringLiteral("project")).toObject();
        project.remove(QStringLiteral("file"));
        object->insert(QStringLiteral("project"), project);
        QJsonObject totals = object->value(QStringLiteral("totals")).toObject();
        totals.remove(QStringLiteral("application_power"));
        object->insert(QStringLiteral("totals"), totals);
    }
    compare(shipped.value(QStringLiteral("project")), fromScript.value(QStringLiteral("project")),
            QStringLiteral("project"));
    compare(shipped.value(QStringLiteral("supply")), fromScript.value(QStringLiteral("supply")),
            QStringLiteral("supply"));
    compare(shipped.value(QStringLiteral("totals")), fromScript.value(QStringLiteral("totals")),
            QStringLiteral("totals"));

    // The same systems: name, series, power, count, drive; efficiency to the
    // view's two decimals. The automatic load system fills the transformer
    // up to its level, so its power follows the others' efficiencies.
    const QJsonArray a = shipped.value(QStringLiteral("systems")).toArray();
    const QJsonArray b = fromScript.value(QStringLiteral("systems")).toArray();
    QCOMPARE(b.size(), a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QJsonObject sa = a.at(i).toObject();
        const QJsonObject sb = b.at(i).toObject();
        const QString name = sa.value(QStringLiteral("name")).toString();
        QCOMPARE(sb.value(QStringLiteral("name")).toString(), name);
        for (const char* key : {"iid", "nsy", "catalog", "drive_found", "auto_load"})
            QVERIFY2(sa.value(QLatin1StringView(key)) == sb.value(QLatin1StringView(key)),
                     qPrintable(name + QLatin1Char(' ') + QLatin1StringView(key)));
        if (!sa.value(QStringLiteral("auto_load")).toBool())
            QCOMPARE(sb.value(QStringLiteral("mhp")).toDouble(),
                     sa.value(QStringLiteral("mhp")).toDouble());
        QVERIFY2(std::abs(sa.value(QStringLiteral("mef")).toDouble() -
                          sb.value(QStringLiteral("mef")).toDouble()) <= 0.0051,
                 qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestExampleActions)
#include "tst_exampleactions.moc"
