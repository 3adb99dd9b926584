/*
 * Exercises the project file reader and writer through Qt Test. Each slot builds project text or a
 * GlobalState, calls ReadProjectFile, ReadProjectDevice, WriteProjectFile, FormatProjectFile or
 * ClassifyProjectLine, and checks the resulting state, bytes and sink messages. All test files
 * live in one temporary folder, and one RecordingMessageSink is shared, so each check clears the
 * sink before the call it inspects. Helper functions wrap a body in a fixed four-line header,
 * which lets error messages be checked against exact line numbers. Some tests also compare against
 * data files kept under the test and source folders.
 */
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/projectfile.h"
#include "files/settingsstore.h"

#include <QBuffer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>
#include <sys/resource.h>

using namespace quillon;

namespace {

// Fixed date passed to the writer, so the written file can match the expected data file byte for
// byte.
const QDate kFileDate(2026, 3, 7);

// Returns an empty array when the file cannot be opened, so a missing expected file shows up as an
// empty comparison rather than a crash.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only when the open works and every byte is written; a short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Starts from defaultSpectrum() and overwrites only the listed orders, indexing the array by
// harmonic order directly, so {5, 35.5f} sets spectrum[5].
HarmonicArray spectrumOf(std::initializer_list<std::pair<int, float>> orders)
{
    HarmonicArray spectrum = defaultSpectrum();
    for (const auto& [order, pct] : orders)
        spectrum[std::size_t(order)] = pct;
    return spectrum;
}

// The project behind tests/data/projects/written: header texts with
// windows-1252 characters, every supply field, three systems of which the
// automatic load system is left out.
void fillProject(GlobalState& state, ProjectFileFields& fields)
{
    // The expected file's FILE TYPE line is built from this text.
    state.FileTypeText = QStringLiteral("KORVANE HARMONICS SYSTEMS FILE");
    // The writer formats the header date with this format, so the expected file depends on it.
    state.FormatSettings.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    ProjectHeader& h = state.Header;
    h.projectName = QStringLiteral("Café Nord – Line 2");
    h.contact = QStringLiteral("Ana Müller");
    h.company = QStringLiteral("Nordic Foods");
    h.title = QStringLiteral("Plant Engineer");
    h.address = QStringLiteral("12 Harbour Rd");
    h.city = QStringLiteral("Esbjerg");
    h.state = QStringLiteral("DK");
    h.zip = QStringLiteral("6700");
    h.country = QStringLiteral("Denmark");
    h.telArea = QStringLiteral("045");
    h.telNumber = QStringLiteral("7512 3456");
    // Left empty on purpose; roundTrip expects an empty fax number to come back empty.
    h.faxNumber.clear();
    h.email = QStringLiteral("ana@example.com");
    h.utilityName = QStringLiteral("Vest Energi €");

    fields.utilityKva = QStringLiteral("25000");
    fields.utilitySecondaryV = QStringLiteral("13800");
    fields.utilityImpedance = QStringLiteral("6.50");
    fields.utilityShortCircuit = QStringLiteral("10000");
    fields.serviceKva = QStringLiteral("2000");
    fields.serviceSecondaryV = QStringLiteral("415");
    fields.serviceImpedance = QStringLiteral("5.75");
    fields.serviceShortCircuit = QStringLiteral("10000");
    fields.sourceFrequency = QStringLiteral("50");
    fields.autoLoadLevel = QStringLiteral("75.0");
    fields.preExistingVthd = QStringLiteral("1.5");
    fields.preExistingIthd = QStringLiteral("12.0");
    fields.preExistingRmsCurrent = QStringLiteral("250");
    fields.notes = QStringLiteral("Line 2 upgrade\n\nSecond shift only");
    fields.transformerDataMode = 0;
    fields.autoLoadChecked = true;
    fields.pcc1Enabled = true;
    fields.powerUnitKw = true;

    // Systems are stored in slots from 1 upward; slot 0 is not used here.
    SystemRecord& conveyor = state.SystemTable[1];
    conveyor.IID = kSeriesMorvik;
    conveyor.APP = QStringLiteral("Conveyor 1");
    conveyor.ATP = kAtp6PulseDc3Ac3;
    conveyor.MHP = 30.0f;
    conveyor.MotorKW = 22.38f;
    conveyor.MEF = 0.93f;
    conveyor.NSY = 2;
    conveyor.Catalog = QStringLiteral("MV-30-4"); // not stored
    conveyor.Spectrum = spectrumOf({{5, 35.5f}, {7, 20.25f}, {11, 8.1f}, {13, 5.0f}});

    SystemRecord& autoLoad = state.SystemTable[2];
    // Marked as the automatic load system, together with AutoLoadSystem below; roundTrip shows
    // that this system is not written to the file.
    autoLoad.AutoLoad = 1;
    autoLoad.APP = QStringLiteral("Auto Transformer load");
    autoLoad.MHP = 120.0f;
    autoLoad.MEF = 0.936f;
    autoLoad.NSY = 1;
    state.AutoLoadSystem = 2;

    SystemRecord& lighting = state.SystemTable[3];
    lighting.APP = QStringLiteral("Lighting");
    lighting.MHP = 13.4f;
    lighting.MEF = 0.85f;
    lighting.NSY = 1;

    // SystemOrder holds slot numbers in the order the systems are written: 3, 1, 2 writes
    // Lighting, then Conveyor, and skips slot 2. After a read they come back as slot 1 Lighting
    // and slot 2 Conveyor.
    state.SystemCount = 3;
    state.SystemOrder[0] = 3;
    state.SystemOrder[1] = 1;
    state.SystemOrder[2] = 2;
}

// A complete file around `body`, which stands after the header (line 5 on).
QByteArray projectText(const QByteArray& body)
{
    return "[FILE INFO]\r\nFILE TYPE  : KORVANE HARMONICS SYSTEMS FILE 2.0.0.5\r\n"
           "DATE       : 07/03/2026\r\n\r\n" +
           body;
}

QByteArray systemBlock(const QByteArray& lines)
{
    return "[SYSTEM ITEM START]\r\n" + lines + "[SYSTEM ITEM END]\r\n\r\n";
}

} // namespace

