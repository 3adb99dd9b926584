/*
 * Turns F1 into a help page. As an event filter, it catches a plain F1 key press on any widget,
 * takes that widget's top-level window, and passes the topic topicFor picks to the open callback.
 * topicFor walks a fixed table of window types in order. When no row matches, it falls back to the
 * main-window callback, or to the contents page when that callback is empty.
 */
#include "ui/contexthelp.h"

#include "ui/calculatordialog.h"
#include "ui/limitsdialog.h"
#include "ui/logodialog.h"
#include "ui/optionsdialog.h"
#include "ui/projectinfodialog.h"
#include "ui/updatedialog.h"
#include "workflow/helptopics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace quillon {

ContextHelp::ContextHelp(std::function<QString()> mainWindowTopic,
                         std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), m_mainWindowTopic(std::move(mainWindowTopic)), m_open(std::move(open))
{
}

QString ContextHelp::topicFor(const QWidget* window) const
{
    // The first row whose type the window is; message boxes before the
    // other dialogs.
    struct WindowTopic
    {
        const QMetaObject* type;
        const QString& topic;
    };
    // Order matters: inherits() also matches subclasses, so the specific dialogs and QMessageBox
    // must come before the generic QDialog row, which would otherwise catch them all.
    static const WindowTopic table[] = {
        {&OptionsDialog::staticMetaObject, HelpTopic::ProgramSetup},
        {&LogoDialog::staticMetaObject, HelpTopic::CompanyLogo},
        {&ProjectInfoDialog::staticMetaObject, HelpTopic::ProjectInformation},
        {&LimitsDialog::staticMetaObject, HelpTopic::LimitsInformation},
        {&UpdateDialog::staticMetaObject, HelpTopic::AutomaticUpdate},
        {&CalculatorDialog::staticMetaObject, HelpTopic::Calculator},
        {&QMessageBox::staticMetaObject, HelpTopic::Troubleshooting},
        {&QDialog::staticMetaObject, HelpTopic::Contents},
    };
    for (const WindowTopic& row : table) {
        // A null window matches no row and falls through to the main-window topic.
        if (window && window->metaObject()->inherits(row.type))
            return row.topic;
    }
    return m_mainWindowTopic ? m_mainWindowTopic() : HelpTopic::Contents;
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // F1 with any modifier, other keys, and key presses on objects that are not widgets pass on
    // untouched.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (m_open)
        m_open(topicFor(window));
    return true; // one page per key press, not one per parent the event would reach
}

} // namespace quillon
