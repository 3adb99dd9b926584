/*
 * Builds the Step 2 wizard page: a utility section, side-by-side boxes for the PCC1 and PCC2
 * transformers, a supply diagram with location notes, and a restore button. Each control is tied
 * to a form field through the FormBinder, and the custom bindings read the FormModel or the
 * GlobalState when the binder runs them. Calculation results reach the page through followResults,
 * which refreshes the load texts. Two timers parented to the page drive the overload blink and the
 * periodic Timer3Timer call. Callbacks hold the workflow, form and state by reference, so these
 * must outlive the page.
 */
#include "core/globalstate.h"
#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "ui/pagekit.h"
#include "ui/steppages.h"
#include "ui/wizardarea.h"
#include "ui/wizardartwork.h"
#include "workflow/inputform.h"
#include "workflow/supplypage.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillon {

namespace S = SupplyField;

namespace {

// Half of the blink cycle: a warning is shown for one tick and hidden for the next, so a full
// on-off cycle takes 1000 ms.
constexpr int kBlinkIntervalMs = 500;
// Period of the timer that calls Timer3Timer with the workflow.
constexpr int kEnablingIntervalMs = 1000;

// One transformer's load text and its blinking "Overloaded" warning.
struct LoadIndicator
{
    QLabel* load = nullptr;
    QLabel* overloaded = nullptr;
};

// Creates both labels as children of parent, which owns them. The warning starts hidden, and only
// the blink timer below ever shows it. Callers give both labels their own object names afterwards.
LoadIndicator loadIndicator(QWidget* parent)
{
    LoadIndicator indicator;
    indicator.load = new QLabel(parent);
    indicator.load->setObjectName(QStringLiteral("LoadText"));
    indicator.overloaded = new QLabel(QStringLiteral("Overloaded"), parent);
    indicator.overloaded->setStyleSheet(QStringLiteral("color: #c8102e; font-weight: bold;"));
    indicator.overloaded->setVisible(false);
    return indicator;
}

// A label whose text and colour come from the named form field through bindColoredLabel. The
// parent owns it.
QLabel* boundLabel(FormBinder& binder, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    bindColoredLabel(binder, name, label);
    return label;
}

} // namespace

