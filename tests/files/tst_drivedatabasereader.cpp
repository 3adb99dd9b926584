/*
 * Tests the drive database reader at three levels: a line parser that returns a numeric code for
 * each line, a file reader run once as a counting pass and once as a loading pass, and a folder
 * loader that takes both passes over every matching file. Each test builds a Fixture with a fresh
 * GlobalState, a recording message sink and a reader bound to both. The parser fills the buffer at
 * index 0 of the state's drive table, and each [DRIVE-END] copies that buffer into the next
 * numbered slot. Checks cover return values, the scan and drive counters, stored fields and the
 * recorded messages with their kinds.
 */
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/drivedatabasereader.h"
#include "files/failingdevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace quillon;

namespace {

// Folder of prepared data files, fixed at build time by the QUILLON_TEST_DATA macro; the "good"
// and "no-database" subfolders are read below.
const QString kFixtures = QStringLiteral(QUILLON_TEST_DATA "/drives");

// Reader, state and recorded messages of one test.
struct Fixture
{
    // Held through a pointer so the reader can bind to *state. Its drive table has slots up to at
    // least kMaxDrives, since capacity() reads DriveDatabase[kMaxDrives].
    std::unique_ptr<GlobalState> state = std::make_unique<GlobalState>();
    RecordingMessageSink sink;
    // Declared after state and sink, so both exist before the reader takes references to them.
    DriveDatabaseReader reader{*state, sink};

    // The default empty folder suits tests that parse lines or read single files and never scan a
    // folder.
    explicit Fixture(const QString& folder = QString()) { state->ProgramFolder = folder; }
    // Slot 0 is the parse buffer. Entries are copied from it into slots 1 and up, and it is not
    // cleared after a copy.
    INVERTER_REC& buffer() { return state->DriveDatabase[0]; }
};

// On failure, QVERIFY and QCOMPARE return only from this helper. The calling test still runs on
// but is already marked failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The value of one field of the parse buffer or the notes, by the key that sets it.
QVariant fieldValue(Fixture& f, const QString& field)
{
    // Maps a data row's field name to the buffer member the key sets. Floats are widened to double
    // so they compare equal to the double QVariants in the rows.
    const INVERTER_REC& r = f.buffer();
    if (field == u"IID")
        return r.InverterSeries;
    if (field == u"SID")
        return r.SID;
    if (field == u"TYP")
        return r.SPECTRUM == spectrum_type::Voltage ? QStringLiteral("V") : QStringLiteral("I");
    if (field == u"ISC")
        return double(r.ISC_RATED);
    if (field == u"BFR")
        return r.BASE_FREQ;
    if (field == u"DCR")
        return r.DCLINK;
    if (field == u"HPR")
        return double(r.HP);
    if (field == u"VLT")
        return double(r.Voltage);
    if (field == u"MDL")
        return r.PN;
    // HPR is tested above, so only harmonic names reach this point. For "H07", mid(1) is "07" and
    // the order is 7, which indexes the spectrum array directly.
    if (field.startsWith(u'H'))
        return double(r.ITHD_ARR[std::size_t(field.mid(1).toInt())]);
    // "N1" and "N10" index the notes by number, without a leading zero.
    if (field.startsWith(u'N'))
        return f.state->DriveNotes[std::size_t(field.mid(1).toInt())];
    // An unknown name gives an invalid QVariant.
    return QVariant();
}

} // namespace

class TestDriveDatabaseReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseDriveLine_data();
    void parseDriveLine();
    void harmonicOrdersOutsideRangeLeaveSpectrum();
    void readFile_data();
    void readFile();
    void capacity();
    void bufferKeptAcrossFiles();
    void notesBelongToLastFile();
    void folderInNameOrder();
    void emptyOrMissingFolder();
    void badEntries_data();
    void badEntries();
    void readErrorIsReported();
    void callbacks();

private:
    // Shared by readFile and capacity; each row overwrites the same fixed file name inside it.
    QTemporaryDir m_dir;
};

