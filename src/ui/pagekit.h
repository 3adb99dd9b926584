#pragma once

#include <QString>

#include <functional>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quillon {

class FormBinder;
class Workflow;

// Small building blocks the wizard pages share, so every page looks alike.

// The page's heading label ("lblStepHeading1" ...), bound to the form.
QLabel* pageHeading(FormBinder& binder, int page, QWidget* parent);
// A titled frame for one group of fields.
QGroupBox* pageSection(const QString& title, QWidget* parent);
// A caption for a field; `buddy` takes the focus on its mnemonic.
QLabel* fieldCaption(const QString& text, QWidget* buddy, QWidget* parent);
// A unit label beside a value.
QLabel* unitLabel(const QString& text, QWidget* parent);
// A label for a figure: right-aligned, selectable, fixed-width digits.
QLabel* valueLabel(QWidget* parent);
// A bound numeric field, right-aligned and as wide as `chars` digits.
QLineEdit* numberField(FormBinder& binder, const QString& name, int chars, QWidget* parent);
// A bound text field.
QLineEdit* textField(FormBinder& binder, const QString& name, QWidget* parent);

// A button of a bottom bar, bound to the form control of the same name.
QPushButton* barButton(FormBinder& binder, const QString& name, const QString& hint,
                       QWidget* parent);

// A dialog's bottom-row button: named, not taking Enter by itself, added to
// `row`.
QPushButton* dialogButton(QHBoxLayout* row, QWidget* parent, const char* name, const char* caption);

// Runs `refresh` now and, once the event loop is back, after any change the
// workflow announces: figures that live in the program state rather than in
// a form control (results, loads) follow every calculation. While `owner` is
// not shown the refresh waits until it is shown again.
void followResults(Workflow& workflow, QWidget* owner, std::function<void()> refresh);

} // namespace quillon
