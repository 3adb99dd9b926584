/*
 * Checks the IEEE and IEC limit lookups and the JudgePcc verdicts right at their boundaries. The
 * table slots map bus voltage, Isc/IL and Rsce to limits, including NaN, negative and infinite
 * inputs. The verdict slots build a PccResult with pointAt and call JudgePcc with bus limits of 8,
 * 5 and 2.5 % and a judged current distortion and voltage THD. They then read back the Special,
 * General and Dedicated flags, the IEC exceed count and the individual-order test. Together they
 * fix which figures are compared rounded as displayed and which unrounded.
 */
#include "calc/harmonicengine.h"
#include "calc/limits.h"
#include "core/numberformat.h"

#include <QTest>

#include <limits>

using namespace quillon;

namespace {

// Shared NaN for the rows that check how each table treats an undefined input.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A point whose Isc/IL and percentages are set as the judge reads them.
PccResult pointAt(float iscOverIl)
{
    // Only the fundamental is set, at 100 A and 100 %, so each test adds just the order or
    // distortion it examines; IscOverIl picks the IEEE band and, in iecVerdict, the IEC column.
    PccResult p;
    p.CurrentA[1] = 100.0f;
    p.CurrentPct[1] = 100.0f;
    p.IscOverIl = iscOverIl;
    return p;
}

QString verdictText(const PccResult& p)
{
    const auto yn = [](bool ok) { return ok ? QStringLiteral("Yes") : QStringLiteral("No"); };
    // Special, General and Dedicated in that order, matching the strings in ieeeVerdicts_data.
    return yn(p.SpecialOk) + u' ' + yn(p.GeneralOk) + u' ' + yn(p.DedicatedOk);
}

} // namespace

class TestLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busVoltageLimit_data();
    void busVoltageLimit();
    void iscIlBand_data();
    void iscIlBand();
    void iecLimits_data();
    void iecLimits();
    void individualOrderLimit_data();
    void individualOrderLimit();
    void ieeeVerdicts_data();
    void ieeeVerdicts();
    void iecVerdict_data();
    void iecVerdict();
    void individualOrderTest_data();
    void individualOrderTest();
    void individualOrderTestFollowsDisplayRounding();
};

void TestLimits::busVoltageLimit_data()
{
    QTest::addColumn<double>("voltageV");
    QTest::addColumn<float>("limitPct");
    // The rows mark the boundaries: up to and including 1000 V gives 8 %, up to 69 kV 5 %, up to
    // 161 kV 2.5 %, and anything higher 1.5 %.
    QTest::newRow("480 V") << 480.0 << 8.0f;
    QTest::newRow("1000 V exactly") << 1000.0 << 8.0f;
    QTest::newRow("just above 1000 V") << 1000.5 << 5.0f;
    QTest::newRow("13800 V") << 13800.0 << 5.0f;
    QTest::newRow("69000 V exactly") << 69000.0 << 5.0f;
    QTest::newRow("69001 V") << 69001.0 << 2.5f;
    QTest::newRow("161000 V exactly") << 161000.0 << 2.5f;
    QTest::newRow("230000 V") << 230000.0 << 1.5f;
    // NaN gets the same 1.5 % as the highest voltages.
    QTest::newRow("not a number") << kNaN << 1.5f;
}

void TestLimits::busVoltageLimit()
{
    QFETCH(double, voltageV);
    QFETCH(float, limitPct);
    QCOMPARE(BusVoltageLimit(voltageV), limitPct);
}

void TestLimits::iscIlBand_data()
{
    QTest::addColumn<double>("iscOverIl");
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("tddLimit");
    // Bands are numbered 2 to 6 with TDD limits 5, 8, 12, 15 and 20 %; each lower boundary belongs
    // to the higher band.
    QTest::newRow("0") << 0.0 << 2 << 5.0f;
    QTest::newRow("19.99") << 19.99 << 2 << 5.0f;
    QTest::newRow("20 belongs to the higher band") << 20.0 << 3 << 8.0f;
    QTest::newRow("49.99") << 49.99 << 3 << 8.0f;
    QTest::newRow("50") << 50.0 << 4 << 12.0f;
    QTest::newRow("100") << 100.0 << 5 << 15.0f;
    QTest::newRow("999.9") << 999.9 << 5 << 15.0f;
    QTest::newRow("1000") << 1000.0 << 6 << 20.0f;
    // Negative, NaN and infinite ratios all fall into band 6, the most lenient TDD limit.
    QTest::newRow("negative") << -1.0 << 6 << 20.0f;
    QTest::newRow("not a number") << kNaN << 6 << 20.0f;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 6 << 20.0f;
}

