#include "pwlcircuit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace quillon::drivedb {

namespace {

// A node-incidence vector: the KCL rows a two-terminal element touches.
struct Incidence
{
    int nodes[2 + 6];
    double coef[2 + 6];
    int count = 0;

    void add(int node, double c)
    {
        if (node < 0)
            return;
        nodes[count] = node;
        coef[count] = c;
        ++count;
    }
    double dot(const std::vector<double>& v) const
    {
        double s = 0.0;
        for (int i = 0; i < count; ++i)
            s += coef[i] * v[std::size_t(nodes[i])];
        return s;
    }
};

// A += g * w * w^T
void stamp(std::vector<double>& a, int n, const Incidence& w, double g)
{
    for (int i = 0; i < w.count; ++i)
        for (int j = 0; j < w.count; ++j)
            a[std::size_t(w.nodes[i] * n + w.nodes[j])] += g * w.coef[i] * w.coef[j];
}

// rhs -= w * s
void inject(std::vector<double>& rhs, const Incidence& w, double s)
{
    for (int i = 0; i < w.count; ++i)
        rhs[std::size_t(w.nodes[i])] -= w.coef[i] * s;
}

template <class Couplings> Incidence branchIncidence(int a, int b, const Couplings& couplings)
{
    Incidence w;
    w.add(a, 1.0);
    w.add(b, -1.0);
    for (const auto& c : couplings)
        w.add(c.node, c.coefficient);
    return w;
}

Incidence twoTerminal(int a, int b)
{
    Incidence w;
    w.add(a, 1.0);
    w.add(b, -1.0);
    return w;
}

// Sub-steps shorter than this fraction of the grid step are not taken: the
// companion conductances would make the node equations singular.
constexpr double kMinSubStep = 1e-3;

} // namespace

PwlCircuit::PwlCircuit(int nodeCount, double frequencyHz)
    : m_n(nodeCount), m_omega(2.0 * std::numbers::pi * frequencyHz),
      m_v(std::size_t(nodeCount), 0.0)
{
}

int PwlCircuit::addSource(std::vector<SourceTerm> terms)
{
    m_sources.push_back(std::move(terms));
    return int(m_sources.size()) - 1;
}

int PwlCircuit::addBranch(int a, int b, double inductanceH, double resistanceOhm, int source)
{
    m_branches.push_back(Branch{a, b, inductanceH, resistanceOhm, source, {}});
    return int(m_branches.size()) - 1;
}

void PwlCircuit::addBranchCoupling(int branch, int node, double coefficient)
{
    m_branches[std::size_t(branch)].couplings.push_back(Coupling{node, coefficient});
}

int PwlCircuit::addCapacitor(int a, int b, double capacitanceF, double initialVoltageV)
{
    m_capacitors.push_back(Capacitor{a, b, capacitanceF, initialVoltageV});
    return int(m_capacitors.size()) - 1;
}

void PwlCircuit::addResistor(int a, int b, double resistanceOhm)
{
    m_resistors.push_back(Resistor{a, b, 1.0 / resistanceOhm});
}

int PwlCircuit::addCurrentSource(int a, int b)
{
    m_currentSources.push_back(CurrentSource{a, b});
    return int(m_currentSources.size()) - 1;
}

int PwlCircuit::addDiode(int anode, int cathode)
{
    m_diodes.push_back(Diode{anode, cathode});
    return int(m_diodes.size()) - 1;
}

void PwlCircuit::setDiodeModel(double onResistanceOhm, double offResistanceOhm,
                               double forwardVoltageV)
{
    m_gOn = 1.0 / onResistanceOhm;
    m_gOff = 1.0 / offResistanceOhm;
    m_vf = forwardVoltageV;
    m_cache.clear();
}

void PwlCircuit::setBranchCurrent(int branch, double currentA)
{
    m_branches[std::size_t(branch)].current = currentA;
}

double PwlCircuit::sourceValue(int source, double t) const
{
    if (source < 0)
        return 0.0;
    // w t is taken per order so that every term sees the same time base.
    double e = 0.0;
    for (const SourceTerm& term : m_sources[std::size_t(source)])
        e += term.amplitudeV * std::sin(double(term.order) * m_omega * t + term.phaseRad);
    return e;
}

