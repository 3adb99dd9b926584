/*
 * Binds Qt widgets to named controls of a FormModel through a FormBinder. Each bind function
 * registers a refresh callback with bindCustom; it copies the control's text, items, state and
 * colour into the widget while its signals are blocked. Each one also connects the widget's user
 * signals back to the form (setText, typeText, choose, click), then puts the widget back when the
 * form kept a different value. Line edits and editable list boxes route key presses through
 * LineEditKeys, so the form's key filter and maximum length apply. LineEditKeys and ExitOnFocusOut
 * call leave when the focus moves to another control.
 */
#include "ui/fieldbinding.h"

#include "ui/formbinder.h"
#include "workflow/formmodel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

namespace quillon {

namespace {

// Backspace reaches both the form and the key filter as this character, so a filter can refuse
// deletion.
constexpr QChar kBackspaceKey = u'\b';

// The focus went to another control of the window. A popup or another
// window (a message box the exit itself shows) does not leave the field.
bool leavesField(const QEvent* event)
{
    // Both callers check for FocusOut before calling, which this cast relies on.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Routes the keys of one line edit through the form control. The keys are
// watched where they arrive: on the edit itself, or on the editable list
// box that hands them to its edit.
class LineEditKeys : public QObject
{
public:
    // Parented to the edit, so it is deleted with it; the form is held by reference and must
    // outlive the edit.
    LineEditKeys(FormModel& form, QString name, QLineEdit* edit, QWidget* watched = nullptr)
        : QObject(edit), m_form(form), m_name(std::move(name)), m_edit(edit),
          m_watched(watched ? watched : edit)
    {
        m_watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of any other object pass through untouched.
        if (watched != m_watched)
            return false;
        if (event->type() == QEvent::FocusOut) {
            if (leavesField(event))
                m_form.leave(m_name);
            // Focus-out is never consumed, so the widget still updates its own focus state.
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) {
            // Backspace is always consumed, so the edit never deletes on its own, even when the
            // form refuses the key.
            edit({}, true);
            return true;
        }
        // These shortcuts act on the edit itself. The textEdited handler then types the whole
        // resulting text anew through the form.
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
        const QString text = key->text();
        // Keys with no text (arrows, function keys), control characters and Ctrl or Alt chords go
        // to the edit unchanged.
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        edit(text, false);
        // Printable keys are consumed, so the edit never inserts them itself; only the form's text
        // changes.
        return true;
    }

private:
    // At the end of the text the form types the keys itself. Inside the
    // text, or over a selection, the same key filter and maximum length
    // decide, and the edited text is handed to the form.
    void edit(const QString& typed, bool backspace)
    {
        // Positions come from the widget but are clamped into the form's text. A cursor at 7 over
        // a 5-character text gives start 5, which counts as the end.
        const FormControl& c = m_form.control(m_name);
        const QString text = c.text;
        const bool selection = m_edit->hasSelectedText();
        const int start = std::clamp(
            selection ? m_edit->selectionStart() : m_edit->cursorPosition(), 0, int(text.size()));
        const int length = selection ? int(m_edit->selectedText().size()) : 0;
        // For example, typing "4" after "123" with no selection gives start 3 equal to size 3, so
        // each character goes to typeKey and the form applies its own rules.
        if (!selection && start == int(text.size())) {
            if (backspace)
                m_form.typeKey(m_name, kBackspaceKey);
            for (const QChar ch : typed)
                m_form.typeKey(m_name, ch);
            return;
        }
        // This check guards only the mid-text path below. A disabled or hidden control drops the
        // edit.
        if (!c.enabled || !c.visible)
            return;
        // A control without a key filter accepts every character.
        const auto passes = [&c](QChar ch) { return !c.keyFilter || c.keyFilter(ch); };
        QString edited = text;
        int cursor = start;
        if (backspace) {
            // A backspace at position 0 with no selection has nothing to delete.
            if (!passes(kBackspaceKey) || (!selection && start == 0))
                return;
            if (selection)
                edited.remove(start, length);
            else
                edited.remove(--cursor, 1);
        } else {
            QString accepted;
            for (const QChar ch : typed) {
                if (passes(ch))
                    accepted.append(ch);
            }
            if (accepted.isEmpty())
                return; // a refused key changes nothing, not even the selection
            // For example, text "1234" with "23" selected (start 1, length 2) and "9" typed: the
            // removal leaves "14", and inserting at 1 gives "194" with the cursor at 2.
            edited.remove(start, length);
            for (const QChar ch : accepted) {
                // A positive maxLength stops the insert once the text is full, and the rest of the
                // typed characters are dropped. A limit of zero or less allows any length.
                if (c.maxLength > 0 && edited.size() >= c.maxLength)
                    break;
                edited.insert(cursor++, ch);
            }
        }
        m_form.setText(m_name, edited);
        // Set after setText, so the caret lands after the inserted characters or at the deletion
        // point.
        m_edit->setCursorPosition(cursor);
    }

    FormModel& m_form;
    QString m_name;
    QLineEdit* m_edit;
    // Events come from m_watched, while m_edit supplies the cursor and selection; the two differ
    // for an editable list box.
    QWidget* m_watched;
};

// Runs the control's exit when a widget loses the focus.
class ExitOnFocusOut : public QObject
{
public:
    ExitOnFocusOut(FormModel& form, QString name, QWidget* widget)
        : QObject(widget), m_form(form), m_name(std::move(name))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && leavesField(event))
            m_form.leave(m_name);
        // Never consumes an event; it only watches the focus leave.
        return false;
    }

private:
    FormModel& m_form;
    QString m_name;
};

} // namespace

