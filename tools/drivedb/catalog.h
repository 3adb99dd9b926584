#pragma once

#include "frontendmodel.h"

#include <array>
#include <string>
#include <vector>

namespace quillon::drivedb {

// Application types (SID) of the database, as the program's configuration
// codes: 1..9 six-pulse (1 + DC-link choke index + 3 * AC reactor index, each
// index 0 none, 1 3 %, 2 5 %), 10 twelve-pulse with 3 % AC reactor,
// 11 eighteen-pulse, 12 twelve-pulse, 13 matrix converter.
inline constexpr int kTypeCount = 13;

Configuration configurationOfType(int type);
// "6-pulse, 3 % DC-link choke, 5 % AC reactor" and the like (ASCII).
std::string typeDescription(int type);

// The voltage classes: one nominal drive voltage each, inside the lookup's
// bands 200..240 V, 380..480 V and 500..600 V.
inline constexpr int kClassCount = 3;
inline constexpr std::array<int, kClassCount> kClassVoltagesV = {230, 460, 575};

// Motor powers of the catalog, HP: the NEMA ladder from 1/4 HP to 2000 HP.
// Neighbouring steps are at most a factor 2 apart, so the lookup's
// next-larger-drive rule finds a drive for any power inside a series' range.
const std::vector<double>& powerLadderHp();

struct PowerRange
{
    double minHp = 0.0; // 0 = not offered
    double maxHp = 0.0;
    bool contains(double hp) const { return minHp > 0.0 && hp >= minHp && hp <= maxHp; }
};

enum class Family { SixPulse, TwelvePulse, EighteenPulse, Matrix };
Family familyOfType(int type);

struct SeriesSpec
{
    int code = 0;
    const char* name = "";
    const char* fileBase = ""; // upper case; the file is <fileBase>.QLX1KU
    FrontEndDesign design;
    // Ranges per voltage class (index into kClassVoltagesV) and family.
    std::array<PowerRange, kClassCount> sixPulse{}, twelvePulse{}, eighteenPulse{}, matrix{};
    double integratedChokeFromHp = 0.0; // 0 = no model has one
    double integratedChokePct = 0.0;
    std::string (*modelNumber)(int classIndex, double hp, int type) = nullptr;

    const PowerRange& range(Family family, int classIndex) const;
    bool offers(int type, int classIndex, double hp) const;
    bool hasIntegratedChoke(double hp) const
    {
        return integratedChokeFromHp > 0.0 && hp >= integratedChokeFromHp;
    }
};

// The five series, in series-code order.
const std::vector<SeriesSpec>& driveSeries();
const SeriesSpec* seriesByCode(int code);

// Drive efficiency of every front end, used for the rated input power.
inline constexpr double kDriveEfficiency = 0.97;

// Rated input power of the drive for a motor of `hp`: the motor's shaft
// power over the motor's default efficiency and the drive's efficiency.
double ratedInputPowerW(double hp);

// Up to six supply short-circuit currents, A: geometric steps from
// max(3 kA, 10 x the rated current) to 100 kA, two significant digits.
std::vector<double> iscPointsA(double inputPowerW, int voltageV);

// Rating token of a model number: 1/4 HP "F25", 7.5 HP "7H5", 100 HP "100".
std::string ratingToken(double hp);

// A part of the catalog: one voltage class and/or one rating (0 = all).
struct Slice
{
    int voltageV = 0;
    double hp = 0.0;
    bool includes(int classVoltageV, double ratingHp) const
    {
        return (voltageV == 0 || voltageV == classVoltageV) && (hp == 0.0 || hp == ratingHp);
    }
};

// One database entry to write.
struct EntrySpec
{
    const SeriesSpec* series = nullptr;
    int classIndex = 0;
    double hp = 0.0;
    int type = 0;
    bool dcLink = false; // the model has an integrated DC-link choke
    double iscA = 0.0;
    double inputPowerW = 0.0;
    std::string model;
    Configuration simulated; // the reactors actually in circuit
    FrontEndDesign design;   // the series' design with the model's own choke
};

// The entries of a series in file order: voltage class, rating, type,
// short-circuit current.
std::vector<EntrySpec> seriesEntries(const SeriesSpec& series, const Slice& slice = {});

} // namespace quillon::drivedb
