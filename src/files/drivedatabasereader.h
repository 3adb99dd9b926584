#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QIODevice;

namespace quillon {

struct GlobalState;
class MessageSink;

// The two passes over the drive database files: counting validates every
// file and counts its entries, loading stores them.
enum class DrivePass : std::int32_t { Count = 0, Load = 1 };

// What one prepared line of a drive database file was.
enum class DriveLineResult : std::int32_t {
    Handled = 0,            // used, or ignored
    Unrecognised = 6,       // ignored
    DriveStart = 10,        // [DRIVE-START]
    SeriesError = 12,       // IID= or SID= does not parse
    HpError = 13,           // HPR=
    VoltageError = 14,      // VLT=
    HarmonicError = 16,     // Hnn= above 100 or not a number
    DriveEnd = 20,          // [DRIVE-END]
    IscError = 21,          // ISC=
    FrequencyError = 22,    // BFR=
    DcLinkError = 23,       // DCR=
    SpectrumTypeError = 24, // TYP=
    NotesOrEnd = 30,        // [NOTES] or [END]
};

// Shown by the program when the database could not be loaded.
inline constexpr char16_t kDriveDatabaseMissingText[] =
    u"The Drive Database can not be found. The database is required to use this program.";

// Reads the drive database files (extension "QLX1KU", any case) of
// GlobalState::ProgramFolder into GlobalState::DriveDatabase.
// DriveDatabase[0] is the parse buffer; it is cleared only by [DRIVE-START]
// and keeps its contents across [DRIVE-END] and across files.
class DriveDatabaseReader
{
public:
    DriveDatabaseReader(GlobalState& state, MessageSink& sink);

    // Called with DriveCount each time the loading pass stores an entry.
    void setEntryLoadedCallback(std::function<void(std::int32_t driveCount)> callback);
    // Called every few hundred lines, so a splash screen can repaint.
    void setProcessEventsHook(std::function<void()> hook);
    // Called after each file that was read without an error.
    void setFileDoneCallback(std::function<void(const QString& path, DrivePass pass)> callback);

    // Both passes as at start-up: resets the counters, counts, calls
    // `scanDone` with DriveScanCount, then loads. Sets DatabaseLoaded and
    // returns the number of files loaded, 0 when loading failed.
    std::int32_t
    LoadDatabase(const std::function<void(std::int32_t driveScanCount)>& scanDone = {});

    // Reads every database file of the program folder in name order. Returns
    // the number of files read, or 0 when none exists or one fails (later
    // files are then not read).
    std::int32_t FindDriveFiles(DrivePass pass);

    // True when the whole file was read without an error.
    bool ReadDriveFile(const QString& path, DrivePass pass);

    // The reading loop of ReadDriveFile over an open device.
    bool ReadDriveDevice(QIODevice& device, DrivePass pass);

    // Prepares and interprets one line; updates the modes, the parse buffer
    // and DriveNotes.
    DriveLineResult ParseDriveLine(QByteArrayView line);

    // The database files of `folder`, in the order they are read.
    static QStringList driveFilesIn(const QString& folder);

private:
    QByteArrayView prepareLine(QByteArrayView line);
    DriveLineResult parseDriveKey(QByteArrayView line);
    DriveLineResult parseHarmonicLine(std::string_view line);
    void parseNotesKey(QByteArrayView line);
    void checkEntry(std::int64_t lineNumber, DrivePass pass);
    void showLineError(const char* prefix, std::int64_t lineNumber);
    void resetFile();

    GlobalState& m_state;
    MessageSink& m_sink;
    std::function<void(std::int32_t)> m_entryLoaded;
    std::function<void()> m_processEvents;
    std::function<void(const QString&, DrivePass)> m_fileDone;

    bool m_notesMode = false;
    bool m_driveMode = false;
    bool m_error = false;
    std::string m_prepared; // a line with a comment, its blanks removed
};

} // namespace quillon
