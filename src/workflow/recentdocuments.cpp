/*
 * Keeps the recently used project files and their folders as two capped lists, most recent first,
 * and stores them in an INI file. AddItem either inserts a new entry on top or moves the existing
 * one there, matching paths without regard to case. LoadItems rebuilds a list by replaying the
 * saved paths through AddItem, and SaveItems rewrites each section from scratch. The controller
 * calls `changed` after Add and after LoadFromIniFile.
 */
#include "workflow/recentdocuments.h"

#include <QDir>
#include <QSettings>

#include <algorithm>

namespace quillon {

namespace {

const QString kDocumentsSection = QStringLiteral("RecentDocuments");
const QString kPathsSection = QStringLiteral("RecentPaths");

// A trailing slash is dropped before the search, so "a/b/" gives "b", a bare "/" stays "/", and a
// name without a slash is returned whole.
QString lastComponent(const QString& path)
{
    const QString clean = path.endsWith(u'/') && path.size() > 1 ? path.chopped(1) : path;
    const qsizetype slash = clean.lastIndexOf(u'/');
    return slash < 0 ? clean : (clean.size() == 1 ? clean : clean.mid(slash + 1));
}

void LoadItems(RecentList& list, QSettings& ini, const QString& section)
{
    list.clear();
    ini.beginGroup(section);
    // The list never holds more than its maximum, so no file can make the
    // loop run longer than that (a count of 2147483647 would hang the
    // start).
    const int count =
        std::clamp(ini.value(QStringLiteral("Count"), 0).toInt(), 0, RecentList::kMaxEntries);
    // From the last to the first, so the first ends on top and duplicates
    // collapse into one entry.
    for (int i = count - 1; i >= 0; --i) {
        const QString path = ini.value(QString::number(i)).toString();
        // Only the exact text "1" counts as pinned; any other stored value, or none, leaves the
        // entry unpinned.
        const bool pinned = ini.value(QString::number(i) + QStringLiteral("Pinned")).toString() ==
                            QStringLiteral("1");
        // When a path appears twice, the lower index is added later and its pin wins. The two
        // copies end as one entry.
        list.AddItem(path).pinned = pinned;
    }
    ini.endGroup();
}

void SaveItems(const RecentList& list, QSettings& ini, const QString& section)
{
    // The section is removed first so that keys from a longer earlier list do not survive. Saving
    // 3 entries over 5 would otherwise leave "3" and "4" in the file.
    ini.remove(section);
    ini.beginGroup(section);
    ini.setValue(QStringLiteral("Count"), list.count());
    for (int i = 0; i < list.count(); ++i) {
        const RecentEntry& entry = list.entries()[std::size_t(i)];
        ini.setValue(QString::number(i), entry.hint);
        ini.setValue(QString::number(i) + QStringLiteral("Pinned"),
                     entry.pinned ? QStringLiteral("1") : QStringLiteral("0"));
    }
    ini.endGroup();
}

} // namespace

int RecentList::FindItem(const QString& path) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const QString& hint = m_entries[i].hint;
        // Comparing without case means "C:/P/x.QLX1KProj" and "c:/p/X.qlx1kproj" are one entry.
        if ((hint.isEmpty() && path.isEmpty()) || hint.compare(path, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

RecentEntry& RecentList::AddItem(const QString& path)
{
    const int found = FindItem(path);
    RecentEntry entry;
    // An existing entry keeps its caption, description, image index and pin; only its position
    // changes.
    if (found >= 0) {
        entry = m_entries[std::size_t(found)];
        m_entries.erase(m_entries.begin() + found);
    } else {
        entry.caption = lastComponent(path);
        entry.hint = path;
        // The copy is what gets rewritten, so the hint keeps its slashes: "a/b/c" is described as
        // "a » b » c".
        entry.description = QString(path).replace(u'/', QStringLiteral(" \u00bb "));
        entry.imageIndex = m_tag;
    }
    m_entries.insert(m_entries.begin(), entry);
    // After the insert the list can be at most one over the cap, so this drops the oldest entry,
    // which is the one at index kMaxEntries.
    while (int(m_entries.size()) > kMaxEntries)
        m_entries.erase(m_entries.begin() + kMaxEntries);
    return m_entries.front();
}

void RecentList::setPinned(int index, bool pinned)
{
    // An index outside the list is ignored silently. Unlike Add, neither this method nor removeAt
    // calls `changed`.
    if (index >= 0 && index < count())
        m_entries[std::size_t(index)].pinned = pinned;
}

bool RecentList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

TRecentDocumentsController::TRecentDocumentsController() = default;

QString TRecentDocumentsController::folderOf(const QString& fileName)
{
    // "/p/x.QLX1KProj" gives "/p", "/x.QLX1KProj" gives "/", and a name without any slash gives an
    // empty string.
    const qsizetype slash = fileName.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : fileName.left(slash);
}

void TRecentDocumentsController::Add(const QString& fileName)
{
    FRecentDocuments.AddItem(fileName);
    // The folder goes through the same AddItem rule, so opening two files from one folder keeps a
    // single folder entry on top.
    FRecentPaths.AddItem(folderOf(fileName));
    notify();
}

void TRecentDocumentsController::LoadFromIniFile(const QString& fileName)
{
    QSettings ini(fileName, QSettings::IniFormat);
    LoadItems(FRecentDocuments, ini, kDocumentsSection);
    LoadItems(FRecentPaths, ini, kPathsSection);
    notify();
}

bool TRecentDocumentsController::SaveToIniFile(const QString& fileName)
{
    QSettings ini(fileName, QSettings::IniFormat);
    SaveItems(FRecentDocuments, ini, kDocumentsSection);
    SaveItems(FRecentPaths, ini, kPathsSection);
    ini.sync();
    // The result reflects only what QSettings reports after sync; neither list is changed by a
    // failed write.
    return ini.status() == QSettings::NoError;
}

void TRecentDocumentsController::notify()
{
    // An unset callback makes every notification do nothing.
    if (changed)
        changed();
}

QString RecentListFile(const QString& tempFolder)
{
    return QDir(tempFolder).filePath(QStringLiteral("QLX1KProj_Recent.ini"));
}

} // namespace quillon