// Four names in any case map to fixed styles. Yellow and white set a background with dark text;
// green and red set bold coloured text. Any other name is passed on, lowercased, as a CSS colour,
// and an empty name clears the style.
QString labelColorStyle(const QString& color)
{
    if (color.isEmpty())
        return {};
    const QString c = color.toLower();
    if (c == QLatin1String("yellow"))
        return QStringLiteral("background-color: #ffe45c; color: #1b1b1b;");
    if (c == QLatin1String("white"))
        return QStringLiteral("background-color: #ffffff; color: #1b1b1b;");
    if (c == QLatin1String("green"))
        return QStringLiteral("color: #1a7f37; font-weight: bold;");
    if (c == QLatin1String("red"))
        return QStringLiteral("color: #c8102e; font-weight: bold;");
    return QStringLiteral("color: %1;").arg(c);
}

void bindLineEdit(FormBinder& binder, const QString& name, QLineEdit* edit)
{
    FormModel& form = binder.form();
    edit->setObjectName(name);
    QPointer<QLineEdit> guarded(edit);
    // The QPointer lets the callback outlive the widget: once the edit is deleted, a refresh does
    // nothing.
    binder.bindCustom(name, edit, [&form, name, guarded] {
        if (!guarded)
            return;
        const FormControl& c = form.control(name);
        const QSignalBlocker block(guarded);
        // The text is rewritten only when it differs, so a refresh while typing leaves the caret
        // alone; a rewrite puts the caret at the end.
        if (guarded->text() != c.text) {
            guarded->setText(c.text);
            guarded->setCursorPosition(int(c.text.size()));
        }
        guarded->setEnabled(c.enabled);
        guarded->setVisible(c.visible);
        // 32767 is QLineEdit's own default maximum, used when the control has no positive limit.
        guarded->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
        // Only a yellow colour tints the edit; any other colour clears its style sheet.
        const QString background =
            c.color.isEmpty() ? QString()
            : c.color.compare(QLatin1String("yellow"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("QLineEdit { background-color: #fff6b3; }")
                : QString();
        guarded->setStyleSheet(background);
    });
    new LineEditKeys(form, name, edit);
    // Paste, cut, undo: whatever arrived is typed anew through the filter.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [&form, name, guarded](const QString& text) {
                         // Clearing first means every character goes through the form's key rules
                         // as if typed from scratch. If the filter refuses the "a" of a pasted
                         // "12a", the form keeps "12" and the edit is set back to "12".
                         form.setText(name, QString());
                         form.typeText(name, text);
                         if (guarded && guarded->text() != form.text(name)) {
                             const QSignalBlocker block(guarded);
                             guarded->setText(form.text(name));
                         }
                     });
}

void bindTextEdit(FormBinder& binder, const QString& name, QPlainTextEdit* edit)
{
    FormModel& form = binder.form();
    edit->setObjectName(name);
    QPointer<QPlainTextEdit> guarded(edit);
    // A plain text edit has no key routing. Each change goes straight to the form with setText,
    // and the exit runs on focus-out.
    binder.bindCustom(name, edit, [&form, name, guarded] {
        if (!guarded)
            return;
        const FormControl& c = form.control(name);
        // The text is compared first because setPlainText resets the cursor and undo history. The
        // blocker keeps textChanged from sending the form's own text back to it.
        if (guarded->toPlainText() != c.text) {
            const QSignalBlocker block(guarded);
            guarded->setPlainText(c.text);
        }
        guarded->setEnabled(c.enabled);
        guarded->setVisible(c.visible);
    });
    new ExitOnFocusOut(form, name, edit);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&form, name, guarded] {
        if (guarded)
            form.setText(name, guarded->toPlainText());
    });
}

