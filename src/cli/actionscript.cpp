/*
 * Runs a JSON action script against the wizard's workflow the way a user would. RunActionScript
 * parses the script as an array of objects and hands each object to runAction. runAction
 * dispatches on its "action" text to field edits, clicks, tab changes, queued dialog answers or
 * file paths, and project commands. An action that cannot run throws ActionError through fail; a
 * nested step's error gains the step index, and the top level adds the action index and stops.
 * InteractionTranscript formats the recorded interactions from a given position on.
 */
#include "cli/actionscript.h"

#include "core/globalstate.h"
#include "workflow/formmodel.h"
#include "workflow/interaction.h"
#include "workflow/nvotreecontrol.h"
#include "workflow/projectcommands.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/systemstreelayout.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace quillon::cli {

namespace {

namespace L = SystemsListField;

// Thrown out of an action that cannot be run; the runner adds the index.
struct ActionError
{
    QString text;
};

// Every validation error leaves through here, so a caller needs no return path after a failed
// check.
[[noreturn]] void fail(const QString& text)
{
    throw ActionError{text};
}

QString stringMember(const QJsonObject& action, const char* key)
{
    // A missing key gives an undefined value, which fails here just like a non-string.
    const QJsonValue value = action.value(QLatin1StringView(key));
    if (!value.isString())
        fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1StringView(key)));
    return value.toString();
}

int intMember(const QJsonObject& action, const char* key)
{
    const QJsonValue value = action.value(QLatin1StringView(key));
    // A number with a fraction fails the round trip through int: 2.5 becomes 2 and differs, while
    // 3.0 passes.
    const double number = value.toDouble(-1e9);
    if (!value.isDouble() || number != double(int(number)))
        fail(QStringLiteral("\"%1\" must be a whole number").arg(QLatin1StringView(key)));
    return int(number);
}

QString controlOf(Workflow& wf, const QJsonObject& action)
{
    const QString name = stringMember(action, "control");
    // Names are checked against the form model, so an unknown control stops the script with an
    // error that names it.
    if (!wf.form().contains(name))
        fail(QStringLiteral("unknown control \"%1\"").arg(name));
    return name;
}

Answer answerFromText(const QString& text)
{
    // Matching ignores case, so "yes" and "ok" are accepted as well.
    for (const Answer answer :
         {Answer::Yes, Answer::No, Answer::Cancel, Answer::Abort, Answer::Ok}) {
        if (text.compare(answerText(answer), Qt::CaseInsensitive) == 0)
            return answer;
    }
    // fail never returns, so no return statement is needed after the loop.
    fail(QStringLiteral("unknown answer \"%1\" (Yes, No, Cancel, Abort or OK)").arg(text));
}

// The item of a list by its text (or its index), chosen as a user does.
void chooseItem(Workflow& wf, const QJsonObject& action)
{
    const QString name = controlOf(wf, action);
    const QStringList items = wf.form().items(name);
    qsizetype index = -1;
    // When both are present, "item" wins over "index". If the same text appears twice, indexOf
    // picks its first occurrence.
    if (action.contains(QLatin1StringView("item"))) {
        const QString item = stringMember(action, "item");
        index = items.indexOf(item);
        if (index < 0)
            fail(QStringLiteral("\"%1\" has no item \"%2\"").arg(name, item));
    } else {
        // Without "item", "index" is required and must lie inside the list's bounds.
        index = intMember(action, "index");
        if (index < 0 || index >= items.size())
            fail(QStringLiteral("\"%1\" has no item %2").arg(name).arg(index));
    }
    wf.form().choose(name, int(index));
}

// Selects the tree node of SystemTable index `system`, as a click on it.
void selectSystem(Workflow& wf, int system)
{
    // The number is a SystemTable index from 1 to SystemCount, and it is checked before the tree
    // is searched.
    if (system < 1 || system > wf.state().SystemCount)
        fail(QStringLiteral("there is no system %1 (the project has %2)")
                 .arg(system)
                 .arg(wf.state().SystemCount));
    SystemsList& systems = wf.systems();
    bool found = false;
    // The node that gets selected is read from the tree's CurrentChild after this search, so the
    // search must come first.
    systems.tree().FindFirst(SystemNodeData(system), found);
    if (!found)
        fail(QStringLiteral("system %1 is not in the systems tree").arg(system));
    wf.treeControl().setSelectedNode(systems.tree().CurrentChild());
    systems.TreeClick();
}

