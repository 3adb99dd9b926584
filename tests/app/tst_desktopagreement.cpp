// The desktop program and the batch tool give the same figures: a project
// opened through the Open command of the real main window and shown on
// Step 5 reads exactly as `quillon-cli calc` reports it, also when another
// project was open before.

#include "app/mainwindow.h"
#include "appfixture.h"
#include "cli/calcreport.h"
#include "cli/calcsession.h"
#include "core/messagesink.h"
#include "core/numberformat.h"
#include "ui/wizardarea.h"
#include "workflow/systemslistcontrols.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace quillon;
using namespace quillon::testing;

namespace {

// Example projects shipped with the source. The data rows pair them with the shipped drive folder
// below.
const QString kExamples = QStringLiteral(QUILLON_SOURCE_DIR "/data/examples/");
// Drive folder used for every row built from kExamples.
const QString kShippedDrives = QStringLiteral(QUILLON_SOURCE_DIR "/data/drives");
// Generated projects for the agreement check. Their rows pass this same folder as the drive
// folder, so it holds both the projects and the drives they are calculated with.
const QString kAgreement = QStringLiteral(QUILLON_TEST_DATA "/cli/agreement/");

// Label name and the text the batch tool's figures give it.
using Expected = QList<std::pair<QString, QString>>;

// Turns the batch report into pairs of (label object name, text the label must show). Each figure
// goes through FormatNumber with the desktop's NumberFormat, so the check compares the text a user
// reads rather than the raw numbers. Labels for Pcc1 come first, then Pcc2, then the supply and
// load figures. The order only decides the order in which mismatches are reported.
Expected expectedStep5(const cli::CalcReport& report, const NumberFormat& format)
{
    const CalcResults& r = report.results;
    const SupplyData& s = report.supply;
    // The decimals given at each call match the precision the label shows: one for per-point
    // figures, none for kVA, volts, frequency and load, two for impedance.
    const auto figure = [&](double value, int decimals) {
        return FormatNumber(value, decimals, format);
    };
    // Verdicts are compared as the literal words "Yes" and "No".
    const auto verdict = [](bool ok) { return ok ? QStringLiteral("Yes") : QStringLiteral("No"); };
    Expected e;
    // Appends every label of one point of common coupling. The value labels end in the point name
    // plus "Value", so "lblStep5IscLoad" for "Pcc1" becomes "lblStep5IscLoadPcc1Value".
    const auto point = [&](const QString& pcc, const PccResult& p, float displayedVthd,
                           float voltageLimit, const TransformerLoading& loading) {
        const QString suffix = pcc + QStringLiteral("Value");
        e.append({QStringLiteral("lblStep5IscLoad") + suffix, figure(double(p.IscOverIl), 1)});
        e.append({QStringLiteral("lblStep5ITdd") + suffix, figure(double(p.CurrentThd), 1)});
        e.append({QStringLiteral("lblStep5VThd") + suffix, figure(double(displayedVthd), 1)});
        e.append({QStringLiteral("lblStep5AmpsFundamental") + suffix,
                  figure(double(p.FundamentalA), 1)});
        e.append(
            {QStringLiteral("lblStep5AmpsHarmonics") + suffix, figure(double(p.HarmonicA), 1)});
        e.append({QStringLiteral("lblStep5Special") + suffix, verdict(p.SpecialOk)});
        e.append({QStringLiteral("lblStep5General") + suffix, verdict(p.GeneralOk)});
        e.append({QStringLiteral("lblStep5Dedicated") + suffix, verdict(p.DedicatedOk)});
        e.append({QStringLiteral("lblStep5Iec") + suffix, verdict(p.IecOk)});
        // The limit and loading labels do not follow the suffix pattern. Only the first point's
        // limit labels carry "PCC1", the second point uses the bare names, and the loading labels
        // are PCC1LOAD and PCC2LOAD.
        const bool one = pcc == QStringLiteral("Pcc1");
        // Percentages are formatted first and then get " %" appended, so the expected text matches
        // a label such as "5.0 %" only if the format prints the number that way.
        e.append({one ? QStringLiteral("lblITDDLimitPCC1") : QStringLiteral("lblITDDLimit"),
                  figure(double(p.Compliance.TddLimit), 1) + QStringLiteral(" %")});
        e.append({one ? QStringLiteral("lblVTHDLimitPCC1") : QStringLiteral("lblVTHDLimit"),
                  figure(double(voltageLimit), 1) + QStringLiteral(" %")});
        e.append({one ? QStringLiteral("PCC1LOAD") : QStringLiteral("PCC2LOAD"),
                  figure(double(loading.LoadPct), 1) + QStringLiteral(" %")});
    };
    // Pcc1 is paired with the utility transformer's loading and voltage limit, and Pcc2 with the
    // user's.
    point(QStringLiteral("Pcc1"), r.Project.Pcc1, r.Project.Pcc1DisplayedVoltageThd,
          r.Pcc1VoltageLimit, r.UtilityLoading);
    point(QStringLiteral("Pcc2"), r.Project.Pcc2, r.Project.Pcc2DisplayedVoltageThd,
          r.Pcc2VoltageLimit, r.UserLoading);
    // The supply figures come from report.supply, while the short-circuit currents come from the
    // derived results. Both sides therefore read the same sources the batch tool prints.
    e.append({QStringLiteral("lblStep5KvaPcc1Value"), figure(double(s.utilityKva), 0)});
    e.append({QStringLiteral("lblStep5KvaPcc2Value"), figure(double(s.serviceKva), 0)});
    e.append({QStringLiteral("lblStep5VoltagePcc1Value"), figure(double(s.utilitySecondaryV), 0)});
    e.append({QStringLiteral("lblStep5VoltagePcc2Value"), figure(double(s.serviceSecondaryV), 0)});
    e.append({QStringLiteral("lblStep5ZPcc1Value"), figure(double(s.utilityImpedancePct), 2)});
    e.append({QStringLiteral("lblStep5ZPcc2Value"), figure(double(s.serviceImpedancePct), 2)});
    e.append({QStringLiteral("lblStep5IscPcc1Value"), figure(double(r.Derived.UtilityIsc), 0)});
    e.append({QStringLiteral("lblStep5IscPcc2Value"), figure(double(r.Derived.UserIsc), 0)});
    e.append({QStringLiteral("lblStep5FrequencyValue"), figure(double(s.sourceFrequencyHz), 0)});
    e.append({QStringLiteral("lblStep5LoadValue"), figure(double(r.TotalLoad), 0)});
    // The unit label follows the report's power-unit flag rather than any number.
    e.append({QStringLiteral("lblStep5LoadUnits"),
              report.powerUnitKw ? QStringLiteral("kW") : QStringLiteral("HP")});
    return e;
}

} // namespace