// Codes seen in the rows: 10 start marker, 20 end marker, 30 for both [NOTES] and [END], 0
// accepted or ignored, 6 a line the open drive block cannot use, and 12 to 24 one value error per
// key group.
void TestDriveDatabaseReader::parseDriveLine_data()
{
    // A mode line such as "[DRIVE-START]" opens the block whose rules the tested line then
    // follows.
    QTest::addColumn<QByteArray>("mode"); // line run first: "" none, a marker otherwise
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");

    const QByteArray drive = "[DRIVE-START]";
    const QByteArray notes = "[NOTES]";
    // An empty mode means the line is parsed outside any block.
    const QByteArray none;

    // Markers and line preparation.
    QTest::newRow("start") << none << QByteArray("[DRIVE-START]") << 10 << "H01" << QVariant(100.0);
    // Without a comment only the outer blanks go. Once a "/" comment is present, every blank on
    // the line is dropped: "[DRIVE - START]" matches, and "MDL=TLV 010/4A" stores "TLV010".
    QTest::newRow("start, blanks around")
        << none << QByteArray("   [DRIVE-START]  ") << 10 << "" << QVariant();
    QTest::newRow("start, comment")
        << none << QByteArray("[DRIVE - START]   / a comment") << 10 << "" << QVariant();
    // Only spaces count as blanks. A leading tab, or a marker in lower case, matches nothing and
    // returns 0.
    QTest::newRow("start, tab is no blank")
        << none << QByteArray("\t[DRIVE-START]") << 0 << "" << QVariant();
    QTest::newRow("start, lower case")
        << none << QByteArray("[drive-start]") << 0 << "" << QVariant();
    QTest::newRow("end") << drive << QByteArray("[DRIVE-END]") << 20 << "" << QVariant();
    QTest::newRow("notes") << drive << QByteArray("[NOTES]") << 30 << "" << QVariant();
    QTest::newRow("END") << notes << QByteArray("[END]") << 30 << "" << QVariant();
    // Outside a block, keys are ignored with 0 and no error.
    QTest::newRow("outside blocks, key ignored")
        << none << QByteArray("HPR=7.5") << 0 << "HPR" << QVariant(0.0);
    QTest::newRow("outside blocks, empty") << none << QByteArray("") << 0 << "" << QVariant();

    // Drive keys.
    QTest::newRow("HPR blank before =")
        << drive << QByteArray("HPR = 7.5") << 0 << "HPR" << QVariant(0.0);
    QTest::newRow("HPR blanks and comment")
        << drive << QByteArray("HPR = 7.5 / motor") << 0 << "HPR" << QVariant(7.5);
    // A blank after "=" is accepted by the number parser.
    QTest::newRow("HPR value with blank")
        << drive << QByteArray("HPR= 7.5") << 0 << "HPR" << QVariant(7.5);
    QTest::newRow("HPR not a number") << drive << QByteArray("HPR=7,5") << 13 << "" << QVariant();
    // 1e39 is above the largest single-precision float, so it is refused with code 13 rather than
    // stored as infinity.
    QTest::newRow("HPR beyond single") << drive << QByteArray("HPR=1e39") << 13 << "" << QVariant();
    QTest::newRow("HPR empty") << drive << QByteArray("HPR=") << 13 << "" << QVariant();
    // Integer keys accept a sign but no decimal point.
    QTest::newRow("IID") << drive << QByteArray("IID=+3") << 0 << "IID" << QVariant(3);
    QTest::newRow("IID real") << drive << QByteArray("IID=3.0") << 12 << "" << QVariant();
    QTest::newRow("SID") << drive << QByteArray("SID=-2") << 0 << "SID" << QVariant(-2);
    QTest::newRow("SID empty") << drive << QByteArray("SID=") << 12 << "" << QVariant();
    // The spectrum type letter is case-insensitive but must be exactly one letter.
    QTest::newRow("TYP v") << drive << QByteArray("TYP=v") << 0 << "TYP" << QVariant("V");
    QTest::newRow("TYP I") << drive << QByteArray("TYP=I") << 0 << "TYP" << QVariant("I");
    QTest::newRow("TYP X") << drive << QByteArray("TYP=X") << 24 << "" << QVariant();
    QTest::newRow("TYP VI") << drive << QByteArray("TYP=VI") << 24 << "" << QVariant();
    QTest::newRow("ISC") << drive << QByteArray("ISC=65000.5") << 0 << "ISC" << QVariant(65000.5);
    QTest::newRow("ISC bad") << drive << QByteArray("ISC=lots") << 21 << "" << QVariant();
    QTest::newRow("BFR") << drive << QByteArray("BFR=50") << 0 << "BFR" << QVariant(50);
    QTest::newRow("BFR real") << drive << QByteArray("BFR=50.5") << 22 << "" << QVariant();
    // 2 reads as true and -1 as false, so the flag is not simply "nonzero means true".
    QTest::newRow("DCR 2") << drive << QByteArray("DCR=2") << 0 << "DCR" << QVariant(true);
    QTest::newRow("DCR -1") << drive << QByteArray("DCR=-1") << 0 << "DCR" << QVariant(false);
    QTest::newRow("DCR bad") << drive << QByteArray("DCR=yes") << 23 << "" << QVariant();
    QTest::newRow("VLT") << drive << QByteArray("VLT=480") << 0 << "VLT" << QVariant(480.0);
    QTest::newRow("VLT bad") << drive << QByteArray("VLT=480V") << 14 << "" << QVariant();
    // Inner blanks survive when the line has no comment, and only the trailing blank is cut.
    QTest::newRow("MDL keeps inner blanks")
        << drive << QByteArray("MDL=TLV 010  4A ") << 0 << "MDL" << QVariant("TLV 010  4A");
    QTest::newRow("MDL with comment")
        << drive << QByteArray("MDL=TLV 010/4A") << 0 << "MDL" << QVariant("TLV010");
    // Model bytes are decoded as windows-1252. 0x80 and 0xE9 become their mapped characters, and
    // 0x81 and 0x9D, which that code page leaves unassigned, become the code points of the same
    // value.
    QTest::newRow("MDL windows-1252") << drive << QByteArray("MDL=\x80\xE9\x81\x9D") << 0 << "MDL"
                                      << QVariant(QString::fromUtf16(u"\u20AC\u00E9\u0081\u009D"));
    // The explicit length 7 keeps the NUL, which is stored inside the model name.
    QTest::newRow("MDL with NUL") << drive << QByteArray("MDL=A\0B", 7) << 0 << "MDL"
                                  << QVariant(QString::fromUtf16(u"A\0B", 3));
    // Keys are case-sensitive. A lower-case key is unknown inside a block and returns 6, like an
    // empty line there.
    QTest::newRow("key lower case")
        << drive << QByteArray("hpr=7.5") << 6 << "HPR" << QVariant(0.0);
    QTest::newRow("unknown key") << drive << QByteArray("XYZ=1") << 6 << "" << QVariant();
    QTest::newRow("empty line in block") << drive << QByteArray("") << 6 << "" << QVariant();

    // Harmonic lines.
    QTest::newRow("H07=100 stored")
        << drive << QByteArray("H07=100") << 0 << "H07" << QVariant(100.0);
    // Harmonic values must be whole numbers up to 100; 100.5 and "12abc" give 16. Negative values
    // such as -2.5 are stored.
    QTest::newRow("H07=100.5") << drive << QByteArray("H07=100.5") << 16 << "" << QVariant();
    QTest::newRow("negative stored")
        << drive << QByteArray("H05=-2.5") << 0 << "H05" << QVariant(-2.5);
    QTest::newRow("order 1") << drive << QByteArray("H01=90") << 0 << "H01" << QVariant(90.0);
    QTest::newRow("order 50") << drive << QByteArray("H50=0.25") << 0 << "H50" << QVariant(0.25);
    // Harmonic lines shorter than six characters, and orders 0 or 51 and up, return 6 and store
    // nothing. Orders 1 to 50 are stored.
    QTest::newRow("H51=3 too short") << drive << QByteArray("H51=3") << 6 << "" << QVariant();
    QTest::newRow("H00=3 too short") << drive << QByteArray("H00=3") << 6 << "" << QVariant();
    QTest::newRow("H05=5 too short") << drive << QByteArray("H05=5") << 6 << "H05" << QVariant(0.0);
    QTest::newRow("order 51") << drive << QByteArray("H51=30") << 6 << "" << QVariant();
    QTest::newRow("order 0") << drive << QByteArray("H00=30") << 6 << "" << QVariant();
    // A single-digit order or a missing "=" is skipped with 0.
    QTest::newRow("not digits") << drive << QByteArray("H5=100") << 0 << "" << QVariant();
    QTest::newRow("no =") << drive << QByteArray("H05:100") << 0 << "H05" << QVariant(0.0);
    QTest::newRow("not a number") << drive << QByteArray("H05=12abc") << 16 << "H05"
                                  << QVariant(0.0);
    QTest::newRow("exponent") << drive << QByteArray("H05=1.5e1") << 0 << "H05" << QVariant(15.0);

    // Notes.
    QTest::newRow("N01") << notes << QByteArray("N01=Talven drives") << 0 << "N1"
                         << QVariant("Talven drives");
    QTest::newRow("N10") << notes << QByteArray("N10=last") << 0 << "N10" << QVariant("last");
    QTest::newRow("N05 comment") << notes << QByteArray("N05=see page 4 / old") << 0 << "N5"
                                 << QVariant("seepage4");
    QTest::newRow("N11 ignored") << notes << QByteArray("N11=x") << 0 << "" << QVariant();
    QTest::newRow("drive key in notes")
        << notes << QByteArray("HPR=5") << 0 << "HPR" << QVariant(0.0);
    // A note line inside a drive block is unknown there (code 6), and the note stays empty.
    QTest::newRow("note outside notes")
        << drive << QByteArray("N01=x") << 6 << "N1" << QVariant("");
}

