// Opens a project the way the program does, shows the wizard with its pages
// and saves a picture of every step (and of the Add System view) as PNG.
//
//   quillon-screenshots <project file> <output folder> [drives folder]

#include "cli/calcsession.h"
#include "core/messagesink.h"
#include "ui/formbinder.h"
#include "ui/skin.h"
#include "ui/systemstreeview.h"
#include "ui/wizardarea.h"
#include "workflow/formmodel.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTextStream>

#include <cstdio>

using namespace quillon;

namespace {

constexpr QSize kWindowSize{1366, 768};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(QWidget& window, const QDir& folder, const QString& name)
{
    settle();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Selects the first system of the tree from category `firstCategory` on, as
// a click does.
void selectFirstSystem(Workflow& wf, int firstCategory = 0)
{
    QStandardItemModel* model = wf.treeControl().model();
    const QModelIndex root = model->index(0, 0);
    for (int row = firstCategory; row < model->rowCount(root); ++row) {
        const QModelIndex category = model->index(row, 0, root);
        if (model->rowCount(category) > 0) {
            wf.treeControl().setSelectedNode(model->itemFromIndex(model->index(0, 0, category)));
            wf.systems().TreeClick();
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The look of the program: its skin file beside it.
    ApplySkin(app, QCoreApplication::applicationDirPath());
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: quillon-screenshots <project> <folder> [drives folder]\n");
        return 2;
    }
    const QDir folder(args.at(2));
    if (!QDir().mkpath(folder.path()))
        return 1;
    StderrMessageSink sink;
    cli::CalcSession session(sink);
    if (!session.start(args.size() > 3 ? args.at(3) : QCoreApplication::applicationDirPath()))
        return 1;
    if (!session.openProject(args.at(1)))
        return 1;
    Workflow& wf = session.workflow();

    FormBinder binder(wf.form());
    WizardArea area(wf, binder);
    area.setWindowTitle(wf.form().text(WizardField::MainForm));
    InstallWizardPages(area);
    area.resize(kWindowSize);
    area.show();
    settle();

    const char* names[] = {"step1-customer", "step2-utility", "step3-systems", "step4-overview",
                           "step5-results"};
    bool ok = true;
    for (int page = 0; page <= WizardPage::Step5; ++page) {
        // A tab click: the page change runs its whole chain.
        wf.form().choose(WizardField::PageControl1, page);
        if (page == WizardPage::Step3) {
            selectFirstSystem(wf);
            wf.form().choose(SystemsListField::tpcSystems,
                             int(SystemsTabPages().indexOf(SystemsListField::ttsMainSystemData)));
        }
        ok = save(area, folder, QString::fromLatin1(names[page])) && ok;
    }
    // The harmonic contribution of a drive system.
    wf.form().choose(WizardField::PageControl1, WizardPage::Step3);
    selectFirstSystem(wf, 1);
    wf.form().choose(SystemsListField::tpcSystems,
                     int(SystemsTabPages().indexOf(SystemsListField::ttsHarmonicsContribution)));
    ok = save(area, folder, QStringLiteral("step3-contribution")) && ok;

    // The Add System view with the selected system in edit mode.
    wf.form().choose(WizardField::PageControl1, WizardPage::Step3);
    selectFirstSystem(wf, 1);
    wf.form().click(SystemsListField::Edit);
    ok = save(area, folder, QStringLiteral("step3-edit-system")) && ok;
    wf.form().click(SystemsListField::BitBtn11); // go back without changes
    return ok ? 0 : 1;
}
