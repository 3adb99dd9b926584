/*
 * Tests the calculator in two ways. CalculatorEngine is fed key strings through press(), and each
 * row compares the resulting display text. CalculatorDialog is driven by clicking its buttons by
 * caption and by typing keys. The dialog test reads the result through dialog.display(), so each
 * step's expected text follows from the previous one: 36, then 9, then 0.
 */
#include "ui/calculatordialog.h"
#include "ui/calculatorengine.h"

#include <QPushButton>
#include <QTest>

using namespace quillon;

namespace {

// Drives the engine with one key per character: digits, ".", "+-*/", "=",
// "%", "n" (negate), "r" (square root), "i" (1/x), "b" (backspace),
// "e" (CE), "c" (C), "M"/"R"/"P"/"S" (memory clear, recall, add, subtract).
void press(CalculatorEngine& calc, const QString& keys)
{
    using Op = CalculatorEngine::Operation;
    // Each character maps to exactly one engine call. A character missing from the chain falls
    // through every branch and is silently ignored, so a mistyped key in a table row does nothing.
    for (QChar k : keys) {
        if (k.isDigit())
            calc.digit(k.digitValue());
        else if (k == u'.')
            calc.point();
        else if (k == u'+')
            calc.operation(Op::Add);
        else if (k == u'-')
            calc.operation(Op::Subtract);
        else if (k == u'*')
            calc.operation(Op::Multiply);
        else if (k == u'/')
            calc.operation(Op::Divide);
        else if (k == u'=')
            calc.equals();
        else if (k == u'%')
            calc.percent();
        else if (k == u'n')
            calc.negate();
        else if (k == u'r')
            calc.squareRoot();
        else if (k == u'i')
            calc.reciprocal();
        else if (k == u'b')
            calc.backspace();
        else if (k == u'e')
            calc.clearEntry();
        else if (k == u'c')
            calc.clearAll();
        else if (k == u'M')
            calc.memoryClear();
        else if (k == u'R')
            calc.memoryRecall();
        else if (k == u'P')
            calc.memoryAdd();
        else if (k == u'S')
            calc.memorySubtract();
    }
}

} // namespace

class CalculatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void dialogButtonsAndKeyboard();
};

// Each row pairs a key string with the exact display text expected afterwards, including error
// messages. The same engine then also accepts digits after an error, as the "starts afresh" row
// shows.
void CalculatorTest::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");

    QTest::newRow("start") << ""
                           << "0";
    QTest::newRow("leading zeros dropped") << "0007"
                                           << "7";
    QTest::newRow("one point only") << "1.2.5"
                                    << "1.25";
    QTest::newRow("point first") << ".5"
                                 << "0.5";
    // The engine evaluates from left to right with no precedence: 2+3 gives 5 when "*" is pressed,
    // then 5*4 gives 20, not 14.
    QTest::newRow("left to right, no precedence") << "2+3*4="
                                                  << "20";
    QTest::newRow("operator replaced when pressed twice") << "6+*2="
                                                          << "12";
    // Repeated "=" reapplies the last operator and operand: 2+3 gives 5, the second "=" gives 8
    // and the third gives 11.
    QTest::newRow("equals repeats the last operation") << "2+3==="
                                                       << "11";
    QTest::newRow("decimal sum without binary noise") << "0.1+0.2="
                                                      << "0.3";
    QTest::newRow("kW from HP") << "100*0.746="
                                << "74.6";
    // After "+", the percent key takes 5% of the accumulator, 200, which gives 10, so "=" yields
    // 210. After "*", 25% becomes 0.25 and 80*0.25 gives 20.
    QTest::newRow("percent of accumulator on add") << "200+5%="
                                                   << "210";
    QTest::newRow("percent alone is a fraction") << "50%"
                                                 << "0.5";
    QTest::newRow("percent on multiply") << "80*25%="
                                         << "20";
    QTest::newRow("divide by zero") << "5/0="
                                    << "Cannot divide by zero";
    QTest::newRow("digit after an error starts afresh") << "5/0=7"
                                                        << "7";
    QTest::newRow("root of a negative") << "9nr"
                                        << "Invalid input";
    QTest::newRow("root") << "2r"
                          << "1.4142135623731";
    QTest::newRow("reciprocal") << "8i"
                                << "0.125";
    QTest::newRow("reciprocal of zero") << "0i"
                                        << "Cannot divide by zero";
    QTest::newRow("negate twice") << "12nn"
                                  << "12";
    QTest::newRow("negate zero stays zero") << "n"
                                            << "0";
    QTest::newRow("backspace to zero") << "12bb"
                                       << "0";
    QTest::newRow("backspace of a negative") << "5nb"
                                             << "0";
    QTest::newRow("CE keeps the pending sum") << "7+9e3="
                                              << "10";
    QTest::newRow("C drops everything") << "7+9c3="
                                        << "3";
    // Nineteen digits are typed, but only the first 15 are kept; the remaining four presses are
    // ignored.
    QTest::newRow("entry capped at 15 digits") << "1234567890123456789"
                                               << "123456789012345";
    QTest::newRow("overflow reported") << "999999999999999*999999999999999=*=*=*=*=*=*=*=*=*="
                                       << "Result is too large";
    // Memory survives "c": 5 is added, then 3 is added, making 8. The display is cleared and "R"
    // recalls 8.
    QTest::newRow("memory add and recall") << "5P3P"
                                              "cR"
                                           << "8";
    QTest::newRow("memory subtract") << "5P2S"
                                        "cR"
                                     << "3";
    QTest::newRow("memory clear") << "5PM"
                                     "R"
                                  << "0";
    QTest::newRow("typing after a result starts a new number") << "2+2=5"
                                                               << "5";
}

void CalculatorTest::keys()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    // A fresh engine per row keeps memory and pending operations from leaking between rows.
    CalculatorEngine calc;
    press(calc, keys);
    QCOMPARE(calc.display(), display);
}

void CalculatorTest::dialogButtonsAndKeyboard()
{
    CalculatorDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Calculator"));
    dialog.show();
    // Waiting for exposure ensures the key events sent below reach the shown dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The buttons are looked up by their visible caption; the multiply button shows the "×" sign,
    // not "*". The clicks compute 12×3.
    for (const QString& caption :
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("\u00d7"), QStringLiteral("3"),
          QStringLiteral("=")}) {
        QPushButton* b = dialog.button(caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(dialog.display(), QStringLiteral("36"));

    // Typing continues from the 36 on display: 36/4 gives 9 on Return. Delete then brings the
    // display back to 0.
    QTest::keyClicks(&dialog, QStringLiteral("/4"));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.display(), QStringLiteral("9"));
    QTest::keyClick(&dialog, Qt::Key_Delete);
    QCOMPARE(dialog.display(), QStringLiteral("0"));
}

QTEST_MAIN(CalculatorTest)
#include "tst_calculator.moc"
