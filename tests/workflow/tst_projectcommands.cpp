/*
 * Checks the project commands new, open, close, save and save-as through a WorkflowFixture that
 * writes project files into a temporary directory and scripts the user's side. Answers and file
 * names are queued on f.ui before a command runs, and f.ui records every question, message and
 * file dialog in order. This lets each test check both what was asked and the state left in
 * f.state: ProjectActive, ProjectModified, ProjectFileName and SystemCount. Reading a file's bytes
 * before and after a command shows whether a save really wrote it. Title bar, status bar and the
 * active wizard page are read back from the fixture's form.
 */
#include "workflowfixture.h"

#include <QFileInfo>

// Registers Answer as a Qt meta-type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(quillon::Answer)

using namespace quillon;
using namespace quillon::testing;

namespace {

// Reads a whole file as bytes. A file that cannot be opened gives an empty array instead of an
// error.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Two systems, named Lights and Heaters, used to open a project that can be saved. A project
// without systems is refused by Save.
const QList<FileSystem> kTwoSystems{{QStringLiteral("Lights"), 50.0},
                                    {QStringLiteral("Heaters"), 80.0}};

} // namespace

class TestProjectCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedLoadLevelKeptInRange_data();
    void storedLoadLevelKeptInRange();
    void saveQuestion_data();
    void saveQuestion();
    void saveName_data();
    void saveName();
    void saveAsExtension_data();
    void saveAsExtension();
    void replaceQuestion_data();
    void replaceQuestion();
    void olderFileSavedThroughSaveAs();
    void saveGates_data();
    void saveGates();
    void failedWriteKeepsModified();
    void openFailureLeavesNoProject();
    void titleAndStatusBar();
    void showActiveProject_data();
    void showActiveProject();
    void newProjectDropsSystemsOnly();
    void handOffOpenKeepsPageAndRebuildsTree();
};

// Every command that asks about unsaved changes, with every answer and every
// way the save can end. A Yes whose save did not happen stops the command.
void TestProjectCommands::saveQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("save"); // how the save ends
    QTest::addColumn<bool>("proceeds");

    // Each of the three commands gets the same six rows, named from the command, the answer and
    // how the save ends, e.g. "open, Yes, write failed".
    for (const QString& command :
         {QStringLiteral("new"), QStringLiteral("open"), QStringLiteral("close")}) {
        const QByteArray c = command.toLatin1();
        QTest::newRow(c + ", No") << command << Answer::No << QString() << true;
        QTest::newRow(c + ", Cancel") << command << Answer::Cancel << QString() << false;
        QTest::newRow(c + ", Yes, written")
            << command << Answer::Yes << QStringLiteral("written") << true;
        QTest::newRow(c + ", Yes, dialog cancelled")
            << command << Answer::Yes << QStringLiteral("cancelled") << false;
        QTest::newRow(c + ", Yes, write failed")
            << command << Answer::Yes << QStringLiteral("failed") << false;
        QTest::newRow(c + ", Yes, no systems")
            << command << Answer::Yes << QStringLiteral("no systems") << false;
    }
}

