/*
 * Renders a CalcReport as a fixed-width text table. ResultsTable builds one TableWriter over the
 * given NumberFormat and has seven section writers append lines to it in a fixed order: header,
 * supply, systems, totals, loading, verdicts and notes. Each section after the header opens with a
 * blank line. TableWriter only collects lines: row() pads labels and values into columns, and
 * text() joins everything with line breaks. Numbers pass through FormatNumber with the caller's
 * format, except the installed power rows, whose thousands separators are stripped.
 */
#include "cli/resultstable.h"

#include "calc/configurationcodes.h"
#include "cli/calcreport.h"
#include "core/numberformat.h"

#include <QStringList>

#include <cstdlib>
#include <iterator>
#include <tuple>

namespace quillon::cli {

namespace {

// Labels are padded to this width but never cut, so a longer label pushes its values to the right.
constexpr int kLabelWidth = 34;
// Each value is right-aligned in this width, also without truncation.
constexpr int kValueWidth = 14;

class TableWriter
{
public:
    // Keeps only a reference, so the format must outlive the writer.
    explicit TableWriter(const NumberFormat& format) : m_format(format) {}

    QString number(double value, int decimals) const
    {
        return FormatNumber(value, decimals, m_format);
    }

    // The overview page's style: no thousands separator.
    QString ungrouped(double value, int decimals) const
    {
        // Removes the separator from the formatted text: if formatting gives 12,345.6 with a comma
        // separator, the result is 12345.6.
        return number(value, decimals).remove(m_format.thousandSeparator);
    }

    // Called with no text, it adds the blank line that separates sections.
    void line(const QString& text = {}) { m_lines.append(text); }

    // A label and values in right-aligned columns.
    void row(const QString& label, const QStringList& values)
    {
        // Example: "Rating (kVA)" is 12 characters and gets 22 spaces, so after the two-space
        // indent each value column starts at character 37 and is 14 wide.
        QString text = QStringLiteral("  ") + label.leftJustified(kLabelWidth);
        for (const QString& value : values)
            text += value.rightJustified(kValueWidth);
        m_lines.append(text);
    }

    void numbers(const QString& label, double first, double second, int decimals)
    {
        row(label, {number(first, decimals), number(second, decimals)});
    }

