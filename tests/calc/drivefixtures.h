#pragma once

// Drive database entries built in code for the drive selection tests and
// benchmarks.

#include "core/inverterrec.h"

#include <QString>

#include <cstdint>
#include <random>
#include <vector>

namespace quillon::testing {

struct DriveRow
{
    std::int32_t series = 1;
    std::int32_t type = 1;
    float powerHp = 10.0f;
    float voltageV = 460.0f;
    float iscRatedA = 20000.0f;
    spectrum_type spectrum = spectrum_type::Current;
    bool dcLink = false;
    QString model{};
    float fifthPct = 30.0f; // order 5, to tell entries apart
};

inline INVERTER_REC makeDrive(const DriveRow& row)
{
    INVERTER_REC drive;
    drive.InverterSeries = row.series;
    drive.SID = row.type;
    drive.HP = row.powerHp;
    drive.Voltage = row.voltageV;
    drive.ISC_RATED = row.iscRatedA;
    drive.SPECTRUM = row.spectrum;
    drive.DCLINK = row.dcLink;
    drive.PN = row.model;
    drive.ITHD_ARR[5] = row.fifthPct;
    drive.ITHD_ARR[7] = row.fifthPct / 2;
    return drive;
}

// A database with element 0 unused and the entries at 1..n.
inline std::vector<INVERTER_REC> makeDatabase(const std::vector<DriveRow>& rows)
{
    std::vector<INVERTER_REC> database(1);
    for (const DriveRow& row : rows)
        database.push_back(makeDrive(row));
    return database;
}

// `count` entries drawn with a fixed seed: all series and types (some out of
// range), voltages around every band edge and outside the bands, standard
// ratings and odd powers (some that only meet at 2 decimals), repeated
// ratings with several short-circuit currents, both spectrum types.
inline std::vector<INVERTER_REC> makeRandomDatabase(int count, std::uint32_t seed)
{
    static const float kVoltages[] = {199.4f, 199.5f, 200, 208,    230, 240, 240.5f,
                                      240.6f, 380,    400, 415,    460, 480, 480.6f,
                                      500,    575,    600, 600.5f, 690};
    static const float kRatings[] = {0.5f, 1,   1.5f, 2,   3,   5,   7.5f, 10,  15,   20,
                                     25,   30,  40,   50,  60,  75,  100,  125, 150,  200,
                                     250,  300, 350,  400, 500, 600, 700,  800, 1000, 1500};
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    std::vector<INVERTER_REC> database(1);
    database.reserve(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        DriveRow row;
        row.series = pick(8) - 1; // -1..6
        row.type = pick(16) - 1;  // -1..14
        row.voltageV = kVoltages[pick(int(std::size(kVoltages)))];
        const int powerKind = pick(10);
        if (powerKind < 7)
            row.powerHp = kRatings[pick(int(std::size(kRatings)))];
        else if (powerKind < 9)
            row.powerHp = float(pick(200000) + 10) / 100.0f; // 0.10 .. 2000.09
        else
            row.powerHp = float(pick(2000000) + 100) / 1000.0f; // 3 decimals
        row.iscRatedA = float(5000 * (1 + pick(12)));
        row.spectrum = pick(4) == 0 ? spectrum_type::Voltage : spectrum_type::Current;
        row.dcLink = pick(3) == 0;
        row.model = QStringLiteral("M%1").arg(i);
        row.fifthPct = float(pick(600)) / 10.0f;
        database.push_back(makeDrive(row));
    }
    return database;
}

} // namespace quillon::testing
