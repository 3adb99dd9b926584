#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace quillon {

// The per-user settings: one INI file standing in for the registry key
// "SOFTWARE\Korvane\DUROZA1000\SETUP". The key path's company and product
// name the file (<config>/Korvane/DUROZA1000.ini); the rest of the path and
// the section become the INI group ("SETUP/PROGRAM"). Every value is text,
// booleans "1"/"0". Errors never reach the caller: reads give the default,
// writes do nothing.
class SettingsStore
{
public:
    static constexpr const char* kDefaultKeyPath = "SOFTWARE\\Korvane\\DUROZA1000\\SETUP";

    // The user's settings file, found from the key path.
    SettingsStore();
    // An explicit INI file (tests, tools).
    explicit SettingsStore(const QString& iniFile);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString keyPath() const { return m_keyPath; }
    void setKeyPath(const QString& keyPath);

    // Bracket a series of accesses; values are on disk after Close.
    void Open();
    void Close();

    bool ReadBoolean(const QString& section, const QString& name, bool defaultValue);
    int ReadInteger(const QString& section, const QString& name, int defaultValue);
    QString ReadString(const QString& section, const QString& name, const QString& defaultValue);

    void WriteBoolean(const QString& section, const QString& name, bool value);
    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteString(const QString& section, const QString& name, const QString& value);

    // The INI file behind the store.
    QString fileName() const;

private:
    QSettings& settings();
    QString keyFor(const QString& section, const QString& name) const;
    bool readText(const QString& section, const QString& name, QString& text);

    QString m_iniFile; // empty: derived from the key path
    QString m_keyPath = QString::fromLatin1(kDefaultKeyPath);
    std::unique_ptr<QSettings> m_settings;
};

} // namespace quillon
