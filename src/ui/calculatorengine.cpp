/*
 * Implements a calculator whose state is the display text being edited, an accumulator with a
 * pending operation, the last operation and operand for repeated "=", a memory value, an error
 * flag and m_startNew, which makes the next digit replace the display instead of extending it.
 * Binary operations run left to right: operation applies any pending one to the accumulator and
 * the entry, and equals finishes it and then keeps repeating it. An error puts a message in the
 * display and sets m_error; most calls then do nothing until digit, point, memory recall,
 * setEntry, backspace, clear entry or clear all leave it through clearAll.
 */
#include "ui/calculatorengine.h"

#include <cmath>

namespace quillon {

namespace {

// The most digits a typed entry may have, and the significant digits that format writes.
constexpr int kMaxDigits = 15;

int digitCount(const QString& text)
{
    int count = 0;
    for (QChar c : text)
        count += c.isDigit() ? 1 : 0;
    return count;
}

QString operationSymbol(CalculatorEngine::Operation op)
{
    switch (op) {
    case CalculatorEngine::Operation::Add:
        return QStringLiteral("+");
    case CalculatorEngine::Operation::Subtract:
        return QStringLiteral("\u2212");
    case CalculatorEngine::Operation::Multiply:
        return QStringLiteral("\u00d7");
    case CalculatorEngine::Operation::Divide:
        return QStringLiteral("\u00f7");
    case CalculatorEngine::Operation::None:
        break;
    }
    return {};
}

} // namespace

// -0.0 compares equal to 0.0, so it also shows "0"; other values use up to 15 significant digits,
// so 1/3 shows 0.333333333333333 and very large or small values switch to exponent form.
QString CalculatorEngine::format(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'g', kMaxDigits);
}

double CalculatorEngine::entryValue() const
{
    return m_display.toDouble();
}

// An infinite or NaN result becomes an error instead of a number on the display.
void CalculatorEngine::showValue(double value)
{
    if (!std::isfinite(value)) {
        showError(QStringLiteral("Result is too large"));
        return;
    }
    m_display = format(value);
}

// Clearing the pending and last operations means nothing continues from the values before the
// error.
void CalculatorEngine::showError(const QString& text)
{
    m_display = text;
    m_error = true;
    m_pending = Operation::None;
    m_lastOp = Operation::None;
    m_startNew = true;
}

void CalculatorEngine::leaveError()
{
    if (m_error)
        clearAll();
}

// Returns the result or, on division by zero, sets the error and returns nullopt so the caller
// stops; with no operation it returns the right operand.
std::optional<double> CalculatorEngine::apply(Operation op, double left, double right)
{
    switch (op) {
    case Operation::Add:
        return left + right;
    case Operation::Subtract:
        return left - right;
    case Operation::Multiply:
        return left * right;
    case Operation::Divide:
        if (right == 0.0) {
            showError(QStringLiteral("Cannot divide by zero"));
            return std::nullopt;
        }
        return left / right;
    case Operation::None:
        break;
    }
    return right;
}

// Typing over a result replaces it, the digit limit counts digits only (not sign or point), and a
// lone "0" or "-0" is replaced, so 7 after "-0" gives "-7".
void CalculatorEngine::digit(int value)
{
    leaveError();
    if (value < 0 || value > 9)
        return;
    const QChar c(u'0' + value);
    if (m_startNew) {
        m_display = QString(c);
        m_startNew = false;
        return;
    }
    if (digitCount(m_display) >= kMaxDigits)
        return;
    if (m_display == QStringLiteral("0"))
        m_display = QString(c);
    else if (m_display == QStringLiteral("-0"))
        m_display = QStringLiteral("-") + c;
    else
        m_display += c;
}

// After a result the entry starts as "0."; otherwise a point is added only when the entry has
// none.
void CalculatorEngine::point()
{
    leaveError();
    if (m_startNew) {
        m_display = QStringLiteral("0.");
        m_startNew = false;
    } else if (!m_display.contains(u'.')) {
        m_display += u'.';
    }
}

// Does nothing on a displayed result; removing the last digit of "-5" leaves "-", which becomes
// "0".
void CalculatorEngine::backspace()
{
    if (m_error) {
        clearAll();
        return;
    }
    if (m_startNew)
        return;
    m_display.chop(1);
    if (m_display.isEmpty() || m_display == QStringLiteral("-"))
        m_display = QStringLiteral("0");
}

