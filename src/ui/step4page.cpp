/*
 * Builds the fourth wizard page, a read-only view of installed power. It shows one row per
 * application type with its figure and unit, and one row per system category with its system
 * count, power and unit. The constructor only lays out labels and keeps pointers to them in shared
 * arrays. The lambda passed to followResults owns those arrays and rewrites every label from
 * GlobalState each time it runs. Both tables use the unit chosen by PowerUnitKW, and each
 * category's figures are read after UpdateSystemsAggregates has been called for that category.
 */
#include "calc/aggregates.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/resultlabels.h"
#include "ui/steppages.h"
#include "ui/wizardarea.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace quillon {

namespace {

// Bounds the caption array and the indexing of Results.ApplicationPower, so ApplicationPower must
// hold at least this many entries.
constexpr int kApplicationTypes = 14;

// The application type figures sit on dark tiles: yellow text for a
// configuration in use, white otherwise.
const QString kInUseStyle = QStringLiteral(
    "QLabel { background: #17365d; color: #ffd23f; border-radius: 4px; padding: 2px 8px; }");
const QString kUnusedStyle = QStringLiteral(
    "QLabel { background: #17365d; color: #ffffff; border-radius: 4px; padding: 2px 8px; }");

// The application types in the order of ApplicationPower.
constexpr std::array<const char*, kApplicationTypes> kApplicationCaptions{
    "Linear load",
    "6 pulse, no reactors",
    "6 pulse, DC-link reactor 3 %",
    "6 pulse, DC-link reactor 5 %",
    "6 pulse, AC line reactor 3 %",
    "6 pulse, DC 3 % + AC 3 %",
    "6 pulse, DC 5 % + AC 3 %",
    "6 pulse, AC line reactor 5 %",
    "6 pulse, DC 3 % + AC 5 %",
    "6 pulse, DC 5 % + AC 5 %",
    "12 pulse with 3 % AC reactor",
    "18 pulse",
    "12 pulse without AC reactor",
    "Matrix",
};

// Indexed by the same c that selects Results.Aggregates, so the caption order must follow the
// category order.
constexpr std::array<const char*, kSystemCategoryCount> kCategoryCaptions{
    "Linear Load Systems", "6 Pulse Systems", "12 Pulse Systems", "18 Pulse Systems"};

} // namespace

