// The program's picture run: `quillon --screenshots <folder> <project>`
// starts the real program, walks the wizard on an example project and saves
// a picture of the whole window per page.

#include "app/handoff.h"
#include "app/screenshotwalker.h"
#include "appfixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace quillon;
using namespace quillon::testing;

// Test cases share m_dir, one temporary folder for the whole run: initTestCase points the user
// folders and HOME at it, and programSavesEveryPage writes its pictures into it.
class ScreenshotsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void programSavesEveryPage();

private:
    QTemporaryDir m_dir;
};

void ScreenshotsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateUserFolders(m_dir);
    // qputenv changes this process's environment, and QProcess passes that environment on by
    // default, so the program started later sees the temporary folder as its home.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
}

// Each row gives the arguments, whether they should parse as a picture run, the folder expected
// from the parse, and the file name the program then opens.
void ScreenshotsTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("pictureRun");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file"); // what the program opens

    const QString program = QStringLiteral("quillon");
    const QString option = kScreenshotsOption;
    QTest::newRow("a normal start with a file")
        << QStringList{program, QStringLiteral("/p/plant.QLX1KProj")} << false << QString()
        << QStringLiteral("/p/plant.QLX1KProj");
    // The option counts only right after the program name; later on it is joined with a blank into
    // the file name, "/p/a --screenshots".
    QTest::newRow("the option later is part of a file name")
        << QStringList{program, QStringLiteral("/p/a"), option} << false << QString()
        << QStringLiteral("/p/a --screenshots");
    QTest::newRow("folder and a project name with blanks")
        << QStringList{program, option, QStringLiteral("/out"), QStringLiteral("/p/Line"),
                       QStringLiteral("3.QLX1KProj")}
        << true << QStringLiteral("/out") << QStringLiteral("/p/Line 3.QLX1KProj");
    QTest::newRow("no project") << QStringList{program, option, QStringLiteral("/out")} << true
                                << QString() << QString();
}

void ScreenshotsTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, pictureRun);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    const std::optional<ScreenshotCommandLine> parsed = ParseScreenshotCommandLine(arguments);
    QCOMPARE(parsed.has_value(), pictureRun);
    // With no picture run, the file comes from the full argument list. With one, it comes from
    // programArguments, which should read like a normal start with no option and no folder.
    if (!parsed) {
        QCOMPARE(CommandLineFileName(arguments), file);
        return;
    }
    QCOMPARE(parsed->folder, folder);
    QCOMPARE(CommandLineFileName(parsed->programArguments), file);
}

void ScreenshotsTest::programSavesEveryPage()
{
    const QString folder = m_dir.filePath(QStringLiteral("pictures"));
    QProcess program;
    program.setProgram(QStringLiteral(QUILLON_PROGRAM));
    program.setArguments(
        {kScreenshotsOption, folder,
         QStringLiteral(QUILLON_SOURCE_DIR "/data/examples/WATER_PLANT.QLX1KProj")});
    // The real program runs the whole walk. A run longer than 90 seconds fails the test, and
    // standard error is kept so it can be shown when the exit code is not 0.
    program.start();
    QVERIFY(program.waitForFinished(90000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(errors));

    // The program prints one written path per line on standard output. Each of the five page files
    // must be listed there and must have exactly the walker's window size.
    const QStringList written =
        QString::fromLocal8Bit(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QList<QImage> pictures;
    for (const char* page :
         {"step1-customer", "step2-utility", "step3-systems", "step4-overview", "step5-results"}) {
        const QString path = QDir(folder).filePath(QLatin1String(page) + QStringLiteral(".png"));
        QVERIFY2(written.contains(path), page);
        const QImage picture(path);
        QCOMPARE(picture.size(), ScreenshotWalker::kWindowSize);
        pictures.append(picture);
    }
    // Each page shows its own content, not the same window five times.
    QVERIFY(pictures.at(0) != pictures.at(1));
    QVERIFY(pictures.at(2) != pictures.at(4));
}

QTEST_MAIN(ScreenshotsTest)
#include "tst_screenshots.moc"
