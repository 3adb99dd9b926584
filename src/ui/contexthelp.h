#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace quillon {

// F1 anywhere in the program opens the help page of the window in front:
// a dialog's own page, or for the main window the page of what it shows.
// One filter on the application, installed by the main window.
class ContextHelp : public QObject
{
    Q_OBJECT

public:
    // `mainWindowTopic` gives the topic of the main window's content;
    // `open` opens a topic.
    ContextHelp(std::function<QString()> mainWindowTopic, std::function<void(const QString&)> open,
                QObject* parent = nullptr);

    // The topic of a top-level window: the dialogs' own pages, message boxes
    // the messages page, other dialogs (file, print) the contents, anything
    // else the main window's topic.
    QString topicFor(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QString()> m_mainWindowTopic;
    std::function<void(const QString&)> m_open;
};

} // namespace quillon