// Step 4: installed power per application type and per category.
QWidget* createStep4Page(WizardArea& area)
{
    Workflow& wf = area.workflow();
    GlobalState& state = wf.state();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step4"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(pageHeading(area.binder(), WizardPage::Step4, page));

    auto* columns = new QHBoxLayout;
    QGroupBox* types = pageSection(QStringLiteral("Installed power by configuration"), page);
    auto* grid = new QGridLayout(types);
    // The pointers live in shared arrays because the refresh lambda captures them by value and
    // needs them after this function returns. The labels themselves belong to the page.
    auto values = std::make_shared<std::array<QLabel*, kApplicationTypes>>();
    auto units = std::make_shared<std::array<QLabel*, kApplicationTypes>>();
    for (int i = 0; i < kApplicationTypes; ++i) {
        grid->addWidget(
            fieldCaption(QString::fromLatin1(kApplicationCaptions[std::size_t(i)]), nullptr, types),
            i, 0);
        QLabel* value = valueLabel(types);
        // Names run from HP_SYSTEM00 to HP_SYSTEM13: the arg call pads to two digits with zeros,
        // so i = 7 gives HP_SYSTEM07.
        value->setObjectName(QStringLiteral("HP_SYSTEM%1").arg(i, 2, 10, QLatin1Char('0')));
        value->setContentsMargins(6, 1, 6, 1);
        (*values)[std::size_t(i)] = value;
        grid->addWidget(value, i, 1);
        (*units)[std::size_t(i)] = unitLabel(QString(), types);
        grid->addWidget((*units)[std::size_t(i)], i, 2);
    }
    // Column 3 holds nothing and takes all spare width, keeping caption, figure and unit packed to
    // the left.
    grid->setColumnStretch(3, 1);
    // Stretch factors 3 here and 2 for the category box share the row between the two boxes in
    // that ratio.
    columns->addWidget(types, 3);

    QGroupBox* categories = pageSection(QStringLiteral("Systems by category"), page);
    auto* cgrid = new QGridLayout(categories);
    // Row 0 carries the column headings, so category c sits on row c + 1.
    cgrid->addWidget(new QLabel(QStringLiteral("<b>Systems</b>"), categories), 0, 1,
                     Qt::AlignRight);
    cgrid->addWidget(new QLabel(QStringLiteral("<b>Power</b>"), categories), 0, 2, Qt::AlignRight);
    auto counts = std::make_shared<std::array<QLabel*, kSystemCategoryCount>>();
    auto powers = std::make_shared<std::array<QLabel*, kSystemCategoryCount>>();
    auto powerUnits = std::make_shared<std::array<QLabel*, kSystemCategoryCount>>();
    for (int c = 0; c < kSystemCategoryCount; ++c) {
        cgrid->addWidget(fieldCaption(QString::fromLatin1(kCategoryCaptions[std::size_t(c)]),
                                      nullptr, categories),
                         c + 1, 0);
        (*counts)[std::size_t(c)] = valueLabel(categories);
        (*powers)[std::size_t(c)] = valueLabel(categories);
        (*powerUnits)[std::size_t(c)] = unitLabel(QString(), categories);
        cgrid->addWidget((*counts)[std::size_t(c)], c + 1, 1);
        cgrid->addWidget((*powers)[std::size_t(c)], c + 1, 2);
        cgrid->addWidget((*powerUnits)[std::size_t(c)], c + 1, 3);
    }
    // A stretching row after the last category keeps the rows packed at the top of the box.
    cgrid->setRowStretch(kSystemCategoryCount + 1, 1);
    columns->addWidget(categories, 2);
    layout->addLayout(columns);

    auto* note = new QLabel(QStringLiteral("Note: 6 Pulse Drive Systems with integrated DC-Link "
                                           "Reactor will be listed under systems with an "
                                           "external DC-Link Reactor."),
                            page);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #4a5568;"));
    layout->addWidget(note);
    layout->addStretch(1);

    followResults(wf, page, [&state, values, units, counts, powers, powerUnits] {
        // The unit is read on every run, so switching units relabels both tables without
        // rebuilding the page.
        const QString unit = state.PowerUnitKW ? QStringLiteral("kW") : QStringLiteral("HP");
        for (int i = 0; i < kApplicationTypes; ++i) {
            const double power = double(state.Results.ApplicationPower[std::size_t(i)]);
            QLabel* value = (*values)[std::size_t(i)];
            // One decimal without grouping; yellow once the whole number is above 0.
            value->setText(
                formatFigure(state, power, 1).remove(state.FormatSettings.thousandSeparator));
            // The colour test uses the rounded value while the text keeps one decimal. For
            // example, 0.4 shows as 0.4 but stays white, while 0.5 rounds up to 1 and turns
            // yellow.
            value->setStyleSheet(RoundHalfUp(power) > 0 ? kInUseStyle : kUnusedStyle);
            (*units)[std::size_t(i)]->setText(unit);
        }
        for (int c = 0; c < kSystemCategoryCount; ++c) {
            // The call comes before Aggregates[c] is read, and that order must hold. Category
            // power is then shown with no decimals, unlike the one-decimal type figures.
            UpdateSystemsAggregates(state, c);
            const SystemsAggregate& a = state.Results.Aggregates[std::size_t(c)];
            (*counts)[std::size_t(c)]->setText(QString::number(a.SystemCount));
            (*powers)[std::size_t(c)]->setText(formatFigure(state, double(a.Power), 0));
            (*powerUnits)[std::size_t(c)]->setText(unit);
        }
    });
    return page;
}

} // namespace quillon