void TestProjectCommands::saveQuestion()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    QFETCH(QString, save);
    QFETCH(bool, proceeds);

    WorkflowFixture f;
    const bool noSystems = save == QLatin1String("no systems");
    // An older file is always saved through the Save As dialog.
    const QString fileName = save == QLatin1String("cancelled") ? QStringLiteral("old.QLXP1KProj")
                                                                : QStringLiteral("old.QLX1KProj");
    // The "no systems" row opens an empty project so that the Yes-save is refused.
    const QString path =
        f.openProject(noSystems ? QList<FileSystem>{} : kTwoSystems, false, fileName);
    const QByteArray before = fileText(path);
    // A name inside a folder that does not exist makes the write fail.
    if (save == QLatin1String("failed"))
        f.state.ProjectFileName = f.dir.filePath(QStringLiteral("missing/old.QLX1KProj"));
    const QString fileBefore = f.state.ProjectFileName;
    const int countBefore = f.state.SystemCount;
    // Typing into the project name marks the project modified, and that makes each command ask the
    // save question.
    f.form().typeText(Field::ProjectName, QStringLiteral(" Changed"));
    QVERIFY(f.state.ProjectModified);

    // A second project with one system is ready for the open command to load.
    const QString next = f.writeFile(QStringLiteral("next.QLX1KProj"),
                                     projectText(QStringLiteral("Next"), {{QStringLiteral("M")}}));
    // Queued items are consumed in order. The Yes/No/Cancel answer comes first. For the cancelled
    // row, an empty file name then cancels the Save As dialog, and only after that does open take
    // the file it loads.
    f.ui.queueAnswer(answer);
    if (save == QLatin1String("cancelled"))
        f.ui.queueFile(QString());
    if (command == QLatin1String("new"))
        NewProject(*f.wf);
    else if (command == QLatin1String("open")) {
        f.ui.queueFile(next);
        OpenWithDialog(*f.wf);
    } else
        CloseProject(*f.wf);

    // The save question is always the first record, with three buttons.
    const QList<InteractionRecord>& records = f.ui.records();
    QVERIFY(!records.isEmpty());
    QCOMPARE(records[0].kind, InteractionRecord::Kind::Confirm);
    QCOMPARE(records[0].text, QStringLiteral("Save active project?"));
    QCOMPARE(records[0].buttons, Buttons::YesNoCancel);
    // For a project without systems, the refusal after Yes is the second recorded text.
    if (noSystems && answer == Answer::Yes)
        QCOMPARE(f.ui.texts().value(1),
                 QStringLiteral("This project does not contain any systems!"));

    // The file changes only when it was written.
    QCOMPARE(fileText(path) != before, save == QLatin1String("written"));
    // A command that goes ahead leaves the project unmodified. One that stops keeps the file name,
    // the system count, the modified flag and the typed text as they were.
    if (proceeds) {
        if (command == QLatin1String("new")) {
            QVERIFY(f.state.ProjectActive);
            QCOMPARE(f.state.SystemCount, 0);
            QVERIFY(f.state.ProjectFileName.isEmpty());
        } else if (command == QLatin1String("open")) {
            QCOMPARE(f.state.ProjectFileName, next);
            QCOMPARE(f.state.SystemCount, 1);
        } else {
            QVERIFY(!f.state.ProjectActive);
        }
        QVERIFY(!f.state.ProjectModified);
    } else {
        QVERIFY(f.state.ProjectActive);
        QVERIFY(f.state.ProjectModified);
        QCOMPARE(f.state.ProjectFileName, fileBefore);
        QCOMPARE(f.state.SystemCount, countBefore);
        QCOMPARE(f.form().text(Field::ProjectName), QStringLiteral("Plant Changed"));
    }
}

// ProjectSaveName always ends the name with the project extension. A missing extension is appended
// without warning, and a differently cased one is normalised silently. Any other last extension,
// including the older project one and a bare trailing dot, is replaced and flagged. Dots in folder
// names are ignored.
void TestProjectCommands::saveName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("warned");

    // clang-format off
    QTest::newRow("other extension")         << "/p/plant.txt"    << "/p/plant.QLX1KProj"    << true;
    QTest::newRow("no extension")            << "/p/plant"        << "/p/plant.QLX1KProj"    << false;
    QTest::newRow("project extension, case") << "/p/plant.qlx1kproj" << "/p/plant.QLX1KProj" << false;
    QTest::newRow("older project extension") << "/p/plant.QLXP1KProj" << "/p/plant.QLX1KProj" << true;
    QTest::newRow("dot in the folder only")  << "/p/v1.2/plant"   << "/p/v1.2/plant.QLX1KProj" << false;
    QTest::newRow("last extension replaced") << "/p/a.b.txt"      << "/p/a.b.QLX1KProj"      << true;
    QTest::newRow("trailing dot")            << "/p/plant."       << "/p/plant.QLX1KProj"    << true;
    // clang-format on
}

void TestProjectCommands::saveName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, warned);
    // other starts opposite to the expected flag, so the check shows that ProjectSaveName sets it
    // either way.
    bool other = !warned;
    QCOMPARE(ProjectSaveName(chosen, other), written);
    QCOMPARE(other, warned);
}

