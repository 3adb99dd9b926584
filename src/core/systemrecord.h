#pragma once

#include "core/harmonics.h"

#include <QString>

#include <cstdint>

namespace quillon {

// Drive series codes (SystemRecord::IID, INVERTER_REC::InverterSeries).
enum SeriesCode : std::int32_t {
    kSeriesLinearLoad = 0,
    kSeriesTalven = 1,
    kSeriesMorvik = 2,
    kSeriesSerrin = 3, // matrix converters
    kSeriesDunmar = 4,
    kSeriesHolvek = 5,
};

// Application types (SystemRecord::ATP, INVERTER_REC::SID).
enum ApplicationType : std::int32_t {
    kAtpLinearLoad = 0,
    kAtp6PulseNoReactor = 1,
    kAtp6PulseDc3 = 2,
    kAtp6PulseDc5 = 3,
    kAtp6PulseAc3 = 4,
    kAtp6PulseDc3Ac3 = 5,
    kAtp6PulseDc5Ac3 = 6,
    kAtp6PulseAc5 = 7,
    kAtp6PulseDc3Ac5 = 8,
    kAtp6PulseDc5Ac5 = 9,
    kAtp12PulseAc3 = 10,
    kAtp18Pulse = 11,
    kAtp12Pulse = 12,
    kAtpMatrix = 13,
};
inline constexpr int kMaxApplicationType = 13;

inline constexpr int kCatalogLength = 20;
inline constexpr int kSystemNameLength = 45;

// One system of the project: a drive system or a linear load.
struct SystemRecord
{
    std::int32_t IID = 0;        // drive series code, 0 = linear load
    std::int32_t AutoLoad = 0;   // 1 for the automatically added load system
    QString Catalog;             // catalog number of the selected drive, at most 20 characters
    QString APP;                 // system name, at most 45 characters
    std::int32_t ATP = 0;        // application type
    float MHP = 0.0f;            // motor power, always HP
    float MotorKW = 0.0f;        // MHP * 0.746
    float MEF = 0.0f;            // motor efficiency; power factor of a linear load
    double AutoLoadRef = 0.0;    // 100 in the automatic load system, else 0
    std::uint16_t NSY = 0;       // number of identical systems
    std::uint8_t DcLinkChoke = 0; // integrated DC-link reactor of the selected drive
    HarmonicArray Spectrum = defaultSpectrum();   // current, percent of fundamental
    HarmonicArray VoltageSpectrum{}; // voltage, percent of fundamental; all 0 when none
    std::uint8_t Defined = 0;    // 1 once (re)defined from the input pages

    // The start-up state of a table element.
    void clear() { *this = SystemRecord{}; }
};

} // namespace quillon