void clickTab(Workflow& wf, int page)
{
    // Tabs count from 0 here, while script pages count from 1.
    wf.form().choose(WizardField::PageControl1, page);
}

// This is declared ahead because runViewSteps and runAction call each other.
void runAction(Workflow& wf, ScriptedInteraction& ui, const QJsonObject& action, int depth);

// The steps inside the Add System view, then its confirming button.
void runViewSteps(Workflow& wf, ScriptedInteraction& ui, const QJsonObject& action,
                  const QString& confirmButton)
{
    FormModel& form = wf.form();
    // The click just before must have opened the view; if it did not, no steps run.
    if (!form.isVisible(L::SystemAddPage))
        fail(QStringLiteral("the Add System view did not open"));
    const QJsonValue steps = action.value(QLatin1StringView("steps"));
    // A missing "steps" is allowed and runs no steps; anything other than an array fails.
    if (!steps.isUndefined() && !steps.isArray())
        fail(QStringLiteral("\"steps\" must be a list of actions"));
    const QJsonArray list = steps.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list.at(i).isObject())
            fail(QStringLiteral("step %1 is not an object").arg(i));
        try {
            // Steps run at depth 1, which limits them to field and list actions.
            runAction(wf, ui, list.at(i).toObject(), 1);
        } catch (const ActionError& error) {
            // The error is thrown again with the step index, so the top level reports something
            // like "action 2: step 0: ...".
            fail(QStringLiteral("step %1: %2").arg(i).arg(error.text));
        }
    }
    // "confirm" defaults to true; false leaves the view open without clicking its button.
    if (!action.value(QLatin1StringView("confirm")).toBool(true))
        return;
    form.click(confirmButton);
}

void runAction(Workflow& wf, ScriptedInteraction& ui, const QJsonObject& action, int depth)
{
    FormModel& form = wf.form();
    const QString kind = stringMember(action, "action");
    // Field and list actions are tested first and may run at any depth. The depth test after them
    // rejects every other kind inside the Add System view.
    if (kind == u"setText") {
        form.setText(controlOf(wf, action), stringMember(action, "text"));
    } else if (kind == u"type") {
        form.typeText(controlOf(wf, action), stringMember(action, "text"));
    } else if (kind == u"leave") {
        form.leave(controlOf(wf, action));
    } else if (kind == u"enter") {
        // Setting and leaving in one: what a user does who types into an
        // empty field and tabs out.
        const QString name = controlOf(wf, action);
        form.setText(name, stringMember(action, "text"));
        form.leave(name);
    } else if (kind == u"click") {
        form.click(controlOf(wf, action));
    } else if (kind == u"check") {
        // A click when the box or button does not show the wanted state.
        const QString name = controlOf(wf, action);
        const QJsonValue checked = action.value(QLatin1StringView("checked"));
        if (!checked.isBool())
            fail(QStringLiteral("\"checked\" must be true or false"));
        // There is no click when the state already matches, so repeating the action does not
        // toggle it back.
        if (form.isChecked(name) != checked.toBool())
            form.click(name);
    } else if (kind == u"choose") {
        chooseItem(wf, action);
    } else if (depth > 0) {
        fail(QStringLiteral("\"%1\" cannot be a step inside the Add System view").arg(kind));
    } else if (kind == u"page") {
        const int step = intMember(action, "step");
        if (step < 1 || step > WizardPage::Count)
            fail(QStringLiteral("\"step\" must be 1 to %1").arg(WizardPage::Count));
        clickTab(wf, step - 1);
    } else if (kind == u"answer") {
        const QJsonValue answers = action.value(QLatin1StringView("answers"));
        if (!answers.isArray())
            fail(QStringLiteral("\"answers\" must be a list of texts"));
        // Answers are queued in script order for dialogs that later actions raise. If one text is
        // unknown, the script stops, but the answers before it stay queued.
        for (const QJsonValue& answer : answers.toArray())
            ui.queueAnswer(answerFromText(answer.toString()));
    } else if (kind == u"file") {
        ui.queueFile(stringMember(action, "path"));
    } else if (kind == u"addSystem") {
        // Adding, updating and removing all work on the step 3 systems list, so the page is
        // switched first if needed.
        if (wf.activePage() != WizardPage::Step3)
            clickTab(wf, WizardPage::Step3);
        form.click(L::Add);
        runViewSteps(wf, ui, action, L::bibAddSystem);
    } else if (kind == u"updateSystem") {
        if (wf.activePage() != WizardPage::Step3)
            clickTab(wf, WizardPage::Step3);
        selectSystem(wf, intMember(action, "system"));
        form.click(L::Edit);
        // A new system is confirmed with bibAddSystem and an edited one with BitBtn2.
        runViewSteps(wf, ui, action, L::BitBtn2);
    } else if (kind == u"removeSystem") {
        if (wf.activePage() != WizardPage::Step3)
            clickTab(wf, WizardPage::Step3);
        selectSystem(wf, intMember(action, "system"));
        form.click(L::Remove);
    } else if (kind == u"selectSystem") {
        selectSystem(wf, intMember(action, "system"));
    } else if (kind == u"new") {
        NewProject(wf);
    } else if (kind == u"save") {
        Save(wf);
    } else if (kind == u"saveAs") {
        SaveAs(wf);
    } else {
        fail(QStringLiteral("unknown action \"%1\"").arg(kind));
    }
}

