/*
 * Reads a project file into the program state one line at a time. ReadProjectFile and
 * ReadProjectDevice build a ProjectReader, reset the header image and flags to defaults, and read.
 * Each line is decoded from windows-1252, stripped of outer blanks and classified: a marker sets
 * the current section, and a value line is handled by that section, filling header texts and
 * numbers from two tables, gathering notes, or filling the system buffer between item markers.
 * Each closed block is checked and, in mode 1, copied into SystemTable. The first fault stops
 * reading with a message; on success the power unit goes to the settings.
 */
#include "files/projectfile.h"

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/numberformat.h"
#include "core/textcodec.h"
#include "core/units.h"
#include "files/linereader.h"
#include "files/oserrortext.h"
#include "files/settingsstore.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillon {

namespace {

// A block holds at most 6 value keys and 50 harmonics; more lines come from a
// format this version does not know.
constexpr int kMaxItemLines = 56;
constexpr double kMaxHarmonicPct = 100.0;
constexpr double kMinMotorPowerHp = 0.1;
constexpr double kMaxMotorPowerHp = 2000.0;
constexpr int kMaxApplicationTypeValue = 13;
// IID= accepts series codes 0 to this value.
constexpr int kMaxSeriesCode = 5;

const QString kTooManySystems =
    QStringLiteral("The project file holds more than 250 systems, the most a project can hold. "
                   "It was not opened.");
const QString kNotCompatible =
    QStringLiteral("Project file is not compatible with this version of the software.");
const QString kItemNotClosed = QStringLiteral("ITEM NOT CLOSED ERROR !");

// Range and substitute of a numeric header value: a value that does not parse
// takes the substitute, one outside the range the nearer limit.
struct Limits
{
    double minimum;
    double maximum;
    double substitute;
};

// With the XZ1 limits {0.01, 30, 8}: "45" gives 30, "0" gives 0.01, and a text that does not parse
// gives 8.
double limited(QStringView text, const Limits& limits)
{
    const ParsedNumber parsed = parseReal(text);
    if (parsed.errorPosition != 0)
        return limits.substitute;
    return std::clamp(parsed.value, limits.minimum, limits.maximum);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool startsWithDigit(QStringView text)
{
    return !text.isEmpty() && isDigit(text.front());
}

// Leading and trailing blanks (code 32) go; tabs and other characters stay.
QStringView trimBlanks(QStringView line)
{
    // Only the space character is stripped, so a tab-indented marker will not match its section
    // name.
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin] == u' ')
        ++begin;
    while (end > begin && line[end - 1] == u' ')
        --end;
    return line.mid(begin, end - begin);
}

// Holds the state of one read: the current section, whether a block is open and which of its keys
// were seen, the counts checked at block end and at the end of data, and the notes gathered so
// far.
class ProjectReader
{
public:
    ProjectReader(GlobalState& state, MessageSink& sink, SettingsStore* settings, int mode)
        : m_state(state), m_sink(sink), m_settings(settings), m_mode(mode)
    {
    }

    void reset();
    bool read(QIODevice& device);

private:
    enum class Step { Next, Fail };

    bool readLines(QIODevice& device);

    Step line(QStringView text);
    Step headerValue(QStringView value);
    Step itemLine(QStringView line);
    Step itemEnd();
    void startItem();
    void appendNote(QStringView note);
    Step lineError(const char* message);
    bool finish();

    GlobalState& m_state;
    MessageSink& m_sink;
    SettingsStore* m_settings;
    int m_mode;

    // Value can stand for "no section yet" because a marker line is never classified as Value.
    ProjectLine m_section = ProjectLine::Value; // Value: no section yet
    bool m_insideItem = false;
    // Without a valid power line, finish() sets the unit to HP.
    bool m_powerSeen = false;
    bool m_iidSeen = false;
    bool m_byrSeen = false;
    // After itemEnd() this is the 1-based index of the block just closed; mode 1 also uses it as
    // the SystemTable slot.
    int m_itemCount = 0;
    // Counts only recognised keys and harmonics of the open block; itemEnd() compares it with
    // kMaxItemLines.
    int m_itemLines = 0;
    // Counted from 1 over every line, blank ones included, for the messages of lineError().
    qint64 m_lineNumber = 0;
    QStringList m_notes;
};