void TestDriveDatabaseReader::parseDriveLine()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, line);
    QFETCH(int, result);
    QFETCH(QString, field);
    QFETCH(QVariant, value);

    Fixture f;
    // HP is zeroed first, so rows whose HPR line must not be stored can expect 0.0.
    f.buffer().HP = 0.0f;
    if (!mode.isEmpty())
        f.reader.ParseDriveLine(mode);
    QCOMPARE(int(f.reader.ParseDriveLine(line)), result);
    if (!field.isEmpty())
        QCOMPARE(fieldValue(f, field), value);
    // The parser reports only through its return code. Messages come from the file reader, which
    // adds line numbers.
    QVERIFY(f.sink.messages.isEmpty());
}

// Every line here is skipped, so the spectrum must still equal the start values that [DRIVE-START]
// set.
void TestDriveDatabaseReader::harmonicOrdersOutsideRangeLeaveSpectrum()
{
    Fixture f;
    f.reader.ParseDriveLine("[DRIVE-START]");
    for (const char* line : {"H00=30", "H51=30", "H99=30", "H5=100", "H05=5"})
        f.reader.ParseDriveLine(line);
    QCOMPARE(f.buffer().ITHD_ARR, defaultSpectrum());
}

// Each row gives the file bytes, the exact messages expected and the number of entries submitted
// before reading stopped.
void TestDriveDatabaseReader::readFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("entries");

    const QByteArray entry = "[DRIVE-START]\nHPR=5\nVLT=480\n";
    QTest::newRow("good") << entry + "SID=13\nMDL=X\n[DRIVE-END]\n" << QStringList() << 1;
    QTest::newRow("CR LF, comments, blanks")
        << QByteArray("/ header\r\n  [DRIVE-START]  \r\nHPR = 5 / hp\r\nVLT=480\r\n[DRIVE-END]\r\n")
        << QStringList() << 1;
    // Lone CRs end lines, and the last line needs no line end.
    QTest::newRow("lone CR") << QByteArray("[DRIVE-START]\rHPR=5\rVLT=480\r[DRIVE-END]")
                             << QStringList() << 1;
    QTest::newRow("empty file") << QByteArray() << QStringList() << 0;
    QTest::newRow("notes only") << QByteArray("[NOTES]\nN01=a\n[END]\n") << QStringList() << 0;
    // With no line ends the file is one long line that matches no marker, so nothing is submitted
    // and no message is sent.
    QTest::newRow("no line ends") << QByteArray("[DRIVE-START]HPR=5VLT=480[DRIVE-END]")
                                  << QStringList() << 0;
    // The buffer keeps its values after a copy, so a second [DRIVE-END] submits it again.
    QTest::newRow("second end submits again") << entry + "[DRIVE-END]\n[DRIVE-END]\n"
                                              << QStringList() << 2;
    QTest::newRow("1 MB model line")
        << entry + "MDL=" + QByteArray(1 << 20, 'A') + "\n[DRIVE-END]\n"
        << QStringList() << 1;
    // The length 42 keeps the NUL, which spoils the end marker. The entry is never submitted and
    // there is no error.
    QTest::newRow("NUL in a marker")
        << QByteArray("[DRIVE-START]\nHPR=5\nVLT=480\n[DRIVE-\0END]\n", 42) << QStringList() << 0;

    // Value errors: the message names the line; the file is abandoned.
    const auto lineError = [&](const char* key, const char* text) {
        return std::pair(entry + key + "\n[DRIVE-END]\n",
                         QStringList{QString::fromLatin1(text) + QStringLiteral("LINE 4 !")});
    };
    // Each name starts with the parser code of that error.
    const struct
    {
        const char* name;
        const char* key;
        const char* text;
    } valueErrors[] = {
        {"12 IID", "IID=one", "SYSTEM ID ENTRY ERROR : "},
        {"12 SID", "SID=x", "SYSTEM ID ENTRY ERROR : "},
        {"13 HPR", "HPR=ten", "HP ENTRY ERROR : "},
        {"14 VLT", "VLT=x", "VOLTAGE ENTRY ERROR : "},
        {"16 harmonic", "H07=100.5", "HARMONIC PERCENTAGE OUT OF RANGE ERROR : "},
        {"21 ISC", "ISC=x", "ISC ENTRY ERROR : "},
        {"22 BFR", "BFR=x", "SOURCE FREQUENCY ENTRY ERROR : "},
        {"23 DCR", "DCR=x", "DC-LINK REACTOR ENTRY ERROR : "},
        {"24 TYP", "TYP=X", "SPECTRUM TYPE ENTRY ERROR : "},
    };
    for (const auto& e : valueErrors) {
        const auto [bytes, messages] = lineError(e.key, e.text);
        QTest::newRow(e.name) << bytes << messages << 0;
    }
    // The length 19 covers "HPR=5", the NUL, the line end and "[DRIVE-END]\n". The NUL makes the
    // number invalid.
    QTest::newRow("NUL in a number") << entry + QByteArray("HPR=5\0\n[DRIVE-END]\n", 19)
                                     << QStringList{"HP ENTRY ERROR : LINE 4 !"} << 0;
    QTest::newRow("1 MB number") << entry + "HPR=" + QByteArray(1 << 20, '9') + "\n"
                                 << QStringList{"HP ENTRY ERROR : LINE 4 !"} << 0;
    QTest::newRow("stops at first error") << entry + "HPR=x\nVLT=y\n[DRIVE-END]\n"
                                          << QStringList{"HP ENTRY ERROR : LINE 4 !"} << 0;
    QTest::newRow("entries before the error stay")
        << entry + "[DRIVE-END]\n" + entry + "TYP=Q\n"
        << QStringList{"SPECTRUM TYPE ENTRY ERROR : LINE 8 !"} << 1;

    // Entry checks at [DRIVE-END], with its line number.
    const auto check = [](const char* keys) {
        return QByteArray("[DRIVE-START]\n") + keys + "[DRIVE-END]\n";
    };
    QTest::newRow("end without start")
        << QByteArray("\n[DRIVE-END]\n") << QStringList{"MOTOR HP ENTRY ERROR: LINE 2 !"} << 0;
    // The smallest HP that passes is 0.1; 0.09 fails.
    QTest::newRow("HP 0.1 passes") << check("HPR=0.1\nVLT=480\n") << QStringList() << 1;
    QTest::newRow("HP 0.09") << check("HPR=0.09\nVLT=480\n")
                             << QStringList{"MOTOR HP ENTRY ERROR: LINE 4 !"} << 0;
    // The voltage is rejected when it rounds to zero, with ties going to even: 0.4 and 0.5 become
    // 0 and fail, while 0.6 and -0.6 become 1 and -1 and pass.
    QTest::newRow("VLT 0.4") << check("HPR=1\nVLT=0.4\n")
                             << QStringList{"MOTOR VOLTAGE NOT SPECIFIED ENTRY ERROR: LINE 4 !"}
                             << 0;
    QTest::newRow("VLT 0.5 rounds to even 0")
        << check("HPR=1\nVLT=0.5\n")
        << QStringList{"MOTOR VOLTAGE NOT SPECIFIED ENTRY ERROR: LINE 4 !"} << 0;
    QTest::newRow("VLT 0.6 passes") << check("HPR=1\nVLT=0.6\n") << QStringList() << 1;
    QTest::newRow("VLT -0.6 passes") << check("HPR=1\nVLT=-0.6\n") << QStringList() << 1;
    // SID 13 is the highest that passes.
    QTest::newRow("SID 13 passes") << check("HPR=1\nVLT=1\nSID=13\n") << QStringList() << 1;
    QTest::newRow("SID 14") << check("HPR=1\nVLT=1\nSID=14\n")
                            << QStringList{"SYSTEM ID ENTRY ERROR: LINE 5 !"} << 0;
    QTest::newRow("checks in order")
        << check("SID=14\n") << QStringList{"MOTOR HP ENTRY ERROR: LINE 3 !"} << 0;
    QTest::newRow("voltage before SID")
        << check("HPR=1\nSID=14\n")
        << QStringList{"MOTOR VOLTAGE NOT SPECIFIED ENTRY ERROR: LINE 4 !"} << 0;
}

