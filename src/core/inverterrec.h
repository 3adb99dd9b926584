#pragma once

#include "core/harmonics.h"

#include <QString>

#include <cstdint>

namespace quillon {

// What ITHD_ARR of a drive entry holds.
enum class spectrum_type : std::uint8_t { Current, Voltage };

// One drive database entry. Filled only by the drive database reader; read by
// drive selection. Widths follow the database: singles for the measured
// values, int32 for the codes.
struct INVERTER_REC
{
    std::int32_t InverterSeries = 0; // series code, as SystemRecord::IID
    std::int32_t SID = 0;            // application type, as SystemRecord::ATP (0..13)
    float HP = 0.0f;                 // rated motor power, HP
    float Voltage = 0.0f;            // rated supply voltage, V
    float ISC_RATED = 0.0f;          // supply short-circuit current this spectrum applies to, A
    std::int32_t BASE_FREQ = 60;     // supply frequency, Hz
    bool DCLINK = false;             // integrated DC-link reactor
    spectrum_type SPECTRUM = spectrum_type::Current;
    HarmonicArray ITHD_ARR = defaultSpectrum(); // percent of the fundamental, by order
    QString PN;                      // model / catalog number

    // The state before each [DRIVE-START] block is parsed.
    void clear() { *this = INVERTER_REC{}; }
};

} // namespace quillon