void bindComboBox(FormBinder& binder, const QString& name, QComboBox* combo)
{
    FormModel& form = binder.form();
    combo->setObjectName(name);
    // Read once, at bind time, to choose between key routing and a plain exit below.
    const bool editable = form.control(name).editable;
    if (editable) {
        combo->setEditable(true);
        // NoInsert keeps typed text from being added as a new item, so the item list stays the
        // form's.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    QPointer<QComboBox> guarded(combo);
    binder.bindCustom(name, combo, [&form, name, guarded] {
        if (!guarded)
            return;
        const FormControl& c = form.control(name);
        const QSignalBlocker block(guarded);
        QStringList shown;
        for (int i = 0; i < guarded->count(); ++i)
            shown << guarded->itemText(i);
        // The items are replaced only when they differ, since clear() also drops the current index
        // and the edit text.
        if (shown != c.items) {
            guarded->clear();
            guarded->addItems(c.items);
        }
        guarded->setCurrentIndex(c.selectedIndex);
        // An editable list shows a value that is none of its items as well.
        if (QLineEdit* edit = guarded->lineEdit(); edit && edit->text() != c.text) {
            edit->setText(c.text);
            edit->setCursorPosition(int(c.text.size()));
        }
        guarded->setEnabled(c.enabled);
        guarded->setVisible(c.visible);
    });
    if (editable) {
        // Typed values go through the control's key filter, and leaving the
        // box runs its exit (the range check), as in a text field.
        QLineEdit* edit = combo->lineEdit();
        // Watching the box rather than its edit catches the keys where they arrive and catches the
        // focus leaving the box as a whole.
        new LineEditKeys(form, name, edit, combo);
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [&form, name, edit](const QString& text) {
                             form.setText(name, QString());
                             form.typeText(name, text);
                             if (edit->text() != form.text(name)) {
                                 const QSignalBlocker block(edit);
                                 edit->setText(form.text(name));
                             }
                         });
    } else {
        // A non-editable box only needs the exit; its choices arrive through activated.
        new ExitOnFocusOut(form, name, combo);
    }
    // activated fires only for user choices, not for the setCurrentIndex calls in the refresh
    // above.
    QObject::connect(combo, &QComboBox::activated, combo, [&form, name, guarded](int index) {
        form.choose(name, index);
        // A choice the form refused (a disabled control) shows the form's entry again.
        if (guarded && guarded->currentIndex() != form.selectedIndex(name)) {
            const QSignalBlocker block(guarded);
            guarded->setCurrentIndex(form.selectedIndex(name));
        }
    });
}

void bindRadio(FormBinder& binder, const QString& name, QAbstractButton* radio)
{
    FormModel& form = binder.form();
    radio->setObjectName(name);
    radio->setCheckable(true);
    radio->setAutoExclusive(false); // the form keeps the group exclusive
    QPointer<QAbstractButton> guarded(radio);
    binder.bindCustom(name, radio, [&form, name, guarded] {
        if (!guarded)
            return;
        const FormControl& c = form.control(name);
        const QSignalBlocker block(guarded);
        guarded->setText(c.text);
        guarded->setChecked(c.checked);
        guarded->setEnabled(c.enabled);
        guarded->setVisible(c.visible);
    });
    // clicked fires only for user clicks, and the form decides the checked state. Clicking a
    // checked radio unchecks it, since it is not auto-exclusive. If the form keeps it checked, the
    // code below checks it again.
    QObject::connect(radio, &QAbstractButton::clicked, radio, [&form, name, guarded] {
        form.click(name);
        if (guarded && guarded->isChecked() != form.isChecked(name)) {
            const QSignalBlocker block(guarded);
            guarded->setChecked(form.isChecked(name));
        }
    });
}

void bindColoredLabel(FormBinder& binder, const QString& name, QLabel* label)
{
    FormModel& form = binder.form();
    label->setObjectName(name);
    QPointer<QLabel> guarded(label);
    // A label takes no input, so only the refresh callback is bound: text, visibility and the
    // colour style from labelColorStyle.
    binder.bindCustom(name, label, [&form, name, guarded] {
        if (!guarded)
            return;
        const FormControl& c = form.control(name);
        guarded->setText(c.text);
        guarded->setVisible(c.visible);
        guarded->setStyleSheet(labelColorStyle(c.color));
    });
}

} // namespace quillon
