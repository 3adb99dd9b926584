/*
 * Builds the drive catalog: the series specifications, the mapping from type codes to reactor
 * configurations, the ladder of motor ratings and the model-number formats. makeSeries fills the
 * series table once, on the first call of driveSeries. seriesEntries then walks voltage class,
 * rating, type and short-circuit point, and yields one EntrySpec per combination a series offers.
 * Each entry gets its rated input power, the supply short-circuit currents from iscPointsA, the
 * reactors to simulate, and a model number built by the series' own formatter.
 */
#include "catalog.h"

#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace quillon::drivedb {

namespace {

// Watts per horsepower, built from the kilowatt constant kKwPerHp.
constexpr double kHpToW = kKwPerHp * 1000.0;

// Configuration part of the model numbers of the multi-configuration series.
const char* configurationCode(int type)
{
    // Slot 0 is a placeholder, so a type code indexes the table directly; for example type 8 gives
    // "6PD3A5". Any code outside 1..kTypeCount gives "".
    static const char* const codes[kTypeCount + 1] = {
        "",     "6P",     "6PD3",   "6PD5",  "6PA3", "6PD3A3", "6PD5A3",
        "6PA5", "6PD3A5", "6PD5A5", "12PA3", "18P",  "12P",    "MX"};
    return type >= 1 && type <= kTypeCount ? codes[type] : "";
}

char classDigit(int classIndex)
{
    // Maps class index 0, 1, 2 to '2', '4', '5'. The index is not checked, so callers must stay
    // within 0..kClassCount-1.
    return "245"[classIndex];
}

// Talven: TLV<class digit>-<rating>-<configuration>, e.g. TLV4-100-6PD3A3.
std::string talvenModel(int classIndex, double hp, int type)
{
    return std::string("TLV") + classDigit(classIndex) + "-" + ratingToken(hp) + "-" +
           configurationCode(type);
}

// Morvik: MVK<rating><class letter L/M/H>-<configuration>, e.g. MVK100M-12PA3.
std::string morvikModel(int classIndex, double hp, int type)
{
    // The class letter comes from "LMH" by the same index, so class 1 at 100 HP gives "MVK100M-"
    // followed by the configuration.
    return "MVK" + ratingToken(hp) + "LMH"[classIndex] + "-" + configurationCode(type);
}

// Dunmar: DN<class digit>X<rating>-<configuration>, e.g. DN5X250-18P.
std::string dunmarModel(int classIndex, double hp, int type)
{
    return std::string("DN") + classDigit(classIndex) + "X" + ratingToken(hp) + "-" +
           configurationCode(type);
}

// Holvek (six-pulse only): HV<class digit>-<rating>-<reactors>, e.g. HV2-7H5-D3A5.
std::string holvekModel(int classIndex, double hp, int type)
{
    // This suffix table covers types 1..9 only; types 10..13 get an empty suffix.
    static const char* const reactors[10] = {"",     "N",    "D3", "D5",   "A3",
                                             "D3A3", "D5A3", "A5", "D3A5", "D5A5"};
    return std::string("HV") + classDigit(classIndex) + "-" + ratingToken(hp) + "-" +
           (type >= 1 && type <= 9 ? reactors[type] : "");
}

// Serrin (matrix converters only): SRX<class digit>-<rating>, e.g. SRX4-600.
std::string serrinModel(int classIndex, double hp, int)
{
    // The type argument is ignored, so every type of one class and rating gets the same model
    // number.
    return std::string("SRX") + classDigit(classIndex) + "-" + ratingToken(hp);
}

// Two significant digits.
double roundTwoDigits(double value)
{
    // Scales so the value has exactly two digits before rounding. For 12345, log10 is 4.09, the
    // floor is 4 and the scale is 1000; round(12.345) is 12, which gives 12000. The value must be
    // positive, or log10 has no finite result.
    const double scale = std::pow(10.0, std::floor(std::log10(value)) - 1.0);
    return std::round(value / scale) * scale;
}

// A diode front end: DC bus energy, internal reactance and resistance.
FrontEndDesign diodeDesign(double capacitorEnergyMs, double reactancePct, double resistancePct)
{
    FrontEndDesign d;
    d.capacitorEnergyMs = capacitorEnergyMs;
    d.internalReactancePct = reactancePct;
    d.internalResistancePct = resistancePct;
    return d;
}

// Fields a series leaves out keep their defaults (no range, no choke).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::vector<SeriesSpec> makeSeries()
{
    using R = PowerRange;
    // Designated initialisers must follow SeriesSpec's member order. A series without a design
    // keeps the FrontEndDesign defaults.
    return {
        // Talven: general-purpose industrial drives, the widest range; models
        // from 10 HP have an integrated 4 % DC-link choke.
        SeriesSpec{.code = 1,
                   .name = "Talven",
                   .fileBase = "TALVEN",
                   .design = diodeDesign(10.0, 0.25, 0.6),
                   .sixPulse = {R{0.5, 300}, R{0.5, 2000}, R{1, 2000}},
                   .twelvePulse = {R{25, 300}, R{40, 2000}, R{50, 2000}},
                   .eighteenPulse = {R{40, 300}, R{60, 2000}, R{75, 2000}},
                   .integratedChokeFromHp = 10.0,
                   .integratedChokePct = 4.0,
                   .modelNumber = talvenModel},
        // Morvik: heavy-duty drives with a larger DC bus, up to 1000 HP.
        SeriesSpec{.code = 2,
                   .name = "Morvik",
                   .fileBase = "MORVIK",
                   .design = diodeDesign(12.0, 0.3, 0.5),
                   .sixPulse = {R{1, 200}, R{1, 1000}, R{2, 1000}},
                   .twelvePulse = {R{30, 200}, R{50, 1000}, R{60, 1000}},
                   .eighteenPulse = {R{50, 200}, R{75, 1000}, R{100, 1000}},
                   .modelNumber = morvikModel},
        // Serrin: matrix converters.
        SeriesSpec{.code = 3,
                   .name = "Serrin",
                   .fileBase = "SERRIN",
                   .matrix = {R{5, 150}, R{5, 1000}, R{10, 1000}},
                   .modelNumber = serrinModel},
        // Dunmar: up to 1500 HP; models from 75 HP have an integrated 3 %
        // DC-link choke.
        SeriesSpec{.code = 4,
                   .name = "Dunmar",
                   .fileBase = "DUNMAR",
                   .design = diodeDesign(10.0, 0.3, 0.4),
                   .sixPulse = {R{0.5, 350}, R{0.5, 1500}, R{1, 1500}},
                   .twelvePulse = {R{20, 350}, R{30, 1500}, R{40, 1500}},
                   .eighteenPulse = {R{30, 350}, R{50, 1500}, R{60, 1500}},
                   .integratedChokeFromHp = 75.0,
                   .integratedChokePct = 3.0,
                   .modelNumber = dunmarModel},
        // Holvek: compact six-pulse drives with a small DC bus.
        SeriesSpec{.code = 5,
                   .name = "Holvek",
                   .fileBase = "HOLVEK",
                   .design = diodeDesign(7.0, 0.35, 0.5),
                   .sixPulse = {R{0.25, 40}, R{0.25, 100}, R{0.5, 100}},
                   .modelNumber = holvekModel},
    };
}
#pragma GCC diagnostic pop

} // namespace

