/*
 * Builds the fifth wizard page from three parts: a results grid comparing PCC1 and PCC2, a box of
 * three pre-existing system inputs, and the defined-systems list with its command buttons.
 * resultsGroup creates every result label and records it in a ResultsPanel. showResults later
 * fills that same panel from GlobalState, so the two must agree on which labels exist. The panel
 * is held by a shared pointer captured by the followResults lambda, which keeps it alive after
 * createStep5Page returns. The inputs, the project name, the combo box and the buttons are wired
 * through the FormBinder by field name. Two of the buttons appear only when the shell offers their
 * features.
 */
#include "core/globalstate.h"
#include "core/parameterlist.h"
#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/resultlabels.h"
#include "ui/steppages.h"
#include "ui/wizardarea.h"
#include "workflow/inputform.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace W = WizardField;
namespace L = SystemsListField;

namespace {

// Decimals for every percentage on this page; the frequency and total load use none.
constexpr int kResultDecimals = 1;

// The verdicts and limits of both points.
struct ComplianceLabels
{
    QLabel* special = nullptr;
    QLabel* general = nullptr;
    QLabel* dedicated = nullptr;
    QLabel* iec = nullptr;
    // The limit and load labels stay visible for both points; only the four verdict labels above
    // are hidden for the point not in force.
    QLabel* tddLimit = nullptr;
    QLabel* vthdLimit = nullptr;
    QLabel* transformerLoad = nullptr;
};

// Holds every label pointer the results grid needs; resultsGroup fills it and showResults reads
// it. Members ending in 1 belong to the left value column and their counterparts ending in 2 to
// the right.
struct ResultsPanel
{
    PointLabels pcc1;
    PointLabels pcc2;
    SupplyLabels supply1;
    SupplyLabels supply2;
    ComplianceLabels compliance1;
    ComplianceLabels compliance2;
    QLabel* frequency = nullptr;
    QLabel* load = nullptr;
    QLabel* loadUnit = nullptr;
    QLabel* note = nullptr;
    QLabel* heading1 = nullptr;
};

// A value label given an object name, so it can be found by that name through Qt's object lookup.
QLabel* named(QWidget* parent, const QString& name)
{
    QLabel* label = valueLabel(parent);
    label->setObjectName(name);
    return label;
}

// Registers the button with the binder under name and reuses that string as its object name, so
// both refer to it by one key. The hint becomes the tooltip.
QPushButton* boundButton(FormBinder& binder, const QString& name, const QString& hint,
                         QWidget* parent)
{
    auto* button = new QPushButton(parent);
    binder.bindButton(name, button);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

// Rewrites every label of the panel from state without changing state, so it can run any number of
// times with each run overwriting the last.
void showResults(const GlobalState& state, ResultsPanel& p)
{
    const CalcResults& r = state.Results;
    showPoint(state, r.Project.Pcc1, double(r.Project.Pcc1DisplayedVoltageThd), p.pcc1);
    showPoint(state, r.Project.Pcc2, double(r.Project.Pcc2DisplayedVoltageThd), p.pcc2);
    showSupply(state, true, p.supply1);
    showSupply(state, false, p.supply2);
    p.frequency->setText(formatFigure(state, double(state.Supply.sourceFrequencyHz), 0));

    // Only the point in force is judged on screen: the other's verdicts are covered.
    const auto verdicts = [&](const PccResult& point, const ComplianceLabels& c, bool inForce,
                              float voltageLimit, const TransformerLoading& loading) {
        showVerdict(c.special, point.SpecialOk, true);
        showVerdict(c.general, point.GeneralOk, false);
        showVerdict(c.dedicated, point.DedicatedOk, false);
        showVerdict(c.iec, point.IecOk, true);
        for (QLabel* label : {c.special, c.general, c.dedicated, c.iec})
            label->setVisible(inForce);
        c.tddLimit->setText(
            formatFigure(state, double(point.Compliance.TddLimit), kResultDecimals) +
            QStringLiteral(" %"));
        c.vthdLimit->setText(formatFigure(state, double(voltageLimit), kResultDecimals) +
                             QStringLiteral(" %"));
        c.transformerLoad->setText(formatFigure(state, double(loading.LoadPct), kResultDecimals) +
                                   QStringLiteral(" %"));
        // Red marks an overloaded transformer. Otherwise the empty style sheet clears any red left
        // by an earlier run.
        c.transformerLoad->setStyleSheet(loading.Overloaded ? labelColorStyle(QStringLiteral("red"))
                                                            : QString());
    };
    // PCC1 is paired with the utility transformer's loading and PCC2 with the user's. Since the
    // two calls pass Pcc1Enabled and its negation, exactly one of them gets inForce true.
    verdicts(r.Project.Pcc1, p.compliance1, state.Pcc1Enabled, r.Pcc1VoltageLimit,
             r.UtilityLoading);
    verdicts(r.Project.Pcc2, p.compliance2, !state.Pcc1Enabled, r.Pcc2VoltageLimit, r.UserLoading);

    p.load->setText(formatFigure(state, double(r.TotalLoad), 0));
    p.loadUnit->setText(state.PowerUnitKW ? QStringLiteral("kW") : QStringLiteral("HP"));
    // The note about the pre-existing system shows only when PreExistingSystemGiven reports one in
    // the parameters.
    p.note->setVisible(PreExistingSystemGiven(state.Parameters));
}

// Lays out the results grid and fills the panel's pointers. Value columns are 1 for PCC1 and 3 for
// PCC2, units go in column 2, and the note spans columns 0 to 4.
QGroupBox* resultsGroup(ResultsPanel& p, QWidget* parent)
{
    QGroupBox* box = pageSection(QStringLiteral("Project results"), parent);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("<b>PCC1</b>"), box), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("<b>PCC2</b>"), box), 0, 3, Qt::AlignRight);
    addPointRows(grid, 1, box, QStringLiteral("lblStep5"), p.pcc1, p.pcc2);
    // The compliance rows start at 6, after the point rows that addPointRows places from row 1. If
    // that helper's rows change, this start must change with them or rows will overlap.
    int row = 6;
    // Adds one captioned row with a PCC1 and a PCC2 label, stores both through the references and
    // advances row. The seven calls below fill rows 6 to 12.
    const auto pair = [&](const QString& caption, const QString& name1, const QString& name2,
                          QLabel*& a, QLabel*& b) {
        a = named(box, name1);
        b = named(box, name2);
        grid->addWidget(fieldCaption(caption, nullptr, box), row, 0);
        grid->addWidget(a, row, 1);
        grid->addWidget(b, row, 3);
        ++row;
    };
    pair(QStringLiteral("IEEE-519 (2014):"), QStringLiteral("lblStep5SpecialPcc1Value"),
         QStringLiteral("lblStep5SpecialPcc2Value"), p.compliance1.special, p.compliance2.special);
    pair(QStringLiteral("General system:"), QStringLiteral("lblStep5GeneralPcc1Value"),
         QStringLiteral("lblStep5GeneralPcc2Value"), p.compliance1.general, p.compliance2.general);
    pair(QStringLiteral("Dedicated system:"), QStringLiteral("lblStep5DedicatedPcc1Value"),
         QStringLiteral("lblStep5DedicatedPcc2Value"), p.compliance1.dedicated,
         p.compliance2.dedicated);
    pair(QStringLiteral("IEC 61000-3-12:"), QStringLiteral("lblStep5IecPcc1Value"),
         QStringLiteral("lblStep5IecPcc2Value"), p.compliance1.iec, p.compliance2.iec);
    pair(QStringLiteral("TDD limit:"), QStringLiteral("lblITDDLimitPCC1"),
         QStringLiteral("lblITDDLimit"), p.compliance1.tddLimit, p.compliance2.tddLimit);
    pair(QStringLiteral("Voltage THD limit:"), QStringLiteral("lblVTHDLimitPCC1"),
         QStringLiteral("lblVTHDLimit"), p.compliance1.vthdLimit, p.compliance2.vthdLimit);
    pair(QStringLiteral("Transformer load:"), QStringLiteral("PCC1LOAD"),
         QStringLiteral("PCC2LOAD"), p.compliance1.transformerLoad, p.compliance2.transformerLoad);
    // The supply rows begin at row 13, and the jump of 4 steps past the four rows reserved for
    // them. Frequency therefore lands on row 17, total load on 18 and the note on 19.
    addSupplyRows(grid, row, box, QStringLiteral("lblStep5"), p.supply1, p.supply2);
    row += 4;
    p.frequency = named(box, QStringLiteral("lblStep5FrequencyValue"));
    grid->addWidget(fieldCaption(QStringLiteral("Frequency:"), nullptr, box), row, 0);
    grid->addWidget(p.frequency, row, 1);
    grid->addWidget(unitLabel(QStringLiteral("Hz"), box), row, 2);
    ++row;
    p.load = named(box, QStringLiteral("lblStep5LoadValue"));
    p.loadUnit = unitLabel(QString(), box);
    p.loadUnit->setObjectName(QStringLiteral("lblStep5LoadUnits"));
    grid->addWidget(fieldCaption(QStringLiteral("Total load:"), nullptr, box), row, 0);
    grid->addWidget(p.load, row, 1);
    grid->addWidget(p.loadUnit, row, 2);
    ++row;
    p.note = new QLabel(
        QStringLiteral("Note: Total system and IEEE 519 compliance calculation includes "
                       "pre-existing system defined under Step 2. Pre-existing system is not "
                       "taken into account for IEC compliance."),
        box);
    p.note->setWordWrap(true);
    p.note->setStyleSheet(QStringLiteral("color: #4a5568; font-weight: normal;"));
    // The note spans five columns so its wrapped text uses the width of both value columns.
    grid->addWidget(p.note, row, 0, 1, 5);
    // Empty column 5 takes the spare width, keeping the grid packed to the left.
    grid->setColumnStretch(5, 1);
    return box;
}

} // namespace