void ProjectReader::reset()
{
    ProjectHeader& image = m_state.HeaderImage;
    image = ProjectHeader{};
    image.projectType = -1;
    image.transformerDataMode = 0;
    image.utilityKva = 50000.0f;
    image.utilitySecondaryV = 13800.0f;
    image.utilityImpedancePct = 8.0f;
    image.utilityShortCircuitA = 10000.0f;
    image.serviceKva = 1500.0f;
    image.serviceSecondaryV = 575.0f;
    image.serviceImpedancePct = 5.75f;
    image.serviceShortCircuitA = 10000.0f;
    image.sourceFrequencyHz = 60.0f;
    image.preExistingVthdPct = 0.0f;
    image.preExistingIthdPct = 0.0f;
    image.preExistingRmsCurrentA = 0.0f;
    image.autoLoadLevelPct = 80.0;
    m_state.ProjectNotes.clear();
    m_notes.clear();
    m_section = ProjectLine::Value;
    m_insideItem = false;
    m_powerSeen = false;
    m_itemCount = 0;
    m_itemLines = 0;
    m_lineNumber = 0;
    m_state.AutoLoadEnabled = false;
    m_state.Pcc1Enabled = false;
    m_state.AutoLoadSystem = 0;
    // Every read starts from a clean item buffer, so nothing of an earlier
    // file can reach this one's systems.
    m_state.ReadSystemBuffer.clear();
}

bool ProjectReader::read(QIODevice& device)
{
    const bool ok = readLines(device);
    // The notes read so far stay, also after a failure.
    m_state.ProjectNotes = m_notes.join(u'\n');
    return ok;
}

bool ProjectReader::readLines(QIODevice& device)
{
    LineReader reader(device);
    QByteArrayView bytes;
    for (;;) {
        const LineReader::Status status = reader.next(bytes);
        if (status == LineReader::Status::End)
            return finish();
        if (status == LineReader::Status::Error) {
            ReportOsError(m_sink, QFileDevice::ReadError,
                          osErrorText(fileNameOf(device), reader.errorString()));
            return false;
        }
        // The line is counted before it is interpreted, so a fault names the line that caused it.
        ++m_lineNumber;
        const QString text = decodeWindows1252(bytes);
        // Trimming happens before classification, so markers with outer spaces still match
        // exactly.
        if (line(trimBlanks(text)) == Step::Fail)
            return false;
    }
}

ProjectReader::Step ProjectReader::line(QStringView text)
{
    // Every marker becomes the section, item markers included; after an item end, ItemEnd stays
    // the section, so value lines between blocks are skipped.
    const ProjectLine kind = ClassifyProjectLine(text);
    if (kind != ProjectLine::Value) {
        m_section = kind;
        if (kind == ProjectLine::ItemStart)
            startItem();
        else if (kind == ProjectLine::ItemEnd)
            return itemEnd();
        return Step::Next;
    }
    switch (m_section) {
    case ProjectLine::Value:   // before the first marker, the file information
    case ProjectLine::ItemEnd: // between blocks
        return Step::Next;
    case ProjectLine::ItemStart:
        return itemLine(text);
    // Notes lines are kept in order, empty ones included, and joined by "\n" in read().
    case ProjectLine::Notes:
        appendNote(text);
        return Step::Next;
    default:
        // The last non-empty line of a header section wins.
        return text.isEmpty() ? Step::Next : headerValue(text);
    }
}

// Texts of the header, cut to the length of their field.
struct TextSection
{
    ProjectLine section;
    QString ProjectHeader::*field;
    int maxLength;
};

// Each text section stores its value cut by cutText to the header field's length.
constexpr TextSection kTextSections[] = {
    {ProjectLine::Project, &ProjectHeader::projectName, HeaderLength::ProjectName},
    {ProjectLine::Contact, &ProjectHeader::contact, HeaderLength::Contact},
    {ProjectLine::Company, &ProjectHeader::company, HeaderLength::Company},
    {ProjectLine::Title, &ProjectHeader::title, HeaderLength::Title},
    {ProjectLine::Address, &ProjectHeader::address, HeaderLength::Address},
    {ProjectLine::City, &ProjectHeader::city, HeaderLength::City},
    {ProjectLine::State, &ProjectHeader::state, HeaderLength::State},
    {ProjectLine::Zip, &ProjectHeader::zip, HeaderLength::Zip},
    {ProjectLine::Country, &ProjectHeader::country, HeaderLength::Country},
    {ProjectLine::TelArea, &ProjectHeader::telArea, HeaderLength::TelArea},
    {ProjectLine::TelNum, &ProjectHeader::telNumber, HeaderLength::TelNumber},
    {ProjectLine::FaxNum, &ProjectHeader::faxNumber, HeaderLength::FaxNumber},
    {ProjectLine::Email, &ProjectHeader::email, HeaderLength::Email},
    {ProjectLine::Utl, &ProjectHeader::utilityName, HeaderLength::UtilityName},
};

