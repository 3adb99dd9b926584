/*
 * Passes a file from a second program start to the running one through three values in the
 * settings store. The second start writes the values and closes the store. The running program
 * polls them on a timer and resets "Active" in the same open.
 */
#include "app/handoff.h"

#include "files/settingsstore.h"

#include <QFileInfo>

namespace quillon {

QString JoinCommandLine(const QStringList& arguments)
{
    // The first argument is dropped; for example "quillon", "My", "Plant.qpj" gives "My
    // Plant.qpj". A list of zero or one arguments gives an empty string.
    return arguments.mid(1).join(u' ');
}

QString CommandLineFileName(const QStringList& arguments)
{
    const QString joined = JoinCommandLine(arguments);
    return joined.isEmpty() ? joined : QFileInfo(joined).absoluteFilePath();
}

void WriteHandOff(SettingsStore& settings, const QString& file)
{
    settings.Open();
    const bool given = !file.isEmpty();
    settings.WriteString(HandOff::Section, HandOff::Active,
                         given ? QStringLiteral("1") : QStringLiteral("0"));
    settings.WriteString(HandOff::Section, HandOff::FileName, given ? file : QString());
    settings.Close();
}

std::optional<QString> TakeHandOff(SettingsStore& settings)
{
    // Closing first drops what the store held, so the other process's
    // values are read from the file.
    settings.Close();
    settings.Open();
    const QString active = settings.ReadString(HandOff::Section, HandOff::Active, QString());
    // "Active" is reset before "FileName" is read, so each hand-off is taken at most once.
    settings.WriteString(HandOff::Section, HandOff::Active, QStringLiteral("0"));
    const QString file = settings.ReadString(HandOff::Section, HandOff::FileName, QString());
    settings.Close();
    if (!active.startsWith(u'1'))
        return std::nullopt;
    return file;
}

} // namespace quillon
