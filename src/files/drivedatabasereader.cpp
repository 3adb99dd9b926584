/*
 * Loads the drive database from the drive files of the program folder into the shared global
 * state, in two passes over the same sorted file list. A counting pass only tallies valid entries,
 * then a load pass copies them into 1-based slots of DriveDatabase. Each file is read line by
 * line: ParseDriveLine tracks whether the reader is inside a drive or a notes section and fills
 * the scratch entry DriveDatabase[0], and at each [DRIVE-END] checkEntry validates that scratch
 * entry and then counts or stores it. The first bad line shows a message through the sink and ends
 * the file, and any failed file gives the whole pass a result of 0.
 */
#include "files/drivedatabasereader.h"

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/numberformat.h"
#include "core/textcodec.h"
#include "files/linereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace quillon {

namespace {

// Events are let through every this many lines.
constexpr std::int64_t kLinesPerEventRun = 256;

// Section markers are compared whole, after prepareLine has trimmed the line, so "[DRIVE-START] /
// x" still matches but "[drive-start]" does not.
constexpr std::string_view kDriveStart = "[DRIVE-START]";
constexpr std::string_view kDriveEnd = "[DRIVE-END]";
constexpr std::string_view kNotes = "[NOTES]";
constexpr std::string_view kEnd = "[END]";

std::string_view toView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only the first four bytes are compared, which is the full length of every key passed here
// ("IID=", "HPR=" ...); shorter lines never match.
bool hasKey(std::string_view line, std::string_view key)
{
    return line.size() >= 4 && std::memcmp(line.data(), key.data(), 4) == 0;
}

// A real that fits the single-precision field it is stored in.
std::optional<float> parseSingle(std::string_view text)
{
    // A value outside single range, such as "1e39", is refused here instead of becoming infinity
    // in the float field.
    const ParsedNumber parsed = parseReal(text);
    if (parsed.errorPosition != 0 || std::fabs(parsed.value) > double(FLT_MAX))
        return std::nullopt;
    return float(parsed.value);
}

// The message of a line that cannot be read, followed by "LINE n !"; null
// for results that are no error.
const char* lineErrorPrefix(DriveLineResult result)
{
    switch (result) {
    case DriveLineResult::SeriesError:
        return "SYSTEM ID ENTRY ERROR : ";
    case DriveLineResult::HpError:
        return "HP ENTRY ERROR : ";
    case DriveLineResult::VoltageError:
        return "VOLTAGE ENTRY ERROR : ";
    case DriveLineResult::HarmonicError:
        return "HARMONIC PERCENTAGE OUT OF RANGE ERROR : ";
    case DriveLineResult::IscError:
        return "ISC ENTRY ERROR : ";
    case DriveLineResult::FrequencyError:
        return "SOURCE FREQUENCY ENTRY ERROR : ";
    case DriveLineResult::DcLinkError:
        return "DC-LINK REACTOR ENTRY ERROR : ";
    case DriveLineResult::SpectrumTypeError:
        return "SPECTRUM TYPE ENTRY ERROR : ";
    case DriveLineResult::Handled:
    case DriveLineResult::Unrecognised:
    case DriveLineResult::DriveStart:
    case DriveLineResult::DriveEnd:
    case DriveLineResult::NotesOrEnd:
        break;
    }
    return nullptr;
}

// Stores a parsed value, or gives the key's error when it did not parse.
template <typename T>
DriveLineResult store(const std::optional<T>& parsed, T& field, DriveLineResult error)
{
    if (!parsed)
        return error;
    field = *parsed;
    return DriveLineResult::Handled;
}

// An empty path (a device that is not a file) gives the system text alone; otherwise the path is
// shown with the platform's separators.
QString osErrorText(const QString& path, const QString& systemText)
{
    if (path.isEmpty())
        return systemText;
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + systemText;
}

QString fileNameOf(const QIODevice& device)
{
    // Non-file devices have no name, so their read errors are reported without a path.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file ? file->fileName() : QString();
}

} // namespace

