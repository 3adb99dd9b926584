#pragma once

#include <QString>

namespace quillon {

class Workflow;

// Texts of the project commands' dialogs and messages.
namespace ProjectText {
inline const QString ProgramTitle = QStringLiteral("Korvane Quillon (Industrial Edition)");
inline const QString OpenFilter =
    QStringLiteral("Quillon Project (*.QLX1KProj;*.QLXP1KProj)|*.QLX1KProj;*.QLXP1KProj|");
inline const QString OpenTitle = QStringLiteral("Open Korvane Quillon (Industrial Edition) File");
inline const QString SaveFilter = QStringLiteral("Quillon Files (*.QLX1KProj)|*.QLX1KProj|)");
inline const QString SaveTitle = QStringLiteral("Save Quillon File");
inline const QString DefaultFileName = QStringLiteral("Quillon Project");
inline const QString Extension = QStringLiteral(".QLX1KProj");

inline const QString SaveActiveProject = QStringLiteral("Save active project?");
inline const QString NoActiveProject =
    QStringLiteral("There is currently no active project. Start a new project by clicking on the "
                   "\"New Project\" button.");
inline const QString NoSystems = QStringLiteral("This project does not contain any systems!");
inline const QString AddSystemQuestion =
    QStringLiteral("This project does not contain any systems, would you like to add a system to "
                   "the active project?");
inline const QString ExtensionWarning =
    QStringLiteral("The Extension specified does not match the program's file extension, the "
                   "program will automatically update the specified extension to the correct "
                   "extension.");
inline const QString StartNewProjectQuestion =
    QStringLiteral("There is currently no active project. Would you like to start a new project?");
} // namespace ProjectText

// Asks "Save active project?" (Yes, No, Cancel) when the active project has
// unsaved changes. No goes on without saving; Yes saves, and goes on only
// when the project was saved: a save that did not happen (dialog cancelled,
// write failed, no systems) stops the asking command as Cancel does, so
// unsaved work is never discarded after the user asked to keep it. False:
// the asking command stops.
bool ConfirmSaveChanges(Workflow& wf);

// A new, empty project: the systems are dropped, the customer, supply and
// limit fields keep what they show; the automatic load level returns to its
// default. Shows the introduction page when it is wanted, else Step 1.
void NewProject(Workflow& wf);

// The open dialog; the chosen file is opened with OpenFile (show = true).
// After the save question the previous project is inactive, also when the
// dialog is cancelled.
void OpenWithDialog(Workflow& wf);

// Opens a project file (mode 0 then mode 1 of the reader). With `show` the
// input form is reset and Step 1 shown; without it (hand-off from a second
// instance) the displayed page stays. True when the project was opened.
bool OpenFile(Workflow& wf, const QString& path, bool show);

// Saves to the project's file, through SaveAs for a new project or one
// opened from an older file. True when the project was written.
bool Save(Workflow& wf);

// Where Save As was chosen: the command offers the file's own name, the
// backstage page always "Quillon Project" and closes the backstage view.
enum class SaveAsOrigin { Command, Backstage };

// Asks for a file name, forces the project extension (with a warning when
// another one was typed), asks before replacing a file, writes. A failed
// write keeps the previous file name and the modified mark. True when the
// project was written.
bool SaveAs(Workflow& wf, SaveAsOrigin origin = SaveAsOrigin::Command);

// The chosen save name with its extension replaced by ".QLX1KProj";
// `otherExtension` tells whether it had an extension other than that one
// (compared without regard to case). A name without extension gets it.
QString ProjectSaveName(const QString& chosen, bool& otherExtension);

// Closes the project (after the save question): no file, not active, the
// project name emptied, the main title page. Systems and header stay until
// a new or opened project replaces them.
void CloseProject(Workflow& wf);

// Step 1 of the active project, or the question whether to start one.
void ShowActiveProject(Workflow& wf);
// "Project Information": its dialog with an active project; otherwise the
// offer to start a new project (Yes, Cancel).
void ShowProjectInformation(Workflow& wf);

// Resets the input form after a project was created or opened and once at
// start-up: check boxes, captions, report choices from the settings, the
// fields from their parameters, the systems tree, the introduction page or
// the wizard, then RefreshInputPages. The page change handling does nothing
// meanwhile.
void ResetInputForm(Workflow& wf);

// The refresh of a new or reset project: the drive lookup of the input
// pages, the transformer data layout, the recalculation and transformer
// loading, the utility transformer's panel by Pcc1Enabled, the automatic
// load default of a project without systems, the selected system's
// summary, the expanded tree and the PCC2 texts.
void RefreshInputPages(Workflow& wf);

// The three status bar panels from the project state and the project name.
void RefreshStatusBar(Workflow& wf);
// The window title from the project file name.
void SetWindowTitle(Workflow& wf);

} // namespace quillon
