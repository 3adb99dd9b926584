/*
 * Builds the Step 3 wizard page, which holds two views whose visibility comes from form fields:
 * the project overview and the Add System view. The overview pairs a SystemsTreeView with detail
 * tabs for main data, harmonic contribution, harmonic data, navigation help and category
 * summaries. Tab selections are mirrored with the form in both directions, and a shared flag stops
 * binder-driven changes from being written back. On each results update the contribution labels,
 * the mini charts, the per-point spectrum charts and the tables are refilled from
 * GlobalState::Results. Labels and buttons are bound by field name through FormBinder, and
 * callbacks hold the Workflow by reference.
 */
#include "core/globalstate.h"
#include "report/spectrumchart.h"
#include "ui/chartpanel.h"
#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/resultlabels.h"
#include "ui/steppages.h"
#include "ui/systemstreeview.h"
#include "ui/wizardarea.h"
#include "ui/wizardartwork.h"
#include "workflow/addsystemview.h"
#include "workflow/inputform.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>

namespace quillon {

namespace L = SystemsListField;
namespace A = AddSystemField;

namespace {

// The number of harmonic orders listed per spectrum table, orders 1 through 50. It sets the
// table's row count and the loop bound in showSpectrum.
constexpr int kHarmonicOrders = 50;

// When asked, the bold font is set before the binding is made. The parent owns the label.
QLabel* boundLabel(FormBinder& binder, const QString& name, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    bindColoredLabel(binder, name, label);
    return label;
}

// The button is bound under name and then takes name as its object name, so findChild with the
// field name reaches it.
QPushButton* boundButton(FormBinder& binder, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    binder.bindButton(name, button);
    button->setObjectName(name);
    return button;
}

// Entering a field tells the Add System view (it compares on leaving).
class EnterWatcher : public QObject
{
public:
    // Parenting the watcher to the watched widget deletes it along with that widget.
    EnterWatcher(QWidget* watched, std::function<void()> entered)
        : QObject(watched), m_entered(std::move(entered))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returns false for every event, so focus and input still reach the field. The callback runs
    // on each focus-in, whether it comes from the mouse, the Tab key or code.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_entered();
        return false;
    }

private:
    std::function<void()> m_entered;
};

// Summary tab for a category: the number of systems and the installed power with its unit, all as
// bound labels. Column 3 and row 2 stretch, so the figures stay packed at the top left.
QWidget* categoryPage(FormBinder& binder, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    grid->addWidget(fieldCaption(QStringLiteral("Number of systems:"), nullptr, page), 0, 0);
    QLabel* systems = boundLabel(binder, L::lblCategorySystemsValue, page, true);
    systems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(systems, 0, 1);
    grid->addWidget(fieldCaption(QStringLiteral("Installed power:"), nullptr, page), 1, 0);
    QLabel* power = boundLabel(binder, L::lblCategoryPowerValue, page, true);
    power->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(power, 1, 1);
    grid->addWidget(boundLabel(binder, L::lblCategoryPowerUnit, page), 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* mainDataPage(FormBinder& binder, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    int row = 0;
    // Appends one caption, value and unit row at the current row, then advances the row. An empty
    // unit name skips the unit label, as for identification, count and catalog.
    const auto addRow = [&](QWidget* caption, const QString& value, const QString& unit) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(boundLabel(binder, value, page, true), row, 1);
        if (!unit.isEmpty())
            grid->addWidget(boundLabel(binder, unit, page), row, 2);
        ++row;
    };
    addRow(fieldCaption(QStringLiteral("System identification:"), nullptr, page),
           L::lblSystemIdentificationValue, {});
    // The reactor rows show and hide with their row panels.
    const auto reactorRow = [&](const QString& caption, const QString& rowPanel,
                                const QString& value) {
        // The value is bound with a plain text setter. Caption and value both take their
        // visibility from the row panel field, so hiding that panel in the form removes the whole
        // row.
        QLabel* captionLabel = fieldCaption(caption, nullptr, page);
        auto* valueText = new QLabel(page);
        QFont font = valueText->font();
        font.setBold(true);
        valueText->setFont(font);
        valueText->setObjectName(value);
        FormModel& form = binder.form();
        binder.bindCustom(value, valueText,
                          [valueText, &form, value] { valueText->setText(form.text(value)); });
        binder.bindVisible(rowPanel, captionLabel);
        binder.bindVisible(rowPanel, valueText);
        grid->addWidget(captionLabel, row, 0);
        grid->addWidget(valueText, row, 1);
        ++row;
    };
    reactorRow(QStringLiteral("AC line reactor:"), L::lblAcLineReactor, L::lblAcLineReactorValue);
    reactorRow(QStringLiteral("DC-link choke / bus reactor:"), L::lblDcLinkChokeBusReactor,
               L::lblDcLinkChokeBusReactorValue);
    // The caption text comes from the shared motor power caption field, the same one the Add
    // System view uses for its power field.
    auto* powerCaption = new QLabel(page);
    binder.bindLabel(WizardField::lblMotorPowerCaption, powerCaption);
    addRow(powerCaption, L::lblMotorPowerValue, L::lblMotorPowerUnit);
    addRow(boundLabel(binder, L::lblEfficiency, page), L::lblEfficiencyValue, L::lblEfficiencyUnit);
    addRow(fieldCaption(QStringLiteral("Number of systems:"), nullptr, page),
           L::lblNumberOfSystemsValue, {});
    addRow(fieldCaption(QStringLiteral("Catalog number:"), nullptr, page), L::lblCatalogValue, {});
    grid->setColumnStretch(3, 1);
    // Stretching the first unused row keeps all rows at the top.
    grid->setRowStretch(row, 1);
    return page;
}

// Packs the two chart display options. They are read afresh on every call, so a changed option
// shows on the next redraw.
ChartOptions chartOptions(Workflow& wf)
{
    return {wf.options().realValueCharts, wf.options().fundamentalInScaling};
}

// The verdict rows of one point on the contribution page.
struct ContributionVerdicts
{
    QLabel* special = nullptr;
    QLabel* general = nullptr;
    QLabel* dedicated = nullptr;
    QLabel* iec = nullptr;
};

// Every widget of the contribution tab that showContribution writes, gathered so the results
// callback can still reach them after contributionPage returns.
struct ContributionLabels
{
    QLabel* type = nullptr;
    QLabel* load = nullptr;
    QLabel* loadUnit = nullptr;
    QLabel* frequency = nullptr;
    QLabel* diagram = nullptr;
    mutable int diagramForPcc1 = -1; // the supply the diagram shows: 1 dedicated, 0 common
    QLabel* pcc1Heading = nullptr;
    QLabel* pcc2Heading = nullptr;
    PointLabels pcc1;
    PointLabels pcc2;
    SupplyLabels utility;
    SupplyLabels user;
    ContributionVerdicts verdicts1;
    ContributionVerdicts verdicts2;
    QList<QWidget*> pcc1Captions; // the compliance captions that belong to PCC1
};

// A value label from valueLabel that also carries an object name, so it can be found by that name.
QLabel* namedValue(QWidget* parent, const QString& name)
{
    QLabel* label = valueLabel(parent);
    label->setObjectName(name);
    return label;
}

// Writes the latest results into the contribution tab: the system type, both points, both
// supplies, the frequency with no decimals, then four verdicts per point.
void showContribution(const GlobalState& state, const ContributionLabels& c)
{
    const CalcResults& r = state.Results;
    c.type->setText(r.SystemTypeDescription);
    showPoint(state, r.System.Pcc1, double(r.System.Pcc1.VoltageThd), c.pcc1);
    showPoint(state, r.System.Pcc2, double(r.System.Pcc2.VoltageThd), c.pcc2);
    showSupply(state, true, c.utility);
    showSupply(state, false, c.user);
    c.frequency->setText(formatFigure(state, double(state.Supply.sourceFrequencyHz), 0));
    const auto verdicts = [](const PccResult& point, const ContributionVerdicts& v) {
        showVerdict(v.special, point.SpecialOk, false);
        showVerdict(v.general, point.GeneralOk, false);
        showVerdict(v.dedicated, point.DedicatedOk, false);
        showVerdict(v.iec, point.IecOk, false);
    };
    verdicts(r.System.Pcc1, c.verdicts1);
    verdicts(r.System.Pcc2, c.verdicts2);
    // CurrentSystem indexes SystemTable directly, and only 1 through SystemCount is accepted.
    // Outside that range, the load and its unit keep their previous text.
    const int index = state.CurrentSystem;
    if (index >= 1 && index <= state.SystemCount) {
        const SystemRecord& s = state.SystemTable[std::size_t(index)];
        // Installed power is count times unit power. For example, NSY 3 and MotorKW 15 give 45,
        // shown as kW with no decimals. With HP units, MHP is used instead.
        const double power =
            state.PowerUnitKW ? double(s.NSY) * double(s.MotorKW) : double(s.NSY) * double(s.MHP);
        c.load->setText(formatFigure(state, power, 0));
        c.loadUnit->setText(state.PowerUnitKW ? QStringLiteral("kW") : QStringLiteral("HP"));
    }

    // Only the point in force is shown: with a dedicated facility transformer
    // PCC1, otherwise PCC2; the diagram shows the supply of either.
    const bool pcc1 = state.Pcc1Enabled;
    // The pixmap is rebuilt only when the supply changes. The initial -1 in diagramForPcc1 makes
    // the first call always draw.
    if (c.diagramForPcc1 != int(pcc1)) {
        c.diagramForPcc1 = int(pcc1);
        c.diagram->setPixmap(supplyDiagram(c.diagram->devicePixelRatioF(), pcc1));
        c.diagram->setAccessibleName(pcc1 ? QStringLiteral("Supply with a dedicated facility "
                                                           "transformer")
                                          : QStringLiteral("Supply with a common service "
                                                           "transformer"));
    }
    // The PCC1 list also carries its compliance captions, heading and verdicts, and the PCC2 list
    // its heading and verdicts. Exactly one list is passed true to coverColumn: the PCC1 list when
    // PCC1 is not in force, the PCC2 list when it is.
    QList<QWidget*> first = c.pcc1.column + c.utility.column + c.pcc1Captions;
    first << c.pcc1Heading << c.verdicts1.special << c.verdicts1.general << c.verdicts1.dedicated
          << c.verdicts1.iec;
    QList<QWidget*> second = c.pcc2.column + c.user.column;
    second << c.pcc2Heading << c.verdicts2.special << c.verdicts2.general << c.verdicts2.dedicated
           << c.verdicts2.iec;
    coverColumn(first, !pcc1);
    coverColumn(second, pcc1);
}

QWidget* contributionPage(Workflow& wf, FormBinder& binder, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    // Shared so the results callback owns the label set after this function returns. The labels
    // themselves belong to page.
    auto c = std::make_shared<ContributionLabels>();

    auto* top = new QHBoxLayout;
    c->type = new QLabel(page);
    c->type->setObjectName(QStringLiteral("lblContributionSystemTypeValue"));
    QFont bold = c->type->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    c->type->setFont(bold);
    c->type->setWordWrap(true);
    top->addWidget(c->type, 1);
    top->addWidget(fieldCaption(QStringLiteral("Load:"), nullptr, page));
    c->load = namedValue(page, QStringLiteral("lblContributionLoadValue"));
    c->load->setMinimumWidth(0);
    top->addWidget(c->load);
    c->loadUnit = unitLabel(QString(), page);
    c->loadUnit->setObjectName(QStringLiteral("lblContributionLoadUnits"));
    top->addWidget(c->loadUnit);
    layout->addLayout(top);

    c->diagram = new QLabel(page);
    c->diagram->setObjectName(QStringLiteral("UtilityDiagram"));
    c->diagram->setFixedSize(kSupplyDiagramSize);
    layout->addWidget(c->diagram, 0, Qt::AlignLeft);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    c->pcc1Heading = new QLabel(QStringLiteral("<b>PCC1</b>"), page);
    c->pcc2Heading = new QLabel(QStringLiteral("<b>PCC2</b>"), page);
    grid->addWidget(c->pcc1Heading, 0, 1, Qt::AlignRight);
    grid->addWidget(c->pcc2Heading, 0, 3, Qt::AlignRight);
    // Point rows start at grid row 1, under the headings, with PCC1 in column 1 and PCC2 in column
    // 3.
    addPointRows(grid, 1, page, QStringLiteral("lbl"), c->pcc1, c->pcc2);
    // The verdict rows begin at row 6, and row keeps counting through the caption and supply rows
    // below.
    int row = 6;
    // Each verdict row gets two named labels built from what. For example, Special gives
    // lblSpecialPcc1Ieee519 and lblSpecialPcc2Ieee519.
    const auto verdictRow = [&](const QString& caption, const QString& what, QLabel*& first,
                                QLabel*& second) {
        grid->addWidget(fieldCaption(caption, nullptr, page), row, 0);
        first = namedValue(page, QStringLiteral("lbl%1Pcc1Ieee519").arg(what));
        second = namedValue(page, QStringLiteral("lbl%1Pcc2Ieee519").arg(what));
        grid->addWidget(first, row, 1);
        grid->addWidget(second, row, 3);
        ++row;
    };
    verdictRow(QStringLiteral("IEEE-519 (2014):"), QStringLiteral("Special"), c->verdicts1.special,
               c->verdicts2.special);
    verdictRow(QStringLiteral("General system:"), QStringLiteral("General"), c->verdicts1.general,
               c->verdicts2.general);
    verdictRow(QStringLiteral("Dedicated system:"), QStringLiteral("Dedicated"),
               c->verdicts1.dedicated, c->verdicts2.dedicated);
    // The IEC row is built by hand because its names end in Iec, not Ieee519.
    grid->addWidget(fieldCaption(QStringLiteral("IEC 61000-3-12:"), nullptr, page), row, 0);
    c->verdicts1.iec = namedValue(page, QStringLiteral("lblIecPcc1Iec"));
    c->verdicts2.iec = namedValue(page, QStringLiteral("lblIecPcc2Iec"));
    grid->addWidget(c->verdicts1.iec, row, 1);
    grid->addWidget(c->verdicts2.iec, row, 3);
    ++row;

    // The supply the figures rest on.
    auto* supplyCaption = new QLabel(QStringLiteral("<b>Supply</b>"), page);
    grid->addWidget(supplyCaption, row++, 0, 1, 5);
    addSupplyRows(grid, row, page, QStringLiteral("lblContribution"), c->utility, c->user);
    // Named after addSupplyRows has run, so these object names replace any it gave the eight value
    // labels.
    const std::array<std::pair<QLabel*, const char*>, 8> supplyNames{{
        {c->utility.kva, "lblUtilityKvaValue"},
        {c->utility.voltage, "lblUtilityVoltageValue"},
        {c->utility.impedance, "lblUtilityZValue"},
        {c->utility.isc, "lblUtilityIscValue"},
        {c->user.kva, "lblUserKvaValue"},
        {c->user.voltage, "lblUserVoltageValue"},
        {c->user.impedance, "lblUserZValue"},
        {c->user.isc, "lblUserIscValue"},
    }};
    for (const auto& [label, name] : supplyNames)
        label->setObjectName(QString::fromLatin1(name));
    // The frequency row sits four rows past the row handed to addSupplyRows.
    row += 4;
    c->frequency = namedValue(page, QStringLiteral("lblContributionFrequencyValue"));
    grid->addWidget(fieldCaption(QStringLiteral("Frequency:"), nullptr, page), row, 0);
    grid->addWidget(c->frequency, row, 1, 1, 1);
    grid->addWidget(unitLabel(QStringLiteral("Hz"), page), row, 2);
    // Spare height goes to the row below the frequency, which keeps the grid at the top.
    grid->setRowStretch(row + 1, 1);
    // Beside the figures, the system's spectra at PCC2 in small.
    auto* body = new QHBoxLayout;
    body->addLayout(grid);
    auto* minis = new QVBoxLayout;
    auto* currentMini = new ChartPanel(QStringLiteral("Current spectrum (PCC2)"), false, page);
    currentMini->setObjectName(QStringLiteral("ITHD_GRAPH_MINI"));
    auto* voltageMini = new ChartPanel(QStringLiteral("Voltage spectrum (PCC2)"), false, page);
    voltageMini->setObjectName(QStringLiteral("VTHD_GRAPH_MINI"));
    minis->addWidget(currentMini, 1);
    minis->addWidget(voltageMini, 1);
    body->addSpacing(12);
    body->addLayout(minis, 1);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    auto* graphs = new QPushButton(page);
    graphs->setObjectName(WizardField::btnHarmonicGraphs);
    // The button keeps its object name either way. When the shell does not show total graphs, it
    // is neither bound nor laid out, only hidden.
    if (wf.shell().ShowTotalGraphs) {
        binder.bindButton(WizardField::btnHarmonicGraphs, graphs);
        buttons->addWidget(graphs);
    } else {
        graphs->hide();
    }
    auto* limits = new QPushButton(page);
    // The limits button follows the same rule, driven by ShowLimitsDialog.
    if (wf.shell().ShowLimitsDialog) {
        binder.bindButton(WizardField::btnViewLimits, limits);
        buttons->addWidget(limits);
    } else {
        limits->hide();
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // On each results update the contribution tab is refilled, and both mini charts are rebuilt
    // from the PCC2 results of the selected system with resolution 0 and the current chart
    // options.
    followResults(wf, page, [&wf, c, currentMini, voltageMini] {
        const GlobalState& state = wf.state();
        showContribution(state, *c);
        const ChartOptions options = chartOptions(wf);
        const PccResult& pcc2 = state.Results.System.Pcc2;
        currentMini->setChart(SpectrumChart(pcc2, SpectrumQuantity::Current, options, true), 0,
                              state.FormatSettings);
        voltageMini->setChart(SpectrumChart(pcc2, SpectrumQuantity::Voltage, options, true), 0,
                              state.FormatSettings);
    });
    return page;
}

// One point's spectrum of the selected system: amperes and volts per order,
// each also in percent of its fundamental.
QTableWidget* spectrumTable(QWidget* parent, const QString& name)
{
    // Fixed at 50 rows and 5 columns. Nothing in this code adds or removes rows later.
    auto* table = new QTableWidget(kHarmonicOrders, 5, parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels({QStringLiteral("Order"), QStringLiteral("Irms (A)"),
                                      QStringLiteral("Irms (%)"), QStringLiteral("Vrms (V)"),
                                      QStringLiteral("Vrms (%)")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every cell gets an item up front, so showSpectrum can write through item() without null
    // checks. Order h lives in row h - 1.
    for (int h = 1; h <= kHarmonicOrders; ++h)
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(h - 1, column, item);
        }
    return table;
}

// Order h reads index h of the point's arrays, so index 0 is never read here. Every column uses
// one decimal except the voltage percentage, which uses two. For example, order 5 fills row 4.
void showSpectrum(const GlobalState& state, const PccResult& point, QTableWidget* table)
{
    for (int h = 1; h <= kHarmonicOrders; ++h) {
        const auto order = std::size_t(h);
        table->item(h - 1, 0)->setText(QString::number(h));
        table->item(h - 1, 1)->setText(formatFigure(state, double(point.CurrentA[order]), 1));
        table->item(h - 1, 2)->setText(formatFigure(state, double(point.CurrentPct[order]), 1));
        table->item(h - 1, 3)->setText(formatFigure(state, double(point.VoltageV[order]), 1));
        table->item(h - 1, 4)->setText(formatFigure(state, double(point.VoltagePct[order]), 2));
    }
}

// One inner page of the harmonic data: the system's current and voltage
// charts at the point with their value lists, and the table of figures.
struct SpectrumPage
{
    QWidget* page = nullptr;
    ChartPanel* current = nullptr;
    ChartPanel* voltage = nullptr;
    QTableWidget* table = nullptr;
};

// point only shapes the names. Point 2 gives titles such as PCC2 harmonic current, objects
// PCC2_ITHD_GRAPH and PCC2_VTHD_GRAPH, and table HarmonicDataPCC2. The charts take 3 parts of the
// height and the table 2.
SpectrumPage spectrumPage(QWidget* parent, int point)
{
    SpectrumPage p;
    p.page = new QWidget(parent);
    auto* layout = new QVBoxLayout(p.page);
    auto* charts = new QHBoxLayout;
    const QString pcc = QStringLiteral("PCC%1").arg(point);
    p.current = new ChartPanel(pcc + QStringLiteral(" harmonic current"), true, p.page);
    p.current->setObjectName(pcc + QStringLiteral("_ITHD_GRAPH"));
    p.voltage = new ChartPanel(pcc + QStringLiteral(" harmonic voltage"), true, p.page);
    p.voltage->setObjectName(pcc + QStringLiteral("_VTHD_GRAPH"));
    charts->addWidget(p.current);
    charts->addWidget(p.voltage);
    layout->addLayout(charts, 3);
    p.table = spectrumTable(p.page, QStringLiteral("HarmonicData") + pcc);
    layout->addWidget(p.table, 2);
    return p;
}

// ShowSystemGraphs: the system's charts at one point; the voltage's
// fundamental is the project's phase voltage there.
void showSystemGraphs(Workflow& wf, const SpectrumPage& p, int point)
{
    const GlobalState& state = wf.state();
    const WorkflowOptions& options = wf.options();
    // A point of 1 selects the PCC1 results and pcc1Resolution. Any other value selects PCC2.
    const PccResult& system = point == 1 ? state.Results.System.Pcc1 : state.Results.System.Pcc2;
    const PccResult& project = point == 1 ? state.Results.Project.Pcc1 : state.Results.Project.Pcc2;
    const int resolution = point == 1 ? options.pcc1Resolution : options.pcc2Resolution;
    // Both fundamental texts are cleared before setChart and filled in again after it.
    p.current->setFundamentalText({});
    p.voltage->setFundamentalText({});
    p.current->setChart(SpectrumChart(system, SpectrumQuantity::Current, chartOptions(wf)),
                        resolution, state.FormatSettings);
    p.voltage->setChart(SpectrumChart(system, SpectrumQuantity::Voltage, chartOptions(wf)),
                        resolution, state.FormatSettings);
    p.current->setFundamentalText(FundamentalCurrentText(
        formatFigure(state, double(system.FundamentalA), 1), QStringLiteral("A")));
    // The voltage fundamental is the project's order-1 voltage at this point, whereas the current
    // fundamental is the selected system's own.
    p.voltage->setFundamentalText(
        FundamentalVoltageText(double(project.VoltageV[1]), state.FormatSettings));
    showSpectrum(state, system, p.table);
}

QWidget* harmonicDataPage(Workflow& wf, FormBinder& binder, QWidget* parent)
{
    FormModel& form = wf.form();
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* pages = new QTabWidget(page);
    pages->setObjectName(L::pgcHarmonicData);
    layout->addWidget(pages);
    pages->setDocumentMode(true);
    const SpectrumPage pcc1 = spectrumPage(pages, 1);
    const SpectrumPage pcc2 = spectrumPage(pages, 2);
    // Tab captions come from the form's item list for the page control. A missing entry gives an
    // empty caption through value().
    const QStringList captions = form.items(L::pgcHarmonicData);
    pages->addTab(pcc1.page, captions.value(0));
    pages->addTab(pcc2.page, captions.value(1));

    // The inner pages mirror the form's page control both ways.
    auto syncing = std::make_shared<bool>(false);
    GlobalState& state = wf.state();
    binder.bindCustom(L::pgcHarmonicData, pages, [pages, &form, &state, syncing] {
        // The PCC1 page belongs to a dedicated facility transformer only.
        pages->setTabVisible(0, state.Pcc1Enabled);
        const int active = form.selectedIndex(L::pgcHarmonicData);
        // The form's index is applied only when it is in range and different. For example, form 1
        // with tab 0 current moves to tab 1 once, and equal indexes change nothing.
        if (active >= 0 && active < pages->count() && active != pages->currentIndex()) {
            *syncing = true;
            pages->setCurrentIndex(active);
            *syncing = false;
        }
    });
    // User tab changes go into the form. Changes made while syncing, indexes the form already
    // holds, and -1 are skipped.
    QObject::connect(pages, &QTabWidget::currentChanged, pages, [&form, syncing](int index) {
        if (!*syncing && index >= 0 && index != form.selectedIndex(L::pgcHarmonicData))
            form.choose(L::pgcHarmonicData, index);
    });
    // After each results update, the PCC1 tab is hidden when PCC1 is not in force, and a current
    // index of 0 moves to 1. That change reaches the handler above with syncing false, so it is
    // also chosen in the form. Both pages are redrawn whether visible or not.
    followResults(wf, pages, [&wf, pages, pcc1, pcc2] {
        const bool pcc1InForce = wf.state().Pcc1Enabled;
        pages->setTabVisible(0, pcc1InForce);
        if (!pcc1InForce && pages->currentIndex() == 0)
            pages->setCurrentIndex(1);
        showSystemGraphs(wf, pcc1, 1);
        showSystemGraphs(wf, pcc2, 2);
    });
    return page;
}

QWidget* overview(WizardArea& area, QWidget* parent)
{
    Workflow& wf = area.workflow();
    FormBinder& binder = area.binder();
    FormModel& form = wf.form();
    auto* overview = new QWidget(parent);
    overview->setObjectName(L::ProjectOverview);
    binder.bindVisible(L::ProjectOverview, overview);
    auto* layout = new QVBoxLayout(overview);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* splitter = new QSplitter(overview);
    auto* tree = new SystemsTreeView(wf, splitter);
    tree->setMinimumWidth(260);
    splitter->addWidget(tree);

    auto* details = new QTabWidget(splitter);
    details->setObjectName(L::tpcSystems);
    // Tabs follow the order SystemsTabPages gives, and any name not matched below gets a category
    // summary page. Each tab's object name is its page name, and its caption is the form's text
    // for that name.
    const QStringList pages = SystemsTabPages();
    for (int i = 0; i < pages.size(); ++i) {
        QWidget* content = nullptr;
        if (pages[i] == L::ttsMainSystemData)
            content = mainDataPage(binder, details);
        else if (pages[i] == L::ttsHarmonicsContribution)
            content = contributionPage(wf, binder, details);
        else if (pages[i] == L::ttsHarmonicData)
            content = harmonicDataPage(wf, binder, details);
        else if (pages[i] == L::ttsNavigation) {
            auto* help = new QLabel(
                QStringLiteral("Select a system in the tree to see its data and its harmonic "
                               "contribution. Drag a system up or down to reorder it within its "
                               "category; right-click for the system commands."),
                details);
            help->setWordWrap(true);
            help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            help->setMargin(8);
            content = help;
        } else
            content = categoryPage(binder, details);
        content->setObjectName(pages[i]);
        details->addTab(content, form.text(pages[i]));
    }
    // Guards the handler below while syncTabs moves the tabs, since hiding the current tab may
    // also move the selection.
    auto syncing = std::make_shared<bool>(false);
    // Refreshes every tab's caption and visibility from the form, then selects the form's tab
    // index when it is in range. pages is captured by copy.
    const auto syncTabs = [details, &form, pages, syncing] {
        *syncing = true;
        for (int i = 0; i < pages.size(); ++i) {
            details->setTabText(i, form.text(pages[i]));
            details->setTabVisible(i, form.isVisible(pages[i]));
        }
        const int active = form.selectedIndex(L::tpcSystems);
        if (active >= 0 && active < details->count())
            details->setCurrentIndex(active);
        *syncing = false;
    };
    // Bound to the page control and to each page's name, so a change to any of them reruns the
    // whole refresh.
    binder.bindCustom(L::tpcSystems, details, syncTabs);
    for (const QString& name : pages)
        binder.bindCustom(name, details, syncTabs);
    // User changes go back into the form, except those made during syncTabs, -1, and indexes the
    // form already holds.
    QObject::connect(details, &QTabWidget::currentChanged, details, [&form, syncing](int index) {
        if (!*syncing && index >= 0 && index != form.selectedIndex(L::tpcSystems))
            form.choose(L::tpcSystems, index);
    });
    splitter->addWidget(details);
    // Extra width is split 2 to 3 between the tree and the details.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(boundButton(binder, L::Add, overview));
    buttons->addWidget(boundButton(binder, L::Edit, overview));
    buttons->addWidget(boundButton(binder, L::Remove, overview));
    buttons->addStretch(1);
    buttons->addWidget(fieldCaption(QStringLiteral("Number of systems:"), nullptr, overview));
    buttons->addWidget(boundLabel(binder, L::lblStep3NumberOfSystemsValue, overview, true));
    layout->addLayout(buttons);
    return overview;
}

QWidget* addSystemView(WizardArea& area, QWidget* parent)
{
    Workflow& wf = area.workflow();
    FormBinder& binder = area.binder();
    auto* view = new QWidget(parent);
    view->setObjectName(L::SystemAddPage);
    // Shown or hidden by the form's SystemAddPage field, while the overview follows its own
    // ProjectOverview field.
    binder.bindVisible(L::SystemAddPage, view);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = boundLabel(binder, L::lblStep3e, view, true);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    layout->addWidget(title);

    auto* columns = new QHBoxLayout;
    // Left: name, series and configuration.
    QGroupBox* system = pageSection(QStringLiteral("System"), view);
    auto* g = new QGridLayout(system);
    QLineEdit* name = textField(binder, A::SystemIndentification, system);
    g->addWidget(fieldCaption(QStringLiteral("System &name:"), name, system), 0, 0);
    g->addWidget(name, 0, 1, 1, 3);
    auto* series = new QComboBox(system);
    bindComboBox(binder, A::cbDriveSeries, series);
    g->addWidget(fieldCaption(QStringLiteral("Drive &series:"), series, system), 1, 0);
    g->addWidget(series, 1, 1, 1, 3);
    // The series picture: the panel of the chosen series is the visible one.
    auto* picture = new QLabel(system);
    picture->setObjectName(QStringLiteral("SeriesPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumHeight(kSeriesPictureSize.height());
    // The visible series panel picks the drawing; it names the chosen series.
    FormModel& form = wf.form();
    // Scans seriesPictureName(0), (1) and onward until the form has no such field, and the last
    // visible panel wins. For example, with panels 0 to 3 and only 2 visible, it draws picture 2.
    // With none visible, the pixmap is cleared and the label hidden.
    const auto showPicture = [picture, &form] {
        int shown = -1;
        for (int i = 0; form.contains(A::seriesPictureName(i)); ++i)
            if (form.isVisible(A::seriesPictureName(i)))
                shown = i;
        picture->setAccessibleName(form.text(A::cbDriveSeries));
        picture->setPixmap(shown < 0 ? QPixmap()
                                     : seriesPicture(shown, form.text(A::cbDriveSeries),
                                                     picture->devicePixelRatioF()));
        picture->setVisible(shown >= 0);
    };
    // The picture is redrawn when the series changes and whenever any series panel's field is
    // refreshed.
    binder.bindCustom(A::cbDriveSeries, picture, showPicture);
    for (int i = 0; form.contains(A::seriesPictureName(i)); ++i)
        binder.bindCustom(A::seriesPictureName(i), picture, showPicture);
    g->addWidget(picture, 2, 0, 1, 4);

    int row = 3;
    // Each radio button is bound to its field, and placing it in the grid is left to the caller.
    const auto radio = [&](const QString& field) {
        auto* button = new QRadioButton(system);
        bindRadio(binder, field, button);
        return button;
    };
    // The linear, 18-pulse and matrix choices take whole rows. The 6-pulse and 12-pulse rows carry
    // their reactor lists to the right, with the DC-link label on the row after the 6-pulse lists.
    g->addWidget(radio(A::LINEARLOAD), row++, 0, 1, 4);
    g->addWidget(radio(A::PULSE06), row, 0);
    auto* dc = new QComboBox(system);
    bindComboBox(binder, A::DCLINKBOX, dc);
    auto* ac = new QComboBox(system);
    bindComboBox(binder, A::ACLINKBOX, ac);
    auto* reactors = new QHBoxLayout;
    reactors->addWidget(fieldCaption(QStringLiteral("DC-link:"), dc, system));
    reactors->addWidget(dc);
    reactors->addWidget(fieldCaption(QStringLiteral("AC line:"), ac, system));
    reactors->addWidget(ac);
    reactors->addStretch(1);
    g->addLayout(reactors, row++, 1, 1, 3);
    g->addWidget(boundLabel(binder, A::DCLINK_LABEL, system), row++, 1, 1, 3);
    g->addWidget(radio(A::PULSE12), row, 0);
    auto* ac12 = new QComboBox(system);
    bindComboBox(binder, A::ACLINKBOX_12P, ac12);
    auto* reactor12 = new QHBoxLayout;
    reactor12->addWidget(fieldCaption(QStringLiteral("AC line reactor:"), ac12, system));
    reactor12->addWidget(ac12);
    reactor12->addStretch(1);
    g->addLayout(reactor12, row++, 1, 1, 3);
    g->addWidget(radio(A::PULSE18), row++, 0, 1, 4);
    g->addWidget(radio(A::rbMatrixSystem), row++, 0, 1, 4);
    g->setRowStretch(row, 1);
    g->setColumnStretch(3, 1);
    columns->addWidget(system, 3);

    // Right: power, efficiency, number, catalog.
    QGroupBox* data = pageSection(QStringLiteral("Motor and drive"), view);
    auto* d = new QGridLayout(data);
    QLineEdit* power = numberField(binder, Field::A109, 8, data);
    auto* powerCaption = new QLabel(data);
    binder.bindLabel(WizardField::lblMotorPowerCaption, powerCaption);
    powerCaption->setBuddy(power);
    d->addWidget(powerCaption, 0, 0);
    d->addWidget(power, 0, 1);
    d->addWidget(boundLabel(binder, A::POWER_LABEL_01, data), 0, 2);
    QLineEdit* efficiency = numberField(binder, Field::A112, 8, data);
    QLabel* efficiencyCaption = boundLabel(binder, A::Motor_Factor_Efficiency, data);
    efficiencyCaption->setBuddy(efficiency);
    d->addWidget(efficiencyCaption, 1, 0);
    d->addWidget(efficiency, 1, 1);
    QLineEdit* count = numberField(binder, Field::A110, 8, data);
    d->addWidget(fieldCaption(QStringLiteral("N&umber of systems:"), count, data), 2, 0);
    d->addWidget(count, 2, 1);
    QLineEdit* catalog = textField(binder, A::CatNumber, data);
    d->addWidget(fieldCaption(QStringLiteral("&Catalog number:"), catalog, data), 3, 0);
    d->addWidget(catalog, 3, 1, 1, 2);
    QLabel* notFound = boundLabel(binder, A::NOT_FOUND, data);
    notFound->setWordWrap(true);
    notFound->setStyleSheet(QStringLiteral("color: #c8102e;"));
    d->addWidget(notFound, 4, 0, 1, 3);
    QLabel* noDatabase = boundLabel(binder, A::NOT_FOUND2, data);
    noDatabase->setWordWrap(true);
    noDatabase->setStyleSheet(QStringLiteral("color: #c8102e;"));
    d->addWidget(noDatabase, 5, 0, 1, 3);
    d->setRowStretch(6, 1);
    d->setColumnStretch(3, 1);
    columns->addWidget(data, 2);
    layout->addLayout(columns, 1);
    for (const QString& text :
         {QStringLiteral("Note: Estimations for 12 and 18 pulse systems are derived from hybrid "
                         "setups."),
          QStringLiteral("Note: Fundamental (base frequency) is always 100%")}) {
        QLabel* note = unitLabel(text, view);
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    // Focus entering power or efficiency is reported to the Add System view at once. Each watcher
    // is deleted with its field.
    new EnterWatcher(power, [&wf] { wf.systems().addSystemView().A109Enter(); });
    new EnterWatcher(efficiency, [&wf] { wf.systems().addSystemView().A112Enter(); });
    // Registered under their own object names. The combo boxes and radio buttons of this view are
    // not registered here.
    for (QLineEdit* edit : {name, power, efficiency, count, catalog})
        area.registerControl(edit->objectName(), edit);

    // The view's own button bars: new system, or edit mode.
    auto* bars = new QHBoxLayout;
    bars->addStretch(1);
    // The two bars share one row after a stretch, and each bar's visibility follows its own form
    // field: pnlAddSystemButtons for adding and UpdateSystemPanel for updating.
    auto* addBar = new QWidget(view);
    auto* addLayout = new QHBoxLayout(addBar);
    addLayout->setContentsMargins(0, 0, 0, 0);
    addLayout->addWidget(boundButton(binder, L::AddSystemGoBack, addBar));
    QPushButton* add = boundButton(binder, L::bibAddSystem, addBar);
    add->setDefault(true);
    addLayout->addWidget(add);
    binder.bindVisible(L::pnlAddSystemButtons, addBar);
    bars->addWidget(addBar);
    auto* updateBar = new QWidget(view);
    auto* updateLayout = new QHBoxLayout(updateBar);
    updateLayout->setContentsMargins(0, 0, 0, 0);
    QPushButton* back = boundButton(binder, L::BitBtn11, updateBar);
    back->setToolTip(QStringLiteral("Go back to the previous screen / Cancel changes"));
    updateLayout->addWidget(back);
    QPushButton* update = boundButton(binder, L::BitBtn2, updateBar);
    update->setToolTip(QStringLiteral("Apply changes to system"));
    updateLayout->addWidget(update);
    binder.bindVisible(L::UpdateSystemPanel, updateBar);
    bars->addWidget(updateBar);
    layout->addLayout(bars);
    return view;
}

} // namespace

// Step 3: the systems tree with its detail tabs, or the Add System view.
QWidget* createStep3Page(WizardArea& area)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step3"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(pageHeading(area.binder(), WizardPage::Step3, page));
    // Both views get equal stretch. Which one shows is decided by their bound form fields, not by
    // this function.
    layout->addWidget(overview(area, page), 1);
    layout->addWidget(addSystemView(area, page), 1);
    return page;
}

} // namespace quillon
