#pragma once

#include "densesolver.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quillon::drivedb {

// The reference node: the star point of the supply.
inline constexpr int kGround = -1;

// A sinusoidal term of a supply EMF: amplitude * sin(order * w * t + phase).
struct SourceTerm
{
    int order = 1;
    double amplitudeV = 0.0;
    double phaseRad = 0.0;
};

// A piecewise-linear circuit of R-L branches (optionally driven by a supply EMF
// and by other node voltages, which models an ideal phase-shifting
// transformer), capacitors, resistors, current sources and diodes, integrated
// in time by modified nodal analysis.
//
// Integration: trapezoidal rule on a fixed time grid (Dommel's companion
// models). A diode that changes state inside a step is switched at the located
// instant (linear interpolation of its current or voltage, refined once by a
// secant step); the rest of that step is taken with the backward Euler rule,
// which removes the numerical oscillation the trapezoidal rule shows after a
// discontinuity ("critical damping adjustment", Marti & Lin, IEEE Trans. PWRD
// 4(3), 1989). Diodes are two-valued conductances with a forward voltage.
class PwlCircuit
{
public:
    PwlCircuit(int nodeCount, double frequencyHz);

    // A source EMF made of sinusoidal terms, referenced by branches.
    int addSource(std::vector<SourceTerm> terms);

    // Series R-L branch from node a to node b. Its current i (a -> b) obeys
    //   v_a - v_b + sum(c_m * v_m) + e(t) = R * i + L * di/dt
    // where the couplings c_m also draw c_m * i out of node m (an ideal,
    // lossless voltage-controlled source, i.e. an ideal transformer winding).
    int addBranch(int a, int b, double inductanceH, double resistanceOhm, int source = -1);
    void addBranchCoupling(int branch, int node, double coefficient);

    int addCapacitor(int a, int b, double capacitanceF, double initialVoltageV);
    void addResistor(int a, int b, double resistanceOhm);
    // A current source drawing `value` from node a into node b.
    int addCurrentSource(int a, int b);
    int addDiode(int anode, int cathode);

    void setDiodeModel(double onResistanceOhm, double offResistanceOhm, double forwardVoltageV);
    void setBranchCurrent(int branch, double currentA);
    void setDiodeConducting(int diode, bool on) { m_diodes[std::size_t(diode)].on = on; }
    void setCurrentSource(int index, double valueA)
    {
        m_currentSources[std::size_t(index)].value = valueA;
    }

    // Advances the circuit by one grid step. The first step after start-up is
    // a backward Euler step (the history of the trapezoidal rule is unknown).
    void step(double dtS);

    double time() const { return m_timeS; }
    double branchCurrent(int branch) const { return m_branches[std::size_t(branch)].current; }
    double capacitorVoltage(int cap) const { return m_capacitors[std::size_t(cap)].voltage; }
    double nodeVoltage(int node) const { return node < 0 ? 0.0 : m_v[std::size_t(node)]; }
    int diodeEvents() const { return m_events; }

private:
    enum class Method { Trapezoidal, BackwardEuler };

    struct Coupling
    {
        int node;
        double coefficient;
    };
    struct Branch
    {
        int a, b;
        double l, r;
        int source;
        std::vector<Coupling> couplings;
        double current = 0.0;
        double drive = 0.0; // v_a - v_b + sum(c_m v_m) + e at the last accepted instant
    };
    struct Capacitor
    {
        int a, b;
        double c;
        double voltage;
        double current = 0.0;
    };
    struct Resistor
    {
        int a, b;
        double g;
    };
    struct CurrentSource
    {
        int a, b;
        double value = 0.0;
    };
    struct Diode
    {
        int anode, cathode;
        bool on = false;
    };

    double sourceValue(int source, double t) const;
    double diodeVoltage(const Diode& d, const std::vector<double>& v) const;
    std::uint64_t diodeMask() const;
    double diodeMeasure(const Diode& d, const std::vector<double>& v) const;
    bool violates(const Diode& d, double measure) const;
    void buildMatrix(double h, Method m, std::vector<double>& a) const;
    void buildRhs(double h, Method m, double tEnd, std::vector<double>& rhs) const;
    const DenseSolver& solverFor(double h, Method m);
    void solve(double h, Method m, double tEnd, bool cacheable, std::vector<double>& v);
    void commit(double h, Method m, double tEnd, const std::vector<double>& v);

    int m_n;
    double m_omega;
    std::vector<std::vector<SourceTerm>> m_sources;
    std::vector<Branch> m_branches;
    std::vector<Capacitor> m_capacitors;
    std::vector<Resistor> m_resistors;
    std::vector<CurrentSource> m_currentSources;
    std::vector<Diode> m_diodes;
    double m_gOn = 1e3;
    double m_gOff = 1e-6;
    double m_vf = 0.0;
    double m_offTolerance = 1e-6;

    double m_timeS = 0.0;
    bool m_started = false;
    int m_events = 0;
    std::vector<double> m_v;
    double m_cachedStep = 0.0;
    std::unordered_map<std::uint64_t, DenseSolver> m_cache;
    DenseSolver m_scratch;
    std::vector<double> m_matrix;
    std::vector<double> m_trial;
    std::vector<double> m_part;
    std::vector<int> m_flipped;
    std::vector<double> m_alpha;
    std::int64_t m_stepIndex = 0;
};

} // namespace quillon::drivedb
