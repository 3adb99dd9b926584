#pragma once

#include <QByteArray>
#include <QString>

namespace quillon {
class Workflow;
class ScriptedInteraction;
} // namespace quillon

namespace quillon::cli {

// The outcome of a script: empty `error` when every action ran; else what
// was wrong, naming the action by its index (0-based).
struct ScriptOutcome
{
    QString error;
    int actionsRun = 0;
};

// Runs a list of user actions (a JSON array, see docs/actions.md) on the
// headless main window, as a user does them: texts set or typed into
// controls, fields left, controls clicked, list items chosen, tab clicks,
// systems added, updated and removed through the Add System view, answers
// and file names queued for the questions and dialogs to come, the Save
// command. Stops at the first action that cannot be run.
ScriptOutcome RunActionScript(Workflow& wf, ScriptedInteraction& ui, const QByteArray& json);

// One line per exchange of `ui` from record `from` on: messages with their
// kind, questions and dialogs with the answer given, word for word.
QStringList InteractionTranscript(const ScriptedInteraction& ui, qsizetype from = 0);

} // namespace quillon::cli
