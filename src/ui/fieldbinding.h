#pragma once

#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quillon {

class FormBinder;

// Widgets that mirror one control of the headless form and hand the user's
// actions to it, so the form's key filters, exits and handlers run exactly
// as they do for the batch tool and the tests. All of them build on
// FormBinder::bindCustom.

// A text field: text, enabled, visible, maximum length and colour. A typed
// character goes through FormModel::typeKey (the key filter decides,
// backspace removes the last character, the maximum length stops typing);
// losing the focus runs FormModel::leave. Text arriving another way (paste)
// is typed into the emptied control character by character.
void bindLineEdit(FormBinder& binder, const QString& name, QLineEdit* edit);

// A several-line text (the project notes): the whole text goes to the form
// on every edit; losing the focus runs the exit.
void bindTextEdit(FormBinder& binder, const QString& name, QPlainTextEdit* edit);

// A list: entries, selected entry, enabled, visible. A user's choice runs
// FormModel::choose.
void bindComboBox(FormBinder& binder, const QString& name, QComboBox* combo);

// A radio button: caption, checked, enabled, visible; a user's click runs
// FormModel::click (the form unchecks the others of its group).
void bindRadio(FormBinder& binder, const QString& name, QAbstractButton* radio);

// A label showing a control's text, visibility and colour ("green", "red",
// "yellow", ...: the text colour, or for "yellow"/"white" the background).
void bindColoredLabel(FormBinder& binder, const QString& name, QLabel* label);

// The style sheet for a form colour on a label; empty for none.
QString labelColorStyle(const QString& color);

} // namespace quillon