// Only references are kept: the state and the sink must outlive the reader.
DriveDatabaseReader::DriveDatabaseReader(GlobalState& state, MessageSink& sink)
    : m_state(state), m_sink(sink)
{
}

void DriveDatabaseReader::setEntryLoadedCallback(std::function<void(std::int32_t)> callback)
{
    m_entryLoaded = std::move(callback);
}

void DriveDatabaseReader::setProcessEventsHook(std::function<void()> hook)
{
    m_processEvents = std::move(hook);
}

void DriveDatabaseReader::setFileDoneCallback(
    std::function<void(const QString&, DrivePass)> callback)
{
    m_fileDone = std::move(callback);
}

// The count pass must succeed before anything is loaded; scanDone receives the number of valid
// entries found (capped at kMaxDrives) between the two passes. A folder without drive files also
// gives 0 and leaves DatabaseLoaded false.
std::int32_t DriveDatabaseReader::LoadDatabase(const std::function<void(std::int32_t)>& scanDone)
{
    m_state.DriveCount = 0;
    m_state.DriveScanCount = 0;
    m_state.DatabaseLoaded = false;
    if (FindDriveFiles(DrivePass::Count) == 0)
        return 0;
    if (scanDone)
        scanDone(m_state.DriveScanCount);
    const std::int32_t files = FindDriveFiles(DrivePass::Load);
    m_state.DatabaseLoaded = files != 0;
    return files;
}

QStringList DriveDatabaseReader::driveFilesIn(const QString& folder)
{
    // Name filters match without regard to case. Every kind of entry is
    // listed, so a folder or device with the extension is reported when it
    // is opened instead of being passed over in silence.
    const QDir dir(folder);
    QStringList names = dir.entryList(
        {QStringLiteral("*.QLX1KU")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // Names are ordered without regard to case, with a case-sensitive tie-break so the order is
    // fixed: "A.QLX1KU" comes before "a.QLX1KU" because 'A' sorts below 'a'.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
    });
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    return paths;
}

std::int32_t DriveDatabaseReader::FindDriveFiles(DrivePass pass)
{
    const QStringList paths = driveFilesIn(m_state.ProgramFolder);
    // A failure in any file discards the count of files already read and returns 0, so both passes
    // stop at the same file.
    std::int32_t filesRead = 0;
    for (const QString& path : paths) {
        if (!ReadDriveFile(path, pass))
            return 0;
        ++filesRead;
        // The callback runs after each file of either pass and is told which pass it was.
        if (m_fileDone)
            m_fileDone(path, pass);
    }
    return filesRead;
}

void DriveDatabaseReader::resetFile()
{
    m_error = false;
    m_notesMode = false;
    m_driveMode = false;
    // Notes are per file: each file starts with notes 1..kDriveNoteCount empty, so after a pass
    // they hold what the last file read set.
    for (int note = 1; note <= kDriveNoteCount; ++note)
        m_state.DriveNotes[std::size_t(note)].clear();
}

bool DriveDatabaseReader::ReadDriveFile(const QString& path, DrivePass pass)
{
    resetFile();
    // Only regular files are read: a device or pipe could block or never end.
    const QFileInfo info(path);
    // Entries that exist but are neither a file nor a folder are refused before any open.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        ReportOsError(m_sink, QFileDevice::OpenError,
                      osErrorText(path, QStringLiteral("file to open is not a regular file")));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        ReportOsError(m_sink, int(file.error()), osErrorText(path, file.errorString()));
        return false;
    }
    const bool read = ReadDriveDevice(file, pass);
    // Errors that surface only when the file closes are caught here, but only when the read itself
    // succeeded, so each failure is reported once.
    file.close();
    if (read && file.error() != QFileDevice::NoError) {
        ReportOsError(m_sink, int(file.error()), osErrorText(path, file.errorString()));
        return false;
    }
    return read;
}

