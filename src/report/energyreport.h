#pragma once

#include "core/numberformat.h"
#include "report/reportdocument.h"
#include "report/reportlayout.h"
#include "report/reportsink.h"
#include "report/spectrumchart.h"
#include "workflow/reportchoices.h"

#include <QString>

#include <array>
#include <vector>

namespace quillon {

class Workflow;

// "Total Motor Power:" value of a system: the total power in the project's
// unit, one decimal below 1000 (judged on the total rounded half up), none
// from there, and the quantity with the per-unit power when there are more
// units: "150.0HP (2 x 75.0HP)", "1,000HP", "12.5 kW".
QString MotorDataText(double perUnitPower, int quantity, bool powerUnitKw,
                      const NumberFormat& format);

// The project report: the fixed five-page layout run once per system of the
// project in tree order. Each pass prints the pages marked to print when
// they start; the callbacks fill every object from the program state and
// load each system in turn (the system editor keeps the last one loaded).
class EnergyReport
{
public:
    explicit EnergyReport(Workflow& wf);

    // Clears the graph-page-printed flag (every output command does).
    void clearGraphPagePrinted() { m_graphPagePrinted = false; }
    // Passed systems 0, loaded system -1.
    void resetRunState();

    // One run over the data source, page by page into `sink`: a first pass
    // that only counts the pages (no system is calculated, no picture
    // written), so that every page knows the total, then the run proper.
    // False when the sink stopped it.
    bool run(ReportPageSink& sink);
    // The whole run kept in memory.
    ReportDocument prepare();

    // The data source and layout callbacks.
    void ArrayDSFirst();
    bool ArrayDSCheckEOF();
    void EnergyReportBeforePrint(LayoutObject& object);
    QString EnergyReportGetValue(const QString& field);

    int passedSystems() const { return m_passed; }
    int loadedSystem() const { return m_loaded; }

private:
    // Both passes: pages go to `sink`, or are only counted without one.
    int runPasses(ReportPageSink* sink, int totalPages);
    bool pcc1InForce() const;
    int systemAtRecord() const;
    void derivePageSelection(const QString& objectName);
    void loadSystem(int index);
    BarChart reportChart(const PccResult& point, SpectrumQuantity quantity, int pcc,
                         const QString& systemName) const;
    void writeSystemGraphs();
    void writeTotalGraphs();
    void setTotalPicture(LayoutObject& object);
    void setSystemPicture(LayoutObject& object, int slot);
    bool applyTextRule(LayoutObject& object);
    QString systemField(const QString& field) const;
    QString resolveExpressions(const QString& text);
    QString tempFile(const QString& name) const;

    Workflow& m_wf;
    ReportChoices m_choices;
    std::array<bool, 5> m_pageOn{true, true, true, true, true};
    int m_record = 0;
    int m_passed = 0;
    int m_loaded = -1;
    bool m_graphPagePrinted = false;
    bool m_counting = false; // the counting pass: no calculation, no pictures
    bool m_chartPageA = false;
    bool m_chartPageB = false;
    QString m_systemName;
};

// What every output command does before and during a run: the graph-page
// flag cleared, SystemOrder rebuilt from the systems tree, the run state
// reset and the report run into `sink`. False when the sink stopped it.
bool StreamEnergyReport(Workflow& wf, ReportPageSink& sink);
// The same, every page kept.
ReportDocument RunEnergyReport(Workflow& wf);

} // namespace quillon
