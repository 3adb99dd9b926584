/*
 * Finds and hands out the documents beside the program: the fixed flyer list, program documents
 * and help pages resolved against the program folder, and the feedback mailto URL. Opening goes
 * through openExistingFile. It reports kUnableToLocateDocument through the MessageSink when the
 * path is not a file. Otherwise it passes a local-file URL to the DesktopLauncher.
 */
#include "ui/documents.h"

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "ui/desktoplauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace quillon {

const std::array<Flyer, 5>& productFlyers()
{
    // A function-local static: it is built on the first call and the same array is returned every
    // time.
    static const std::array<Flyer, 5> flyers{{
        {QStringLiteral("Talven"), QStringLiteral("FL.Talven.01.pdf"),
         QStringLiteral("Talven Flyer (PDF)")},
        {QStringLiteral("Morvik"), QStringLiteral("FL.Morvik.01.pdf"),
         QStringLiteral("Morvik Flyer (PDF)")},
        {QStringLiteral("Serrin"), QStringLiteral("FL.Serrin.01.pdf"),
         QStringLiteral("Serrin Flyer (PDF)")},
        {QStringLiteral("Dunmar"), QStringLiteral("FL.Dunmar.01.pdf"),
         QStringLiteral("Dunmar Flyer (PDF)")},
        {QStringLiteral("Holvek"), QStringLiteral("FL.Holvek.01.pdf"),
         QStringLiteral("Holvek Flyer (PDF)")},
    }};
    return flyers;
}

namespace {

bool openExistingFile(const QString& path, DesktopLauncher& desktop, MessageSink& sink)
{
    // isFile is false both for a missing path and for a folder, so both are reported the same way
    // and the launcher is not called.
    if (!QFileInfo(path).isFile()) {
        sink.showMessage(MessageKind::Information, kUnableToLocateDocument);
        return false;
    }
    // The result is the launcher's; when the desktop has no program for the file, this returns
    // false and shows no message.
    return desktop.openUrl(QUrl::fromLocalFile(path));
}

} // namespace

bool OpenProgramDocument(const QString& programFolder, const QString& fileName,
                         DesktopLauncher& desktop, MessageSink& sink)
{
    return openExistingFile(QDir(programFolder).filePath(fileName), desktop, sink);
}

QString helpFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("help"));
}

QString helpTopicFile(const QString& helpFolder, const QString& topic)
{
    // The topic gets ".html" appended: kHelpContents in folder "help" gives
    // "help/HLP_CONTENTS.html".
    return QDir(helpFolder).filePath(topic + QStringLiteral(".html"));
}

bool ShowHelpTopic(const QString& helpFolder, const QString& topic, DesktopLauncher& desktop,
                   MessageSink& sink)
{
    return openExistingFile(helpTopicFile(helpFolder, topic), desktop, sink);
}

QUrl feedbackMailUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(kFeedbackAddress);
    QUrlQuery query;
    // The subject ends with the program version, read as UTF-16 text.
    query.addQueryItem(QStringLiteral("subject"),
                       QStringLiteral("Report: Korvane Quillon (Industrial Edition) Version: ") +
                           QString::fromUtf16(kProgramVersion));
    query.addQueryItem(
        QStringLiteral("body"),
        QStringLiteral("Enter your comments, suggestions or bug findings below, thank you for "
                       "your feedback."));
    url.setQuery(query);
    return url;
}

} // namespace quillon
