/*
 * Implements the default termination, the per-command filter that drops repeated errors, the
 * stderr sink built on it, and the helper that reports operating-system errors.
 */
#include "core/messagesink.h"

#include <cstdio>
#include <cstdlib>

namespace quillon {

void MessageSink::terminateProgram()
{
    std::exit(EXIT_FAILURE);
}

bool RepeatedErrorFilter::isRepeat(MessageKind kind, const QString& text)
{
    if (kind != MessageKind::Error)
        return false;
    // Texts are compared exactly, and the list grows until newCommand clears it.
    if (m_reported.contains(text))
        return true;
    m_reported.append(text);
    return false;
}

void StderrMessageSink::showMessage(MessageKind kind, const QString& text)
{
    if (m_repeats.isRepeat(kind, text))
        return;
    const QByteArray bytes = text.toLocal8Bit();
    // Flushed at once, so the line still appears if the process then ends through
    // terminateProgram.
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

bool ReportOsError(MessageSink& sink, int errorCode, const QString& systemText)
{
    if (errorCode == 0)
        return false;
    sink.showMessage(MessageKind::Warning, systemText);
    return true;
}

} // namespace quillon
