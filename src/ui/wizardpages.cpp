#include "ui/graphview.h"
#include "ui/limitsdialog.h"
#include "ui/steppages.h"
#include "ui/wizardarea.h"
#include "workflow/formmodel.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace quillon {

namespace {

// Enter that no field took continues: the Add System view's confirming
// button while the view is open, else "&Continue". The focus leaves the
// field first, so its exit runs before the button's handling, as a click
// would have it.
class EnterContinues : public QObject
{
public:
    explicit EnterContinues(WizardArea& area) : QObject(&area), m_area(area)
    {
        area.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) ==
                           Qt::KeyboardModifiers();
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !plain)
            return false;
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            return false; // a focused button is pressed with the space bar
        FormModel& form = m_area.workflow().form();
        QString target;
        for (const QString& name :
             {SystemsListField::bibAddSystem, SystemsListField::BitBtn2, WizardField::Continue}) {
            const bool panelShown =
                name == WizardField::Continue
                    ? form.isVisible(WizardField::StandardButtonBar)
                    : form.isVisible(SystemsListField::SystemAddPage) &&
                          form.isVisible(name == SystemsListField::bibAddSystem
                                             ? SystemsListField::pnlAddSystemButtons
                                             : SystemsListField::UpdateSystemPanel);
            if (panelShown && form.isVisible(name) && form.isEnabled(name)) {
                target = name;
                break;
            }
        }
        if (target.isEmpty())
            return false;
        m_area.pageControl()->setFocus(Qt::OtherFocusReason);
        form.click(target);
        return true;
    }

private:
    WizardArea& m_area;
};

} // namespace

void InstallWizardPages(WizardArea& area)
{
    // The graph view first: the results pages offer its buttons once it is there.
    auto* graphs = new GraphView(area.workflow(), area.binder());
    area.setGraphView(graphs);
    WorkflowShellHooks& shell = area.workflow().shell();
    shell.ShowTotalGraphs = [graphs] { graphs->showTotalGraphs(); };
    shell.PrintGraphPage = [graphs] { graphs->printWithDialog(); };
    if (!shell.ShowLimitsDialog) {
        shell.ShowLimitsDialog = [&area] {
            LimitsDialog dialog(area.window());
            dialog.exec();
        };
    }

    area.setPage(WizardPage::Step1, createStep1Page(area));
    area.setPage(WizardPage::Step2, createStep2Page(area));
    area.setPage(WizardPage::Step3, createStep3Page(area));
    area.setPage(WizardPage::Step4, createStep4Page(area));
    area.setPage(WizardPage::Step5, createStep5Page(area));
    area.setPage(WizardPage::Step6, createStep6Page(area));
    new EnterContinues(area);
    // A tab click takes the focus as any click does, so the field being left
    // runs its exit before the page changes.
    if (auto* tabs = area.pageControl()->findChild<QTabBar*>())
        tabs->setFocusPolicy(Qt::StrongFocus);
}

} // namespace quillon
