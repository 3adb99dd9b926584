// The hand-off of a file from a second start to the running program: the
// values in the settings, the running program's poll, and the real program
// started a second time.

#include "appfixture.h"

#include "app/handoff.h"
#include "app/singleinstance.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/projectcommands.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTimer>

using namespace quillon;
using namespace quillon::testing;

// Checks the hand-off in three layers: the joining of command lines, the settings values written
// and taken, the running shell's timed poll, and finally a real second start of the program.
class HandOffTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void joinCommandLine_data();
    void joinCommandLine();
    void commandLineFileIsAbsolute();
    void writeAndTake_data();
    void writeAndTake();
    void takenOnce();
    void pollOpensHandedFile();
    void pollIgnoresMissingFile();
    void cancelledSavePromptConsumesHandOff();
    void pollWaitsWhileADialogIsOpen();
    void commandLineFileOpensAfterFirstShow();
    void secondProgramHandsOver_data();
    void secondProgramHandsOver();

private:
    // All slots share one settings file. Slots that need a clean start remove it first.
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("handoff.ini")); }
    // Reads the Active value through a fresh store. It returns "(none)" when the key is absent, so
    // a test can tell a missing key from "0".
    static QString readActive(const QString& file);

    QTemporaryDir m_dir;
};

// Stops the run when the temporary directory is unusable, then isolates the user folders in it.
void HandOffTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateUserFolders(m_dir);
}

// A new SettingsStore is opened on each call, so the value returned is what the file holds now,
// not what a long-lived store remembers.
QString HandOffTest::readActive(const QString& file)
{
    SettingsStore store(file);
    return store.ReadString(HandOff::Section, HandOff::Active, QStringLiteral("(none)"));
}

// JoinCommandLine drops the program name and joins the remaining arguments with single blanks.
void HandOffTest::joinCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");

    QTest::newRow("no file") << QStringList{QStringLiteral("quillon")} << QString();
    QTest::newRow("one argument") << QStringList{QStringLiteral("quillon"),
                                                 QStringLiteral("/p/mill.QLX1KProj")}
                                  << QStringLiteral("/p/mill.QLX1KProj");
    QTest::newRow("a name with blanks split into arguments")
        << QStringList{QStringLiteral("quillon"), QStringLiteral("/p/Line"), QStringLiteral("3"),
                       QStringLiteral("plant.QLX1KProj")}
        << QStringLiteral("/p/Line 3 plant.QLX1KProj");
    // Even an empty argument list, without the program name, must give an empty file name rather
    // than failing.
    QTest::newRow("program name alone is no file") << QStringList{} << QString();
}

void HandOffTest::joinCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QCOMPARE(JoinCommandLine(arguments), file);
}

// CommandLineFileName joins the arguments like JoinCommandLine and returns an empty name when only
// the program name is given.
void HandOffTest::commandLineFileIsAbsolute()
{
    const QString program = QStringLiteral("quillon");
    QCOMPARE(CommandLineFileName({program}), QString());
    QCOMPARE(CommandLineFileName({program, QStringLiteral("/p/a b.QLX1KProj")}),
             QStringLiteral("/p/a b.QLX1KProj"));
    // A name given relative to where the second start ran means the same
    // file for a running program started elsewhere.
    QCOMPARE(
        CommandLineFileName({program, QStringLiteral("plans/a"), QStringLiteral("b.QLX1KProj")}),
        QDir::current().absoluteFilePath(QStringLiteral("plans/a b.QLX1KProj")));
}

