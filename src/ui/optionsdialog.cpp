/*
 * Builds the three-page "Program Setup" dialog and moves program options between its controls and
 * the workflow. prepare fills every control each time the dialog is shown. It reads stored
 * options, the workflow's live options and, when there is a settings store, the preparer texts and
 * the update choice. Check boxes are found by object name through m_checks, so prepare and
 * editedOptions must use the names addCheck registered. "&Ok" runs SelectBtnClick: editedOptions
 * collects the controls, the result is saved (or the level is parsed here when there is no store),
 * put in force and passed to the update hook. The logo name is set on the workflow at once by the
 * logo buttons, not by "&Ok". The memos are held to a stored-length limit by clipMemo, which
 * compares each edit with the last accepted text in m_memoTexts.
 */
#include "ui/optionsdialog.h"

#include "core/globalstate.h"
#include "files/settingsstore.h"
#include "ui/logodialog.h"
#include "ui/pagekit.h"
#include "ui/reportsketch.h"
#include "workflow/keyfilters.h"
#include "workflow/workflow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

namespace {

// The fixed size of the logo preview in pixels. The picture is scaled to fill it.
constexpr int kPreviewWidth = 125;
constexpr int kPreviewHeight = 50;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Read-only: these fields only display the voltage limits and are never read back into the
// options.
QLineEdit* limitField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// The tabs must be added in the order of the Page enum (Preferences, Calculation - Display, Report
// Layout), because setCurrentPage and run take enum values as tab indexes.
OptionsDialog::OptionsDialog(Workflow& workflow, QWidget* parent)
    : QDialog(parent), m_workflow(workflow)
{
    setObjectName(QStringLiteral("TMULTIP"));
    setWindowTitle(QStringLiteral("Program Setup"));
    // The logo dialog is a child of this dialog and is reused for every "View/Select Company Logo"
    // click.
    m_logo = new LogoDialog(workflow, this);

    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->addTab(buildPreferences(), QStringLiteral("Preferences"));
    m_pages->addTab(buildCalculationDisplay(), QStringLiteral("Calculation - Display"));
    m_pages->addTab(buildReportLayout(), QStringLiteral("Report Layout"));
    layout->addWidget(m_pages);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        return dialogButton(buttons, this, name, caption);
    };
    QPushButton* back = button("GoBack_button", "&Go Back");
    QPushButton* next = button("NextButton", "&Next Page");
    buttons->addStretch(1);
    QPushButton* ok = button("SelectBtn", "&Ok");
    QPushButton* cancel = button("cancel_button", "&Cancel");
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &OptionsDialog::GoBack_buttonClick);
    connect(next, &QPushButton::clicked, this, &OptionsDialog::NextButtonClick);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::SelectBtnClick);
    // Cancel goes straight to reject. Nothing is written back, but a logo name already set on the
    // workflow by the logo buttons stays set.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Registers the box under its object name. Every name that prepare and editedOptions look up must
// be added here, or the lookup returns a null pointer.
QCheckBox* OptionsDialog::addCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* check = new QCheckBox(QString::fromLatin1(caption), parent);
    check->setObjectName(QString::fromLatin1(name));
    m_checks.insert(check->objectName(), check);
    return check;
}

QWidget* OptionsDialog::buildPreferences()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Kept and stored, never shown.
    addCheck(page, "L1", "Welcome message")->hide();
    layout->addWidget(addCheck(page, "L2", "Project introduction screen"));
    layout->addWidget(addCheck(page, "L50", "Check for updates"));
    // The proxy settings belong to the automatic update; the link shows once
    // the program hands over that dialog.
    m_proxyLink = new QLabel(QStringLiteral("<a href=\"proxy\">Use Proxy Server</a>"), page);
    m_proxyLink->setObjectName(QStringLiteral("URL"));
    m_proxyLink->hide();
    // The check guards the case where no hook has been set.
    connect(m_proxyLink, &QLabel::linkActivated, this, [this] {
        if (m_showProxySettings)
            m_showProxySettings();
    });
    layout->addWidget(m_proxyLink);
    layout->addStretch(1);
    return page;
}