double PwlCircuit::diodeVoltage(const Diode& d, const std::vector<double>& v) const
{
    const double va = d.anode < 0 ? 0.0 : v[std::size_t(d.anode)];
    const double vk = d.cathode < 0 ? 0.0 : v[std::size_t(d.cathode)];
    return va - vk;
}

std::uint64_t PwlCircuit::diodeMask() const
{
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < m_diodes.size(); ++i)
        if (m_diodes[i].on)
            mask |= std::uint64_t(1) << i;
    return mask;
}

// Companion conductances (Dommel): for a series R-L branch
//   trapezoidal:    G = (h/2) / (L + R h/2)
//   backward Euler: G = h / (L + R h)
// and for a capacitor G = 2C/h (trapezoidal) or C/h (backward Euler).
void PwlCircuit::buildMatrix(double h, Method m, std::vector<double>& a) const
{
    a.assign(std::size_t(m_n * m_n), 0.0);
    const bool trap = m == Method::Trapezoidal;
    for (const Branch& br : m_branches) {
        const double g = trap ? (h / 2) / (br.l + br.r * h / 2) : h / (br.l + br.r * h);
        stamp(a, m_n, branchIncidence(br.a, br.b, br.couplings), g);
    }
    for (const Capacitor& c : m_capacitors)
        stamp(a, m_n, twoTerminal(c.a, c.b), trap ? 2 * c.c / h : c.c / h);
    for (const Resistor& r : m_resistors)
        stamp(a, m_n, twoTerminal(r.a, r.b), r.g);
    for (const Diode& d : m_diodes)
        stamp(a, m_n, twoTerminal(d.anode, d.cathode), d.on ? m_gOn : m_gOff);
}

// History sources of the companion models:
//   branch, trapezoidal:    i' = G u' + G u + b i,  b = (L - R h/2) / (L + R h/2)
//   branch, backward Euler: i' = G u' + L i / (L + R h)
//   capacitor, trapezoidal: i' = G u' - G u - i;  backward Euler: i' = G u' - G u
// (u the element voltage, primes at the end of the step).
void PwlCircuit::buildRhs(double h, Method m, double tEnd, std::vector<double>& rhs) const
{
    rhs.assign(std::size_t(m_n), 0.0);
    const bool trap = m == Method::Trapezoidal;
    for (const Branch& br : m_branches) {
        const Incidence w = branchIncidence(br.a, br.b, br.couplings);
        double g, j;
        if (trap) {
            const double den = br.l + br.r * h / 2;
            g = (h / 2) / den;
            j = g * br.drive + (br.l - br.r * h / 2) / den * br.current;
        } else {
            const double den = br.l + br.r * h;
            g = h / den;
            j = br.l / den * br.current;
        }
        inject(rhs, w, g * sourceValue(br.source, tEnd) + j);
    }
    for (const Capacitor& c : m_capacitors) {
        const double g = trap ? 2 * c.c / h : c.c / h;
        const double j = trap ? -g * c.voltage - c.current : -g * c.voltage;
        inject(rhs, twoTerminal(c.a, c.b), j);
    }
    for (const CurrentSource& s : m_currentSources)
        inject(rhs, twoTerminal(s.a, s.b), s.value);
    for (const Diode& d : m_diodes)
        if (d.on)
            inject(rhs, twoTerminal(d.anode, d.cathode), -m_gOn * m_vf);
}

const DenseSolver& PwlCircuit::solverFor(double h, Method m)
{
    buildMatrix(h, m, m_matrix);
    m_scratch.factorize(m_matrix, m_n);
    return m_scratch;
}

void PwlCircuit::solve(double h, Method m, double tEnd, bool cacheable, std::vector<double>& v)
{
    buildRhs(h, m, tEnd, v);
    if (!cacheable) {
        solverFor(h, m).solve(v);
        return;
    }
    const std::uint64_t key = diodeMask();
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        buildMatrix(h, m, m_matrix);
        DenseSolver solver;
        solver.factorize(m_matrix, m_n);
        it = m_cache.emplace(key, std::move(solver)).first;
    }
    it->second.solve(v);
}

