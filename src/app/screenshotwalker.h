#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace quillon {

class MainWindow;

// The developer option that takes the documentation's pictures:
//
//   quillon --screenshots <folder> <project file>
inline const QString kScreenshotsOption = QStringLiteral("--screenshots");

// The command line of a picture run: the folder, and the arguments the
// program goes on with (the program name and the project file's words,
// which CommandLineFileName joins as for a normal start).
struct ScreenshotCommandLine
{
    QString folder;
    QStringList programArguments;
};

// Nothing when the first argument is not the option. With the option but
// no folder or no project the folder comes back empty.
std::optional<ScreenshotCommandLine> ParseScreenshotCommandLine(const QStringList& arguments);

// Walks the wizard of a shown main window once the project named on the
// command line is open, saving a picture of the whole window per page into
// a folder, then ends the event loop: exit code 0, or 1 when a picture
// failed or the project did not open. Each written path goes to stdout.
//
// Everything runs from timers, so the program starts, shows its window and
// opens the project exactly as it does for a user.
class ScreenshotWalker : public QObject
{
    Q_OBJECT

public:
    // The size of every picture.
    static constexpr QSize kWindowSize{1366, 768};

    ScreenshotWalker(MainWindow& window, QString folder, QString projectFile,
                     QObject* parent = nullptr);

    // Sizes the window and waits for the project. Call before the event
    // loop runs.
    void start();

private:
    struct Shot
    {
        QString name; // file name without ".png"
        std::function<void()> action;
    };

    void waitForProject();
    void takeNext();
    void grabAndContinue();
    void finish();
    void watchDialogs();
    bool save(const QString& name);
    void selectFirstSystem(int firstCategory);
    void showSystemsTab(const QString& tab);
    std::vector<Shot> plan();

    MainWindow& m_window;
    QString m_folder;
    QString m_projectFile;
    std::vector<Shot> m_shots;
    std::size_t m_next = 0;
    int m_waitTicks = 0;
    bool m_failed = false;
    QTimer* m_dialogWatch = nullptr;
};

} // namespace quillon