QWidget* OptionsDialog::buildCalculationDisplay()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Program"), page));
    layout->addWidget(addCheck(page, "L3", "Display harmonic charts using real values (A/V)"));
    layout->addWidget(addCheck(page, "L4", "Include fundamental in automatic graph scaling "));
    addCheck(page, "L5", "Specify utility transformer")->hide();

    auto* autoLoad = new QHBoxLayout;
    autoLoad->addWidget(addCheck(page, "L10", "Auto load transformer"));
    m_level = new QLineEdit(page);
    m_level->setObjectName(QStringLiteral("ebAutoLoadLevel"));
    m_level->setMaximumWidth(70);
    m_level->setAlignment(Qt::AlignRight);
    // The event filter drops keys that are not part of a number; see eventFilter.
    m_level->installEventFilter(this);
    autoLoad->addWidget(m_level);
    autoLoad->addWidget(new QLabel(QStringLiteral("%"), page));
    autoLoad->addStretch(1);
    layout->addLayout(autoLoad);

    auto* units = new QGroupBox(QStringLiteral(" Power Units "), page);
    units->setObjectName(QStringLiteral("PowerUnits"));
    auto* unitsLayout = new QVBoxLayout(units);
    auto* radios = new QHBoxLayout;
    m_kw = new QRadioButton(QStringLiteral("kW"), units);
    m_kw->setObjectName(QStringLiteral("KW"));
    m_hp = new QRadioButton(QStringLiteral("HP"), units);
    m_hp->setObjectName(QStringLiteral("HP"));
    radios->addWidget(m_kw);
    radios->addWidget(m_hp);
    radios->addStretch(1);
    unitsLayout->addLayout(radios);
    auto* note = new QLabel(QStringLiteral("Power Units can only be changed when there is no "
                                           "active project. Use Close Project to change."),
                            units);
    note->setWordWrap(true);
    unitsLayout->addWidget(note);
    layout->addWidget(units);

    auto* resolution = new QGroupBox(QStringLiteral("Harmonic Graph Values Resolution"), page);
    auto* grid = new QGridLayout(resolution);
    // The item order is the stored value: prepare and editedOptions use the combo index, so 0 is
    // "None" and 3 is "0.001".
    const QStringList items{QStringLiteral("None"), QStringLiteral("0.1"), QStringLiteral("0.01"),
                            QStringLiteral("0.001")};
    const auto list = [&](const char* name, const char* caption, int row) {
        auto* combo = new QComboBox(resolution);
        combo->setObjectName(QString::fromLatin1(name));
        combo->addItems(items);
        grid->addWidget(new QLabel(QString::fromLatin1(caption), resolution), row, 0);
        grid->addWidget(combo, row, 1);
        return combo;
    };
    m_pcc1Resolution = list("PCC1RESOLUTION", "PCC1", 0);
    m_pcc2Resolution = list("PCC2RESOLUTION", "PCC2", 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(resolution);

    // The voltage THD limits the compliance check uses; fixed, so not shown.
    auto* limits = new QGroupBox(QStringLiteral("IEEE Voltage Limits"), page);
    limits->setObjectName(QStringLiteral("VoltageLimits"));
    auto* limitsLayout = new QHBoxLayout(limits);
    m_special = limitField(limits, "SPECIAL1");
    m_general = limitField(limits, "GENERAL1");
    m_dedicated = limitField(limits, "DEDICATED1");
    for (QLineEdit* field : {m_special, m_general, m_dedicated})
        limitsLayout->addWidget(field);
    limits->hide();
    layout->addWidget(limits);
    layout->addStretch(1);
    return page;
}

QPlainTextEdit* OptionsDialog::addMemo(QWidget* parent, const char* name)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    // With tab-changes-focus set, Tab moves to the next control instead of typing a tab into the
    // memo.
    memo->setTabChangesFocus(true);
    memo->setMaximumHeight(90);
    // Every change, typed or pasted, passes through clipMemo. Setting text with signals blocked
    // skips it.
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { clipMemo(memo); });
    return memo;
}

