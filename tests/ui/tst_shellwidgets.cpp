// The small widgets of the shell: the splash screen, the status bar bound
// to the form, the ribbon and the form binder.

#include "ui/formbinder.h"
#include "ui/guiinteraction.h"
#include "ui/ribbon.h"
#include "ui/splashscreen.h"
#include "ui/statusbar.h"
#include "workflow/formmodel.h"
#include "workflow/wizardcontrols.h"

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace quillon;

namespace W = WizardField;

// Checks the shell's small widgets against the form model behind them: a FormModel filled by
// AddWizardControls is wrapped in a FormBinder, and widgets bound through it follow text, colour,
// enabled, visible and checked changes made on the form, while user clicks reach the form's
// onClick handlers. The splash screen and ribbon are checked on their own for layout, hiding on a
// click and what a hidden command band takes with it. The last test runs GuiInteraction inside
// nested event loops, with a timer that accepts each modal message box and keeps its text.
class ShellWidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splashLooksAndHidesOnClick();
    void statusBarFollowsTheForm();
    void statusStatePanelClick();
    void binderMirrorsAndForwards();
    void ribbonHidesOnlyTheCommandBand();
    void errorShownOncePerCommand();
};

void ShellWidgetsTest::splashLooksAndHidesOnClick()
{
    SplashScreen splash;
    // The splash has a fixed 600 by 470 size.
    QCOMPARE(splash.size(), QSize(600, 470));
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.statusText(), QStringLiteral("Loading data, please wait..."));
    const auto* status = splash.findChild<QLabel*>(QStringLiteral("SplashStatus"));
    QVERIFY(status);
    QVERIFY(status->alignment() & Qt::AlignRight);
    const auto* bar = splash.findChild<QProgressBar*>(QStringLiteral("SplashProgress"));
    QVERIFY(bar);
    // QRect::bottom is inclusive, so height minus 1 puts the progress bar flush with the lower
    // edge, across the full width.
    QCOMPARE(bar->geometry().bottom(), splash.height() - 1);
    QCOMPARE(bar->width(), splash.width());

    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // A click anywhere on the splash, here at 300,200, hides it.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(!splash.isVisible());
}

void ShellWidgetsTest::statusBarFollowsTheForm()
{
    FormModel form;
    AddWizardControls(form);
    FormBinder binder(form);
    ProjectStatusBar bar(binder);

    // Setting text and colour on the form updates the bar's panels straight away, with no refresh
    // call.
    form.setText(W::StatusState, QStringLiteral("Active"));
    form.setColor(W::StatusState, QStringLiteral("yellow"));
    form.setText(W::StatusType, QStringLiteral(" Project Type: Multi System Project"));
    form.setText(W::StatusName, QStringLiteral(" Project Name: Mill"));
    QCOMPARE(bar.statePanel()->text(), QStringLiteral("Active"));
    // The colour reaches the panel through its style sheet.
    QVERIFY(bar.statePanel()->styleSheet().contains(QStringLiteral("yellow")));
    QCOMPARE(bar.typePanel()->text(), QStringLiteral(" Project Type: Multi System Project"));
    QCOMPARE(bar.namePanel()->text(), QStringLiteral(" Project Name: Mill"));

    // A second change checks that the panel keeps following later updates.
    form.setText(W::StatusState, QStringLiteral("Not Active"));
    form.setColor(W::StatusState, QStringLiteral("white"));
    QCOMPARE(bar.statePanel()->text(), QStringLiteral("Not Active"));
    QVERIFY(bar.statePanel()->styleSheet().contains(QStringLiteral("white")));
}