// Numeric header values with their range and the substitute for a value
// that does not parse.
struct NumberSection
{
    ProjectLine section;
    float ProjectHeader::*field;
    Limits limits;
};

// Columns are minimum, maximum and substitute.
constexpr NumberSection kNumberSections[] = {
    {ProjectLine::XK1, &ProjectHeader::utilityKva, {50, 100000, 50000}},
    {ProjectLine::XV1, &ProjectHeader::utilitySecondaryV, {100, 20000, 13800}},
    {ProjectLine::XZ1, &ProjectHeader::utilityImpedancePct, {0.01, 30, 8}},
    {ProjectLine::XS1, &ProjectHeader::utilityShortCircuitA, {100, 100000, 10000}},
    {ProjectLine::XK2, &ProjectHeader::serviceKva, {50, 100000, 1500}},
    {ProjectLine::XV2, &ProjectHeader::serviceSecondaryV, {100, 20000, 575}},
    {ProjectLine::XZ2, &ProjectHeader::serviceImpedancePct, {0.01, 30, 5.75}},
    {ProjectLine::XS2, &ProjectHeader::serviceShortCircuitA, {100, 100000, 10000}},
    {ProjectLine::Vthd, &ProjectHeader::preExistingVthdPct, {0, 80, 0}},
    {ProjectLine::Ithd, &ProjectHeader::preExistingIthdPct, {0, 80, 0}},
    {ProjectLine::Xldi, &ProjectHeader::preExistingRmsCurrentA, {0, 10000, 0}},
};
constexpr Limits kFrequencyLimits{45, 65, 60};
constexpr Limits kAutoLoadLevelLimits{10, 100, 80};

ProjectReader::Step ProjectReader::headerValue(QStringView value)
{
    ProjectHeader& image = m_state.HeaderImage;
    // The text table is searched first, then the number table, then the switch; a section found in
    // none of them is ignored.
    for (const TextSection& text : kTextSections) {
        if (text.section == m_section) {
            image.*text.field = cutText(value.toString(), text.maxLength);
            return Step::Next;
        }
    }
    for (const NumberSection& number : kNumberSections) {
        if (number.section == m_section) {
            image.*number.field = float(limited(value, number.limits));
            return Step::Next;
        }
    }
    switch (m_section) {
    case ProjectLine::ProjectType: {
        // Only 0 and 1 pass: the leading digit rules out signs and blanks, and 2 or more fails.
        // For example, "1" sets type 1, while "-1" and "2" stop the read.
        const std::optional<std::int32_t> type = parseInt32(value);
        if (!startsWithDigit(value) || !type || *type >= 2)
            return lineError("PROJECT TYPE ERROR : ");
        image.projectType = *type;
        break;
    }
    case ProjectLine::Power:
        // Any other value is ignored, leaving the earlier unit and m_powerSeen unchanged.
        if (value == u"KW" || value == u"HP") {
            m_state.PowerUnitKW = value == u"KW";
            m_powerSeen = true;
        }
        break;
    case ProjectLine::AutoLoad:
        // Only exactly "YES" or "NO" changes the flag; other texts leave it as it was.
        if (value == u"YES" || value == u"NO")
            m_state.AutoLoadEnabled = value == u"YES";
        break;
    case ProjectLine::Pcc1:
        if (value == u"YES" || value == u"NO")
            m_state.Pcc1Enabled = value == u"YES";
        break;
    case ProjectLine::Xfmr: {
        // Rounded half to even; a text that is no number reads as mode 0.
        const ParsedNumber parsed = parseReal(value);
        const double mode = parsed.errorPosition == 0 ? parsed.value : 0.0;
        // The clamp keeps the rounded value within the int32 range before conversion. For example,
        // "1.5" gives 2 and "0.5" gives 0.
        image.transformerDataMode = std::int32_t(RoundHalfEven(std::clamp(mode, -1e9, 1e9)));
        break;
    }
    case ProjectLine::Fbs:
        // Limited first, then rounded half to even (62.5 -> 62).
        image.sourceFrequencyHz = float(RoundHalfEven(limited(value, kFrequencyLimits)));
        break;
    case ProjectLine::AutoLoadLevel:
        image.autoLoadLevelPct = limited(value, kAutoLoadLevelLimits);
        break;
    default:
        break;
    }
    return Step::Next;
}

