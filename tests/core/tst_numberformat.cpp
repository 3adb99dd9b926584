/*
 * Tests the number helpers: formatting with grouping and half-away-from-zero rounding, parsing
 * with an error position, normalizing and integer parsing, half-up against half-even rounding, the
 * default motor efficiency bands and HP/kW conversion. Each _data slot adds rows that the slot of
 * the same name fetches and checks against one call. The default NumberFormat uses a comma for
 * thousands and a dot for decimals.
 */
#include "core/numberformat.h"
#include "core/units.h"

#include <QTest>

#include <cmath>

#include <limits>

using namespace quillon;

class TestNumberFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatNumber_data();
    void formatNumber();
    void formatNumberLocale();
    void parseNumberText_data();
    void parseNumberText();
    void normalizeAndRound();
    void roundHalfUp_data();
    void roundHalfUp();
    void motorEfficiency_data();
    void motorEfficiency();
    void unitConversion();
};

void TestNumberFormat::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("grouped thousands") << 1234567.891 << 2 << "1,234,567.89";
    QTest::newRow("no decimals") << 1500.0 << 0 << "1,500";
    // 0.125 is exact in binary, so it lies on the half and rounds away from zero, giving 0.13 and
    // -0.13 for the negative row.
    QTest::newRow("half rounds up") << 0.125 << 2 << "0.13";
    QTest::newRow("half away from zero, negative") << -0.125 << 2 << "-0.13";
    QTest::newRow("carry into a new digit") << 999.995 << 2 << "1,000.00";
    // double(2.675f) is about 2.67499995, below the half even after widening, so it rounds down to
    // 2.67.
    QTest::newRow("single 2.675 is below the half") << double(2.675f) << 2 << "2.67";
    QTest::newRow("ten significant digits first") << 4.99999999999 << 2 << "5.00";
    QTest::newRow("small value") << 0.0004 << 3 << "0.000";
    QTest::newRow("rounds up from below the first digit") << 0.0006 << 3 << "0.001";
    // -0.001 rounds to zero at two decimals, and a zero result carries no minus sign.
    QTest::newRow("tiny negative shows no sign") << -0.001 << 2 << "0.00";
    QTest::newRow("zero") << 0.0 << 1 << "0.0";
    QTest::newRow("thousand boundary") << 999.4 << 0 << "999";
    QTest::newRow("rounds to thousand") << 999.5 << 0 << "1,000";
    QTest::newRow("half of a unit to zero decimals") << 0.5 << 0 << "1";
    QTest::newRow("below half of a unit") << 0.49 << 0 << "0";
    QTest::newRow("large") << 123456789.0 << 1 << "123,456,789.0";
}

void TestNumberFormat::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(FormatNumber(value, decimals, NumberFormat{}), expected);
}

void TestNumberFormat::formatNumberLocale()
{
    // Swapped separators must work in both directions: formatting 1234.5 gives 1.234,50 and
    // parsing that text gives 1234.5 back.
    NumberFormat german;
    german.decimalSeparator = u',';
    german.thousandSeparator = u'.';
    QCOMPARE(FormatNumber(1234.5, 2, german), QStringLiteral("1.234,50"));
    QCOMPARE(ParseNumberText(QStringLiteral("1.234,50"), german).value, 1234.5);

    NumberFormat broken;
    broken.decimalSeparator = u',';
    broken.thousandSeparator = u',';
    // Equal separators are replaced by a dot decimal and a comma thousand separator.
    broken.fixEqualSeparators();
    QCOMPARE(broken.decimalSeparator, QChar(u'.'));
    QCOMPARE(broken.thousandSeparator, QChar(u','));

    // NaN does not format as digits; the result is the text NAN.
    QCOMPARE(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2, NumberFormat{}), QStringLiteral("NAN"));
}

void TestNumberFormat::parseNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("errorPosition");

    // Rows with errorPosition 0 must parse; the others expect a position counted from 1, such as 3
    // for the x in 12x or for the blank in "12 ", and 3 for the bare exponent 1e, one past its two
    // characters.
    QTest::newRow("plain") << "8.12" << 8.12 << 0;
    QTest::newRow("grouped") << "1,500.5" << 1500.5 << 0;
    QTest::newRow("leading blanks and sign") << "  -3.5" << -3.5 << 0;
    QTest::newRow("plus sign") << "+7" << 7.0 << 0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0 << 0;
    QTest::newRow("leading point") << ".5" << 0.5 << 0;
    QTest::newRow("trailing point") << "5." << 5.0 << 0;
    QTest::newRow("empty") << "" << 0.0 << 1;
    QTest::newRow("letters") << "abc" << 0.0 << 1;
    QTest::newRow("trailing garbage") << "12x" << 0.0 << 3;
    QTest::newRow("trailing blank") << "12 " << 0.0 << 3;
    QTest::newRow("bare exponent") << "1e" << 0.0 << 3;
    QTest::newRow("overflow") << "1e999" << 0.0 << 5;
}

