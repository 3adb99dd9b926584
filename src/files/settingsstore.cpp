/*
 * Keeps the settings in an INI file through a QSettings object that is created on first access and
 * kept until Close or setKeyPath syncs and drops it. Without an explicit file, a key path split on
 * backslashes or slashes, with an optional leading SOFTWARE, gives the company and product that
 * name a per-user file, and the rest of the path, the section and the name make up the key. Values
 * are stored as text; numbers and booleans are parsed back, and a missing key, an unreadable file
 * or text that does not parse gives the caller's default.
 */
#include "files/settingsstore.h"

#include "core/numberformat.h"

#include <QSettings>
#include <QStringList>

namespace quillon {

namespace {

// Both separators are accepted and empty parts dropped, so "A\\\\B\\" and "A/B" give the same
// list.
QStringList pathParts(const QString& keyPath)
{
    QString path = keyPath;
    path.replace(u'/', u'\\');
    return path.split(u'\\', Qt::SkipEmptyParts);
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString& iniFile)
    : m_iniFile(iniFile)
{
}

SettingsStore::~SettingsStore()
{
    Close();
}

void SettingsStore::setKeyPath(const QString& keyPath)
{
    // The open QSettings was built from the old path; closing it first makes the next access
    // reopen with the new one.
    Close();
    m_keyPath = keyPath;
}

QSettings& SettingsStore::settings()
{
    if (!m_settings) {
        if (!m_iniFile.isEmpty()) {
            m_settings = std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
        } else {
            // SOFTWARE\<company>\<product>\...: the file is named after the
            // company and the product.
            QStringList parts = pathParts(m_keyPath);
            // With the default key path the parts become company, product and "SETUP" once a
            // leading SOFTWARE, in any case, is removed.
            if (!parts.isEmpty() && parts.front().compare(u"SOFTWARE", Qt::CaseInsensitive) == 0)
                parts.removeFirst();
            // A path with fewer than two parts falls back to the built-in names.
            const QString company = parts.value(0, QStringLiteral("Korvane"));
            const QString product = parts.value(1, QStringLiteral("DUROZA1000"));
            m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                     company, product);
        }
    }
    return *m_settings;
}

QString SettingsStore::keyFor(const QString& section, const QString& name) const
{
    QStringList parts = pathParts(m_keyPath);
    // With the default path and section "PROGRAM", name "X" gives "SETUP/PROGRAM/X"; with an
    // explicit INI file the whole path stays, "SOFTWARE/…/SETUP/PROGRAM/X".
    if (m_iniFile.isEmpty()) {
        // The company and product already name the file.
        if (!parts.isEmpty() && parts.front().compare(u"SOFTWARE", Qt::CaseInsensitive) == 0)
            parts.removeFirst();
        // Drops the same two parts settings() used for the file name; a shorter list becomes
        // empty.
        parts = parts.mid(2);
    }
    parts += pathParts(section);
    parts.append(name);
    return parts.join(u'/');
}

void SettingsStore::Open()
{
    settings();
}

void SettingsStore::Close()
{
    if (m_settings) {
        // Sync before reset so pending writes reach the file; the next access then builds a new
        // QSettings.
        m_settings->sync();
        m_settings.reset();
    }
}

bool SettingsStore::readText(const QString& section, const QString& name, QString& text)
{
    QSettings& s = settings();
    const QString key = keyFor(section, name);
    // A file that failed to load is treated like a missing key, so the caller gets its default.
    if (s.status() != QSettings::NoError || !s.contains(key))
        return false;
    const QVariant value = s.value(key);
    if (!value.canConvert<QString>())
        return false;
    text = value.toString();
    return true;
}

bool SettingsStore::ReadBoolean(const QString& section, const QString& name, bool defaultValue)
{
    QString text;
    if (!readText(section, name, text))
        return defaultValue;
    const auto parsed = parseInt32(QStringView(text));
    if (!parsed)
        return defaultValue;
    // Only a positive number is true: "1" gives true, "0" or "-1" false.
    return *parsed > 0;
}

int SettingsStore::ReadInteger(const QString& section, const QString& name, int defaultValue)
{
    QString text;
    if (!readText(section, name, text))
        return defaultValue;
    const auto parsed = parseInt32(QStringView(text));
    return parsed ? *parsed : defaultValue;
}

QString SettingsStore::ReadString(const QString& section, const QString& name,
                                  const QString& defaultValue)
{
    QString text;
    return readText(section, name, text) ? text : defaultValue;
}

void SettingsStore::WriteBoolean(const QString& section, const QString& name, bool value)
{
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::WriteInteger(const QString& section, const QString& name, int value)
{
    WriteString(section, name, QString::number(value));
}

void SettingsStore::WriteString(const QString& section, const QString& name, const QString& value)
{
    QSettings& s = settings();
    // A read-only file drops the write without telling the caller.
    if (!s.isWritable())
        return;
    s.setValue(keyFor(section, name), value);
}

QString SettingsStore::fileName() const
{
    // settings() may have to create the QSettings, hence the const_cast; asking for the name opens
    // a closed store.
    return const_cast<SettingsStore*>(this)->settings().fileName();
}

} // namespace quillon
