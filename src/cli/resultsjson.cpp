/*
 * Builds the results object from a CalcReport. ResultsJson puts the schema tag beside the project,
 * supply, systems and totals sections, and each section comes from a helper that maps report
 * fields to snake_case keys. Every number passes through number(), which writes NaN and infinities
 * as null. Single-precision values are first turned into the shortest decimal that reads back as
 * the same float. Harmonic arrays become JSON arrays of orders 1 to kMaxOrder by way of orders(),
 * and point() serves both each system's contribution and the project totals at PCC1 and PCC2.
 */
#include "cli/resultsjson.h"

#include "cli/calcreport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cmath>

namespace quillon::cli {

namespace {

// JSON has no literal for NaN or infinity, so such doubles become null rather than invalid text.
QJsonValue number(double value)
{
    if (!std::isfinite(value))
        return QJsonValue(QJsonValue::Null);
    return QJsonValue(value);
}

// A single-precision figure as the shortest decimal that reads back as the
// same single (0.1f gives 0.1, not 0.100000001490116).
QJsonValue number(float value)
{
    if (!std::isfinite(value))
        return QJsonValue(QJsonValue::Null);
    // Shortest round-trip float text, even a negative value with a two-digit exponent, stays well
    // under 32 characters.
    char buffer[32];
    // std::to_chars with no format or precision writes the shortest text that reads back as the
    // same float.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Starts at the exact widened value, which std::from_chars leaves untouched if parsing fails.
    double shortest = double(value);
    // Reading the text back as a double, rather than widening the float, is what keeps the float's
    // binary tail out of the JSON.
    std::from_chars(buffer, written.ptr, shortest);
    return QJsonValue(shortest);
}

// Orders 1..50; element 0 of the array is order 1.
QJsonArray orders(const HarmonicArray& values)
{
    QJsonArray array;
    // Starts at 1, so element 0 of the harmonic array is never written.
    for (int h = 1; h <= kMaxOrder; ++h)
        array.append(number(values[std::size_t(h)]));
    return array;
}

// Ok, the failing count and the first failing order go out as they are; only the limits become an
// order array.
QJsonObject individualOrders(const IndividualOrderTest& test)
{
    return QJsonObject{
        {QStringLiteral("ok"), test.Ok},
        {QStringLiteral("fail_count"), test.FailCount},
        {QStringLiteral("first_failing_order"), test.FirstFailingOrder},
        {QStringLiteral("limit_pct"), orders(test.LimitPct)},
    };
}

// `voltageThd` is the judged value: the system's own, or the project's with
// the pre-existing system.
QJsonObject point(const PccResult& p, float voltageThd)
{
    // The limits and the IEC PWHD come from the point's compliance data, the currents and verdicts
    // from the point itself; the key ieee519 carries SpecialOk.
    const PointCompliance& c = p.Compliance;
    return QJsonObject{
        {QStringLiteral("current_a"), orders(p.CurrentA)},
        {QStringLiteral("current_pct"), orders(p.CurrentPct)},
        {QStringLiteral("voltage_v"), orders(p.VoltageV)},
        {QStringLiteral("voltage_pct"), orders(p.VoltagePct)},
        {QStringLiteral("fundamental_a"), number(p.FundamentalA)},
        {QStringLiteral("harmonic_a"), number(p.HarmonicA)},
        {QStringLiteral("rms_a"), number(p.RmsA)},
        {QStringLiteral("current_thd"), number(p.CurrentThd)},
        {QStringLiteral("voltage_thd"), number(voltageThd)},
        {QStringLiteral("isc_over_il"), number(p.IscOverIl)},
        {QStringLiteral("k_factor"), number(p.KFactor)},
        {QStringLiteral("iec_pwhd"), number(c.IecPwhd)},
        {QStringLiteral("tdd_limit"), number(c.TddLimit)},
        {QStringLiteral("vthd_limit"), number(c.BusVoltageLimit)},
        {QStringLiteral("verdicts"),
         QJsonObject{
             {QStringLiteral("ieee519"), p.SpecialOk},
             {QStringLiteral("general"), p.GeneralOk},
             {QStringLiteral("dedicated"), p.DedicatedOk},
             {QStringLiteral("iec"), p.IecOk},
         }},
        {QStringLiteral("individual_orders"), individualOrders(c.IndividualOrders)},
    };
}

// The two flags become text: powerUnitKw picks kW over HP, and pcc1InForce picks PCC1 over PCC2.
QJsonObject project(const CalcReport& report)
{
    return QJsonObject{
        {QStringLiteral("name"), report.projectName},
        {QStringLiteral("file"), report.projectFile},
        {QStringLiteral("power_unit"),
         report.powerUnitKw ? QStringLiteral("kW") : QStringLiteral("HP")},
        {QStringLiteral("pcc_in_force"),
         report.pcc1InForce ? QStringLiteral("PCC1") : QStringLiteral("PCC2")},
        {QStringLiteral("auto_load"), report.autoLoad},
    };
}

// Inputs come from the supply data and the rest from the derived supply; isc1 and utility_isc both
// carry UtilityIsc, and isc2 and user_isc both carry UserIsc.
QJsonObject supply(const CalcReport& report)
{
    const SupplyData& s = report.supply;
    const DerivedSupply& d = report.results.Derived;
    return QJsonObject{
        {QStringLiteral("kva1"), number(s.utilityKva)},
        {QStringLiteral("v1"), number(s.utilitySecondaryV)},
        {QStringLiteral("z1"), number(s.utilityImpedancePct)},
        {QStringLiteral("isc1"), number(d.UtilityIsc)},
        {QStringLiteral("kva2"), number(s.serviceKva)},
        {QStringLiteral("v2"), number(s.serviceSecondaryV)},
        {QStringLiteral("z2"), number(s.serviceImpedancePct)},
        {QStringLiteral("isc2"), number(d.UserIsc)},
        {QStringLiteral("frequency"), number(s.sourceFrequencyHz)},
        {QStringLiteral("utility_rated_current"), number(d.UtilityRatedCurrent)},
        {QStringLiteral("utility_isc"), number(d.UtilityIsc)},
        {QStringLiteral("utility_inductance_uh"), number(d.UtilityInductance)},
        {QStringLiteral("user_rated_current"), number(d.UserRatedCurrent)},
        {QStringLiteral("user_isc"), number(d.UserIsc)},
        {QStringLiteral("user_inductance_uh"), number(d.UserInductance)},
        {QStringLiteral("voltage_ratio"), number(d.VoltageRatio)},
        {QStringLiteral("auto_load_level_pct"), number(s.autoLoadLevelPct)},
    };
}

// Each point is judged on its own VoltageThd, unlike the totals, which use the displayed values;
// auto_load is true only when AutoLoad is exactly 1.
QJsonObject system(const SystemReport& s)
{
    const SystemRecord& r = s.record;
    return QJsonObject{
        {QStringLiteral("index"), s.index},
        {QStringLiteral("name"), s.name},
        {QStringLiteral("iid"), r.IID},
        {QStringLiteral("atp"), r.ATP},
        {QStringLiteral("nsy"), int(r.NSY)},
        {QStringLiteral("mhp"), number(r.MHP)},
        {QStringLiteral("motor_kw"), number(r.MotorKW)},
        {QStringLiteral("mef"), number(r.MEF)},
        {QStringLiteral("catalog"), r.Catalog},
        {QStringLiteral("auto_load"), r.AutoLoad == 1},
        {QStringLiteral("type_text"), s.typeText},
        {QStringLiteral("spectrum"), orders(r.Spectrum)},
        {QStringLiteral("pcc1"), point(s.contribution.Pcc1, s.contribution.Pcc1.VoltageThd)},
        {QStringLiteral("pcc2"), point(s.contribution.Pcc2, s.contribution.Pcc2.VoltageThd)},
        {QStringLiteral("drive_found"), s.driveFound},
        {QStringLiteral("calculation_complete"), s.calculationComplete},
    };
}

QJsonObject loading(const TransformerLoading& t)
{
    return QJsonObject{
        {QStringLiteral("pec"), number(t.Pec)},
        {QStringLiteral("k_factor"), number(t.LoadKFactor)},
        {QStringLiteral("derating"), number(t.Derating)},
        {QStringLiteral("max_current"), number(t.MaxCurrent)},
        {QStringLiteral("load_pct"), number(t.LoadPct)},
    };
}

QJsonObject preExisting(const PreExistingSystem& p)
{
    return QJsonObject{
        {QStringLiteral("rms_a"), number(p.RmsCurrent)},
        {QStringLiteral("current_thd"), number(p.CurrentThd)},
        {QStringLiteral("voltage_thd"), number(p.VoltageThd)},
        {QStringLiteral("harmonic_a"), number(p.HarmonicCurrent)},
        {QStringLiteral("fundamental_a"), number(p.FundamentalCurrent)},
        {QStringLiteral("kw"), number(p.Kw)},
        {QStringLiteral("hp"), number(p.Hp)},
    };
}

// application_power is written in array order with no labels, one entry per configuration, zero
// entries included.
QJsonObject totals(const CalcReport& report)
{
    const CalcResults& r = report.results;
    QJsonArray applicationPower;
    for (const float power : r.ApplicationPower)
        applicationPower.append(number(power));
    return QJsonObject{
        {QStringLiteral("pcc1"), point(r.Project.Pcc1, r.Project.Pcc1DisplayedVoltageThd)},
        {QStringLiteral("pcc2"), point(r.Project.Pcc2, r.Project.Pcc2DisplayedVoltageThd)},
        {QStringLiteral("application_power"), applicationPower},
        {QStringLiteral("total_load"), number(r.TotalLoad)},
        {QStringLiteral("loading"),
         QJsonObject{
             {QStringLiteral("utility"), loading(r.UtilityLoading)},
             {QStringLiteral("user"), loading(r.UserLoading)},
         }},
        {QStringLiteral("transformer_error"), r.TransformerErrorText},
        {QStringLiteral("pre_existing"), preExisting(r.PreExisting)},
    };
}

} // namespace

// Systems keep the report's order; an empty list gives an empty array.
QJsonObject ResultsJson(const CalcReport& report)
{
    QJsonArray systems;
    for (const SystemReport& s : report.systems)
        systems.append(system(s));
    return QJsonObject{
        {QStringLiteral("schema"), QString::fromLatin1(kResultsSchema)},
        {QStringLiteral("project"), project(report)},
        {QStringLiteral("supply"), supply(report)},
        {QStringLiteral("systems"), systems},
        {QStringLiteral("totals"), totals(report)},
    };
}

QByteArray ResultsJsonText(const CalcReport& report)
{
    return QJsonDocument(ResultsJson(report)).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace quillon::cli
