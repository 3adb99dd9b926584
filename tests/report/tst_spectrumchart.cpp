// The spectrum charts: the axis rule, the chart drawn from a point's
// results under the display options, and the painter's geometry.

#include "core/results.h"
#include "report/barchartpainter.h"
#include "report/niceaxis.h"
#include "report/spectrumchart.h"

#include <QGuiApplication>
#include <QTest>

using namespace quillon;

namespace {

// A point with a fundamental of 200 A (100 %), and `fifth` percent at the
// fifth order; volts follow at one tenth of the amperes.
PccResult point(float fifth)
{
    PccResult p;
    p.CurrentA[1] = 200.0f;
    p.CurrentPct[1] = 100.0f;
    p.CurrentA[5] = 2.0f * fifth;
    p.CurrentPct[5] = fifth;
    p.VoltageV[1] = 277.0f;
    p.VoltagePct[1] = 100.0f;
    p.VoltageV[5] = 0.2f * fifth;
    p.VoltagePct[5] = 0.2f * fifth / 2.77f;
    return p;
}

// The columns of an image that hold a pixel of `colour`.
QList<int> columnsWith(const QImage& image, const QColor& colour)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == colour) {
                columns << x;
                break;
            }
    return columns;
}

} // namespace

class TestSpectrumChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void niceAxisMaximum_data();
    void niceAxisMaximum();
    void chartFromResults_data();
    void chartFromResults();
    void markDecimals();
    void barsStandAtTheirOrders();
    void chartTitles_data();
    void chartTitles();
    void chartsSayWhatTheyShow();
};

void TestSpectrumChart::niceAxisMaximum_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("maximum");
    QTest::newRow("37.2") << 37.2 << 40.0;
    QTest::newRow("0.42") << 0.42 << 0.5;
    QTest::newRow("1250") << 1250.0 << 2000.0;
    QTest::newRow("96") << 96.0 << 100.0;
    QTest::newRow("exactly a step") << 300.0 << 300.0;
    QTest::newRow("exactly a decade") << 100.0 << 100.0;
    QTest::newRow("zero") << 0.0 << 100.0;
    QTest::newRow("tiny") << 0.004 << 0.05;
    QTest::newRow("0.01") << 0.01 << 0.05;
    QTest::newRow("just above 0.01") << 0.011 << 0.02;
    QTest::newRow("1e7") << 1e7 << 1e7;
    QTest::newRow("above 1e7 stays") << 2.5e7 << 2.5e7;
}

void TestSpectrumChart::niceAxisMaximum()
{
    QFETCH(double, largest);
    QFETCH(double, maximum);
    QCOMPARE(NiceAxisMaximum(largest), maximum);
}

void TestSpectrumChart::chartFromResults_data()
{
    QTest::addColumn<float>("fifth");
    QTest::addColumn<bool>("realValues");
    QTest::addColumn<bool>("includeFundamental");
    QTest::addColumn<bool>("mini");
    QTest::addColumn<QString>("axisTitle");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment");

    // Only a fundamental, without it in the scaling: nothing to scale by.
    QTest::newRow("fundamental only")
        << 0.0f << false << false << false << "%" << true << 0.0 << 0.0;
    QTest::newRow("percent with fundamental")
        << 0.0f << false << true << false << "%" << false << 100.0 << 0.0;
    QTest::newRow("percent, 37.2 % fifth")
        << 37.2f << false << false << false << "%" << false << 40.0 << 0.0;
    QTest::newRow("amperes, 37.2 % fifth")
        << 37.2f << true << false << false << "Amps." << false << 80.0 << 0.0;
    QTest::newRow("amperes with fundamental")
        << 37.2f << true << true << false << "Amps." << false << 200.0 << 0.0;
    QTest::newRow("mini chart: ten steps")
        << 37.2f << false << false << true << "%" << false << 40.0 << 4.0;
}

void TestSpectrumChart::chartFromResults()
{
    QFETCH(float, fifth);
    QFETCH(bool, realValues);
    QFETCH(bool, includeFundamental);
    QFETCH(bool, mini);
    QFETCH(QString, axisTitle);
    QFETCH(bool, automatic);
    QFETCH(double, maximum);
    QFETCH(double, increment);

    const BarChart chart = SpectrumChart(point(fifth), SpectrumQuantity::Current,
                                         {realValues, includeFundamental}, mini);
    QCOMPARE(chart.axisTitle, axisTitle);
    QCOMPARE(chart.automaticMaximum, automatic);
    if (!automatic)
        QCOMPARE(chart.maximum, maximum);
    QCOMPARE(chart.increment, increment);
    // The fundamental bar is always there, whatever the axis.
    QCOMPARE(chart.values[0], realValues ? 200.0 : 100.0);
    QCOMPARE(ChartAxisMaximum(chart), automatic ? 100.0 : maximum);

    const BarChart volts =
        SpectrumChart(point(fifth), SpectrumQuantity::Voltage, {realValues, includeFundamental});
    QCOMPARE(volts.axisTitle, realValues ? QStringLiteral("Volt") : QStringLiteral("%"));
}

