// "Program Setup" and "Company Logo" over a headless workflow with its own
// settings file: what the dialog shows, what "&Ok" stores and puts in force,
// what "&Cancel" drops, and the logo's preview and warning.

#include "ui/logodialog.h"
#include "ui/optionsdialog.h"
#include "workflow/workflowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace quillon;
using namespace quillon::testing;

// Every slot builds its own WorkflowFixture, so each test starts from a fresh settings file and
// state, and nothing one test stores is seen by another.
class OptionsDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void powerUnitFollowsTheProject_data();
    void powerUnitFollowsTheProject();
    void okStoresAndPutsInForce();
    void cancelDiscardsEdits();
    void pagesMoveOneAtATime();
    void memoStopsAtTheLimit_data();
    void memoStopsAtTheLimit();
    void levelFieldKeys_data();
    void levelFieldKeys();
    void companyLogo_data();
    void companyLogo();
};

namespace {

// A missing control ends the whole run through qFatal. A renamed object name therefore fails
// loudly instead of dereferencing null later.
template <typename T>
T* child(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// The store is opened and closed on each read, so it reflects what the dialog wrote last. The
// "(absent)" default tells a key that was never written apart from an empty value.
QString stored(WorkflowFixture& fx, const char* section, const char* name)
{
    fx.settings->Open();
    const QString value = fx.settings->ReadString(QString::fromLatin1(section),
                                                  QString::fromLatin1(name),
                                                  QStringLiteral("(absent)"));
    fx.settings->Close();
    return value;
}

} // namespace

// An empty project column means no project is opened. kwAfterOk is the unit in force after "&Ok":
// kW when the radio could be clicked, otherwise the unit that was in force before.
void OptionsDialogTest::powerUnitFollowsTheProject_data()
{
    QTest::addColumn<QString>("project"); // "", "HP" or "KW"
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("kwAfterOk");
    QTest::newRow("no project: kW can be chosen") << "" << true << true;
    QTest::newRow("HP project: the unit stays") << "HP" << false << false;
    QTest::newRow("kW project on an HP setting: the unit stays") << "KW" << false << true;
}

// The radios show the unit in force, and only without a project may "&Ok"
// change it; an open project's unit is never written over.
void OptionsDialogTest::powerUnitFollowsTheProject()
{
    QFETCH(QString, project);
    QFETCH(bool, enabled);
    QFETCH(bool, kwAfterOk);
    WorkflowFixture fx;
    if (!project.isEmpty()) {
        QByteArray text = projectText(QStringLiteral("Plant"), {{QStringLiteral("Fan"), 50.0}});
        // Rewrites the unit in the generated project text. This relies on projectText writing
        // "[POWER]" followed by CRLF and "HP".
        text.replace("[POWER]\r\nHP", "[POWER]\r\n" + project.toLatin1());
        const QString path = fx.writeFile(QStringLiteral("plant.QLX1KProj"), text);
        QVERIFY(OpenFile(*fx.wf, path, true));
        QVERIFY(fx.state.ProjectActive);
    }
    const bool kwBefore = fx.state.PowerUnitKW;
    OptionsDialog dialog(*fx.wf);
    dialog.prepare();
    auto* kw = child<QRadioButton>(dialog, "KW");
    auto* hp = child<QRadioButton>(dialog, "HP");
    QCOMPARE(kw->isEnabled(), enabled);
    QCOMPARE(hp->isEnabled(), enabled);
    QCOMPARE(kw->isChecked(), kwBefore);
    // kW is clicked only when the radios are enabled. In the disabled rows "&Ok" must leave the
    // project's unit untouched.
    if (enabled)
        kw->click();
    child<QPushButton>(dialog, "SelectBtn")->click();
    QCOMPARE(fx.state.PowerUnitKW, kwAfterOk);
    // The PROGRAM/PS key holds "1" for kW and "0" for HP. For a kW project it stays "1" even
    // though the radios were disabled.
    QCOMPARE(stored(fx, "PROGRAM", "PS"), kwAfterOk ? QStringLiteral("1") : QStringLiteral("0"));
}

void OptionsDialogTest::okStoresAndPutsInForce()
{
    WorkflowFixture fx;
    OptionsDialog dialog(*fx.wf);
    dialog.prepare();
    // A first start shows the stored defaults.
    QVERIFY(!child<QCheckBox>(dialog, "L3")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "L7")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "L50")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, "ebAutoLoadLevel")->text(), QStringLiteral("80.0"));
    QCOMPARE(child<QLineEdit>(dialog, "GENERAL1")->text(), QStringLiteral("5.0"));
    // GENERAL1 already holds its stored value but is not shown to the user.
    QVERIFY(!child<QLineEdit>(dialog, "GENERAL1")->isVisibleTo(&dialog));

    child<QCheckBox>(dialog, "L3")->click();
    child<QCheckBox>(dialog, "L8")->click();
    child<QCheckBox>(dialog, "L50")->click();
    child<QComboBox>(dialog, "PCC1RESOLUTION")->setCurrentIndex(2);
    child<QLineEdit>(dialog, "ebAutoLoadLevel")->setText(QStringLiteral("85"));
    child<QPlainTextEdit>(dialog, "PRBY")->setPlainText(QStringLiteral("Ann\nEngineer"));
    // 300 characters are put into the company memo, but 240 are kept when "&Ok" applies it (see
    // the check below).
    child<QPlainTextEdit>(dialog, "CompanyInfo")->setPlainText(QString(300, u'c'));
    child<QPushButton>(dialog, "SelectBtn")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(fx.wf->options().realValueCharts);
    QCOMPARE(fx.wf->options().pcc1Resolution, 2);
    QVERIFY(fx.wf->programOptions().showSystemCompliance);
    QCOMPARE(fx.state.DefaultAutoLoadLevel, 85.0);
    // Line breaks are stored as CRLF. When the dialog is shown again they come back as plain "\n".
    QCOMPARE(fx.wf->programOptions().preparedBy, QStringLiteral("Ann\r\nEngineer"));
    QCOMPARE(fx.wf->programOptions().companyInfo, QString(240, u'c'));
    // The level typed as "85" is stored with one decimal, as "85.0".
    QCOMPARE(stored(fx, "LIMITS", "ATR_LOAD_PCC2"), QStringLiteral("85.0"));
    QCOMPARE(stored(fx, "USER", "PREP"), QStringLiteral("Ann\r\nEngineer"));
    QCOMPARE(stored(fx, "PROGRAM", "L3"), QStringLiteral("1"));
    QCOMPARE(stored(fx, "GRAPHS", "PCC1RES"), QStringLiteral("2"));
    QCOMPARE(stored(fx, "AutomaticUpdate\\UpdateNotification", "UpdateNotification"),
             QStringLiteral("0"));

    // Shown again: the options in force, with the introduction page's
    // choice made since.
    QVERIFY(!fx.wf->programOptions().showIntroduction);
    // This is changed after "&Ok", and the L2 check below follows it. prepare() therefore reads
    // the options in force, not the stored file.
    fx.wf->options().showIntroduction = true;
    dialog.prepare();
    QVERIFY(child<QCheckBox>(dialog, "L2")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "L3")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "L50")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, "ebAutoLoadLevel")->text(), QStringLiteral("85.0"));
    QCOMPARE(child<QPlainTextEdit>(dialog, "PRBY")->toPlainText(), QStringLiteral("Ann\nEngineer"));
}