void TestDriveDatabaseReader::readFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);
    QFETCH(int, entries);

    // The same file name is reused, so each row overwrites the previous row's file.
    const QString path = m_dir.filePath(QStringLiteral("CASE.QLX1KU"));
    writeFile(path, bytes);
    Fixture f;

    // Counting pass: validates and counts the entries before the error.
    QCOMPARE(f.reader.ReadDriveFile(path, DrivePass::Count), messages.isEmpty());
    QCOMPARE(f.sink.messages, messages);
    QCOMPARE(f.state->DriveScanCount, entries);
    QCOMPARE(f.state->DriveCount, 0);
    QVERIFY(QList<MessageKind>(f.sink.kinds.size(), MessageKind::Error) == f.sink.kinds);

    // Loading pass: the same messages, the same entries stored.
    f.sink.clear();
    QCOMPARE(f.reader.ReadDriveFile(path, DrivePass::Load), messages.isEmpty());
    QCOMPARE(f.sink.messages, messages);
    QCOMPARE(f.state->DriveCount, entries);
}

void TestDriveDatabaseReader::capacity()
{
    const QString path = m_dir.filePath(QStringLiteral("TWO.QLX1KU"));
    // The two end markers submit the same entry twice.
    writeFile(path, "[DRIVE-START]\nHPR=5\nVLT=480\nMDL=LAST\n[DRIVE-END]\n[DRIVE-END]\n");

    Fixture f;
    // Starting one short of the limit, the first submission fills the last slot. The counting pass
    // then skips the second without a message and still returns true.
    f.state->DriveScanCount = kMaxDrives - 1;
    QVERIFY(f.reader.ReadDriveFile(path, DrivePass::Count));
    QCOMPARE(f.state->DriveScanCount, kMaxDrives); // stops at the capacity, no message
    QVERIFY(f.sink.messages.isEmpty());

    // The loading pass stores the first copy in slot kMaxDrives, then refuses the second with the
    // capacity message and returns false.
    f.state->DriveCount = kMaxDrives - 1;
    QVERIFY(!f.reader.ReadDriveFile(path, DrivePass::Load));
    QCOMPARE(f.state->DriveCount, kMaxDrives);
    QCOMPARE(f.state->DriveDatabase[kMaxDrives].PN, QStringLiteral("LAST"));
    QCOMPARE(f.sink.messages, QStringList{"Maximum Number of Drives defined has reached maximum, "
                                          "only 70000 entries allowed in the database!"});
}

