#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QLabel;

namespace quillon {

class FormModel;

// Keeps widgets in step with the controls of the headless form: a widget
// bound to a control shows its visibility, enabled state and text, and a
// bound button forwards its clicks to the control's handler. The form is
// the one source of truth; the binder only mirrors it.
class FormBinder : public QObject
{
    Q_OBJECT

public:
    explicit FormBinder(FormModel& form, QObject* parent = nullptr);

    // The widget is shown while the control is visible.
    void bindVisible(const QString& name, QWidget* widget);
    // Caption, visibility and enabled state; a click runs the control's
    // click handling.
    void bindButton(const QString& name, QAbstractButton* button);
    // A check box: caption, state and visibility; a user's toggle sets the
    // control (which runs its click handling).
    void bindCheck(const QString& name, QAbstractButton* box);
    // The label shows the control's text and visibility.
    void bindLabel(const QString& name, QLabel* label);
    // Anything else: `update` runs now and after every change of the control.
    void bindCustom(const QString& name, QWidget* widget, std::function<void()> update);

    FormModel& form() { return m_form; }

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        std::function<void()> update;
    };

    void add(const QString& name, QWidget* widget, std::function<void()> update);
    void controlChanged(const QString& name);

    FormModel& m_form;
    std::map<QString, std::vector<Binding>> m_bindings;
};

} // namespace quillon