// Runs one data-driven slot that compares every Step 5 label of the real main window with the
// batch calculation of the same project file.
class DesktopAgreementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void step5ShowsTheBatchFigures_data();
    void step5ShowsTheBatchFigures();

private:
    // Created once per run. Each data row writes its own settings file inside it, named after the
    // row's data tag.
    QTemporaryDir m_dir;
};

// Fails the whole run early when the temporary directory could not be made. Otherwise it hands the
// directory to isolateUserFolders before any row runs.
void DesktopAgreementTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateUserFolders(m_dir);
}

// Each project gets three rows. For the shipped examples these are: opened alone, opened after the
// next example, and opened alone with the user's options. For the generated files the third row
// combines a previous project with the user's options.
void DesktopAgreementTest::step5ShowsTheBatchFigures_data()
{
    QTest::addColumn<QString>("drives");
    QTest::addColumn<QString>("before"); // opened first, or empty
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ownOptions"); // automatic loading off, PCC1 on by default
    const QStringList examples{QStringLiteral("WATER_PLANT"), QStringLiteral("HVAC_BUILDING"),
                               QStringLiteral("MIXED_PLANT")};
    for (qsizetype i = 0; i < examples.size(); ++i) {
        const QString file = kExamples + examples[i] + QStringLiteral(".QLX1KProj");
        // (i + 1) % size picks the next name and wraps at the end. MIXED_PLANT (index 2) is
        // therefore opened after WATER_PLANT (index 0), and since each list has more than one
        // name, no project follows itself.
        const QString other =
            kExamples + examples[(i + 1) % examples.size()] + QStringLiteral(".QLX1KProj");
        // The row name becomes the data tag. The test slot turns that tag into the settings file
        // name, so no two rows share a settings file.
        QTest::addRow("%s", qPrintable(examples[i]))
            << kShippedDrives << QString() << file << false;
        QTest::addRow("%s after another", qPrintable(examples[i]))
            << kShippedDrives << other << file << false;
        QTest::addRow("%s with the user's options", qPrintable(examples[i]))
            << kShippedDrives << QString() << file << true;
    }
    const QStringList generated{QStringLiteral("LOW_VOLTAGE"), QStringLiteral("EDGES_KW"),
                                QStringLiteral("ISC_MODE_AUTO_NO"),
                                QStringLiteral("ISC_MODE_AUTO_YES"), QStringLiteral("KW_900")};
    for (qsizetype i = 0; i < generated.size(); ++i) {
        const QString file = kAgreement + generated[i] + QStringLiteral(".QLX1KProj");
        const QString other =
            kAgreement + generated[(i + 1) % generated.size()] + QStringLiteral(".QLX1KProj");
        // Generated rows use kAgreement both as the drive folder and as the project folder.
        QTest::addRow("%s", qPrintable(generated[i])) << kAgreement << QString() << file << false;
        QTest::addRow("%s after another", qPrintable(generated[i]))
            << kAgreement << other << file << false;
        QTest::addRow("%s after another with the user's options", qPrintable(generated[i]))
            << kAgreement << other << file << true;
    }
}

