// The options of the options dialog in the settings: defaults, the readers'
// rules for damaged values and the way the level and the texts are stored.

#include "files/programoptions.h"
#include "files/settingsstore.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace quillon;

using Writer = std::function<void(SettingsStore&)>;
using Check = std::function<void(const ProgramOptions&)>;
// Registers the std::function types so they can be QTest data columns.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Check)

class ProgramOptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void load_data();
    void load();
    void levelIsStoredWithOneDecimal_data();
    void levelIsStoredWithOneDecimal();
    void saveThenLoad();
    void memoTexts_data();
    void memoTexts();

private:
    QString freshFile();

    QTemporaryDir m_dir;
    // Counts files handed out, so each call of freshFile names a new settings file in m_dir.
    int m_files = 0;
};

void ProgramOptionsTest::initTestCase()
{
    // Keeps any standard-path lookups made during the tests away from the user's real locations.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

QString ProgramOptionsTest::freshFile()
{
    return m_dir.filePath(QStringLiteral("settings%1.ini").arg(++m_files));
}

void ProgramOptionsTest::load_data()
{
    QTest::addColumn<Writer>("write");
    QTest::addColumn<Check>("check");

    // Returns a Writer that stores one text value under a section and a name.
    const auto put = [](const char* section, const char* name, const char* value) {
        return Writer([=](SettingsStore& s) {
            s.WriteString(QString::fromLatin1(section), QString::fromLatin1(name),
                          QString::fromLatin1(value));
        });
    };

    // An empty Writer means the file is never written, so loading sees a first start and every
    // field shows its default.
    QTest::newRow("first start: the table's defaults")
        << Writer() << Check([](const ProgramOptions& o) {
               QVERIFY(o.welcomeMessage && o.showIntroduction && o.showTransformerLoad);
               QVERIFY(o.autoLoadTransformer && o.showUtilityTransformer && o.checkForUpdates);
               QVERIFY(!o.realValueCharts);
               QVERIFY(!o.fundamentalInScaling);
               QVERIFY(!o.showSystemCompliance);
               QVERIFY(!o.showAutoLoadSystem);
               QVERIFY(!o.summaryReportOnly);
               QVERIFY(!o.powerUnitKw);
               QCOMPARE(o.defaultAutoLoadLevelPct, 80.0);
               QCOMPARE(o.pcc1Resolution, 0);
               QCOMPARE(o.pcc2Resolution, 0);
               QVERIFY(o.logoFileName.isEmpty() && o.companyInfo.isEmpty() &&
                       o.preparedBy.isEmpty());
               QCOMPARE(o.specialVoltageLimitPct, 8.0);
               QCOMPARE(o.generalVoltageLimitPct, 5.0);
               QCOMPARE(o.dedicatedVoltageLimitPct, 2.5);
           });
    // A stored resolution of 7 reads back as 0, while 3 is kept.
    QTest::newRow("resolution index 7 is None, 3 stays")
        << Writer([=](SettingsStore& s) {
               put("GRAPHS", "PCC1RES", "7")(s);
               put("GRAPHS", "PCC2RES", "3")(s);
           })
        << Check([](const ProgramOptions& o) {
               QCOMPARE(o.pcc1Resolution, 0);
               QCOMPARE(o.pcc2Resolution, 3);
           });
    // A level that does not parse as a number falls back to the default of 80.
    QTest::newRow("level that is no number is 80")
        << put("LIMITS", "ATR_LOAD_PCC2", "abc")
        << Check([](const ProgramOptions& o) { QCOMPARE(o.defaultAutoLoadLevelPct, 80.0); });
    QTest::newRow("level with decimals")
        << put("LIMITS", "ATR_LOAD_PCC2", "62.5")
        << Check([](const ProgramOptions& o) { QCOMPARE(o.defaultAutoLoadLevelPct, 62.5); });
    // The preparer and company texts under USER win over the same names under CUSTOMREP. The CR LF
    // inside a text is kept, and the logo name still comes from CUSTOMREP.
    QTest::newRow("USER texts beat CUSTOMREP")
        << Writer([=](SettingsStore& s) {
               put("CUSTOMREP", "PREP", "old preparer")(s);
               put("CUSTOMREP", "CPINFO", "old company")(s);
               put("USER", "PREP", "Ann Smith\r\nEngineer")(s);
               put("USER", "CPINFO", "Acme Drives")(s);
               put("CUSTOMREP", "LOGOFN", "/logos/acme.bmp")(s);
           })
        << Check([](const ProgramOptions& o) {
               QCOMPARE(o.preparedBy, QStringLiteral("Ann Smith\r\nEngineer"));
               QCOMPARE(o.companyInfo, QStringLiteral("Acme Drives"));
               QCOMPARE(o.logoFileName, QStringLiteral("/logos/acme.bmp"));
           });
    // Numbers 2 and 5 read as true and 0 as false, while "x" leaves each field's default: true for
    // the transformer load and false for system compliance.
    QTest::newRow("booleans: 2 is true, x keeps the default, 0 is false")
        << Writer([=](SettingsStore& s) {
               put("PROGRAM", "L3", "2")(s);
               put("PROGRAM", "L7", "x")(s);
               put("PROGRAM", "L8", "x")(s);
               put("PROGRAM", "L11", "0")(s);
               put("PROGRAM", "PS", "5")(s);
           })
        << Check([](const ProgramOptions& o) {
               QVERIFY(o.realValueCharts);
               QVERIFY(o.showTransformerLoad);
               QVERIFY(!o.showSystemCompliance);
               QVERIFY(!o.showUtilityTransformer);
               QVERIFY(o.powerUnitKw);
           });
    // The section name holds a backslash, so the value sits in a nested group, and that value sets
    // the check for updates.
    QTest::newRow("check for updates follows the update notification")
        << put("AutomaticUpdate\\UpdateNotification", "UpdateNotification", "0")
        << Check([](const ProgramOptions& o) { QVERIFY(!o.checkForUpdates); });
}

void ProgramOptionsTest::load()
{
    QFETCH(Writer, write);
    QFETCH(Check, check);
    const QString file = freshFile();
    // The writing store lives only in this block, and a separate store opens the same file
    // afterwards to load it.
    if (write) {
        SettingsStore store(file);
        write(store);
    }
    SettingsStore store(file);
    check(LoadProgramOptions(store));
}

// The typed level is parsed with the given separators, rounded to one decimal and stored as text
// with a dot. 72.25 becomes "72.3", and "1.000,5" with a comma decimal becomes "1000.5". An empty
// field is stored as "0.0".
void ProgramOptionsTest::levelIsStoredWithOneDecimal_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<QChar>("thousandSeparator");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("level");
    QTest::newRow("85") << "85" << QChar(u'.') << QChar(u',') << "85.0" << 85.0;
    QTest::newRow("two decimals rounded") << "72.25" << QChar(u'.') << QChar(u',') << "72.3"
                                          << 72.3;
    QTest::newRow("grouped with a comma decimal") << "1.000,5" << QChar(u',') << QChar(u'.')
                                                  << "1000.5" << 1000.5;
    QTest::newRow("empty field") << "" << QChar(u'.') << QChar(u',') << "0.0" << 0.0;
}