// Qt Test class whose private slots run in declaration order. It shares one temporary folder and
// one message sink across all slots, so files with the same name are overwritten from one data row
// to the next.
class TestProjectFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writesExpectedFile();
    void roundTrip();
    void classify_data();
    void classify();
    void headerValues_data();
    void headerValues();
    void readErrors_data();
    void readErrors();
    void itemLines();
    void driveSeriesOfOlderFiles_data();
    void driveSeriesOfOlderFiles();
    void systemCap();
    void failedReadState();
    void headerOnlyFile();
    void lineEnds_data();
    void lineEnds();
    void notes();
    void notesThatLookLikeMarkers();
    void systemWithoutMotorPowerReopens();
    void powerUnitSetting();
    void exampleProjects();
    void unreadableFile();
    void failedWriteKeepsPreviousFile_data();
    void failedWriteKeepsPreviousFile();
    void diskFullKeepsPreviousFile();

private:
    // Writes `bytes` to a file named `name` and reads it in `mode`.
    bool readText(GlobalState& state, const QByteArray& bytes, int mode,
                  const QString& name = QStringLiteral("case.QLX1KProj"));

    // Created with the test object and removed, with everything written into it, when the object
    // is destroyed.
    QTemporaryDir m_dir;
    // Records the text and kind of each message the reader or writer reports; tests compare the
    // whole list, so it must be cleared before the call under test.
    RecordingMessageSink m_sink;
};

// Test mode points QStandardPaths at test locations, so nothing a test writes through standard
// paths reaches the user's real folders.
void TestProjectFile::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

// Writes the bytes under the given name, then reads them back. The file name matters:
// driveSeriesOfOlderFiles shows that the older extension changes how missing drive series are
// filled in.
bool TestProjectFile::readText(GlobalState& state, const QByteArray& bytes, int mode,
                               const QString& name)
{
    const QString path = m_dir.filePath(name);
    // qFatal aborts the whole run, since no later check means anything once the test file cannot
    // be written.
    if (!writeBytes(path, bytes))
        qFatal("cannot write the test file");
    // The file variant must be set on the state before the read, because ReadProjectFile uses it.
    state.PFileVariant = IsOlderProjectFile(path);
    // Cleared here so that m_sink afterwards holds only this read's messages.
    m_sink.clear();
    return ReadProjectFile(state, m_sink, nullptr, path, mode);
}

// Writes the project from fillProject and compares it with the checked-in expected file, including
// its CR LF line ends and non-ASCII header text.
void TestProjectFile::writesExpectedFile()
{
    GlobalState state;
    ProjectFileFields fields;
    fillProject(state, fields);
    const QString path = m_dir.filePath(QStringLiteral("written.QLX1KProj"));
    m_sink.clear();
    QVERIFY(WriteProjectFile(state, fields, m_sink, path, kFileDate));
    // A successful write is expected to report nothing at all.
    QVERIFY(m_sink.messages.isEmpty());

    const QByteArray expected =
        readBytes(QStringLiteral(QUILLON_TEST_DATA "/projects/written/expected.QLX1KProj"));
    const QByteArray written = readBytes(path);
    QVERIFY(!expected.isEmpty());
    const QList<QByteArray> expectedLines = expected.split('\n');
    const QList<QByteArray> writtenLines = written.split('\n');
    // Lines are compared one by one first, so a mismatch reports the first differing line instead
    // of two large byte arrays. Splitting on LF keeps each CR, so line ends are compared too.
    for (qsizetype i = 0; i < std::min(expectedLines.size(), writtenLines.size()); ++i)
        QCOMPARE(writtenLines[i], expectedLines[i]);
    QCOMPARE(writtenLines.size(), expectedLines.size());
    // The whole-file comparison still catches anything the line loop could miss, such as the final
    // bytes.
    QCOMPARE(written, expected);
}

