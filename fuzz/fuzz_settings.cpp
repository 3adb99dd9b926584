// libFuzzer target: any bytes as an INI file, read as the settings store
// and as the recent-documents list at start-up.
//
// Checked beyond the sanitizers: each recent list holds at most its maximum
// of entries, none twice (ignoring case); the options read lie within
// their ranges.

#include "files/programoptions.h"
#include "files/settingsstore.h"
#include "workflow/recentdocuments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quillon;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkList(const RecentList& list)
{
    require(list.count() <= RecentList::kMaxEntries);
    for (int i = 0; i < list.count(); ++i)
        require(list.FindItem(list.entries()[std::size_t(i)].hint) == i);
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A new name each time: the settings reader caches files by name and
    // time stamp, which a fast loop would defeat.
    static int run = 0;
    const QString ini = folder().filePath(QStringLiteral("s%1.ini").arg(run++));
    {
        QFile file(ini);
        require(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    {
        SettingsStore settings(ini);
        const ProgramOptions options = LoadProgramOptions(settings);
        require(options.pcc1Resolution >= 0 && options.pcc2Resolution >= 0);
        ReadUpdateNotification(settings);
        settings.ReadString(QStringLiteral("OpenFile"), QStringLiteral("FileName"), QString());
        settings.ReadInteger(QStringLiteral("AutomaticUpdate\\ProxySettings"),
                             QStringLiteral("PORT"), 8080);
    }
    TRecentDocumentsController recent;
    recent.LoadFromIniFile(ini);
    checkList(recent.recentDocuments());
    checkList(recent.recentPaths());
    QFile::remove(ini);
    return 0;
}