// In each row, `active` selects how the values are written. Empty means WriteHandOff writes them;
// any other text is written to Active directly, beside the file name, to show how TakeHandOff
// reads unusual values.
void HandOffTest::writeAndTake_data()
{
    QTest::addColumn<QString>("active"); // written as is; empty: WriteHandOff
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("taken");

    QTest::newRow("a file waits") << QString() << QStringLiteral("/p/a.QLX1KProj") << true;
    QTest::newRow("second start without a file") << QString() << QString() << false;
    // "1 " with a trailing blank is still taken, since only the first character counts.
    QTest::newRow("'1' is read by its first character")
        << QStringLiteral("1 ") << QStringLiteral("/p/b.QLX1KProj") << true;
    QTest::newRow("nothing waiting")
        << QStringLiteral("0") << QStringLiteral("/p/c.QLX1KProj") << false;
    // Any other text, here "yes", counts as nothing waiting, and the file name is not returned.
    QTest::newRow("other text") << QStringLiteral("yes") << QStringLiteral("/p/d.QLX1KProj")
                                << false;
}

void HandOffTest::writeAndTake()
{
    QFETCH(QString, active);
    QFETCH(QString, file);
    QFETCH(bool, taken);

    // Removes the file, so values from the previous row cannot leak in.
    QFile::remove(settingsFile());
    {
        // The writer lives in its own scope, so it is closed before the reader opens the same
        // file.
        SettingsStore writer(settingsFile());
        if (active.isEmpty()) {
            WriteHandOff(writer, file);
            // WriteHandOff sets Active to "1" only when it has a file name to hand over. An empty
            // name writes "0".
            QCOMPARE(readActive(settingsFile()),
                     file.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        } else {
            writer.WriteString(HandOff::Section, HandOff::Active, active);
            writer.WriteString(HandOff::Section, HandOff::FileName, file);
        }
    }
    SettingsStore reader(settingsFile());
    // TakeHandOff returns the file name only when the hand-off is taken, and returns no value
    // otherwise.
    const std::optional<QString> result = TakeHandOff(reader);
    QCOMPARE(result.has_value(), taken);
    if (taken)
        QCOMPARE(*result, file);
    // The poll always leaves "Active" at "0".
    QCOMPARE(readActive(settingsFile()), QStringLiteral("0"));
}

// The running program's store stays open across polls. The first poll finds nothing, the poll
// after a write returns the name, and the next poll is empty again because taking reset Active to
// "0".
void HandOffTest::takenOnce()
{
    QFile::remove(settingsFile());
    SettingsStore reader(settingsFile());
    // The store of the running program stays alive while the other process
    // writes: every poll must see the file's current values.
    QVERIFY(!TakeHandOff(reader));
    {
        SettingsStore writer(settingsFile());
        WriteHandOff(writer, QStringLiteral("/p/once.QLX1KProj"));
    }
    // value_or turns a missing result into an empty string, so the comparison fails with a
    // readable value instead of throwing.
    QCOMPARE(TakeHandOff(reader).value_or(QString()), QStringLiteral("/p/once.QLX1KProj"));
    QVERIFY(!TakeHandOff(reader));
}

// The shell's multi-file timer polls every 500 ms. A hand-off written by a separate store must
// open its project within 3 s, without changing the shown area, and polling must go on afterwards.
void HandOffTest::pollOpensHandedFile()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    QVERIFY(shell.window->multiFileTimer()->isActive());
    QCOMPARE(shell.window->multiFileTimer()->interval(), 500);
    QWidget* shownArea = shell.window->currentArea();

    // writeProject saves a project with the given name at the path and returns that path.
    const QString path = writeProject(m_dir.filePath(QStringLiteral("handed.QLX1KProj")),
                                      QStringLiteral("Handed over"));
    {
        // This second store plays the part of the second start writing the hand-off into the
        // shared settings.
        SettingsStore second(settingsFile());
        WriteHandOff(second, path);
    }
    QTRY_COMPARE_WITH_TIMEOUT(shell.state.ProjectFileName, path, 3000);
    QVERIFY(shell.state.ProjectActive);
    // After the hand-off the window title is the program caption followed by the opened file's
    // name.
    QCOMPARE(shownTitle(shell.window.get()),
             QStringLiteral("Korvane Quillon (Industrial Edition): handed.QLX1KProj"));
    QCOMPARE(shell.state.SystemCount, 2);
    // Opened without switching the displayed page.
    QCOMPARE(shell.window->currentArea(), shownArea);
    // The handed-over file was taken, so Active is back at "0" and the next poll will not open it
    // again.
    QCOMPARE(readActive(settingsFile()), QStringLiteral("0"));
    QVERIFY(shell.window->multiFileTimer()->isActive());
}