void TestDriveDatabaseReader::bufferKeptAcrossFiles()
{
    QTemporaryDir dir;
    // File 1 ends inside an open notes block with no [END]. File 2 starts with [DRIVE-END], which
    // submits the buffer still holding file 1's values.
    writeFile(dir.filePath("1.QLX1KU"), "[DRIVE-START]\nHPR=5\nVLT=480\nMDL=KEPT\nH05=30\n"
                                        "[DRIVE-END]\n[NOTES]\n");
    writeFile(dir.filePath("2.QLX1KU"), "[DRIVE-END]\n[DRIVE-START]\nHPR=7\nVLT=400\n[DRIVE-END]");
    Fixture f(dir.path());
    // LoadDatabase returns the number of files. Three entries result: KEPT from file 1, KEPT again
    // from file 2's first line, and file 2's own entry.
    QCOMPARE(f.reader.LoadDatabase(), 2);
    QVERIFY(f.sink.messages.isEmpty());
    QVERIFY(f.state->DatabaseLoaded);
    QCOMPARE(f.state->DriveScanCount, 3);
    QCOMPARE(f.state->DriveCount, 3);
    const auto& db = f.state->DriveDatabase;
    QCOMPARE(db[1].PN, QStringLiteral("KEPT"));
    QCOMPARE(db[2].PN, QStringLiteral("KEPT"));
    QCOMPARE(db[2].ITHD_ARR[5], 30.0f);
    // [DRIVE-START] clears the buffer to its start values.
    QCOMPARE(db[3].PN, QString());
    QCOMPARE(db[3].HP, 7.0f);
    QCOMPARE(db[3].ITHD_ARR, defaultSpectrum());
    // 60 is the base frequency that [DRIVE-START] restores.
    QCOMPARE(db[3].BASE_FREQ, 60);
    // The buffer is not cleared after a copy.
    QCOMPARE(f.buffer().HP, 7.0f);
}

