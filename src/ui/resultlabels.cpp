/*
 * Builds and fills the grids that show figures for PCC 1 and PCC 2 side by side. addPointRows and
 * addSupplyRows create named value labels and place one row per figure, with a caption and two
 * value-and-unit pairs. They collect each side's widgets into its label struct's column list.
 * showPoint and showSupply then write formatted figures through those label pointers, so the add
 * functions must run first. coverColumn hides or shows a whole side, and showVerdict writes a Yes
 * or No. Every figure passes through formatFigure, which applies the state's number format
 * settings.
 */
#include "ui/resultlabels.h"

#include "core/globalstate.h"
#include "core/numberformat.h"
#include "core/results.h"
#include "ui/fieldbinding.h"
#include "ui/pagekit.h"

#include <QGridLayout>
#include <QLabel>

namespace quillon {

namespace {

// Figures with one decimal: Isc/IL, TDD, voltage THD, amperes, loads, limits.
constexpr int kResultDecimals = 1;
// Transformer impedance shows two decimals; kVA, voltage and short-circuit current show none.
constexpr int kImpedanceDecimals = 2;

// The object name lets a label be found later by name.
QLabel* namedValue(QWidget* parent, const QString& name)
{
    QLabel* label = valueLabel(parent);
    label->setObjectName(name);
    return label;
}

// Five columns per row: caption, first value, its unit, second value, its unit. Each side's value
// and unit go into its column list, so hiding a column hides the units too; an empty unit still
// gets a label.
void addRow(QGridLayout* grid, int row, QWidget* parent, const QString& caption,
            const QString& unit, QLabel* first, QLabel* second, QList<QWidget*>& firstColumn,
            QList<QWidget*>& secondColumn)
{
    // No buddy is passed, so the caption has no focus target.
    grid->addWidget(fieldCaption(caption, nullptr, parent), row, 0);
    QLabel* firstUnit = unitLabel(unit, parent);
    QLabel* secondUnit = unitLabel(unit, parent);
    grid->addWidget(first, row, 1);
    grid->addWidget(firstUnit, row, 2);
    grid->addWidget(second, row, 3);
    grid->addWidget(secondUnit, row, 4);
    firstColumn << first << firstUnit;
    secondColumn << second << secondUnit;
}

} // namespace

QString formatFigure(const GlobalState& state, double value, int decimals)
{
    return FormatNumber(value, decimals, state.FormatSettings);
}

void addPointRows(QGridLayout* grid, int firstRow, QWidget* parent, const QString& namePrefix,
                  PointLabels& pcc1, PointLabels& pcc2)
{
    // Names join the prefix, the figure and the side: prefix "Main" with "ITdd" gives
    // "MainITddPcc1Value" and "MainITddPcc2Value".
    const auto make = [&](const QString& what, QLabel*& a, QLabel*& b) {
        a = namedValue(parent, namePrefix + what + QStringLiteral("Pcc1Value"));
        b = namedValue(parent, namePrefix + what + QStringLiteral("Pcc2Value"));
    };
    make(QStringLiteral("IscLoad"), pcc1.iscOverIl, pcc2.iscOverIl);
    make(QStringLiteral("ITdd"), pcc1.tdd, pcc2.tdd);
    make(QStringLiteral("VThd"), pcc1.vthd, pcc2.vthd);
    make(QStringLiteral("AmpsFundamental"), pcc1.fundamentalA, pcc2.fundamentalA);
    make(QStringLiteral("AmpsHarmonics"), pcc1.harmonicA, pcc2.harmonicA);
    // Five consecutive rows from firstRow, so the caller must leave rows firstRow to firstRow + 4
    // free.
    int row = firstRow;
    addRow(grid, row++, parent, QStringLiteral("Isc/IL:"), QString(), pcc1.iscOverIl,
           pcc2.iscOverIl, pcc1.column, pcc2.column);
    addRow(grid, row++, parent, QStringLiteral("Current TDD:"), QStringLiteral("%"), pcc1.tdd,
           pcc2.tdd, pcc1.column, pcc2.column);
    addRow(grid, row++, parent, QStringLiteral("Voltage THD:"), QStringLiteral("%"), pcc1.vthd,
           pcc2.vthd, pcc1.column, pcc2.column);
    addRow(grid, row++, parent, QStringLiteral("Fundamental current:"), QStringLiteral("A"),
           pcc1.fundamentalA, pcc2.fundamentalA, pcc1.column, pcc2.column);
    addRow(grid, row, parent, QStringLiteral("Harmonic current:"), QStringLiteral("A"),
           pcc1.harmonicA, pcc2.harmonicA, pcc1.column, pcc2.column);
}

void addSupplyRows(QGridLayout* grid, int firstRow, QWidget* parent, const QString& namePrefix,
                   SupplyLabels& pcc1, SupplyLabels& pcc2)
{
    const auto make = [&](const QString& what, QLabel*& a, QLabel*& b) {
        a = namedValue(parent, namePrefix + what + QStringLiteral("Pcc1Value"));
        b = namedValue(parent, namePrefix + what + QStringLiteral("Pcc2Value"));
    };
    make(QStringLiteral("Kva"), pcc1.kva, pcc2.kva);
    make(QStringLiteral("Voltage"), pcc1.voltage, pcc2.voltage);
    make(QStringLiteral("Z"), pcc1.impedance, pcc2.impedance);
    make(QStringLiteral("Isc"), pcc1.isc, pcc2.isc);
    // Four consecutive rows, firstRow to firstRow + 3.
    int row = firstRow;
    addRow(grid, row++, parent, QStringLiteral("Transformer:"), QStringLiteral("kVA"), pcc1.kva,
           pcc2.kva, pcc1.column, pcc2.column);
    addRow(grid, row++, parent, QStringLiteral("Secondary voltage:"), QStringLiteral("V"),
           pcc1.voltage, pcc2.voltage, pcc1.column, pcc2.column);
    addRow(grid, row++, parent, QStringLiteral("Impedance:"), QStringLiteral("%Z"), pcc1.impedance,
           pcc2.impedance, pcc1.column, pcc2.column);
    addRow(grid, row, parent, QStringLiteral("Short-circuit current:"), QStringLiteral("A"),
           pcc1.isc, pcc2.isc, pcc1.column, pcc2.column);
}

// Voltage THD is passed in rather than read from the point, so the caller chooses which stored
// value is shown; the other four figures come from the point.
void showPoint(const GlobalState& state, const PccResult& point, double vthd,
               const PointLabels& labels)
{
    labels.iscOverIl->setText(formatFigure(state, double(point.IscOverIl), kResultDecimals));
    labels.tdd->setText(formatFigure(state, double(point.CurrentThd), kResultDecimals));
    labels.vthd->setText(formatFigure(state, vthd, kResultDecimals));
    labels.fundamentalA->setText(formatFigure(state, double(point.FundamentalA), kResultDecimals));
    labels.harmonicA->setText(formatFigure(state, double(point.HarmonicA), kResultDecimals));
}

void showSupply(const GlobalState& state, bool utility, const SupplyLabels& labels)
{
    const SupplyData& s = state.Supply;
    const DerivedSupply& d = state.Results.Derived;
    // `utility` chooses the utility transformer's data and UtilityIsc for every label; otherwise
    // the service transformer's data and UserIsc are used.
    labels.kva->setText(formatFigure(state, double(utility ? s.utilityKva : s.serviceKva), 0));
    labels.voltage->setText(
        formatFigure(state, double(utility ? s.utilitySecondaryV : s.serviceSecondaryV), 0));
    labels.impedance->setText(
        formatFigure(state, double(utility ? s.utilityImpedancePct : s.serviceImpedancePct),
                     kImpedanceDecimals));
    labels.isc->setText(formatFigure(state, double(utility ? d.UtilityIsc : d.UserIsc), 0));
}

void coverColumn(const QList<QWidget*>& column, bool covered)
{
    // With `covered` true the side's values and units are hidden; the captions in column 0 stay
    // visible.
    for (QWidget* widget : column)
        widget->setVisible(!covered);
}

void showVerdict(QLabel* label, bool ok, bool coloured)
{
    label->setText(ok ? QStringLiteral("Yes") : QStringLiteral("No"));
    // Without colour the style sheet is cleared, so a label once shown green or red loses the
    // colour.
    label->setStyleSheet(coloured
                             ? labelColorStyle(ok ? QStringLiteral("green") : QStringLiteral("red"))
                             : QString());
}

} // namespace quillon
