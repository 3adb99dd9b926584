#pragma once

#include "core/messagesink.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quillon {

// One numeric input: its current value, range, display resolution and the
// field it is bound to.
struct ParameterDefinition
{
    std::uint16_t number = 0;      // 1-based
    char fieldLetter = 'A';        // first character of the bound field's name
    char fieldGroup = '1';         // second character of the bound field's name
    std::uint16_t linkNumber = 0;  // finds the bound field: 1 -> A101 ... 20 -> A120
    QString firstText;             // at most 38 characters; read by nothing
    QString secondText;            // at most 10 characters; read by nothing
    float value = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float resolution = 1.0f;       // 1, 10, 100, 1000 or 10000: 0..4 decimals
    std::uint8_t editType = 0;     // 0 = numeric text field
    std::uint8_t flag = 1;         // read by nothing
};

// The numeric inputs of the supply, system and limit pages, by number.
struct ParameterList
{
    static constexpr int kCapacity = 300;

    std::array<ParameterDefinition, kCapacity + 1> entries{}; // 1-based
    std::int32_t definedCount = 0;
    std::int32_t ParameterCount = 0; // parameters in use (20)
    bool tableDefined = false;

    ParameterDefinition& operator[](int number) { return entries[std::size_t(number)]; }
    const ParameterDefinition& operator[](int number) const { return entries[std::size_t(number)]; }
    float value(int number) const { return entries[std::size_t(number)].value; }
};

// Parameter numbers, named after their quantity.
namespace Param {
inline constexpr int UtilityKva = 1;
inline constexpr int UtilitySecondaryV = 2;
inline constexpr int UtilityImpedancePct = 3;
inline constexpr int UtilityShortCircuit = 4;
inline constexpr int ServiceKva = 5;
inline constexpr int ServiceSecondaryV = 6;
inline constexpr int ServiceImpedancePct = 7;
inline constexpr int ServiceShortCircuit = 8;
inline constexpr int MotorPower = 9;
inline constexpr int SystemCount = 10;
inline constexpr int SourceFrequency = 11;
inline constexpr int Efficiency = 12;
inline constexpr int Unused13 = 13;
inline constexpr int PreExistingVthd = 14;
inline constexpr int PreExistingIthd = 15;
inline constexpr int PreExistingRmsCurrent = 16;
inline constexpr int SinglePreExistingVthd = 17;
inline constexpr int SinglePreExistingIthd = 18;
inline constexpr int SinglePreExistingRmsCurrent = 19;
inline constexpr int AutoLoadLevel = 20;
inline constexpr int Count = 20;
} // namespace Param

// Appends a definition after checking it. A failed check is a programming
// error of the table: the message is shown, the program is ended through the
// sink, and the result is false.
bool DefineParameter(ParameterList& list, MessageSink& sink, int number, char letter,
                     char group, int linkNumber, const QString& firstText,
                     const QString& secondText, double defaultValue, double minimum,
                     double maximum, double resolution, int editType, int flag);

// Defines the 20 parameters in order, once per run.
void DefineParameterTable(ParameterList& list, MessageSink& sink, double defaultAutoLoadLevel);

// Decimals shown in a field, from the resolution: r <= 1 -> 0, <= 10 -> 1,
// <= 100 -> 2, <= 1000 -> 3, larger -> 4.
int fieldDecimals(float resolution);

// Decimals of the range correction, from the exact resolution: 10000 -> 4,
// 1000 -> 3, 100 -> 2, 10 -> 1, anything else -> 0.
int rangeCheckDecimals(float resolution);

// True when any value of the pre-existing system at PCC2 (RMS current,
// voltage THD, current THD) rounds to a non-zero integer.
bool PreExistingSystemGiven(const ParameterList& list);

} // namespace quillon
