/*
 * Builds the start-up environment from the running machine and resets a GlobalState to its
 * start-up values. StartupEnvironment::fromSystem collects the program folder, a per-user
 * temporary folder and the locale's separators and date and time formats. ApplyStartupDefaults
 * copies these into the state, with trailing separators stripped and equal separators split. It
 * also clears the tables, drive candidates, parameters, supply data and project flags. The
 * constructor pre-sizes the 1-based tables, so the clearing loop reaches every element, element 0
 * included.
 */
#include "core/globalstate.h"

#include "core/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

namespace quillon {

namespace {

QString withoutTrailingSeparator(QString folder)
{
    // Exactly one trailing slash or backslash is removed, so "/opt/app/" becomes "/opt/app"; the
    // size check keeps a lone "/" as it is.
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

// A folder only this user can enter: temporary files there cannot be
// pre-created or read by anybody else.
QString privateTempFolder()
{
    // The cache location can come back empty, and then the folder is built under ".cache" in the
    // home folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = base + QStringLiteral("/Korvane/DUROZA1000/tmp");
    // mkpath also creates any missing parent folders under the base.
    QDir().mkpath(folder);
    // Owner-only permissions are applied on every start, also when the folder already existed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace

StartupEnvironment StartupEnvironment::fromSystem()
{
    StartupEnvironment env;
    // Without a QCoreApplication instance the executable's folder is not available, so the current
    // working folder is used.
    env.programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    env.tempFolder = privateTempFolder();
    const QLocale locale = QLocale::system();
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Only the first character of each locale separator is kept; an empty separator falls back to
    // "." or ",".
    env.localeFormat.decimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    env.localeFormat.thousandSeparator = group.isEmpty() ? QChar(u',') : group.front();
    env.localeFormat.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    env.localeFormat.shortTimeFormat = locale.timeFormat(QLocale::ShortFormat);
    return env;
}

// One element more than each maximum, so indices 1..kMaxSystems and 1..kMaxDrives are valid and
// element 0 stays spare.
GlobalState::GlobalState()
    : SystemTable(kMaxSystems + 1)
    , DriveDatabase(kMaxDrives + 1)
{
}

void ApplyStartupDefaults(GlobalState& state, const StartupEnvironment& environment)
{
    state.DefaultAutoLoadLevel = 80.0;
    state.ProjectType = 1;

    state.ProgramFolder = withoutTrailingSeparator(environment.programFolder);
    state.HelpFileName = state.ProgramFolder + QStringLiteral("/RODOZE.HLP");

    state.DotFormatSettings = environment.localeFormat;
    // Fixed before the copy on the next line, so both settings always hold distinct separators.
    state.DotFormatSettings.fixEqualSeparators();
    state.FormatSettings = state.DotFormatSettings;

    state.FormReady = false;
    state.FileTypeText = cutText(QStringLiteral("KORVANE HARMONICS SYSTEMS FILE"), 30);
    state.Parameters = ParameterList{};
    state.CommandLineFile.clear();
    state.CommandLineFileGiven = false;

    // Clears every element, including the unused element 0.
    for (SystemRecord& system : state.SystemTable)
        system.clear();

    state.Candidates.clear();

    state.SystemCount = 0;
    state.ProjectFileName.clear();
    state.ProjectActive = false;
    state.ProjectFromFile = false;
    state.CurrentSystem = 0;

    // The temporary folder path is limited to its first 255 characters, after the trailing
    // separator is removed.
    state.TempFolder = withoutTrailingSeparator(environment.tempFolder).left(255);

    state.DriveCount = 0;
    state.DriveScanCount = 0;
    state.ProjectModified = false;

    state.Supply = SupplyData{};

    state.PowerUnitKW = false;
    state.AutoLoadSystem = 0;
}

} // namespace quillon