QString kindText(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    }
    return QStringLiteral("Message");
}

} // namespace

ScriptOutcome RunActionScript(Workflow& wf, ScriptedInteraction& ui, const QByteArray& json)
{
    ScriptOutcome outcome;
    QJsonParseError parseError;
    // The parse error's offset and message go into the outcome, and no action runs.
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        outcome.error = QStringLiteral("the script is not valid JSON (offset %1: %2)")
                            .arg(parseError.offset)
                            .arg(parseError.errorString());
        return outcome;
    }
    if (!document.isArray()) {
        outcome.error = QStringLiteral("the script must be a list of actions");
        return outcome;
    }
    const QJsonArray actions = document.array();
    // Actions run in order and the first failure stops the script. actionsRun counts only
    // completed actions, so after a failure it equals the failing action's index.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        try {
            // A non-object entry fails inside the try block, so it gets the same "action N:"
            // prefix as other errors.
            if (!actions.at(i).isObject())
                fail(QStringLiteral("not an object"));
            runAction(wf, ui, actions.at(i).toObject(), 0);
        } catch (const ActionError& error) {
            outcome.error = QStringLiteral("action %1: %2").arg(i).arg(error.text);
            return outcome;
        }
        ++outcome.actionsRun;
    }
    return outcome;
}

QStringList InteractionTranscript(const ScriptedInteraction& ui, qsizetype from)
{
    QStringList lines;
    const QList<InteractionRecord>& records = ui.records();
    // from lets a caller list only the records added after an earlier point; a from at or past the
    // end gives an empty list.
    for (qsizetype i = from; i < records.size(); ++i) {
        const InteractionRecord& r = records.at(i);
        switch (r.kind) {
        case InteractionRecord::Kind::Message:
            lines << QStringLiteral("%1: %2").arg(kindText(r.messageKind), r.text);
            break;
        case InteractionRecord::Kind::Beep:
            lines << QStringLiteral("Beep");
            break;
        case InteractionRecord::Kind::Confirm:
            lines << QStringLiteral("Question: %1 -> %2").arg(r.text, r.answer);
            break;
        case InteractionRecord::Kind::OpenFile:
        case InteractionRecord::Kind::SaveFile:
            lines << QStringLiteral("Dialog: %1 -> %2").arg(r.text, r.answer);
            break;
        case InteractionRecord::Kind::Terminate:
            lines << QStringLiteral("Program ended");
            break;
        }
    }
    return lines;
}

} // namespace quillon::cli