void TestDriveDatabaseReader::notesBelongToLastFile()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("1.QLX1KU"), "[NOTES]\nN01=first\nN02=only in the first\n[END]\n");
    writeFile(dir.filePath("2.QLX1KU"), "[NOTES]\nN01=second\n");
    Fixture f(dir.path());
    // N02 is set only in the first file but is empty afterwards, so notes do not carry over from
    // one file to the next.
    QCOMPARE(f.reader.FindDriveFiles(DrivePass::Count), 2);
    QCOMPARE(f.state->DriveNotes[1], QStringLiteral("second"));
    QCOMPARE(f.state->DriveNotes[2], QString());
}

void TestDriveDatabaseReader::folderInNameOrder()
{
    // a_first.qlx1ku and B_SECOND.QLX1KU match; sorted without regard to case
    // a_first comes first; the .txt file is never read.
    Fixture f(kFixtures + QStringLiteral("/good"));
    QStringList names;
    // driveFilesIn is static and needs only the folder path.
    for (const QString& path : DriveDatabaseReader::driveFilesIn(f.state->ProgramFolder))
        names.append(QFileInfo(path).fileName());
    QCOMPARE(names, (QStringList{"a_first.qlx1ku", "B_SECOND.QLX1KU"}));

    QCOMPARE(f.reader.LoadDatabase(), 2);
    QVERIFY(f.sink.messages.isEmpty());
    QCOMPARE(f.state->DriveCount, 3);
    const auto& db = f.state->DriveDatabase;
    QCOMPARE(db[1].PN, QStringLiteral("A-1"));
    QCOMPARE(db[2].PN, QStringLiteral("A-2"));
    QCOMPARE(db[3].PN, QStringLiteral("B-1"));
    QCOMPARE(db[1].InverterSeries, 1);
    QCOMPARE(db[1].SID, 2);
    QCOMPARE(db[1].SPECTRUM, spectrum_type::Current);
    QCOMPARE(db[1].ISC_RATED, 5000.0f);
    QCOMPARE(db[1].BASE_FREQ, 60);
    QCOMPARE(db[1].DCLINK, true);
    QCOMPARE(db[1].HP, 10.0f);
    QCOMPARE(db[1].Voltage, 480.0f);
    QCOMPARE(db[1].ITHD_ARR[5], 37.5f);
    QCOMPARE(db[1].ITHD_ARR[7], 19.8f);
    QCOMPARE(db[3].SPECTRUM, spectrum_type::Voltage);
    QCOMPARE(db[3].BASE_FREQ, 50);
    // The notes come from the last file read.
    QCOMPARE(f.state->DriveNotes[1], QStringLiteral("second file"));
}

