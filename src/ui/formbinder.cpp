/*
 * Keeps widgets in step with named form controls. Each binding pairs a guarded widget pointer with
 * an update closure, stored under the control's name; several bindings may share one name. Every
 * form change signal arrives at controlChanged, which reruns the closures for that name. The bind
 * methods build those closures and also connect the widget's user signals back to the form, so
 * changes flow both ways.
 */
#include "ui/formbinder.h"

#include "workflow/formmodel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalBlocker>

namespace quillon {

FormBinder::FormBinder(FormModel& form, QObject* parent) : QObject(parent), m_form(form)
{
    // This connection is the only way form changes reach the widgets. Using this as the context
    // object ends the connection when the binder is destroyed.
    connect(&m_form, &FormModel::changed, this, &FormBinder::controlChanged);
}

void FormBinder::add(const QString& name, QWidget* widget, std::function<void()> update)
{
    // The closure runs before it is stored, so a freshly bound widget already shows the control's
    // current state.
    update();
    m_bindings[name].push_back({widget, std::move(update)});
}

void FormBinder::controlChanged(const QString& name)
{
    const auto it = m_bindings.find(name);
    if (it == m_bindings.end())
        return;
    for (const Binding& binding : it->second) {
        // A binding whose widget has been destroyed is skipped, but it stays in the map.
        if (binding.widget)
            binding.update();
    }
}

void FormBinder::bindVisible(const QString& name, QWidget* widget)
{
    QPointer<QWidget> guarded(widget);
    // The closure guards the widget again because it may run after the widget is gone.
    add(name, widget, [this, name, guarded] {
        if (guarded)
            guarded->setVisible(m_form.isVisible(name));
    });
}

void FormBinder::bindButton(const QString& name, QAbstractButton* button)
{
    QPointer<QAbstractButton> guarded(button);
    add(name, button, [this, name, guarded] {
        if (!guarded)
            return;
        const FormControl& c = m_form.control(name);
        guarded->setText(c.text);
        guarded->setEnabled(c.enabled);
        guarded->setVisible(c.visible);
    });
    connect(button, &QAbstractButton::clicked, this, [this, name] { m_form.click(name); });
}

void FormBinder::bindCheck(const QString& name, QAbstractButton* box)
{
    QPointer<QAbstractButton> guarded(box);
    // Made checkable so that even a plain push button passed here reports toggles.
    box->setCheckable(true);
    add(name, box, [this, name, guarded] {
        if (!guarded)
            return;
        const FormControl& c = m_form.control(name);
        // Blocks toggled while the form's state is copied in. Without it, setChecked would call
        // back into the form while the form is still announcing its own change.
        const QSignalBlocker block(guarded);
        guarded->setText(c.text);
        guarded->setChecked(c.checked);
        guarded->setEnabled(c.enabled);
        guarded->setVisible(c.visible);
    });
    connect(box, &QAbstractButton::toggled, this, [this, name](bool checked) {
        // Only a real difference reaches the form, so each user toggle runs the control's click
        // handling once.
        if (m_form.isChecked(name) != checked)
            m_form.setChecked(name, checked);
    });
}

void FormBinder::bindLabel(const QString& name, QLabel* label)
{
    QPointer<QLabel> guarded(label);
    add(name, label, [this, name, guarded] {
        if (!guarded)
            return;
        guarded->setText(m_form.text(name));
        guarded->setVisible(m_form.isVisible(name));
    });
}

void FormBinder::bindCustom(const QString& name, QWidget* widget, std::function<void()> update)
{
    add(name, widget, std::move(update));
}

} // namespace quillon