void ProgramOptionsTest::levelIsStoredWithOneDecimal()
{
    QFETCH(QString, field);
    QFETCH(QChar, decimalSeparator);
    QFETCH(QChar, thousandSeparator);
    QFETCH(QString, stored);
    QFETCH(double, level);
    NumberFormat format;
    format.decimalSeparator = decimalSeparator;
    format.thousandSeparator = thousandSeparator;
    const QString file = freshFile();
    SettingsStore store(file);
    // SaveProgramOptions returns the options in force after saving, with the level taken from the
    // typed field and not from the options passed in.
    const ProgramOptions inForce = SaveProgramOptions(store, ProgramOptions(), field, format);
    QCOMPARE(inForce.defaultAutoLoadLevelPct, level);
    QCOMPARE(store.ReadString(QStringLiteral("LIMITS"), QStringLiteral("ATR_LOAD_PCC2"), {}),
             stored);
    // Loading again must give the same rounded level that the save returned.
    QCOMPARE(LoadProgramOptions(store).defaultAutoLoadLevelPct, level);
}

void ProgramOptionsTest::saveThenLoad()
{
    ProgramOptions o;
    o.welcomeMessage = false;
    o.showIntroduction = false;
    o.realValueCharts = true;
    o.fundamentalInScaling = true;
    o.specifyUtilityTransformer = true;
    o.summaryReportOnly = true;
    o.showTransformerLoad = false;
    o.showSystemCompliance = true;
    o.showAutoLoadSystem = true;
    o.autoLoadTransformer = false;
    o.showUtilityTransformer = false;
    o.checkForUpdates = false;
    o.powerUnitKw = true;
    o.pcc1Resolution = 2;
    o.pcc2Resolution = 3;
    o.logoFileName = QStringLiteral("/tmp/logo.jpg");
    o.companyInfo = QStringLiteral("Acme\r\n1 Main Street");
    o.preparedBy = QStringLiteral("Ann");
    // Fixed limits come back whatever the caller held.
    o.generalVoltageLimitPct = 1.0;

    const QString file = freshFile();
    SettingsStore store(file);
    // A default NumberFormat is enough to parse "90".
    const ProgramOptions saved = SaveProgramOptions(store, o, QStringLiteral("90"), {});
    QCOMPARE(saved.generalVoltageLimitPct, 5.0);
    QCOMPARE(saved.defaultAutoLoadLevelPct, 90.0);

    // A new store on the same file, so the values are read back from the file.
    SettingsStore again(file);
    const ProgramOptions loaded = LoadProgramOptions(again);
    QCOMPARE(loaded.welcomeMessage, o.welcomeMessage);
    QCOMPARE(loaded.showIntroduction, o.showIntroduction);
    QCOMPARE(loaded.realValueCharts, o.realValueCharts);
    QCOMPARE(loaded.fundamentalInScaling, o.fundamentalInScaling);
    QCOMPARE(loaded.summaryReportOnly, o.summaryReportOnly);
    QCOMPARE(loaded.showTransformerLoad, o.showTransformerLoad);
    QCOMPARE(loaded.showSystemCompliance, o.showSystemCompliance);
    QCOMPARE(loaded.showAutoLoadSystem, o.showAutoLoadSystem);
    QCOMPARE(loaded.autoLoadTransformer, o.autoLoadTransformer);
    QCOMPARE(loaded.showUtilityTransformer, o.showUtilityTransformer);
    QCOMPARE(loaded.checkForUpdates, o.checkForUpdates);
    QCOMPARE(loaded.powerUnitKw, o.powerUnitKw);
    QCOMPARE(loaded.pcc1Resolution, o.pcc1Resolution);
    QCOMPARE(loaded.pcc2Resolution, o.pcc2Resolution);
    QCOMPARE(loaded.logoFileName, o.logoFileName);
    QCOMPARE(loaded.companyInfo, o.companyInfo);
    QCOMPARE(loaded.preparedBy, o.preparedBy);
    QCOMPARE(loaded.defaultAutoLoadLevelPct, 90.0);
    QCOMPARE(loaded.generalVoltageLimitPct, 5.0);

    // Stored the way other readers expect: "1"/"0", L5 as "L51", the level
    // as text, the check for updates both under "PROGRAM" and for the update.
    const auto text = [&again](const char* section, const char* name) {
        return again.ReadString(QString::fromLatin1(section), QString::fromLatin1(name),
                                QStringLiteral("(absent)"));
    };
    // The option kept under L5 is written under the name "L51", and nothing is left under "L5".
    QCOMPARE(text("PROGRAM", "L51"), QStringLiteral("1"));
    QCOMPARE(text("PROGRAM", "L5"), QStringLiteral("(absent)"));
    QCOMPARE(text("PROGRAM", "L2"), QStringLiteral("0"));
    QCOMPARE(text("PROGRAM", "L50"), QStringLiteral("0"));
    QCOMPARE(text("PROGRAM", "PS"), QStringLiteral("1"));
    QCOMPARE(text("GRAPHS", "PCC2RES"), QStringLiteral("3"));
    // The level is stored as text with one decimal.
    QCOMPARE(text("LIMITS", "ATR_LOAD_PCC2"), QStringLiteral("90.0"));
}

