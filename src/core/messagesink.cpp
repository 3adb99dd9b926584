#include "core/messagesink.h"

#include <cstdio>
#include <cstdlib>

namespace quillon {

void MessageSink::terminateProgram()
{
    std::exit(EXIT_FAILURE);
}

void StderrMessageSink::showMessage(MessageKind, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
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
