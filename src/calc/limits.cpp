#include "calc/limits.h"

#include "calc/harmonicengine.h"
#include "core/numberformat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillon {

namespace {

// IEEE 519-2014 Table 2, current distortion limits for systems rated 120 V
// through 69 kV, in percent of the maximum demand load current IL. One row
// per Isc/IL band (bands 2..6: < 20, 20 < 50, 50 < 100, 100 < 1000, > 1000);
// columns: odd orders 3 <= h < 11, 11 <= h < 17, 17 <= h < 23, 23 <= h < 35,
// 35 <= h <= 50, then the TDD limit. Footnote a: even orders are limited to
// 25 % of the odd-order limit of their range.
struct Table2Row
{
    std::array<double, 5> oddOrderPct;
    float tddPct;
};
constexpr std::array<Table2Row, 5> kTable2 = {{
    {{4.0, 2.0, 1.5, 0.6, 0.3}, 5.0f},    // Isc/IL < 20
    {{7.0, 3.5, 2.5, 1.0, 0.5}, 8.0f},    // 20 <= Isc/IL < 50
    {{10.0, 4.5, 4.0, 1.5, 0.7}, 12.0f},  // 50 <= Isc/IL < 100
    {{12.0, 5.5, 5.0, 2.0, 1.0}, 15.0f},  // 100 <= Isc/IL < 1000
    {{15.0, 7.0, 6.0, 2.5, 1.4}, 20.0f},  // Isc/IL >= 1000
}};

// Breakpoints of the bands: band k + 2 for kBandBreakpoints[k] <= x < kBandBreakpoints[k + 1].
constexpr std::array<double, 5> kBandBreakpoints = {0.0, 20.0, 50.0, 100.0, 1000.0};

const Table2Row& table2Row(int band)
{
    const int row = (band >= 2 && band <= 6) ? band - 2 : 4;
    return kTable2[std::size_t(row)];
}

// Column of an order in Table 2 (the even orders share their odd neighbours' range).
int orderRange(int order)
{
    if (order < 11)
        return 0;
    if (order < 17)
        return 1;
    if (order < 23)
        return 2;
    if (order < 35)
        return 3;
    return 4;
}

// IEC 61000-3-12:2011 Table 2, current emission limits for balanced
// three-phase equipment, by Rsce; taken as the straight line a * Rsce + b
// between Rsce 0 and 350 and held at the last column from 350 on. The table
// as this program stores it (its PWHD at 350 is 45):
//   Rsce  0    33    66   120  250  350
//   THD   13   13    16   22   37   48
//   PWHD  22   22    25   28   38   45
//   I5    10.7 10.7  14   19   31   40
//   I7    7.2  7.2   9    12   20   25
//   I11   3.1  3.1   5    7    12   15
//   I13   2    2     3    4    7    10
// Only the first and last columns and the line coefficients are used.
struct IecLine
{
    double a, b, first, last;
};
constexpr IecLine kIecThd{0.11, 9.0, 13.0, 48.0};
constexpr IecLine kIecPwhd{0.07, 20.0, 22.0, 45.0};
constexpr IecLine kIecI5{0.09, 8.0, 10.7, 40.0};
constexpr IecLine kIecI7{0.06, 5.0, 7.2, 25.0};
constexpr IecLine kIecI11{0.04, 2.0, 3.1, 15.0};
constexpr IecLine kIecI13{0.025, 1.2, 2.0, 10.0};
constexpr double kIecLastRsce = 350.0;

float iecLimit(const IecLine& line, double rsce)
{
    if (!(rsce >= 0.0))
        return float(line.first);
    if (rsce >= kIecLastRsce)
        return float(line.last);
    return float(line.a * rsce + line.b);
}

// Does `value`, rounded to `decimals` as it is displayed, exceed `limit`?
// The display rounding moves a value by at most half a unit of its last
// decimal (and by its tenth significant digit), so only a value that close to
// the limit needs the rounding itself.
bool roundedAbove(double value, int decimals, double limit, const NumberFormat& format)
{
    const double margin = 0.6 * std::pow(10.0, -decimals) + 1e-9 * std::max(std::fabs(value), std::fabs(limit));
    if (value < limit - margin)
        return false;
    if (value > limit + margin)
        return true;
    return RoundToDecimals(decimals, value, format) > limit;
}

// Table 2 limits by band and order, rounded to two decimals once.
using OrderLimits = std::array<std::array<double, kMaxOrder + 1>, 7>;

const OrderLimits& orderLimits()
{
    static const OrderLimits table = [] {
        OrderLimits t{};
        const NumberFormat plain;
        for (int band = 2; band <= 6; ++band) {
            t[std::size_t(band)][1] = 100.0;
            for (int h = 2; h <= kMaxOrder; ++h) {
                const double odd = table2Row(band).oddOrderPct[std::size_t(orderRange(h))];
                t[std::size_t(band)][std::size_t(h)] =
                    RoundToDecimals(2, h % 2 == 0 ? 0.25 * odd : odd, plain);
            }
        }
        return t;
    }();
    return table;
}

IndividualOrderTest individualOrderTest(const PccResult& point, int band, const NumberFormat& format)
{
    IndividualOrderTest test;
    for (int h = 1; h <= kMaxOrder; ++h) {
        const double limit = IeeeIndividualOrderLimit(h, band);
        test.LimitPct[h] = float(limit);
        if (roundedAbove(double(point.CurrentPct[h]), 2, limit, format)) {
            ++test.FailCount;
            if (test.FirstFailingOrder == 0)
                test.FirstFailingOrder = h;
        }
    }
    test.Ok = test.FailCount == 0;
    return test;
}

} // namespace