// Save As through the dialog: the name offered, the warning word for word,
// the file written under the project extension.
void TestProjectCommands::saveAsExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("warned");
    // clang-format off
    QTest::newRow("plant.txt") << "plant.txt" << "plant.QLX1KProj" << true;
    QTest::newRow("plant")     << "plant"     << "plant.QLX1KProj" << false;
    // clang-format on
}

void TestProjectCommands::saveAsExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, warned);

    WorkflowFixture f;
    f.openProject(kTwoSystems, false, QStringLiteral("first.QLX1KProj"));
    f.ui.queueFile(f.dir.filePath(chosen));
    // The queued full path answers the save dialog.
    QVERIFY(SaveAs(*f.wf));

    const QList<InteractionRecord>& records = f.ui.records();
    QCOMPARE(records[0].kind, InteractionRecord::Kind::SaveFile);
    QCOMPARE(records[0].text, QStringLiteral("Save Quillon File"));
    // The dialog offers the current file's base name without its extension.
    QCOMPARE(records[0].offered, QStringLiteral("first"));
    const QStringList warnings =
        warned ? QStringList{QStringLiteral(
                     "The Extension specified does not match the program's file extension, the "
                     "program will automatically update the specified extension to the correct "
                     "extension.")}
               : QStringList{};
    QCOMPARE(f.ui.texts(), warnings);
    const QString path = f.dir.filePath(written);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(f.state.ProjectFileName, path);
    QVERIFY(!f.state.ProjectModified);
    // The window title shows only the written file name, not its folder.
    QCOMPARE(f.form().text(WizardField::MainForm),
             QStringLiteral("Korvane Quillon (Industrial Edition): ") + written);
}

void TestProjectCommands::replaceQuestion_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Yes replaces") << Answer::Yes;
    QTest::newRow("No keeps the file") << Answer::No;
}

// Choosing an existing file asks before overwriting it, with Yes and No only and \r as the line
// break. Yes writes the project there, and No stops Save As.
void TestProjectCommands::replaceQuestion()
{
    QFETCH(Answer, answer);
    WorkflowFixture f;
    const QString first = f.openProject(kTwoSystems, false, QStringLiteral("first.QLX1KProj"));
    // other holds text that is not a project, so its bytes show whether it was overwritten.
    const QString other = f.writeFile(QStringLiteral("other.QLX1KProj"), "old content\r\n");
    f.form().typeText(Field::ProjectName, QStringLiteral("X"));
    f.ui.queueFile(other);
    f.ui.queueAnswer(answer);

    QCOMPARE(SaveAs(*f.wf), answer == Answer::Yes);
    // Record 0 is the file dialog, so the replace question is record 1.
    const InteractionRecord question = f.ui.records().value(1);
    QCOMPARE(question.kind, InteractionRecord::Kind::Confirm);
    QCOMPARE(question.text, other + QStringLiteral(" already exists!\rDo you want to replace it"));
    QCOMPARE(question.buttons, Buttons::YesNo);
    if (answer == Answer::Yes) {
        QCOMPARE(f.state.ProjectFileName, other);
        // A written project file starts with its [FILE INFO] section.
        QVERIFY(fileText(other).startsWith("[FILE INFO]"));
        QVERIFY(!f.state.ProjectModified);
    } else {
        QCOMPARE(f.state.ProjectFileName, first);
        QCOMPARE(fileText(other), QByteArray("old content\r\n"));
        // Declining keeps the old file name and the unsaved changes.
        QVERIFY(f.state.ProjectModified);
    }
}

// A project from an older file is saved through Save As, which offers its
// name and writes the current extension.
void TestProjectCommands::olderFileSavedThroughSaveAs()
{
    WorkflowFixture f;
    f.openProject(kTwoSystems, false, QStringLiteral("x.QLXP1KProj"));
    // PFileVariant marks a project read from the older extension, and it sends Save through the
    // file dialog.
    QVERIFY(f.state.PFileVariant);
    f.ui.queueFile(f.dir.filePath(QStringLiteral("x")));
    QVERIFY(Save(*f.wf));
    QCOMPARE(f.ui.records().value(0).kind, InteractionRecord::Kind::SaveFile);
    QCOMPARE(f.ui.records().value(0).offered, QStringLiteral("x"));
    // The name chosen without an extension is written with the current one.
    QCOMPARE(f.state.ProjectFileName, f.dir.filePath(QStringLiteral("x.QLX1KProj")));
    QVERIFY(QFileInfo::exists(f.state.ProjectFileName));
}