    // Ends with a line break after the last line too.
    QString text() const { return m_lines.join(u'\n') + u'\n'; }

private:
    const NumberFormat& m_format;
    QStringList m_lines;
};

QString yesNo(bool ok)
{
    return ok ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Maps the series code to an index into the drive series names; when there is no index, or it is
// past the end of the list, the text falls back to "series" and the code.
QString seriesName(std::int32_t seriesCode)
{
    const std::optional<int> item = SeriestoVFDSystem(seriesCode);
    const QStringList names = DriveSeriesItems();
    return item && *item < names.size() ? names.at(*item)
                                        : QStringLiteral("series %1").arg(seriesCode);
}

// Three header lines; the automatic load level is shown, with one decimal, only when automatic
// load is on.
void writeHeader(TableWriter& out, const CalcReport& report)
{
    out.line(QStringLiteral("Project: %1").arg(report.projectName));
    out.line(QStringLiteral("File: %1").arg(report.projectFile));
    out.line(
        QStringLiteral("Power unit: %1    Judged at: %2    Automatic load: %3")
            .arg(report.powerUnitKw ? QStringLiteral("kW") : QStringLiteral("HP"),
                 report.pcc1InForce ? QStringLiteral("PCC1 (dedicated facility transformer)")
                                    : QStringLiteral("PCC2 (common service transformer)"),
                 report.autoLoad
                     ? QStringLiteral("on, %1 %").arg(out.number(report.supply.autoLoadLevelPct, 1))
                     : QStringLiteral("off")));
}

// The title row uses the column heads as its values; frequency and voltage ratio have a single
// value, so they fill only the first column.
void writeSupply(TableWriter& out, const CalcReport& report)
{
    const SupplyData& s = report.supply;
    const DerivedSupply& d = report.results.Derived;
    out.line();
    out.row(QStringLiteral("Supply"), {QStringLiteral("Utility"), QStringLiteral("User")});
    out.numbers(QStringLiteral("Rating (kVA)"), double(s.utilityKva), double(s.serviceKva), 0);
    out.numbers(QStringLiteral("Secondary voltage (V)"), double(s.utilitySecondaryV),
                double(s.serviceSecondaryV), 0);
    out.numbers(QStringLiteral("Impedance (%Z)"), double(s.utilityImpedancePct),
                double(s.serviceImpedancePct), 2);
    out.numbers(QStringLiteral("Short-circuit current (A)"), double(d.UtilityIsc),
                double(d.UserIsc), 0);
    out.numbers(QStringLiteral("Rated current (A)"), double(d.UtilityRatedCurrent),
                double(d.UserRatedCurrent), 1);
    out.numbers(QStringLiteral("Inductance (uH)"), double(d.UtilityInductance),
                double(d.UserInductance), 2);
    out.row(QStringLiteral("Frequency (Hz)"), {out.number(double(s.sourceFrequencyHz), 0)});
    out.row(QStringLiteral("Voltage ratio V2/V1"), {out.number(double(d.VoltageRatio), 4)});
}

// One row of the systems table: a negative width aligns left.
QString systemRow(const QStringList& cells)
{
    // Example: the second width, -32, left-aligns the name in 32 characters, while 3 right-aligns
    // the index; cells past the ninth are dropped.
    static constexpr int kWidths[] = {3, -32, 5, 11, -20, 12, 9, 14, 14};
    QString text = QStringLiteral(" ");
    for (qsizetype i = 0; i < cells.size() && i < qsizetype(std::size(kWidths)); ++i) {
        const int width = kWidths[i];
        // Unlike row(), a cell is cut to its width, so a 40-character name keeps its first 32
        // characters and the columns stay aligned.
        const QString cell = cells.at(i).left(std::abs(width));
        // Together with the leading space, this puts two spaces before the first cell and one
        // between cells.
        text += u' ';
        text += width < 0 ? cell.leftJustified(-width) : cell.rightJustified(width);
    }
    return text;
}

// Each system gets a figures row and an indented detail line. Power is MotorKW or MHP by the
// project's power unit. The current and THD figures are the system's own at PCC2, with the PCC1
// voltage THD last.
void writeSystems(TableWriter& out, const CalcReport& report)
{
    const QString unit = report.powerUnitKw ? QStringLiteral("kW") : QStringLiteral("HP");
    out.line();
    out.line(QStringLiteral("Systems, in the systems tree's order (figures of each system alone)"));
    out.line(systemRow({QStringLiteral("#"), QStringLiteral("Name / type"), QStringLiteral("Units"),
                        QStringLiteral("Power (%1)").arg(unit), QStringLiteral("Catalog"),
                        QStringLiteral("I1 PCC2 (A)"), QStringLiteral("THD(I) %"),
                        QStringLiteral("THD(V) PCC2 %"), QStringLiteral("THD(V) PCC1 %")}));
    if (report.systems.empty())
        out.line(QStringLiteral("  (no systems)"));
    for (const SystemReport& s : report.systems) {
        const SystemRecord& r = s.record;
        const double power = double(report.powerUnitKw ? r.MotorKW : r.MHP);
        const PccResult& pcc2 = s.contribution.Pcc2;
        out.line(systemRow(
            {QString::number(s.index), s.name, QString::number(r.NSY), out.number(power, 1),
             r.Catalog.isEmpty() ? QStringLiteral("-") : r.Catalog,
             out.number(double(pcc2.FundamentalA), 1), out.number(double(pcc2.CurrentThd), 1),
             out.number(double(pcc2.VoltageThd), 1),
             out.number(double(s.contribution.Pcc1.VoltageThd), 1)}));
        QString detail = QStringLiteral("      ") + s.typeText;
        // Linear loads have no drive series, so the series name is added only when neither the
        // series code nor the application type marks one.
        if (r.IID != kSeriesLinearLoad && r.ATP != kAtpLinearLoad)
            detail += QStringLiteral(", ") + seriesName(r.IID);
        if (r.AutoLoad == 1)
            detail += QStringLiteral(", automatic load");
        if (!s.calculationComplete)
            detail += QStringLiteral(", calculation stopped");
        out.line(detail);
    }
}

void writeTotals(TableWriter& out, const CalcReport& report)
{
    const ProjectTotals& t = report.results.Project;
    out.line();
    out.row(QStringLiteral("Project totals"), {QStringLiteral("PCC1"), QStringLiteral("PCC2")});
    out.numbers(QStringLiteral("Fundamental current (A)"), double(t.Pcc1.FundamentalA),
                double(t.Pcc2.FundamentalA), 1);
    out.numbers(QStringLiteral("Harmonic current (A)"), double(t.Pcc1.HarmonicA),
                double(t.Pcc2.HarmonicA), 1);
    out.numbers(QStringLiteral("RMS current (A)"), double(t.Pcc1.RmsA), double(t.Pcc2.RmsA), 1);
    out.numbers(QStringLiteral("TDD (%)"), double(t.Pcc1.CurrentThd), double(t.Pcc2.CurrentThd), 1);
    out.numbers(QStringLiteral("Voltage THD (%)"), double(t.Pcc1DisplayedVoltageThd),
                double(t.Pcc2DisplayedVoltageThd), 1);
    out.numbers(QStringLiteral("Isc/IL"), double(t.Pcc1.IscOverIl), double(t.Pcc2.IscOverIl), 1);
    out.numbers(QStringLiteral("K-factor"), double(t.Pcc1.KFactor), double(t.Pcc2.KFactor), 2);
    out.numbers(QStringLiteral("IEC PWHD (%)"), t.Pcc1.Compliance.IecPwhd,
                t.Pcc2.Compliance.IecPwhd, 1);

    const CalcResults& r = report.results;
    const QString unit = report.powerUnitKw ? QStringLiteral("kW") : QStringLiteral("HP");
    out.line();
    out.line(QStringLiteral("Installed power by configuration (%1)").arg(unit));
    // The overview page's fields, by application type.
    static constexpr const char* kTypeLabels[] = {
        "Linear loads",
        "6-pulse, no reactor",
        "6-pulse, DC 3 %",
        "6-pulse, DC 5 %",
        "6-pulse, AC 3 %",
        "6-pulse, DC 3 % + AC 3 %",
        "6-pulse, DC 5 % + AC 3 %",
        "6-pulse, AC 5 %",
        "6-pulse, DC 3 % + AC 5 %",
        "6-pulse, DC 5 % + AC 5 %",
        "12-pulse, AC 3 %",
        "18-pulse",
        "12-pulse",
        "Matrix",
    };
    // Fails the build if ApplicationPower gains or loses an entry without a matching label, so the
    // index below never runs past kTypeLabels.
    static_assert(std::size(kTypeLabels) == std::tuple_size_v<decltype(r.ApplicationPower)>);
    for (std::size_t type = 0; type < r.ApplicationPower.size(); ++type) {
        const float power = r.ApplicationPower[type];
        // Configurations with exactly zero installed power are left out, so the list can be empty
        // and still be followed by the total.
        if (power != 0.0f)
            out.row(QString::fromLatin1(kTypeLabels[type]), {out.ungrouped(double(power), 1)});
    }
    // The total is grouped and has no decimals, unlike the per-configuration rows above it.
    out.row(QStringLiteral("Total load"), {out.number(double(r.TotalLoad), 0) + u' ' + unit});
}

void writeLoading(TableWriter& out, const CalcReport& report)
{
    const TransformerLoading& u = report.results.UtilityLoading;
    const TransformerLoading& s = report.results.UserLoading;
    out.line();
    out.row(QStringLiteral("Transformer loading"),
            {QStringLiteral("Utility"), QStringLiteral("User")});
    out.numbers(QStringLiteral("Eddy-current loss factor"), double(u.Pec), double(s.Pec), 2);
    out.numbers(QStringLiteral("K-factor of the load"), double(u.LoadKFactor),
                double(s.LoadKFactor), 2);
    out.numbers(QStringLiteral("Derating"), double(u.Derating), double(s.Derating), 3);
    out.numbers(QStringLiteral("Maximum current (A)"), double(u.MaxCurrent), double(s.MaxCurrent),
                1);
    // A load above 100 % is marked with " !"; exactly 100 % is not marked.
    out.row(
        QStringLiteral("Load (%)"),
        {out.number(double(u.LoadPct), 1) + (u.LoadPct > 100.0f ? QStringLiteral(" !") : QString()),
         out.number(double(s.LoadPct), 1) +
             (s.LoadPct > 100.0f ? QStringLiteral(" !") : QString())});
}

QString individualOrders(const IndividualOrderTest& test)
{
    if (test.Ok)
        return QStringLiteral("Yes");
    // Example: FailCount 2 and FirstFailingOrder 5 give "No (2, h5)".
    return QStringLiteral("No (%1, h%2)").arg(test.FailCount).arg(test.FirstFailingOrder);
}

void writeVerdicts(TableWriter& out, const CalcReport& report)
{
    const ProjectTotals& t = report.results.Project;
    const CalcResults& r = report.results;
    const QString inForce = QStringLiteral(" (judged)");
    out.line();
    // The column of the coupling point in force gets " (judged)"; the other column still shows its
    // verdicts.
    out.row(QStringLiteral("Compliance"),
            {QStringLiteral("PCC1") + (report.pcc1InForce ? inForce : QString()),
             QStringLiteral("PCC2") + (report.pcc1InForce ? QString() : inForce)});
    // Every percentage has one decimal and a spaced % sign; the general and dedicated limits go
    // into the row labels, not the columns.
    const auto percent = [&](double value) { return out.number(value, 1) + QStringLiteral(" %"); };
    out.row(
        QStringLiteral("TDD limit of the Isc/IL band"),
        {percent(double(t.Pcc1.Compliance.TddLimit)), percent(double(t.Pcc2.Compliance.TddLimit))});
    out.row(QStringLiteral("Voltage THD limit of the bus"),
            {percent(double(r.Pcc1VoltageLimit)), percent(double(r.Pcc2VoltageLimit))});
    out.row(QStringLiteral("IEEE 519 (2014)"), {yesNo(t.Pcc1.SpecialOk), yesNo(t.Pcc2.SpecialOk)});
    out.row(QStringLiteral("General (voltage THD %1)").arg(percent(double(r.GeneralVoltageLimit))),
            {yesNo(t.Pcc1.GeneralOk), yesNo(t.Pcc2.GeneralOk)});
    out.row(
        QStringLiteral("Dedicated (voltage THD %1)").arg(percent(double(r.DedicatedVoltageLimit))),
        {yesNo(t.Pcc1.DedicatedOk), yesNo(t.Pcc2.DedicatedOk)});
    out.row(QStringLiteral("IEC 61000-3-12"), {yesNo(t.Pcc1.IecOk), yesNo(t.Pcc2.IecOk)});
    out.row(QStringLiteral("Individual orders (IEEE 519 T2)"),
            {individualOrders(t.Pcc1.Compliance.IndividualOrders),
             individualOrders(t.Pcc2.Compliance.IndividualOrders)});
}

// Notes close the table: the transformer error or "none", the pre-existing system note when one is
// defined, and one line for each drive missing from the database.
void writeNotes(TableWriter& out, const CalcReport& report)
{
    out.line();
    const QString& error = report.results.TransformerErrorText;
    out.line(QStringLiteral("Transformer error: %1")
                 .arg(error.isEmpty() ? QStringLiteral("none") : error));
    if (report.preExistingDefined)
        out.line(QStringLiteral(
            "Note: Total system and IEEE 519 compliance calculation includes pre-existing system "
            "defined under Step 2. Pre-existing system is not taken into account for IEC "
            "compliance."));
    for (const SystemReport& s : report.systems) {
        const SystemRecord& r = s.record;
        // Linear loads and systems whose drive was found get no note.
        if (r.IID == kSeriesLinearLoad || r.ATP == kAtpLinearLoad || s.driveFound)
            continue;
        // The note always gives power from MHP in HP, whatever the project's unit, and the voltage
        // of the user supply's secondary.
        out.line(QStringLiteral("Note: no %1 drive of %2 %3 for \"%4\" (%5) at %6 V in the drive "
                                "database; its stored spectrum is used.")
                     .arg(seriesName(r.IID), out.number(double(r.MHP), 1), QStringLiteral("HP"),
                          s.name, s.typeText,
                          out.number(double(report.supply.serviceSecondaryV), 0)));
    }
}

} // namespace

// The call order fixes the order of the sections in the text.
QString ResultsTable(const CalcReport& report, const NumberFormat& format)
{
    TableWriter out(format);
    writeHeader(out, report);
    writeSupply(out, report);
    writeSystems(out, report);
    writeTotals(out, report);
    writeLoading(out, report);
    writeVerdicts(out, report);
    writeNotes(out, report);
    return out.text();
}

} // namespace quillon::cli