void TestLimits::iscIlBand()
{
    QFETCH(double, iscOverIl);
    QFETCH(int, band);
    QFETCH(float, tddLimit);
    QCOMPARE(IscIlBand(iscOverIl), band);
    // The band index feeds TddLimit directly, so both columns are checked from one input.
    QCOMPARE(TddLimit(IscIlBand(iscOverIl)), tddLimit);
}

void TestLimits::iecLimits_data()
{
    QTest::addColumn<double>("rsce");
    QTest::addColumn<QList<float>>("limits"); // THD, PWHD, I5, I7, I11, I13
    // The rows at 10 and 33 and the row at 0 lie on one straight line per limit: THD goes 9.0,
    // 10.1, 12.63, rising 0.11 per unit of Rsce, and I5 goes 8.0, 8.9, 10.97 at 0.09 per unit.
    QTest::newRow("Rsce 33 on the line") << 33.0 << QList<float>{12.63f, 22.31f, 10.97f, 6.98f, 3.32f, 2.025f};
    QTest::newRow("Rsce 10 on the line") << 10.0 << QList<float>{10.1f, 20.7f, 8.9f, 5.6f, 2.4f, 1.45f};
    QTest::newRow("Rsce 0 is on the line, not the first column")
        << 0.0 << QList<float>{9.0f, 20.0f, 8.0f, 5.0f, 2.0f, 1.2f};
    // From 350 upward the limits stay at the last column's values.
    QTest::newRow("Rsce 350 takes the last column") << 350.0 << QList<float>{48, 45, 40, 25, 15, 10};
    QTest::newRow("Rsce 5000") << 5000.0 << QList<float>{48, 45, 40, 25, 15, 10};
    // Negative and NaN Rsce both take the fixed first column rather than the line, so THD is 13.0
    // here against 9.0 at Rsce 0.
    QTest::newRow("negative Rsce takes the first column")
        << -3.0 << QList<float>{13.0f, 22.0f, 10.7f, 7.2f, 3.1f, 2.0f};
    QTest::newRow("Rsce not a number") << kNaN << QList<float>{13.0f, 22.0f, 10.7f, 7.2f, 3.1f, 2.0f};
}

void TestLimits::iecLimits()
{
    QFETCH(double, rsce);
    QFETCH(QList<float>, limits);
    const IecLimitSet l = IecLimits(rsce);
    QCOMPARE(l.ThdLimit, limits[0]);
    QCOMPARE(l.PwhdLimit, limits[1]);
    QCOMPARE(l.I5Limit, limits[2]);
    QCOMPARE(l.I7Limit, limits[3]);
    QCOMPARE(l.I11Limit, limits[4]);
    QCOMPARE(l.I13Limit, limits[5]);
}

void TestLimits::individualOrderLimit_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("band");
    QTest::addColumn<double>("limitPct");
    // The fundamental's limit is 100 %.
    QTest::newRow("fundamental") << 1 << 2 << 100.0;
    // Even orders take a quarter of the odd-order limit of their range: 4.0 / 4 = 1.0 at order 2,
    // 2.0 / 4 = 0.5 at order 12.
    QTest::newRow("order 2: a quarter of the 3..10 range") << 2 << 2 << 1.0;
    QTest::newRow("order 5, Isc/IL < 20") << 5 << 2 << 4.0;
    QTest::newRow("order 11 starts the next range") << 11 << 2 << 2.0;
    QTest::newRow("order 12, even") << 12 << 2 << 0.5;
    QTest::newRow("order 17") << 17 << 2 << 1.5;
    QTest::newRow("order 23") << 23 << 2 << 0.6;
    QTest::newRow("order 35") << 35 << 2 << 0.3;
    // Quarters are rounded to two decimals with halves going up, so 0.3 / 4 = 0.075 becomes 0.08
    // and 0.175 becomes 0.18.
    QTest::newRow("order 36: 0.075 rounds to 0.08") << 36 << 2 << 0.08;
    QTest::newRow("order 50, band 4: 0.175 rounds to 0.18") << 50 << 4 << 0.18;
    QTest::newRow("order 34, band 3: 0.25") << 34 << 3 << 0.25;
    QTest::newRow("order 5, Isc/IL >= 1000") << 5 << 6 << 15.0;
    QTest::newRow("order 49, Isc/IL >= 1000") << 49 << 6 << 1.4;
}