void ProjectReader::appendNote(QStringView note)
{
    m_notes.append(note.toString());
}

void ProjectReader::startItem()
{
    m_insideItem = true;
    m_itemLines = 0;
    m_iidSeen = false;
    m_byrSeen = false;
    SystemRecord& buffer = m_state.ReadSystemBuffer;
    buffer.clear(); // IID, AutoLoad, ATP, MHP, MotorKW, MEF 0, APP empty, spectrum 100, 0, ...
    // A block without NSY= counts as one system.
    buffer.NSY = 1;
}

ProjectReader::Step ProjectReader::itemLine(QStringView line)
{
    SystemRecord& buffer = m_state.ReadSystemBuffer;

    // Hnn=value: order nn of the current spectrum. Shorter lines and orders
    // outside 1..50 are ignored.
    if (line.size() >= 6 && line[0] == u'H' && isDigit(line[1]) && isDigit(line[2]) &&
        line[3] == u'=') {
        // The two digit characters give the order; for example, "H05=12.5" stores 12.5 at order 5,
        // while "H5=1" is too short and falls through to the key checks, where it is ignored.
        const int order = (line[1].unicode() - '0') * 10 + (line[2].unicode() - '0');
        if (order < 1 || order > kMaxOrder)
            return Step::Next;
        const ParsedNumber parsed = parseReal(line.mid(4));
        // The value has no lower limit; the check on the narrowed value keeps only values that are
        // finite as a float.
        const float value = toSingle(parsed.value);
        if (parsed.errorPosition != 0 || parsed.value > kMaxHarmonicPct || !std::isfinite(value))
            return lineError("HARMONIC PERCENTAGE OUT OF RANGE ERROR : ");
        buffer.Spectrum[std::size_t(order)] = value;
        ++m_itemLines;
        return Step::Next;
    }

    // The key is the first four characters including "=", and the value is the rest of the line.
    const QStringView key = line.left(4);
    const QStringView value = line.mid(4);
    // BYR= acts by its presence alone; its value is not read and it is not counted.
    if (key == u"BYR=") {
        m_byrSeen = true;
        return Step::Next;
    }
    if (key == u"UNM=" || key == u"NTS=") {
        // These lines go whole, key included, into the project notes rather than into the system.
        appendNote(line);
        return Step::Next;
    }
    // Any other key with an empty value is skipped and not counted, leaving the buffer's cleared
    // value.
    if (value.isEmpty())
        return Step::Next;

    if (key == u"APP=") {
        buffer.APP = cutText(value.toString(), kSystemNameLength);
    } else if (key == u"ATP=") {
        const std::optional<std::int32_t> type = parseInt32(value);
        // As with the project type, only 0 through kMaxApplicationTypeValue pass, written without
        // sign or leading blanks.
        if (!startsWithDigit(value) || !type || *type > kMaxApplicationTypeValue)
            return lineError("SYSTEM TYPE ERROR : ");
        buffer.ATP = *type;
    } else if (key == u"MHP=") {
        const ParsedNumber parsed = parseReal(value);
        if (parsed.errorPosition != 0 || parsed.value < kMinMotorPowerHp ||
            parsed.value > kMaxMotorPowerHp)
            return lineError("MOTOR POWER ERROR : ");
        buffer.MHP = float(parsed.value);
        // The kW value is derived from horsepower here, so each accepted MHP= keeps both fields
        // consistent.
        buffer.MotorKW = float(HpToKw(parsed.value));
    } else if (key == u"MEF=") {
        // No lower limit, but the value must fit the single-precision field.
        const ParsedNumber parsed = parseReal(value);
        const float efficiency = toSingle(parsed.value);
        if (parsed.errorPosition != 0 || parsed.value > 1.0 || !std::isfinite(efficiency))
            return lineError("MOTOR EFFICIENCY ERROR : ");
        buffer.MEF = efficiency;
    } else if (key == u"NSY=") {
        const std::optional<std::int32_t> count = parseInt32(value);
        // NSY= accepts 0 up to kMaxSystems; parseInt32 alone decides the format here, with no
        // leading-digit test.
        if (!count || *count < 0 || *count > kMaxSystems)
            return lineError("#SYSTEMS ERROR : ");
        buffer.NSY = std::uint16_t(*count);
    } else if (key == u"IID=") {
        const std::optional<std::int32_t> series = parseInt32(value);
        if (!series || *series < 0 || *series > kMaxSeriesCode)
            return lineError("DRIVE SERIES ERROR : ");
        buffer.IID = *series;
        m_iidSeen = true;
    } else {
        // Unrecognised keys are ignored and not counted toward m_itemLines.
        return Step::Next; // not a key of a system block
    }
    ++m_itemLines;
    return Step::Next;
}