// Writes a full project and reads it back in both modes, checking that every header field, flag,
// note and system survives the trip.
void TestProjectFile::roundTrip()
{
    GlobalState saved;
    ProjectFileFields fields;
    fillProject(saved, fields);
    // Changed from fillProject's 0, so the read-back value of 1 proves the field really comes from
    // the file.
    fields.transformerDataMode = 1;
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.QLX1KProj"));
    QVERIFY(WriteProjectFile(saved, fields, m_sink, path));

    GlobalState opened;
    // Sentinel value: a header-only read must leave the system table alone.
    opened.SystemTable[3].APP = QStringLiteral("left from before");
    m_sink.clear();
    // ReadHeaderOnly fills the header but stores no system, so SystemCount stays 0 and slot 3
    // keeps its old name.
    QVERIFY(ReadProjectFile(opened, m_sink, nullptr, path, ReadHeaderOnly));
    QCOMPARE(opened.SystemCount, 0); // mode 0 stores no system
    QCOMPARE(opened.SystemTable[3].APP, QStringLiteral("left from before"));
    QVERIFY(ReadProjectFile(opened, m_sink, nullptr, path, ReadWithSystems));
    QVERIFY(m_sink.messages.isEmpty());

    const ProjectHeader& in = saved.Header;
    // The read puts the header into HeaderImage, not into Header, so the comparison runs between
    // different members.
    const ProjectHeader& out = opened.HeaderImage;
    QCOMPARE(out.projectName, in.projectName);
    QCOMPARE(out.contact, in.contact);
    QCOMPARE(out.company, in.company);
    QCOMPARE(out.title, in.title);
    QCOMPARE(out.address, in.address);
    QCOMPARE(out.city, in.city);
    QCOMPARE(out.state, in.state);
    QCOMPARE(out.zip, in.zip);
    QCOMPARE(out.country, in.country);
    QCOMPARE(out.telArea, in.telArea);
    QCOMPARE(out.telNumber, in.telNumber);
    QCOMPARE(out.faxNumber, QString());
    QCOMPARE(out.email, in.email);
    QCOMPARE(out.utilityName, in.utilityName);
    // projectType is expected to be 1 after a write and read, even though fillProject never sets
    // it.
    QCOMPARE(out.projectType, 1);
    QCOMPARE(out.transformerDataMode, 1);
    QCOMPARE(out.utilityKva, 25000.0f);
    QCOMPARE(out.utilitySecondaryV, 13800.0f);
    QCOMPARE(out.utilityImpedancePct, 6.5f);
    QCOMPARE(out.utilityShortCircuitA, 10000.0f);
    QCOMPARE(out.serviceKva, 2000.0f);
    QCOMPARE(out.serviceSecondaryV, 415.0f);
    QCOMPARE(out.serviceImpedancePct, 5.75f);
    QCOMPARE(out.serviceShortCircuitA, 10000.0f);
    QCOMPARE(out.sourceFrequencyHz, 50.0f);
    QCOMPARE(out.preExistingVthdPct, 1.5f);
    QCOMPARE(out.preExistingIthdPct, 12.0f);
    QCOMPARE(out.preExistingRmsCurrentA, 250.0f);
    // Compared against a double, unlike the float fields above.
    QCOMPARE(out.autoLoadLevelPct, 75.0);
    QVERIFY(opened.PowerUnitKW);
    QVERIFY(opened.Pcc1Enabled);
    QVERIFY(opened.AutoLoadEnabled);
    // AutoLoadSystem is expected to be 0 after the read, because the automatic load system is not
    // stored.
    QCOMPARE(opened.AutoLoadSystem, 0);
    QCOMPARE(opened.ProjectNotes, fields.notes);

    // Tree order, without the automatic load system; the catalog number is
    // not kept.
    QCOMPARE(opened.SystemCount, 2);
    const SystemRecord& lighting = opened.SystemTable[1];
    const SystemRecord& conveyor = opened.SystemTable[2];
    QCOMPARE(lighting.APP, QStringLiteral("Lighting"));
    QCOMPARE(lighting.IID, 0);
    QCOMPARE(lighting.MHP, 13.4f);
    QCOMPARE(lighting.MEF, 0.85f);
    QCOMPARE(conveyor.APP, QStringLiteral("Conveyor 1"));
    QCOMPARE(conveyor.IID, int(kSeriesMorvik));
    QCOMPARE(conveyor.ATP, int(kAtp6PulseDc3Ac3));
    QCOMPARE(conveyor.MHP, 30.0f);
    // The expected MotorKW is MHP times 0.746 (30 × 0.746 = 22.38), computed in double and then
    // narrowed to float, which matches the value the reader derives rather than the stored field.
    QCOMPARE(conveyor.MotorKW, float(30.0 * 0.746));
    QCOMPARE(conveyor.MEF, 0.93f);
    QCOMPARE(conveyor.NSY, quint16(2));
    // The spectrum comes back exactly as spectrumOf built it, so every harmonic value survives
    // formatting and parsing without change.
    QCOMPARE(conveyor.Spectrum, saved.SystemTable[1].Spectrum);
    QCOMPARE(conveyor.Catalog, QString());
    QCOMPARE(conveyor.AutoLoad, 0);
}

// Each row gives a line and its expected kind. Matching is exact: lower case, an extra inner
// blank, or a bracketed name that is not a known section all classify as a plain value.
void TestProjectFile::classify_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::newRow("project") << "[PROJECT]" << int(ProjectLine::Project);
    QTest::newRow("project type") << "[PROJECT-TYPE]" << int(ProjectLine::ProjectType);
    QTest::newRow("level") << "[AUTOLOAD_LEVEL]" << int(ProjectLine::AutoLoadLevel);
    QTest::newRow("item start") << "[SYSTEM ITEM START]" << int(ProjectLine::ItemStart);
    QTest::newRow("item end") << "[SYSTEM ITEM END]" << int(ProjectLine::ItemEnd);
    QTest::newRow("lower case is a value") << "[project]" << int(ProjectLine::Value);
    QTest::newRow("file info is a value") << "[FILE INFO]" << int(ProjectLine::Value);
    QTest::newRow("inner blank") << "[SYSTEM ITEM  END]" << int(ProjectLine::Value);
    QTest::newRow("empty") << "" << int(ProjectLine::Value);
}

// The enum is compared as int, because the data column holds ints.
void TestProjectFile::classify()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QCOMPARE(int(ClassifyProjectLine(line)), kind);
}