void TestDriveDatabaseReader::emptyOrMissingFolder()
{
    // A folder without matching files and a folder that does not exist both load nothing and send
    // no message.
    for (const QString& folder :
         {kFixtures + QStringLiteral("/no-database"), m_dir.filePath(QStringLiteral("missing"))}) {
        Fixture f(folder);
        QCOMPARE(f.reader.LoadDatabase(), 0);
        QVERIFY(!f.state->DatabaseLoaded);
        QVERIFY(f.sink.messages.isEmpty());
    }
}

void TestDriveDatabaseReader::badEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Each message is the file name followed by the error text for that kind of entry.
    QTest::newRow("folder") << "folder"
                            << "A.QLX1KU: file to open is a directory";
    QTest::newRow("pipe") << "pipe"
                          << "A.QLX1KU: file to open is not a regular file";
    QTest::newRow("unreadable") << "unreadable"
                                << "A.QLX1KU: Permission denied";
    QTest::newRow("dangling link") << "link"
                                   << "A.QLX1KU: No such file or directory";
}

// Anything with the extension that is not a readable file fails the load with
// a warning; the files after it are not read.
void TestDriveDatabaseReader::badEntries()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.QLX1KU"));
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"pipe") {
        // A named pipe has the extension but is not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"unreadable") {
        // Permission bits do not stop root, so that row would read the file and not fail.
        if (::geteuid() == 0)
            QSKIP("root reads files whatever their permissions");
        writeFile(path, "[NOTES]\n");
        // Leaving only the write-owner bit makes the file unreadable to its owner.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    } else {
        // A link to a target that does not exist.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
    }
    // B sorts after A and is valid. DriveScanCount staying 0 shows that it is never read once A
    // fails.
    writeFile(dir.filePath(QStringLiteral("B.QLX1KU")),
              "[DRIVE-START]\nHPR=5\nVLT=480\n[DRIVE-END]\n");

    Fixture f(dir.path());
    QCOMPARE(f.reader.LoadDatabase(), 0);
    QVERIFY(!f.state->DatabaseLoaded);
    QCOMPARE(f.state->DriveScanCount, 0);
    // The folder uses native separators, but the join before the file name is always "/".
    QCOMPARE(f.sink.messages, QStringList{QDir::toNativeSeparators(dir.path()) + u'/' + message});
    // Open and read failures are Warnings, while parse errors are Errors.
    QCOMPARE(f.sink.kinds, QList<MessageKind>{MessageKind::Warning});
}

