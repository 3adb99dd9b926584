/*
 * Builds the sixth wizard page, which has two parts: a project summary judged at the point in
 * force, and the report controls for choosing sections, producing output and saving. The summary
 * labels are gathered in a shared SummaryLabels. The followResults lambda fills them through
 * showSummary, along with the project name read from the form model. reportControls builds a
 * ReportOutput around StreamEnergyReport and connects each preview, print, export and e-mail
 * button to it, while its preparing signal shows or hides a wait message. Save and Save as call
 * the project commands on the workflow, and the edit button is created only when the shell
 * provides EditReportOptions.
 */
#include "core/globalstate.h"
#include "report/energyreport.h"
#include "report/reportexport.h"
#include "ui/desktoplauncher.h"
#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "ui/mailsender.h"
#include "ui/pagekit.h"
#include "ui/reportoutput.h"
#include "ui/resultlabels.h"
#include "ui/steppages.h"
#include "ui/wizardarea.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/projectcommands.h"
#include "workflow/reportcommands.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace quillon {

namespace {

// Decimals for the percentages in the summary.
constexpr int kResultDecimals = 1;

// Pointers to the summary's value labels. empty is the no-systems message, and figures gathers the
// caption and value of every row that is covered while the project has no systems.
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

// Bold and selectable with the mouse, so a figure can be copied.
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

// Fills the summary from state. With no systems it covers the figure rows, shows the empty message
// and returns early, so those labels keep whatever text they last had.
void showSummary(const GlobalState& state, const QString& projectName, const SummaryLabels& s)
{
    // An empty project name shows as <No Name>.
    s.project->setText(projectName.isEmpty() ? QStringLiteral("<No Name>") : projectName);
    s.systems->setText(QString::number(state.SystemCount));
    const bool any = state.SystemCount > 0;
    // coverColumn gets !any, the same flag that shows the empty message, so the covering and the
    // message always flip together.
    coverColumn(s.figures, !any);
    s.empty->setVisible(!any);
    if (!any)
        return;

    // The figures of the point in force, with the limits they are judged by.
    const CalcResults& r = state.Results;
    // Every figure below comes from one side. Pcc1Enabled true picks PCC1, its voltage limit and
    // the utility transformer's loading; false picks PCC2, its limit and the user's loading.
    const bool pcc1 = state.Pcc1Enabled;
    const PccResult& point = pcc1 ? r.Project.Pcc1 : r.Project.Pcc2;
    const double vthd =
        double(pcc1 ? r.Project.Pcc1DisplayedVoltageThd : r.Project.Pcc2DisplayedVoltageThd);
    const double vthdLimit = double(pcc1 ? r.Pcc1VoltageLimit : r.Pcc2VoltageLimit);
    const TransformerLoading& loading = pcc1 ? r.UtilityLoading : r.UserLoading;
    s.point->setText(pcc1 ? QStringLiteral("PCC1, primary of the dedicated facility transformer")
                          : QStringLiteral("PCC2, secondary of the service transformer"));
    // Joins a value and its limit with one decimal each. For example, 4.23 and 5 give "4.2 %
    // (limit 5.0 %)" when a point is the decimal separator.
    const auto withLimit = [&](double value, double limit) {
        return formatFigure(state, value, kResultDecimals) + QStringLiteral(" %   (limit ") +
               formatFigure(state, limit, kResultDecimals) + QStringLiteral(" %)");
    };
    // The TDD row shows the point's CurrentThd against the compliance TDD limit.
    s.tdd->setText(withLimit(double(point.CurrentThd), double(point.Compliance.TddLimit)));
    s.vthd->setText(withLimit(vthd, vthdLimit));
    // Only the IEEE-519 and IEC verdicts appear here; the general and dedicated verdicts are shown
    // on step 5.
    showVerdict(s.ieee, point.SpecialOk, true);
    showVerdict(s.iec, point.IecOk, true);
    s.load->setText(formatFigure(state, double(loading.LoadPct), kResultDecimals) +
                    QStringLiteral(" %"));
    // The empty style sheet clears any red left by an earlier overloaded run.
    s.load->setStyleSheet(loading.Overloaded ? labelColorStyle(QStringLiteral("red")) : QString());
}

// Grey wrapping text placed beside a command to describe it.
QLabel* explanation(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #4a5568;"));
    return label;
}

// The shared minimum width keeps every command button at least the same size.
QPushButton* commandButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(200);
    return button;
}

