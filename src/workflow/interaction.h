#pragma once

#include "core/messagesink.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace quillon {

// The answers a confirmation can offer; any answer other than Yes cancels.
enum class Answer { Yes, No, Cancel, Abort, Ok };

// Which buttons a confirmation shows.
enum class Buttons { YesNo, YesCancel, YesAbort, YesNoAbort, YesNoCancel, OkCancel };

// Everything the workflow asks of the user or tells the user. The desktop
// program answers with real dialogs; tests and the batch tool answer from a
// script and keep a record of what was asked, word for word.
class UserInteraction : public MessageSink
{
public:
    // A modal confirmation with the given buttons.
    virtual Answer confirm(const QString& text, Buttons buttons) = 0;

    // A file to open or to save; nothing when the dialog is cancelled.
    // `filter` is a dialog filter such as "Project Files (*.QLX1KProj)".
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& folder,
                                                  const QString& filter) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& folder,
                                                  const QString& suggestedName,
                                                  const QString& filter) = 0;
};

// One exchange with the user, as a scripted interaction records it.
struct InteractionRecord
{
    enum class Kind { Message, Beep, Confirm, OpenFile, SaveFile, Terminate };
    Kind kind = Kind::Message;
    MessageKind messageKind = MessageKind::Information;
    QString text;                     // the message, the question or the dialog title
    QString answer;                   // "Yes", "No", ..., the chosen file, or "(cancelled)"
    Buttons buttons = Buttons::YesNo; // the buttons of a confirmation
    QString offered;                  // the file name a save dialog offered
};

// Answers from queues given beforehand; an empty queue answers Yes to a
// confirmation and cancels a file dialog. Every exchange is recorded.
class ScriptedInteraction : public UserInteraction
{
public:
    void showMessage(MessageKind kind, const QString& text) override;
    void beep() override;
    void terminateProgram() override;
    Answer confirm(const QString& text, Buttons buttons) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& folder,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& folder,
                                          const QString& suggestedName,
                                          const QString& filter) override;

    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    // An empty text stands for a cancelled dialog.
    void queueFile(const QString& path) { m_files.push_back(path); }

    const QList<InteractionRecord>& records() const { return m_records; }
    // The texts of the messages and questions, in order.
    QStringList texts() const;
    int beeps() const { return m_beeps; }
    bool terminated() const { return m_terminated; }
    void clear();

private:
    std::deque<Answer> m_answers;
    std::deque<QString> m_files;
    QList<InteractionRecord> m_records;
    int m_beeps = 0;
    bool m_terminated = false;
};

QString answerText(Answer answer);

} // namespace quillon
