#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace quillon {

// One entry of a recent list: a project file or a folder.
struct RecentEntry
{
    QString hint;        // the full path; the entry's identity, shown as tooltip
    QString caption;     // the path's last component
    QString description; // the path with its separators written as " » "
    int imageIndex = 0;  // the list's tag: 0 projects, 1 folders
    bool pinned = false; // kept and restored, no other effect
};

// A recent list, most recent first, at most kMaxEntries long; paths are
// unique ignoring case.
class RecentList
{
public:
    static constexpr int kMaxEntries = 19;

    explicit RecentList(int tag = 0) : m_tag(tag) {}

    int tag() const { return m_tag; }
    const std::vector<RecentEntry>& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    // The index of the entry with this path (case ignored), or -1.
    int FindItem(const QString& path) const;
    // Puts the path on top, as a new entry or by moving its entry there,
    // then drops entries beyond the cap; returns the top entry.
    RecentEntry& AddItem(const QString& path);
    void setPinned(int index, bool pinned);
    // Removes the entry at `index` when it is within the list.
    bool removeAt(int index);
    void clear() { m_entries.clear(); }

private:
    int m_tag = 0;
    std::vector<RecentEntry> m_entries;
};

// The recently used projects and folders of the backstage view, kept across
// runs in an INI file ("RecentDocuments" and "RecentPaths": "Count", the
// paths under "0", "1", ... and their pins under "0Pinned", ...).
class TRecentDocumentsController
{
public:
    TRecentDocumentsController();

    RecentList& recentDocuments() { return FRecentDocuments; }
    RecentList& recentPaths() { return FRecentPaths; }
    RecentList& currentFolder() { return FCurrentFolder; }

    // A project opened or saved: the file on top of the projects, its folder
    // on top of the folders.
    void Add(const QString& fileName);

    // A missing or unreadable file gives empty lists.
    void LoadFromIniFile(const QString& fileName);
    // False when the file could not be written (the caller may ignore it).
    bool SaveToIniFile(const QString& fileName);

    // Called after every change of the lists.
    std::function<void()> changed;

    // The folder part of a file's path, without a trailing separator except
    // for the root.
    static QString folderOf(const QString& fileName);

private:
    void notify();

    RecentList FRecentDocuments{0};
    RecentList FRecentPaths{1};
    RecentList FCurrentFolder{1}; // never filled
};

// "QLX1KProj_Recent.ini" in the given temporary folder.
QString RecentListFile(const QString& tempFolder);

} // namespace quillon