// A hand-off naming a file that does not exist is used up quietly: Active returns to "0", no
// project is opened, no message or dialog is recorded, and the timer keeps running.
void HandOffTest::pollIgnoresMissingFile()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    {
        SettingsStore second(settingsFile());
        WriteHandOff(second, m_dir.filePath(QStringLiteral("gone.QLX1KProj")));
    }
    // Waits on the settings value itself, since nothing in the window changes.
    QTRY_COMPARE_WITH_TIMEOUT(readActive(settingsFile()), QStringLiteral("0"), 3000);
    QVERIFY(!shell.state.ProjectActive);
    QVERIFY(shell.state.ProjectFileName.isEmpty());
    QVERIFY(shell.ui.records().isEmpty());
    QVERIFY(shell.window->multiFileTimer()->isActive());
}

// With a modified project open, the poll first asks whether to save it. Answering Cancel keeps the
// first project, yet the hand-off is still used up and is not asked about again.
void HandOffTest::cancelledSavePromptConsumesHandOff()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    const QString first =
        writeProject(m_dir.filePath(QStringLiteral("first.QLX1KProj")), QStringLiteral("First"));
    // OpenFile is called on the workflow directly, so the later save question is the only
    // interaction recorded after clear().
    QVERIFY(OpenFile(shell.window->workflow(), first, true));
    // Setting the modified flag directly is what makes the poll ask the save question.
    shell.state.ProjectModified = true;
    shell.ui.clear();
    shell.ui.queueAnswer(Answer::Cancel);

    const QString second =
        writeProject(m_dir.filePath(QStringLiteral("second.QLX1KProj")), QStringLiteral("Second"));
    {
        SettingsStore other(settingsFile());
        WriteHandOff(other, second);
    }
    // QTRY waits until exactly this one question has been asked. It must be a three-way
    // Yes/No/Cancel question.
    QTRY_COMPARE_WITH_TIMEOUT(shell.ui.texts(), QStringList{ProjectText::SaveActiveProject}, 3000);
    QVERIFY(shell.ui.records().front().buttons == Buttons::YesNoCancel);
    // Cancel keeps the first project; the hand-off is used up.
    QCOMPARE(shell.state.ProjectFileName, first);
    QVERIFY(shell.state.ProjectActive);
    QVERIFY(shell.state.ProjectModified);
    QCOMPARE(readActive(settingsFile()), QStringLiteral("0"));
    // Waiting 1.2 s spans at least two 500 ms polls. A hand-off still marked active would ask
    // again, so the question count would pass 1.
    QTest::qWait(1200);
    QCOMPARE(shell.ui.texts().size(), 1);
    QVERIFY(shell.window->multiFileTimer()->isActive());
}

// While a modal dialog is open, polls leave the hand-off untouched: no project opens and Active
// stays "1". Once the dialog closes, a later poll opens the file.
void HandOffTest::pollWaitsWhileADialogIsOpen()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    // A question of another command waits for its answer.
    QDialog question(shell.window.get());
    question.setModal(true);
    question.show();
    // Confirms that Qt really sees the dialog as modal before the hand-off is written.
    QVERIFY(QApplication::activeModalWidget());

    const QString path = writeProject(m_dir.filePath(QStringLiteral("waiting.QLX1KProj")),
                                      QStringLiteral("Waiting"));
    {
        SettingsStore second(settingsFile());
        WriteHandOff(second, path);
    }
    // Two or more polls fall inside this 1.2 s wait.
    QTest::qWait(1200);
    QVERIFY(shell.state.ProjectFileName.isEmpty());
    QCOMPARE(readActive(settingsFile()), QStringLiteral("1"));

    question.close();
    QTRY_COMPARE_WITH_TIMEOUT(shell.state.ProjectFileName, path, 3000);
}

