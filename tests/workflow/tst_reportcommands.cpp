// What every report command checks before it prepares the report, and the
// names its files get.

#include "workflow/reportcommands.h"
#include "workflowfixture.h"

using namespace quillon;
using namespace quillon::testing;

// Data-driven Qt tests: each _data slot builds a table whose rows the slot of the same name runs
// once each, reading the columns with QFETCH.
class TestReportCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preconditions_data();
    void preconditions();
    void fileNames_data();
    void fileNames();
};

void TestReportCommands::preconditions_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<int>("linearSystems");
    QTest::addColumn<bool>("autoLoad");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("said");

    // The command is stored in the table as an int and cast back to ReportCommand when the check
    // runs.
    const int preview = int(ReportCommand::Preview);
    const int print = int(ReportCommand::Print);
    const int email = int(ReportCommand::Email);
    const int exportCommand = int(ReportCommand::Export);
    // Without a project no command goes on. Preview and Export expect the preview message, while
    // Print and Email expect the print message.
    QTest::newRow("no project, preview") << false << 0 << false << "" << preview << false
                                         << QStringList{ReportMessages::NoActiveProjectPreview};
    QTest::newRow("no project, export") << false << 0 << false << "" << exportCommand << false
                                        << QStringList{ReportMessages::NoActiveProjectPreview};
    QTest::newRow("no project, print") << false << 0 << false << "" << print << false
                                       << QStringList{ReportMessages::NoActiveProjectPrint};
    QTest::newRow("no project, e-mail") << false << 0 << false << "" << email << false
                                        << QStringList{ReportMessages::NoActiveProjectPrint};
    // A project with no linear system gives NoSystems.
    QTest::newRow("no systems") << true << 0 << false << "" << preview << false
                                << QStringList{ReportMessages::NoSystems};
    // The automatic load system does not count as a system here. With zero linear systems and
    // autoLoad on, SystemCount is 1, yet the check still reports NoSystems.
    QTest::newRow("only the automatic load system")
        << true << 0 << true << "" << print << false << QStringList{ReportMessages::NoSystems};
    QTest::newRow("one linear system")
        << true << 1 << false << "" << print << true << QStringList{};
    // Ten characters is the longest warning that passes without a question. Eleven characters ask
    // a question made of the warning, two carriage returns and Continue?, and the queued Cancel
    // stops the command.
    QTest::newRow("a warning of ten characters")
        << true << 1 << false << "0123456789" << email << true << QStringList{};
    QTest::newRow("a warning of eleven characters, Cancel")
        << true << 1 << false << "0123456789A" << email << false
        << QStringList{QStringLiteral("0123456789A\r\rContinue?")};
}

void TestReportCommands::preconditions()
{
    QFETCH(bool, project);
    QFETCH(int, linearSystems);
    QFETCH(bool, autoLoad);
    QFETCH(QString, warning);
    QFETCH(int, command);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, said);

    WorkflowFixture f;
    if (project) {
        // One linear system per requested count, named Load 1, Load 2 and so on.
        QList<FileSystem> systems;
        for (int i = 0; i < linearSystems; ++i)
            systems << FileSystem{QStringLiteral("Load %1").arg(i + 1), 50.0};
        f.openProject(systems, autoLoad);
        f.clickTab(WizardPage::Step6); // adds the automatic load system when it is on
        // Confirms the setup before the check. For example, the automatic-load-only row expects 0
        // + 1 = 1.
        QCOMPARE(f.state.SystemCount, linearSystems + (autoLoad ? 1 : 0));
    }
    // The warning comes from the ErrorMessage field of the form, so an empty text means there is
    // no warning.
    f.form().setText(WizardField::ErrorMessage, warning);
    // Clearing the recorded texts makes said hold only what CheckReportPreconditions shows. Cancel
    // is queued for every row and matters only where a question is asked.
    f.ui.clear();
    f.ui.queueAnswer(Answer::Cancel);
    QCOMPARE(CheckReportPreconditions(*f.wf, ReportCommand(command)), goesOn);
    QCOMPARE(f.ui.texts(), said);
}

void TestReportCommands::fileNames_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("base");
    // An empty path, for a project that was never saved, falls back to the fixed name Quillon
    // Project.
    QTest::newRow("never saved") << ""
                                 << "Quillon Project";
    QTest::newRow("a project file") << "/plants/Mill 4.QLX1KProj"
                                    << "Mill 4";
    // Only the final suffix is removed, so plant.A.QLX1KProj yields plant.A and not plant.
    QTest::newRow("only the last extension goes") << "/plants/plant.A.QLX1KProj"
                                                  << "plant.A";
}

void TestReportCommands::fileNames()
{
    QFETCH(QString, project);
    QFETCH(QString, base);
    QCOMPARE(ReportBaseName(project), base);
    // The attachment path is the folder, a slash, the base name and .pdf; for example, /tmp/q/Mill
    // 4.pdf.
    QCOMPARE(ReportAttachmentPath(QStringLiteral("/tmp/q"), project),
             QStringLiteral("/tmp/q/") + base + QStringLiteral(".pdf"));
}

QTEST_MAIN(TestReportCommands)
#include "tst_reportcommands.moc"
