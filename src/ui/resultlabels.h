#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace quillon {

struct GlobalState;
struct PccResult;

// The figures of one point of common coupling as the results pages show
// them: Isc/IL, TDD, voltage THD, fundamental and harmonic amperes.
struct PointLabels
{
    QLabel* iscOverIl = nullptr;
    QLabel* tdd = nullptr;
    QLabel* vthd = nullptr;
    QLabel* fundamentalA = nullptr;
    QLabel* harmonicA = nullptr;
    // Every widget of the point's column (values and their units), for the
    // cover that hides the point not in force.
    QList<QWidget*> column;
};

// The supply figures of one transformer: kVA, voltage, impedance, Isc.
struct SupplyLabels
{
    QLabel* kva = nullptr;
    QLabel* voltage = nullptr;
    QLabel* impedance = nullptr;
    QLabel* isc = nullptr;
    QList<QWidget*> column;
};

// Builds the five result rows (caption, PCC1 value, PCC2 value, unit)
// from `firstRow` on; returns the labels of the two points.
void addPointRows(QGridLayout* grid, int firstRow, QWidget* parent, const QString& namePrefix,
                  PointLabels& pcc1, PointLabels& pcc2);
// The four supply rows in the same manner.
void addSupplyRows(QGridLayout* grid, int firstRow, QWidget* parent, const QString& namePrefix,
                   SupplyLabels& pcc1, SupplyLabels& pcc2);

// Writes one point's figures in the results' number formats (one decimal);
// `vthd` is the voltage THD to show (the project pages include the
// pre-existing system).
void showPoint(const GlobalState& state, const PccResult& point, double vthd,
               const PointLabels& labels);
// kVA, volts and short-circuit amperes whole, impedance with two decimals.
void showSupply(const GlobalState& state, bool utility, const SupplyLabels& labels);

// A verdict: "Yes" / "No", coloured green / red when `coloured`.
void showVerdict(QLabel* label, bool ok, bool coloured);

// Covers (hides) or shows a column of figures.
void coverColumn(const QList<QWidget*>& column, bool covered);

// FormatNumber with the program's number settings.
QString formatFigure(const GlobalState& state, double value, int decimals);

} // namespace quillon