// Only the entry is cleared; the accumulator and pending operation stay, so 5 + 3, CE, 4 = gives
// 9.
void CalculatorEngine::clearEntry()
{
    if (m_error) {
        clearAll();
        return;
    }
    m_display = QStringLiteral("0");
    m_startNew = true;
}

void CalculatorEngine::clearAll()
{
    m_display = QStringLiteral("0");
    m_accumulator = 0.0;
    m_pending = Operation::None;
    m_lastOp = Operation::None;
    m_lastOperand = 0.0;
    m_startNew = true;
    m_error = false;
}

// Works on the text, so it also flips the sign of a shown result; a plain "0" is left unsigned.
void CalculatorEngine::negate()
{
    if (m_error)
        return;
    if (m_display.startsWith(u'-'))
        m_display.remove(0, 1);
    else if (m_display != QStringLiteral("0"))
        m_display.prepend(u'-');
}

void CalculatorEngine::percent()
{
    if (m_error)
        return;
    const double value = entryValue();
    // With + or - pending the percentage is of the accumulator (200 + 5 %
    // adds 10); otherwise it is the value as a fraction.
    const bool ofAccumulator = m_pending == Operation::Add || m_pending == Operation::Subtract;
    showValue(ofAccumulator ? m_accumulator * value / 100.0 : value / 100.0);
    // The shown percentage is a result, so the next digit starts a new entry.
    m_startNew = true;
}

// A negative entry is an error; otherwise the root replaces the entry as a result.
void CalculatorEngine::squareRoot()
{
    if (m_error)
        return;
    const double value = entryValue();
    if (value < 0.0) {
        showError(QStringLiteral("Invalid input"));
        return;
    }
    showValue(std::sqrt(value));
    m_startNew = true;
}

// Zero gives the divide-by-zero error; otherwise 1/x replaces the entry, so 4 gives 0.25.
void CalculatorEngine::reciprocal()
{
    if (m_error)
        return;
    const double value = entryValue();
    if (value == 0.0) {
        showError(QStringLiteral("Cannot divide by zero"));
        return;
    }
    showValue(1.0 / value);
    m_startNew = true;
}

void CalculatorEngine::operation(Operation op)
{
    if (m_error)
        return;
    if (m_pending != Operation::None && !m_startNew) {
        const std::optional<double> result = apply(m_pending, m_accumulator, entryValue());
        if (!result)
            return;
        showValue(*result);
        if (m_error)
            return;
    }
    m_accumulator = entryValue();
    m_pending = op;
    // A new operation ends any "=" repeat, so the next "=" uses the new pending operation.
    m_lastOp = Operation::None;
    m_startNew = true;
}

void CalculatorEngine::equals()
{
    if (m_error)
        return;
    // 2 + 3 = shows 5 and keeps + and 3; pressing = again applies + to the shown 5 and 3, giving
    // 8; with neither a pending nor a last operation only m_startNew is set.
    if (m_pending != Operation::None) {
        const double operand = entryValue();
        const std::optional<double> result = apply(m_pending, m_accumulator, operand);
        if (!result)
            return;
        m_lastOp = m_pending;
        m_lastOperand = operand;
        m_pending = Operation::None;
        showValue(*result);
    } else if (m_lastOp != Operation::None) {
        const std::optional<double> result = apply(m_lastOp, entryValue(), m_lastOperand);
        if (!result)
            return;
        showValue(*result);
    }
    m_startNew = true;
}

void CalculatorEngine::memoryRecall()
{
    leaveError();
    m_display = format(m_memory);
    m_startNew = true;
}

// In an error the memory is unchanged, but the next digit still starts a new entry.
void CalculatorEngine::memoryAdd()
{
    if (!m_error)
        m_memory += entryValue();
    m_startNew = true;
}

void CalculatorEngine::memorySubtract()
{
    if (!m_error)
        m_memory -= entryValue();
    m_startNew = true;
}

// Accepts only text that parses as a finite number after trimming, and shows it reformatted, so "
// 2.50 " shows "2.5"; rejected text leaves every part of the state unchanged.
bool CalculatorEngine::setEntry(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    leaveError();
    m_display = format(value);
    m_startNew = true;
    return true;
}

QString CalculatorEngine::pendingText() const
{
    if (m_pending == Operation::None)
        return {};
    return format(m_accumulator) + QStringLiteral(" ") + operationSymbol(m_pending);
}

} // namespace quillon