// The report's sections (bound to the workflow's choices) and its ways out:
// preview, print, export in seven formats, e-mail; the options and saving.
QHBoxLayout* reportControls(WizardArea& area, QWidget* page)
{
    Workflow& wf = area.workflow();
    FormBinder& binder = area.binder();
    auto* row = new QHBoxLayout;

    QGroupBox* sections = pageSection(QStringLiteral("Report sections"), page);
    auto* s = new QVBoxLayout(sections);
    // Both radios have the sections box as parent, so Qt's auto-exclusive radio buttons let only
    // one of the two be checked.
    for (const QString& name : {WizardField::PAGE_R1, WizardField::PAGE_R2}) {
        auto* radio = new QRadioButton(sections);
        bindRadio(binder, name, radio);
        s->addWidget(radio);
    }
    // Adds a check box indented by indent pixels and binds both its state and its visibility, so
    // the binder can hide options that do not apply.
    const auto check = [&](const QString& name, int indent) {
        auto* box = new QCheckBox(sections);
        box->setObjectName(name);
        binder.bindCheck(name, box);
        binder.bindVisible(name, box);
        auto* line = new QHBoxLayout;
        line->addSpacing(indent);
        line->addWidget(box);
        s->addLayout(line);
    };
    // Indent 22 nests these two under the radios; the six graph choices at 44 nest one level
    // deeper.
    check(WizardField::PAGE_R2B, 22);
    check(WizardField::PAGE_R2C, 22);
    for (int g = 1; g <= 6; ++g)
        check(WizardField::graphChoice(g), 44);
    s->addStretch(1);
    row->addWidget(sections, 2);

    QGroupBox* output = pageSection(QStringLiteral("Final report"), page);
    auto* o = new QGridLayout(output);
    o->setVerticalSpacing(10);
    // Hidden until ReportOutput emits preparing with shown true.
    auto* wait = new QLabel(ReportMessages::WaitPreparing, output);
    wait->setObjectName(QStringLiteral("WaitLabel"));
    wait->setStyleSheet(QStringLiteral("color: #c8102e; font-weight: bold;"));
    wait->hide();

    // The desktop's openers serve the whole run of the program.
    static SystemDesktopLauncher desktop;
    // Function statics are built on the first call and kept until exit. Every ReportOutput made
    // here therefore refers to the same launchers, and they outlive any page.
    static SystemProcessLauncher mail;
    // The report comes from StreamEnergyReport writing into the sink that ReportOutput supplies.
    // The page is passed as its parent.
    auto* report = new ReportOutput(
        wf,
        [](Workflow& workflow, ReportPageSink& sink) { return StreamEnergyReport(workflow, sink); },
        desktop, mail, page);
    QObject::connect(report, &ReportOutput::preparing, wait, [wait](int, bool shown) {
        wait->setVisible(shown);
        // repaint paints at once instead of waiting for the event loop, so the message is on
        // screen before the work that follows can keep the loop busy.
        if (shown)
            wait->repaint();
    });

    int r = 0;
    // Adds a button and its explanation on row r, then advances r. Using report as the
    // connection's context drops the connection if the report is destroyed.
    const auto command = [&](const QString& caption, const QString& name, const QString& text,
                             std::function<void()> run) {
        QPushButton* button = commandButton(caption, name, output);
        QObject::connect(button, &QPushButton::clicked, report, std::move(run));
        o->addWidget(button, r, 0, Qt::AlignTop);
        o->addWidget(explanation(text, output), r, 1);
        ++r;
    };
    command(QStringLiteral("View Quillon Report"), QStringLiteral("URL"),
            QStringLiteral("This option will show a preview of the final Quillon Report."),
            [report] { report->preview(); });
    command(QStringLiteral("Print Quillon Report"), QStringLiteral("Link1"),
            QStringLiteral("This option will directly print the final Quillon Report."),
            [report] { report->print(); });
    // A plain label, not a button: the export itself runs from the format buttons on the next row.
    auto* exportCaption = new QLabel(QStringLiteral("Export Quillon Report"), output);
    exportCaption->setObjectName(QStringLiteral("Link2"));
    exportCaption->setToolTip(QStringLiteral("Select export format below"));
    QFont bold = exportCaption->font();
    bold.setBold(true);
    exportCaption->setFont(bold);
    o->addWidget(exportCaption, r, 0);
    o->addWidget(explanation(QStringLiteral("Select export format below, this option will export "
                                            "the final Quillon Report in the selected format."),
                             output),
                 r++, 1);
    auto* formats = new QHBoxLayout;
    // One button per export format, named Export followed by its caption. The lambda copies i, so
    // each button exports in its own format.
    for (int i = 0; i < kExportFormatCount; ++i) {
        const ExportFormatInfo& info = ExportFormatFor(i);
        auto* button = new QPushButton(QString::fromLatin1(info.button), output);
        button->setObjectName(QStringLiteral("Export%1").arg(QString::fromLatin1(info.button)));
        button->setToolTip(QString::fromLatin1(info.listEntry));
        button->setMinimumWidth(52);
        QObject::connect(button, &QPushButton::clicked, report,
                         [report, i] { report->exportReport(i); });
        formats->addWidget(button);
    }
    formats->addStretch(1);
    // The format row spans both grid columns.
    o->addLayout(formats, r++, 0, 1, 2);
    command(QStringLiteral("E-mail Quillon Report"), QStringLiteral("Link3"),
            QStringLiteral("This option will Email the final Quillon Report as an attachment "
                           "(PDF)."),
            [report] { report->email(); });
    o->addWidget(wait, r++, 0, 1, 2);

    auto* project = new QHBoxLayout;
    // EditReportOptions is tested as a value before it is called, so the edit button exists only
    // when the shell supplies that callable.
    if (wf.shell().EditReportOptions) {
        auto* edit = new QPushButton(QStringLiteral("&Edit Report"), output);
        edit->setObjectName(QStringLiteral("EditReportButton"));
        edit->setToolTip(QStringLiteral("Edit report layout"));
        QObject::connect(edit, &QPushButton::clicked, &wf,
                         [&wf] { wf.shell().EditReportOptions(); });
        project->addWidget(edit);
    }
    auto* save = new QPushButton(QStringLiteral("Save"), output);
    save->setObjectName(QStringLiteral("BitBtn15"));
    // These connections use wf as their context, so each lasts only while both the workflow and
    // its button exist.
    QObject::connect(save, &QPushButton::clicked, &wf, [&wf] { Save(wf); });
    project->addWidget(save);
    auto* saveAs = new QPushButton(QStringLiteral("Save as..."), output);
    saveAs->setObjectName(QStringLiteral("SaveButton"));
    QObject::connect(saveAs, &QPushButton::clicked, &wf, [&wf] { SaveAs(wf); });
    project->addWidget(saveAs);
    project->addStretch(1);
    o->addLayout(project, r++, 0, 1, 2);
    // A stretching row after the last used row keeps the controls packed at the top.
    o->setRowStretch(r, 1);
    o->setColumnStretch(1, 1);
    row->addWidget(output, 3);
    return row;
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

    // Shared so the refresh lambda owns the label pointers after this function returns.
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
        // Figure rows add both caption and value to figures, so covering hides the whole row and
        // not just its value.
        if (figure)
            s->figures << captionLabel << value;
        return value;
    };
    s->project = addRow(QStringLiteral("Project:"), QStringLiteral("lblStep6Project"), false);
    s->systems =
        addRow(QStringLiteral("Defined systems:"), QStringLiteral("lblStep6Systems"), false);
    s->empty = new QLabel(QStringLiteral("This project does not contain any systems."), summary);
    s->empty->setObjectName(QStringLiteral("lblStep6NoSystems"));
    // The empty message spans both columns, sitting between the systems count and the figure rows.
    grid->addWidget(s->empty, row++, 0, 1, 2);
    s->point = addRow(QStringLiteral("Judged at:"), QStringLiteral("lblStep6Point"), true);
    s->tdd = addRow(QStringLiteral("Current TDD:"), QStringLiteral("lblStep6Tdd"), true);
    s->vthd = addRow(QStringLiteral("Voltage THD:"), QStringLiteral("lblStep6VThd"), true);
    s->ieee = addRow(QStringLiteral("IEEE-519 (2014):"), QStringLiteral("lblStep6Ieee519"), true);
    s->iec = addRow(QStringLiteral("IEC 61000-3-12:"), QStringLiteral("lblStep6Iec"), true);
    s->load = addRow(QStringLiteral("Transformer load:"), QStringLiteral("lblStep6Load"), true);
    grid->setColumnStretch(2, 1);
    layout->addWidget(summary);
    // Stretch 1 gives the report controls all the height left below the summary.
    layout->addLayout(reportControls(area, page), 1);

    followResults(wf, page,
                  [&state, &form, s] { showSummary(state, form.text(Field::ProjectName), *s); });
    return page;
}

} // namespace quillon