// memoToStored turns each line break into CR LF and keeps at most 240 stored characters, with a CR
// LF counting two.
void ProgramOptionsTest::memoTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("lines joined by CR LF") << "Acme\nMain St" << "Acme\r\nMain St";
    QTest::newRow("240 characters kept") << QString(240, u'a') << QString(240, u'a');
    QTest::newRow("cut at 240") << QString(250, u'a') << QString(240, u'a');
    // 119 a's plus the 2-character CR LF leave room for 119 b's, so 11 of the 130 are cut.
    QTest::newRow("a line break counts two")
        << QString(119, u'a') + u'\n' + QString(130, u'b')
        << QString(119, u'a') + QStringLiteral("\r\n") + QString(119, u'b');
    // 239 a's leave one place, which is too few for the 2-character CR LF, so the break and
    // everything after it are dropped.
    QTest::newRow("a line break is not split")
        << QString(239, u'a') + u'\n' + u'b' << QString(239, u'a');
}

void ProgramOptionsTest::memoTexts()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(memoToStored(typed), stored);
    // Converting a stored text back to the memo form and storing it again must give the same
    // stored text.
    QCOMPARE(memoToStored(storedToMemo(stored)), stored);
}

// Runs the test without creating a GUI application.
QTEST_GUILESS_MAIN(ProgramOptionsTest)
#include "tst_programoptions.moc"
