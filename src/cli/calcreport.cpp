/*
 * Gathers what the calc command reports. Project-wide figures are copied from the program state,
 * which must already hold the project calculation from entering the results page. Then each
 * system, in systems-tree order, gets its name, whether the database has its drive, and its
 * contribution from being calculated alone. That single-system calculation writes into the shared
 * results, so the report keeps the project results, supply and modified flag and writes them back
 * at the end.
 */
#include "cli/calcreport.h"

#include "calc/aggregates.h"
#include "calc/driveselection.h"
#include "calc/harmonicengine.h"
#include "calc/singlesystem.h"
#include "calc/systemtype.h"
#include "cli/calcsession.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "workflow/recalculation.h"
#include "workflow/systemname.h"

namespace quillon::cli {

namespace {

// Categories 0 to 4 are scanned; a system whose category falls outside that range is left out of
// the order.
constexpr int kTreeCategories = 5; // linear load, 6, 12, 18 pulse, matrix

// Does the database hold a drive for this drive system at the present supply?
bool driveFoundFor(GlobalState& state, const SystemRecord& record, const CalcInputs& inputs)
{
    // Linear loads have no drive, so they never count as found, whatever the database holds.
    if (record.ATP == kAtpLinearLoad || record.IID == kSeriesLinearLoad)
        return false;
    // The drive query takes whole volts and a whole frequency from the present supply.
    const int voltageV = int(RoundHalfEven(double(inputs.supply.serviceSecondaryV)));
    const DriveQuery query = DriveQueryForSystem(record, voltageV, WholeFrequencyHz(inputs.supply));
    return FindMatchingDrives(state, query).found;
}

} // namespace

// The table is scanned once per category, keeping table order within each, e.g. systems 1, 2 and 3
// in categories 2, 0 and 2 give the order 2, 1, 3.
std::vector<int> SystemsInTreeOrder(const GlobalState& state)
{
    std::vector<int> order;
    // The max keeps a negative count from turning into a huge unsigned reserve.
    order.reserve(std::size_t(std::max(state.SystemCount, 0)));
    for (int category = 0; category < kTreeCategories; ++category) {
        // SystemTable is 1-based, so index 0 is never read.
        for (int i = 1; i <= state.SystemCount; ++i) {
            if (GetSystemCategory(state.SystemTable[std::size_t(i)].ATP) == category)
                order.push_back(i);
        }
    }
    return order;
}

CalcReport CollectCalcReport(CalcSession& session, const QString& projectFile)
{
    GlobalState& state = session.state();
    CalcReport report;
    report.projectFile = projectFile;
    report.projectName = state.Header.projectName;
    report.powerUnitKw = state.PowerUnitKW;
    report.pcc1InForce = state.Pcc1Enabled;
    report.autoLoad = state.AutoLoadEnabled;
    report.preExistingDefined = PreExistingSystemGiven(state.Parameters);
    report.supply = state.Supply;
    report.results = state.Results;

    // The single-system calculation leaves its figures in the shared
    // results; put back what the project calculation left there.
    const bool modified = state.ProjectModified;
    // The inputs are read once, before any single-system calculation has touched the state.
    const CalcInputs inputs = ReadCalcInputs(session.context());
    for (const int i : SystemsInTreeOrder(state)) {
        SystemReport system;
        system.index = i;
        system.name = SystemDisplayName(state, i);
        system.driveFound = driveFoundFor(state, state.SystemTable[std::size_t(i)], inputs);
        // This leaves the system's own figures in state.Results.System and may re-derive its
        // record, so both are copied only afterwards.
        system.calculationComplete = Calculate_Single_System(state, inputs, i, session.sink());
        system.record = state.SystemTable[std::size_t(i)];
        system.typeText = SystemTypeText(system.record.ATP, system.record.DcLinkChoke != 0);
        system.contribution = state.Results.System;
        report.systems.push_back(std::move(system));
    }
    // Restoring all three makes the report leave the state as the results page left it.
    state.Results = report.results;
    state.Supply = report.supply;
    state.ProjectModified = modified;
    return report;
}

} // namespace quillon::cli
