/*
 * Connects the on-screen keys and the keyboard to a CalculatorEngine that holds all arithmetic
 * state; the dialog keeps none of its own. Each key is a button whose clicked signal calls a press
 * method, which forwards to the engine and then calls refresh to copy the engine's display,
 * pending expression and memory flag into the three widgets. The digit keys share one handler, as
 * do the operation keys, and each recovers which key was pressed from the sending button's
 * caption, so captions must stay in the forms that toInt and operationFor parse.
 */
#include "ui/calculatordialog.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

using Op = CalculatorEngine::Operation;

// The captions of the minus, times and divide keys; operationFor compares captions with these, so
// the key table must use the same characters.
const QString kMinus = QStringLiteral("\u2212");
const QString kTimes = QStringLiteral("\u00d7");
const QString kDivide = QStringLiteral("\u00f7");

// Maps a key caption to its operation; any other caption gives Op::None.
Op operationFor(const QString& caption)
{
    if (caption == QStringLiteral("+"))
        return Op::Add;
    if (caption == kMinus)
        return Op::Subtract;
    if (caption == kTimes)
        return Op::Multiply;
    if (caption == kDivide)
        return Op::Divide;
    return Op::None;
}

} // namespace

CalculatorDialog::CalculatorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);

    m_pending = new QLabel(this);
    m_pending->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pending->setObjectName(QStringLiteral("CalculatorPending"));
    layout->addWidget(m_pending);

    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("CalculatorDisplay"));
    m_display->setReadOnly(true);
    // The display and every key take no focus, so key presses always reach keyPressEvent and Enter
    // cannot trigger a focused or default button.
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setAlignment(Qt::AlignRight);
    QFont big = m_display->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    m_display->setFont(big);
    m_display->setMinimumWidth(260);
    layout->addWidget(m_display);

    m_memory = new QLabel(this);
    m_memory->setObjectName(QStringLiteral("CalculatorMemory"));
    layout->addWidget(m_memory);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    // One key: its caption, the handler it calls, its grid cell and its spans, which default to a
    // single cell.
    struct Key
    {
        const char16_t* caption;
        void (CalculatorDialog::*slot)();
        int row;
        int column;
        int rowSpan = 1;
        int columnSpan = 1;
    };
    // A grid of six rows by five columns; "=" spans rows 3 to 5 of column 4 and "0" spans columns
    // 0 and 1 of row 5.
    const Key keys[] = {
        {u"MC", &CalculatorDialog::pressMemoryClear, 0, 0},
        {u"MR", &CalculatorDialog::pressMemoryRecall, 0, 1},
        {u"M+", &CalculatorDialog::pressMemoryAdd, 0, 2},
        {u"M\u2212", &CalculatorDialog::pressMemorySubtract, 0, 3},
        {u"\u221a", &CalculatorDialog::pressSquareRoot, 0, 4},
        {u"\u2190", &CalculatorDialog::pressBackspace, 1, 0},
        {u"CE", &CalculatorDialog::pressClearEntry, 1, 1},
        {u"C", &CalculatorDialog::pressClearAll, 1, 2},
        {u"\u00b1", &CalculatorDialog::pressNegate, 1, 3},
        {u"%", &CalculatorDialog::pressPercent, 1, 4},
        {u"7", &CalculatorDialog::pressDigit, 2, 0},
        {u"8", &CalculatorDialog::pressDigit, 2, 1},
        {u"9", &CalculatorDialog::pressDigit, 2, 2},
        {u"\u00f7", &CalculatorDialog::pressOperation, 2, 3},
        {u"1/x", &CalculatorDialog::pressReciprocal, 2, 4},
        {u"4", &CalculatorDialog::pressDigit, 3, 0},
        {u"5", &CalculatorDialog::pressDigit, 3, 1},
        {u"6", &CalculatorDialog::pressDigit, 3, 2},
        {u"\u00d7", &CalculatorDialog::pressOperation, 3, 3},
        {u"=", &CalculatorDialog::pressEquals, 3, 4, 3, 1},
        {u"1", &CalculatorDialog::pressDigit, 4, 0},
        {u"2", &CalculatorDialog::pressDigit, 4, 1},
        {u"3", &CalculatorDialog::pressDigit, 4, 2},
        {u"\u2212", &CalculatorDialog::pressOperation, 4, 3},
        {u"0", &CalculatorDialog::pressDigit, 5, 0, 1, 2},
        {u".", &CalculatorDialog::pressPoint, 5, 2},
        {u"+", &CalculatorDialog::pressOperation, 5, 3},
    };
    for (const Key& key : keys) {
        QPushButton* b = addButton(QString::fromUtf16(key.caption), key.slot);
        grid->addWidget(b, key.row, key.column, key.rowSpan, key.columnSpan);
        // A key spanning several rows gets an expanding vertical policy so it fills all of them
        // instead of keeping its preferred height.
        if (key.rowSpan > 1)
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }
    layout->addLayout(grid);
    // Shows the engine's starting state before the first key press.
    refresh();
}

