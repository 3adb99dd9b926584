/*
 * Builds the wizard area: a tab widget with one placeholder tab per wizard page, then a panel
 * below holding the error line and three button bars, each shown or hidden through the FormBinder
 * by its form name. The tab widget mirrors the form control PageControl1 in both directions.
 * syncTabs copies captions and the selection from the form into the tabs, and a user's tab change
 * is sent back through form().choose. m_syncing is raised whenever the code itself moves the tabs
 * (syncTabs, setPage), so those moves are not sent back to the form as choices. setPage swaps a
 * placeholder for a real page wrapped in a scroll area, and page unwraps it again.
 */
#include "ui/wizardarea.h"

#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/wizardartwork.h"
#include "workflow/formmodel.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

namespace W = WizardField;

namespace {

// Zero margins let the bars line up with the panel edge; each bar is a plain widget, so a single
// bindVisible call can show or hide all its buttons together.
QWidget* buttonBar(const QString& name, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return bar;
}

} // namespace

WizardArea::WizardArea(Workflow& workflow, FormBinder& binder, QWidget* parent)
    : QWidget(parent), m_workflow(workflow), m_binder(binder)
{
    setObjectName(W::MainPage);
    // Without this attribute a plain QWidget subclass does not paint a style-sheet background.
    setAttribute(Qt::WA_StyledBackground);
    FormModel& form = workflow.form();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(W::PageControl1);
    m_tabs->setDocumentMode(true);
    // The six captions and their images fit side by side at 1366 pixels.
    m_tabs->setIconSize(QSize(14, 14));
    // The selector only matches while the tab widget's object name is PageControl1; zero side
    // padding is what lets all the captions and icons fit side by side.
    m_tabs->setStyleSheet(
        QStringLiteral("#PageControl1 > QTabBar::tab { padding-left: 0px; padding-right: 0px; }"));
    // Placeholder pages with blank captions: the real captions come from the form in syncTabs and
    // the pages from setPage, so the tab count is fixed here at WizardPage::Count.
    for (int i = 0; i < WizardPage::Count; ++i) {
        auto* empty = new QWidget(m_tabs);
        empty->setObjectName(QStringLiteral("Step%1").arg(i + 1));
        m_tabs->addTab(empty, wizardTabIcon(i), QString());
    }
    layout->addWidget(m_tabs, 1);
    binder.bindCustom(W::PageControl1, m_tabs, [this] { syncTabs(); });
    binder.bindVisible(W::PageControl1, m_tabs);
    // Index -1 (no tab) and the page already active are ignored, so choosing the page again
    // through the form does not rerun its page change handling; m_syncing filters out the signals
    // that the code's own tab moves emit.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_syncing && index >= 0 && index != m_workflow.activePage())
            m_workflow.form().choose(W::PageControl1, index);
    });

    auto* buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(W::ButtonPanel);
    auto* panelLayout = new QVBoxLayout(buttonPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(4);
    m_errorLine = new QLabel(buttonPanel);
    m_errorLine->setObjectName(W::ErrorMessage);
    m_errorLine->setWordWrap(true);
    m_errorLine->setStyleSheet(QStringLiteral("color: #c8102e; font-weight: bold;"));
    // The label hides when the message is empty, so it takes no room in the panel when there is no
    // error.
    binder.bindCustom(W::ErrorMessage, m_errorLine, [this, &form] {
        m_errorLine->setText(form.text(W::ErrorMessage));
        m_errorLine->setVisible(!form.text(W::ErrorMessage).isEmpty());
    });
    panelLayout->addWidget(m_errorLine);

    auto* bars = new QHBoxLayout;
    // Layout of the row: the help bar on the left, a stretch, then the overview bar and the
    // standard bar pushed to the right.
    QWidget* help = buttonBar(W::ButtonPanel2, buttonPanel);
    help->layout()->addWidget(barButton(binder, W::HelpButton, QStringLiteral("Get Help!"), help));
    help->layout()->addWidget(
        barButton(binder, W::CalculatorButton, QStringLiteral("Use calculator"), help));
    binder.bindVisible(W::ButtonPanel2, help);
    bars->addWidget(help);
    bars->addStretch(1);

    QWidget* overview = buttonBar(W::ButtonPanelOverview, buttonPanel);
    overview->layout()->addWidget(barButton(
        binder, W::Overviewclose, QStringLiteral("Go back to previous screen"), overview));
    overview->layout()->addWidget(barButton(binder, W::OverviewHelp, QString(), overview));
    binder.bindVisible(W::ButtonPanelOverview, overview);
    bars->addWidget(overview);

    QWidget* standard = buttonBar(W::StandardButtonBar, buttonPanel);
    standard->layout()->addWidget(
        barButton(binder, W::GoBack, QStringLiteral("Go back one step"), standard));
    QPushButton* next =
        barButton(binder, W::Continue, QStringLiteral("Continue to the next step"), standard);
    standard->layout()->addWidget(next);
    standard->layout()->addWidget(
        barButton(binder, W::CloseButton, QStringLiteral("Go back to the main menu"), standard));
    binder.bindVisible(W::StandardButtonBar, standard);
    bars->addWidget(standard);

    panelLayout->addLayout(bars);
    binder.bindVisible(W::ButtonPanel, buttonPanel);
    layout->addWidget(buttonPanel);
}