void OptionsDialogTest::cancelDiscardsEdits()
{
    // The callback writes CPINFO into the settings before the dialog reads them, so the memo
    // starts with a known text.
    WorkflowFixture fx(false, false, [](SettingsStore& s) {
        s.WriteString(QStringLiteral("USER"), QStringLiteral("CPINFO"), QStringLiteral("Acme"));
    });
    OptionsDialog dialog(*fx.wf);
    dialog.prepare();
    auto* company = child<QPlainTextEdit>(dialog, "CompanyInfo");
    QCOMPARE(company->toPlainText(), QStringLiteral("Acme"));
    child<QCheckBox>(dialog, "L4")->click();
    company->setPlainText(QStringLiteral("Edited"));
    child<QLineEdit>(dialog, "ebAutoLoadLevel")->setText(QStringLiteral("50"));
    child<QPushButton>(dialog, "cancel_button")->click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!fx.wf->options().fundamentalInScaling);
    QCOMPARE(fx.state.DefaultAutoLoadLevel, 80.0);
    // "&Cancel" writes nothing, so L4 was never stored and reads back as the default.
    QCOMPARE(stored(fx, "PROGRAM", "L4"), QStringLiteral("(absent)"));
    QCOMPARE(stored(fx, "USER", "CPINFO"), QStringLiteral("Acme"));
    // A second prepare() reloads the widgets from the options in force, dropping the cancelled
    // edits still held by the controls.
    dialog.prepare();
    QCOMPARE(company->toPlainText(), QStringLiteral("Acme"));
    QVERIFY(!child<QCheckBox>(dialog, "L4")->isChecked());
}

