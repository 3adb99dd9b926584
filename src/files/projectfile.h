#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>

class QIODevice;

namespace quillon {

struct GlobalState;
class MessageSink;
class SettingsStore;

// Project files: "QLX1KProj"; the older "QLXP1KProj" is read as well.
inline constexpr char16_t kProjectFileExtension[] = u"QLX1KProj";
inline constexpr char16_t kOlderProjectFileExtension[] = u"QLXP1KProj";

// True when `path` has the older extension, in any case (the open command
// keeps it in GlobalState::PFileVariant; the reader derives missing drive
// series from it).
bool IsOlderProjectFile(const QString& path);

// What the writer takes from the input form rather than from the program
// state: the field texts as shown, the notes, the transformer data mode and
// the check boxes. The input form fills it (workflow: CollectProjectFileFields).
struct ProjectFileFields
{
    QString utilityKva;                   // A101 -> [XK1]
    QString utilitySecondaryV;            // A102 -> [XV1]
    QString utilityImpedance;             // A103 -> [XZ1]
    QString utilityShortCircuit;          // A104 -> [XS1]
    QString serviceKva;                   // A105 -> [XK2]
    QString serviceSecondaryV;            // the chosen PCC2 voltage, A106D -> [XV2]
    QString serviceImpedance;             // A107 -> [XZ2]
    QString serviceShortCircuit;          // A108 -> [XS2]
    QString sourceFrequency;              // the chosen frequency, A111D -> [FBS]
    QString autoLoadLevel;                // A120 -> [AUTOLOAD_LEVEL]
    QString preExistingVthd;              // A114 -> [VTHD]
    QString preExistingIthd;              // A115 -> [ITHD]
    QString preExistingRmsCurrent;        // A116 -> [XLDI]
    QString notes;                        // the notes field, lines separated by line breaks
    std::int32_t transformerDataMode = 0; // KVA_ISC: 0 kVA based, 1 short-circuit based
    bool autoLoadChecked = false; // automatic transformer loading (also leaves its system out)
    bool pcc1Enabled = false;     // dedicated facility transformer
    bool powerUnitKw = false;     // power entered and shown in kW
};

// The whole file as bytes: windows-1252, CR LF line ends, "." in numbers.
// Header texts come from GlobalState::Header, the systems from SystemTable in
// the order of SystemOrder[0 .. SystemCount-1]; the automatic load system is
// left out while automatic loading is checked. `today` fills the DATE line in
// the short date format of GlobalState::FormatSettings.
QByteArray FormatProjectFile(const GlobalState& state, const ProjectFileFields& fields,
                             const QDate& today);

// Writes the project to `path` through a temporary file that replaces the
// previous one only once it is complete, so a failed write never destroys
// the file that was there. A failure is reported with the system's text
// (ReportOsError) and the result is false; the caller keeps the project
// marked modified then.
bool WriteProjectFile(const GlobalState& state, const ProjectFileFields& fields, MessageSink& sink,
                      const QString& path, const QDate& today = QDate::currentDate());

// What a (trimmed) line of a project file is: a section marker, or a value
// line of the current section.
enum class ProjectLine : std::int32_t {
    Value = 0,
    Project,
    ProjectType,
    Company,
    Contact,
    Title,
    Address,
    City,
    State,
    Zip,
    Country,
    Email,
    TelArea,
    TelNum,
    FaxNum,
    Xfmr,
    XK1,
    XV1,
    XZ1,
    XS1,
    XK2,
    XV2,
    XZ2,
    XS2,
    Fbs,
    Vthd,
    Ithd,
    Xldi,
    Notes,
    Utl,
    AutoLoad,
    AutoLoadLevel,
    Pcc1,
    Power,
    ItemStart,
    ItemEnd,
};

// Markers are compared exactly (case-sensitive) with the whole line.
ProjectLine ClassifyProjectLine(QStringView line);

// Mode 0 validates the file and reads the header; mode 1 also stores the
// systems into SystemTable[1..n] and sets SystemCount.
enum ProjectReadMode : int { ReadHeaderOnly = 0, ReadWithSystems = 1 };

// Reads a project file into GlobalState::HeaderImage, ProjectNotes,
// PowerUnitKW, Pcc1Enabled and AutoLoadEnabled (both modes) and, in mode 1,
// SystemTable and SystemCount. A fault in the file shows its message with the
// line ("MOTOR POWER ERROR : LINE 12 !") and the result is false; what was read
// before the fault stays. On success the power unit is stored as the
// settings value "PROGRAM" "PS" when `settings` is given. LF, CR LF and CR
// all end a line.
bool ReadProjectFile(GlobalState& state, MessageSink& sink, SettingsStore* settings,
                     const QString& path, int mode);

// The same over an open device.
bool ReadProjectDevice(GlobalState& state, MessageSink& sink, SettingsStore* settings,
                       QIODevice& device, int mode);

} // namespace quillon