void TestSpectrumChart::markDecimals()
{
    QCOMPARE(MarkDecimals(0), 0);
    QCOMPARE(MarkDecimals(2), 2);
    QCOMPARE(MarkDecimals(3), 3);
    QCOMPARE(MarkDecimals(7), 0); // a stored index out of the list: "None"
    QCOMPARE(MarkDecimals(-1), 0);
    NumberFormat format;
    QCOMPARE(FormatNumber(1234.5, MarkDecimals(2), format), QStringLiteral("1,234.50"));
    QCOMPARE(FundamentalVoltageText(7967.4, format),
             QStringLiteral("Fundamental (100%): 7,967 V."));
}

// Bars at orders 1 and 5 only: the two bars stand a fifth of the way
// apart across the plot, the fundamental in its own colour; the marks
// add text and change the picture.
void TestSpectrumChart::barsStandAtTheirOrders()
{
    BarChart chart = SpectrumChart(point(30.0f), SpectrumQuantity::Current, {false, false});
    const NumberFormat format;
    const QImage plain = RenderBarChart(chart, QSize(720, 388), format);
    const BarChartStyle style = ChartStyleFor(SpectrumQuantity::Current);
    const QList<int> fundamental = columnsWith(plain, style.fundamental);
    const QList<int> fifth = columnsWith(plain, style.bar);
    QVERIFY(!fundamental.isEmpty());
    QVERIFY(!fifth.isEmpty());
    QVERIFY(fifth.first() > fundamental.last());
    // Slots are equal: the fifth order is four slots to the right.
    const double slot = (fifth.first() - fundamental.first()) / 4.0;
    QVERIFY2(slot > 8.0 && slot < 720.0 / 50.0, qPrintable(QString::number(slot)));
    QCOMPARE(fifth.size(), fundamental.size());

    chart.showMarks = true;
    chart.markDecimals = 2;
    QVERIFY(RenderBarChart(chart, QSize(720, 388), format) != plain);
    // A chart of nothing draws its empty axes without trouble.
    const QImage empty = RenderBarChart(BarChart(), QSize(200, 100), format);
    QVERIFY(columnsWith(empty, style.bar).isEmpty());
}

void TestSpectrumChart::chartTitles_data()
{
    QTest::addColumn<bool>("voltage");
    QTest::addColumn<int>("pcc");
    QTest::addColumn<bool>("realValues");
    QTest::addColumn<QString>("title");
    QTest::newRow("current in percent")
        << false << 2 << false << "Current spectrum at PCC2 (% of fundamental)";
    QTest::newRow("current in amperes") << false << 1 << true << "Current spectrum at PCC1 (A)";
    QTest::newRow("voltage in volts") << true << 2 << true << "Voltage spectrum at PCC2 (V)";
    QTest::newRow("voltage in percent")
        << true << 1 << false << "Voltage spectrum at PCC1 (% of fundamental)";
}

void TestSpectrumChart::chartTitles()
{
    QFETCH(bool, voltage);
    QFETCH(int, pcc);
    QFETCH(bool, realValues);
    QFETCH(QString, title);
    QCOMPARE(SpectrumChartTitle(voltage ? SpectrumQuantity::Voltage : SpectrumQuantity::Current,
                                pcc, realValues),
             title);
}

void TestSpectrumChart::chartsSayWhatTheyShow()
{
    // A fundamental alone is named as such; a spectrum with harmonics is not.
    const BarChart alone = SpectrumChart(point(0.0f), SpectrumQuantity::Current, ChartOptions{});
    QCOMPARE(alone.note, QStringLiteral("Fundamental only: no harmonics at orders 2 to 50"));
    QVERIFY(SpectrumChart(point(20.0f), SpectrumQuantity::Current, ChartOptions{}).note.isEmpty());
    QVERIFY(SpectrumChart(PccResult{}, SpectrumQuantity::Current, ChartOptions{}).note.isEmpty());

    // The title band across the top of the picture holds text only when
    // the chart has a title.
    const auto darkOnTop = [](const BarChart& chart) {
        const QImage image = RenderBarChart(chart, QSize(720, 388), NumberFormat{});
        int dark = 0;
        for (int y = 0; y < image.height() / 14; ++y)
            for (int x = image.width() * 2 / 5; x < image.width() * 3 / 5; ++x)
                dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return dark;
    };
    BarChart titled = SpectrumChart(point(20.0f), SpectrumQuantity::Current, ChartOptions{});
    QCOMPARE(darkOnTop(titled), 0);
    titled.title = SpectrumChartTitle(SpectrumQuantity::Current, 2, false);
    titled.subtitle = SpectrumChartSubtitle(QStringLiteral("Mill 4"), QStringLiteral("Kiln"));
    QCOMPARE(titled.subtitle, QStringLiteral("Project: Mill 4    System: Kiln"));
    QVERIFY(darkOnTop(titled) > 50);
}

QTEST_MAIN(TestSpectrumChart)
#include "tst_spectrumchart.moc"