QPushButton* CalculatorDialog::addButton(const QString& caption, void (CalculatorDialog::*slot)())
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QStringLiteral("CalculatorKey"));
    b->setFocusPolicy(Qt::NoFocus);
    // autoDefault off so no key becomes the dialog's default button that Enter would press.
    b->setAutoDefault(false);
    b->setMinimumSize(48, 36);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

QPushButton* CalculatorDialog::button(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

QString CalculatorDialog::display() const
{
    return m_display->text();
}

void CalculatorDialog::refresh()
{
    m_display->setText(m_engine.display());
    m_pending->setText(m_engine.pendingText());
    m_memory->setText(m_engine.hasMemory() ? QStringLiteral("M") : QString());
}

void CalculatorDialog::pressDigit()
{
    // sender() is the clicked button, whose caption "7" gives 7 through toInt; when called without
    // a sending button only refresh runs.
    if (auto* b = qobject_cast<QPushButton*>(sender()))
        m_engine.digit(b->text().toInt());
    refresh();
}

void CalculatorDialog::pressOperation()
{
    // The caption is translated back to an operation, so a key whose caption operationFor does not
    // know passes Op::None.
    if (auto* b = qobject_cast<QPushButton*>(sender()))
        m_engine.operation(operationFor(b->text()));
    refresh();
}

void CalculatorDialog::pressEquals()
{
    m_engine.equals();
    refresh();
}

void CalculatorDialog::pressPoint()
{
    m_engine.point();
    refresh();
}

void CalculatorDialog::pressBackspace()
{
    m_engine.backspace();
    refresh();
}

void CalculatorDialog::pressClearEntry()
{
    m_engine.clearEntry();
    refresh();
}

void CalculatorDialog::pressClearAll()
{
    m_engine.clearAll();
    refresh();
}

void CalculatorDialog::pressNegate()
{
    m_engine.negate();
    refresh();
}

void CalculatorDialog::pressPercent()
{
    m_engine.percent();
    refresh();
}

void CalculatorDialog::pressSquareRoot()
{
    m_engine.squareRoot();
    refresh();
}

void CalculatorDialog::pressReciprocal()
{
    m_engine.reciprocal();
    refresh();
}

void CalculatorDialog::pressMemoryClear()
{
    m_engine.memoryClear();
    refresh();
}

void CalculatorDialog::pressMemoryRecall()
{
    m_engine.memoryRecall();
    refresh();
}

void CalculatorDialog::pressMemoryAdd()
{
    m_engine.memoryAdd();
    refresh();
}

void CalculatorDialog::pressMemorySubtract()
{
    m_engine.memorySubtract();
    refresh();
}

// Copy and Paste are checked first so Ctrl+C and Ctrl+V do not fall to the character tests; a
// pasted text that is not a finite number is ignored by setEntry and the display stays as it was.
void CalculatorDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_engine.display());
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        m_engine.setEntry(QGuiApplication::clipboard()->text());
        refresh();
        return;
    }
    // Keys are matched by their text, so digits from the main row and the keypad both work, and
    // "," is taken as the decimal point like ".".
    const QString text = event->text();
    const int key = event->key();
    if (text.size() == 1 && text[0].isDigit()) {
        m_engine.digit(text[0].digitValue());
    } else if (text == QStringLiteral(".") || text == QStringLiteral(",")) {
        m_engine.point();
    } else if (text == QStringLiteral("+")) {
        m_engine.operation(Op::Add);
    } else if (text == QStringLiteral("-")) {
        m_engine.operation(Op::Subtract);
    } else if (text == QStringLiteral("*")) {
        m_engine.operation(Op::Multiply);
    } else if (text == QStringLiteral("/")) {
        m_engine.operation(Op::Divide);
    } else if (text == QStringLiteral("%")) {
        m_engine.percent();
    } else if (text == QStringLiteral("=") || key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_engine.equals();
    } else if (key == Qt::Key_Backspace) {
        m_engine.backspace();
    } else if (key == Qt::Key_Delete) {
        m_engine.clearAll();
    } else {
        // Unhandled keys, Escape among them, go to QDialog's own handling, and refresh is skipped
        // because the engine did not change.
        QDialog::keyPressEvent(event);
        return;
    }
    refresh();
}

} // namespace quillon