QWidget* OptionsDialog::buildReportLayout()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);

    auto* sketchColumn = new QVBoxLayout;
    sketchColumn->addWidget(new ReportSketch(page), 0, Qt::AlignHCenter);
    auto* logoNote = new QLabel(QStringLiteral("Your company logo will be displayed/printed\n"
                                               "in the upper left section on the report "
                                               "(above block #1)."),
                                page);
    sketchColumn->addWidget(logoNote);
    sketchColumn->addWidget(
        new QLabel(QStringLiteral("#3: Indicates customer information."), page));
    sketchColumn->addStretch(1);
    layout->addLayout(sketchColumn);

    auto* fields = new QVBoxLayout;
    fields->addWidget(heading(QStringLiteral("Company Address Information"), page));
    m_companyInfo = addMemo(page, "CompanyInfo");
    fields->addWidget(m_companyInfo);
    fields->addWidget(heading(QStringLiteral("Prepared by"), page));
    m_preparedBy = addMemo(page, "PRBY");
    fields->addWidget(m_preparedBy);

    addCheck(page, "L6", "Show summary report only")->hide();
    fields->addWidget(addCheck(page, "L7", "Show estimated transformer load in final report"));
    fields->addWidget(addCheck(page, "L8", "Show indvidual system compliance on final report"));
    fields->addWidget(
        addCheck(page, "L9", "Show automatic transformer load system on final report"));
    fields->addWidget(addCheck(page, "L11", "Show utility transformer data on report"));

    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(new QLabel(QStringLiteral("Custom Logo Filename:"), page));
    m_logoFileName = new QLineEdit(page);
    m_logoFileName->setObjectName(QStringLiteral("LOGOFILEN"));
    logoRow->addWidget(m_logoFileName, 1);
    fields->addLayout(logoRow);

    auto* logoButtons = new QHBoxLayout;
    m_preview = new QLabel(page);
    m_preview->setObjectName(QStringLiteral("Image1"));
    // Scaled contents stretch any picture to exactly 125 by 50 pixels, whatever its proportions.
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setScaledContents(true);
    m_preview->setCursor(Qt::PointingHandCursor);
    m_preview->setToolTip(QStringLiteral("View/Select Company Logo"));
    // A mouse release on the preview is handled in eventFilter as a "View/Select Company Logo"
    // click.
    m_preview->installEventFilter(this);
    m_preview->hide();
    logoButtons->addWidget(m_preview);
    auto* view = new QPushButton(QStringLiteral("&View/Select Company Logo"), page);
    view->setObjectName(QStringLiteral("VIEWLOGO"));
    // Not auto-default, so pressing Enter in a field does not trigger the logo buttons.
    view->setAutoDefault(false);
    auto* clear = new QPushButton(QStringLiteral("&Clear"), page);
    clear->setObjectName(QStringLiteral("ClearButton"));
    clear->setAutoDefault(false);
    logoButtons->addWidget(view);
    logoButtons->addWidget(clear);
    logoButtons->addStretch(1);
    fields->addLayout(logoButtons);
    fields->addStretch(1);
    layout->addLayout(fields, 1);
    connect(view, &QPushButton::clicked, this, &OptionsDialog::VIEWLOGOClick);
    connect(clear, &QPushButton::clicked, this, &OptionsDialog::ClearButtonClick);
    return page;
}

// prepare runs before exec so each showing reflects the options in force, not edits from an
// earlier cancelled use. A negative page keeps the tab last shown.
int OptionsDialog::run(int page)
{
    prepare();
    if (page >= 0)
        setCurrentPage(page);
    return exec();
}

void OptionsDialog::prepare()
{
    GlobalState& state = m_workflow.state();
    const ProgramOptions& o = m_workflow.programOptions();
    SettingsStore* settings = m_workflow.settings();

    // The power unit of an open project stays as its values are.
    m_kw->setEnabled(!state.ProjectActive);
    m_hp->setEnabled(!state.ProjectActive);
    (state.PowerUnitKW ? m_kw : m_hp)->setChecked(true);

    const auto check = [this](const char* name, bool checked) {
        m_checks.value(QString::fromLatin1(name))->setChecked(checked);
    };
    // The workflow's own options may have changed since (the introduction
    // page's check box): those are shown as they are now.
    const WorkflowOptions& live = m_workflow.options();
    // L1, L5 to L9 and L11 come from the stored program options. L2 to L4, L10 and the two
    // resolutions come from the live workflow options.
    check("L1", o.welcomeMessage);
    check("L2", live.showIntroduction);
    check("L3", live.realValueCharts);
    check("L4", live.fundamentalInScaling);
    check("L5", o.specifyUtilityTransformer);
    check("L6", o.summaryReportOnly);
    check("L7", o.showTransformerLoad);
    check("L8", o.showSystemCompliance);
    check("L9", o.showAutoLoadSystem);
    check("L10", live.autoLoadTransformer);
    check("L11", o.showUtilityTransformer);
    m_pcc1Resolution->setCurrentIndex(live.pcc1Resolution);
    m_pcc2Resolution->setCurrentIndex(live.pcc2Resolution);

    const NumberFormat& format = state.FormatSettings;
    // Each value is formatted with one decimal in the program's number format.
    m_special->setText(FormatNumber(o.specialVoltageLimitPct, 1, format));
    m_general->setText(FormatNumber(o.generalVoltageLimitPct, 1, format));
    m_dedicated->setText(FormatNumber(o.dedicatedVoltageLimitPct, 1, format));
    m_level->setText(FormatNumber(o.defaultAutoLoadLevelPct, 1, format));
    showLogoFileName(o.logoFileName);
    loadPreview();

    // Texts edited in a cancelled use are discarded: the stored ones again.
    ProgramOptions texts = o;
    bool updates = o.checkForUpdates;
    // Without a settings store, the texts and the update choice stay as in the program options.
    if (settings) {
        settings->Open();
        ReloadPreparerTexts(*settings, texts);
        updates = ReadUpdateNotification(*settings);
        settings->Close();
    }
    for (auto [memo, stored] :
         {std::pair{m_companyInfo, texts.companyInfo}, std::pair{m_preparedBy, texts.preparedBy}}) {
        // The stored text goes through memoToStored and then storedToMemo, so the memo shows it in
        // the form editedOptions will store back.
        const QString text = storedToMemo(memoToStored(stored));
        // The loaded text becomes clipMemo's baseline. It is recorded before setPlainText, and
        // signals are blocked, so loading does not run clipMemo.
        m_memoTexts.insert(memo, text);
        const QSignalBlocker blocker(memo);
        memo->setPlainText(text);
    }
    // L50 is set last, from the update choice read from the store when there is one.
    check("L50", updates);
}

