/*
 * Runs the project report over the systems in SystemOrder and sends its pages to a sink. run calls
 * runPasses twice: first without a sink, only to count pages, then with the sink and that total so
 * "[TotalPages#]" can be filled in. In each pass, EnergyReportBeforePrint prepares every layout
 * object (pictures, text rules, page selection). Text fields written as [ArrayDS."name"] are
 * resolved through EnergyReportGetValue, which loads, calculates and charts the system at the
 * current record the first time one of its fields is asked for. The callbacks share m_record,
 * m_passed, m_loaded and m_pageOn, and these decide when the loop ends; chart pictures pass
 * through BMP files in the temporary folder.
 */
#include "report/energyreport.h"

#include "calc/systemtype.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "files/programoptions.h"
#include "report/barchartpainter.h"
#include "report/reportartwork.h"
#include "report/spectrumchart.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/recalculation.h"
#include "workflow/systemname.h"
#include "workflow/systemrecordtransfer.h"
#include "workflow/systemslist.h"
#include "workflow/workflow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace quillon {

namespace {

// Indexes into m_pageOn, one per layout page in layout order.
enum PageIndex { kPage1, kPage2, kPage3, kPage4, kPage5 };

// Chart picture files: 720 x 388 pixels, 32 bits, 300 dots per inch.
const QSize kChartPixels{720, 388};
// 300 dots per inch divided by 0.0254 metres per inch gives about 11811 dots per metre.
constexpr int kDotsPerMetre300Dpi = 11811;

// Bare names, placed in the state's TempFolder by tempFile; the current and voltage totals at the
// PCC in force.
const QString kCurrentTotalFile = QStringLiteral("001HE.BMP");
const QString kVoltageTotalFile = QStringLiteral("002HE.BMP");

// A scratch file: written under a passing name and renamed over the old
// one, so a reader never sees half a picture and a failed write keeps the
// previous file. Not synced to disk: the report reads it back at once.
void saveChart(const BarChart& chart, const QString& path, const NumberFormat& format)
{
    // The picture is encoded to BMP in memory first, so a failed encoding returns before any file
    // is touched and the old file stays.
    QImage image = RenderBarChart(chart, kChartPixels, format);
    image.setDotsPerMeterX(kDotsPerMetre300Dpi);
    image.setDotsPerMeterY(kDotsPerMetre300Dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return;
    // The passing name is the target path with ".part" appended, in the same folder, so the rename
    // stays within one directory.
    const QString passing = path + QStringLiteral(".part");
    QFile file(passing);
    // Opening, writing every byte and flushing must all succeed; a short write counts as a
    // failure.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // On any failure, including a failed rename, only the passing file is removed and the file at
    // `path` is left as it was.
    if (!written || file.error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(passing).constData(), QFile::encodeName(path).constData()) !=
            0)
        QFile::remove(passing);
}

// The picture file loaded into the object: shown when it loads, hidden when
// it exists but cannot be loaded. Returns false when the file is missing.
bool loadPicture(LayoutObject& object, const QString& path)
{
    // An empty path is how setSystemPicture signals that no graph belongs to a slot; it is treated
    // like a missing file.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QImage image(path);
    object.image = image;
    // An unreadable file gives a null image, so the object is hidden but true is still returned;
    // callers hide the object themselves only on false.
    object.visible = !image.isNull();
    return true;
}

} // namespace

QString MotorDataText(double perUnitPower, int quantity, bool powerUnitKw,
                      const NumberFormat& format)
{
    // Example: 2 units of 75 give a total of 150; it rounds to 150, below 1000, so "150.0" with
    // one decimal. The per-unit power always gets one decimal.
    const double total = double(quantity) * perUnitPower;
    // The choice is made on the rounded total: 999.96 rounds to 1000, so it is shown without
    // decimals.
    const int decimals = RoundHalfUp(total) < 1000 ? 1 : 0;
    const QString unit = powerUnitKw ? QStringLiteral("kW") : QStringLiteral("HP");
    QString text = FormatNumber(total, decimals, format) +
                   (powerUnitKw ? QStringLiteral(" kW") : QStringLiteral("HP"));
    // With one unit, or a quantity of zero or below, only the total is shown.
    if (quantity > 1)
        text += QStringLiteral(" (%1 x ").arg(quantity) + FormatNumber(perUnitPower, 1, format) +
                unit + QLatin1Char(')');
    return text;
}

