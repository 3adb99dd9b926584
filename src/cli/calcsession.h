#pragma once

#include "cli/tableautoloadhost.h"
#include "core/messagesink.h"
#include "workflow/formmodel.h"
#include "workflow/workflowcontext.h"

#include <QString>

#include <memory>

namespace quillon {
struct GlobalState;
}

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

// One headless run of the program on one project: the program state, the
// input form built as the main window builds it, and the steps a user takes
// to see the results of a project file. Messages go to `sink`.
class CalcSession
{
public:
    explicit CalcSession(MessageSink& sink);
    ~CalcSession();
    CalcSession(const CalcSession&) = delete;
    CalcSession& operator=(const CalcSession&) = delete;

    // Start-up: the defaults, the parameter table, the drive database of
    // `drivesFolder` (the program folder when empty) with its lookup index,
    // the input form bound to the parameters and loaded from them. False when
    // the database could not be loaded (the reader has said why).
    bool start(const QString& drivesFolder);

    // The Open command on `path`: the file is validated (mode 0) and read
    // with its systems (mode 1), the project becomes active and its header
    // goes into the input fields; the form is reset and the last system
    // selected. False when the file could not be read.
    bool openProject(const QString& path);

    // Clicking the tab of Step 5: the supply is read and derived, the whole
    // project recalculated, and the automatic load system added when the
    // box is checked and there is none.
    void showResultsPage();

    GlobalState& state() { return *m_state; }
    const GlobalState& state() const { return *m_state; }
    FormModel& form() { return m_form; }
    WorkflowContext& context() { return m_ctx; }
    MessageSink& sink() { return m_sink; }
    // Messages shown so far.
    int messageCount() const { return m_sink.count(); }

private:
    void resetInputForm();

    std::unique_ptr<GlobalState> m_state;
    CountingMessageSink m_sink;
    FormModel m_form;
    WorkflowContext m_ctx;
    TableAutoLoadHost m_host;
};

} // namespace quillon::cli