int OptionsDialog::currentPage() const
{
    return m_pages->currentIndex();
}

void OptionsDialog::setCurrentPage(int page)
{
    // Out-of-range pages are ignored. "&Next Page" on page 2 asks for 3, and "&Go Back" on page 0
    // asks for -1; neither moves.
    if (page >= 0 && page < PageCount)
        m_pages->setCurrentIndex(page);
}

void OptionsDialog::NextButtonClick()
{
    setCurrentPage(currentPage() + 1);
}

void OptionsDialog::GoBack_buttonClick()
{
    setCurrentPage(currentPage() - 1);
}

ProgramOptions OptionsDialog::editedOptions() const
{
    // Starts from the options in force, so fields the dialog does not edit here, such as the
    // voltage limits and the auto-load level, carry over.
    ProgramOptions o = m_workflow.programOptions();
    const auto checked = [this](const char* name) {
        return m_checks.value(QString::fromLatin1(name))->isChecked();
    };
    o.welcomeMessage = checked("L1");
    o.showIntroduction = checked("L2");
    o.realValueCharts = checked("L3");
    o.fundamentalInScaling = checked("L4");
    o.specifyUtilityTransformer = checked("L5");
    o.summaryReportOnly = checked("L6");
    o.showTransformerLoad = checked("L7");
    o.showSystemCompliance = checked("L8");
    o.showAutoLoadSystem = checked("L9");
    o.autoLoadTransformer = checked("L10");
    o.showUtilityTransformer = checked("L11");
    o.checkForUpdates = checked("L50");
    // HP is the only other choice, so an unchecked kW means HP.
    o.powerUnitKw = m_kw->isChecked();
    o.pcc1Resolution = m_pcc1Resolution->currentIndex();
    o.pcc2Resolution = m_pcc2Resolution->currentIndex();
    o.logoFileName = m_logoFileName->text();
    o.companyInfo = memoToStored(m_companyInfo->toPlainText());
    o.preparedBy = memoToStored(m_preparedBy->toPlainText());
    return o;
}

void OptionsDialog::SelectBtnClick()
{
    const ProgramOptions edited = editedOptions();
    const NumberFormat& format = m_workflow.state().FormatSettings;
    ProgramOptions inForce = edited;
    if (SettingsStore* settings = m_workflow.settings()) {
        // With a store, SaveProgramOptions takes the level as raw text and returns the options to
        // put in force.
        inForce = SaveProgramOptions(*settings, edited, m_level->text(), format);
    } else {
        const ParsedNumber level =
            parseReal(QStringView(NormalizeNumberText(m_level->text(), 1, format)));
        // Without a store, the level text is normalized to one decimal and parsed. An error
        // position of 0 takes the parsed value; any other falls back to 80.0.
        inForce.defaultAutoLoadLevelPct = level.errorPosition == 0 ? level.value : 80.0;
    }
    // The options are put in force before the dialog closes.
    m_workflow.applyProgramOptions(inForce);
    if (m_setCheckForUpdate)
        m_setCheckForUpdate(edited.checkForUpdates);
    accept();
}

void OptionsDialog::setAutoUpdateHooks(std::function<void()> showProxySettings,
                                       std::function<void(bool)> setCheckForUpdate)
{
    m_showProxySettings = std::move(showProxySettings);
    m_setCheckForUpdate = std::move(setCheckForUpdate);
    // The proxy link is visible only while a proxy hook is set; passing an empty function hides it
    // again.
    m_proxyLink->setVisible(bool(m_showProxySettings));
}