// Step 2: the utility, the two transformers, automatic loading.
QWidget* createStep2Page(WizardArea& area)
{
    // wf, form and the state are captured by reference in the callbacks below, so the Workflow
    // must stay alive as long as this page does.
    Workflow& wf = area.workflow();
    FormBinder& binder = area.binder();
    FormModel& form = wf.form();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step2"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(pageHeading(binder, WizardPage::Step2, page));

    // Utility and supply data.
    QGroupBox* utility = pageSection(QStringLiteral("Utility"), page);
    auto* top = new QGridLayout(utility);
    QLineEdit* utilityName = textField(binder, Field::UtilityName, utility);
    utilityName->setToolTip(QStringLiteral("Name of the utility company."));
    top->addWidget(fieldCaption(QStringLiteral("&Utility:"), utilityName, utility), 0, 0);
    top->addWidget(utilityName, 0, 1, 1, 3);
    auto* frequency = new QComboBox(utility);
    bindComboBox(binder, Field::A111D, frequency);
    top->addWidget(fieldCaption(QStringLiteral("Source &Frequency:"), frequency, utility), 1, 0);
    auto* frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(frequency);
    frequencyRow->addWidget(unitLabel(QStringLiteral("Hz"), utility));
    frequencyRow->addStretch(1);
    top->addLayout(frequencyRow, 1, 1);
    auto* mode = new QComboBox(utility);
    bindComboBox(binder, Field::KVA_ISC, mode);
    top->addWidget(
        fieldCaption(QStringLiteral("Transformer &specification based on:"), mode, utility), 2, 0);
    top->addWidget(mode, 2, 1);
    // The text beside the mode list is bound to TR_LABEL1, so it follows the form rather than
    // being fixed here.
    QLabel* description = boundLabel(binder, S::TR_LABEL1, utility);
    description->setStyleSheet(QStringLiteral("color: #4a5568;"));
    top->addWidget(description, 2, 2, 1, 2);
    auto* dedicated = new QCheckBox(utility);
    dedicated->setToolTip(QStringLiteral("Check to use dedicated facilty transformer, uncheck "
                                         "for a shared service transformer."));
    binder.bindCheck(Field::PCC1_ENABLE, dedicated);
    dedicated->setObjectName(Field::PCC1_ENABLE);
    top->addWidget(dedicated, 3, 0, 1, 2);
    top->addWidget(unitLabel(QStringLiteral("Uncheck for common service transformer"), utility), 3,
                   2, 1, 2);
    top->setColumnStretch(3, 1);
    layout->addWidget(utility);

    auto* transformers = new QHBoxLayout;
    transformers->setSpacing(12);

    // The utility transformer (PCC1), usable only with a dedicated transformer.
    QGroupBox* pcc1 = pageSection(QStringLiteral("Utility Transformer"), page);
    // The custom binding enables or disables the whole PCC1 box from the form's enabled state of
    // pnlStep2HidePcc1. Qt then disables every child field along with the box.
    pcc1->setObjectName(Field::pnlStep2HidePcc1);
    binder.bindCustom(Field::pnlStep2HidePcc1, pcc1,
                      [pcc1, &form] { pcc1->setEnabled(form.isEnabled(Field::pnlStep2HidePcc1)); });
    auto* g1 = new QGridLayout(pcc1);
    auto* pcc1Definition = new QLabel(
        QStringLiteral("PCC1 = Point of Common Coupling at the utility transformer."), pcc1);
    pcc1Definition->setWordWrap(true);
    pcc1Definition->setStyleSheet(QStringLiteral("color: #4a5568; font-weight: normal;"));
    g1->addWidget(pcc1Definition, 0, 0, 1, 3);
    QLineEdit* a101 = numberField(binder, Field::A101, 7, pcc1);
    QLineEdit* a104 = numberField(binder, Field::A104, 7, pcc1);
    // The caption text comes from the form. As the buddy of a101, any mnemonic in it moves focus
    // to the first rating field.
    QLabel* kvaCaption1 = boundLabel(binder, S::lblStep2KvaTransformer, pcc1);
    kvaCaption1->setBuddy(a101);
    g1->addWidget(kvaCaption1, 1, 0);
    auto* rating1 = new QHBoxLayout;
    rating1->addWidget(a101);
    rating1->addWidget(a104);
    g1->addLayout(rating1, 1, 1);
    g1->addWidget(boundLabel(binder, S::lblStep2Pcc1Unit, pcc1), 1, 2);
    QLineEdit* a102 = numberField(binder, Field::A102, 7, pcc1);
    g1->addWidget(fieldCaption(QStringLiteral("Secondary &Voltage:"), a102, pcc1), 2, 0);
    g1->addWidget(a102, 2, 1);
    g1->addWidget(unitLabel(QStringLiteral("V."), pcc1), 2, 2);
    QLineEdit* a103 = numberField(binder, Field::A103, 7, pcc1);
    g1->addWidget(fieldCaption(QStringLiteral("&Impedance:"), a103, pcc1), 3, 0);
    g1->addWidget(a103, 3, 1);
    g1->addWidget(unitLabel(QStringLiteral("%Z"), pcc1), 3, 2);
    const LoadIndicator load1 = loadIndicator(pcc1);
    load1.load->setObjectName(QStringLiteral("PCC1_TR_LOAD"));
    load1.overloaded->setObjectName(QStringLiteral("PCC1_OVERLOADED"));
    g1->addWidget(load1.load, 4, 0, 1, 2);
    g1->addWidget(load1.overloaded, 4, 2);
    g1->setColumnStretch(3, 1);
    g1->setRowStretch(5, 1);
    transformers->addWidget(pcc1, 1);

    // The facility or common service transformer (PCC2).
    QGroupBox* pcc2 = pageSection(QString(), page);
    // The PCC2 box has no fixed title. The binding sets it to the form's text of
    // lblStep2UserTransformer each time the binder runs it.
    binder.bindCustom(S::lblStep2UserTransformer, pcc2,
                      [pcc2, &form] { pcc2->setTitle(form.text(S::lblStep2UserTransformer)); });
    auto* g2 = new QGridLayout(pcc2);
    QLabel* pcc2Definition = boundLabel(binder, S::lblStep2Pcc2Definition, pcc2);
    pcc2Definition->setWordWrap(true);
    pcc2Definition->setStyleSheet(QStringLiteral("color: #4a5568; font-weight: normal;"));
    g2->addWidget(pcc2Definition, 0, 0, 1, 3);
    QLineEdit* a105 = numberField(binder, Field::A105, 7, pcc2);
    QLineEdit* a108 = numberField(binder, Field::A108, 7, pcc2);
    auto* kvaCaption2 = new QLabel(pcc2);
    // This uses the same form field as the PCC1 kVA caption, but here only the text is copied,
    // through a plain custom binding rather than bindColoredLabel.
    binder.bindCustom(S::lblStep2KvaTransformer, kvaCaption2, [kvaCaption2, &form] {
        kvaCaption2->setText(form.text(S::lblStep2KvaTransformer));
    });
    kvaCaption2->setBuddy(a105);
    g2->addWidget(kvaCaption2, 1, 0);
    auto* rating2 = new QHBoxLayout;
    rating2->addWidget(a105);
    rating2->addWidget(a108);
    g2->addLayout(rating2, 1, 1);
    g2->addWidget(boundLabel(binder, S::lblStep2Pcc2Unit, pcc2), 1, 2);
    auto* a106d = new QComboBox(pcc2);
    bindComboBox(binder, Field::A106D, a106d);
    g2->addWidget(fieldCaption(QStringLiteral("Secondary V&oltage:"), a106d, pcc2), 2, 0);
    g2->addWidget(a106d, 2, 1);
    g2->addWidget(unitLabel(QStringLiteral("V."), pcc2), 2, 2);
    QLineEdit* a107 = numberField(binder, Field::A107, 7, pcc2);
    g2->addWidget(fieldCaption(QStringLiteral("Impe&dance:"), a107, pcc2), 3, 0);
    g2->addWidget(a107, 3, 1);
    g2->addWidget(unitLabel(QStringLiteral("%Z"), pcc2), 3, 2);
    const LoadIndicator load2 = loadIndicator(pcc2);
    load2.load->setObjectName(QStringLiteral("PCC2_TR_LOAD"));
    load2.overloaded->setObjectName(QStringLiteral("PCC2_OVERLOADED"));
    g2->addWidget(load2.load, 4, 0, 1, 2);
    g2->addWidget(load2.overloaded, 4, 2);
    auto* autoLoad = new QCheckBox(pcc2);
    autoLoad->setToolTip(QStringLiteral("Add linear load to match specified transformer load."));
    binder.bindCheck(Field::cbMinUserTransformerLoad, autoLoad);
    autoLoad->setObjectName(Field::cbMinUserTransformerLoad);
    // The percentage for the automatic load sits beside its check box. The row caption's buddy is
    // the check box, not this field.
    QLineEdit* a120 = numberField(binder, Field::A120, 5, pcc2);
    g2->addWidget(fieldCaption(QStringLiteral("Auto &Load:"), autoLoad, pcc2), 5, 0);
    auto* autoRow = new QHBoxLayout;
    autoRow->addWidget(autoLoad);
    autoRow->addWidget(a120);
    g2->addLayout(autoRow, 5, 1);
    g2->addWidget(unitLabel(QStringLiteral("%"), pcc2), 5, 2);
    g2->setColumnStretch(3, 1);
    g2->setRowStretch(6, 1);
    transformers->addWidget(pcc2, 1);
    layout->addLayout(transformers);

    // The supply as a one-line diagram, with the point in force and where it
    // sits beside it.
    auto* supplyRow = new QHBoxLayout;
    auto* diagram = new QLabel(page);
    diagram->setObjectName(QStringLiteral("SupplyDiagram"));
    diagram->setFixedSize(kSupplyDiagramSize);
    const GlobalState& supplyState = area.workflow().state();
    // Caches the supply last drawn: -1 before the first draw, then 0 or 1 for Pcc1Enabled. It
    // lives in a shared pointer because the callback is not mutable and is kept by the binder
    // after this function returns.
    auto shownFor = std::make_shared<int>(-1);
    // Tying this to lblPccLocation rechecks the diagram whenever the location text is refreshed.
    // The pixmap is rebuilt only when Pcc1Enabled differs from the cache: on the first run -1
    // becomes 1 and it draws, then nothing happens until the value turns 0.
    binder.bindCustom(S::lblPccLocation, diagram, [diagram, &supplyState, shownFor] {
        const bool facility = supplyState.Pcc1Enabled;
        if (*shownFor == int(facility))
            return;
        *shownFor = int(facility);
        // The pixmap is drawn for the label's device pixel ratio so it stays sharp on scaled
        // screens.
        diagram->setPixmap(supplyDiagram(diagram->devicePixelRatioF(), facility));
        diagram->setAccessibleName(facility ? QStringLiteral("Supply with a dedicated facility "
                                                             "transformer")
                                            : QStringLiteral("Supply with a common service "
                                                             "transformer"));
    });
    supplyRow->addWidget(diagram, 0, Qt::AlignTop);
    auto* notes = new QVBoxLayout;
    QLabel* location = boundLabel(binder, S::lblPccLocation, page);
    location->setWordWrap(true);
    QFont strong = location->font();
    strong.setBold(true);
    location->setFont(strong);
    notes->addWidget(location);
    QLabel* common = boundLabel(binder, S::lblCommonServiceNote, page);
    common->setWordWrap(true);
    common->setStyleSheet(QStringLiteral("color: #4a5568;"));
    notes->addWidget(common);
    notes->addStretch(1);
    supplyRow->addLayout(notes, 1);
    layout->addLayout(supplyRow);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* restore = new QPushButton(page);
    restore->setToolTip(QStringLiteral("Restore default values for utility information"));
    // Clicks are handled by the binder under BitBtn9. This page adds no handler of its own.
    binder.bindButton(Field::BitBtn9, restore);
    restore->setObjectName(Field::BitBtn9);
    buttons->addWidget(restore);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Each line edit is registered under its own object name. The two combo boxes are registered
    // with their field names given explicitly.
    for (QLineEdit* edit : {utilityName, a101, a102, a103, a104, a105, a107, a108, a120})
        area.registerControl(edit->objectName(), edit);
    area.registerControl(Field::A111D, frequency);
    area.registerControl(Field::A106D, a106d);

    // The load texts follow every calculation; an overloaded transformer's
    // warning blinks twice a second.
    GlobalState& state = wf.state();
    // Runs on each results update. Both load texts are refreshed, and a warning is hidden at once
    // when its transformer is no longer overloaded. Showing a warning is left to the blink timer.
    followResults(wf, page, [&state, load1, load2] {
        load1.load->setText(state.Results.UtilityLoading.LoadText);
        load2.load->setText(state.Results.UserLoading.LoadText);
        if (!state.Results.UtilityLoading.Overloaded)
            load1.overloaded->setVisible(false);
        if (!state.Results.UserLoading.Overloaded)
            load2.overloaded->setVisible(false);
    });
    auto* blink = new QTimer(page);
    blink->setObjectName(QStringLiteral("OverloadBlinkTimer"));
    blink->setInterval(kBlinkIntervalMs);
    // Using page as the context ends the connection when the page is destroyed. The timer is a
    // child of the page and goes with it.
    QObject::connect(blink, &QTimer::timeout, page, [&state, load1, load2] {
        const auto toggle = [](QLabel* label, bool overloaded) {
            // Trace: when overloaded and hidden, the label becomes visible. On the next tick
            // isHidden is false, so it is hidden again. When not overloaded, it is always hidden.
            label->setVisible(overloaded && label->isHidden());
        };
        toggle(load1.overloaded, state.Results.UtilityLoading.Overloaded);
        toggle(load2.overloaded, state.Results.UserLoading.Overloaded);
    });
    blink->start();

    // The enabling rule of the voltage and frequency lists, once a second.
    auto* enabling = new QTimer(page);
    enabling->setInterval(kEnablingIntervalMs);
    // Timer3Timer receives the whole workflow. This page only supplies the one-second clock.
    QObject::connect(enabling, &QTimer::timeout, page, [&wf] { Timer3Timer(wf); });
    enabling->start();
    return page;
}

} // namespace quillon