void TestNumberFormat::parseNumberText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, errorPosition);
    const ParsedNumber parsed = ParseNumberText(text, NumberFormat{});
    QCOMPARE(parsed.errorPosition, errorPosition);
    // The value is compared only on success; for failing rows only the position is checked.
    if (errorPosition == 0)
        QCOMPARE(parsed.value, value);
}

void TestNumberFormat::normalizeAndRound()
{
    // NormalizeNumberText drops the grouping and rounds to the given decimals, while text that
    // does not parse becomes zero with that many decimals.
    QCOMPARE(NormalizeNumberText(QStringLiteral("1,234.567"), 2, NumberFormat{}), QStringLiteral("1234.57"));
    QCOMPARE(NormalizeNumberText(QStringLiteral("junk"), 1, NumberFormat{}), QStringLiteral("0.0"));
    QCOMPARE(RoundToDecimals(1, 4.95, NumberFormat{}), 5.0);
    QCOMPARE(RoundToDecimals(2, 12345.678, NumberFormat{}), 12345.68);
    // parseInt32 accepts a leading blank and a sign but rejects values outside 32 bits, fractions
    // and empty text.
    QCOMPARE(parseInt32(std::string_view(" -12")).value_or(0), -12);
    QVERIFY(!parseInt32(std::string_view("3000000000")));
    QVERIFY(!parseInt32(std::string_view("1.0")));
    QVERIFY(!parseInt32(std::string_view("")));
}

void TestNumberFormat::roundHalfUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("halfUp");
    QTest::addColumn<qint64>("halfEven");
    // Half-up moves halves away from zero (-2.5 to -3), half-even moves them to the even neighbour
    // (2.5 to 2, 3.5 to 4), and values beyond qint64 saturate at its limits.
    QTest::newRow("2.5") << 2.5 << qint64(3) << qint64(2);
    QTest::newRow("3.5") << 3.5 << qint64(4) << qint64(4);
    QTest::newRow("2.49") << 2.49 << qint64(2) << qint64(2);
    QTest::newRow("-2.5") << -2.5 << qint64(-3) << qint64(-2);
    QTest::newRow("62.5") << 62.5 << qint64(63) << qint64(62);
    QTest::newRow("huge saturates") << 1e300 << qint64(INT64_MAX) << qint64(INT64_MAX);
    QTest::newRow("huge negative saturates") << -1e300 << qint64(INT64_MIN) << qint64(INT64_MIN);
}

void TestNumberFormat::roundHalfUp()
{
    QFETCH(double, value);
    QFETCH(qint64, halfUp);
    QFETCH(qint64, halfEven);
    QCOMPARE(qint64(RoundHalfUp(value)), halfUp);
    QCOMPARE(qint64(RoundHalfEven(value)), halfEven);
}

void TestNumberFormat::motorEfficiency_data()
{
    QTest::addColumn<double>("hp");
    QTest::addColumn<float>("efficiency");
    // At each band edge the lower band's efficiency still holds, and just above it the next band
    // applies: 5 HP gives 0.879, 5.01 HP gives 0.915.
    QTest::newRow("5 HP edge") << 5.0 << 0.879f;
    QTest::newRow("just above 5") << 5.01 << 0.915f;
    QTest::newRow("15 HP edge") << 15.0 << 0.915f;
    QTest::newRow("40 HP edge") << 40.0 << 0.936f;
    QTest::newRow("100 HP edge") << 100.0 << 0.945f;
    QTest::newRow("200 HP edge") << 200.0 << 0.952f;
    QTest::newRow("above 200") << 250.0 << 0.958f;
    // An edge that went through single precision or a kW round trip is
    // still the edge: 40 HP -> 29.84 kW (single) -> 40.0000002 HP.
    const double edges[] = {5.0, 15.0, 40.0, 100.0, 200.0};
    const float lower[] = {0.879f, 0.915f, 0.936f, 0.945f, 0.952f};
    // Each edge is perturbed twice, once through HpToKw stored as float and converted back, once
    // by the next float above it, and both must still land in the lower band, so the lookup
    // tolerates this tiny excess.
    for (int i = 0; i < 5; ++i) {
        const double viaKw = KwToHp(double(float(HpToKw(edges[i]))));
        QTest::addRow("%g HP via single-precision kW", edges[i]) << viaKw << lower[i];
        QTest::addRow("%g HP in single precision plus noise", edges[i])
            << double(std::nextafter(float(edges[i]), 1e9f)) << lower[i];
    }
}

void TestNumberFormat::motorEfficiency()
{
    QFETCH(double, hp);
    QFETCH(float, efficiency);
    QCOMPARE(DefaultMotorEfficiency(hp), efficiency);
}

void TestNumberFormat::unitConversion()
{
    // QCOMPARE compares doubles fuzzily, so these rows fix the factor of 0.746 kW per HP in both
    // directions.
    QCOMPARE(HpToKw(100.0), 74.6);
    QCOMPARE(KwToHp(74.6), 100.0);
}

QTEST_APPLESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
