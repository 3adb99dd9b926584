#pragma once

#include <array>

namespace quillon {

// Harmonic orders run 1..50; order 1 is the fundamental. Arrays are indexed
// by order, so element 0 is unused and always 0.
inline constexpr int kMaxOrder = 50;

using HarmonicArray = std::array<float, kMaxOrder + 1>;
using HarmonicArrayD = std::array<double, kMaxOrder + 1>;

// Order 1 = 100 %, orders 2..50 = 0.
inline void resetSpectrum(HarmonicArray& spectrum)
{
    spectrum.fill(0.0f);
    spectrum[1] = 100.0f;
}

inline HarmonicArray defaultSpectrum()
{
    HarmonicArray spectrum{};
    resetSpectrum(spectrum);
    return spectrum;
}

} // namespace quillon