void OptionsDialogTest::pagesMoveOneAtATime()
{
    WorkflowFixture fx;
    OptionsDialog dialog(*fx.wf);
    auto* next = child<QPushButton>(dialog, "NextButton");
    auto* back = child<QPushButton>(dialog, "GoBack_button");
    // No prepare() is called here, so page moves work on a freshly built dialog.
    QCOMPARE(dialog.currentPage(), int(OptionsDialog::Preferences));
    back->click();
    QCOMPARE(dialog.currentPage(), int(OptionsDialog::Preferences));
    next->click();
    QCOMPARE(dialog.currentPage(), int(OptionsDialog::CalculationDisplay));
    // The second Next has no effect: Back from the result lands on CalculationDisplay, so
    // ReportLayout directly follows it and Next stops at the last page.
    next->click();
    next->click();
    QCOMPARE(dialog.currentPage(), int(OptionsDialog::ReportLayout));
    back->click();
    QCOMPARE(dialog.currentPage(), int(OptionsDialog::CalculationDisplay));
}

// The memo's limit is 240, with a line break counted as two characters. With 238 used, only "bc"
// of "bcd" fits. With 239 used, a break needs 2 and is refused. 20 plus "x\ny" makes 24, which
// fits.
void OptionsDialogTest::memoStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("inserted"); // at position 10
    QTest::addColumn<QString>("expected");
    const QString full(240, u'a');
    QTest::newRow("typing into a full memo changes nothing") << full << "xyz" << full;
    QTest::newRow("a paste keeps what fits")
        << QString(238, u'a') << "bcd" << QString(10, u'a') + "bc" + QString(228, u'a');
    QTest::newRow("a line break counts two")
        << QString(239, u'a') << "\n" << QString(239, u'a');
    QTest::newRow("room left: all of it")
        << QString(20, u'a') << "x\ny" << QString(10, u'a') + "x\ny" + QString(10, u'a');
}

void OptionsDialogTest::memoStopsAtTheLimit()
{
    QFETCH(QString, start);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    WorkflowFixture fx;
    OptionsDialog dialog(*fx.wf);
    dialog.prepare();
    auto* memo = child<QPlainTextEdit>(dialog, "PRBY");
    memo->setPlainText(start);
    QTextCursor cursor = memo->textCursor();
    // Inserting at position 10 splits the start text, which is why the expected strings are built
    // around a 10-character prefix.
    cursor.setPosition(10);
    cursor.insertText(inserted);
    QCOMPARE(memo->toPlainText(), expected);
    child<QPushButton>(dialog, "SelectBtn")->click();
    // Whatever the memo held, the stored option never exceeds the limit.
    QVERIFY(fx.wf->programOptions().preparedBy.size() <= kMemoMaxLength);
}

