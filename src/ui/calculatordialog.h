#pragma once

#include "ui/calculatorengine.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {

// The "Calculator" window: a small calculator that stays open beside the
// wizard. Keys: digits, ".", + - * /, Enter or "=", Backspace, Delete (C),
// "%" and Ctrl+C / Ctrl+V for the display.
class CalculatorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CalculatorDialog(QWidget* parent = nullptr);

    QString display() const;
    // The button with this caption ("7", "+", "=", "C", ...).
    QPushButton* button(const QString& caption) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton(const QString& caption, void (CalculatorDialog::*slot)());
    void refresh();
    void pressDigit();
    void pressOperation();
    void pressEquals();
    void pressPoint();
    void pressBackspace();
    void pressClearEntry();
    void pressClearAll();
    void pressNegate();
    void pressPercent();
    void pressSquareRoot();
    void pressReciprocal();
    void pressMemoryClear();
    void pressMemoryRecall();
    void pressMemoryAdd();
    void pressMemorySubtract();

    CalculatorEngine m_engine;
    QLabel* m_pending = nullptr;
    QLineEdit* m_display = nullptr;
    QLabel* m_memory = nullptr;
};

} // namespace quillon