// Each row puts one section with one value after the header and gives the number that is expected
// to be stored. Values that cannot be parsed fall back to a per-field default, and out-of-range
// values are clamped to the nearest limit: XK1 250000 becomes 100000 and 10 becomes 50. FBS and
// XFMR round half to even, so 62.5 gives 62 and 63.5 gives 64.
void TestProjectFile::headerValues_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("XK1 above maximum") << QByteArray("[XK1]") << QByteArray("250000") << 100000.0;
    QTest::newRow("XK1 not a number") << QByteArray("[XK1]") << QByteArray("abc") << 50000.0;
    QTest::newRow("XK1 below minimum") << QByteArray("[XK1]") << QByteArray("10") << 50.0;
    QTest::newRow("XV1 not a number") << QByteArray("[XV1]") << QByteArray("13,8") << 13800.0;
    QTest::newRow("XZ1 zero") << QByteArray("[XZ1]") << QByteArray("0") << double(0.01f);
    QTest::newRow("XZ1 not a number") << QByteArray("[XZ1]") << QByteArray("x") << 8.0;
    QTest::newRow("XS1 not a number") << QByteArray("[XS1]") << QByteArray("-") << 10000.0;
    QTest::newRow("XK2 not a number") << QByteArray("[XK2]") << QByteArray("kva") << 1500.0;
    QTest::newRow("XV2 above maximum") << QByteArray("[XV2]") << QByteArray("25000") << 20000.0;
    QTest::newRow("XV2 empty line") << QByteArray("[XV2]") << QByteArray("") << 575.0;
    QTest::newRow("XZ2 not a number") << QByteArray("[XZ2]") << QByteArray("z") << 5.75;
    QTest::newRow("XS2 not a number") << QByteArray("[XS2]") << QByteArray("z") << 10000.0;
    QTest::newRow("FBS half to even down") << QByteArray("[FBS]") << QByteArray("62.5") << 62.0;
    QTest::newRow("FBS half to even up") << QByteArray("[FBS]") << QByteArray("63.5") << 64.0;
    QTest::newRow("FBS above maximum") << QByteArray("[FBS]") << QByteArray("70") << 65.0;
    QTest::newRow("FBS below minimum") << QByteArray("[FBS]") << QByteArray("44.4") << 45.0;
    QTest::newRow("FBS not a number") << QByteArray("[FBS]") << QByteArray("fifty") << 60.0;
    QTest::newRow("VTHD above maximum") << QByteArray("[VTHD]") << QByteArray("95") << 80.0;
    QTest::newRow("ITHD negative") << QByteArray("[ITHD]") << QByteArray("-3") << 0.0;
    QTest::newRow("XLDI above maximum") << QByteArray("[XLDI]") << QByteArray("20000") << 10000.0;
    QTest::newRow("level below minimum")
        << QByteArray("[AUTOLOAD_LEVEL]") << QByteArray("5") << 10.0;
    QTest::newRow("level not a number")
        << QByteArray("[AUTOLOAD_LEVEL]") << QByteArray("%") << 80.0;
    QTest::newRow("XFMR rounds half to even") << QByteArray("[XFMR]") << QByteArray("0.5") << 0.0;
    QTest::newRow("XFMR 1.5") << QByteArray("[XFMR]") << QByteArray("1.5") << 2.0;
    // With several value lines under one section, the last non-empty one is kept: 2000 and then
    // 3000 give 3000, and the trailing blank line is skipped.
    QTest::newRow("last non-empty line wins")
        << QByteArray("[XK1]") << QByteArray("2000\r\n3000\r\n\r\n") << 3000.0;
    QTest::newRow("blanks around a value")
        << QByteArray("[XK2]") << QByteArray("   750  ") << 750.0;
}

// Out-of-range or unparsable header values are expected to be corrected without any message, so
// the sink must stay empty.
void TestProjectFile::headerValues()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, value);
    QFETCH(double, expected);

    GlobalState state;
    QVERIFY(readText(state, projectText(section + "\r\n" + value + "\r\n"), ReadHeaderOnly));
    QVERIFY(m_sink.messages.isEmpty());
    const ProjectHeader& image = state.HeaderImage;
    // Maps each section name to the field it fills, so one data table can check every field. An
    // unknown section would read as 0.
    const QMap<QByteArray, double> read = {
        {"[XK1]", image.utilityKva},
        {"[XV1]", image.utilitySecondaryV},
        {"[XZ1]", image.utilityImpedancePct},
        {"[XS1]", image.utilityShortCircuitA},
        {"[XK2]", image.serviceKva},
        {"[XV2]", image.serviceSecondaryV},
        {"[XZ2]", image.serviceImpedancePct},
        {"[XS2]", image.serviceShortCircuitA},
        {"[FBS]", image.sourceFrequencyHz},
        {"[VTHD]", image.preExistingVthdPct},
        {"[ITHD]", image.preExistingIthdPct},
        {"[XLDI]", image.preExistingRmsCurrentA},
        {"[AUTOLOAD_LEVEL]", image.autoLoadLevelPct},
        {"[XFMR]", image.transformerDataMode},
    };
    QCOMPARE(read.value(section), expected);
}

// Each row is a body that must fail to read with exactly one error message; the line numbers
// follow the layout made by projectText and systemBlock.
void TestProjectFile::readErrors_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    // The header takes lines 1..4: the first line of a body is line 5, the
    // first line inside a block line 6.
    QTest::newRow("project type 2")
        << QByteArray("[PROJECT-TYPE]\r\n2\r\n") << "PROJECT TYPE ERROR : LINE 6 !";
    QTest::newRow("project type not a digit")
        << QByteArray("[PROJECT-TYPE]\r\n x1\r\n") << "PROJECT TYPE ERROR : LINE 6 !";
    QTest::newRow("system type 14")
        << systemBlock("APP=a\r\nATP=14\r\n") << "SYSTEM TYPE ERROR : LINE 7 !";
    QTest::newRow("system type not a number")
        << systemBlock("ATP=x\r\n") << "SYSTEM TYPE ERROR : LINE 6 !";
    QTest::newRow("motor power above 2000")
        << systemBlock("MHP=2000.1\r\n") << "MOTOR POWER ERROR : LINE 6 !";
    QTest::newRow("motor power below 0.1")
        << systemBlock("MHP=0.09\r\n") << "MOTOR POWER ERROR : LINE 6 !";
    QTest::newRow("efficiency above 1")
        << systemBlock("MEF=1.01\r\n") << "MOTOR EFFICIENCY ERROR : LINE 6 !";
    // A value beyond float range is rejected rather than taken as negative infinity.
    QTest::newRow("efficiency beyond single range")
        << systemBlock("MEF=-1e300\r\n") << "MOTOR EFFICIENCY ERROR : LINE 6 !";
    QTest::newRow("systems 251") << systemBlock("NSY=251\r\n") << "#SYSTEMS ERROR : LINE 6 !";
    QTest::newRow("systems negative") << systemBlock("NSY=-1\r\n") << "#SYSTEMS ERROR : LINE 6 !";
    QTest::newRow("drive series 6") << systemBlock("IID=6\r\n") << "DRIVE SERIES ERROR : LINE 6 !";
    QTest::newRow("harmonic above 100") << systemBlock("H01=100.00\r\nH03=100.5\r\n")
                                        << "HARMONIC PERCENTAGE OUT OF RANGE ERROR : LINE 7 !";
    QTest::newRow("harmonic not a number")
        << systemBlock("H03=abc\r\n") << "HARMONIC PERCENTAGE OUT OF RANGE ERROR : LINE 6 !";
    QTest::newRow("error in the second block")
        << systemBlock("APP=a\r\n") + systemBlock("APP=b\r\nNSY=300\r\n")
        << "#SYSTEMS ERROR : LINE 11 !";

    // Builds 50 harmonic lines plus 7 other lines, 57 inner lines in all. Every line on its own is
    // valid, yet the block is rejected with the compatibility message rather than a line fault.
    QByteArray longBlock;
    for (int n = 1; n <= 50; ++n)
        longBlock += "H" + QByteArray::number(n).rightJustified(2, '0') + "=1.0\r\n";
    longBlock += "APP=a\r\nATP=1\r\nMHP=1\r\nMEF=0.9\r\nNSY=1\r\nIID=1\r\nAPP=again\r\n";
    QTest::newRow("57 item lines")
        << systemBlock(longBlock)
        << "Project file is not compatible with this version of the software.";
    // A block still open at the end of the file gives an error without a line number.
    QTest::newRow("file ends inside a block")
        << QByteArray("[SYSTEM ITEM START]\r\nAPP=a\r\n") << "ITEM NOT CLOSED ERROR !";
}

