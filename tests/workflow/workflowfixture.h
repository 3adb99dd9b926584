#pragma once

// A fresh headless main window over a fresh program state, with scripted
// answers, its own settings file and a folder for project files.

#include "core/globalstate.h"
#include "files/settingsstore.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/projectcommands.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizard.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace quillon::testing {

// One linear load of a project file.
struct FileSystem
{
    QString name;
    double powerHp = 100.0;
};

// The text of a project file: user transformer 1000 kVA, 480 V, 5.75 %Z at
// 60 Hz, automatic loading as given, the systems as linear loads.
inline QByteArray projectText(const QString& projectName, const QList<FileSystem>& systems,
                              bool autoLoad = false)
{
    QStringList lines{
        QStringLiteral("[PROJECT]"),      projectName,
        QStringLiteral("[POWER]"),        QStringLiteral("HP"),
        QStringLiteral("[PROJECT-TYPE]"), QStringLiteral("1"),
        QStringLiteral("[XFMR]"),         QStringLiteral("0"),
        QStringLiteral("[XK2]"),          QStringLiteral("1000"),
        QStringLiteral("[XV2]"),          QStringLiteral("480"),
        QStringLiteral("[XZ2]"),          QStringLiteral("5.75"),
        QStringLiteral("[FBS]"),          QStringLiteral("60"),
        QStringLiteral("[AUTOLOAD]"),     autoLoad ? QStringLiteral("YES") : QStringLiteral("NO"),
        QStringLiteral("[PCC1]"),         QStringLiteral("NO")};
    for (const FileSystem& s : systems) {
        lines << QStringLiteral("[SYSTEM ITEM START]") << QStringLiteral("IID=0")
              << QStringLiteral("APP=") + s.name << QStringLiteral("ATP=0")
              << QStringLiteral("MHP=%1").arg(s.powerHp, 0, 'f', 2) << QStringLiteral("MEF=0.880")
              << QStringLiteral("NSY=1") << QStringLiteral("H01=100.00")
              << QStringLiteral("[SYSTEM ITEM END]");
    }
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

struct WorkflowFixture
{
    // `autoLoadDefault`: the options' automatic loading of a project without
    // systems ("PROGRAM" "L10"); `intro`: the introduction page ("L2").
    // `moreSettings` writes further options before the workflow reads them.
    explicit WorkflowFixture(bool autoLoadDefault = false, bool intro = false,
                             const std::function<void(SettingsStore&)>& moreSettings = {})
    {
        StartupEnvironment environment;
        environment.programFolder = dir.path();
        environment.tempFolder = dir.path();
        ApplyStartupDefaults(state, environment);
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        settings->Open();
        settings->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L10"), autoLoadDefault);
        settings->WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L2"), intro);
        if (moreSettings)
            moreSettings(*settings);
        settings->Close();
        wf = std::make_unique<Workflow>(state, ui, settings.get());
        ui.clear();
    }

    FormModel& form() { return wf->form(); }

    // Writes a project file into the fixture's folder; returns its path.
    QString writeFile(const QString& fileName, const QByteArray& text)
    {
        const QString path = dir.filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text);
        return path;
    }

    // Opens a project of linear loads (no questions asked) and clears the
    // record of exchanges.
    QString openProject(const QList<FileSystem>& systems, bool autoLoad = false,
                        const QString& fileName = QStringLiteral("plant.QLX1KProj"))
    {
        const QString path =
            writeFile(fileName, projectText(QStringLiteral("Plant"), systems, autoLoad));
        state.ProjectModified = false; // no save question
        if (!OpenFile(*wf, path, true))
            qFatal("cannot open %s", qPrintable(path));
        ui.clear();
        return path;
    }

    // A tab click on the wizard's page control.
    void clickTab(int page) { form().choose(WizardField::PageControl1, page); }

    QTemporaryDir dir;
    GlobalState state;
    ScriptedInteraction ui;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Workflow> wf;
};

} // namespace quillon::testing
