/*
 * Drives the energy report end to end through WorkflowFixture. Each test opens a project with a
 * chosen number of load systems, changes form fields, clicks or program options, prepares the
 * report, and inspects the resulting ReportDocument by page name and by the names of texts,
 * pictures and lines. runKeepingCharts repeats the steps of a report run but leaves the chart
 * bitmaps in the fixture's temporary folder, so they can be compared, while RunEnergyReport and
 * StreamEnergyReport clear them away. FooterSink takes pages one at a time to check streaming, the
 * announced page count and stopping early.
 */
#include "report/energyreport.h"

#include "workflow/workflowfixture.h"

#include <QDir>
#include <QTest>

#include <cmath>

using namespace quillon;
using namespace quillon::testing;
namespace W = WizardField;

namespace {

QStringList pageNames(const ReportDocument& document)
{
    QStringList names;
    for (const ReportPage& page : document.pages)
        names << page.name;
    return names;
}

// Returns the first text with that name, or nullptr when the page has none; callers use the null
// result to check that a field was left out.
const ReportText* findText(const ReportPage& page, const QString& name)
{
    for (const ReportText& text : page.texts)
        if (text.name == name)
            return &text;
    return nullptr;
}

const ReportPicture* findPicture(const ReportPage& page, const QString& name)
{
    for (const ReportPicture& picture : page.pictures)
        if (picture.name == name)
            return &picture;
    return nullptr;
}

bool hasLine(const ReportPage& page, const QString& name)
{
    for (const ReportLine& line : page.lines)
        if (line.name == name)
            return true;
    return false;
}

QList<FileSystem> systems(int count)
{
    QList<FileSystem> list;
    for (int i = 1; i <= count; ++i)
        list << FileSystem{QStringLiteral("Line %1").arg(i), 50.0 * i};
    return list;
}

// Works on a copy of the current options and applies it back, so a test changes only the field its
// lambda sets.
void setOptions(Workflow& wf, const std::function<void(ProgramOptions&)>& change)
{
    ProgramOptions options = wf.programOptions();
    change(options);
    wf.applyProgramOptions(options);
}

// The run RunEnergyReport makes, with the chart files still in the
// temporary folder to look at.
ReportDocument runKeepingCharts(Workflow& wf)
{
    EnergyReport report(wf);
    report.clearGraphPagePrinted();
    // SystemOrder is built before preparing; automaticLoadSystemLeftOut indexes the same order to
    // pick which system to flag.
    wf.systems().BuildSystemOrder();
    report.resetRunState();
    return report.prepare();
}

} // namespace

class TestEnergyReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageOrder_data();
    void pageOrder();
    void chartFilesRemovedAfterTheRun();
    void automaticLoadSystemLeftOut_data();
    void automaticLoadSystemLeftOut();
    void totalGraphPictures_data();
    void totalGraphPictures();
    void systemFields();
    void motorDataText_data();
    void motorDataText();
    void transformerLoadColour_data();
    void transformerLoadColour();
    void sourceDataRows_data();
    void sourceDataRows();
    void preExistingSystem();
    void customerBlock_data();
    void customerBlock();
    void streamsPageByPage();
};

