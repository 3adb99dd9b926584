#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace quillon {

class FormBinder;
class Workflow;

// The wizard (`MainPage`): the page control with the six step pages and,
// below it, the error line and the button bars, all bound to the workflow's
// form. The pages themselves are slotted in with setPage; until then each
// tab holds an empty page.
//
// The tab widget mirrors the form's "PageControl1": a user's tab click
// chooses the page in the form (running the page change handling), a page
// activated from code only moves the tabs.
class WizardArea : public QWidget
{
    Q_OBJECT

public:
    WizardArea(Workflow& workflow, FormBinder& binder, QWidget* parent = nullptr);

    Workflow& workflow() { return m_workflow; }
    FormBinder& binder() { return m_binder; }

    // Puts `page` into tab `index` (0 = Step 1 ... 5 = Step 6), replacing
    // the page there; the area takes ownership.
    void setPage(int index, QWidget* page);
    QWidget* page(int index) const;
    QTabWidget* pageControl() const { return m_tabs; }
    // Puts the full-page graph view in the page control's place (shown
    // instead of it); the area takes ownership.
    void setGraphView(QWidget* view);

    // The widget that shows a form control, for the focus requests of the
    // workflow ("put the focus in the project name field").
    void registerControl(const QString& name, QWidget* widget);
    bool focusControl(const QString& name);

private:
    void syncTabs();

    Workflow& m_workflow;
    FormBinder& m_binder;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_errorLine = nullptr;
    QHash<QString, QPointer<QWidget>> m_controls;
    bool m_syncing = false;
};

// Fills the wizard with its six pages. Owned by the wizard pages: the
// shell calls it once after building the area.
void InstallWizardPages(WizardArea& area);

} // namespace quillon