// IEEE 519-2014 Table 1, voltage distortion limits: total harmonic
// distortion by bus voltage at the PCC.
float BusVoltageLimit(double lineVoltageV)
{
    if (lineVoltageV <= 1000.0)
        return 8.0f;
    if (lineVoltageV <= 69000.0)
        return 5.0f;
    if (lineVoltageV <= 161000.0)
        return 2.5f;
    return 1.5f; // above 161 kV, or not a number
}

int IscIlBand(double iscOverIl)
{
    for (std::size_t k = 0; k + 1 < kBandBreakpoints.size(); ++k) {
        if (kBandBreakpoints[k] <= iscOverIl && iscOverIl < kBandBreakpoints[k + 1])
            return int(k) + 2;
    }
    return 6;
}

// IEEE 519-2014 Table 2, the TDD column.
float TddLimit(int band)
{
    return table2Row(band).tddPct;
}

IecLimitSet IecLimits(double rsce)
{
    IecLimitSet limits;
    limits.ThdLimit = iecLimit(kIecThd, rsce);
    limits.PwhdLimit = iecLimit(kIecPwhd, rsce);
    limits.I5Limit = iecLimit(kIecI5, rsce);
    limits.I7Limit = iecLimit(kIecI7, rsce);
    limits.I11Limit = iecLimit(kIecI11, rsce);
    limits.I13Limit = iecLimit(kIecI13, rsce);
    return limits;
}

double IeeeIndividualOrderLimit(int order, int band)
{
    if (order < 1 || order > kMaxOrder)
        return 0.0;
    return orderLimits()[std::size_t(band >= 2 && band <= 6 ? band : 6)][std::size_t(order)];
}

void JudgePcc(PccResult& point, const VoltageColumnLimits& limits, const JudgedValues& values,
              VerdictLevel level, const NumberFormat& format)
{
    PointCompliance& c = point.Compliance;
    const double iscOverIl = double(point.IscOverIl);

    // IEEE 519: the current test on the distortion rounded to one decimal, the
    // same in all three columns; a value equal to its limit passes.
    c.Band = IscIlBand(iscOverIl);
    c.TddLimit = TddLimit(c.Band);
    c.BusVoltageLimit = limits.special;
    c.JudgedCurrentDistortion = RoundToDecimals(1, values.currentDistortionPct, format);
    const bool currentOk = !(c.JudgedCurrentDistortion > double(c.TddLimit));

    c.JudgedVoltageThd = level == VerdictLevel::Project
                             ? RoundToDecimals(1, values.voltageThdPct, format)
                             : values.voltageThdPct;
    const auto voltageOk = [&](float limit) { return !(c.JudgedVoltageThd > double(limit)); };
    point.SpecialOk = currentOk && voltageOk(limits.special);
    point.GeneralOk = currentOk && voltageOk(limits.general);
    point.DedicatedOk = currentOk && voltageOk(limits.dedicated);

    // IEC 61000-3-12: THD, PWHD and orders 5, 7, 11, 13 unrounded, each
    // against its limit for Rsce = Isc/IL; equal passes.
    c.Iec = IecLimits(iscOverIl);
    c.IecPwhd = IecWeightedPartialSum(point);
    const auto exceeds = [](double value, float limit) { return value > double(limit); };
    c.IecExceedCount = int(exceeds(values.currentDistortionPct, c.Iec.ThdLimit))
                       + int(exceeds(c.IecPwhd, c.Iec.PwhdLimit))
                       + int(exceeds(double(point.CurrentPct[5]), c.Iec.I5Limit))
                       + int(exceeds(double(point.CurrentPct[7]), c.Iec.I7Limit))
                       + int(exceeds(double(point.CurrentPct[11]), c.Iec.I11Limit))
                       + int(exceeds(double(point.CurrentPct[13]), c.Iec.I13Limit));
    point.IecOk = c.IecExceedCount == 0;

    c.IndividualOrders = individualOrderTest(point, c.Band, format);
}

} // namespace quillon
