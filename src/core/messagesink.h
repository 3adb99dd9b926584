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

// Prints every message on its own line to stderr.
class StderrMessageSink : public MessageSink
{
public:
    void showMessage(MessageKind kind, const QString& text) override;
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