bool DriveDatabaseReader::ReadDriveDevice(QIODevice& device, DrivePass pass)
{
    // Reset again because a device can be read directly, without going through ReadDriveFile.
    resetFile();
    LineReader reader(device);
    std::int64_t lineNumber = 0;
    QByteArrayView line;
    for (;;) {
        if (m_processEvents && lineNumber % kLinesPerEventRun == 0)
            m_processEvents();
        // Checked at the top of the loop so that the line which set the error is the last one
        // read; no later line is parsed.
        if (m_error)
            return false;
        const LineReader::Status status = reader.next(line);
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::Error) {
            ReportOsError(m_sink, QFileDevice::ReadError,
                          osErrorText(fileNameOf(device), reader.errorString()));
            return false;
        }
        ++lineNumber;
        const DriveLineResult result = ParseDriveLine(line);
        // Unrecognised and other non-error results have no prefix and are skipped silently; only
        // DriveEnd triggers the entry checks.
        if (const char* prefix = lineErrorPrefix(result))
            showLineError(prefix, lineNumber);
        else if (result == DriveLineResult::DriveEnd)
            checkEntry(lineNumber, pass);
    }
    return !m_error;
}

void DriveDatabaseReader::showLineError(const char* prefix, std::int64_t lineNumber)
{
    // Any line error ends the file: m_error is seen at the next turn of the read loop.
    m_sink.showMessage(MessageKind::Error, QLatin1StringView(prefix) + QStringLiteral("LINE ") +
                                               QString::number(lineNumber) + QStringLiteral(" !"));
    m_error = true;
}

// Entry checks at [DRIVE-END], in this order; the line number is that of
// the [DRIVE-END] line.
void DriveDatabaseReader::checkEntry(std::int64_t lineNumber, DrivePass pass)
{
    const INVERTER_REC& buffer = m_state.DriveDatabase[0];
    // Written negated so that a NaN horsepower also fails the check.
    if (!(double(buffer.HP) >= 0.1)) {
        showLineError("MOTOR HP ENTRY ERROR: ", lineNumber);
        return;
    }
    // Rounded half to even, so 0.5 V still counts as no voltage.
    if (std::nearbyint(double(buffer.Voltage)) == 0.0) {
        showLineError("MOTOR VOLTAGE NOT SPECIFIED ENTRY ERROR: ", lineNumber);
        return;
    }
    // SID is the application type; values above 13 (kMaxApplicationType) are refused.
    if (buffer.SID > 13) {
        showLineError("SYSTEM ID ENTRY ERROR: ", lineNumber);
        return;
    }
    if (pass == DrivePass::Count) {
        // The count pass stops counting at kMaxDrives but does not fail, so the load pass is where
        // an overfull database is reported.
        if (m_state.DriveScanCount < kMaxDrives)
            ++m_state.DriveScanCount;
        return;
    }
    if (m_state.DriveCount >= kMaxDrives) {
        m_sink.showMessage(MessageKind::Error,
                           QStringLiteral("Maximum Number of Drives defined has reached maximum, "
                                          "only ") +
                               QString::number(kMaxDrives) +
                               QStringLiteral(" entries allowed in the database!"));
        m_error = true;
        return;
    }
    ++m_state.DriveCount;
    // Slot 0 is the scratch entry; stored drives go to slots 1..kMaxDrives in file order, and the
    // callback receives the slot number.
    m_state.DriveDatabase[std::size_t(m_state.DriveCount)] = buffer;
    if (m_entryLoaded)
        m_entryLoaded(m_state.DriveCount);
}

// Leading and trailing blanks (code 32 only) go. A line with a "/" loses
// everything from the first "/" on and every blank of what remains.
QByteArrayView DriveDatabaseReader::prepareLine(QByteArrayView line)
{
    const char* begin = line.data();
    const char* end = begin + line.size();
    while (begin != end && *begin == ' ')
        ++begin;
    // Only code 32 is trimmed; tabs stay part of the line.
    while (end != begin && end[-1] == ' ')
        --end;
    if (begin == end)
        return QByteArrayView();
    // Lines are short: a plain loop beats a call to memchr.
    const char* slash = nullptr;
    for (const char* c = begin; c != end; ++c) {
        if (*c == '/') {
            slash = c;
            break;
        }
    }
    // Without a slash, inner blanks are kept and the view still points into the caller's line.
    if (!slash)
        return QByteArrayView(begin, end - begin);
    // The result points into m_prepared and stays valid only until the next call. Example: "  HPR
    // = 5.0 / note " becomes "HPR=5.0".
    m_prepared.clear();
    for (const char* c = begin; c != slash; ++c) {
        if (*c != ' ')
            m_prepared.push_back(*c);
    }
    return QByteArrayView(m_prepared.data(), qsizetype(m_prepared.size()));
}