void TestEnergyReport::pageOrder_data()
{
    QTest::addColumn<int>("systemCount");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("pages");

    // Page3 and Page4 are the pair each system adds when both system data and charts are on. Three
    // systems in a full report give Page1, Page2 and the pair three times: 2 + 3 × 2 = 8 pages.
    const QString pair = QStringLiteral("Page3,Page4");
    // Clicking PAGE_R1 leaves only the summary page, however many systems there are.
    QTest::newRow("summary only: one page whatever the systems")
        << 3 << QStringList{"PAGE_R1"} << QStringList{"Page1"};
    QTest::newRow("full report, three systems, G5 and G6")
        << 3 << QStringList{}
        << QStringLiteral("Page1,Page2,%1,%1,%1").arg(pair).split(QLatin1Char(','));
    // G1 and G2 each take away one total graph (see totalGraphPictures); with both clicked, Page2
    // goes while each system keeps its pair.
    QTest::newRow("no total graphs: no graph page")
        << 2 << QStringList{"G1", "G2"}
        << QStringLiteral("Page1,%1,%1").arg(pair).split(QLatin1Char(','));
    // PAGE_R2C keeps Page3 per system and PAGE_R2B keeps Page4 per system; Page1 and Page2 stay in
    // both.
    QTest::newRow("system data only")
        << 2 << QStringList{"PAGE_R2C"} << QStringList{"Page1", "Page2", "Page3", "Page3"};
    QTest::newRow("chart pages only")
        << 2 << QStringList{"PAGE_R2B"} << QStringList{"Page1", "Page2", "Page4", "Page4"};
    QTest::newRow("one system graph")
        << 1 << QStringList{"G6"} << QStringList{"Page1", "Page2", "Page3", "Page4"};
}

void TestEnergyReport::pageOrder()
{
    QFETCH(int, systemCount);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, pages);

    WorkflowFixture f;
    f.openProject(systems(systemCount));
    for (const QString& name : clicks)
        f.form().click(name);
    const ReportDocument document = runKeepingCharts(*f.wf);
    QCOMPARE(pageNames(document), pages);
    // Both numbers in the footer are the page count; for the eight-page row this is Page 8 of 8.
    const QString last = QStringLiteral("Page %1 of %1 ").arg(pages.size());
    // The footer's name ends with the last character of its page name, so Page4 carries
    // FooterPage4.
    QCOMPARE(
        findText(document.pages.back(), QStringLiteral("FooterPage%1").arg(pages.back().back()))
            ->text,
        last);
    // Summary only loads no system and writes no system graph.
    const bool summary = pages.size() == 1;
    // runKeepingCharts leaves the chart files in place, so 005HE.BMP exists exactly when the run
    // went beyond the summary page.
    QCOMPARE(QFileInfo::exists(QDir(f.state.TempFolder).filePath(QStringLiteral("005HE.BMP"))),
             !summary);
}

void TestEnergyReport::chartFilesRemovedAfterTheRun()
{
    // The pictures live in the prepared pages; none of the six files stays.
    WorkflowFixture f;
    f.openProject(systems(2));
    // Unlike runKeepingCharts, RunEnergyReport clears the *HE.BMP files once the document is
    // prepared.
    const ReportDocument document = RunEnergyReport(*f.wf);
    // Index 1 is Page2, the page with the total graphs, in a full two-system report.
    QVERIFY(findPicture(document.pages.at(1), QStringLiteral("PICTURE_HARMONIC_CURRENT")));
    QCOMPARE(QDir(f.state.TempFolder).entryList({QStringLiteral("*HE.BMP")}, QDir::Files),
             QStringList());
}

void TestEnergyReport::automaticLoadSystemLeftOut_data()
{
    QTest::addColumn<int>("autoLoadPosition"); // 1-based position in the tree
    QTest::addColumn<bool>("showAutoLoad");    // L9
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("first, left out") << 1 << false << QStringList{"Line 2", "Line 3"};
    QTest::newRow("middle, left out") << 2 << false << QStringList{"Line 1", "Line 3"};
    QTest::newRow("last, left out") << 3 << false << QStringList{"Line 1", "Line 2"};
    QTest::newRow("middle, shown with L9")
        << 2 << true << QStringList{"Line 1", "Line 2", "Line 3"};
}