void PwlCircuit::commit(double h, Method m, double tEnd, const std::vector<double>& v)
{
    const bool trap = m == Method::Trapezoidal;
    for (Branch& br : m_branches) {
        const double u =
            branchIncidence(br.a, br.b, br.couplings).dot(v) + sourceValue(br.source, tEnd);
        if (trap) {
            const double den = br.l + br.r * h / 2;
            const double g = (h / 2) / den;
            br.current = g * u + g * br.drive + (br.l - br.r * h / 2) / den * br.current;
        } else {
            const double den = br.l + br.r * h;
            br.current = h / den * u + br.l / den * br.current;
        }
        br.drive = u;
    }
    for (Capacitor& c : m_capacitors) {
        const double u = twoTerminal(c.a, c.b).dot(v);
        if (trap) {
            const double g = 2 * c.c / h;
            c.current = g * (u - c.voltage) - c.current;
        } else {
            c.current = c.c / h * (u - c.voltage);
        }
        c.voltage = u;
    }
    m_v = v;
    m_timeS = tEnd;
}

// The quantity whose sign change is a diode event: the current of a
// conducting diode, the forward voltage excess of a blocking one.
double PwlCircuit::diodeMeasure(const Diode& d, const std::vector<double>& v) const
{
    const double vak = diodeVoltage(d, v);
    return d.on ? m_gOn * (vak - m_vf) : vak - m_vf;
}

bool PwlCircuit::violates(const Diode& d, double measure) const
{
    return d.on ? measure < 0.0 : measure > m_offTolerance;
}

void PwlCircuit::step(double dtS)
{
    if (dtS != m_cachedStep) {
        m_cache.clear();
        m_cachedStep = dtS;
    }
    const std::size_t nd = m_diodes.size();
    m_flipped.assign(nd, 0);
    m_alpha.assign(nd, 2.0);
    Method method = m_started ? Method::Trapezoidal : Method::BackwardEuler;
    m_started = true;
    const double tGrid = double(m_stepIndex + 1) * dtS;
    double remaining = dtS;
    for (int guard = 0;; ++guard) {
        const bool full = remaining == dtS && method == Method::Trapezoidal;
        solve(remaining, method, tGrid, full, m_trial);

        // Diode events inside the rest of the step, located by linear
        // interpolation of their measure.
        double alpha = 2.0;
        int first = -1;
        for (std::size_t i = 0; i < nd; ++i) {
            const Diode& d = m_diodes[i];
            m_alpha[i] = 2.0;
            const double x1 = diodeMeasure(d, m_trial);
            if (!violates(d, x1) || m_flipped[i] > 2)
                continue;
            const double x0 = diodeMeasure(d, m_v);
            double a = 0.0;
            if ((d.on && x0 > 0.0) || (!d.on && x0 < 0.0))
                a = x0 / (x0 - x1);
            m_alpha[i] = a;
            if (a < alpha) {
                alpha = a;
                first = int(i);
            }
        }
        if (first < 0 || guard > 60) {
            commit(remaining, method, tGrid, m_trial);
            break;
        }

        double h1 = alpha * remaining;
        if (h1 > kMinSubStep * dtS) {
            // One secant refinement of the event instant of the first diode.
            const Diode& d = m_diodes[std::size_t(first)];
            const double x0 = diodeMeasure(d, m_v);
            const double x1 = diodeMeasure(d, m_trial);
            solve(h1, method, m_timeS + h1, false, m_part);
            const double y = diodeMeasure(d, m_part);
            double h2 = h1;
            if ((y > 0.0) == (x0 > 0.0)) {
                if (y != x1)
                    h2 = h1 + y / (y - x1) * (remaining - h1);
            } else if (x0 != y) {
                h2 = x0 / (x0 - y) * h1;
            }
            if (h2 > kMinSubStep * dtS && h2 < remaining && h2 != h1) {
                h1 = h2;
                solve(h1, method, m_timeS + h1, false, m_part);
            }
            if (remaining - h1 < kMinSubStep * dtS) {
                // The event falls on the grid point: finish the step with it.
                h1 = remaining;
                solve(h1, method, tGrid, false, m_part);
            }
            commit(h1, method, m_timeS + h1, m_part);
            remaining -= h1;
        }

        // Switch the first diode and every one whose event falls at the same
        // instant (two diodes start conducting together, for instance).
        const double window = alpha + 1e-7;
        for (std::size_t i = 0; i < nd; ++i) {
            if (m_alpha[i] <= window) {
                m_diodes[i].on = !m_diodes[i].on;
                ++m_flipped[i];
                ++m_events;
            }
        }
        method = Method::BackwardEuler;
        if (remaining <= kMinSubStep * dtS)
            break;
    }
    ++m_stepIndex;
    m_timeS = tGrid;
}

} // namespace quillon::drivedb
