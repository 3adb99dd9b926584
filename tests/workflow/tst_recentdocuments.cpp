// The recent projects and folders: the list rules (top, case, cap, pins)
// and the INI file they live in between runs.

#include "workflow/recentdocuments.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;

namespace {

// Returns the hint of each entry in list order, so the tests compare both the paths and their
// order.
QStringList hints(const RecentList& list)
{
    QStringList paths;
    for (const RecentEntry& entry : list.entries())
        paths << entry.hint;
    return paths;
}

} // namespace

class TestRecentDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addKeepsOneEntryPerPathOnTop();
    void capKeepsTheNineteenMostRecent();
    void folderOf_data();
    void folderOf();
    void loadsTheFileOrder_data();
    void loadsTheFileOrder();
    void saveAndLoadAgain();
    void removeUsesOnlyAValidIndex();
};

void TestRecentDocuments::addKeepsOneEntryPerPathOnTop()
{
    TRecentDocumentsController recent;
    int changes = 0;
    // changed fires once per Add, the repeated path included, which is why three calls are
    // counted.
    recent.changed = [&changes] { ++changes; };
    recent.Add(QStringLiteral("/plants/Mill.QLX1KProj"));
    recent.Add(QStringLiteral("/plants/Dock.QLX1KProj"));
    // The same path in other case is matched with Mill. It stays one entry, moved to the top with
    // the spelling added first, and /PLANTS adds no second folder.
    recent.Add(QStringLiteral("/PLANTS/mill.qlx1kproj"));
    QCOMPARE(hints(recent.recentDocuments()),
             (QStringList{QStringLiteral("/plants/Mill.QLX1KProj"),
                          QStringLiteral("/plants/Dock.QLX1KProj")}));
    QCOMPARE(hints(recent.recentPaths()), QStringList{QStringLiteral("/plants")});
    const RecentEntry& top = recent.recentDocuments().entries().front();
    QCOMPARE(top.caption, QStringLiteral("Mill.QLX1KProj"));
    // The description puts each path part behind a » sign. Document entries use image 0 and folder
    // entries image 1.
    QCOMPARE(top.description, QStringLiteral(" \u00bb plants \u00bb Mill.QLX1KProj"));
    QCOMPARE(top.imageIndex, 0);
    QCOMPARE(recent.recentPaths().entries().front().imageIndex, 1);
    QCOMPARE(changes, 3);
}

void TestRecentDocuments::capKeepsTheNineteenMostRecent()
{
    TRecentDocumentsController recent;
    // There are 25 files in 25 folders. The 19 newest, p25 down to p7, remain and p1 to p6 drop
    // off, and the folder list is capped the same way.
    for (int i = 1; i <= 25; ++i)
        recent.Add(QStringLiteral("/p%1/plant%1.QLX1KProj").arg(i));
    const QStringList paths = hints(recent.recentDocuments());
    QCOMPARE(paths.size(), RecentList::kMaxEntries);
    QCOMPARE(paths.first(), QStringLiteral("/p25/plant25.QLX1KProj"));
    QCOMPARE(paths.last(), QStringLiteral("/p7/plant7.QLX1KProj"));
    QCOMPARE(recent.recentPaths().count(), RecentList::kMaxEntries);
}

void TestRecentDocuments::folderOf_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::newRow("nested") << "/home/ann/plants/Mill.QLX1KProj"
                            << "/home/ann/plants";
    // A file at the root keeps / as its folder, and a bare file name has no folder at all.
    QTest::newRow("root keeps its separator") << "/Mill.QLX1KProj"
                                              << "/";
    QTest::newRow("no folder") << "Mill.QLX1KProj"
                               << "";
}

void TestRecentDocuments::folderOf()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QCOMPARE(TRecentDocumentsController::folderOf(file), folder);
    // Folder entries are captioned with the last part of the folder, or with / itself at the root.
    // The bare-name row is not added.
    if (!folder.isEmpty()) {
        TRecentDocumentsController recent;
        recent.Add(file);
        QCOMPARE(recent.recentPaths().entries().front().caption,
                 folder == QLatin1String("/") ? folder : folder.section(u'/', -1));
    }
}

