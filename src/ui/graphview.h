#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPrinter;
class QTabWidget;

namespace quillon {

class ChartPanel;
class FormBinder;
class Workflow;

// The full-page graph view (`GraphPanel2`): the project's current and
// voltage spectra at PCC1 and PCC2 on four tabs, the PCC1 tabs only with a
// dedicated facility transformer, with "Go Back" and "Print Page".
class GraphView : public QWidget
{
    Q_OBJECT

public:
    GraphView(Workflow& workflow, FormBinder& binder, QWidget* parent = nullptr);

    // Draws the four project charts from the totals and shows the first
    // tab that is visible.
    void showTotalGraphs();
    // The chart of the active tab on one landscape page.
    void printActivePage(QPrinter& printer);
    // Asks for a printer and prints the active tab.
    void printWithDialog();

    QTabWidget* tabs() const { return m_tabs; }
    ChartPanel* panel(int tab) const { return m_panels[std::size_t(tab)]; }

private:
    Workflow& m_workflow;
    QTabWidget* m_tabs = nullptr;
    std::array<ChartPanel*, 4> m_panels{};
    QLabel* m_note = nullptr;
};

} // namespace quillon
