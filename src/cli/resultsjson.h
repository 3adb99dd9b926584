#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace quillon::cli {

struct CalcReport;

inline constexpr char kResultsSchema[] = "quillon-results/1";

// The results as the "quillon-results/1" object of docs/results-schema.md,
// numbers at full precision. A number that is not finite is written as null.
QJsonObject ResultsJson(const CalcReport& report);

// The object as compact JSON text with a final line break.
QByteArray ResultsJsonText(const CalcReport& report);

} // namespace quillon::cli