void TestEnergyReport::automaticLoadSystemLeftOut()
{
    QFETCH(int, autoLoadPosition);
    QFETCH(bool, showAutoLoad);
    QFETCH(QStringList, titles);

    WorkflowFixture f;
    f.openProject(systems(3));
    setOptions(*f.wf, [&](ProgramOptions& o) { o.showAutoLoadSystem = showAutoLoad; });
    f.wf->systems().BuildSystemOrder();
    // autoLoadPosition is 1-based, so position 2 reads SystemOrder[1]. That entry is the
    // SystemTable index whose AutoLoad is set.
    f.state.SystemTable[std::size_t(f.state.SystemOrder[std::size_t(autoLoadPosition - 1)])]
        .AutoLoad = 1;
    f.form().click(W::PAGE_R2C); // system data pages only

    const ReportDocument document = RunEnergyReport(*f.wf);
    QStringList shown;
    // Page3 titles are collected in print order. Without L9 the flagged system is skipped, so
    // three systems give two titles.
    for (const ReportPage& page : document.pages)
        if (page.name == QLatin1String("Page3"))
            shown << findText(page, QStringLiteral("Page3Title"))->text;
    QCOMPARE(shown, titles);
}

void TestEnergyReport::totalGraphPictures_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("upperFile"); // empty: no upper picture
    QTest::addColumn<bool>("lower");

    // The upper area always holds one graph: 001HE.BMP when both remain or only the current graph
    // does, 002HE.BMP when only the voltage graph does. The lower area exists only when both are
    // shown.
    QTest::newRow("both graphs") << QStringList{} << "001HE.BMP" << true;
    QTest::newRow("only the voltage graph, upper area")
        << QStringList{"G1"} << "002HE.BMP" << false;
    QTest::newRow("only the current graph") << QStringList{"G2"} << "001HE.BMP" << false;
}

void TestEnergyReport::totalGraphPictures()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, upperFile);
    QFETCH(bool, lower);

    WorkflowFixture f;
    f.openProject(systems(2));
    for (const QString& name : clicks)
        f.form().click(name);
    const ReportDocument document = runKeepingCharts(*f.wf);
    QCOMPARE(document.pages.at(1).name, QStringLiteral("Page2"));
    const ReportPage& page = document.pages.at(1);
    const ReportPicture* upper = findPicture(page, QStringLiteral("PICTURE_HARMONIC_CURRENT"));
    QVERIFY(upper);
    const QImage expected(QDir(f.state.TempFolder).filePath(upperFile));
    // Ensures the chart file was really written, at 720 × 388 pixels, so the comparison below is
    // not between two null images.
    QCOMPARE(expected.size(), QSize(720, 388));
    QCOMPARE(upper->image, expected);
    QCOMPARE(findPicture(page, QStringLiteral("PICTURE_HARMONIC_VOLTAGE")) != nullptr, lower);
}

void TestEnergyReport::systemFields()
{
    WorkflowFixture f;
    // Table entries used here run from 1 to 7, as SystemOrder[6] being 7 at the end shows; system
    // 2 gets two motors of 75.0 each.
    f.openProject(systems(7));
    f.state.SystemTable[7].APP.clear();
    f.state.SystemTable[2].NSY = 2;
    f.state.SystemTable[2].MHP = 75.0f;
    const ReportDocument document = RunEnergyReport(*f.wf);
    QStringList titles;
    QStringList powers;
    for (const ReportPage& page : document.pages) {
        // Each Page4 follows the Page3 of the same system, so its title must equal the latest
        // Page3 title collected.
        if (page.name == QLatin1String("Page4"))
            QCOMPARE(findText(page, QStringLiteral("Page4Title"))->text, titles.back());
        if (page.name != QLatin1String("Page3"))
            continue;
        titles << findText(page, QStringLiteral("Page3Title"))->text;
        // Motor power texts end in HP, or in HP) when a quantity breakdown follows.
        for (const ReportText& text : page.texts)
            if (text.text.endsWith(QLatin1String("HP")) || text.text.endsWith(QLatin1String("HP)")))
                powers << text.text;
        QCOMPARE(findText(page, QStringLiteral("SOURCE_04"))->text,
                 QStringLiteral("Utility XFMR\nService XFMR"));
        QCOMPARE(findText(page, QStringLiteral("LOCATION_PCC_03"))->text,
                 QStringLiteral("Linear Load"));
    }
    QCOMPARE(titles.back(), QStringLiteral("Load System: 007"));
    // System 2's entry is second: 2 × 75.0 gives 150.0HP plus the breakdown, while system 1 keeps
    // its single 50.0HP.
    QCOMPARE(powers.at(1), QStringLiteral("150.0HP (2 x 75.0HP)"));
    QCOMPARE(powers.at(0), QStringLiteral("50.0HP"));
    // The editor keeps the last system the report loaded.
    QCOMPARE(f.state.SystemOrder[6], 7);
}