// Save and Save As both stop before any file dialog. Without a project they show the same message.
// With a project but no systems, Save only reports the problem, while Save As asks whether to add
// a system.
void TestProjectCommands::saveGates_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("message");
    const QString noProject = QStringLiteral(
        "There is currently no active project. Start a new project by clicking on the \"New "
        "Project\" button.");
    QTest::newRow("Save, no project") << "save" << false << noProject;
    QTest::newRow("Save As, no project") << "saveas" << false << noProject;
    QTest::newRow("Save, no systems")
        << "save" << true << QStringLiteral("This project does not contain any systems!");
    QTest::newRow("Save As, no systems")
        << "saveas" << true
        << QStringLiteral("This project does not contain any systems, would you like to add a "
                          "system to the active project?");
}

void TestProjectCommands::saveGates()
{
    QFETCH(QString, command);
    QFETCH(bool, active);
    QFETCH(QString, message);

    WorkflowFixture f;
    if (active) {
        f.openProject({});
        // The queued Yes answers the question that Save As asks.
        f.ui.queueAnswer(Answer::Yes); // Save As: add a system
    }
    const bool saved = command == QLatin1String("save") ? Save(*f.wf) : SaveAs(*f.wf);
    QVERIFY(!saved);
    QCOMPARE(f.ui.texts(), QStringList{message});
    QCOMPARE(f.ui.records().size(), 1); // no file dialog
    if (active && command == QLatin1String("saveas")) {
        // Yes opens the Add System view on Step 3.
        QCOMPARE(f.wf->activePage(), WizardPage::Step3);
        QVERIFY(f.form().isVisible(SystemsListField::SystemAddPage));
    }
}

void TestProjectCommands::failedWriteKeepsModified()
{
    WorkflowFixture f;
    f.openProject(kTwoSystems);
    // One typed letter is enough to mark the project modified.
    f.form().typeText(Field::ContactFor, QStringLiteral("A"));
    const QString missing = f.dir.filePath(QStringLiteral("missing/plant.QLX1KProj"));
    // With the file name inside a missing folder, Save fails, reports a warning and leaves the
    // project modified.
    f.state.ProjectFileName = missing;
    QVERIFY(!Save(*f.wf));
    QVERIFY(f.state.ProjectModified);
    QCOMPARE(f.ui.records().value(0).messageKind, MessageKind::Warning);

    // Save As to a folder that does not exist keeps the previous name.
    f.ui.clear();
    // The name is set back to a valid path so that only the Save As target lies in a missing
    // folder.
    f.state.ProjectFileName = f.dir.filePath(QStringLiteral("plant.QLX1KProj"));
    f.ui.queueFile(missing);
    QVERIFY(!SaveAs(*f.wf));
    QVERIFY(f.state.ProjectModified);
    QCOMPARE(f.state.ProjectFileName, f.dir.filePath(QStringLiteral("plant.QLX1KProj")));
}

void TestProjectCommands::openFailureLeavesNoProject()
{
    WorkflowFixture f;
    // The second argument true turns on automatic loading, and visiting Step 2 adds the automatic
    // load system as system 3.
    f.openProject(kTwoSystems, true);
    f.clickTab(WizardPage::Step2);
    QCOMPARE(f.state.AutoLoadSystem, 3);
    const QString broken = f.writeFile(QStringLiteral("broken.QLX1KProj"),
                                       "[SYSTEM ITEM START]\r\nMHP=5000\r\n[SYSTEM ITEM END]\r\n");
    QVERIFY(!OpenFile(*f.wf, broken, true));
    QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("MOTOR POWER ERROR : LINE 2 !")});
    QVERIFY(!f.state.ProjectActive);
    QCOMPARE(f.state.SystemCount, 3); // the failed validation stored no system
    QCOMPARE(f.form().text(WizardField::StatusState), QStringLiteral("Not Active"));
    // The systems on screen keep their automatic load system: a page change
    // adds no second one.
    QCOMPARE(f.state.AutoLoadSystem, 3);
    QVERIFY(f.state.AutoLoadEnabled);
    f.clickTab(WizardPage::Step3);
    QCOMPARE(f.state.SystemCount, 3);
}

