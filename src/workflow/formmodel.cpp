/*
 * Keeps the form's controls in a name-keyed map plus an insertion-order list, and changes them as
 * desktop widgets would. Setters from code update a control, emit changed for a visible difference
 * and valueChanged for a value difference, and run handlers only where the header's rule says. The
 * user-input methods (click, typeKey, choose, leave) first require the control to be enabled and
 * visible, then go through the same setters, so both paths emit the same signals. Click, change
 * and exit handlers run through run, which calls a copy.
 */
#include "workflow/formmodel.h"

#include <QtGlobal>

namespace quillon {

namespace {

// typeKey treats this key as removing the last character instead of appending it.
constexpr QChar kBackspace = QChar(0x08);

// Handlers may replace themselves while they run: call a copy.
void run(const std::function<void()>& handler)
{
    // An empty std::function is skipped, so a control without a handler does nothing.
    if (handler) {
        // The copy keeps the callable alive if the handler replaces its own control's handler,
        // which would otherwise destroy the function while it executes.
        const auto copy = handler;
        copy();
    }
}

} // namespace

FormModel::FormModel(QObject* parent) : QObject(parent) {}

FormModel::~FormModel() = default;

FormControl& FormModel::add(const QString& name, ControlKind kind)
{
    // A duplicate name ends the program; otherwise operator[] would return the existing control
    // and m_order would list the name twice.
    if (contains(name))
        qFatal("FormModel: control %s added twice", qPrintable(name));
    // operator[] default-constructs the control; std::map keeps references valid when later
    // controls are inserted, so the returned reference stays usable.
    FormControl& c = m_controls[name];
    c.name = name;
    c.kind = kind;
    m_order.append(name);
    return c;
}

FormControl& FormModel::addText(const QString& name, int maxLength)
{
    FormControl& c = add(name, ControlKind::Text);
    c.maxLength = maxLength;
    return c;
}

FormControl& FormModel::addList(const QString& name, const QStringList& items, bool editable)
{
    FormControl& c = add(name, ControlKind::List);
    c.items = items;
    c.editable = editable;
    return c;
}

FormControl& FormModel::addCheck(const QString& name, const QString& caption)
{
    FormControl& c = add(name, ControlKind::Check);
    c.text = caption;
    return c;
}

FormControl& FormModel::addRadio(const QString& name, const QString& group, const QString& caption)
{
    FormControl& c = add(name, ControlKind::Radio);
    c.group = group;
    c.text = caption;
    return c;
}

FormControl& FormModel::addButton(const QString& name, const QString& caption)
{
    FormControl& c = add(name, ControlKind::Button);
    c.text = caption;
    return c;
}

FormControl& FormModel::addPanel(const QString& name)
{
    return add(name, ControlKind::Panel);
}

bool FormModel::contains(const QString& name) const
{
    return m_controls.find(name) != m_controls.end();
}

FormControl& FormModel::control(const QString& name)
{
    const auto it = m_controls.find(name);
    if (it == m_controls.end())
        qFatal("FormModel: no control named %s", qPrintable(name));
    return it->second;
}

const FormControl& FormModel::control(const QString& name) const
{
    // Both overloads share one lookup and its fatal error on an unknown name; the non-const lookup
    // changes nothing.
    return const_cast<FormModel*>(this)->control(name);
}

void FormModel::applyText(FormControl& c, const QString& text)
{
    // A list shows text only if it matches an item or the list is editable: items {"A","B"}, not
    // editable, text "C" gives index -1 and empty text. A list's change handler is not run here;
    // typeKey and choose run it.
    if (c.kind == ControlKind::List) {
        const int index = int(c.items.indexOf(text));
        const QString shown = (index >= 0 || c.editable) ? text : QString();
        if (shown == c.text && index == c.selectedIndex)
            return;
        c.text = shown;
        c.selectedIndex = index;
        Q_EMIT changed(c.name);
        Q_EMIT valueChanged(c.name);
        return;
    }
    // Only text fields run onChange after the signals; a new caption on a check box, radio button,
    // button or panel just emits the signals.
    if (text == c.text)
        return;
    c.text = text;
    Q_EMIT changed(c.name);
    Q_EMIT valueChanged(c.name);
    if (c.kind == ControlKind::Text)
        run(c.onChange);
}

void FormModel::setText(const QString& name, const QString& text)
{
    applyText(control(name), text);
}

void FormModel::setEnabled(const QString& name, bool enabled)
{
    FormControl& c = control(name);
    if (c.enabled != enabled) {
        c.enabled = enabled;
        Q_EMIT changed(name);
    }
}

void FormModel::setVisible(const QString& name, bool visible)
{
    FormControl& c = control(name);
    if (c.visible != visible) {
        c.visible = visible;
        Q_EMIT changed(name);
    }
}

void FormModel::setTag(const QString& name, int tag)
{
    control(name).tag = tag;
}

void FormModel::setItems(const QString& name, const QStringList& items)
{
    FormControl& c = control(name);
    c.items = items;
    // Re-finds the current text among the new items; a non-editable list whose text is gone loses
    // it. changed is emitted even when nothing differs, valueChanged never.
    c.selectedIndex = int(items.indexOf(c.text));
    if (c.selectedIndex < 0 && !c.editable)
        c.text.clear();
    Q_EMIT changed(name);
}

void FormModel::setSelectedIndex(const QString& name, int index)
{
    FormControl& c = control(name);
    // An out-of-range index, such as 5 in a three-item list, becomes -1 and clears the text. No
    // handler runs, as the header's rule for lists set from code says.
    if (index < 0 || index >= c.items.size())
        index = -1;
    const QString text = index >= 0 ? c.items[index] : QString();
    if (index == c.selectedIndex && text == c.text)
        return;
    c.selectedIndex = index;
    c.text = text;
    Q_EMIT changed(name);
    Q_EMIT valueChanged(name);
}

void FormModel::setChecked(const QString& name, bool checked)
{
    FormControl& c = control(name);
    // Setting the state it already has emits nothing and runs no handler.
    if (c.checked == checked)
        return;
    c.checked = checked;
    // Checking a radio button unchecks every other radio with the same group string, each with its
    // own signals but without running their click handlers.
    if (c.kind == ControlKind::Radio && checked) {
        for (auto& [otherName, other] : m_controls) {
            if (other.kind == ControlKind::Radio && other.group == c.group && otherName != name &&
                other.checked) {
                other.checked = false;
                Q_EMIT changed(otherName);
                Q_EMIT valueChanged(otherName);
            }
        }
    }
    Q_EMIT changed(name);
    Q_EMIT valueChanged(name);
    // A radio button runs its click handling only when it becomes checked.
    if (c.kind == ControlKind::Check || (c.kind == ControlKind::Radio && checked))
        run(c.onClick);
}

void FormModel::setCheckedQuietly(const QString& name, bool checked)
{
    FormControl& c = control(name);
    // Only check boxes are set this way; any other kind is left unchanged.
    if (c.kind != ControlKind::Check || c.checked == checked)
        return;
    c.checked = checked;
    Q_EMIT changed(name);
    Q_EMIT valueChanged(name);
}

void FormModel::setColor(const QString& name, const QString& color)
{
    FormControl& c = control(name);
    if (c.color != color) {
        c.color = color;
        Q_EMIT changed(name);
    }
}

void FormModel::setKeyFilter(const QString& name, std::function<bool(QChar)> filter)
{
    control(name).keyFilter = std::move(filter);
}

void FormModel::setClickHandler(const QString& name, std::function<void()> handler)
{
    control(name).onClick = std::move(handler);
}

void FormModel::setExitHandler(const QString& name, std::function<void()> handler)
{
    control(name).onExit = std::move(handler);
}

void FormModel::setChangeHandler(const QString& name, std::function<void()> handler)
{
    control(name).onChange = std::move(handler);
}

void FormModel::runClick(FormControl& c)
{
    switch (c.kind) {
    case ControlKind::Check:
        // A click toggles a check box but only checks a radio button, so clicking an already
        // checked radio returns early in setChecked and does nothing.
        setChecked(c.name, !c.checked);
        break;
    case ControlKind::Radio:
        setChecked(c.name, true);
        break;
    case ControlKind::Button:
        run(c.onClick);
        break;
    default:
        break;
    }
}

void FormModel::click(const QString& name)
{
    FormControl& c = control(name);
    if (takesInput(c))
        runClick(c);
}

void FormModel::typeKey(const QString& name, QChar key)
{
    FormControl& c = control(name);
    // Only text fields and editable lists accept keys.
    if (!takesInput(c) ||
        (c.kind != ControlKind::Text && !(c.kind == ControlKind::List && c.editable)))
        return;
    // The filter sees every key, backspace included, before any edit.
    if (c.keyFilter && !c.keyFilter(key))
        return;
    QString text = c.text;
    if (key == kBackspace) {
        if (text.isEmpty())
            return;
        text.chop(1);
    } else {
        // With maxLength 3 and text "abc" a fourth key is dropped; backspace still shortens the
        // text.
        if (c.maxLength > 0 && text.size() >= c.maxLength)
            return;
        text.append(key);
    }
    applyText(c, text);
    // applyText runs onChange only for text fields, so a list's change handler runs here, even
    // when applyText found nothing to change.
    if (c.kind == ControlKind::List)
        run(c.onChange);
}

void FormModel::typeText(const QString& name, const QString& keys)
{
    for (const QChar key : keys)
        typeKey(name, key);
}

void FormModel::choose(const QString& name, int index)
{
    FormControl& c = control(name);
    if (!takesInput(c) || c.kind != ControlKind::List)
        return;
    // setSelectedIndex runs no handler itself; the change handler runs here, also for an invalid
    // index or an unchanged selection.
    setSelectedIndex(name, index);
    run(c.onChange);
}

void FormModel::leave(const QString& name)
{
    FormControl& c = control(name);
    // The exit handler runs only for a control that takes input.
    if (takesInput(c))
        run(c.onExit);
}

} // namespace quillon