void TestProjectFile::readErrors()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    // Both read modes must report the same fault, so a header-only read still checks the lines
    // inside system blocks.
    for (const int mode : {int(ReadHeaderOnly), int(ReadWithSystems)}) {
        GlobalState state;
        QVERIFY(!readText(state, projectText(body), mode));
        QCOMPARE(m_sink.messages, QStringList{message});
        QCOMPARE(m_sink.kinds, QList<MessageKind>{MessageKind::Error});
    }
}

// Checks single item lines that are accepted, kept as they are or silently ignored, all in one
// block that must read with no message.
void TestProjectFile::itemLines()
{
    GlobalState state;
    const QByteArray block = systemBlock("APP=Pump\r\n"
                                         "ATP=\r\n" // empty value: ignored
                                         "ATP=13\r\n"
                                         "MHP=2000\r\n" // upper end accepted
                                         "MEF=1\r\n"    // upper end accepted
                                         "NSY=0\r\n"
                                         "H05=5\r\n" // shorter than six characters: ignored
                                         "H07=5.0\r\n"
                                         "H51=99.0\r\n" // order outside 1..50: ignored
                                         "H00=99.0\r\n"
                                         "H11=-2.5\r\n"
                                         "XYZ=1\r\n"); // not a key: ignored
    QVERIFY(readText(state, projectText(block), ReadWithSystems));
    QVERIFY(m_sink.messages.isEmpty());
    QCOMPARE(state.SystemCount, 1);
    const SystemRecord& pump = state.SystemTable[1];
    QCOMPARE(pump.APP, QStringLiteral("Pump"));
    QCOMPARE(pump.ATP, int(kAtpMatrix));
    // No IID line is given, so the series comes from the read rules; for ATP 13 in a
    // current-extension file it is kSeriesSerrin.
    QCOMPARE(pump.IID, int(kSeriesSerrin));
    QCOMPARE(pump.MHP, 2000.0f);
    // 2000 × 0.746 = 1492, derived from MHP as in roundTrip.
    QCOMPARE(pump.MotorKW, 1492.0f);
    QCOMPARE(pump.MEF, 1.0f);
    QCOMPARE(pump.NSY, quint16(0));
    // Not set in the block, so this is the default value at order 1.
    QCOMPARE(pump.Spectrum[1], 100.0f);
    // The "H05=5" line is ignored, so order 5 keeps its default of 0.
    QCOMPARE(pump.Spectrum[5], 0.0f);
    QCOMPARE(pump.Spectrum[7], 5.0f);
    // Negative percentages are accepted as they are; only values above 100 or unparsable ones
    // cause an error.
    QCOMPARE(pump.Spectrum[11], -2.5f);
    QCOMPARE(pump.Spectrum[50], 0.0f);
}

// Each row gives a block's lines and the file name it is read under, with the ATP and IID expected
// after the read. With no IID line, the value depends on ATP and on the extension: ATP 4 gives 2
// under .QLX1KProj but 1 under the older .QLXP1KProj, matched in any case. A BYR line, even an
// empty one, turns ATP into 1, and an explicit IID always wins.
void TestProjectFile::driveSeriesOfOlderFiles_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("atp");
    QTest::addColumn<int>("iid");

    QTest::newRow("ATP 4, current extension") << QByteArray("ATP=4\r\n") << "a.QLX1KProj" << 4 << 2;
    QTest::newRow("ATP 4, older extension") << QByteArray("ATP=4\r\n") << "a.QLXP1KProj" << 4 << 1;
    QTest::newRow("older extension, any case")
        << QByteArray("ATP=12\r\n") << "a.qlxp1kproj" << 12 << 1;
    QTest::newRow("linear load") << QByteArray("ATP=0\r\n") << "a.QLXP1KProj" << 0 << 0;
    QTest::newRow("matrix converter") << QByteArray("ATP=13\r\n") << "a.QLXP1KProj" << 13 << 3;
    QTest::newRow("no ATP at all") << QByteArray("APP=x\r\n") << "a.QLX1KProj" << 0 << 0;
    QTest::newRow("BYR makes it a 6-pulse drive")
        << QByteArray("ATP=0\r\nBYR=2004\r\n") << "a.QLXP1KProj" << 1 << 1;
    QTest::newRow("IID given wins") << QByteArray("IID=5\r\nATP=4\r\n") << "a.QLXP1KProj" << 4 << 5;
    QTest::newRow("IID given, BYR") << QByteArray("IID=0\r\nBYR=\r\n") << "a.QLX1KProj" << 1 << 0;
}