void OptionsDialog::showLogoFileName(const QString& fileName)
{
    m_logoFileName->setText(fileName);
    // The tooltip repeats the name, so a name too long for the field can still be read.
    m_logoFileName->setToolTip(fileName);
}

// The logo in force into the small preview; hidden when there is no such
// file or it is no picture.
void OptionsDialog::loadPreview()
{
    // The preview uses the workflow's logo name, not the field's text, so a name typed but not
    // applied is not previewed.
    const QString file = m_workflow.programOptions().logoFileName;
    // The file check means an empty name or a directory never reaches QImage and leaves a null
    // image.
    const QImage picture = QFileInfo(file).isFile() ? QImage(file) : QImage();
    if (picture.isNull()) {
        m_preview->clear();
        m_preview->hide();
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(picture));
    m_preview->show();
}

void OptionsDialog::VIEWLOGOClick()
{
    // The typed name is pushed to the workflow first, so the logo dialog opens with it.
    m_workflow.setLogoFileName(m_logoFileName->text());
    m_logo->run();
    // Only an accepted picture refreshes the field and preview, from the name the logo dialog left
    // on the workflow. After a cancel, the field keeps the typed name.
    if (m_logo->pictureAccepted()) {
        showLogoFileName(m_workflow.programOptions().logoFileName);
        loadPreview();
    }
}

void OptionsDialog::ClearButtonClick()
{
    m_preview->clear();
    m_preview->hide();
    // The cleared name takes effect on the workflow at once; "&Cancel" does not restore it.
    m_workflow.setLogoFileName(QString());
    showLogoFileName(QString());
}

// A memo takes at most kMemoMaxLength characters as stored (CR LF between
// lines): of an edit that would pass the limit only as much of the inserted
// text is kept as fits, as typing and pasting stop at the limit.
void OptionsDialog::clipMemo(QPlainTextEdit* memo)
{
    // Each newline counts twice, once for CR and once for LF. "ab\ncd" has a stored length of 6.
    const auto storedLength = [](const QString& text) { return text.size() + text.count(u'\n'); };
    const QString text = memo->toPlainText();
    if (storedLength(text) <= kMemoMaxLength) {
        m_memoTexts.insert(memo, text);
        return;
    }
    // The edit: what lies between the unchanged head and tail.
    const QString previous = m_memoTexts.value(memo);
    qsizetype head = 0;
    // The head is the longest common prefix of the old and new text.
    while (head < previous.size() && head < text.size() && previous[head] == text[head])
        ++head;
    qsizetype tail = 0;
    // The tail is bounded by the length left after the head, so the head and tail never overlap.
    // Old "aa" and new "aaa" give head 2, tail 0 and an insertion of "a".
    while (tail < previous.size() - head && tail < text.size() - head &&
           previous[previous.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    // Example with a limit of 6: old "abcd" and new "abXYZcd" give head 2 and tail 2. The loop
    // keeps "X" (length 5) and "Y" (length 6) and stops at "Z" (7), giving "abXYcd".
    QString clipped = text.left(head) + text.right(tail);
    qsizetype length = storedLength(clipped);
    QString kept;
    for (const QChar ch : text.mid(head, text.size() - head - tail)) {
        length += ch == u'\n' ? 2 : 1;
        if (length > kMemoMaxLength)
            break;
        kept.append(ch);
    }
    clipped.insert(head, kept);
    // The clipped text becomes the new baseline for the next edit.
    m_memoTexts.insert(memo, clipped);
    {
        // Blocking signals keeps setPlainText from running clipMemo again.
        const QSignalBlocker blocker(memo);
        memo->setPlainText(clipped);
    }
    QTextCursor cursor = memo->textCursor();
    // The cursor is placed right after the kept part of the insertion, where typing would have
    // stopped.
    cursor.setPosition(int(head + kept.size()));
    memo->setTextCursor(cursor);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_preview && event->type() == QEvent::MouseButtonRelease) {
        VIEWLOGOClick();
        // The release is consumed, so the label gets no further handling of it.
        return true;
    }
    if (watched == m_level && event->type() == QEvent::KeyPress) {
        // The digits, the point and backspace; every other key is dropped.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace)
            return false;
        // Pasting with the keyboard shortcut is dropped, since pasted text would skip the
        // per-character check.
        if (key->matches(QKeySequence::Paste))
            return true;
        const QString text = key->text();
        if (text.isEmpty())
            return false; // moving the cursor types nothing
        for (const QChar ch : text) {
            // A single character that KEYLOCK rejects drops the whole key event.
            if (!KEYLOCK(ch))
                return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quillon