DriveLineResult DriveDatabaseReader::ParseDriveLine(QByteArrayView rawLine)
{
    // Most lines of a database are harmonic lines written without blanks or
    // comments ("H05=82.16"): read those straight from the raw line. Anything
    // else (blanks, a comment, a sign, an exponent) takes the general path.
    if (m_driveMode && rawLine.size() >= 6 && rawLine[0] == 'H' && isDigit(rawLine[1]) &&
        isDigit(rawLine[2]) && rawLine[3] == '=') {
        double value = 0.0;
        // When the fast parse fails (sign, exponent, trailing text), control falls through to the
        // general path below, which reparses the same line.
        if (parsePlainDecimal(std::string_view(rawLine.data() + 4, std::size_t(rawLine.size() - 4)),
                              value)) {
            const int order = (rawLine[1] - '0') * 10 + (rawLine[2] - '0');
            // Order 00 or an order above kMaxOrder is ignored rather than reported.
            if (order < 1 || order > kMaxOrder)
                return DriveLineResult::Unrecognised;
            // The negated comparison also refuses NaN.
            if (!(value <= 100.0))
                return DriveLineResult::HarmonicError;
            m_state.DriveDatabase[0].ITHD_ARR[std::size_t(order)] = float(value);
            return DriveLineResult::Handled;
        }
    }
    const std::string_view line = toView(prepareLine(rawLine));
    if (!line.empty() && line.front() == '[') {
        const bool start = line == kDriveStart;
        const bool end = line == kDriveEnd;
        const bool notes = line == kNotes;
        // Any marker ends both modes first; a line starting with "[" that is no marker falls
        // through to the mode handling below.
        if (start || end || notes || line == kEnd) {
            m_notesMode = false;
            m_driveMode = false;
            if (start) {
                // Clearing the scratch entry keeps values of the previous drive from carrying into
                // one whose file leaves a key out.
                m_state.DriveDatabase[0].clear();
                m_driveMode = true;
                return DriveLineResult::DriveStart;
            }
            if (end)
                return DriveLineResult::DriveEnd;
            // [NOTES] enters notes mode; [END] leaves both modes, so the lines after it are
            // ignored.
            m_notesMode = notes;
            return DriveLineResult::NotesOrEnd;
        }
    }
    if (m_notesMode) {
        parseNotesKey(QByteArrayView(line.data(), qsizetype(line.size())));
        return DriveLineResult::Handled;
    }
    if (m_driveMode)
        return parseDriveKey(QByteArrayView(line.data(), qsizetype(line.size())));
    // Lines outside any section are accepted and ignored.
    return DriveLineResult::Handled;
}

// "N01=" ... "N10=" set notes 1 ... 10; anything else is ignored.
void DriveDatabaseReader::parseNotesKey(QByteArrayView bytes)
{
    const std::string_view line = toView(bytes);
    if (line.size() < 4 || line[0] != 'N' || !isDigit(line[1]) || !isDigit(line[2]) ||
        line[3] != '=')
        return;
    const int note = (line[1] - '0') * 10 + (line[2] - '0');
    if (note < 1 || note > kDriveNoteCount)
        return;
    // The note text is the prepared bytes after "Nnn=", so a note on a line with a slash has lost
    // its blanks.
    m_state.DriveNotes[std::size_t(note)] = decodeWindows1252(bytes.sliced(4));
}

