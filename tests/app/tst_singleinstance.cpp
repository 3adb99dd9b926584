// One program per user: the lock in the runtime folder, held by a live
// program, taken over from a crashed one.

#include "appfixture.h"

#include "app/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

#include <sys/types.h>

using namespace quillon;
using namespace quillon::testing;

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void secondHolderIsRefused();
    void lockFolderMissing();
    void staleLockOfKilledProgramDoesNotBlock();
    void liveProgramKeepsItsLock();
    void runtimeFolderIsPrivate_data();
    void runtimeFolderIsPrivate();
    void successorTakesTheLock();

private:
    QTemporaryDir m_dir;
};

void SingleInstanceTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateUserFolders(m_dir);
}

void SingleInstanceTest::secondHolderIsRefused()
{
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    SingleInstance second(folder.path());
    QCOMPARE(first.tryAcquire(), SingleInstance::Result::Acquired);
    QCOMPARE(second.tryAcquire(), SingleInstance::Result::HeldElsewhere);
    QVERIFY(first.isHeld());
    QVERIFY(!second.isHeld());
    QCOMPARE(QFileInfo(first.lockFilePath()).fileName(),
             QStringLiteral("Korvane Quillon (Industrial Edition).lock"));
}

void SingleInstanceTest::lockFolderMissing()
{
    SingleInstance instance(m_dir.filePath(QStringLiteral("no/such/folder")));
    QCOMPARE(instance.tryAcquire(), SingleInstance::Result::Unavailable);
}

void SingleInstanceTest::staleLockOfKilledProgramDoesNotBlock()
{
    // The real program starts as the first instance, takes the lock and is
    // killed without a chance to release it.
    SingleInstance probe;
    const QString lockPath = probe.lockFilePath();
    QVERIFY(!QFileInfo::exists(lockPath));

    QProcess program;
    program.setProgram(QStringLiteral(QUILLON_PROGRAM));
    program.start();
    QVERIFY(program.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(lockPath) && waited.elapsed() < 20000)
        QTest::qWait(20);
    QVERIFY2(QFileInfo::exists(lockPath), "the program did not take the lock");
    // While it runs, nobody else gets the lock.
    QCOMPARE(probe.tryAcquire(), SingleInstance::Result::HeldElsewhere);

    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(lockPath)); // left behind

    SingleInstance next;
    QCOMPARE(next.tryAcquire(), SingleInstance::Result::Acquired);
}

void SingleInstanceTest::liveProgramKeepsItsLock()
{
    // A lock as old as a long working day still belongs to its program.
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    QCOMPARE(first.tryAcquire(), SingleInstance::Result::Acquired);
    QFile lock(first.lockFilePath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-2),
                             QFileDevice::FileModificationTime));
    lock.close();
    SingleInstance second(folder.path());
    QCOMPARE(second.tryAcquire(), SingleInstance::Result::HeldElsewhere);
}

void SingleInstanceTest::runtimeFolderIsPrivate_data()
{
    QTest::addColumn<QString>("runtime"); // "unset", "private", "shared", "missing"
    QTest::addColumn<bool>("usesRuntime");
    QTest::newRow("private runtime folder") << "private" << true;
    QTest::newRow("no runtime folder") << "unset" << false;
    QTest::newRow("runtime folder open to others") << "shared" << false;
    QTest::newRow("runtime folder missing") << "missing" << false;
}

void SingleInstanceTest::runtimeFolderIsPrivate()
{
    QFETCH(QString, runtime);
    QFETCH(bool, usesRuntime);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("run"));
    if (runtime != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(folder, runtime == QLatin1String("shared")
                                      ? QFileDevice::Permissions(0x7777)
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (runtime == QLatin1String("unset"))
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));

    const QString chosen = SingleInstance::runtimeFolder();
    qputenv("XDG_RUNTIME_DIR", saved);
    const QString cache =
        QDir(qEnvironmentVariable("XDG_CACHE_HOME")).filePath(QStringLiteral("quillon-runtime"));
    QCOMPARE(chosen, usesRuntime ? folder : cache);
    // Never a name in the shared temporary folder that anybody could make.
    QCOMPARE(QFile::permissions(chosen) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SingleInstance instance(chosen);
    QCOMPARE(instance.tryAcquire(), SingleInstance::Result::Acquired);
}

void SingleInstanceTest::successorTakesTheLock()
{
    // The old program hands the lock to the program it starts: the new one
    // runs as the first instance instead of handing off to the old one and
    // ending at once.
    SingleInstance old;
    QCOMPARE(old.tryAcquire(), SingleInstance::Result::Acquired);
    qint64 pid = 0;
    QVERIFY(StartSuccessor(old, QStringLiteral(QUILLON_PROGRAM), {}, &pid));
    QVERIFY(pid > 0);
    QVERIFY(!old.isHeld());
    // The lock file names its holder's process first.
    const auto holder = [&] {
        QFile lock(old.lockFilePath());
        return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
    };
    QElapsedTimer waited;
    waited.start();
    while (holder() != pid && waited.elapsed() < 30000)
        QTest::qWait(50);
    QCOMPARE(holder(), pid);
    // Still running a moment later, holding the lock: it did not hand off
    // and end.
    QTest::qWait(500);
    QCOMPARE(::kill(static_cast<pid_t>(pid), 0), 0);
    QCOMPARE(old.tryAcquire(), SingleInstance::Result::HeldElsewhere);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
