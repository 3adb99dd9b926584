#pragma once

#include "core/messagesink.h"
#include "workflow/formmodel.h"
#include "workflow/interaction.h"
#include "workflow/workflowcontext.h"

#include <QString>

#include <memory>

namespace quillon {
struct GlobalState;
class Workflow;
} // namespace quillon

namespace quillon::cli {

// Passes every message on and counts them, so a caller can tell whether a
// failure was already explained.
class CountingMessageSink : public MessageSink
{
public:
    explicit CountingMessageSink(MessageSink& target) : m_target(target) {}

    void showMessage(MessageKind kind, const QString& text) override
    {
        ++m_count;
        m_target.showMessage(kind, text);
    }
    void beep() override { m_target.beep(); }
    void terminateProgram() override { m_target.terminateProgram(); }

    int count() const { return m_count; }

private:
    MessageSink& m_target;
    int m_count = 0;
};

// Scripted answers whose messages, beeps and the end of the program also go
// to a message sink as they happen.
class ForwardingInteraction : public ScriptedInteraction
{
public:
    explicit ForwardingInteraction(MessageSink& sink) : m_sink(sink) {}

    void showMessage(MessageKind kind, const QString& text) override
    {
        ScriptedInteraction::showMessage(kind, text);
        m_sink.showMessage(kind, text);
    }
    void beep() override
    {
        ScriptedInteraction::beep();
        m_sink.beep();
    }
    void terminateProgram() override
    {
        ScriptedInteraction::terminateProgram();
        m_sink.terminateProgram();
    }

private:
    MessageSink& m_sink;
};

// One headless run of the program: the program state and the headless main
// window (Workflow) over it, driven as a user drives the desktop program.
// Messages go to `sink`; questions are answered from the interaction's
// queues (Yes when empty) and recorded there.
class CalcSession
{
public:
    explicit CalcSession(MessageSink& sink);
    ~CalcSession();
    CalcSession(const CalcSession&) = delete;
    CalcSession& operator=(const CalcSession&) = delete;

    // Start-up: the defaults, the drive database of `drivesFolder` (the
    // program folder when empty) with its lookup index, then the main window
    // with its input form. False when the database could not be loaded (the
    // reader has said why); the other members then must not be used.
    bool start(const QString& drivesFolder);

    // The Open command on `path` (OpenFile, the form reset and Step 1
    // shown). False when the file could not be read.
    bool openProject(const QString& path);

    // A click on the tab of Step 5: the wizard's page change with its whole
    // chain (supply, recalculation, automatic load system).
    void showResultsPage();

    GlobalState& state() { return *m_state; }
    const GlobalState& state() const { return *m_state; }
    Workflow& workflow() { return *m_workflow; }
    FormModel& form();
    WorkflowContext& context();
    MessageSink& sink() { return m_sink; }
    ForwardingInteraction& interaction() { return m_ui; }
    // Messages shown so far.
    int messageCount() const { return m_sink.count(); }

private:
    std::unique_ptr<GlobalState> m_state;
    CountingMessageSink m_sink;
    ForwardingInteraction m_ui;
    std::unique_ptr<Workflow> m_workflow;
};

} // namespace quillon::cli