void ShellWidgetsTest::statusStatePanelClick()
{
    FormModel form;
    AddWizardControls(form);
    FormBinder binder(form);
    ProjectStatusBar bar(binder);
    // Shown at a real size so the panels have geometry for the mouse clicks.
    bar.resize(800, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy spy(&bar, &ProjectStatusBar::statePanelClicked);
    QTest::mouseClick(bar.statePanel(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The other panels do nothing.
    QTest::mouseClick(bar.namePanel(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

void ShellWidgetsTest::binderMirrorsAndForwards()
{
    FormModel form;
    // The caption's ampersand stays in the bound push button's text.
    FormControl& button = form.addButton(QStringLiteral("Go"), QStringLiteral("&Go"));
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    FormControl& box = form.addCheck(QStringLiteral("Box"), QStringLiteral("Box"));
    int toggles = 0;
    box.onClick = [&toggles] { ++toggles; };
    form.addPanel(QStringLiteral("Panel"));

    QWidget host;
    FormBinder binder(form);
    // The widgets are children of host and are deleted with it.
    auto* push = new QPushButton(&host);
    auto* check = new QCheckBox(&host);
    auto* panel = new QLabel(&host);
    binder.bindButton(QStringLiteral("Go"), push);
    binder.bindCheck(QStringLiteral("Box"), check);
    binder.bindVisible(QStringLiteral("Panel"), panel);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QCOMPARE(push->text(), QStringLiteral("&Go"));
    QTest::mouseClick(push, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    // Enabled and visible flags set on the form reach the bound button.
    form.setEnabled(QStringLiteral("Go"), false);
    QVERIFY(!push->isEnabled());
    form.setVisible(QStringLiteral("Go"), false);
    QVERIFY(!push->isVisible());

    // A user's toggle reaches the form and runs its click handling once;
    // the form set from code moves the box without a second run.
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(form.isChecked(QStringLiteral("Box")));
    QCOMPARE(toggles, 1);
    form.setChecked(QStringLiteral("Box"), false);
    QVERIFY(!check->isChecked());
    // 2, not 3: the form's own change ran onClick once, and the box following it did not forward a
    // second toggle.
    QCOMPARE(toggles, 2);

    form.setVisible(QStringLiteral("Panel"), false);
    QVERIFY(!panel->isVisible());
    form.setVisible(QStringLiteral("Panel"), true);
    QVERIFY(panel->isVisible());

    // A bound widget that is gone is skipped.
    delete panel;
    // Passes only if this call returns without touching the deleted label.
    form.setVisible(QStringLiteral("Panel"), false);
}

void ShellWidgetsTest::ribbonHidesOnlyTheCommandBand()
{
    Ribbon ribbon;
    // addTab returns the index used to add groups and read the caption.
    const int home = ribbon.addTab(QStringLiteral("HOME"));
    QAction save(QStringLiteral("Save Project"));
    QAction open(QStringLiteral("Open Project"));
    RibbonGroup* group = ribbon.addGroup(home, QStringLiteral("Project"));
    group->addLargeAction(&open);
    group->addSmallAction(&save);
    // The quick-access button lives outside the command band.
    QToolButton* quick = ribbon.addQuickAction(&save);
    ribbon.resize(800, 140);
    ribbon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon));

    QCOMPARE(ribbon.tabCaption(home), QStringLiteral("HOME"));
    // Three command buttons: the two in the group plus the quick one.
    QCOMPARE(ribbon.commandButtons().size(), 3);
    QCOMPARE(group->buttons().size(), 2);
    // Hiding the commands hides the group but leaves the quick button visible and still able to
    // trigger its action.
    ribbon.setCommandsVisible(false);
    QVERIFY(!ribbon.commandsVisible());
    QVERIFY(!group->isVisible());
    QVERIFY(quick->isVisible());
    QSignalSpy spy(&save, &QAction::triggered);
    QTest::mouseClick(quick, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

// A command whose recalculations fail again and again shows its error once;
// the next command shows it again. Other messages are shown every time.
void ShellWidgetsTest::errorShownOncePerCommand()
{
    GuiInteraction ui(QStringLiteral("Quillon"));
    QStringList shown;
    // Every 5 ms the timer accepts whatever modal message box is active and keeps its text, so
    // each blocking showMessage can return.
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start();
    const QString error = QStringLiteral("Calculation Error Code: 0001");
    // Each call is one command: work runs inside its own event loop after delayMs, and the loop
    // quits when it is done.
    const auto command = [&](int delayMs, const std::function<void()>& work) {
        QEventLoop loop;
        QTimer::singleShot(delayMs, &loop, [&] {
            work();
            loop.quit();
        });
        loop.exec();
    };
    command(30, [&] {
        for (int i = 0; i < 8; ++i)
            ui.showMessage(MessageKind::Error, error);
        ui.showMessage(MessageKind::Information, QStringLiteral("Note"));
        ui.showMessage(MessageKind::Information, QStringLiteral("Note"));
    });
    // Eight identical errors give one box; the two identical notes give two.
    QCOMPARE(shown, (QStringList{error, QStringLiteral("Note"), QStringLiteral("Note")}));
    command(30, [&] { ui.showMessage(MessageKind::Error, error); });
    // The next command shows the error again, making 4 boxes in all.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.last(), error);
}

QTEST_MAIN(ShellWidgetsTest)
#include "tst_shellwidgets.moc"