EnergyReport::EnergyReport(Workflow& wf) : m_wf(wf) {}

void EnergyReport::resetRunState()
{
    // -1 matches no system, so the first field fetched after a reset always loads its system.
    m_passed = 0;
    m_loaded = -1;
}

void EnergyReport::ArrayDSFirst()
{
    // The data-source start callback only resets the counters; runPasses sets m_record itself.
    resetRunState();
}

bool EnergyReport::pcc1InForce() const
{
    return m_wf.state().Pcc1Enabled;
}

// An out-of-range record gives system 0; EnergyReportGetValue checks that index before using it.
int EnergyReport::systemAtRecord() const
{
    if (m_record < 0 || m_record >= kMaxSystems)
        return 0;
    return m_wf.state().SystemOrder[std::size_t(m_record)];
}

bool EnergyReport::ArrayDSCheckEOF()
{
    const GlobalState& state = m_wf.state();
    // Only the system at the current record is checked, once per call; each skip advances both the
    // record and the passed count.
    const int system = systemAtRecord();
    // The automatic transformer-load system is left out unless asked for.
    if (!m_wf.programOptions().showAutoLoadSystem && IsValidSystemIndex(state, system) &&
        state.SystemTable[std::size_t(system)].AutoLoad == 1) {
        ++m_record;
        ++m_passed;
    }
    // m_passed counts skipped systems as well as loaded ones, so the run ends after SystemCount of
    // them.
    return m_passed >= state.SystemCount;
}

bool EnergyReport::run(ReportPageSink& sink)
{
    // The counting pass has no sink and returns the number of pages, which the real pass writes
    // into every "[TotalPages#]".
    const int total = runPasses(nullptr, 0);
    // The paper size is the default of ReportDocument. A -1 from runPasses means the sink refused
    // a page; the short circuit then skips finish.
    return sink.begin(ReportDocument{}.paperMm, total) && runPasses(&sink, total) >= 0 &&
           sink.finish();
}

ReportDocument EnergyReport::prepare()
{
    // The result of run is ignored, so a stopped run still yields the pages collected so far.
    DocumentSink sink;
    run(sink);
    return std::move(sink.document);
}

int EnergyReport::runPasses(ReportPageSink* sink, int totalPages)
{
    m_counting = sink == nullptr;
    m_choices = ReadReportChoices(m_wf.form());
    // Every run starts from the design state with all pages marked.
    std::vector<LayoutPage> layout = EnergyReportLayout();
    // Saved so the counting pass can restore it; derivePageSelection sets the flag while objects
    // are prepared.
    const bool graphPagePrinted = m_graphPagePrinted;
    // Pages are only switched off after this, by the objects prepared in this run; the marks are
    // not reset between passes.
    m_pageOn.fill(true);
    m_record = 0;
    ArrayDSFirst();

    // Today's date in the state's short date format, for "[Date]".
    const QString today =
        QDate::currentDate().toString(m_wf.state().FormatSettings.shortDateFormat);
    const QString total = QString::number(totalPages);
    int pageCount = 0;
    while (!ArrayDSCheckEOF()) {
        // Kept to tell whether this pass reached any system.
        const int passedBefore = m_passed;
        for (std::size_t p = 0; p < layout.size(); ++p) {
            // The mark is read when the page starts, so changes made by this page's objects affect
            // only later pages and passes.
            if (!m_pageOn[p])
                continue;
            ReportPage page;
            page.name = layout[p].name;
            // Pages are numbered across the whole run, counting only pages that were started.
            const int pageNumber = ++pageCount;
            for (LayoutObject& object : layout[p].objects) {
                // The preparation runs in the counting pass too, so page selection and text rules
                // take the same course; only the picture setup is skipped there.
                EnergyReportBeforePrint(object);
                if (!object.visible)
                    continue;
                // Resolving the fields makes the systems count as passed, as in the real run,
                // while nothing is added to the page.
                if (m_counting) {
                    // Only the fields matter: they load the systems.
                    if (object.kind == LayoutObject::Kind::Text)
                        resolveExpressions(object.text);
                    continue;
                }
                switch (object.kind) {
                case LayoutObject::Kind::Line:
                    // A line from the top-left to the bottom-right corner of the object's
                    // millimetre rectangle, 0.3 wide.
                    page.lines.push_back(
                        ReportLine{QLineF(object.mm.topLeft(), object.mm.bottomRight()), 0.3,
                                   object.color, object.name});
                    break;
                case LayoutObject::Kind::Picture:
                    // A picture object without an image adds nothing to the page.
                    if (!object.image.isNull())
                        page.pictures.push_back(
                            ReportPicture{object.mm, object.image, object.name});
                    break;
                case LayoutObject::Kind::Text: {
                    ReportText text;
                    text.mm = object.mm;
                    // ArrayDS fields are resolved before the page placeholders are replaced.
                    text.text = resolveExpressions(object.text)
                                    .replace(QStringLiteral("[Page#]"), QString::number(pageNumber))
                                    .replace(QStringLiteral("[TotalPages#]"), total)
                                    .replace(QStringLiteral("[Date]"), today);
                    text.pointSize = object.pointSize;
                    text.bold = object.bold;
                    text.underline = object.underline;
                    text.color = object.color;
                    text.fill = object.fill;
                    text.align = Qt::Alignment(object.align);
                    text.name = object.name;
                    text.table = object.table;
                    page.texts.push_back(std::move(text));
                    break;
                }
                }
            }
            // In the counting pass the sink is null, so only the real pass can be stopped here;
            // m_counting is cleared before leaving.
            if (sink && !sink->addPage(page)) {
                m_counting = false;
                return -1;
            }
        }
        // A pass that reached no system still counts, so a choice of pages
        // without system fields cannot run for ever.
        if (m_passed == passedBefore)
            ++m_passed;
        // One record per pass moves on to the next system in SystemOrder; ArrayDSCheckEOF may
        // already have moved past a skipped one.
        ++m_record;
    }
    // The counting pass leaves the run state as it found it.
    if (m_counting)
        m_graphPagePrinted = graphPagePrinted;
    m_counting = false;
    return pageCount;
}