void TestProjectFile::driveSeriesOfOlderFiles()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, fileName);
    QFETCH(int, atp);
    QFETCH(int, iid);

    GlobalState state;
    // readText sets PFileVariant from the file name, which is what makes the extension matter.
    QVERIFY(readText(state, projectText(systemBlock(lines)), ReadWithSystems, fileName));
    QCOMPARE(state.SystemCount, 1);
    QCOMPARE(state.SystemTable[1].ATP, atp);
    QCOMPARE(state.SystemTable[1].IID, iid);
}

// Fills the table to kMaxSystems, then checks that one block more fails the whole read instead of
// dropping the extra system.
void TestProjectFile::systemCap()
{
    QByteArray blocks;
    for (int i = 1; i <= kMaxSystems; ++i)
        blocks += systemBlock("APP=S" + QByteArray::number(i) + "\r\nIID=1\r\nATP=1\r\n");

    GlobalState state;
    QVERIFY(readText(state, projectText(blocks), ReadWithSystems));
    QCOMPARE(state.SystemCount, kMaxSystems);
    // Slots start at 1, so the 250th block lands in slot 250.
    QCOMPARE(state.SystemTable[250].APP, QStringLiteral("S250"));

    // A 251st block ends the read with failure, and the user is told why.
    const QByteArray tooMany = projectText(blocks + systemBlock("APP=S251\r\n"));
    for (const int mode : {int(ReadHeaderOnly), int(ReadWithSystems)}) {
        GlobalState full;
        QVERIFY(!readText(full, tooMany, mode));
        QCOMPARE(m_sink.messages,
                 QStringList{QStringLiteral("The project file holds more than 250 systems, the "
                                            "most a project can hold. It was not opened.")});
        // On this failure the system count is 0 in both modes, unlike failedReadState, where a
        // line fault leaves the old systems in place.
        QCOMPARE(full.SystemCount, 0);
    }
}

// Checks what a read that fails partway leaves behind. Values read before the fault stay set,
// values after it are never read, and the systems in the state are not touched.
void TestProjectFile::failedReadState()
{
    GlobalState state;
    state.SystemCount = 2;
    state.SystemTable[1].APP = QStringLiteral("kept");
    state.AutoLoadSystem = 2;
    const QByteArray text =
        projectText("[PROJECT]\r\nHalf read\r\n[POWER]\r\nKW\r\n[PCC1]\r\nYES\r\n"
                    "[NOTES]\r\nfirst note\r\n" +
                    systemBlock("APP=new\r\n") + systemBlock("MHP=9999\r\n") + "[XK1]\r\n2500\r\n");
    QVERIFY(!readText(state, text, ReadHeaderOnly));
    QCOMPARE(m_sink.messages, QStringList{QStringLiteral("MOTOR POWER ERROR : LINE 18 !")});
    // What was read before the fault stays; the systems are untouched.
    QCOMPARE(state.HeaderImage.projectName, QStringLiteral("Half read"));
    QVERIFY(state.PowerUnitKW);
    QVERIFY(state.Pcc1Enabled);
    QCOMPARE(state.ProjectNotes, QStringLiteral("first note"));
    // 50000 is the value XK1 has when nothing sets it, as headerValues also shows for an
    // unparsable value; the 2500 after the fault is never reached.
    QCOMPARE(state.HeaderImage.utilityKva, 50000.0f); // after the fault: not read
    // AutoLoadSystem is cleared even though the read failed.
    QCOMPARE(state.AutoLoadSystem, 0);
    QCOMPARE(state.SystemCount, 2);
    QCOMPARE(state.SystemTable[1].APP, QStringLiteral("kept"));
}

// Reads a data file that holds only header sections; the state starts with non-default values, to
// show that the read resets them.
void TestProjectFile::headerOnlyFile()
{
    GlobalState state;
    state.SystemCount = 7;
    state.PowerUnitKW = true;
    const QString path = QStringLiteral(QUILLON_TEST_DATA "/projects/header-only/HEADER.QLX1KProj");
    m_sink.clear();
    QVERIFY(ReadProjectFile(state, m_sink, nullptr, path, ReadHeaderOnly));
    QVERIFY(ReadProjectFile(state, m_sink, nullptr, path, ReadWithSystems));
    QVERIFY(m_sink.messages.isEmpty());
    QCOMPARE(state.SystemCount, 0);
    QCOMPARE(state.HeaderImage.projectName, QStringLiteral("Empty hall"));
    // -1 marks a file with no project type section.
    QCOMPARE(state.HeaderImage.projectType, -1); // no [PROJECT-TYPE]
    QVERIFY(!state.PowerUnitKW);                 // no [POWER]: HP
    QCOMPARE(state.HeaderImage.serviceSecondaryV, 480.0f);
    QCOMPARE(state.HeaderImage.sourceFrequencyHz, 60.0f); // not in the file
}

// Each row is a line ending that replaces CR LF in a formatted file.
void TestProjectFile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestProjectFile::lineEnds()
{
    QFETCH(QByteArray, lineEnd);

    GlobalState saved;
    ProjectFileFields fields;
    fillProject(saved, fields);
    // FormatProjectFile gives the bytes that WriteProjectFile would store, so the line ends can be
    // changed before reading.
    QByteArray text = FormatProjectFile(saved, fields, kFileDate);
    text.replace("\r\n", lineEnd);
    GlobalState opened;
    QVERIFY(readText(opened, text, ReadWithSystems));
    QCOMPARE(opened.SystemCount, 2);
    QCOMPARE(opened.HeaderImage.projectName, saved.Header.projectName);
    QCOMPARE(opened.ProjectNotes, fields.notes);
    QCOMPARE(opened.SystemTable[2].Spectrum, saved.SystemTable[1].Spectrum);

    // A fault names the same line whatever ends the lines.
    text.replace("MHP=30.00", "MHP=3000");
    QVERIFY(!readText(opened, text, ReadHeaderOnly));
    QCOMPARE(m_sink.messages, QStringList{QStringLiteral("MOTOR POWER ERROR : LINE 136 !")});
}