Configuration configurationOfType(int type)
{
    // Types 1..9 split by integer division and remainder. For type 8, (8-1)/3 = 2 picks 5 % and
    // (8-1)%3 = 1 picks 3 %, matching the "6PD3A5" code: 5 % AC reactor and 3 % DC-link choke. Any
    // other code, including 0 or a negative one, that is not 10, 11 or 12 becomes the matrix
    // converter.
    static const double pct[3] = {0.0, 3.0, 5.0};
    if (type >= 1 && type <= 9)
        return {FrontEndKind::SixPulse, pct[(type - 1) / 3], pct[(type - 1) % 3]};
    switch (type) {
    case 10:
        return {FrontEndKind::TwelvePulse, 3.0, 0.0};
    case 11:
        return {FrontEndKind::EighteenPulse, 0.0, 0.0};
    case 12:
        return {FrontEndKind::TwelvePulse, 0.0, 0.0};
    default:
        return {FrontEndKind::Matrix, 0.0, 0.0};
    }
}

std::string typeDescription(int type)
{
    if (type >= 1 && type <= 9) {
        const Configuration c = configurationOfType(type);
        std::string text = "6-pulse";
        if (c.dcChokePct == 0.0 && c.acReactorPct == 0.0)
            return text + ", no reactor";
        if (c.dcChokePct > 0.0)
            text += ", " + std::to_string(int(c.dcChokePct)) + " % DC-link choke";
        if (c.acReactorPct > 0.0)
            text += ", " + std::to_string(int(c.acReactorPct)) + " % AC reactor";
        return text;
    }
    switch (type) {
    case 10:
        return "12-pulse, 3 % AC reactor";
    case 11:
        return "18-pulse";
    case 12:
        return "12-pulse, no AC reactor";
    default:
        return "matrix converter";
    }
}

Family familyOfType(int type)
{
    // Type 13 and any unknown code fall through to Matrix, as in configurationOfType.
    if (type >= 1 && type <= 9)
        return Family::SixPulse;
    if (type == 10 || type == 12)
        return Family::TwelvePulse;
    if (type == 11)
        return Family::EighteenPulse;
    return Family::Matrix;
}

const std::vector<double>& powerLadderHp()
{
    // Ascending order matters: seriesEntries walks this vector, so a file lists its ratings from
    // smallest to largest.
    static const std::vector<double> ladder = {
        0.25, 0.33, 0.5, 0.75, 1,   1.5, 2,   3,    5,    7.5,  10,   15,  20,
        25,   30,   40,  50,   60,  75,  100, 125,  150,  200,  250,  300, 350,
        400,  450,  500, 600,  700, 800, 900, 1000, 1250, 1500, 1750, 2000};
    return ladder;
}