QString EnergyReport::resolveExpressions(const QString& text)
{
    // Matches [ArrayDS."name"] and captures the name, which may contain no double quote.
    static const QRegularExpression field(QStringLiteral("\\[ArrayDS\\.\"([^\"]*)\"\\]"));
    // Text without the marker is returned unchanged and fetches no system.
    if (!text.contains(QStringLiteral("[ArrayDS.")))
        return text;
    QString out;
    qsizetype last = 0;
    // Text between matches is copied as it is; an "[ArrayDS." that does not fit the pattern stays
    // as literal text.
    for (const QRegularExpressionMatch& match : field.globalMatch(text)) {
        out += text.mid(last, match.capturedStart() - last);
        // The fetch may load and calculate a system through loadSystem.
        out += EnergyReportGetValue(match.captured(1));
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

void EnergyReport::derivePageSelection(const QString& objectName)
{
    // Summary only: the passed count jumps to SystemCount, so this is the last pass, and only page
    // 1 stays on.
    if (m_choices.summaryOnly) {
        m_passed = m_wf.state().SystemCount;
        m_pageOn = {true, false, false, false, false};
        return;
    }
    const auto& g = m_choices.graphs;
    // Graphs 1 and 2 are the total current and voltage graphs (setTotalPicture reads them); with
    // neither checked, page 2 is off.
    if (!g[1] && !g[2])
        m_pageOn[kPage2] = false;
    // The first time the total-current picture is prepared sets the flag; in later passes the same
    // object turns page 2 off, so it prints once per run.
    if (objectName == QLatin1String("PICTURE_HARMONIC_CURRENT")) {
        if (m_graphPagePrinted)
            m_pageOn[kPage2] = false;
        else
            m_graphPagePrinted = true;
    }
    // Every prepared object turns page 1 off, so it prints only in the first pass, where it is
    // already on when it starts.
    m_pageOn[kPage1] = false;
    m_pageOn[kPage3] = m_choices.systemData || !m_choices.chartPages;
    // The system graphs G3..G6 checked. Example: G3, G5 and G6 give 3, so with chart pages chosen
    // both pages 4 and 5 print; one or two checked give page 4 alone.
    const int systemGraphs = int(g[3]) + int(g[4]) + int(g[5]) + int(g[6]);
    m_chartPageA = m_choices.chartPages && systemGraphs >= 1;
    m_chartPageB = m_choices.chartPages && systemGraphs >= 3;
    m_pageOn[kPage4] = m_chartPageA;
    m_pageOn[kPage5] = m_chartPageB;
}

QString EnergyReport::tempFile(const QString& name) const
{
    return QDir(m_wf.state().TempFolder).filePath(name);
}

BarChart EnergyReport::reportChart(const PccResult& point, SpectrumQuantity quantity, int pcc,
                                   const QString& systemName) const
{
    // The real-values option drives both the chart values and its title.
    const bool realValues = m_wf.options().realValueCharts;
    BarChart chart = SpectrumChart(point, quantity,
                                   ChartOptions{realValues, m_wf.options().fundamentalInScaling});
    chart.title = SpectrumChartTitle(quantity, pcc, realValues);
    chart.subtitle = SpectrumChartSubtitle(m_wf.form().text(Field::ProjectName), systemName);
    return chart;
}

void EnergyReport::writeTotalGraphs()
{
    const GlobalState& state = m_wf.state();
    // PCC 1 when PCC1 is enabled in the state, otherwise PCC 2, with its project-wide result.
    const int pcc = pcc1InForce() ? 1 : 2;
    const PccResult& point = pcc == 1 ? state.Results.Project.Pcc1 : state.Results.Project.Pcc2;
    // Both total charts are subtitled with kTotalSystemName instead of a system's name.
    saveChart(reportChart(point, SpectrumQuantity::Current, pcc, kTotalSystemName),
              tempFile(kCurrentTotalFile), state.FormatSettings);
    saveChart(reportChart(point, SpectrumQuantity::Voltage, pcc, kTotalSystemName),
              tempFile(kVoltageTotalFile), state.FormatSettings);
}

void EnergyReport::writeSystemGraphs()
{
    const GlobalState& state = m_wf.state();
    const SystemContribution& system = state.Results.System;
    // m_loaded is checked before it indexes the table; with no valid system loaded, no note is
    // added.
    const bool linear = IsValidSystemIndex(state, m_loaded) &&
                        state.SystemTable[std::size_t(m_loaded)].ATP == kAtpLinearLoad;
    // Files 003/004 hold PCC1 and 005/006 hold PCC2, current then voltage, as setSystemPicture
    // expects.
    const struct
    {
        const PccResult& point;
        int pcc;
        SpectrumQuantity quantity;
        const char* file;
    } charts[] = {
        {system.Pcc1, 1, SpectrumQuantity::Current, "003HE.BMP"},
        {system.Pcc1, 1, SpectrumQuantity::Voltage, "004HE.BMP"},
        {system.Pcc2, 2, SpectrumQuantity::Current, "005HE.BMP"},
        {system.Pcc2, 2, SpectrumQuantity::Voltage, "006HE.BMP"},
    };
    for (const auto& c : charts) {
        BarChart chart = reportChart(c.point, c.quantity, c.pcc, m_systemName);
        // A linear-load system gets the note on all four charts.
        if (linear)
            chart.note = QStringLiteral("Linear load: fundamental only, no harmonics");
        saveChart(chart, tempFile(QString::fromLatin1(c.file)), state.FormatSettings);
    }
}

void EnergyReport::setTotalPicture(LayoutObject& object)
{
    // The total charts are written again each time a total picture object is prepared, which
    // happens only in the real pass.
    writeTotalGraphs();
    const bool current = m_choices.graphs[1];
    const bool voltage = m_choices.graphs[2];
    if (object.name == QLatin1String("PICTURE_HARMONIC_CURRENT")) {
        // Without the current graph the voltage graph takes the upper area.
        const QString file = current ? kCurrentTotalFile : voltage ? kVoltageTotalFile : QString();
        if (file.isEmpty())
            object.visible = false;
        else
            loadPicture(object, tempFile(file)); // a missing file keeps the previous state
        return;
    }
    // The lower object shows the voltage total only when both graphs are checked, and is hidden
    // when that file is missing.
    if (!(current && voltage) || !loadPicture(object, tempFile(kVoltageTotalFile)))
        object.visible = false;
}

void EnergyReport::setSystemPicture(LayoutObject& object, int slot)
{
    // The checked system graphs G3..G6 fill the slots in order.
    const bool pcc1 = pcc1InForce();
    QStringList files;
    // With PCC1 in force, G5 and G6 reuse the PCC1 files 003 and 004; otherwise they take the PCC2
    // files 005 and 006.
    const char* names[] = {"003HE.BMP", "004HE.BMP", pcc1 ? "003HE.BMP" : "005HE.BMP",
                           pcc1 ? "004HE.BMP" : "006HE.BMP"};
    // Example: with PCC2, G4 and G6 checked give [004HE, 006HE]; slot 2 loads 006HE, slot 3 finds
    // no file and is hidden.
    for (int g = 3; g <= 6; ++g)
        if (m_choices.graphs[std::size_t(g)])
            files << QString::fromLatin1(names[g - 3]);
    // Slots count from 1.
    const QString file = slot <= files.size() ? files[slot - 1] : QString();
    if (!loadPicture(object, file.isEmpty() ? QString() : tempFile(file)))
        object.visible = false;
}

void EnergyReport::EnergyReportBeforePrint(LayoutObject& object)
{
    // Keeps the event loop running while each object is prepared.
    QCoreApplication::processEvents();
    const QString& name = object.name;
    if (name == QLatin1String("PICTURE_HARMONIC_CURRENT") ||
        name == QLatin1String("PICTURE_HARMONIC_VOLTAGE")) {
        if (!m_counting)
            setTotalPicture(object);
    } else if (name.startsWith(QLatin1String("HARMONIC_PICTURE"))) {
        if (!m_counting)
            setSystemPicture(object, name.mid(16).toInt());
    } else if (!name.isEmpty()) {
        // The result is not used; objects without a rule stay as designed.
        applyTextRule(object);
    }
    // Page selection is worked out again after every object, unnamed ones included.
    derivePageSelection(name);
}

void EnergyReport::loadSystem(int index)
{
    WorkflowContext& ctx = m_wf.context();
    // Once a system is loaded, page 2 stays off for the rest of the run.
    m_pageOn[kPage2] = false;
    m_systemName = SystemDisplayName(m_wf.state(), index);
    m_loaded = index;
    // The counting pass marks the system as loaded and passed, so later fields of the same system
    // do not load it again, but nothing is calculated and fields read whatever results the state
    // already holds.
    if (m_counting) {
        ++m_passed;
        return;
    }
    // The record is copied into the editing system and calculated; the charts are then written
    // from state.Results.System.
    Transfer_Record_To_System(ctx, index);
    // The calculation and its display run twice, as the results page does.
    for (int round = 0; round < 2; ++round) {
        Calculate_Single_System(ctx, index);
        runHook(m_wf.shell().ShowSystemResults, index);
    }
    writeSystemGraphs();
    ++m_passed;
}

QString EnergyReport::EnergyReportGetValue(const QString& field)
{
    QCoreApplication::processEvents();
    // The system comes from the current record, so every field in one pass reads the same system.
    const int system = systemAtRecord();
    if (!IsValidSystemIndex(m_wf.state(), system))
        return {};
    // Loading happens only when the record's system differs from the last one loaded; further
    // fields reuse its results.
    if (system != m_loaded)
        loadSystem(system);
    return systemField(field);
}

bool StreamEnergyReport(Workflow& wf, ReportPageSink& sink)
{
    EnergyReport report(wf);
    // The order matters: flag cleared, SystemOrder rebuilt, then the run state reset before the
    // run reads them.
    report.clearGraphPagePrinted();
    wf.systems().BuildSystemOrder();
    report.resetRunState();
    // The picture files are removed below whether or not the run completed.
    const bool completed = report.run(sink);
    // The pictures are in the pages now; their files were only the way there
    // and do not stay in the temporary folder.
    for (const char* name :
         {"001HE.BMP", "002HE.BMP", "003HE.BMP", "004HE.BMP", "005HE.BMP", "006HE.BMP"})
        QFile::remove(QDir(wf.state().TempFolder).filePath(QString::fromLatin1(name)));
    return completed;
}

ReportDocument RunEnergyReport(Workflow& wf)
{
    DocumentSink sink;
    // Whether the run completed is not reported; the document holds the pages the sink received.
    StreamEnergyReport(wf, sink);
    return std::move(sink.document);
}

} // namespace quillon
