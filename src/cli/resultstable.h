#pragma once

#include <QString>

namespace quillon {
struct NumberFormat;
}

namespace quillon::cli {

struct CalcReport;

// The results as a plain-text table for people: the supply, every system in
// the systems tree's order, the totals at both coupling points, the
// transformer loading, the verdicts with the limits in force and the
// transformer error. Figures carry the decimals the results pages show them
// with, in `format`.
QString ResultsTable(const CalcReport& report, const NumberFormat& format);

} // namespace quillon::cli