void TestLimits::individualOrderLimit()
{
    QFETCH(int, order);
    QFETCH(int, band);
    QFETCH(double, limitPct);
    QCOMPARE(IeeeIndividualOrderLimit(order, band), limitPct);
}

// The verdicts at the exact rounding boundaries: the current distortion is
// judged rounded to one decimal at both levels; the voltage THD unrounded for
// a single system and rounded to one decimal for the project.
void TestLimits::ieeeVerdicts_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<float>("iscOverIl");
    QTest::addColumn<float>("currentPct");
    QTest::addColumn<float>("voltagePct");
    QTest::addColumn<QString>("verdicts"); // Special General Dedicated, bus limit 8.0

    // The current distortion is rounded to one decimal before it meets the TDD limit, so 5.04
    // passes and 5.05 fails the 5.0 limit of band 2.
    QTest::newRow("TDD 5.04 rounds to 5.0: passes band 2") << false << 10.0f << 5.04f << 1.0f << "Yes Yes Yes";
    QTest::newRow("TDD 5.05 rounds to 5.1: fails band 2") << false << 10.0f << 5.05f << 1.0f << "No No No";
    QTest::newRow("TDD 5.06 fails band 2") << false << 10.0f << 5.06f << 1.0f << "No No No";
    // Isc/IL 20 moves into band 3 and its 8 % limit, while 19.99 stays in band 2 at 5 %.
    QTest::newRow("TDD 8.0 passes band 3 (Isc/IL 20)") << false << 20.0f << 8.0f << 1.0f << "Yes Yes Yes";
    QTest::newRow("TDD 8.0 fails band 2 (Isc/IL 19.99)") << false << 19.99f << 8.0f << 1.0f << "No No No";
    QTest::newRow("TDD 8.049 passes band 3") << false << 20.0f << 8.049f << 1.0f << "Yes Yes Yes";
    QTest::newRow("TDD 8.05 fails band 3") << false << 20.0f << 8.05f << 1.0f << "No No No";
    QTest::newRow("TDD 20.04 passes band 6") << false << 1000.0f << 20.04f << 1.0f << "Yes Yes Yes";
    QTest::newRow("project TDD rounds alike") << true << 10.0f << 5.05f << 1.0f << "No No No";
    // A failing current marks all three columns No even with 0 % voltage THD; the voltage rows
    // below keep the current at 1 % so only the bus limits decide.
    QTest::newRow("failing current fails every column") << false << 10.0f << 30.0f << 0.0f << "No No No";

    QTest::newRow("system THDv 3.0 at 480 V") << false << 10.0f << 1.0f << 3.0f << "Yes Yes No";
    QTest::newRow("system THDv 2.5 equals Dedicated") << false << 10.0f << 1.0f << 2.5f << "Yes Yes Yes";
    // Single-system voltage THD is compared unrounded: 2.501 is above 2.5 and fails Dedicated
    // although it would display as 2.5.
    QTest::newRow("system THDv 2.501 fails Dedicated, unrounded") << false << 10.0f << 1.0f << 2.501f << "Yes Yes No";
    QTest::newRow("system THDv 5.0 equals General") << false << 10.0f << 1.0f << 5.0f << "Yes Yes No";
    QTest::newRow("system THDv 5.001 fails General, unrounded") << false << 10.0f << 1.0f << 5.001f << "Yes No No";
    QTest::newRow("system THDv 8.0 equals Special") << false << 10.0f << 1.0f << 8.0f << "Yes No No";
    QTest::newRow("system THDv 8.001 fails Special, unrounded") << false << 10.0f << 1.0f << 8.001f << "No No No";

    // At project level the voltage THD is rounded to one decimal first, so a value just below 2.55
    // still passes the 2.5 Dedicated limit.
    QTest::newRow("project THDv 2.54 rounds to 2.5: passes Dedicated") << true << 10.0f << 1.0f << 2.54f << "Yes Yes Yes";
    QTest::newRow("project THDv single 2.55 is 2.5499999: shows 2.5, passes") << true << 10.0f << 1.0f << 2.55f << "Yes Yes Yes";
    QTest::newRow("project THDv 2.551 rounds to 2.6: fails Dedicated") << true << 10.0f << 1.0f << 2.551f << "Yes Yes No";
    QTest::newRow("project THDv 5.049 rounds to 5.0: passes General") << true << 10.0f << 1.0f << 5.049f << "Yes Yes No";
    QTest::newRow("project THDv 5.05 rounds to 5.1: fails General") << true << 10.0f << 1.0f << 5.05f << "Yes No No";
    QTest::newRow("project THDv 8.04 rounds to 8.0: passes Special") << true << 10.0f << 1.0f << 8.04f << "Yes No No";
    QTest::newRow("project THDv 8.05 rounds to 8.1: fails Special") << true << 10.0f << 1.0f << 8.05f << "No No No";
}

