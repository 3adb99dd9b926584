#pragma once

#include "core/projectheader.h"
#include "core/results.h"
#include "core/systemrecord.h"

#include <QString>

#include <vector>

namespace quillon {
struct GlobalState;
}

namespace quillon::cli {

class CalcSession;

// One system of the project with its contribution as if alone on the
// transformers.
struct SystemReport
{
    int index = 0;                    // SystemTable index, 1-based
    QString name;                     // as the systems tree shows it
    SystemRecord record;              // after the calculation re-derived its drive data
    QString typeText;                 // the type description of its configuration
    bool driveFound = false;          // a drive system whose drive the database holds
    bool calculationComplete = false; // false: the calculation stopped on a numeric failure
    SystemContribution contribution;
};

// Everything the results of one project show, taken from the program state
// after the results page was entered.
struct CalcReport
{
    QString projectFile; // as given by the user
    QString projectName;
    bool powerUnitKw = false;
    bool pcc1InForce = false; // a dedicated facility transformer: judged at PCC1
    bool autoLoad = false;
    bool preExistingDefined = false;   // the pre-existing system at PCC2 takes part
    SupplyData supply;                 // as used (the short-circuit mode derives the kVA)
    CalcResults results;               // project totals, loading, limits and errors
    std::vector<SystemReport> systems; // in the systems tree's order
};

// SystemTable indices in the order of the systems tree: linear loads, 6-,
// 12-, 18-pulse and matrix systems, each category in table order.
std::vector<int> SystemsInTreeOrder(const GlobalState& state);

// Collects the report. Each system is calculated once more on its own to
// get its contribution; the program state's results are left as they were.
CalcReport CollectCalcReport(CalcSession& session, const QString& projectFile);

} // namespace quillon::cli
