#pragma once

#include <QString>
#include <QUrl>

#include <array>

namespace quillon {

class DesktopLauncher;
class MessageSink;

// Shown when a document beside the program is missing.
inline const QString kUnableToLocateDocument = QStringLiteral("Unable to locate document");

// One product flyer: its file in the program folder and its caption.
struct Flyer
{
    QString series;
    QString fileName;
    QString caption;
};

// The five flyers, one per drive series.
const std::array<Flyer, 5>& productFlyers();

// Opens a document of the program folder with the desktop's default
// program, or says "Unable to locate document" when it is not there. True
// when it was handed to the desktop.
bool OpenProgramDocument(const QString& programFolder, const QString& fileName,
                         DesktopLauncher& desktop, MessageSink& sink);

// The help is a folder of HTML pages beside the program, one page per
// topic ("HLP_CONTENTS.html" is the contents).
inline const QString kHelpContents = QStringLiteral("HLP_CONTENTS");
QString helpFolder(const QString& programFolder);
QString helpTopicFile(const QString& helpFolder, const QString& topic);
// Opens a help topic in the desktop's browser; a missing page is reported
// as a missing document.
bool ShowHelpTopic(const QString& helpFolder, const QString& topic, DesktopLauncher& desktop,
                   MessageSink& sink);

// The feedback e-mail: the maker's feedback address with the program's
// subject and body.
inline const QString kFeedbackAddress = QStringLiteral("feedback@korvane.example");
inline const QString kFeedbackQuestion =
    QStringLiteral("Click \"Ok\" to Submit comments, suggestion or bugs via e-mail.");
QUrl feedbackMailUrl();

} // namespace quillon
