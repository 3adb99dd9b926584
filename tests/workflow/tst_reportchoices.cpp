/*
 * Checks the report choices on the input form: the page radios PAGE_R1 and PAGE_R2, the section
 * boxes PAGE_R2B and PAGE_R2C, and six graph boxes, all reached through a WorkflowFixture. One
 * test stores choices in the settings and resets the form, and another clicks controls in turn.
 * Both compare the outcome as the check-mark string built by states(). Together they pin down how
 * the controls keep each other in line: PAGE_R2C follows G5 and G6, one section must stay checked
 * with an information message otherwise, and G3 and G4 stay out of use.
 */
#include "workflow/reportchoices.h"

#include "workflowfixture.h"

#include <QTest>

using namespace quillon;
using namespace quillon::testing;
namespace W = WizardField;

namespace {

// The ui records are compared with this exact text, so it must match the shown message character
// for character.
const QString kNoSection = QStringLiteral("Atleast one report section has to be selected!");

QString states(const FormModel& form)
{
    // One letter per control in the order R1 R2 R2B R2C G1..G6: 1 checked, 0 clear.
    QString out;
    for (const QString& name : {W::PAGE_R1, W::PAGE_R2, W::PAGE_R2B, W::PAGE_R2C})
        out += form.isChecked(name) ? QLatin1Char('1') : QLatin1Char('0');
    out += QLatin1Char(' ');
    for (int g = 1; g <= 6; ++g)
        out += form.isChecked(W::graphChoice(g)) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class TestReportChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readFromSettingsOnReset_data();
    void readFromSettingsOnReset();
    void clicks_data();
    void clicks();
    void pageRadiosEnableSections();
};

void TestReportChoices::readFromSettingsOnReset_data()
{
    QTest::addColumn<QStringList>("stored"); // "NAME=1/0" under "PRG"
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("sectionsEnabled");
    QTest::addColumn<QStringList>("messages");

    // Read as R1 R2 R2B R2C, then G1 to G6. The defaults leave G3 and G4 clear and everything else
    // but the summary radio checked.
    QTest::newRow("nothing stored: defaults") << QStringList{} << "0111 110011" << true
                                              << QStringList{};
    QTest::newRow("PCC1 graphs stored on are cleared")
        << QStringList{"G3=1", "G4=1"} << "0111 110011" << true << QStringList{};
    // PR1 on gives 1011: the sections keep their checks but are disabled.
    QTest::newRow("summary only disables the sections")
        << QStringList{"PR1=1", "PR2=0"} << "1011 110011" << false << QStringList{};
    QTest::newRow("no system graph: chart pages cleared")
        << QStringList{"G5=0", "G6=0"} << "0110 110000" << true << QStringList{};
    // With both sections stored off, PAGE_R2B comes back checked and the message is shown.
    QTest::newRow("no section at all: system data back with the message")
        << QStringList{"PR2B=0", "PR2C=0"} << "0110 110011" << true << QStringList{kNoSection};
}

void TestReportChoices::readFromSettingsOnReset()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    QFETCH(bool, sectionsEnabled);
    QFETCH(QStringList, messages);

    WorkflowFixture f;
    f.settings->Open();
    // Each entry is split at = and written as a boolean under the PRG group between Open and
    // Close, before ResetInputForm reads it.
    for (const QString& entry : stored) {
        const QStringList parts = entry.split(QLatin1Char('='));
        f.settings->WriteBoolean(QStringLiteral("PRG"), parts[0], parts[1] == QLatin1String("1"));
    }
    f.settings->Close();
    ResetInputForm(*f.wf);
    QCOMPARE(states(f.form()), expected);
    QCOMPARE(f.form().isEnabled(W::PAGE_R2B), sectionsEnabled);
    QCOMPARE(f.form().isEnabled(W::graphChoice(5)), sectionsEnabled);
    // In every row G3 stays disabled and G4 hidden, whatever was stored.
    QVERIFY(!f.form().isEnabled(W::graphChoice(3)));
    QVERIFY(!f.form().isVisible(W::graphChoice(4)));
    QCOMPARE(f.ui.texts(), messages);
}

void TestReportChoices::clicks_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("messages");

    QTest::newRow("system data off, charts stay") << QStringList{"PAGE_R2B"} << "0101 110011" << 0;
    // Clearing G5 and G6 first clears PAGE_R2C. Clearing PAGE_R2B would then leave no section, so
    // PAGE_R2C and both graphs come back.
    QTest::newRow("both sections off: chart pages back with G5 and G6")
        << QStringList{"G5", "G6", "PAGE_R2B"} << "0101 110011" << 1;
    // Here PAGE_R2C is the box clicked last, so PAGE_R2B is the one checked again.
    QTest::newRow("chart pages off while system data off")
        << QStringList{"PAGE_R2B", "PAGE_R2C"} << "0110 110011" << 1;
    QTest::newRow("chart pages on without graphs: G5 and G6 checked")
        << QStringList{"G5", "G6", "PAGE_R2C"} << "0111 110011" << 0;
    QTest::newRow("last system graph off clears chart pages")
        << QStringList{"G5", "G6"} << "0110 110000" << 0;
    // Checking G6 alone is enough to check PAGE_R2C again.
    QTest::newRow("one system graph back checks chart pages")
        << QStringList{"G5", "G6", "G6"} << "0111 110001" << 0;
    QTest::newRow("total graphs do not touch chart pages")
        << QStringList{"G1", "G2"} << "0111 000011" << 0;
}

void TestReportChoices::clicks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, expected);
    QFETCH(int, messages);

    WorkflowFixture f;
    for (const QString& name : clicks)
        f.form().click(name);
    QCOMPARE(states(f.form()), expected);
    // Only the no-section text may appear, once per expected message, and it is shown as
    // information.
    QCOMPARE(f.ui.texts().count(kNoSection), messages);
    QCOMPARE(f.ui.texts().size(), messages);
    if (messages)
        QCOMPARE(f.ui.records().first().messageKind, MessageKind::Information);
}

void TestReportChoices::pageRadiosEnableSections()
{
    WorkflowFixture f;
    f.form().click(W::PAGE_R1);
    for (const QString& name : {W::PAGE_R2B, W::PAGE_R2C, W::graphChoice(1), W::graphChoice(6)})
        QVERIFY2(!f.form().isEnabled(name), qPrintable(name));
    // The summary radio disables both sections and the graph boxes checked here.
    QVERIFY(ReadReportChoices(f.form()).summaryOnly);

    f.form().click(W::PAGE_R2);
    for (const QString& name : {W::PAGE_R2B, W::PAGE_R2C, W::graphChoice(1), W::graphChoice(2),
                                W::graphChoice(5), W::graphChoice(6)})
        QVERIFY2(f.form().isEnabled(name), qPrintable(name));
    // Under the full report, G3 and G4 stay disabled while the other graphs and both sections are
    // enabled.
    QVERIFY(!f.form().isEnabled(W::graphChoice(3)));
    QVERIFY(!f.form().isEnabled(W::graphChoice(4)));
    const ReportChoices choices = ReadReportChoices(f.form());
    QVERIFY(!choices.summaryOnly);
    QVERIFY(choices.graphs[5] && !choices.graphs[3]);
}

QTEST_GUILESS_MAIN(TestReportChoices)
#include "tst_reportchoices.moc"