// The level field takes only digits and the point. For example, "-1, 5" loses its sign, comma and
// blank and leaves "15".
void OptionsDialogTest::levelFieldKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letters dropped") << "8a5x" << 0 << "85";
    QTest::newRow("point kept") << "72.5" << 0 << "72.5";
    QTest::newRow("sign, comma and blank dropped") << "-1, 5" << 0 << "15";
    QTest::newRow("backspace") << "856" << 1 << "85";
}

void OptionsDialogTest::levelFieldKeys()
{
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QString, expected);
    WorkflowFixture fx;
    OptionsDialog dialog(*fx.wf);
    dialog.prepare();
    auto* level = child<QLineEdit>(dialog, "ebAutoLoadLevel");
    // The field is cleared first, because prepare() has filled in the stored level.
    level->clear();
    QTest::keyClicks(level, typed);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(level, Qt::Key_Backspace);
    QCOMPARE(level->text(), expected);
}

void OptionsDialogTest::companyLogo_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("not a picture: warning, name unchanged") << false << false;
    QTest::newRow("a picture: taken") << true << false;
    QTest::newRow("a picture, cancelled: name unchanged") << true << true;
}

void OptionsDialogTest::companyLogo()
{
    QFETCH(bool, picture);
    QFETCH(bool, cancel);
    WorkflowFixture fx;
    // notes.bmp has a picture's extension but holds text, so the check must look at the content,
    // not the name.
    const QString chosen = fx.dir.filePath(picture ? QStringLiteral("logo.bmp")
                                                   : QStringLiteral("notes.bmp"));
    if (picture) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(chosen, "BMP"));
    } else {
        QVERIFY(fx.writeFile(QStringLiteral("notes.bmp"), "not a picture") == chosen);
    }
    const QString before = QStringLiteral("/nowhere/old-logo.jpg");
    fx.wf->setLogoFileName(before);
    OptionsDialog dialog(*fx.wf);
    dialog.prepare();
    auto* fileName = child<QLineEdit>(dialog, "LOGOFILEN");
    QCOMPARE(fileName->text(), before);
    // The preview stays hidden, because the preset path names no existing file.
    QVERIFY(child<QLabel>(dialog, "Image1")->isHidden()); // no such file

    fx.ui.queueFile(chosen);
    LogoDialog* logo = dialog.logoDialog();
    bool loaded = false;
    // The VIEWLOGO click only returns once the logo dialog is closed. The zero-delay timer
    // therefore runs inside that dialog's event loop, picks the file and presses its Ok or Cancel.
    QTimer::singleShot(0, logo, [&] {
        logo->SelectFileClick();
        loaded = logo->pictureLoaded();
        if (cancel)
            logo->CancelClick();
        else
            logo->OkClick();
    });
    child<QPushButton>(dialog, "VIEWLOGO")->click();

    QCOMPARE(loaded, picture);
    const QStringList warnings = picture ? QStringList{} : QStringList{LogoDialog::kInvalidPicture};
    QCOMPARE(fx.ui.texts(), warnings);
    const bool taken = picture && !cancel;
    QCOMPARE(fileName->text(), taken ? chosen : before);
    QCOMPARE(child<QLabel>(dialog, "Image1")->isHidden(), !taken);

    // "&Ok" stores what the field shows.
    child<QPushButton>(dialog, "SelectBtn")->click();
    // "&Ok" stores the field as shown: the chosen file when it was taken, otherwise the old path,
    // even though that path does not exist.
    QCOMPARE(stored(fx, "CUSTOMREP", "LOGOFN"), taken ? chosen : before);
    QCOMPARE(fx.wf->programOptions().logoFileName, taken ? chosen : before);
}

QTEST_MAIN(OptionsDialogTest)
#include "tst_optionsdialog.moc"