void TestRecentDocuments::loadsTheFileOrder_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QList<bool>>("pins");
    // Each entry is stored under its position and its pin under the position followed by Pinned.
    // Count says how many positions are read.
    QTest::newRow("three, second pinned")
        << QByteArray("[RecentDocuments]\nCount=3\n0=/a/A.QLX1KProj\n1=/b/B.QLX1KProj\n"
                      "1Pinned=1\n2=/c/C.QLX1KProj\n")
        << QStringList{QStringLiteral("/a/A.QLX1KProj"), QStringLiteral("/b/B.QLX1KProj"),
                       QStringLiteral("/c/C.QLX1KProj")}
        << QList<bool>{false, true, false};
    // Read from the last key up: the entry keeps the spelling read first.
    QTest::newRow("the same path twice")
        << QByteArray("[RecentDocuments]\nCount=2\n0=/a/A.QLX1KProj\n1=/A/a.QLX1KProj\n")
        << QStringList{QStringLiteral("/A/a.QLX1KProj")} << QList<bool>{false};
    // Without a Count key nothing is read, even though key 0 is present.
    QTest::newRow("no count") << QByteArray("[RecentDocuments]\n0=/a/A.QLX1KProj\n")
                              << QStringList{} << QList<bool>{};
    // A hostile count is read as the list's maximum (it used to hang the
    // start for minutes): the absent keys read as one empty entry, as with
    // any count beyond the keys. A negative count is none.
    QTest::newRow("largest count")
        << QByteArray("[RecentDocuments]\nCount=2147483647\n0=/a/A.QLX1KProj\n1=/b/B.QLX1KProj\n")
        << QStringList{QStringLiteral("/a/A.QLX1KProj"), QStringLiteral("/b/B.QLX1KProj"),
                       QString()}
        << QList<bool>{false, false, false};
    QTest::newRow("negative count") << QByteArray("[RecentDocuments]\nCount=-5\n0=/a/A.QLX1KProj\n")
                                    << QStringList{} << QList<bool>{};
}

void TestRecentDocuments::loadsTheFileOrder()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, documents);
    QFETCH(QList<bool>, pins);
    QTemporaryDir dir;
    const QString path = RecentListFile(dir.path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();

    TRecentDocumentsController recent;
    // The leftover entry is in no expected list, so loading replaces the list rather than adding
    // to it.
    recent.recentDocuments().AddItem(QStringLiteral("/left/over.QLX1KProj"));
    recent.LoadFromIniFile(path);
    QCOMPARE(hints(recent.recentDocuments()), documents);
    QList<bool> loadedPins;
    for (const RecentEntry& entry : recent.recentDocuments().entries())
        loadedPins << entry.pinned;
    QCOMPARE(loadedPins, pins);
    // These texts hold only the RecentDocuments section, and the folder list comes out empty.
    QVERIFY(recent.recentPaths().isEmpty());
}

void TestRecentDocuments::saveAndLoadAgain()
{
    QTemporaryDir dir;
    const QString path = RecentListFile(dir.path());
    TRecentDocumentsController first;
    first.Add(QStringLiteral("/x/One.QLX1KProj"));
    first.Add(QStringLiteral("/y/Two.QLX1KProj"));
    // Add puts the newest on top, so the list is Two, One, and index 1 pins One.
    first.recentDocuments().setPinned(1, true);
    QVERIFY(first.SaveToIniFile(path));
    // Saved twice: the section is rewritten, not appended to.
    first.recentDocuments().removeAt(0);
    // Removing index 0 dropped Two, so only the pinned One is written the second time. The folder
    // list still holds /y and /x.
    QVERIFY(first.SaveToIniFile(path));

    TRecentDocumentsController second;
    second.LoadFromIniFile(path);
    QCOMPARE(hints(second.recentDocuments()), QStringList{QStringLiteral("/x/One.QLX1KProj")});
    QVERIFY(second.recentDocuments().entries().front().pinned);
    QCOMPARE(hints(second.recentPaths()),
             (QStringList{QStringLiteral("/y"), QStringLiteral("/x")}));

    // A missing file gives empty lists.
    TRecentDocumentsController third;
    third.Add(QStringLiteral("/z/Three.QLX1KProj"));
    // Loading a path that does not exist still clears the list, dropping Three.
    third.LoadFromIniFile(dir.filePath(QStringLiteral("missing.ini")));
    QVERIFY(third.recentDocuments().isEmpty());
}

void TestRecentDocuments::removeUsesOnlyAValidIndex()
{
    RecentList list;
    list.AddItem(QStringLiteral("/a"));
    list.AddItem(QStringLiteral("/b"));
    // AddItem also puts new entries on top, so the list is /b, /a. Indexes 2 and -1 are refused,
    // and index 1 removes /a.
    QVERIFY(!list.removeAt(2));
    QVERIFY(!list.removeAt(-1));
    QVERIFY(list.removeAt(1));
    QCOMPARE(hints(list), QStringList{QStringLiteral("/b")});
}

QTEST_GUILESS_MAIN(TestRecentDocuments)
#include "tst_recentdocuments.moc"
