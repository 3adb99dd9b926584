#include "core/globalstate.h"
#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/resultlabels.h"
#include "ui/steppages.h"
#include "ui/systemstreeview.h"
#include "ui/wizardartwork.h"
#include "ui/wizardarea.h"
#include "workflow/addsystemview.h"
#include "workflow/inputform.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillon {

namespace L = SystemsListField;
namespace A = AddSystemField;

namespace {

constexpr int kHarmonicOrders = 50;

QLabel* boundLabel(FormBinder& binder, const QString& name, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    bindColoredLabel(binder, name, label);
    return label;
}

QPushButton* boundButton(FormBinder& binder, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    binder.bindButton(name, button);
    button->setObjectName(name);
    return button;
}

// Entering a field tells the Add System view (it compares on leaving).
class EnterWatcher : public QObject
{
public:
    EnterWatcher(QWidget* watched, std::function<void()> entered)
        : QObject(watched), m_entered(std::move(entered))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_entered();
        return false;
    }

private:
    std::function<void()> m_entered;
};

QWidget* categoryPage(FormBinder& binder, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    grid->addWidget(fieldCaption(QStringLiteral("Number of systems:"), nullptr, page), 0, 0);
    QLabel* systems = boundLabel(binder, L::lblCategorySystemsValue, page, true);
    systems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(systems, 0, 1);
    grid->addWidget(fieldCaption(QStringLiteral("Installed power:"), nullptr, page), 1, 0);
    QLabel* power = boundLabel(binder, L::lblCategoryPowerValue, page, true);
    power->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(power, 1, 1);
    grid->addWidget(boundLabel(binder, L::lblCategoryPowerUnit, page), 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* mainDataPage(FormBinder& binder, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    int row = 0;
    const auto addRow = [&](QWidget* caption, const QString& value, const QString& unit) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(boundLabel(binder, value, page, true), row, 1);
        if (!unit.isEmpty())
            grid->addWidget(boundLabel(binder, unit, page), row, 2);
        ++row;
    };
    addRow(fieldCaption(QStringLiteral("System identification:"), nullptr, page),
           L::lblSystemIdentificationValue, {});
    // The reactor rows show and hide with their row panels.
    const auto reactorRow = [&](const QString& caption, const QString& rowPanel,
                                const QString& value) {
        QLabel* captionLabel = fieldCaption(caption, nullptr, page);
        auto* valueText = new QLabel(page);
        QFont font = valueText->font();
        font.setBold(true);
        valueText->setFont(font);
        valueText->setObjectName(value);
        FormModel& form = binder.form();
        binder.bindCustom(value, valueText,
                          [valueText, &form, value] { valueText->setText(form.text(value)); });
        binder.bindVisible(rowPanel, captionLabel);
        binder.bindVisible(rowPanel, valueText);
        grid->addWidget(captionLabel, row, 0);
        grid->addWidget(valueText, row, 1);
        ++row;
    };
    reactorRow(QStringLiteral("AC line reactor:"), L::lblAcLineReactor, L::lblAcLineReactorValue);
    reactorRow(QStringLiteral("DC-link choke / bus reactor:"), L::lblDcLinkChokeBusReactor,
               L::lblDcLinkChokeBusReactorValue);
    auto* powerCaption = new QLabel(page);
    binder.bindLabel(WizardField::lblMotorPowerCaption, powerCaption);
    addRow(powerCaption, L::lblMotorPowerValue, L::lblMotorPowerUnit);
    addRow(boundLabel(binder, L::lblEfficiency, page), L::lblEfficiencyValue, L::lblEfficiencyUnit);
    addRow(fieldCaption(QStringLiteral("Number of systems:"), nullptr, page),
           L::lblNumberOfSystemsValue, {});
    addRow(fieldCaption(QStringLiteral("Catalog number:"), nullptr, page), L::lblCatalogValue, {});
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* contributionPage(Workflow& wf, FormBinder& binder, QWidget* parent)
{
    GlobalState& state = wf.state();
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* type = new QLabel(page);
    type->setObjectName(QStringLiteral("lblContributionSystemTypeValue"));
    QFont bold = type->font();
    bold.setBold(true);
    type->setFont(bold);
    layout->addWidget(type);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>PCC1</b>"), page), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("<b>PCC2</b>"), page), 0, 3, Qt::AlignRight);
    auto pcc1 = std::make_shared<PointLabels>();
    auto pcc2 = std::make_shared<PointLabels>();
    addPointRows(grid, 1, page, QStringLiteral("lbl"), *pcc1, *pcc2);
    auto* ieee1 = valueLabel(page);
    auto* ieee2 = valueLabel(page);
    auto* iec1 = valueLabel(page);
    auto* iec2 = valueLabel(page);
    grid->addWidget(fieldCaption(QStringLiteral("IEEE-519 (2014):"), nullptr, page), 6, 0);
    grid->addWidget(ieee1, 6, 1);
    grid->addWidget(ieee2, 6, 3);
    grid->addWidget(fieldCaption(QStringLiteral("IEC 61000-3-12:"), nullptr, page), 7, 0);
    grid->addWidget(iec1, 7, 1);
    grid->addWidget(iec2, 7, 3);
    auto* load = valueLabel(page);
    auto* loadUnit = unitLabel(QString(), page);
    grid->addWidget(fieldCaption(QStringLiteral("Load:"), nullptr, page), 8, 0);
    grid->addWidget(load, 8, 1);
    grid->addWidget(loadUnit, 8, 2);
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* limits = new QPushButton(page);
    if (wf.shell().ShowLimitsDialog) {
        binder.bindButton(WizardField::btnViewLimits, limits);
        layout->addWidget(limits, 0, Qt::AlignLeft);
    } else {
        limits->hide();
    }

    followResults(wf, page, [&state, type, pcc1, pcc2, ieee1, ieee2, iec1, iec2, load, loadUnit] {
        const CalcResults& r = state.Results;
        type->setText(r.SystemTypeDescription);
        showPoint(state, r.System.Pcc1, double(r.System.Pcc1.VoltageThd), *pcc1);
        showPoint(state, r.System.Pcc2, double(r.System.Pcc2.VoltageThd), *pcc2);
        showVerdict(ieee1, r.System.Pcc1.SpecialOk, false);
        showVerdict(ieee2, r.System.Pcc2.SpecialOk, false);
        showVerdict(iec1, r.System.Pcc1.IecOk, false);
        showVerdict(iec2, r.System.Pcc2.IecOk, false);
        const int index = state.CurrentSystem;
        if (index >= 1 && index <= state.SystemCount) {
            const SystemRecord& s = state.SystemTable[std::size_t(index)];
            const double power = state.PowerUnitKW ? double(s.NSY) * double(s.MotorKW)
                                                   : double(s.NSY) * double(s.MHP);
            load->setText(formatFigure(state, power, 0));
            loadUnit->setText(state.PowerUnitKW ? QStringLiteral("kW") : QStringLiteral("HP"));
        }
    });
    return page;
}

QWidget* harmonicDataPage(Workflow& wf, QWidget* parent)
{
    GlobalState& state = wf.state();
    auto* table = new QTableWidget(kHarmonicOrders, 3, parent);
    table->setObjectName(QStringLiteral("HarmonicDataTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Order"), QStringLiteral("Irms (PCC1) A"),
                                      QStringLiteral("Irms (PCC2) A")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    followResults(wf, table, [&state, table] {
        const SystemContribution& c = state.Results.System;
        for (int h = 1; h <= kHarmonicOrders; ++h) {
            const auto cell = [&](int column, const QString& text) {
                auto* item = new QTableWidgetItem(text);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(h - 1, column, item);
            };
            cell(0, QString::number(h));
            cell(1, formatFigure(state, double(c.Pcc1.CurrentA[std::size_t(h)]), 1));
            cell(2, formatFigure(state, double(c.Pcc2.CurrentA[std::size_t(h)]), 1));
        }
    });
    return table;
}

QWidget* overview(WizardArea& area, QWidget* parent)
{
    Workflow& wf = area.workflow();
    FormBinder& binder = area.binder();
    FormModel& form = wf.form();
    auto* overview = new QWidget(parent);
    overview->setObjectName(L::ProjectOverview);
    binder.bindVisible(L::ProjectOverview, overview);
    auto* layout = new QVBoxLayout(overview);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* splitter = new QSplitter(overview);
    auto* tree = new SystemsTreeView(wf, splitter);
    tree->setMinimumWidth(260);
    splitter->addWidget(tree);

    auto* details = new QTabWidget(splitter);
    details->setObjectName(L::tpcSystems);
    const QStringList pages = SystemsTabPages();
    for (int i = 0; i < pages.size(); ++i) {
        QWidget* content = nullptr;
        if (pages[i] == L::ttsMainSystemData)
            content = mainDataPage(binder, details);
        else if (pages[i] == L::ttsHarmonicsContribution)
            content = contributionPage(wf, binder, details);
        else if (pages[i] == L::ttsHarmonicData)
            content = harmonicDataPage(wf, details);
        else if (pages[i] == L::ttsNavigation) {
            auto* help = new QLabel(
                QStringLiteral("Select a system in the tree to see its data and its harmonic "
                               "contribution. Drag a system up or down to reorder it within its "
                               "category; right-click for the system commands."),
                details);
            help->setWordWrap(true);
            help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            help->setMargin(8);
            content = help;
        } else
            content = categoryPage(binder, details);
        content->setObjectName(pages[i]);
        details->addTab(content, form.text(pages[i]));
    }
    auto syncing = std::make_shared<bool>(false);
    const auto syncTabs = [details, &form, pages, syncing] {
        *syncing = true;
        for (int i = 0; i < pages.size(); ++i) {
            details->setTabText(i, form.text(pages[i]));
            details->setTabVisible(i, form.isVisible(pages[i]));
        }
        const int active = form.selectedIndex(L::tpcSystems);
        if (active >= 0 && active < details->count())
            details->setCurrentIndex(active);
        *syncing = false;
    };
    binder.bindCustom(L::tpcSystems, details, syncTabs);
    for (const QString& name : pages)
        binder.bindCustom(name, details, syncTabs);
    QObject::connect(details, &QTabWidget::currentChanged, details, [&form, syncing](int index) {
        if (!*syncing && index >= 0 && index != form.selectedIndex(L::tpcSystems))
            form.choose(L::tpcSystems, index);
    });
    splitter->addWidget(details);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(boundButton(binder, L::Add, overview));
    buttons->addWidget(boundButton(binder, L::Edit, overview));
    buttons->addWidget(boundButton(binder, L::Remove, overview));
    buttons->addStretch(1);
    buttons->addWidget(fieldCaption(QStringLiteral("Number of systems:"), nullptr, overview));
    buttons->addWidget(boundLabel(binder, L::lblStep3NumberOfSystemsValue, overview, true));
    layout->addLayout(buttons);
    return overview;
}

QWidget* addSystemView(WizardArea& area, QWidget* parent)
{
    Workflow& wf = area.workflow();
    FormBinder& binder = area.binder();
    auto* view = new QWidget(parent);
    view->setObjectName(L::SystemAddPage);
    binder.bindVisible(L::SystemAddPage, view);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = boundLabel(binder, L::lblStep3e, view, true);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    layout->addWidget(title);

    auto* columns = new QHBoxLayout;
    // Left: name, series and configuration.
    QGroupBox* system = pageSection(QStringLiteral("System"), view);
    auto* g = new QGridLayout(system);
    QLineEdit* name = textField(binder, A::SystemIndentification, system);
    g->addWidget(fieldCaption(QStringLiteral("System &name:"), name, system), 0, 0);
    g->addWidget(name, 0, 1, 1, 3);
    auto* series = new QComboBox(system);
    bindComboBox(binder, A::cbDriveSeries, series);
    g->addWidget(fieldCaption(QStringLiteral("Drive &series:"), series, system), 1, 0);
    g->addWidget(series, 1, 1, 1, 3);
    // The series picture: the panel of the chosen series is the visible one.
    auto* picture = new QLabel(system);
    picture->setObjectName(QStringLiteral("SeriesPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumHeight(kSeriesPictureSize.height());
    // The visible series panel picks the drawing; it names the chosen series.
    FormModel& form = wf.form();
    const auto showPicture = [picture, &form] {
        int shown = -1;
        for (int i = 0; form.contains(A::seriesPictureName(i)); ++i)
            if (form.isVisible(A::seriesPictureName(i)))
                shown = i;
        picture->setAccessibleName(form.text(A::cbDriveSeries));
        picture->setPixmap(shown < 0 ? QPixmap()
                                     : seriesPicture(shown, form.text(A::cbDriveSeries),
                                                     picture->devicePixelRatioF()));
        picture->setVisible(shown >= 0);
    };
    binder.bindCustom(A::cbDriveSeries, picture, showPicture);
    for (int i = 0; form.contains(A::seriesPictureName(i)); ++i)
        binder.bindCustom(A::seriesPictureName(i), picture, showPicture);
    g->addWidget(picture, 2, 0, 1, 4);

    int row = 3;
    const auto radio = [&](const QString& field) {
        auto* button = new QRadioButton(system);
        bindRadio(binder, field, button);
        return button;
    };
    g->addWidget(radio(A::LINEARLOAD), row++, 0, 1, 4);
    g->addWidget(radio(A::PULSE06), row, 0);
    auto* dc = new QComboBox(system);
    bindComboBox(binder, A::DCLINKBOX, dc);
    auto* ac = new QComboBox(system);
    bindComboBox(binder, A::ACLINKBOX, ac);
    auto* reactors = new QHBoxLayout;
    reactors->addWidget(fieldCaption(QStringLiteral("DC-link:"), dc, system));
    reactors->addWidget(dc);
    reactors->addWidget(fieldCaption(QStringLiteral("AC line:"), ac, system));
    reactors->addWidget(ac);
    reactors->addStretch(1);
    g->addLayout(reactors, row++, 1, 1, 3);
    g->addWidget(boundLabel(binder, A::DCLINK_LABEL, system), row++, 1, 1, 3);
    g->addWidget(radio(A::PULSE12), row, 0);
    auto* ac12 = new QComboBox(system);
    bindComboBox(binder, A::ACLINKBOX_12P, ac12);
    auto* reactor12 = new QHBoxLayout;
    reactor12->addWidget(fieldCaption(QStringLiteral("AC line reactor:"), ac12, system));
    reactor12->addWidget(ac12);
    reactor12->addStretch(1);
    g->addLayout(reactor12, row++, 1, 1, 3);
    g->addWidget(radio(A::PULSE18), row++, 0, 1, 4);
    g->addWidget(radio(A::rbMatrixSystem), row++, 0, 1, 4);
    g->setRowStretch(row, 1);
    g->setColumnStretch(3, 1);
    columns->addWidget(system, 3);

    // Right: power, efficiency, number, catalog.
    QGroupBox* data = pageSection(QStringLiteral("Motor and drive"), view);
    auto* d = new QGridLayout(data);
    QLineEdit* power = numberField(binder, Field::A109, 8, data);
    auto* powerCaption = new QLabel(data);
    binder.bindLabel(WizardField::lblMotorPowerCaption, powerCaption);
    powerCaption->setBuddy(power);
    d->addWidget(powerCaption, 0, 0);
    d->addWidget(power, 0, 1);
    d->addWidget(boundLabel(binder, A::POWER_LABEL_01, data), 0, 2);
    QLineEdit* efficiency = numberField(binder, Field::A112, 8, data);
    QLabel* efficiencyCaption = boundLabel(binder, A::Motor_Factor_Efficiency, data);
    efficiencyCaption->setBuddy(efficiency);
    d->addWidget(efficiencyCaption, 1, 0);
    d->addWidget(efficiency, 1, 1);
    QLineEdit* count = numberField(binder, Field::A110, 8, data);
    d->addWidget(fieldCaption(QStringLiteral("N&umber of systems:"), count, data), 2, 0);
    d->addWidget(count, 2, 1);
    QLineEdit* catalog = textField(binder, A::CatNumber, data);
    d->addWidget(fieldCaption(QStringLiteral("&Catalog number:"), catalog, data), 3, 0);
    d->addWidget(catalog, 3, 1, 1, 2);
    QLabel* notFound = boundLabel(binder, A::NOT_FOUND, data);
    notFound->setWordWrap(true);
    notFound->setStyleSheet(QStringLiteral("color: #c8102e;"));
    d->addWidget(notFound, 4, 0, 1, 3);
    QLabel* noDatabase = boundLabel(binder, A::NOT_FOUND2, data);
    noDatabase->setWordWrap(true);
    noDatabase->setStyleSheet(QStringLiteral("color: #c8102e;"));
    d->addWidget(noDatabase, 5, 0, 1, 3);
    d->setRowStretch(6, 1);
    d->setColumnStretch(3, 1);
    columns->addWidget(data, 2);
    layout->addLayout(columns, 1);

    new EnterWatcher(power, [&wf] { wf.systems().addSystemView().A109Enter(); });
    new EnterWatcher(efficiency, [&wf] { wf.systems().addSystemView().A112Enter(); });
    for (QLineEdit* edit : {name, power, efficiency, count, catalog})
        area.registerControl(edit->objectName(), edit);

    // The view's own button bars: new system, or edit mode.
    auto* bars = new QHBoxLayout;
    bars->addStretch(1);
    auto* addBar = new QWidget(view);
    auto* addLayout = new QHBoxLayout(addBar);
    addLayout->setContentsMargins(0, 0, 0, 0);
    addLayout->addWidget(boundButton(binder, L::AddSystemGoBack, addBar));
    QPushButton* add = boundButton(binder, L::bibAddSystem, addBar);
    add->setDefault(true);
    addLayout->addWidget(add);
    binder.bindVisible(L::pnlAddSystemButtons, addBar);
    bars->addWidget(addBar);
    auto* updateBar = new QWidget(view);
    auto* updateLayout = new QHBoxLayout(updateBar);
    updateLayout->setContentsMargins(0, 0, 0, 0);
    QPushButton* back = boundButton(binder, L::BitBtn11, updateBar);
    back->setToolTip(QStringLiteral("Go back to the previous screen / Cancel changes"));
    updateLayout->addWidget(back);
    QPushButton* update = boundButton(binder, L::BitBtn2, updateBar);
    update->setToolTip(QStringLiteral("Apply changes to system"));
    updateLayout->addWidget(update);
    binder.bindVisible(L::UpdateSystemPanel, updateBar);
    bars->addWidget(updateBar);
    layout->addLayout(bars);
    return view;
}

} // namespace

// Step 3: the systems tree with its detail tabs, or the Add System view.
QWidget* createStep3Page(WizardArea& area)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step3"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(pageHeading(area.binder(), WizardPage::Step3, page));
    layout->addWidget(overview(area, page), 1);
    layout->addWidget(addSystemView(area, page), 1);
    return page;
}

} // namespace quillon