// Drive keys in the order IID, SID, TYP, ISC, BFR, DCR, HPR, VLT, MDL, then
// harmonic lines "Hnn=value".
DriveLineResult DriveDatabaseReader::parseDriveKey(QByteArrayView bytes)
{
    const std::string_view line = toView(bytes);
    // Most lines are harmonic lines; no key has a digit second, so they can
    // skip the keys.
    if (line.size() >= 6 && line[0] == 'H' && isDigit(line[1]))
        return parseHarmonicLine(line);

    INVERTER_REC& buffer = m_state.DriveDatabase[0];
    // A line shorter than four characters gets an empty value and, since no key can match it, ends
    // in parseHarmonicLine.
    const std::string_view value = line.size() >= 4 ? line.substr(4) : std::string_view();

    // IID and SID report the same error, so the message does not tell which of the two was bad.
    if (hasKey(line, "IID="))
        return store(parseInt32(value), buffer.InverterSeries, DriveLineResult::SeriesError);
    if (hasKey(line, "SID="))
        return store(parseInt32(value), buffer.SID, DriveLineResult::SeriesError);
    if (hasKey(line, "TYP=")) {
        if (value.size() == 1 && (value[0] == 'V' || value[0] == 'v')) {
            buffer.SPECTRUM = spectrum_type::Voltage;
            return DriveLineResult::Handled;
        }
        if (value.size() == 1 && (value[0] == 'I' || value[0] == 'i')) {
            buffer.SPECTRUM = spectrum_type::Current;
            return DriveLineResult::Handled;
        }
        return DriveLineResult::SpectrumTypeError;
    }
    if (hasKey(line, "ISC="))
        return store(parseSingle(value), buffer.ISC_RATED, DriveLineResult::IscError);
    if (hasKey(line, "BFR="))
        return store(parseInt32(value), buffer.BASE_FREQ, DriveLineResult::FrequencyError);
    if (hasKey(line, "DCR=")) {
        const auto parsed = parseInt32(value);
        if (!parsed)
            return DriveLineResult::DcLinkError;
        // Any positive number means the drive has an integrated DC-link reactor; 0 and negative
        // values mean it has none.
        buffer.DCLINK = *parsed > 0;
        return DriveLineResult::Handled;
    }
    if (hasKey(line, "HPR="))
        return store(parseSingle(value), buffer.HP, DriveLineResult::HpError);
    if (hasKey(line, "VLT="))
        return store(parseSingle(value), buffer.Voltage, DriveLineResult::VoltageError);
    if (hasKey(line, "MDL=")) {
        buffer.PN = decodeWindows1252(bytes.sliced(4));
        return DriveLineResult::Handled;
    }

    // Unknown keys end here: a line starting with "H" is accepted and ignored, any other is
    // Unrecognised.
    return parseHarmonicLine(line);
}

// "H", two digits, "=" and a value, at least six characters in all.
DriveLineResult DriveDatabaseReader::parseHarmonicLine(std::string_view line)
{
    if (line.size() < 6 || line[0] != 'H')
        return DriveLineResult::Unrecognised;
    // An "H" line of at least six characters that is not "Hnn=" is accepted without being stored.
    if (!isDigit(line[1]) || !isDigit(line[2]) || line[3] != '=')
        return DriveLineResult::Handled;
    const int order = (line[1] - '0') * 10 + (line[2] - '0');
    if (order < 1 || order > kMaxOrder)
        return DriveLineResult::Unrecognised;
    // Any value up to 100 %, negative ones included, is stored; a value that
    // is not a number is refused like one above 100.
    const ParsedNumber parsed = parseReal(line.substr(4));
    if (parsed.errorPosition != 0 || !(parsed.value <= 100.0) || parsed.value < -double(FLT_MAX))
        return DriveLineResult::HarmonicError;
    // Example: "H05=82.16" stores 82.16 at order 5 of the scratch entry's current spectrum.
    m_state.DriveDatabase[0].ITHD_ARR[std::size_t(order)] = float(parsed.value);
    return DriveLineResult::Handled;
}

} // namespace quillon
