/*
 * Shows the project's total current and voltage spectra at the two PCCs, one chart per tab, and
 * prints the active tab on a landscape page. The constructor builds the tabs, the note and the
 * button bar, and binds the whole view's visibility to its form control. showTotalGraphs fills
 * every panel from the workflow's results and options and decides which tabs appear.
 * printActivePage copies the chart shown on the active tab, adds a title and subtitle, and paints
 * the copy; printWithDialog asks for a printer first.
 */
#include "ui/graphview.h"

#include "core/globalstate.h"
#include "core/parameterlist.h"
#include "report/barchartpainter.h"
#include "ui/chartpanel.h"
#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/resultlabels.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

namespace W = WizardField;

namespace {

// Tabs in the order the print command counts them.
constexpr std::array<const char*, 4> kTabCaptions{"PCC1 Harmonic Current", "PCC1 Harmonic Voltage",
                                                  "PCC2 Harmonic Current", "PCC2 Harmonic Voltage"};

} // namespace

GraphView::GraphView(Workflow& workflow, FormBinder& binder, QWidget* parent)
    : QWidget(parent), m_workflow(workflow)
{
    // The object name is the form field, and the last line of the constructor binds this view's
    // visibility to it.
    setObjectName(W::GraphPanel2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Harmonic Graphs Total System"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.45);
    font.setBold(true);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color: #17365d; padding: 4px 8px 6px 8px;"));
    layout->addWidget(heading);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("GraphTabs"));
    // Tab index equals panel index: 0 and 1 are PCC1 current and voltage, 2 and 3 are PCC2.
    // showTotalGraphs and printActivePage both rely on this order.
    for (std::size_t tab = 0; tab < kTabCaptions.size(); ++tab) {
        const QString caption = QString::fromLatin1(kTabCaptions[tab]);
        auto* page = new QWidget(m_tabs);
        auto* pageLayout = new QVBoxLayout(page);
        m_panels[tab] = new ChartPanel(caption, true, page);
        pageLayout->addWidget(m_panels[tab]);
        m_tabs->addTab(page, caption);
    }
    // Stretch factor 1 gives the tabs all spare height; the heading, note and bar keep their
    // natural size.
    layout->addWidget(m_tabs, 1);

    m_note = new QLabel(
        QStringLiteral("Note: Total system and IEEE-519 compliance calculation includes "
                       "pre-existing system defined under Step 2. Pre-existing system is not "
                       "taken into account for IEC compliance."),
        this);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: #4a5568; padding: 0 8px;"));
    layout->addWidget(m_note);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(barButton(binder, W::btnGraphPrint, QStringLiteral("Print graph"), this));
    bar->addWidget(
        barButton(binder, W::btnGraphGoBack, QStringLiteral("Go back to previous screen"), this));
    layout->addLayout(bar);
    binder.bindVisible(W::GraphPanel2, this);
}

void GraphView::showTotalGraphs()
{
    const GlobalState& state = m_workflow.state();
    const WorkflowOptions& options = m_workflow.options();
    const ChartOptions chartOptions{options.realValueCharts, options.fundamentalInScaling};
    const std::array<const PccResult*, 2> points{&state.Results.Project.Pcc1,
                                                 &state.Results.Project.Pcc2};
    const std::array<int, 2> resolutions{options.pcc1Resolution, options.pcc2Resolution};
    // Point p fills panels 2p and 2p+1. For example, p = 1 (PCC2) fills panels 2 and 3.
    for (std::size_t p = 0; p < points.size(); ++p) {
        const PccResult& point = *points[p];
        ChartPanel* current = m_panels[2 * p];
        ChartPanel* voltage = m_panels[2 * p + 1];
        // Both fundamental texts are emptied before the charts are replaced and set again after
        // them.
        current->setFundamentalText({});
        voltage->setFundamentalText({});
        current->setChart(SpectrumChart(point, SpectrumQuantity::Current, chartOptions),
                          resolutions[p], state.FormatSettings);
        voltage->setChart(SpectrumChart(point, SpectrumQuantity::Voltage, chartOptions),
                          resolutions[p], state.FormatSettings);
        // The current is formatted with one decimal and the unit "A". The voltage text takes
        // element 1 of VoltageV.
        current->setFundamentalText(FundamentalCurrentText(
            formatFigure(state, double(point.FundamentalA), 1), QStringLiteral("A")));
        voltage->setFundamentalText(
            FundamentalVoltageText(double(point.VoltageV[1]), state.FormatSettings));
    }
    // The PCC1 tabs belong to a dedicated facility transformer only.
    m_tabs->setTabVisible(0, state.Pcc1Enabled);
    m_tabs->setTabVisible(1, state.Pcc1Enabled);
    // When PCC1 is hidden, tab 2 (PCC2 current) becomes the current tab, so a hidden tab is never
    // the one shown.
    m_tabs->setCurrentIndex(state.Pcc1Enabled ? 0 : 2);
    // The note appears only when the parameters give a pre-existing system.
    m_note->setVisible(PreExistingSystemGiven(state.Parameters));
}

void GraphView::printActivePage(QPrinter& printer)
{
    const int tab = m_tabs->currentIndex();
    // currentIndex is -1 when there are no tabs, and then nothing is printed.
    if (tab < 0)
        return;
    // Set here as well, so printTo-style callers that pass their own printer still get landscape.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    // If the painter cannot begin on the printer, the method returns without output.
    if (!painter.isActive())
        return;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QFont font = painter.font();
    font.setPointSizeF(10.0);
    painter.setFont(font);
    // On paper the chart says what it shows and whose it is.
    BarChart chart = m_panels[std::size_t(tab)]->chartWidget()->chart();
    chart.title =
        SpectrumChartTitle(chart.quantity, tab < 2 ? 1 : 2, m_workflow.options().realValueCharts);
    chart.subtitle =
        SpectrumChartSubtitle(m_workflow.form().text(Field::ProjectName), kTotalSystemName);
    BarChartStyle style = ChartStyleFor(chart.quantity);
    // A white background on paper, whatever style the screen uses.
    style.background = Qt::white;
    PaintBarChart(painter, QRectF(QPointF(0, 0), page.size()), chart,
                  m_workflow.state().FormatSettings, style);
}

void GraphView::printWithDialog()
{
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // Cancelling the dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        printActivePage(printer);
}

} // namespace quillon
