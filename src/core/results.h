#pragma once

#include "core/harmonics.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quillon {

// The electrical quantities of the two transformers, derived from the supply
// data. Single precision, as every figure the results pages show.
struct DerivedSupply
{
    float UtilityRatedCurrent = 0.0f; // A, rated secondary current of the utility transformer
    float UtilityIsc = 0.0f;          // A, short-circuit current at PCC1
    float UtilityInductance = 0.0f;   // uH per phase, the utility transformer
    float UserRatedCurrent = 0.0f;    // A, rated secondary current of the user transformer
    float UserIsc = 0.0f;             // A, short-circuit current at PCC2
    float UserInductance = 0.0f;      // uH per phase, the user transformer
    float VoltageRatio = 0.0f;        // V2 / V1
    std::int32_t FrequencyHz = 0;     // the whole-number frequency the inductances were derived for
};

// IEC 61000-3-12 current-emission limits for one Rsce, percent of the fundamental.
struct IecLimitSet
{
    float ThdLimit = 0.0f;
    float PwhdLimit = 0.0f;
    float I5Limit = 0.0f;
    float I7Limit = 0.0f;
    float I11Limit = 0.0f;
    float I13Limit = 0.0f;
};

// The individual-order current test of IEEE 519-2014 Table 2, reported beside
// the verdicts (it does not change them).
struct IndividualOrderTest
{
    bool Ok = false;
    std::int32_t FailCount = 0;         // orders above their limit
    std::int32_t FirstFailingOrder = 0; // 0 when none fails
    HarmonicArray LimitPct{};           // limit by order, percent of the fundamental
};

// What one point was judged against and with which values.
struct PointCompliance
{
    std::int32_t Band = 0;                // Isc/IL band 2..6
    float TddLimit = 0.0f;                // percent, by band
    float BusVoltageLimit = 0.0f;         // percent, the Special column's voltage limit
    double JudgedCurrentDistortion = 0.0; // the current distortion as compared (one decimal)
    double JudgedVoltageThd = 0.0;        // the voltage THD as compared
    IecLimitSet Iec;                      // IEC limits for Rsce = Isc/IL
    double IecPwhd = 0.0;                 // weighted partial sum of orders 14..40
    std::int32_t IecExceedCount = 0;      // IEC values above their limit
    IndividualOrderTest IndividualOrders;
};

// The per-order results at one point of common coupling.
struct PccResult
{
    HarmonicArray CurrentA{};    // A per phase, [1] = fundamental
    HarmonicArray CurrentPct{};  // percent of the fundamental current
    HarmonicArray WeightedPct{}; // h * CurrentPct[h]^2, terms of the IEC weighted partial sum
    HarmonicArray VoltageV{};    // phase volts, [1] = line voltage / sqrt(3)
    HarmonicArray VoltagePct{};  // percent of the fundamental phase voltage
    HarmonicArray KTermNum{};    // (h * CurrentA[h] / CurrentA[1])^2
    HarmonicArray KTermDen{};    // (CurrentA[h] / CurrentA[1])^2
    float FundamentalA = 0.0f;
    float HarmonicA = 0.0f;      // RMS of orders 2..50
    float RmsA = 0.0f;           // RMS of orders 1..50
    float CurrentThd = 0.0f;     // percent; the TDD in the project totals
    float VoltageThd = 0.0f;     // percent
    float IscOverIl = 0.0f;
    float KFactor = 0.0f;
    bool SpecialOk = false;      // "IEEE-519 (2014)" column
    bool GeneralOk = false;
    bool DedicatedOk = false;
    bool IecOk = false;
    PointCompliance Compliance;
};

// The contribution of the system calculated last.
struct SystemContribution
{
    PccResult Pcc1;
    PccResult Pcc2;
};

// All systems and the pre-existing system together. The displayed (and judged)
// voltage THD of a point includes the pre-existing system; VoltageThd of the
// points holds the systems alone.
struct ProjectTotals
{
    PccResult Pcc1;
    PccResult Pcc2;
    float Pcc1DisplayedVoltageThd = 0.0f;
    float Pcc2DisplayedVoltageThd = 0.0f;
};

// A non-linear load already connected at PCC2, from its measured values.
struct PreExistingSystem
{
    double RmsCurrent = 0.0;         // A
    double CurrentThd = 0.0;         // percent of its own current
    double VoltageThd = 0.0;         // percent at PCC2
    double HarmonicCurrent = 0.0;    // A
    double FundamentalCurrent = 0.0; // A
    double Kw = 0.0;
    double Hp = 0.0;
};

// Loading of one transformer with harmonic derating.
struct TransformerLoading
{
    float Pec = 0.0f;         // eddy-current loss factor
    float LoadKFactor = 0.0f; // K-factor of the project current at its point
    float Derating = 0.0f;
    float MaxCurrent = 0.0f;  // A
    float LoadPct = 0.0f;     // one decimal
    bool Overloaded = false;  // LoadPct above 100: the load indication blinks
    QString LoadText;         // "Load: (12.3 %)"
};

inline constexpr int kSystemCategoryCount = 4; // linear, 6, 12 and 18 pulse have aggregates

// Number of systems and installed power of one system category.
struct SystemsAggregate
{
    std::int32_t SystemCount = 0; // sum of NSY
    float Power = 0.0f;           // kW or HP, as the project's power unit
};

// Every result of the calculation, overwritten by each calculation.
struct CalcResults
{
    DerivedSupply Derived;
    SystemContribution System;
    QString SystemTypeDescription; // type text of the system calculated last
    ProjectTotals Project;
    PreExistingSystem PreExisting;

    // Voltage THD limits in percent: the bus-voltage limit of each point
    // follows its voltage at every calculation; the other two are fixed.
    float Pcc1VoltageLimit = 0.0f;
    float Pcc2VoltageLimit = 0.0f;
    float GeneralVoltageLimit = 5.0f;
    float DedicatedVoltageLimit = 2.5f;

    std::array<float, 14> ApplicationPower{}; // by application type, kW or HP
    float TotalLoad = 0.0f;                   // systems and pre-existing system, kW or HP

    TransformerLoading UtilityLoading; // PCC1
    TransformerLoading UserLoading;    // PCC2
    QString TransformerErrorText;

    std::array<SystemsAggregate, kSystemCategoryCount> Aggregates{};

    // Outcome of the latest calculations, for callers and tests: a single-system
    // calculation that stopped on a numeric failure, a project calculation that
    // failed ("Calculation Error Code: 0001").
    bool SystemCalculationStopped = false;
    bool ProjectCalculationFailed = false;
};

} // namespace quillon
