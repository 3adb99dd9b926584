/*
 * Answers the workflow's user interaction calls with desktop widgets: modal message boxes,
 * questions with chosen buttons, open and save dialogs, and the system beep. Messages pass through
 * a repeat filter first. The constructor ties that filter's command boundary to the main event
 * loop going idle, so a message repeated within one command is shown once. Dialogs use the parent
 * widget set by setParentWidget, or none while it is unset or destroyed.
 */
#include "ui/guiinteraction.h"

#include "ui/dialogfilter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

namespace quillon {

namespace {

// An unknown kind falls back to NoIcon.
QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// An unknown choice falls back to Yes and No.
QMessageBox::StandardButtons buttonsFor(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesCancel:
        return QMessageBox::Yes | QMessageBox::Cancel;
    case Buttons::YesAbort:
        return QMessageBox::Yes | QMessageBox::Abort;
    case Buttons::YesNoAbort:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Abort;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Yes | QMessageBox::No;
}

// Any button not listed here, Cancel included, maps to Cancel.
Answer answerFor(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

} // namespace

GuiInteraction::GuiInteraction(const QString& caption) : m_caption(caption)
{
    // The main event loop about to wait (not the loop of a message box or
    // dialog a command opened): the command is over.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [this] {
            // Level 1 is the main loop. A box's exec nests a loop at level 2, so waiting inside a
            // dialog does not start a new command.
            if (QThread::currentThread()->loopLevel() <= 1)
                m_repeats.newCommand();
        });
    }
}

void GuiInteraction::showMessage(MessageKind kind, const QString& text)
{
    // A message the filter has already seen in this command is dropped, with no box.
    if (m_repeats.isRepeat(kind, text))
        return;
    // m_parent is null until setParentWidget is called, and again after that widget is deleted;
    // the box then has no parent.
    QMessageBox box(iconFor(kind), m_caption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void GuiInteraction::beep()
{
    QApplication::beep();
}

Answer GuiInteraction::confirm(const QString& text, Buttons buttons)
{
    QMessageBox box(QMessageBox::Question, m_caption, text, buttonsFor(buttons), m_parent);
    // Escape and the close button answer with the cancelling button (No,
    // Cancel or Abort), which the callers treat as not Yes.
    return answerFor(box.exec());
}

std::optional<QString> GuiInteraction::chooseOpenFile(const QString& title, const QString& folder,
                                                      const QString& filter)
{
    const QString path =
        QFileDialog::getOpenFileName(m_parent, title, folder, qtDialogFilter(filter));
    // A cancelled dialog returns an empty path, reported as no choice.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> GuiInteraction::chooseSaveFile(const QString& title, const QString& folder,
                                                      const QString& suggestedName,
                                                      const QString& filter)
{
    // The program asks before replacing a file and fixes the extension
    // itself, so the dialog does neither.
    const QString start = suggestedName.isEmpty() ? folder : QDir(folder).filePath(suggestedName);
    const QString path = QFileDialog::getSaveFileName(
        m_parent, title, start, qtDialogFilter(filter), nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace quillon