// Notes are collected from every [NOTES] section and from some lines in other places. The expected
// text shows that the note lines are trimmed, an empty line is kept, a [FILE INFO] line, UNM and
// NTS item lines are taken into the notes, APP is not, and a second [NOTES] section appends to the
// first.
void TestProjectFile::notes()
{
    GlobalState state;
    const QByteArray text =
        projectText("[NOTES]\r\n  first  \r\n\r\n[FILE INFO]\r\n" +
                    systemBlock("UNM=Unit 7\r\nNTS=spare\r\nAPP=x\r\n") + "[NOTES]\r\nlast\r\n");
    QVERIFY(readText(state, text, ReadWithSystems));
    QCOMPARE(state.ProjectNotes,
             QStringLiteral("first\n\n[FILE INFO]\nUNM=Unit 7\nNTS=spare\nlast"));
}

// Notes are free text: a line that reads like a marker must come back as a
// note, not as a supply value or a system, and stay stable over saves.
void TestProjectFile::notesThatLookLikeMarkers()
{
    GlobalState saved;
    ProjectFileFields fields;
    fillProject(saved, fields);
    // Lines that would read as a section or a block marker, mixed with lines that would not, such
    // as "[ notes ]".
    const QString notes = QStringLiteral("Measured at:\n [XV1] \n99999\n[SYSTEM ITEM START]\n"
                                         "APP=ghost\n[SYSTEM ITEM END]\n[ notes ]");
    fields.notes = notes;
    const QString path = m_dir.filePath(QStringLiteral("notes.QLX1KProj"));
    QString readNotes;
    // Two rounds of save and read, each saving the notes exactly as they were read, check that the
    // escaping stays the same and does not stack up.
    for (int save = 0; save < 2; ++save) {
        QVERIFY(WriteProjectFile(saved, fields, m_sink, path));
        // Heap-allocated, since GlobalState holds large tables.
        auto opened = std::make_unique<GlobalState>();
        m_sink.clear();
        QVERIFY(ReadProjectFile(*opened, m_sink, nullptr, path, ReadWithSystems));
        QVERIFY(m_sink.messages.isEmpty());
        QCOMPARE(opened->SystemCount, 2); // the automatic load system is not stored
        QCOMPARE(opened->HeaderImage.utilitySecondaryV, 13800.0f);
        readNotes = opened->ProjectNotes;
        fields.notes = readNotes; // saved again as it was read
    }
    // The note lines keep their words; the marker-like ones carry a tab.
    const QStringList lines = readNotes.split(u'\n');
    QCOMPARE(lines.size(), notes.split(u'\n').size());
    // The writer puts a tab in front of a marker-like line, and the trailing blank is gone after
    // the read.
    QCOMPARE(lines.at(1), QStringLiteral("\t [XV1]"));
    QCOMPARE(lines.at(2), QStringLiteral("99999"));
    QCOMPARE(lines.at(3), QStringLiteral("\t[SYSTEM ITEM START]"));
    // "[ notes ]" is not a marker, so it comes back without a tab.
    QCOMPARE(lines.at(6), QStringLiteral("[ notes ]"));
}

// A hand-made file may leave out a system's motor power; the project it
// opens as must save into a file that opens again.
void TestProjectFile::systemWithoutMotorPowerReopens()
{
    const QString path = m_dir.filePath(QStringLiteral("nomhp.QLX1KProj"));
    QVERIFY(writeBytes(path, projectText(systemBlock("APP=Heaters\r\nATP=0\r\nMEF=0.98\r\n"))));
    auto opened = std::make_unique<GlobalState>();
    m_sink.clear();
    QVERIFY(ReadProjectFile(*opened, m_sink, nullptr, path, ReadWithSystems));
    QCOMPARE(opened->SystemCount, 1);
    // With no MHP line the motor power stays 0, below the 0.1 minimum a read would reject in a
    // file.
    QCOMPARE(opened->SystemTable[1].MHP, 0.0f);

    // The writer follows SystemOrder, which the read does not fill in here, so slot 1 is put in it
    // by hand.
    opened->SystemOrder[0] = 1;
    ProjectFileFields fields;
    const QString saved = m_dir.filePath(QStringLiteral("nomhp-saved.QLX1KProj"));
    // The saved file is expected to read again without a motor power error, so a zero MHP is not
    // written out as an out-of-range value.
    QVERIFY(WriteProjectFile(*opened, fields, m_sink, saved));
    auto again = std::make_unique<GlobalState>();
    QVERIFY(ReadProjectFile(*again, m_sink, nullptr, saved, ReadWithSystems));
    QVERIFY(m_sink.messages.isEmpty());
    QCOMPARE(again->SystemCount, 1);
    QCOMPARE(again->SystemTable[1].APP, QStringLiteral("Heaters"));
}

// Reading with a settings store is expected to record the file's power unit under PROGRAM/PS, but
// only after a successful read.
void TestProjectFile::powerUnitSetting()
{
    const QString ini = m_dir.filePath(QStringLiteral("settings.ini"));
    SettingsStore settings(ini);
    GlobalState state;
    const QString path = m_dir.filePath(QStringLiteral("kw.QLX1KProj"));
    QVERIFY(writeBytes(path, projectText("[POWER]\r\nKW\r\n")));
    m_sink.clear();
    QVERIFY(ReadProjectFile(state, m_sink, &settings, path, ReadWithSystems));
    // The default passed is false, so true can only come from the stored setting.
    QVERIFY(settings.ReadBoolean(QStringLiteral("PROGRAM"), QStringLiteral("PS"), false));

    // A failed read leaves the setting alone.
    QVERIFY(writeBytes(path, projectText("[POWER]\r\nHP\r\n[PROJECT-TYPE]\r\n7\r\n")));
    // Project type 7 makes the read fail, so the HP unit in that file is never written to the
    // settings.
    QVERIFY(!ReadProjectFile(state, m_sink, &settings, path, ReadWithSystems));
    QVERIFY(settings.ReadBoolean(QStringLiteral("PROGRAM"), QStringLiteral("PS"), false));

    QVERIFY(writeBytes(path, projectText("[POWER]\r\nhp\r\n"))); // not a value: HP all the same
    QVERIFY(ReadProjectFile(state, m_sink, &settings, path, ReadWithSystems));
    QVERIFY(!state.PowerUnitKW);
    // The default passed is true, so false proves the value was really stored as false.
    QVERIFY(!settings.ReadBoolean(QStringLiteral("PROGRAM"), QStringLiteral("PS"), true));
}