void TestEnergyReport::motorDataText_data()
{
    QTest::addColumn<double>("perUnit");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("kw");
    QTest::addColumn<QString>("text");

    // A total that rounds to 1000 or more loses its decimal and gains the thousands separator:
    // 999.96 gives 1,000HP, 999.4 keeps 999.4HP. The per-unit part in brackets keeps one decimal;
    // kW totals have a blank before the unit, the bracket does not.
    QTest::newRow("999.96 HP rounds up to whole") << 999.96 << 1 << false << "1,000HP";
    QTest::newRow("999.4 HP keeps a decimal") << 999.4 << 1 << false << "999.4HP";
    QTest::newRow("two of 75 HP") << 75.0 << 2 << false << "150.0HP (2 x 75.0HP)";
    QTest::newRow("kW with a blank") << 12.5 << 1 << true << "12.5 kW";
    QTest::newRow("three of 400 kW") << 400.0 << 3 << true << "1,200 kW (3 x 400.0kW)";
}

void TestEnergyReport::motorDataText()
{
    QFETCH(double, perUnit);
    QFETCH(int, quantity);
    QFETCH(bool, kw);
    QFETCH(QString, text);
    // Both separators are set explicitly, so the expected texts do not depend on NumberFormat's
    // defaults.
    NumberFormat format;
    format.decimalSeparator = QLatin1Char('.');
    format.thousandSeparator = QLatin1Char(',');
    QCOMPARE(MotorDataText(perUnit, quantity, kw, format), text);
}

void TestEnergyReport::transformerLoadColour_data()
{
    QTest::addColumn<double>("load");
    QTest::addColumn<bool>("red");

    // The colour follows the value as printed to one decimal: 100.04 shows as 100.0 and stays
    // black, while 100.1 turns red. NaN is red too.
    QTest::newRow("exactly 100.0") << 100.0 << false;
    QTest::newRow("100.04 shows 100.0") << 100.04 << false;
    QTest::newRow("100.1") << 100.1 << true;
    QTest::newRow("not a number") << std::nan("") << true;
}

void TestEnergyReport::transformerLoadColour()
{
    QFETCH(double, load);
    QFETCH(bool, red);

    WorkflowFixture f;
    f.openProject(systems(1));
    f.form().click(W::PAGE_R1);
    // LoadPct is a float, so each double row is narrowed before the report reads it.
    f.state.Results.UserLoading.LoadPct = float(load);
    const ReportDocument document = RunEnergyReport(*f.wf);
    const ReportText* cell = findText(document.pages.at(0), QStringLiteral("TRANSFORMER_LOAD"));
    QVERIFY(cell);
    QCOMPARE(cell->color, red ? QColor(Qt::red) : QColor(Qt::black));

    // The same project is run again with only the option changed, so any difference comes from
    // showTransformerLoad.
    setOptions(*f.wf, [](ProgramOptions& o) { o.showTransformerLoad = false; });
    const ReportDocument hidden = RunEnergyReport(*f.wf);
    QVERIFY(!findText(hidden.pages.at(0), QStringLiteral("TRANSFORMER_LOAD")));
    QVERIFY(!findText(hidden.pages.at(0), QStringLiteral("TRANSFORMER_LOAD_LABEL")));
}