// Step 5: the project results, the pre-existing system and the defined systems.
QWidget* createStep5Page(WizardArea& area)
{
    Workflow& wf = area.workflow();
    FormBinder& binder = area.binder();
    GlobalState& state = wf.state();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step5"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(pageHeading(binder, WizardPage::Step5, page));
    auto* projectRow = new QHBoxLayout;
    projectRow->addWidget(fieldCaption(QStringLiteral("Project:"), nullptr, page));
    auto* projectName = new QLabel(page);
    QFont bold = projectName->font();
    bold.setBold(true);
    projectName->setFont(bold);
    // The binder takes the label under this field name, and its object name repeats that name.
    binder.bindLabel(W::lblStep5ProjectIdentificationValue, projectName);
    projectName->setObjectName(W::lblStep5ProjectIdentificationValue);
    projectRow->addWidget(projectName, 1);
    layout->addLayout(projectRow);

    auto* columns = new QHBoxLayout;
    // Shared so the refresh lambda below keeps the label pointers valid after this function
    // returns.
    auto panel = std::make_shared<ResultsPanel>();
    QGroupBox* results = resultsGroup(*panel, page);
    // The results box carries the Step4PanelMulti name and visibility binding, so that field
    // decides whether the whole box shows.
    results->setObjectName(W::Step4PanelMulti);
    binder.bindVisible(W::Step4PanelMulti, results);
    columns->addWidget(results, 3);

    auto* side = new QVBoxLayout;
    QGroupBox* existing = pageSection(QStringLiteral("Pre-Existing System (PCC2)"), page);
    auto* eg = new QGridLayout(existing);
    // Adds one numeric input on the given row with its caption and unit. It is bound under name
    // and registered with the area under the same name.
    const auto field = [&](int row, const QString& caption, const QString& name,
                           const QString& unit) {
        QLineEdit* edit = numberField(binder, name, 6, existing);
        eg->addWidget(fieldCaption(caption, edit, existing), row, 0);
        eg->addWidget(edit, row, 1);
        eg->addWidget(unitLabel(unit, existing), row, 2);
        area.registerControl(name, edit);
    };
    field(0, QStringLiteral("I (&RMS):"), Field::A116, QStringLiteral("A"));
    field(1, QStringLiteral("&V (THD):"), Field::A114, QStringLiteral("%"));
    field(2, QStringLiteral("&I (THD):"), Field::A115, QStringLiteral("%"));
    eg->setColumnStretch(3, 1);
    side->addWidget(existing);

    QGroupBox* systems = pageSection(QStringLiteral("Defined systems"), page);
    auto* sl = new QVBoxLayout(systems);
    auto* defined = new QComboBox(systems);
    // The combo box follows the systems-list field through the binder; the edit and calculation
    // buttons below act on its selected system.
    bindComboBox(binder, L::cboDefinedSystems, defined);
    sl->addWidget(defined);
    sl->addWidget(boundButton(binder, W::btnStep5EditSystem,
                              QStringLiteral("Edit/View selected system"), systems));
    sl->addWidget(boundButton(binder, W::btnStep5SystemCalculation,
                              QStringLiteral("Show selected system calculation"), systems));
    // Commands whose dialogs and views come later appear with them.
    if (wf.shell().ShowLimitsDialog)
        sl->addWidget(boundButton(binder, W::btnStep5ViewLimits, QString(), systems));
    if (wf.shell().ShowTotalGraphs)
        sl->addWidget(boundButton(binder, W::btnHarmonicGraphsTotal, QString(), systems));
    side->addWidget(systems);
    side->addStretch(1);
    columns->addLayout(side, 2);
    // Stretch 1 lets the two columns take the page height left under the project row.
    layout->addLayout(columns, 1);

    // Each run repaints the whole panel from state. state is captured by reference and belongs to
    // the workflow, not to the page.
    followResults(wf, page, [&state, panel] { showResults(state, *panel); });
    return page;
}

} // namespace quillon
