#pragma once

#include "core/drivecandidates.h"
#include "core/inverterrec.h"
#include "core/numberformat.h"
#include "core/parameterlist.h"
#include "core/projectheader.h"
#include "core/results.h"
#include "core/systemrecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

class DriveIndex; // built by drive selection (calc/driveindex.h)

inline constexpr int kMaxSystems = 250;
inline constexpr int kMaxDrives = 70000;
inline constexpr int kDriveNoteCount = 10;

// The program version, written into project files and the settings.
inline constexpr char16_t kProgramVersion[] = u"2.0.0.5";

// What start-up takes from the machine; tests pass their own.
struct StartupEnvironment
{
    QString programFolder;   // folder of the program file
    QString tempFolder;      // the user's private temporary folder
    NumberFormat localeFormat; // the system locale's separators and date formats

    // The real machine: the executable's folder, a private per-user
    // temporary folder (created 0700) and the system locale.
    static StartupEnvironment fromSystem();
};

// The whole working state of the program. One instance is created at start-up
// and passed by reference for the whole run; a test makes a fresh one.
// Tables are pre-sized and 1-based: element 0 is never a system or a drive.
struct GlobalState
{
    GlobalState();

    // Systems of the open project: elements 1..SystemCount.
    std::vector<SystemRecord> SystemTable;            // 251 elements
    std::array<std::int32_t, kMaxSystems> SystemOrder{}; // tree order, 0-based positions
    std::int32_t SystemCount = 0;
    std::int32_t CurrentSystem = 0;  // -1 while no system node is selected
    std::int32_t AutoLoadSystem = 0; // index of the automatic load system, 0 = none
    SystemRecord ReadSystemBuffer;   // the project reader's item buffer
    SystemRecord SystemBackup;       // detects changes while a system is edited

    // Drive database: entries 1..DriveCount; element 0 is the reader's parse buffer.
    std::vector<INVERTER_REC> DriveDatabase;          // 70001 elements
    std::int32_t DriveCount = 0;
    std::int32_t DriveScanCount = 0;
    bool DatabaseLoaded = false;
    std::array<QString, kDriveNoteCount + 1> DriveNotes; // notes 1..10 of the last file read

    // Lookup index over DriveDatabase, built once after loading; empty until
    // then (lookups scan the database).
    std::shared_ptr<const DriveIndex> DriveSelectionIndex;

    DriveCandidates Candidates;

    ProjectHeader Header;      // filled from the input fields, written to files
    ProjectHeader HeaderImage; // filled by the project reader
    // The project notes as the project reader left them: lines joined by
    // "\n". The notes field of the input form takes them over when a project
    // is opened.
    QString ProjectNotes;
    SupplyData Supply;
    bool Pcc1Enabled = false;

    ParameterList Parameters;

    CalcResults Results; // every figure of the latest calculations

    // Project state.
    bool ProjectActive = false;
    bool ProjectModified = false;
    bool ProjectFromFile = false;
    std::int32_t ProjectType = 1;
    QString ProjectFileName;
    bool PFileVariant = false;
    bool PowerUnitKW = false;
    bool AutoLoadEnabled = false;
    double DefaultAutoLoadLevel = 80.0;
    QString CommandLineFile;
    bool CommandLineFileGiven = false;
    QString ProgramFolder;
    QString HelpFileName;
    QString TempFolder;
    QString FileTypeText;
    bool FormReady = false;

    NumberFormat DotFormatSettings; // copy of the locale's settings
    NumberFormat FormatSettings;    // the program-wide settings numbers are shown with

    bool IsSingleSystemProject() const { return ProjectType == 0; }
    bool IsMultiSystemProject() const { return ProjectType == 1; }
};

// Sets the start-up defaults, in their order, before the main window exists.
void ApplyStartupDefaults(GlobalState& state, const StartupEnvironment& environment);

} // namespace quillon