void TestEnergyReport::sourceDataRows_data()
{
    QTest::addColumn<bool>("utilityTransformer"); // L11
    QTest::addColumn<QString>("sourceLabel");
    QTest::addColumn<int>("ratingRows");

    // With L11 the source cells hold two lines, utility then service transformer; without it they
    // hold one.
    QTest::newRow("with the utility transformer") << true << "Utility XFMR\nService XFMR" << 2;
    QTest::newRow("without it") << false << "Service XFMR" << 1;
}

void TestEnergyReport::sourceDataRows()
{
    QFETCH(bool, utilityTransformer);
    QFETCH(QString, sourceLabel);
    QFETCH(int, ratingRows);

    WorkflowFixture f;
    f.openProject(systems(1));
    setOptions(*f.wf, [&](ProgramOptions& o) { o.showUtilityTransformer = utilityTransformer; });
    const ReportDocument document = RunEnergyReport(*f.wf);
    const ReportPage& summary = document.pages.at(0);
    QCOMPARE(findText(summary, QStringLiteral("lblSource01"))->text, sourceLabel);
    // Every transformer column on the summary must hold one line per shown transformer.
    for (const char* cell : {"XFMR_RATING_DATA_M1", "XFMR_FREQ_DATA_M1", "XFMR_ISC_DATA_M1",
                             "XFMR_RATED_AMPS_DATA_M1", "XFMR_TOTAL_AMPS_DATA_M1"}) {
        const QString text = findText(summary, QString::fromLatin1(cell))->text;
        QVERIFY2(text.split(QLatin1Char('\n')).size() == ratingRows, cell);
    }
    // The last line is the service transformer's rating, printed with a thousands separator.
    QCOMPARE(findText(summary, QStringLiteral("XFMR_RATING_DATA_M1"))->text.split('\n').last(),
             QStringLiteral("1,000"));
    // The system data page keeps both rows.
    QCOMPARE(findText(document.pages.at(2), QStringLiteral("XFMR_RATED_AMPS_DATA"))
                 ->text.split(QLatin1Char('\n'))
                 .size(),
             2);
    // Only PCC2 is in force: one location row.
    QCOMPARE(findText(summary, QStringLiteral("LOCATION_PCC_01"))->text, QStringLiteral("PCC2"));
}

void TestEnergyReport::preExistingSystem()
{
    WorkflowFixture f;
    f.openProject(systems(1));
    f.form().setText(Field::A114, QStringLiteral("3.0")); // voltage THD only
    // The report reads recalculated results, so recalculateAll has to follow the form change.
    f.wf->recalculateAll();
    const ReportDocument document = RunEnergyReport(*f.wf);
    const ReportPage& summary = document.pages.at(0);
    // A nonzero A114 brings in the pre-existing blocks: PRE1, the TDD summary and the Line2 rule
    // on the summary, and PRE4 on the last page.
    QVERIFY(findText(summary, QStringLiteral("PRE1")));
    QVERIFY(findText(summary, QStringLiteral("PRESENT_TDD_SUMMARY")));
    QCOMPARE(findText(summary, QStringLiteral("VTHD_SUMMARY"))->text,
             QStringLiteral("V (THD): 3.0%"));
    QVERIFY(!findText(summary, QStringLiteral("IRMS_SUMMARY")));
    QVERIFY(!findText(summary, QStringLiteral("ITHD_SUMMARY")));
    QVERIFY(hasLine(summary, QStringLiteral("Line2")));
    QVERIFY(findText(document.pages.back(), QStringLiteral("PRE4")));

    // Setting A114 back to 0 and recalculating removes those blocks again.
    f.form().setText(Field::A114, QStringLiteral("0"));
    f.wf->recalculateAll();
    const ReportDocument without = RunEnergyReport(*f.wf);
    QVERIFY(!findText(without.pages.at(0), QStringLiteral("PRE1")));
    QVERIFY(!hasLine(without.pages.at(0), QStringLiteral("Line2")));
}

void TestEnergyReport::customerBlock_data()
{
    QTest::addColumn<bool>("welcome"); // L1
    QTest::addColumn<QString>("block");

    QTest::newRow("with L1") << true << "Ann Smith\nAcme\nSpringfield, IL 62701";
    QTest::newRow("without L1") << false << "";
}