// Without a project the status bar reads Not Active on white. Opening one turns it to Active on
// yellow and adds the file name to the title.
void TestProjectCommands::titleAndStatusBar()
{
    WorkflowFixture f;
    FormModel& form = f.form();
    QCOMPARE(form.text(WizardField::MainForm),
             QStringLiteral("Korvane Quillon (Industrial Edition)"));
    QCOMPARE(form.text(WizardField::StatusState), QStringLiteral("Not Active"));
    QCOMPARE(form.color(WizardField::StatusState), QStringLiteral("white"));
    QCOMPARE(form.text(WizardField::StatusType), QStringLiteral(" Project Type: <Not Defined>"));

    f.openProject(kTwoSystems);
    QCOMPARE(form.text(WizardField::MainForm),
             QStringLiteral("Korvane Quillon (Industrial Edition): plant.QLX1KProj"));
    QCOMPARE(form.text(WizardField::StatusState), QStringLiteral("Active"));
    QCOMPARE(form.color(WizardField::StatusState), QStringLiteral("yellow"));
    QCOMPARE(form.text(WizardField::StatusType),
             QStringLiteral(" Project Type: Multi System Project"));
    QCOMPARE(form.text(WizardField::StatusName), QStringLiteral(" Project Name: Plant"));
    // Typing the name refreshes the status bar.
    form.typeText(Field::ProjectName, QStringLiteral("2"));
    QCOMPARE(form.text(WizardField::StatusName), QStringLiteral(" Project Name: Plant2"));

    // No answers the save question, so closing drops the typed change.
    f.ui.queueAnswer(Answer::No);
    CloseProject(*f.wf);
    QCOMPARE(form.text(WizardField::MainForm),
             QStringLiteral("Korvane Quillon (Industrial Edition)"));
    QCOMPARE(form.text(WizardField::StatusState), QStringLiteral("Not Active"));
    QCOMPARE(form.text(WizardField::StatusType), QStringLiteral(" Project Type: <Not Defined>"));
    QCOMPARE(form.text(WizardField::StatusName), QStringLiteral(" Project Name: <No Name>"));
    // Closing hides the wizard page and shows the main panel again.
    QVERIFY(form.isVisible(WizardField::pnlMain));
    QVERIFY(!form.isVisible(WizardField::MainPage));
}

// With a project, ShowActiveProject goes straight to Step 1. Without one it asks with Yes and
// Cancel, and only Yes starts a new project and shows the wizard.
void TestProjectCommands::showActiveProject_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("wizardShown");
    QTest::newRow("active project: Step 1") << true << Answer::Yes << true;
    QTest::newRow("none, Yes: new project") << false << Answer::Yes << true;
    QTest::newRow("none, Cancel: nothing") << false << Answer::Cancel << false;
}

void TestProjectCommands::showActiveProject()
{
    QFETCH(bool, active);
    QFETCH(Answer, answer);
    QFETCH(bool, wizardShown);
    WorkflowFixture f;
    if (active)
        f.openProject(kTwoSystems);
    // The wizard is left on Step 4 and the title page is shown, so landing on Step 1 shows that
    // the command resets the page.
    f.wf->activatePage(WizardPage::Step4);
    ShowMainTitlePage(*f.wf);
    f.ui.queueAnswer(answer);
    ShowActiveProject(*f.wf);
    if (!active) {
        QCOMPARE(f.ui.texts(),
                 QStringList{QStringLiteral("There is currently no active project. Would you "
                                            "like to start a new project?")});
        QCOMPARE(f.ui.records().value(0).buttons, Buttons::YesCancel);
    }
    QCOMPARE(f.state.ProjectActive, wizardShown);
    QCOMPARE(f.form().isVisible(WizardField::MainPage), wizardShown);
    if (wizardShown)
        QCOMPARE(f.wf->activePage(), WizardPage::Step1);
}