void TestLimits::ieeeVerdicts()
{
    QFETCH(bool, project);
    QFETCH(float, iscOverIl);
    QFETCH(float, currentPct);
    QFETCH(float, voltagePct);
    QFETCH(QString, verdicts);

    PccResult p = pointAt(iscOverIl);
    // The braced list gives the three bus limits, the pair gives the judged current distortion and
    // voltage THD, and a default NumberFormat governs the rounding.
    JudgePcc(p, {8.0f, 5.0f, 2.5f}, {double(currentPct), double(voltagePct)},
             project ? VerdictLevel::Project : VerdictLevel::SingleSystem, NumberFormat{});
    QCOMPARE(verdictText(p), verdicts);
    // JudgePcc records the TDD limit of the band it chose and the 8 % Special bus limit.
    QCOMPARE(p.Compliance.TddLimit, TddLimit(IscIlBand(double(iscOverIl))));
    QCOMPARE(p.Compliance.BusVoltageLimit, 8.0f);
}

void TestLimits::iecVerdict_data()
{
    QTest::addColumn<float>("thdPct");
    QTest::addColumn<int>("order");  // one order set to `orderPct`
    QTest::addColumn<float>("orderPct");
    QTest::addColumn<int>("exceeding");

    // Rsce 33: THD 12.63, PWHD 22.31, I5 10.97, I7 6.98, I11 3.32, I13 2.025.
    QTest::newRow("all at their limits pass") << 12.63f << 5 << 10.97f << 0;
    QTest::newRow("THD above") << 12.64f << 5 << 1.0f << 1;
    QTest::newRow("I5 above") << 1.0f << 5 << 10.98f << 1;
    QTest::newRow("I7 at") << 1.0f << 7 << 6.98f << 0;
    QTest::newRow("I7 above") << 1.0f << 7 << 6.99f << 1;
    QTest::newRow("I11 above") << 1.0f << 11 << 3.33f << 1;
    QTest::newRow("I13 at") << 1.0f << 13 << 2.025f << 0;
    QTest::newRow("I13 above") << 1.0f << 13 << 2.03f << 1;
    // PWHD weights each order by its number, so order 17 alone gives sqrt(17) * 5.5 = 22.68 above
    // 22.31, while sqrt(17) * 5.4 = 22.27 passes.
    QTest::newRow("order 17 alone: PWHD sqrt(17) * 5.5 = 22.68 above 22.31") << 1.0f << 17 << 5.5f << 1;
    QTest::newRow("order 17 alone: PWHD 22.27 passes") << 1.0f << 17 << 5.4f << 0;
    // Each exceeded limit adds one to IecExceedCount, and IecOk holds only when the count is zero.
    QTest::newRow("THD and I5 above") << 13.0f << 5 << 11.0f << 2;
}

void TestLimits::iecVerdict()
{
    QFETCH(float, thdPct);
    QFETCH(int, order);
    QFETCH(float, orderPct);
    QFETCH(int, exceeding);

    // With Isc/IL 33 the IEC limits are those of Rsce 33, as the PWHD limit check below confirms.
    PccResult p = pointAt(33.0f);
    p.CurrentA[std::size_t(order)] = orderPct;
    // FillCurrentFigures fills the percentages from the amperes; IscOverIl and the order's
    // percentage are then set again, so the judge sees exactly the row's values whatever that call
    // wrote.
    QVERIFY(FillCurrentFigures(p));
    p.IscOverIl = 33.0f;
    p.CurrentPct[std::size_t(order)] = orderPct;
    // The IEC THD travels in the current-distortion slot; a voltage THD of 0 keeps the voltage
    // limits from failing.
    JudgePcc(p, {8.0f, 5.0f, 2.5f}, {double(thdPct), 0.0}, VerdictLevel::SingleSystem, NumberFormat{});
    QCOMPARE(p.Compliance.IecExceedCount, exceeding);
    QCOMPARE(p.IecOk, exceeding == 0);
    QCOMPARE(p.Compliance.Iec.PwhdLimit, 22.31f);
}