// Every example project shipped in the source tree must read in both modes with no message and
// hold at least one system and a project name.
void TestProjectFile::exampleProjects()
{
    for (const char* name : {"WATER_PLANT", "HVAC_BUILDING", "MIXED_PLANT"}) {
        const QString path = QStringLiteral(QUILLON_SOURCE_DIR "/data/examples/") +
                             QString::fromLatin1(name) + QStringLiteral(".QLX1KProj");
        GlobalState state;
        m_sink.clear();
        QVERIFY2(ReadProjectFile(state, m_sink, nullptr, path, ReadHeaderOnly), name);
        QVERIFY2(ReadProjectFile(state, m_sink, nullptr, path, ReadWithSystems), name);
        // On failure, the recorded messages are printed as the failure text.
        QVERIFY2(m_sink.messages.isEmpty(), qPrintable(m_sink.messages.join(u'\n')));
        QVERIFY(state.SystemCount > 0);
        QVERIFY(!state.HeaderImage.projectName.isEmpty());
    }
}

// A missing file and a folder both fail to open. Each gives one warning whose text starts with the
// path.
void TestProjectFile::unreadableFile()
{
    GlobalState state;
    for (const QString& path :
         {m_dir.filePath(QStringLiteral("missing.QLX1KProj")), m_dir.path()}) {
        m_sink.clear();
        QVERIFY(!ReadProjectFile(state, m_sink, nullptr, path, ReadHeaderOnly));
        QCOMPARE(m_sink.kinds, QList<MessageKind>{MessageKind::Warning});
        QVERIFY(m_sink.messages.front().startsWith(path));
    }

    // Bytes that are no project at all read as a header without sections.
    QBuffer noise;
    // The length is given explicitly because the literal holds NUL bytes; without it the array
    // would stop at the first NUL.
    noise.setData(QByteArray("\0\xff[\x81]\r\n\0\0H01=\r\n", 15));
    QVERIFY(noise.open(QIODevice::ReadOnly));
    m_sink.clear();
    // Bytes that are no project are not an error: the read succeeds and finds no systems.
    QVERIFY(ReadProjectDevice(state, m_sink, nullptr, noise, ReadWithSystems));
    QCOMPARE(state.SystemCount, 0);
}

// Each row names a target that cannot be written, relative to the temporary folder: a folder chain
// that does not exist, a path through a plain file, and a path that is itself a folder.
void TestProjectFile::failedWriteKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder does not exist") << QStringLiteral("no/such/folder/p.QLX1KProj");
    QTest::newRow("folder is a file") << QStringLiteral("plain-file/p.QLX1KProj");
    QTest::newRow("target is a folder") << QStringLiteral("a-folder.QLX1KProj");
}

void TestProjectFile::failedWriteKeepsPreviousFile()
{
    QFETCH(QString, target);
    // Recreated for every row; its content must still be "x" after the failed write, so a failing
    // save cannot damage a file that is already on disk.
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("plain-file")), "x"));
    // mkpath also succeeds when the folder already exists from an earlier row.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a-folder.QLX1KProj")));

    GlobalState state;
    ProjectFileFields fields;
    fillProject(state, fields);
    m_sink.clear();
    QVERIFY(!WriteProjectFile(state, fields, m_sink, m_dir.filePath(target)));
    // A failed write gives exactly one warning, and its text names the target.
    QCOMPARE(m_sink.kinds, QList<MessageKind>{MessageKind::Warning});
    QVERIFY(m_sink.messages.front().contains(target));
    QCOMPARE(readBytes(m_dir.filePath(QStringLiteral("plain-file"))), QByteArray("x"));
}

void TestProjectFile::diskFullKeepsPreviousFile()
{
    // The disk fills up while the project is written: the previous file must
    // survive whole. A file size limit stands in for the full disk (it also
    // binds root, unlike a read-only folder).
    const QString path = m_dir.filePath(QStringLiteral("full.QLX1KProj"));
    const QByteArray previous = "previous project\r\n";
    QVERIFY(writeBytes(path, previous));

    GlobalState state;
    ProjectFileFields fields;
    fillProject(state, fields);
    // The current limit is saved so it can be put back; only the soft limit is lowered to 512
    // bytes, below the size of the written project.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 512;
    // Going past the limit sends SIGXFSZ, which kills the process by default; when it is ignored,
    // the write fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    m_sink.clear();
    const bool written = WriteProjectFile(state, fields, m_sink, path);
    // The limit and the signal handler are restored before any check, because a failed QVERIFY
    // returns from the function and would leave the whole test run limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(m_sink.kinds, QList<MessageKind>{MessageKind::Warning});
    // "File too large" is the standard text for EFBIG, which the writer adds after the path.
    QCOMPARE(m_sink.messages.front(), path + QStringLiteral(": File too large"));
    QCOMPARE(readBytes(path), previous);
    // Lists every file whose name starts with the project name, to check that the write left no
    // other file behind.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("full.QLX1KProj*")}, QDir::Files),
             QStringList{QStringLiteral("full.QLX1KProj")}); // no temporary file left
}

// Supplies a main() with a QCoreApplication, with no GUI, that runs every private slot of the
// class.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
