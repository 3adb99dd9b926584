#pragma once

// Program states, supplies and systems built in code for the calculation tests.

#include "calc/autoload.h"
#include "calc/calcinputs.h"
#include "calc/recalculate.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/units.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace quillon::testing {

// A fresh program state with its start-up defaults.
inline std::unique_ptr<GlobalState> freshState()
{
    auto state = std::make_unique<GlobalState>();
    StartupEnvironment environment;
    environment.programFolder = QStringLiteral("/opt/quillon");
    environment.tempFolder = QStringLiteral("/tmp/quillon-test");
    ApplyStartupDefaults(*state, environment);
    return state;
}

// Utility transformer 50000 kVA, 13800 V, 8 %Z; user transformer 1000 kVA,
// 480 V, 5.75 %Z; 60 Hz; automatic load level 80 %.
inline CalcInputs standardInputs()
{
    CalcInputs in;
    SupplyData& s = in.supply;
    s.utilityKva = 50000.0f;
    s.utilitySecondaryV = 13800.0f;
    s.utilityImpedancePct = 8.0f;
    s.utilityShortCircuitA = 10000.0f;
    s.serviceKva = 1000.0f;
    s.serviceSecondaryV = 480.0f;
    s.serviceImpedancePct = 5.75f;
    s.serviceShortCircuitA = 10000.0f;
    s.sourceFrequencyHz = 60.0f;
    s.autoLoadLevelPct = 80.0;
    return in;
}

// A six-pulse drive spectrum without reactors (percent of the fundamental).
inline HarmonicArray sixPulseSpectrum()
{
    HarmonicArray spectrum = defaultSpectrum();
    const std::pair<int, float> orders[] = {{5, 30.0f},  {7, 12.0f}, {11, 7.0f}, {13, 5.0f},
                                            {17, 3.0f},  {19, 2.5f}, {23, 1.5f}, {25, 1.2f},
                                            {29, 0.8f},  {31, 0.7f}, {35, 0.5f}, {37, 0.4f}};
    for (const auto& [h, pct] : orders)
        spectrum[std::size_t(h)] = pct;
    return spectrum;
}

inline SystemRecord driveSystem(float motorKw, float efficiency, int units,
                                const HarmonicArray& spectrum = sixPulseSpectrum(),
                                std::int32_t applicationType = kAtp6PulseNoReactor)
{
    SystemRecord s;
    s.IID = kSeriesDunmar;
    s.ATP = applicationType;
    s.APP = QStringLiteral("Drive");
    s.MotorKW = motorKw;
    s.MHP = float(KwToHp(double(motorKw)));
    s.MEF = efficiency;
    s.NSY = std::uint16_t(units);
    s.Spectrum = spectrum;
    s.Defined = 1;
    return s;
}

inline SystemRecord linearLoad(float powerKw, float powerFactor, int units = 1)
{
    SystemRecord s;
    s.IID = kSeriesLinearLoad;
    s.ATP = kAtpLinearLoad;
    s.APP = QStringLiteral("Linear");
    s.MotorKW = powerKw;
    s.MHP = float(KwToHp(double(powerKw)));
    s.MEF = powerFactor;
    s.NSY = std::uint16_t(units);
    s.Defined = 1;
    return s;
}

// Appends a system to the table; returns its index.
inline int addSystem(GlobalState& state, const SystemRecord& system)
{
    ++state.SystemCount;
    state.SystemTable[std::size_t(state.SystemCount)] = system;
    return state.SystemCount;
}

// Relative comparison for figures computed in single precision.
inline bool near(double actual, double expected, double relative = 1e-5)
{
    return std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected));
}

// A sink that keeps the messages; a test checks it holds only what it expects.
using Messages = RecordingMessageSink;

// True when every value a result holds is a finite number.
inline bool allFinite(const PccResult& r)
{
    for (const HarmonicArray* a : {&r.CurrentA, &r.CurrentPct, &r.WeightedPct, &r.VoltageV,
                                   &r.VoltagePct, &r.KTermNum, &r.KTermDen}) {
        for (float v : *a) {
            if (!std::isfinite(v))
                return false;
        }
    }
    for (float v : {r.FundamentalA, r.HarmonicA, r.RmsA, r.CurrentThd, r.VoltageThd, r.IscOverIl,
                    r.KFactor}) {
        if (!std::isfinite(v))
            return false;
    }
    return std::isfinite(r.Compliance.IecPwhd);
}

// The systems list reduced to the table: removal compacts it, the full
// recalculation runs with fixed inputs, clearing the box runs the page-change
// maintenance and a recalculation as the check box's click handling does.
class TableHost : public AutoLoadHost
{
public:
    TableHost(GlobalState& state, const CalcInputs& inputs, RecordingMessageSink& sink)
        : m_state(state), m_inputs(inputs), m_sink(sink)
    {
    }

    void removeSystemSilently(int index) override
    {
        removed.append(index);
        for (int k = index + 1; k <= m_state.SystemCount; ++k)
            m_state.SystemTable[std::size_t(k - 1)] = m_state.SystemTable[std::size_t(k)];
        if (m_state.AutoLoadSystem > index)
            --m_state.AutoLoadSystem;
        --m_state.SystemCount;
        if (m_state.CurrentSystem > m_state.SystemCount)
            m_state.CurrentSystem = m_state.SystemCount;
    }
    void autoLoadSystemAppended(int index) override { appended.append(index); }
    void recalculateAll() override
    {
        ++recalculations;
        RecalculateResults(m_state, m_inputs, m_sink, *this);
    }
    void autoLoadSwitchedOff() override
    {
        ++switchedOff;
        AutoLoadPageChange(m_state, m_inputs, m_sink, *this);
        recalculateAll();
    }

    QList<int> removed;
    QList<int> appended;
    int recalculations = 0;
    int switchedOff = 0;

private:
    GlobalState& m_state;
    CalcInputs m_inputs;
    RecordingMessageSink& m_sink;
};

} // namespace quillon::testing
