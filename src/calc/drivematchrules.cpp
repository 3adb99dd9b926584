#include "calc/drivematchrules.h"

#include "core/numberformat.h"
#include "core/systemrecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillon {

namespace {

// The band of drive voltages a whole voltage lies in.
VoltageBand bandOfDriveVoltage(std::int64_t volts)
{
    if (volts >= 200 && volts <= 240)
        return kBand200To240V;
    if (volts >= 380 && volts <= 480)
        return kBand380To480V;
    if (volts >= 500 && volts <= 600)
        return kBand500To600V;
    return kNoVoltageBand;
}

} // namespace

VoltageBand SupplyVoltageBand(std::int32_t supplyVoltageV)
{
    // 176..199 V supplies (the low end of the 208 V class) take 200..240 V drives.
    if (supplyVoltageV >= 176 && supplyVoltageV < 200)
        return kBand200To240V;
    return bandOfDriveVoltage(supplyVoltageV);
}

VoltageBand DriveVoltageBand(float driveVoltageV)
{
    // Whole volts, halves to even.
    return bandOfDriveVoltage(RoundHalfEven(double(driveVoltageV)));
}

float DrivePowerKey(float drivePowerHp)
{
    // The text of FormatNumber with 2 decimals, read back: the value rounded
    // to 10 significant digits, then half away from zero at 2 decimals. Done
    // on the digits without building the text; very large powers take the
    // text route.
    const double value = double(drivePowerHp);
    if (!std::isfinite(value) || std::fabs(value) >= 1e7)
        return DrivePowerKeyFromText(drivePowerHp);
    if (value == 0.0)
        return 0.0f;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 9);
    // d.ddddddddde[+-]xx
    const char* exponentText = std::find(buffer, written.ptr, 'e') + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, written.ptr, exponent);
    char digits[10];
    digits[0] = buffer[0];
    std::copy(buffer + 2, buffer + 11, digits + 1);

    // Keep the digits down to the second decimal.
    const int keep = exponent + 1 + 2;
    if (keep >= 10)
        return DrivePowerKeyFromText(drivePowerHp); // rounding reached 1e7
    std::int64_t hundredths = 0;
    if (keep == 0) {
        hundredths = digits[0] >= '5' ? 1 : 0;
    } else if (keep > 0) {
        for (int k = 0; k < keep; ++k)
            hundredths = hundredths * 10 + (digits[k] - '0');
        if (digits[keep] >= '5')
            ++hundredths;
    }
    if (hundredths == 0)
        return 0.0f; // "0.00" reads back as +0
    const double rounded = double(hundredths) / 100.0;
    return float(value < 0 ? -rounded : rounded);
}

float DrivePowerKeyFromText(float drivePowerHp)
{
    const ParsedNumber parsed = parseReal(QStringView(formatPlain(double(drivePowerHp), 2)));
    // Text that does not read back (infinite or not a number) matches nothing.
    return parsed.errorPosition == 0 ? toSingle(parsed.value) : std::nanf("");
}

namespace {

// Series factor k of the 380..415 V power adjustment.
std::optional<double> SeriesFactorAt400V(std::int32_t seriesCode)
{
    switch (seriesCode) {
    case kSeriesDunmar:
    case kSeriesHolvek:
    case kSeriesSerrin:
        return 0.95;
    case kSeriesTalven:
        return 1.0;
    case kSeriesMorvik:
        return 0.86;
    default:
        return std::nullopt; // a linear load keeps its power
    }
}

} // namespace

float LookupPowerHp(const DriveQuery& query)
{
    double powerHp = query.motorPowerHp;
    // Drive ratings are 460 V ratings: a 380..415 V supply looks for the
    // rating P' = P * 460 / V * k * (0.88 / efficiency), k the series factor.
    // A missing or non-positive efficiency leaves the power as it is.
    if (query.voltageV >= 380 && query.voltageV <= 415 && query.applicationType > 0 &&
        query.efficiency && *query.efficiency > 0) {
        if (const auto k = SeriesFactorAt400V(query.seriesCode))
            powerHp = powerHp * 460.0 / double(query.voltageV) * *k * (0.88 / *query.efficiency);
    }
    return toSingle(powerHp);
}

float NextLargerDrivePower(float powerHp, std::optional<float> smallestAboveHp)
{
    // The next larger drive is taken when it is at most twice the motor
    // power; drives of 9999 HP and more are never taken as the next larger.
    constexpr float kNoLargerDriveHp = 9999.0f;
    float largerHp = kNoLargerDriveHp;
    if (smallestAboveHp && *smallestAboveHp < kNoLargerDriveHp)
        largerHp = *smallestAboveHp;
    if (double(largerHp) <= 2.0 * double(powerHp))
        return largerHp;
    return powerHp;
}

bool HasExternalDcLinkChoke(std::int32_t applicationType)
{
    switch (applicationType) {
    case kAtp6PulseDc3:
    case kAtp6PulseDc5:
    case kAtp6PulseDc3Ac3:
    case kAtp6PulseDc5Ac3:
    case kAtp6PulseDc3Ac5:
    case kAtp6PulseDc5Ac5:
        return true;
    default:
        return false;
    }
}

} // namespace quillon
