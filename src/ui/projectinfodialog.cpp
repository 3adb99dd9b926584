/*
 * Shows the project's contact texts and the whole system's distortion figures and compliance
 * verdicts in one grid of bold, selectable labels, each named so that valueText can find it. The
 * constructor lays out the grid once and wires the buttons. refresh fills the labels from the
 * workflow's form and program state, and it can be called again whenever these change. Printing
 * produces an image of the dialog, either through a print dialog or, with printTo, straight to a
 * printer the caller has already set up.
 */
#include "ui/projectinfodialog.h"

#include "core/globalstate.h"
#include "ui/resultlabels.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/workflow.h"

#include "ui/printimage.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

// Every figure label is made here, so its object name is the key valueText looks it up by;
// renaming one changes what callers must ask for.
QLabel* value(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An empty form text shows as a placeholder so that a row never looks blank: "" gives "<Not
// Defined>", while "Sales" stays as it is.
QString orNotDefined(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("<Not Defined>") : text;
}

} // namespace

ProjectInfoDialog::ProjectInfoDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Project Information"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Active Project Information"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    layout->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int row = 0;
    // Each call fills one grid row and advances: the caption goes in column 0 and the value in
    // `column`. The lambda captures `row` by reference, so rows placed straight on the grid must
    // advance it too.
    const auto addRow = [&](const QString& caption, QLabel* label, int column = 1) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(label, row, column);
        ++row;
    };
    m_project = value(this, QStringLiteral("Project"));
    m_contact = value(this, QStringLiteral("Contact"));
    m_title = value(this, QStringLiteral("Title"));
    m_company = value(this, QStringLiteral("Company"));
    addRow(QStringLiteral("Project:"), m_project);
    addRow(QStringLiteral("Contact:"), m_contact);
    addRow(QStringLiteral("Title:"), m_title);
    addRow(QStringLiteral("Company:"), m_company);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    // The rule spans both columns and takes a row of its own, so the "Total System" line lands
    // directly below it.
    grid->addWidget(rule, row++, 0, 1, 2);
    auto* total = new QLabel(QStringLiteral("Total System"), this);
    // Takes the enlarged bold font the heading was given above, so the two look alike.
    total->setFont(heading->font());
    grid->addWidget(total, row, 0);
    m_pointHeading = value(this, QStringLiteral("PointHeading"));
    grid->addWidget(m_pointHeading, row++, 1);
    m_vthd = value(this, QStringLiteral("VThd"));
    m_tdd = value(this, QStringLiteral("ITdd"));
    m_ieee = value(this, QStringLiteral("Ieee519"));
    m_iec = value(this, QStringLiteral("Iec"));
    addRow(QStringLiteral("V(THD)"), m_vthd);
    addRow(QStringLiteral("I (TDD)"), m_tdd);
    addRow(QStringLiteral("Compliance IEEE-519 (2014)"), m_ieee);
    addRow(QStringLiteral("IEC Compliance"), m_iec);
    // Only the value column grows when the dialog widens; the captions keep their width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    // Close is the default button, so Enter closes the dialog rather than printing or opening
    // help.
    close->setDefault(true);
    connect(help, &QPushButton::clicked, this, &ProjectInfoDialog::helpRequested);
    connect(print, &QPushButton::clicked, this, [this] { PrintWidgetImageWithDialog(*this); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void ProjectInfoDialog::refresh(Workflow& workflow)
{
    FormModel& form = workflow.form();
    const QString name = form.text(Field::ProjectName);
    // The project name has its own placeholder, "<No Name>", not the "<Not Defined>" the other
    // texts use.
    m_project->setText(name.isEmpty() ? QStringLiteral("<No Name>") : name);
    m_contact->setText(orNotDefined(form.text(Field::ContactFor)));
    m_title->setText(orNotDefined(form.text(Field::Titlefor)));
    m_company->setText(orNotDefined(form.text(Field::Companyfor)));

    const GlobalState& state = workflow.state();
    // With no systems there are no results, so the figure labels keep their earlier text, or stay
    // empty if they were never set.
    if (state.SystemCount < 1)
        return;
    const CalcResults& r = state.Results;
    const bool pcc1 = state.Pcc1Enabled;
    // One flag chooses both the heading and the point whose results are shown: PCC 1 with the
    // facility transformer primary, PCC 2 with the service transformer secondary.
    const PccResult& point = pcc1 ? r.Project.Pcc1 : r.Project.Pcc2;
    m_pointHeading->setText(pcc1 ? QStringLiteral("PCC (Facility XFMR Primary)")
                                 : QStringLiteral("PCC (Service XFMR Secondary)"));
    // Voltage THD comes from the separately stored displayed value for the point, while TDD comes
    // from the point's own CurrentThd.
    const double vthd =
        double(pcc1 ? r.Project.Pcc1DisplayedVoltageThd : r.Project.Pcc2DisplayedVoltageThd);
    m_vthd->setText(formatFigure(state, vthd, 1) + QStringLiteral(" %"));
    m_tdd->setText(formatFigure(state, double(point.CurrentThd), 1) + QStringLiteral(" %"));
    // Both verdicts are coloured, green for Yes and red for No.
    showVerdict(m_ieee, point.SpecialOk, true);
    showVerdict(m_iec, point.IecOk, true);
}

QString ProjectInfoDialog::valueText(const QString& name) const
{
    // Searches all descendants by object name. An unknown name gives an empty string, the same as
    // a label that has no text yet.
    const auto* label = findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

void ProjectInfoDialog::printTo(QPrinter& printer)
{
    PrintWidgetImage(*this, printer);
}

} // namespace quillon