const PowerRange& SeriesSpec::range(Family family, int classIndex) const
{
    const auto i = std::size_t(classIndex);
    // classIndex is not range-checked. Family::Matrix breaks out of the switch to the final
    // return.
    switch (family) {
    case Family::SixPulse:
        return sixPulse[i];
    case Family::TwelvePulse:
        return twelvePulse[i];
    case Family::EighteenPulse:
        return eighteenPulse[i];
    case Family::Matrix:
        break;
    }
    return matrix[i];
}

bool SeriesSpec::offers(int type, int classIndex, double hp) const
{
    // A range whose minHp is 0 contains nothing, so a family the series leaves out is never
    // offered.
    return range(familyOfType(type), classIndex).contains(hp);
}

const std::vector<SeriesSpec>& driveSeries()
{
    // Built once, on the first call. The vector is never changed afterwards, so the SeriesSpec
    // pointers that seriesByCode and EntrySpec::series hand out stay valid for the whole run.
    static const std::vector<SeriesSpec> series = makeSeries();
    return series;
}

const SeriesSpec* seriesByCode(int code)
{
    // Linear search over the series; an unknown code gives nullptr, which the flyer tool rejects.
    for (const SeriesSpec& s : driveSeries())
        if (s.code == code)
            return &s;
    return nullptr;
}

double ratedInputPowerW(double hp)
{
    // Shaft power in watts, divided by the motor's default efficiency for this rating and by the
    // fixed drive efficiency.
    return hp * kHpToW / (double(DefaultMotorEfficiency(hp)) * kDriveEfficiency);
}

std::vector<double> iscPointsA(double inputPowerW, int voltageV)
{
    constexpr double lowestA = 3000.0, highestA = 100000.0;
    constexpr int points = 6;
    // The lowest point is ten times the rated current, rounded to two digits, but never below 3
    // kA.
    const double low =
        std::max(lowestA, roundTwoDigits(10.0 * ratedCurrentA(inputPowerW, voltageV)));
    std::vector<double> isc;
    for (int i = 0; i < points; ++i) {
        // Geometric steps from low to 100 kA, with the last point pinned to exactly 100 kA. With
        // low = 3000 A the ratio is 33.3 and each step is about 2.016×, which gives 3000, 6000,
        // 12000, 25000, 50000 and 100000 after rounding.
        const double a =
            i == points - 1
                ? highestA
                : roundTwoDigits(low * std::pow(highestA / low, double(i) / (points - 1)));
        // Keeps the list strictly increasing. When low is near or above 100 kA, the rounded points
        // repeat or fall; if low exceeds 100 kA, only low itself remains.
        if (isc.empty() || a > isc.back())
            isc.push_back(a);
    }
    return isc;
}

std::string ratingToken(double hp)
{
    // Below 1 HP the token is "F" plus hundredths: 0.33 gives "F33" and 0.75 gives "F75".
    if (hp < 1.0)
        return "F" + std::to_string(int(std::lround(hp * 100.0)));
    const long whole = long(std::floor(hp));
    // Fractions above 1 HP use tenths after an "H": 7.5 gives "7H5" and 1.5 gives "1H5". Whole
    // ratings such as 100 give "100".
    const long tenths = std::lround((hp - double(whole)) * 10.0);
    if (tenths == 0)
        return std::to_string(whole);
    return std::to_string(whole) + "H" + std::to_string(tenths);
}

std::vector<EntrySpec> seriesEntries(const SeriesSpec& series, const Slice& slice)
{
    std::vector<EntrySpec> entries;
    for (int c = 0; c < kClassCount; ++c) {
        const int voltageV = kClassVoltagesV[std::size_t(c)];
        for (double hp : powerLadderHp()) {
            if (!slice.includes(voltageV, hp))
                continue;
            // Choke, input power and short-circuit points depend only on class and rating, so they
            // are worked out once for all types.
            const bool dcLink = series.hasIntegratedChoke(hp);
            const double powerW = ratedInputPowerW(hp);
            const std::vector<double> isc = iscPointsA(powerW, voltageV);
            for (int type = 1; type <= kTypeCount; ++type) {
                if (!series.offers(type, c, hp))
                    continue;
                EntrySpec e;
                e.series = &series;
                e.classIndex = c;
                e.hp = hp;
                e.type = type;
                e.dcLink = dcLink;
                e.inputPowerW = powerW;
                e.simulated = configurationOfType(type);
                e.design = series.design;
                int modelType = type;
                if (dcLink) {
                    // The drive's own choke replaces the external one: the
                    // lookup turns the DC-link selection to "No" for it.
                    e.design.integratedChokePct = series.integratedChokePct;
                    e.simulated.dcChokePct = 0.0;
                    if (type <= 9)
                        modelType = 1 + 3 * ((type - 1) / 3);
                }
                e.model = series.modelNumber(c, hp, modelType);
                // One entry per short-circuit point; the copies differ only in iscA.
                for (double a : isc) {
                    e.iscA = a;
                    entries.push_back(e);
                }
            }
        }
    }
    return entries;
}

} // namespace quillon::drivedb