void TestLimits::individualOrderTest_data()
{
    QTest::addColumn<float>("iscOverIl");
    QTest::addColumn<int>("order");
    QTest::addColumn<float>("orderPct");
    QTest::addColumn<int>("firstFailing");

    // Order 5 in band 2 has a 4.0 % limit, and the percentage is rounded to two decimals before
    // comparing, so 4.004 passes and 4.005 fails.
    QTest::newRow("order 5 at 4.004 rounds to 4.00: passes band 2") << 10.0f << 5 << 4.004f << 0;
    QTest::newRow("order 5 at 4.005 rounds to 4.01: fails band 2") << 10.0f << 5 << 4.005f << 5;
    // Isc/IL 25 is band 3, whose order-5 limit lies above 4.5 %.
    QTest::newRow("order 5 at 4.5 passes band 3") << 25.0f << 5 << 4.5f << 0;
    QTest::newRow("order 36 at 0.08 passes band 2") << 10.0f << 36 << 0.08f << 0;
    QTest::newRow("order 36 at 0.085 rounds to 0.09: fails band 2") << 10.0f << 36 << 0.085f << 36;
    // Order 2's limit is 1.0 %, a quarter of 4.0, and a value equal to the limit passes.
    QTest::newRow("order 2 at 1.0 passes band 2") << 10.0f << 2 << 1.0f << 0;
}

// The individual-order test is reported beside the verdicts; it changes none of them.
void TestLimits::individualOrderTest()
{
    QFETCH(float, iscOverIl);
    QFETCH(int, order);
    QFETCH(float, orderPct);
    QFETCH(int, firstFailing);

    PccResult p = pointAt(iscOverIl);
    p.CurrentPct[std::size_t(order)] = orderPct;
    // Judged distortions of 1 % pass every bus and TDD limit, so a failure can show only in
    // IndividualOrders.
    JudgePcc(p, {8.0f, 5.0f, 2.5f}, {1.0, 1.0}, VerdictLevel::Project, NumberFormat{});
    const IndividualOrderTest& t = p.Compliance.IndividualOrders;
    // Only one order is set, so there is at most one failure; FirstFailingOrder names it, or is 0
    // when none fails.
    QCOMPARE(t.FirstFailingOrder, firstFailing);
    QCOMPARE(t.Ok, firstFailing == 0);
    QCOMPARE(t.FailCount, firstFailing == 0 ? 0 : 1);
    // The fundamental's entry in the limit table is 100 %.
    QCOMPARE(t.LimitPct[1], 100.0f);
    QVERIFY(p.SpecialOk && p.GeneralOk && p.DedicatedOk);
}

// Every value near a limit fails exactly when its display (two decimals)
// exceeds the limit.
void TestLimits::individualOrderTestFollowsDisplayRounding()
{
    const NumberFormat format;
    // Each pair is an order and the band it is tested in: an odd low order, an even order above
    // 35, band 6, and an even low order.
    for (const auto& [order, band] : {std::pair{5, 2}, std::pair{36, 2}, std::pair{49, 6}, std::pair{2, 4}}) {
        const double limit = IeeeIndividualOrderLimit(order, band);
        // 401 values from 0.02 below to 0.02 above the limit in steps of 0.0001, each stored as a
        // float just as the results are.
        for (int step = -200; step <= 200; ++step) {
            const float pct = float(limit + step * 0.0001);
            // Isc/IL values of 2000, 60 and 10 select bands 6, 4 and 2.
            PccResult p = pointAt(band == 6 ? 2000.0f : band == 4 ? 60.0f : 10.0f);
            p.CurrentPct[std::size_t(order)] = pct;
            JudgePcc(p, {8.0f, 5.0f, 2.5f}, {1.0, 1.0}, VerdictLevel::Project, format);
            // The expectation rounds with the same NumberFormat as the judge, so the test holds
            // for whatever rounding that format does.
            const bool fails = RoundToDecimals(2, double(pct), format) > limit;
            QVERIFY2(p.Compliance.IndividualOrders.Ok == !fails,
                     qPrintable(QStringLiteral("order %1 at %2").arg(order).arg(double(pct), 0, 'g', 9)));
        }
    }
}

QTEST_APPLESS_MAIN(TestLimits)
#include "tst_limits.moc"
