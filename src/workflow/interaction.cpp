/*
 * Answers user-interaction calls from two queues filled beforehand, one of confirmation answers
 * and one of file paths. Each call appends one InteractionRecord, so a test can later read
 * records(), texts(), beeps() and terminated(). Each call takes at most one queue entry, from the
 * front. clear() empties the queues and the history together.
 */
#include "workflow/interaction.h"

namespace quillon {

QString answerText(Answer answer)
{
    // Gives the caption of each answer's button; Ok reads "OK".
    switch (answer) {
    case Answer::Yes:
        return QStringLiteral("Yes");
    case Answer::No:
        return QStringLiteral("No");
    case Answer::Cancel:
        return QStringLiteral("Cancel");
    case Answer::Abort:
        return QStringLiteral("Abort");
    case Answer::Ok:
        return QStringLiteral("OK");
    }
    // Reached only for a value outside the enum, which gives an empty text.
    return {};
}

void ScriptedInteraction::showMessage(MessageKind kind, const QString& text)
{
    // A message has no real answer, so it is recorded as "OK", and YesNo fills the unused buttons
    // field.
    m_records.append(
        {InteractionRecord::Kind::Message, kind, text, QStringLiteral("OK"), Buttons::YesNo, {}});
}

void ScriptedInteraction::beep()
{
    // Beeps are counted apart from the records, so a test can check them without scanning the
    // history.
    ++m_beeps;
    m_records.append(
        {InteractionRecord::Kind::Beep, MessageKind::Information, {}, {}, Buttons::YesNo, {}});
}

void ScriptedInteraction::terminateProgram()
{
    // The call is only flagged and recorded; nothing here stops the caller, which can read
    // terminated().
    m_terminated = true;
    m_records.append(
        {InteractionRecord::Kind::Terminate, MessageKind::Error, {}, {}, Buttons::YesNo, {}});
}

Answer ScriptedInteraction::confirm(const QString& text, Buttons buttons)
{
    // When the answer queue is empty, every confirmation is answered Yes.
    Answer answer = Answer::Yes;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_records.append({InteractionRecord::Kind::Confirm,
                      MessageKind::Information,
                      text,
                      answerText(answer),
                      buttons,
                      {}});
    return answer;
}

std::optional<QString> ScriptedInteraction::chooseOpenFile(const QString& title, const QString&,
                                                           const QString&)
{
    QString file;
    if (!m_files.empty()) {
        file = m_files.front();
        m_files.pop_front();
    }
    m_records.append({InteractionRecord::Kind::OpenFile,
                      MessageKind::Information,
                      title,
                      file.isEmpty() ? QStringLiteral("(cancelled)") : file,
                      Buttons::YesNo,
                      {}});
    // An empty queue and a queued empty path both end here, as a cancelled dialog.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> ScriptedInteraction::chooseSaveFile(const QString& title, const QString&,
                                                           const QString& suggestedName,
                                                           const QString&)
{
    QString file;
    if (!m_files.empty()) {
        file = m_files.front();
        m_files.pop_front();
    }
    // The offered file name is kept in the record whatever the answer, so a test can check the
    // suggested name.
    m_records.append({InteractionRecord::Kind::SaveFile, MessageKind::Information, title,
                      file.isEmpty() ? QStringLiteral("(cancelled)") : file, Buttons::YesNo,
                      suggestedName});
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

QStringList ScriptedInteraction::texts() const
{
    QStringList out;
    for (const InteractionRecord& r : m_records) {
        // Beeps, file dialogs and terminations carry no message text and are left out.
        if (r.kind == InteractionRecord::Kind::Message ||
            r.kind == InteractionRecord::Kind::Confirm)
            out.append(r.text);
    }
    return out;
}

void ScriptedInteraction::clear()
{
    // Queued answers and files that were never used are dropped too, so the next script starts
    // from empty queues.
    m_answers.clear();
    m_files.clear();
    m_records.clear();
    m_beeps = 0;
    m_terminated = false;
}

} // namespace quillon