// A new project drops the systems and keeps what the fields show; the
// automatic load level returns to its default.
void TestProjectCommands::newProjectDropsSystemsOnly()
{
    WorkflowFixture f;
    f.openProject(kTwoSystems);
    f.form().setText(Field::ContactFor, QStringLiteral("Jo"));
    f.form().setText(Field::A120, QStringLiteral("55.0"));
    f.form().setText(Field::A107, QStringLiteral("6.00"));
    f.ui.queueAnswer(Answer::No);
    NewProject(*f.wf);

    QCOMPARE(f.state.SystemCount, 0);
    QVERIFY(f.state.ProjectActive);
    QVERIFY(!f.state.ProjectModified);
    QCOMPARE(f.form().text(Field::ContactFor), QStringLiteral("Jo"));
    QCOMPARE(f.form().text(Field::A107), QStringLiteral("6.00"));
    // A120 returns to the 80.0 default, both in the field and in the parameter, while A107 and
    // ContactFor keep their text.
    QCOMPARE(f.form().text(Field::A120), QStringLiteral("80.0"));
    QCOMPARE(f.state.Parameters.value(Param::AutoLoadLevel), 80.0f);
    // The tree holds no system node any more.
    QCOMPARE(f.wf->systems().tree().CategoryCount(), 1);
    QCOMPARE(f.wf->activePage(), WizardPage::Step1);
    QVERIFY(f.form().isVisible(WizardField::MainPage));
}

// The hand-off of a second instance opens without switching the page; the
// tree follows the opened table.
void TestProjectCommands::handOffOpenKeepsPageAndRebuildsTree()
{
    WorkflowFixture f;
    f.openProject(kTwoSystems);
    f.clickTab(WizardPage::Step4);
    const QString path = f.writeFile(
        QStringLiteral("three.QLX1KProj"),
        projectText(QStringLiteral("Three"),
                    {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}}));
    // false opens the file without changing the page, so the wizard stays on Step 4.
    QVERIFY(OpenFile(*f.wf, path, false));
    QCOMPARE(f.wf->activePage(), WizardPage::Step4);
    QCOMPARE(f.state.SystemCount, 3);
    QCOMPARE(f.form().text(WizardField::MainForm),
             QStringLiteral("Korvane Quillon (Industrial Edition): three.QLX1KProj"));
    // BuildSystemOrder reads the order from the rebuilt tree. The first slot is 1, the third is 3,
    // and the slot after the last system holds 0.
    f.wf->systems().BuildSystemOrder();
    QCOMPARE(f.state.SystemOrder[0], 1);
    QCOMPARE(f.state.SystemOrder[2], 3);
    QCOMPARE(f.state.SystemOrder[3], 0);
}

// The default automatic load level is stored as free text; a new project
// takes it within the level field's range of 10 to 100 %.
void TestProjectCommands::storedLoadLevelKeptInRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<float>("level");
    QTest::newRow("within") << "62.5" << 62.5f;
    QTest::newRow("above the range") << "500" << 100.0f;
    QTest::newRow("below the range") << "5" << 10.0f;
    QTest::newRow("not a number") << "much" << 80.0f;
}

void TestProjectCommands::storedLoadLevelKeptInRange()
{
    QFETCH(QString, stored);
    QFETCH(float, level);
    // The callback writes the stored default under key ATR_LOAD_PCC2 of section LIMITS before the
    // workflow reads it.
    WorkflowFixture f(false, false, [&stored](SettingsStore& settings) {
        settings.WriteString(QStringLiteral("LIMITS"), QStringLiteral("ATR_LOAD_PCC2"), stored);
    });
    // The default is clamped when it is read: 500 becomes 100, 5 becomes 10, and text that is not
    // a number falls back to 80.
    QCOMPARE(f.state.DefaultAutoLoadLevel, double(level));
    NewProject(*f.wf);
    // NewProject copies that default into the automatic load level parameter.
    QCOMPARE(f.state.Parameters[Param::AutoLoadLevel].value, level);
}

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