void TestEnergyReport::customerBlock()
{
    QFETCH(bool, welcome);
    QFETCH(QString, block);

    WorkflowFixture f;
    f.openProject(systems(1));
    // The expected block puts contact, company and "City, ST ZIP" on three lines. With L1 off, the
    // block is empty and TO_Field is not placed.
    f.form().setText(Field::ContactFor, QStringLiteral("Ann Smith"));
    f.form().setText(Field::Companyfor, QStringLiteral("Acme"));
    f.form().setText(Field::CityFor, QStringLiteral("Springfield"));
    f.form().setText(Field::StateFor, QStringLiteral("IL"));
    f.form().setText(Field::ZipFor, QStringLiteral("62701"));
    setOptions(*f.wf, [&](ProgramOptions& o) { o.welcomeMessage = welcome; });
    // PAGE_R1 limits the run to the summary page, where both fields live.
    f.form().click(W::PAGE_R1);
    const ReportDocument document = RunEnergyReport(*f.wf);
    const ReportPage& summary = document.pages.at(0);
    QCOMPARE(findText(summary, QStringLiteral("TO_Field")) != nullptr, welcome);
    QCOMPARE(findText(summary, QStringLiteral("CUSTOMER_INFO_FIELD"))->text, block);
}

namespace {

// Keeps the page count and each page's footer; stops after `stopAfter`.
class FooterSink : public ReportPageSink
{
public:
    // Records the page count given before any page arrives. Returning true lets the run go on.
    bool begin(const QSizeF&, int pageCount) override
    {
        announced = pageCount;
        return true;
    }
    // Returning false once stopAfter footers are held tells the report to stop after that page.
    bool addPage(const ReportPage& page) override
    {
        for (const ReportText& text : page.texts)
            if (text.name.startsWith(QLatin1String("FooterPage")))
                footers << text.text;
        return footers.size() < stopAfter;
    }
    // Reached only when every page was accepted; after a stop, finished stays false.
    bool finish() override
    {
        finished = true;
        return true;
    }
    // -1 until begin runs, so a run that never announced a count shows up.
    int announced = -1;
    int stopAfter = 1000;
    bool finished = false;
    QStringList footers;
};

} // namespace

void TestEnergyReport::streamsPageByPage()
{
    WorkflowFixture f;
    f.openProject(systems(3));
    // Every page knows the total before it is handed on.
    FooterSink sink;
    // Three systems give the eight pages worked out in pageOrder_data, and the count is known
    // before the first page.
    QVERIFY(StreamEnergyReport(*f.wf, sink));
    QCOMPARE(sink.announced, 8);
    QVERIFY(sink.finished);
    QStringList expected;
    for (int page = 1; page <= 8; ++page)
        expected << QStringLiteral("Page %1 of 8 ").arg(page);
    QCOMPARE(sink.footers, expected);
    // The chart pictures were scratch files: neither they nor a passing
    // file of theirs stays in the temporary folder.
    const QDir temp(f.state.TempFolder);
    // The trailing * and QDir::Hidden widen the match to hidden names or names with a suffix.
    QCOMPARE(temp.entryList({QStringLiteral("*HE.BMP*")}, QDir::Files | QDir::Hidden),
             QStringList());

    // A sink that stops the run ends it there.
    FooterSink stopping;
    // addPage returns false on the third page, so the run returns false with three footers and
    // finish is never called.
    stopping.stopAfter = 3;
    QVERIFY(!StreamEnergyReport(*f.wf, stopping));
    QCOMPARE(stopping.footers.size(), 3);
    QVERIFY(!stopping.finished);
    // The run after it counts afresh.
    QCOMPARE(RunEnergyReport(*f.wf).pages.size(), std::size_t(8));
}

QTEST_MAIN(TestEnergyReport)
#include "tst_energyreport.moc"