ProjectReader::Step ProjectReader::itemEnd()
{
    m_insideItem = false;
    // The checks come before the mode test, so header-only reads also fail on too many blocks or
    // an overlong block.
    ++m_itemCount;
    if (m_itemCount > kMaxSystems) {
        // Opening the first 250 would drop the rest without a word.
        m_sink.showMessage(MessageKind::Error, kTooManySystems);
        return Step::Fail;
    }
    if (m_itemLines > kMaxItemLines) {
        m_sink.showMessage(MessageKind::Error, kNotCompatible);
        return Step::Fail;
    }
    if (m_mode == ReadHeaderOnly)
        return Step::Next;

    SystemRecord& buffer = m_state.ReadSystemBuffer;
    // BYR= overrides any ATP= of the block, and this happens before the series default below reads
    // ATP.
    if (m_byrSeen)
        buffer.ATP = kAtp6PulseNoReactor;
    if (!m_iidSeen) {
        // Files without a drive series: linear loads have none, matrix
        // converters are Serrin, every other drive is Morvik (Talven in the
        // older file format).
        if (buffer.ATP == kAtpLinearLoad)
            buffer.IID = kSeriesLinearLoad;
        else if (buffer.ATP == kAtpMatrix)
            buffer.IID = kSeriesSerrin;
        else
            buffer.IID = m_state.PFileVariant ? kSeriesTalven : kSeriesMorvik;
    }
    // Block n goes to SystemTable[n]; slot 0 is not written here.
    m_state.SystemTable[std::size_t(m_itemCount)] = buffer;
    return Step::Next;
}

ProjectReader::Step ProjectReader::lineError(const char* message)
{
    m_sink.showMessage(MessageKind::Error, QString::fromLatin1(message) + QStringLiteral("LINE ") +
                                               QString::number(m_lineNumber) +
                                               QStringLiteral(" !"));
    return Step::Fail;
}

bool ProjectReader::finish()
{
    // A block still open at the end of data fails the read, even though every line was read.
    if (m_insideItem) {
        m_sink.showMessage(MessageKind::Error, kItemNotClosed);
        return false;
    }
    if (!m_powerSeen)
        m_state.PowerUnitKW = false;
    // The unit is stored only on success and only when a store was given.
    if (m_settings) {
        m_settings->Open();
        m_settings->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("PS"),
                                 m_state.PowerUnitKW);
        m_settings->Close();
    }
    // In header-only mode SystemCount keeps its earlier value.
    if (m_mode == ReadWithSystems)
        m_state.SystemCount = m_itemCount;
    return true;
}

} // namespace

bool ReadProjectDevice(GlobalState& state, MessageSink& sink, SettingsStore* settings,
                       QIODevice& device, int mode)
{
    // Unlike ReadProjectFile, this skips the regular-file check and reads whatever the device
    // yields.
    ProjectReader reader(state, sink, settings, mode);
    reader.reset();
    return reader.read(device);
}

bool ReadProjectFile(GlobalState& state, MessageSink& sink, SettingsStore* settings,
                     const QString& path, int mode)
{
    ProjectReader reader(state, sink, settings, mode);
    // Reset comes before the checks, so an open failure still leaves the default header image and
    // empty notes.
    reader.reset();

    // Only regular files are read: a device or pipe could block or never end.
    const QFileInfo info(path);
    // A path that does not exist passes this test and fails in open() instead, with the system's
    // message.
    if (info.exists() && !info.isFile()) {
        ReportOsError(sink, QFileDevice::OpenError,
                      osErrorText(path, QStringLiteral("file to open is not a regular file")));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // std::max keeps the reported code nonzero even if QFile reports NoError.
        ReportOsError(sink, std::max(1, int(file.error())), osErrorText(path, file.errorString()));
        return false;
    }
    return reader.read(file);
}

} // namespace quillon
