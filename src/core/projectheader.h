#pragma once

#include <QString>

#include <cstdint>

namespace quillon {

// Maximum lengths of the header texts; longer input is cut.
namespace HeaderLength {
inline constexpr int ProjectName = 45;
inline constexpr int Contact = 45;
inline constexpr int Company = 45;
inline constexpr int Title = 25;
inline constexpr int Address = 45;
inline constexpr int City = 45;
inline constexpr int State = 2;
inline constexpr int Zip = 20;
inline constexpr int Country = 45;
inline constexpr int TelArea = 3;
inline constexpr int TelNumber = 25;
inline constexpr int FaxNumber = 25;
inline constexpr int Email = 45;
inline constexpr int UtilityName = 45;
} // namespace HeaderLength

// The customer texts, the transformer data and the pre-existing load of a
// project. The current header is filled from the input fields; the image is
// what the project reader filled, before it goes to the fields.
struct ProjectHeader
{
    QString projectName;
    QString contact;
    QString company;
    QString title;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString country;
    QString telArea;
    QString telNumber;
    QString faxNumber;
    QString email;
    std::int32_t projectType = -1; // -1 = not read
    QString utilityName;

    float utilityKva = 0.0f;
    float utilitySecondaryV = 0.0f;
    float utilityImpedancePct = 0.0f;
    float utilityShortCircuitA = 0.0f;
    float serviceKva = 0.0f;
    float serviceSecondaryV = 0.0f;
    float serviceImpedancePct = 0.0f;
    float serviceShortCircuitA = 0.0f;
    float sourceFrequencyHz = 0.0f;
    std::int32_t transformerDataMode = 0; // 0 = kVA, V, %Z; 1 = V, %Z, short-circuit current

    float preExistingVthdPct = 0.0f;
    float preExistingIthdPct = 0.0f;
    float preExistingRmsCurrentA = 0.0f;
    double autoLoadLevelPct = 80.0;
};

// The working supply values the calculation uses.
struct SupplyData
{
    float utilityKva = 0.0f;
    float utilitySecondaryV = 0.0f;
    float utilityImpedancePct = 0.0f;
    float utilityShortCircuitA = 0.0f;
    float serviceKva = 0.0f;
    float serviceSecondaryV = 0.0f;
    float serviceImpedancePct = 0.0f;
    float serviceShortCircuitA = 0.0f;
    float sourceFrequencyHz = 0.0f;
    double autoLoadLevelPct = 0.0; // automatic transformer load level, read with the supply fields
};

} // namespace quillon
