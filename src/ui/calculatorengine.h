#pragma once

#include <QString>

#include <optional>

namespace quillon {

// A pocket calculator's logic: an entry being typed, an accumulator with a
// pending operation, a memory. Operations chain left to right (2 + 3 x 4 =
// gives 20), "=" repeated repeats the last operation, and "%" takes a
// percentage of the accumulator for + and -.
class CalculatorEngine
{
public:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    void digit(int value); // 0..9
    void point();
    void backspace();
    void clearEntry(); // CE: the entry only
    void clearAll();   // C: everything but the memory
    void negate();
    void percent();
    void squareRoot();
    void reciprocal();
    void operation(Operation op);
    void equals();

    void memoryClear() { m_memory = 0.0; }
    void memoryRecall();
    void memoryAdd();
    void memorySubtract();
    bool hasMemory() const { return m_memory != 0.0; }

    // Sets the entry from text (a pasted number); false when it is none.
    bool setEntry(const QString& text);

    QString display() const { return m_display; }
    bool hasError() const { return m_error; }
    // The pending operation, for the line above the display: "12 +".
    QString pendingText() const;

    // The text a value is shown with: up to 15 significant digits, "."
    // as the decimal separator, no "-0".
    static QString format(double value);

private:
    double entryValue() const;
    void showValue(double value);
    void showError(const QString& text);
    void leaveError();
    std::optional<double> apply(Operation op, double left, double right);

    QString m_display = QStringLiteral("0");
    double m_accumulator = 0.0;
    Operation m_pending = Operation::None;
    bool m_startNew = true;
    bool m_error = false;
    Operation m_lastOp = Operation::None;
    double m_lastOperand = 0.0;
    double m_memory = 0.0;
};

} // namespace quillon