// Computes the batch figures first and then drives the window through its Open command and a tab
// click. All label mismatches are gathered before failing, so one failed row reports every
// differing label at once.
void DesktopAgreementTest::step5ShowsTheBatchFigures()
{
    QFETCH(QString, drives);
    QFETCH(QString, before);
    QFETCH(QString, file);
    QFETCH(bool, ownOptions);

    // The batch tool's figures.
    RecordingMessageSink sink;
    // The session is started on the row's drive folder, opens the same file the desktop will open,
    // and shows its results page before the report is collected from it.
    cli::CalcSession session(sink);
    QVERIFY(session.start(drives));
    QVERIFY(session.openProject(file));
    session.showResultsPage();
    // The report also carries the number format flags and the list of systems used further down.
    const cli::CalcReport report = cli::CollectCalcReport(session, file);

    // The desktop: the Open command, then the Step 5 tab.
    const QString settingsFile =
        m_dir.filePath(QStringLiteral("%1.ini").arg(QString::fromLatin1(QTest::currentDataTag())));
    // The options are written into the row's settings file before ShellFixture is built on that
    // file, so they are in force from start-up. Rows without options start from a settings file
    // this test never wrote.
    if (ownOptions) {
        SettingsStore store(settingsFile);
        // Close ends the writes before the shell opens the same file.
        store.Open();
        store.WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L10"), false);
        store.WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L51"), true);
        store.Close();
    }
    ShellFixture shell(drives, settingsFile);
    shell.show();
    MainWindow& window = *shell.window;
    // In rows without a previous project `before` is empty and is skipped, so either one or two
    // Open commands run.
    for (const QString& path : {before, file}) {
        if (path.isEmpty())
            continue;
        // queueFile stands in for the user's choice in the open dialog, and the queued answer
        // stands in for the reply to the save question.
        shell.ui.queueAnswer(Answer::No); // keep no changes of the project before
        shell.ui.queueFile(path);
        window.command(QStringLiteral("actOpenProject"))->trigger();
        // Checking the file name after each Open shows that the second project replaced the first
        // before Step 5 is read.
        QCOMPARE(shell.state.ProjectFileName, path);
    }
    QTabWidget* tabs = window.wizardArea()->pageControl();
    QTabBar* bar = tabs->tabBar();
    // Clicks the centre of the Step 5 tab's rectangle, so the change arrives through the tab bar
    // as a user's click would, not through setCurrentIndex.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(WizardPage::Step5).center());
    // QTRY_COMPARE keeps processing events until the page control follows the click or the wait
    // times out.
    QTRY_COMPARE(tabs->currentIndex(), int(WizardPage::Step5));
    // The page shows the results once the events of the click are handled.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();

    // Every expected label is checked, and mismatches are collected as "name: shown X, batch Y".
    QStringList differences;
    for (const auto& [name, text] : expectedStep5(report, shell.state.FormatSettings)) {
        auto* label = window.findChild<QLabel*>(name);
        // A label missing from the window fails at once and names the label.
        QVERIFY2(label, qPrintable(name));
        if (label->text() != text)
            differences.append(
                QStringLiteral("%1: shown %2, batch %3").arg(name, label->text(), text));
    }
    // Entries are joined with "; " so the failure message lists each differing label.
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
    // The defined systems in the batch tool's (the tree's) order.
    auto* defined = window.findChild<QComboBox*>(SystemsListField::cboDefinedSystems);
    // The combo box must exist before its items are compared with the report's systems.
    QVERIFY(defined);
    QStringList shown;
    for (int i = 0; i < defined->count(); ++i)
        shown.append(defined->itemText(i));
    QStringList batch;
    for (const cli::SystemReport& system : report.systems)
        batch.append(system.name);
    // Both lists are compared whole, so a missing, extra or reordered system fails.
    QCOMPARE(shown, batch);
}

// QTEST_MAIN creates a QApplication, which the widgets and the mouse click need.
QTEST_MAIN(DesktopAgreementTest)
#include "tst_desktopagreement.moc"
