#pragma once

#include "core/harmonics.h"

#include <array>
#include <cstdint>

namespace quillon {

inline constexpr int kMaxDriveCandidates = 6;

// Up to six drive database entries of one spectrum type that match a system,
// with their short-circuit ratings and spectra. Slots are 1-based.
struct CandidateTable
{
    std::int32_t count = 0;
    std::int32_t lastFound = 0; // DriveDatabase index of the last one found
    std::array<std::int32_t, kMaxDriveCandidates + 1> driveIndex{};
    std::array<float, kMaxDriveCandidates + 1> iscRated{};
    std::array<HarmonicArray, kMaxDriveCandidates + 1> spectrum{};

    void clear() { *this = CandidateTable{}; }
};

struct DriveCandidates
{
    CandidateTable current;
    CandidateTable voltage;

    void clear()
    {
        current.clear();
        voltage.clear();
    }
};

} // namespace quillon
