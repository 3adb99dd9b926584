#include "core/globalstate.h"
#include "ui/fieldbinding.h"
#include "ui/pagekit.h"
#include "ui/resultlabels.h"
#include "ui/steppages.h"
#include "ui/wizardarea.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace quillon {

namespace {

constexpr int kResultDecimals = 1;

struct SummaryLabels
{
    QLabel* project = nullptr;
    QLabel* systems = nullptr;
    QLabel* point = nullptr;
    QLabel* tdd = nullptr;
    QLabel* vthd = nullptr;
    QLabel* ieee = nullptr;
    QLabel* iec = nullptr;
    QLabel* load = nullptr;
    QLabel* empty = nullptr;
    QList<QWidget*> figures; // the rows shown once there are systems
};

QLabel* summaryValue(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void showSummary(const GlobalState& state, const QString& projectName, const SummaryLabels& s)
{
    s.project->setText(projectName.isEmpty() ? QStringLiteral("<No Name>") : projectName);
    s.systems->setText(QString::number(state.SystemCount));
    const bool any = state.SystemCount > 0;
    coverColumn(s.figures, !any);
    s.empty->setVisible(!any);
    if (!any)
        return;

    // The figures of the point in force, with the limits they are judged by.
    const CalcResults& r = state.Results;
    const bool pcc1 = state.Pcc1Enabled;
    const PccResult& point = pcc1 ? r.Project.Pcc1 : r.Project.Pcc2;
    const double vthd =
        double(pcc1 ? r.Project.Pcc1DisplayedVoltageThd : r.Project.Pcc2DisplayedVoltageThd);
    const double vthdLimit = double(pcc1 ? r.Pcc1VoltageLimit : r.Pcc2VoltageLimit);
    const TransformerLoading& loading = pcc1 ? r.UtilityLoading : r.UserLoading;
    s.point->setText(pcc1 ? QStringLiteral("PCC1, primary of the dedicated facility transformer")
                          : QStringLiteral("PCC2, secondary of the service transformer"));
    const auto withLimit = [&](double value, double limit) {
        return formatFigure(state, value, kResultDecimals) + QStringLiteral(" %   (limit ") +
               formatFigure(state, limit, kResultDecimals) + QStringLiteral(" %)");
    };
    s.tdd->setText(withLimit(double(point.CurrentThd), double(point.Compliance.TddLimit)));
    s.vthd->setText(withLimit(vthd, vthdLimit));
    showVerdict(s.ieee, point.SpecialOk, true);
    showVerdict(s.iec, point.IecOk, true);
    s.load->setText(formatFigure(state, double(loading.LoadPct), kResultDecimals) +
                    QStringLiteral(" %"));
    s.load->setStyleSheet(loading.Overloaded ? labelColorStyle(QStringLiteral("red")) : QString());
}

} // namespace

// Step 6: the project's outcome at a glance, judged at the point in force.
QWidget* createStep6Page(WizardArea& area)
{
    Workflow& wf = area.workflow();
    GlobalState& state = wf.state();
    FormModel& form = wf.form();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step6"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(pageHeading(area.binder(), WizardPage::Step6, page));

    auto s = std::make_shared<SummaryLabels>();
    QGroupBox* summary = pageSection(QStringLiteral("Project summary"), page);
    auto* grid = new QGridLayout(summary);
    grid->setHorizontalSpacing(16);
    int row = 0;
    // One grid, so every value starts in the same column; the rows of the
    // figures show and hide together.
    const auto addRow = [&](const QString& caption, const QString& name, bool figure) {
        QLabel* captionLabel = fieldCaption(caption, nullptr, summary);
        QLabel* value = summaryValue(summary, name);
        grid->addWidget(captionLabel, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
        if (figure)
            s->figures << captionLabel << value;
        return value;
    };
    s->project = addRow(QStringLiteral("Project:"), QStringLiteral("lblStep6Project"), false);
    s->systems =
        addRow(QStringLiteral("Defined systems:"), QStringLiteral("lblStep6Systems"), false);
    s->empty = new QLabel(QStringLiteral("This project does not contain any systems."), summary);
    s->empty->setObjectName(QStringLiteral("lblStep6NoSystems"));
    grid->addWidget(s->empty, row++, 0, 1, 2);
    s->point = addRow(QStringLiteral("Judged at:"), QStringLiteral("lblStep6Point"), true);
    s->tdd = addRow(QStringLiteral("Current TDD:"), QStringLiteral("lblStep6Tdd"), true);
    s->vthd = addRow(QStringLiteral("Voltage THD:"), QStringLiteral("lblStep6VThd"), true);
    s->ieee = addRow(QStringLiteral("IEEE-519 (2014):"), QStringLiteral("lblStep6Ieee519"), true);
    s->iec = addRow(QStringLiteral("IEC 61000-3-12:"), QStringLiteral("lblStep6Iec"), true);
    s->load = addRow(QStringLiteral("Transformer load:"), QStringLiteral("lblStep6Load"), true);
    grid->setColumnStretch(2, 1);
    layout->addWidget(summary);
    layout->addStretch(1);

    followResults(wf, page,
                  [&state, &form, s] { showSummary(state, form.text(Field::ProjectName), *s); });
    return page;
}

} // namespace quillon
