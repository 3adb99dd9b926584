// One program per user: the lock in the runtime folder, held by a live
// program, taken over from a crashed one.

#include "appfixture.h"

#include "app/singleinstance.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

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

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
