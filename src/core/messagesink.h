#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

enum class MessageKind { Information, Warning, Error };

// Where the program's messages go: a message box in the desktop program,
// stderr in the batch tool, a list in tests.
class MessageSink
{
public:
    virtual ~MessageSink() = default;

    // A modal message with one OK button.
    virtual void showMessage(MessageKind kind, const QString& text) = 0;

    // The system beep of an input correction.
    virtual void beep() {}

    // A programming error of a built-in table: the program cannot go on. The
    // default ends the process; a test sink records it and returns.
    virtual void terminateProgram();
};

// Tells an error that was already reported in the same command: a command
// whose recalculations fail again and again reports the failure once.
// Information and warnings always pass.
class RepeatedErrorFilter
{
public:
    // True when the message should be dropped; remembers an error's text.
    bool isRepeat(MessageKind kind, const QString& text);
    // A new command begins: every error may be reported again.
    void newCommand() { m_reported.clear(); }

private:
    QStringList m_reported;
};

// Prints every message on its own line to stderr; a batch run is one
// command, so an error is printed once.
class StderrMessageSink : public MessageSink
{
public:
    void showMessage(MessageKind kind, const QString& text) override;

private:
    RepeatedErrorFilter m_repeats;
};

// Keeps every message, beep and termination for a test to inspect.
class RecordingMessageSink : public MessageSink
{
public:
    void showMessage(MessageKind kind, const QString& text) override
    {
        kinds.append(kind);
        messages.append(text);
    }
    void beep() override { ++beeps; }
    void terminateProgram() override { terminated = true; }

    void clear()
    {
        kinds.clear();
        messages.clear();
        beeps = 0;
        terminated = false;
    }

    QList<MessageKind> kinds;
    QStringList messages;
    int beeps = 0;
    bool terminated = false;
};

// Reports an operating-system error as a warning. A code of 0 is no error:
// nothing is shown and the result is false.
bool ReportOsError(MessageSink& sink, int errorCode, const QString& systemText);

} // namespace quillon