void WizardArea::setGraphView(QWidget* view)
{
    // The static cast relies on layout() still being the QVBoxLayout set in the constructor; the
    // view goes right below the tabs with the same stretch of 1.
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(box->indexOf(m_tabs) + 1, view, 1);
}

void WizardArea::syncTabs()
{
    const FormControl& control = m_workflow.form().control(W::PageControl1);
    m_syncing = true;
    // QList::value returns an empty string past the end, so a form with fewer items than tabs
    // leaves the remaining captions blank.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, control.items.value(i));
    // A selection out of range, for example -1, leaves the current tab where it is.
    if (control.selectedIndex >= 0 && control.selectedIndex < m_tabs->count())
        m_tabs->setCurrentIndex(control.selectedIndex);
    m_syncing = false;
}

void WizardArea::setPage(int index, QWidget* page)
{
    // A null page or an out-of-range index is ignored, and the placeholder stays.
    if (index < 0 || index >= m_tabs->count() || !page)
        return;
    // Each page scrolls when the window is smaller than the page, so the
    // wizard fits a 1366 x 768 screen whatever a page holds.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("StepScroll%1").arg(index + 1));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    // removeTab and insertTab both emit currentChanged; the flag keeps these from reaching the
    // form, and the saved index and caption are put back, so the user sees no page change.
    m_syncing = true;
    const int current = m_tabs->currentIndex();
    QWidget* old = m_tabs->widget(index);
    const QString caption = m_tabs->tabText(index);
    m_tabs->removeTab(index);
    m_tabs->insertTab(index, scroll, wizardTabIcon(index), caption);
    m_tabs->setCurrentIndex(current);
    m_syncing = false;
    // removeTab does not delete the widget, so the old placeholder or scroll area is deleted here,
    // only after the new tab is in place.
    delete old;
}

QWidget* WizardArea::page(int index) const
{
    auto* scroll = qobject_cast<QScrollArea*>(m_tabs->widget(index));
    // Tabs not yet filled hold the bare placeholder, which is returned as it is.
    return scroll ? scroll->widget() : m_tabs->widget(index);
}

void WizardArea::registerControl(const QString& name, QWidget* widget)
{
    // A second registration under the same name replaces the first; QPointer turns an entry null
    // once its widget is destroyed.
    m_controls.insert(name, widget);
}

bool WizardArea::focusControl(const QString& name)
{
    // An unknown name and a destroyed widget both give null here, and the request reports false.
    QWidget* widget = m_controls.value(name);
    if (!widget)
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace quillon