// A file named on the first start is set before show(). The shell opens it on its own once the
// window has been shown, even though no hand-off value was ever written.
void HandOffTest::commandLineFileOpensAfterFirstShow()
{
    // The settings file is removed, so no earlier hand-off can be what opens the project.
    QFile::remove(settingsFile());
    // The name contains a blank, so the path travels through as a single value.
    const QString path = writeProject(m_dir.filePath(QStringLiteral("my plant.QLX1KProj")),
                                      QStringLiteral("Command line"));
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.state.CommandLineFile = path;
    shell.show();
    QTRY_COMPARE_WITH_TIMEOUT(shell.state.ProjectFileName, path, 3000);
    QVERIFY(shell.state.ProjectActive);
}

// Each row picks whether arguments are passed, and whether they are the full path or only the file
// name relative to the second start's folder.
void HandOffTest::secondProgramHandsOver_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("relative");
    QTest::newRow("file name with blanks, split into arguments") << true << false;
    QTest::newRow("name relative to the second start's folder") << true << true;
    QTest::newRow("no arguments: nothing happens") << false << false;
}

// Starts the real program as a second process while this process holds the single-instance lock
// and runs the shell. The second start must exit normally with code 0, and only the running shell
// must open the file.
void HandOffTest::secondProgramHandsOver()
{
    QFETCH(bool, withFile);
    QFETCH(bool, relative);

    // This process is the running program: it holds the lock and polls the
    // user's settings, as the real one does.
    SingleInstance instance;
    QCOMPARE(instance.tryAcquire(), SingleInstance::Result::Acquired);
    // Unlike the other slots, no settings file is passed here. The second process can only write
    // where the program's own defaults point.
    ShellFixture shell(driveFixture("good"));
    shell.show();

    // The file name holds blanks on purpose, so the split arguments exercise the joining on the
    // second start's side.
    const QString path = writeProject(m_dir.filePath(QStringLiteral("Line 3 plant.QLX1KProj")),
                                      QStringLiteral("Second start"));
    QStringList arguments;
    if (withFile)
        arguments = (relative ? QFileInfo(path).fileName() : path).split(u' ');

    QProcess second;
    // Started from a folder of its own, as from a file manager or a shell.
    second.setWorkingDirectory(m_dir.path());
    second.setProgram(QStringLiteral(QUILLON_PROGRAM));
    second.setArguments(arguments);
    // The second start needs no display at all.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the display variables leaves the second start without a platform or display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    second.setProcessEnvironment(environment);
    second.start();
    // Gives the second start up to 15 s to hand over and quit.
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    // In the file rows the running shell picks the project up at a later poll, within 3 s.
    if (withFile) {
        QTRY_COMPARE_WITH_TIMEOUT(shell.state.ProjectFileName, path, 3000);
        // Only the end of the title is checked, which holds the joined file name with its blanks.
        QVERIFY(shownTitle(shell.window.get()).endsWith(QStringLiteral(": Line 3 plant.QLX1KProj")));
    } else {
        // Without arguments, nothing may open within two or more polls.
        QTest::qWait(1200);
        QVERIFY(shell.state.ProjectFileName.isEmpty());
        QVERIFY(!shell.state.ProjectActive);
    }
    // No message or dialog appeared in the running shell in any row.
    QVERIFY(shell.ui.records().isEmpty());
}

// QTEST_MAIN gives the test a QApplication, which ShellFixture's window requires.
QTEST_MAIN(HandOffTest)
#include "tst_handoff.moc"