void TestDriveDatabaseReader::readErrorIsReported()
{
    Fixture f;
    // ReadDriveDevice takes any open QIODevice. The device's own error string becomes the warning
    // text.
    FailingDevice device(QStringLiteral("Input/output error"));
    QVERIFY(!f.reader.ReadDriveDevice(device, DrivePass::Load));
    QCOMPARE(f.sink.messages, QStringList{"Input/output error"});
    QCOMPARE(f.sink.kinds, QList<MessageKind>{MessageKind::Warning});
}

void TestDriveDatabaseReader::callbacks()
{
    QTemporaryDir dir;
    QByteArray bytes;
    // 300 entries of 4 lines each make 1200 lines in file 1, and file 2 adds one more entry, so
    // 301 in all.
    for (int i = 0; i < 300; ++i)
        bytes += "[DRIVE-START]\nHPR=5\nVLT=480\n[DRIVE-END]\n";
    writeFile(dir.filePath("1.QLX1KU"), bytes);
    writeFile(dir.filePath("2.QLX1KU"), "[DRIVE-START]\nHPR=5\nVLT=480\n[DRIVE-END]\n");

    Fixture f(dir.path());
    QList<std::int32_t> loaded;
    QStringList filesDone;
    int eventRuns = 0;
    std::int32_t scanned = -1;
    f.reader.setEntryLoadedCallback([&](std::int32_t count) { loaded.append(count); });
    f.reader.setProcessEventsHook([&] { ++eventRuns; });
    f.reader.setFileDoneCallback([&](const QString& path, DrivePass pass) {
        filesDone.append(QFileInfo(path).fileName() + (pass == DrivePass::Load ? u'L' : u'C'));
    });
    // The callback passed to LoadDatabase gets the scanned total between the passes, while
    // DriveCount is still 0.
    QCOMPARE(f.reader.LoadDatabase([&](std::int32_t count) {
        scanned = count;
        QCOMPARE(f.state->DriveCount, 0); // before loading starts
    }),
             2);
    QCOMPARE(scanned, 301);
    QCOMPARE(loaded.size(), 301);
    QCOMPARE(loaded.front(), 1);
    QCOMPARE(loaded.back(), 301);
    // The file-done callback fires once per file per pass, in name order, and the whole counting
    // pass runs before loading starts.
    QCOMPARE(filesDone, (QStringList{"1.QLX1KUC", "2.QLX1KUC", "1.QLX1KUL", "2.QLX1KUL"}));
    // 1200 lines: at least every few hundred lines, in both passes.
    QVERIFY(eventRuns >= 2 * (1200 / 256));
}

// Runs the test without creating a GUI application.
QTEST_GUILESS_MAIN(TestDriveDatabaseReader)
#include "tst_drivedatabasereader.moc"
