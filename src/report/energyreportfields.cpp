// The texts, visibility and colours the report's objects and fields take
// from the program state and the results page.
#include "report/energyreport.h"

#include "calc/systemtype.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "core/parameterlist.h"
#include "files/programoptions.h"
#include "report/reportartwork.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/recalculation.h"
#include "workflow/workflow.h"

#include <QFileInfo>

#include <cmath>
#include <functional>
#include <map>

namespace quillon {

namespace {

// Decimals of the results page: Isc/IL, TDD, THD, amperes, loads and limits 1;
// kVA, voltages, frequency, short-circuit currents and power 0; %Z 2.
constexpr int kResultDecimals = 1;
// The two decimals for both transformer impedances (%Z); kResultDecimals covers the other
// one-decimal values.
constexpr int kImpedanceDecimals = 2;

// Joins the two rows of one cell with a line break; rows and points below build on it.
QString twoRow(const QString& first, const QString& second)
{
    return first + QLatin1Char('\n') + second;
}

QString yesNo(bool ok)
{
    return ok ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The customer block: contact, title, company, address and city line, each
// only when given.
QString customerBlock(const FormModel& form)
{
    // Empty fields are left out; the city line is built only when a city is given, and then always
    // joins state and zip, even when they are empty.
    QStringList lines;
    for (const QString& field : {Field::ContactFor, Field::Titlefor, Field::Companyfor,
                                 Field::AddressFor}) {
        if (!form.text(field).isEmpty())
            lines << form.text(field);
    }
    if (!form.text(Field::CityFor).isEmpty())
        lines << form.text(Field::CityFor) + QStringLiteral(", ") + form.text(Field::StateFor) +
                     QLatin1Char(' ') + form.text(Field::ZipFor);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Returns true when a rule exists for the object's name and has set its visibility, colour, image
// or text; false leaves the object as designed. Fixed visibility and image rules are checked
// first, then the table of text rules.
bool EnergyReport::applyTextRule(LayoutObject& object)
{
    GlobalState& state = m_wf.state();
    const ProgramOptions& options = m_wf.programOptions();
    const CalcResults& r = state.Results;
    const NumberFormat& format = state.FormatSettings;
    const bool pcc1 = pcc1InForce();
    // With this option the Source Data cells show the utility transformer in a first row.
    const bool utilityRow = options.showUtilityTransformer; // L11
    const auto num = [&](double value, int decimals) {
        return FormatNumber(value, decimals, format);
    };
    // A Source Data cell: with L11 the utility transformer first, else the second row alone.
    const auto rows = [&](const QString& first, const QString& second) {
        // Example: without the option, rows("1500", "750") gives "750" alone.
        return utilityRow ? twoRow(first, second) : second;
    };
    // A results cell: both points when PCC1 is in force, else PCC2 alone.
    const auto points = [&](const QString& first, const QString& second) {
        return pcc1 ? twoRow(first, second) : second;
    };
    const auto setText = [&](const QString& text) {
        object.text = text;
        return true;
    };
    // Any non-zero pre-existing value counts as pre-existing data.
    const PreExistingInputs pre = ReadCalcInputs(m_wf.context()).preExisting;
    const bool preExisting =
        pre.rmsCurrentA != 0.0 || pre.currentThdPct != 0.0 || pre.voltageThdPct != 0.0;
    const PccResult& p1 = r.Project.Pcc1;
    const PccResult& p2 = r.Project.Pcc2;
    const QString unit = state.PowerUnitKW ? QStringLiteral(" kW") : QStringLiteral(" HP");
    // ApplicationPower[0] is taken as the linear power; the non-linear power is the total load
    // minus it.
    const double linear = double(r.ApplicationPower[0]);

    const QString& name = object.name;
    if (name == QLatin1String("Line2") || name == QLatin1String("Line3")) {
        // These lines follow the pre-existing system in the parameters, not the pre-existing
        // inputs above.
        object.visible = PreExistingSystemGiven(state.Parameters);
        return true;
    }
    // Four-character names starting with "PRE", such as "PRE1", share the same visibility.
    if ((name.startsWith(QLatin1String("PRE")) && name.size() == 4) ||
        name == QLatin1String("PRESENT_TDD_SUMMARY")) {
        object.visible = preExisting;
        return true;
    }
    if (name == QLatin1String("IRMS_SUMMARY")) {
        // Each summary is visible only when its own value is non-zero; its text is set either way.
        object.visible = pre.rmsCurrentA != 0.0;
        return setText(QStringLiteral("I (RMS): ") + num(pre.rmsCurrentA, 0) + QLatin1Char('A'));
    }
    if (name == QLatin1String("ITHD_SUMMARY")) {
        object.visible = pre.currentThdPct != 0.0;
        return setText(QStringLiteral("I (THD): ") + num(pre.currentThdPct, 1) +
                       QLatin1Char('%'));
    }
    if (name == QLatin1String("VTHD_SUMMARY")) {
        object.visible = pre.voltageThdPct != 0.0;
        return setText(QStringLiteral("V (THD): ") + num(pre.voltageThdPct, 1) +
                       QLatin1Char('%'));
    }
    if (name.startsWith(QLatin1String("lblSystemCompliance")) ||
        name == QLatin1String("LINE_RTF")) {
        object.visible = options.showSystemCompliance; // L8
        return true;
    }
    if (name == QLatin1String("TRANSFORMER_LOAD")) {
        object.visible = options.showTransformerLoad; // L7
        const double load1 = double(r.UtilityLoading.LoadPct);
        const double load2 = double(r.UserLoading.LoadPct);
        // Judged as shown, one decimal; a load that is not a number is over.
        const auto over = [&](double load) {
            // A load counts as over when it is not finite or, rounded to one decimal, exceeds
            // 100.0: a load that rounds to 100.0 is not over, one that rounds to 100.1 is.
            return !(std::isfinite(load) && RoundToDecimals(1, load, format) <= 100.0);
        };
        // The first load is judged only when PCC1 is in force, just as points shows it only then.
        const bool red = over(load2) || (pcc1 && over(load1));
        object.color = red ? Qt::red : Qt::black;
        return setText(points(num(load1, kResultDecimals), num(load2, kResultDecimals)));
    }
    if (name == QLatin1String("TRANSFORMER_LOAD_LABEL")) {
        object.visible = options.showTransformerLoad;
        return true;
    }
    if (name == QLatin1String("COMPLIANCE_SPECIAL_M1")) {
        const bool ok = pcc1 ? p1.SpecialOk : p2.SpecialOk;
        // The answer colours the fill, not the text.
        object.fill = ok ? QColor(0x00, 0x80, 0x00) : QColor(Qt::red); // the labels' green and red
        return setText(yesNo(ok));
    }
    if (name == QLatin1String("TO_Field")) {
        object.visible = options.welcomeMessage; // L1
        return true;
    }
    if (name == QLatin1String("Picture_PCC1") || name == QLatin1String("Picture_PCC2")) {
        const bool forPcc1 = name.endsWith(QLatin1Char('1'));
        // Both objects get their diagram, but only the one matching the PCC in force is visible.
        object.visible = forPcc1 == pcc1;
        object.image = OneLineDiagram(forPcc1);
        return true;
    }
    if (name == QLatin1String("MAIN_LOGO")) {
        object.image = ReportMainLogo();
        return true;
    }
    if (name == QLatin1String("COMPANY_LOGO_FIELD")) {
        const QString& file = options.logoFileName;
        // Cleared first, so a missing or unreadable logo file hides the object.
        object.image = QImage();
        if (!file.isEmpty() && QFileInfo::exists(file))
            object.image.load(file);
        object.visible = !object.image.isNull();
        return true;
    }

    using Rule = std::function<QString()>;
    const QString utility = QStringLiteral("Utility XFMR");
    const QString second = pcc1 ? QStringLiteral("Facility XFMR") : QStringLiteral("Service XFMR");
    const SupplyData& s = state.Supply;
    const DerivedSupply& d = r.Derived;
    // Built on every call; the lambdas capture by reference and only the one for the matching name
    // runs. Names are matched exactly as written.
    const std::map<QString, Rule> texts{
        {QStringLiteral("PROJECT_NAME_FIELD"), [&] { return m_wf.form().text(Field::ProjectName); }},
        {QStringLiteral("SUMMARY_PAGE_UTILITY_LABEL"),
         [&] { return m_wf.form().text(Field::UtilityName); }},
        {QStringLiteral("SUMMARY_LINEAR_POWER"),
         [&] { return num(double(RoundHalfEven(linear)), 0) + unit; }},
        {QStringLiteral("SUMMARY_NON_LINEAR_POWER"),
         [&] { return num(double(RoundHalfEven(double(r.TotalLoad) - linear)), 0) + unit; }},
        {QStringLiteral("XFMR_FREQ_DATA_M1"),
         [&] {
             // The source frequency fills both rows.
             const QString f = num(double(s.sourceFrequencyHz), 0);
             return rows(f, f);
         }},
        {QStringLiteral("XFMR_RATING_DATA_M1"),
         [&] { return rows(num(double(s.utilityKva), 0), num(double(s.serviceKva), 0)); }},
        {QStringLiteral("XFMR_IMPEDANCE_DATA_M1"),
         [&] {
             // Impedances get two decimals; the other Source Data values get none or one.
             return rows(num(double(s.utilityImpedancePct), kImpedanceDecimals),
                         num(double(s.serviceImpedancePct), kImpedanceDecimals));
         }},
        {QStringLiteral("XFMR_SECVOLT_DATA_M1"),
         [&] {
             return rows(num(double(s.utilitySecondaryV), 0), num(double(s.serviceSecondaryV), 0));
         }},
        {QStringLiteral("XFMR_ISC_DATA_M1"),
         [&] { return rows(num(double(d.UtilityIsc), 0), num(double(d.UserIsc), 0)); }},
        {QStringLiteral("XFMR_RATED_AMPS_DATA_M1"),
         [&] {
             return rows(num(double(d.UtilityRatedCurrent), 0),
                         num(double(d.UserRatedCurrent), 0));
         }},
        {QStringLiteral("XFMR_FUND_AMPS_DATA_M1"),
         [&] {
             return rows(num(double(p1.FundamentalA), kResultDecimals),
                         num(double(p2.FundamentalA), kResultDecimals));
         }},
        {QStringLiteral("XMFR_HARM_AMPS_DATA_M1"),
         [&] {
             // The harmonic amperes at PCC1 and PCC2 in the two Source Data rows.
             return rows(num(double(p1.HarmonicA), kResultDecimals),
                         num(double(p2.HarmonicA), kResultDecimals));
         }},
        {QStringLiteral("XFMR_TOTAL_AMPS_DATA_M1"),
         [&] {
             return rows(num(double(p1.RmsA), kResultDecimals), num(double(p2.RmsA), kResultDecimals));
         }},
        {QStringLiteral("lblSource01"), [&] { return rows(utility, second); }},
        {QStringLiteral("lblSource02"), [&] { return rows(utility, second); }},
        {QStringLiteral("LOCATION_PCC_01"),
         [&] { return points(QStringLiteral("PCC1"), QStringLiteral("PCC2")); }},
        {QStringLiteral("ITHD_DATA_PCT_M1"),
         [&] {
             return points(num(double(p1.CurrentThd), kResultDecimals),
                           num(double(p2.CurrentThd), kResultDecimals));
         }},
        {QStringLiteral("VTHD_DATA_PCT_M1"),
         [&] {
             // The displayed voltage THD values of the project, not the raw VoltageThd.
             return points(num(double(r.Project.Pcc1DisplayedVoltageThd), kResultDecimals),
                           num(double(r.Project.Pcc2DisplayedVoltageThd), kResultDecimals));
         }},
        {QStringLiteral("ISCILOAD_DATA_M1"),
         [&] {
             return points(num(double(p1.IscOverIl), kResultDecimals),
                           num(double(p2.IscOverIl), kResultDecimals));
         }},
        {QStringLiteral("lblTransformerType"),
         [&] {
             return pcc1 ? QStringLiteral("Dedicated Facility Transformer")
                         : QStringLiteral("Common Service Transformer");
         }},
        {QStringLiteral("DISTORTIONLIMITS"),
         [&] {
             // Both limits are those of the PCC in force.
             const float vLimit = pcc1 ? r.Pcc1VoltageLimit : r.Pcc2VoltageLimit;
             const float iLimit = pcc1 ? p1.Compliance.TddLimit : p2.Compliance.TddLimit;
             return QStringLiteral("PCC: Voltage THD: ") + num(double(vLimit), kResultDecimals) +
                    QStringLiteral(" %, Current TDD: ") + num(double(iLimit), kResultDecimals) +
                    QStringLiteral(" %");
         }},
        {QStringLiteral("LOCATION_PCC_02"),
         [&] {
             return pcc1 ? QStringLiteral("Facility Transformer Primary Side (PCC1)")
                         : QStringLiteral("Common Service Transformer Secondary Side (PCC2)");
         }},
        {QStringLiteral("COMPLIANCE_IEC_M1"), [&] { return yesNo(pcc1 ? p1.IecOk : p2.IecOk); }},
        {QStringLiteral("COMPANY_INFO_FIELD"), [&] { return storedToMemo(options.companyInfo); }},
        {QStringLiteral("PREPBY_INFO_FIELD"), [&] { return storedToMemo(options.preparedBy); }},
        {QStringLiteral("CUSTOMER_INFO_FIELD"),
         [&] { return options.welcomeMessage ? customerBlock(m_wf.form()) : QString(); }},
    };
    // An unknown name returns false and leaves the object's text unchanged.
    const auto rule = texts.find(name);
    if (rule == texts.end())
        return false;
    return setText(rule->second());
}

// Answers ArrayDS field names for the system loaded last (m_loaded), from state.Results.System; it
// is reached through EnergyReportGetValue once a system has been loaded.
QString EnergyReport::systemField(const QString& field) const
{
    const GlobalState& state = m_wf.state();
    const NumberFormat& format = state.FormatSettings;
    const SystemRecord& system = state.SystemTable[std::size_t(m_loaded)];
    // Any type other than a linear load counts as a drive, which switches the labels below.
    const bool drive = system.ATP != kAtpLinearLoad;
    const bool pcc1 = pcc1InForce();
    const SystemContribution& c = state.Results.System;
    // Single-value fields use the PCC in force; the two-row fields always show both points.
    const PccResult& point = pcc1 ? c.Pcc1 : c.Pcc2;
    const DerivedSupply& d = state.Results.Derived;
    const auto one = [&](double value) { return FormatNumber(value, kResultDecimals, format); };
    // Total amperes as the root of the sum of squares: 3 A harmonic and 4 A fundamental give
    // "5.0".
    const auto total = [&](const PccResult& p) {
        return one(std::sqrt(double(p.HarmonicA) * double(p.HarmonicA) +
                             double(p.FundamentalA) * double(p.FundamentalA)));
    };

    if (field == QLatin1String("Application_Name") || field == QLatin1String("Application_Name2") ||
        field == QLatin1String("Application_Name3") || field == QLatin1String("System_ID01"))
        return m_systemName;
    if (field == QLatin1String("System_ID02"))
        return SystemTypeText(system.ATP, system.DcLinkChoke != 0);
    if (field == QLatin1String("Field_MotorData_Label_01"))
        return drive ? QStringLiteral("Total Motor Power:") : QStringLiteral("Total Linear Power:");
    if (field == QLatin1String("Field_MotorData01"))
        return MotorDataText(state.PowerUnitKW ? double(system.MotorKW) : double(system.MHP),
                             system.NSY, state.PowerUnitKW, format);
    if (field == QLatin1String("Field_MotorData_Label_02"))
        return drive ? QStringLiteral("Motor Efficiency:") : QStringLiteral("Power Factor:");
    if (field == QLatin1String("Field_MotorData02"))
        return FormatNumber(double(system.MEF), 2, format);
    if (field == QLatin1String("Field_Catalog01"))
        return system.Catalog.isEmpty() ? QStringLiteral("N/A") : system.Catalog;
    if (field == QLatin1String("SOURCE_04"))
        return pcc1 ? QStringLiteral("Utility XFMR\nFacility XFMR")
                    : QStringLiteral("Utility XFMR\nService XFMR");
    if (field == QLatin1String("XFMR_RATED_AMPS_DATA"))
        return twoRow(FormatNumber(double(d.UtilityRatedCurrent), 0, format),
                      FormatNumber(double(d.UserRatedCurrent), 0, format));
    if (field == QLatin1String("XFMR_FUND_AMPS_DATA"))
        return twoRow(one(double(c.Pcc1.FundamentalA)), one(double(c.Pcc2.FundamentalA)));
    if (field == QLatin1String("XMFR_HARM_AMPS_DATA"))
        return twoRow(one(double(c.Pcc1.HarmonicA)), one(double(c.Pcc2.HarmonicA)));
    if (field == QLatin1String("XFMR_TOTAL_AMPS_DATA"))
        return twoRow(total(c.Pcc1), total(c.Pcc2));
    if (field == QLatin1String("LOCATION_PCC_03"))
        return drive ? QStringLiteral("Drive") : QStringLiteral("Linear Load");
    if (field == QLatin1String("ITHD_DATA_PCT"))
        return one(double(point.CurrentThd));
    if (field == QLatin1String("VTHD_DATA_PCT"))
        return one(double(point.VoltageThd));
    if (field == QLatin1String("ISCILOAD_DATA"))
        return one(double(point.IscOverIl));
    if (field == QLatin1String("LOCATION_PCC_04"))
        return (pcc1 ? QStringLiteral("PCC1") : QStringLiteral("PCC2")) + QStringLiteral(" (PCC)");
    if (field == QLatin1String("COMPLIANCE_SPECIAL"))
        return yesNo(point.SpecialOk);
    if (field == QLatin1String("COMPLIANCE_GENERAL"))
        return yesNo(point.GeneralOk);
    if (field == QLatin1String("COMPLIANCE_DEDICATED"))
        return yesNo(point.DedicatedOk);
    if (field == QLatin1String("COMPLIANCE_IEC"))
        return yesNo(point.IecOk);
    // An unknown field resolves to an empty string.
    return {};
}

} // namespace quillon
