/*
 * Builds the report's fixed five-page layout as LayoutObjects placed in millimetres on letter
 * paper. A PageBuilder appends each text, line or picture to one LayoutPage. It hands back a
 * reference to the object just added, so the caller can set bold, size, colour, visibility or
 * table on it before the next add. Helper methods stack these into labelled fields, section
 * headings, heading-and-cell tables, page titles and the shared page foot. EnergyReportLayout
 * calls one function per page in page order, and within a page the objects keep the order of the
 * calls.
 */
#include "report/reportlayout.h"

#include <Qt>

namespace quillon {

namespace {

using Kind = LayoutObject::Kind;

// Left edge of every full-width object. kLeft + kWidth = 205.9 mm is the right edge that the
// column widths, the footer and the value boxes all end at.
constexpr double kLeft = 10.0;
constexpr double kWidth = 195.9; // 215.9 mm paper less two 10 mm margins
// One-line boxes use kRowMm. In table(), a heading is one row tall and its cells start 6 mm below
// it, which is one row plus 1 mm.
constexpr double kRowMm = 5.0;   // one line of 10 pt text
constexpr double kCellMm = 10.0; // a two-row cell
// The colour every label(), and so every table heading, gets.
const QColor kHeadingBlue{0x1d, 0x4e, 0x89};

// Alignment flags passed as `align`. In a table, the first column uses kLeftTop and all the others
// use kCentreTop.
constexpr int kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int kCentreTop = Qt::AlignHCenter | Qt::AlignTop;
constexpr int kRightTop = Qt::AlignRight | Qt::AlignTop;

// Collects one page's objects. The references its methods return point into a vector, so they stay
// valid only until the next add; each caller finishes setting fields before adding again.
class PageBuilder
{
public:
    explicit PageBuilder(const QString& name) { m_page.name = name; }

    // Starts from LayoutObject's defaults (10 pt, black, visible). Many fields below pass an empty
    // text and only reserve a named box.
    LayoutObject& text(const QString& name, QRectF mm, const QString& text, int align = kLeftTop)
    {
        LayoutObject o;
        o.name = name;
        o.mm = mm;
        o.text = text;
        o.align = align;
        return add(std::move(o));
    }
    // Bold blue: column headings and field labels.
    LayoutObject& label(const QString& name, QRectF mm, const QString& caption,
                        int align = kLeftTop)
    {
        LayoutObject& o = text(name, mm, caption, align);
        o.bold = true;
        o.color = kHeadingBlue;
        return o;
    }
    // Bold black underlined.
    LayoutObject& section(const QString& name, double y, const QString& caption)
    {
        // A full-width box one row tall at `y`.
        LayoutObject& o = text(name, QRectF(kLeft, y, kWidth, kRowMm), caption);
        o.bold = true;
        o.underline = true;
        return o;
    }
    LayoutObject& rule(const QString& name, double y)
    {
        // A zero-height box, so the line runs horizontally across the full width at `y`.
        LayoutObject o;
        o.kind = Kind::Line;
        o.name = name;
        o.mm = QRectF(kLeft, y, kWidth, 0.0);
        return add(std::move(o));
    }
    LayoutObject& picture(const QString& name, QRectF mm)
    {
        // The box only; the image stays null here.
        LayoutObject o;
        o.kind = Kind::Picture;
        o.name = name;
        o.mm = mm;
        return add(std::move(o));
    }

    // Column headings in one row and their value cells below, left to right.
    void table(const QString& tableName, double y, const std::vector<double>& widths,
               const QStringList& headings, const QStringList& cells, double cellHeight)
    {
        // Columns run left to right from kLeft. For example, kFive at y 150 puts columns at x 10,
        // 46, 86, 126 and 166, ending at 205.9, with headings at y 150 and cells at y 156.
        // `headings` and `cells` need at least widths.size() entries, because they are indexed
        // without a check.
        double x = kLeft;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const int align = i == 0 ? kLeftTop : kCentreTop;
            label(QString(), QRectF(x, y, widths[i], kRowMm), headings[qsizetype(i)], align).table =
                tableName;
            // A cell is its object's name or a field expression.
            const QString& cell = cells[qsizetype(i)];
            // A field such as [ArrayDS."SOURCE_04"] becomes an object named SOURCE_04 (the text
            // between the first and second quote) that keeps the whole expression as its text. A
            // plain entry such as XFMR_FREQ_DATA_M1 becomes the name, with an empty text.
            const bool field = cell.startsWith(QLatin1Char('['));
            text(field ? cell.section(QLatin1Char('"'), 1, 1) : cell,
                 QRectF(x, y + 6.0, widths[i], cellHeight), field ? cell : QString(), align)
                .table = tableName;
            x += widths[i];
        }
    }

    // Pages 2 to 5: the title, the subtitle and a rule.
    void pageTitle(const QString& name, const QString& title, const QString& subtitle)
    {
        // A 12 pt title at 10 mm, 7 mm high, then the subtitle heading at 18 mm and a rule at 24.5
        // mm. Page content can therefore start at 28 mm, as the chart and data pages do.
        LayoutObject& t = label(name, QRectF(kLeft, 10.0, kWidth, 7.0), title);
        t.pointSize = 12.0;
        section(QString(), 18.0, subtitle);
        rule(QString(), 24.5);
    }

    // The note, the disclaimer and the footer every page ends with.
    void bottom(int number)
    {
        // Names get the page number appended, so bottom(3) gives PRE3, Disclaimer3, FooterProgram3
        // and FooterPage3, and each page's copies stay distinct. The note and disclaimer are 8 pt
        // at 244 and 250 mm, with the rule at 262 mm and the footer at 263.5 mm.
        LayoutObject& note =
            text(QStringLiteral("PRE%1").arg(number), QRectF(kLeft, 244.0, kWidth, 4.0),
                 QStringLiteral("Note: Total system and IEEE-519 (2014) compliance "
                                "calculation include pre-existing system."));
        note.pointSize = 8.0;
        LayoutObject& disclaimer = text(
            QStringLiteral("Disclaimer%1").arg(number), QRectF(kLeft, 250.0, kWidth, 8.0),
            QStringLiteral("The results of this estimation may not represent the actual installed "
                           "system due to insufficient system data and / or limits of the "
                           "estimating software.\n"));
        disclaimer.pointSize = 8.0;
        rule(QString(), 262.0);
        text(QStringLiteral("FooterProgram%1").arg(number), QRectF(kLeft, 263.5, 120.0, kRowMm),
             QStringLiteral("Korvane Quillon (Industrial Edition)"))
            .bold = true;
        // The page box spans 130 to 205.9 mm and is right-aligned. Its [Page#] and [TotalPages#]
        // are field expressions.
        text(QStringLiteral("FooterPage%1").arg(number), QRectF(kLeft + 120.0, 263.5, 75.9, kRowMm),
             QStringLiteral("Page [Page#] of [TotalPages#] "), kRightTop);
    }

    // Moves the page out, leaving the builder's page empty.
    LayoutPage take() { return std::move(m_page); }

private:
    LayoutObject& add(LayoutObject o)
    {
        // The returned reference is invalidated by the next push_back if the vector grows.
        m_page.objects.push_back(std::move(o));
        return m_page.objects.back();
    }

    LayoutPage m_page;
};

// Each set of widths adds up to kWidth: 36 + 4×32 + 31.9 = 195.9 and 36 + 3×40 + 39.9 = 195.9.
const std::vector<double> kSix{36.0, 32.0, 32.0, 32.0, 32.0, 31.9};
const std::vector<double> kFive{36.0, 40.0, 40.0, 40.0, 39.9};

LayoutPage summaryPage()
{
    PageBuilder b(QStringLiteral("Page1"));
    // Header.
    b.picture(QStringLiteral("COMPANY_LOGO_FIELD"), QRectF(kLeft, 10.0, 65.9, 21.3));
    b.text(QStringLiteral("COMPANY_INFO_FIELD"), QRectF(kLeft, 33.0, 95.0, 20.0), QString());
    b.picture(QStringLiteral("MAIN_LOGO"), QRectF(97.4, 10.0, 108.5, 17.5));
    b.text(QStringLiteral("ReportTitle"), QRectF(105.9, 28.5, 100.0, 14.0),
           QStringLiteral("Quillon Report\nIndustrial Edition"), kRightTop)
        .pointSize = 16.0;
    // The Date and Page labels are 14 mm wide at x 160. Their values fill 174 to 205.9 mm,
    // right-aligned, and carry [Date] and [Page#].
    b.label(QStringLiteral("DateLabel"), QRectF(160.0, 44.0, 14.0, kRowMm),
            QStringLiteral("Date:"));
    b.text(QStringLiteral("DateValue"), QRectF(174.0, 44.0, 31.9, kRowMm), QStringLiteral("[Date]"),
           kRightTop);
    b.label(QStringLiteral("PageLabel"), QRectF(160.0, 49.0, 14.0, kRowMm),
            QStringLiteral("Page:"));
    b.text(QStringLiteral("PageValue"), QRectF(174.0, 49.0, 31.9, kRowMm),
           QStringLiteral("[Page#]"), kRightTop);

    // Addresses.
    b.label(QStringLiteral("TO_Field"), QRectF(kLeft, 57.0, 12.0, kRowMm), QStringLiteral("To:"));
    // The customer and preparer boxes sit side by side, each 25 mm (five rows) tall.
    b.text(QStringLiteral("CUSTOMER_INFO_FIELD"), QRectF(22.0, 57.0, 80.0, 25.0), QString());
    b.label(QStringLiteral("PrepByLabel"), QRectF(108.0, 57.0, 25.0, kRowMm),
            QStringLiteral("Prepared by:"));
    b.text(QStringLiteral("PREPBY_INFO_FIELD"), QRectF(133.0, 57.0, 72.9, 25.0), QString());

    // Project.
    b.label(QStringLiteral("ProjectLabel"), QRectF(kLeft, 84.0, 18.0, kRowMm),
            QStringLiteral("Project:"));
    b.text(QStringLiteral("PROJECT_NAME_FIELD"), QRectF(28.0, 84.0, 177.9, kRowMm), QString())
        .bold = true;
    // Both PCC pictures have the same 84.7 × 18.5 mm box at (10, 91).
    b.picture(QStringLiteral("Picture_PCC1"), QRectF(kLeft, 91.0, 84.7, 18.5));
    b.picture(QStringLiteral("Picture_PCC2"), QRectF(kLeft, 91.0, 84.7, 18.5));
    b.label(QStringLiteral("LinearLabel"), QRectF(100.0, 91.0, 26.0, kRowMm),
            QStringLiteral("Linear:"));
    b.text(QStringLiteral("SUMMARY_LINEAR_POWER"), QRectF(126.0, 91.0, 40.0, kRowMm), QString());
    b.label(QStringLiteral("NonLinearLabel"), QRectF(100.0, 96.0, 26.0, kRowMm),
            QStringLiteral("Non-Linear:"));
    b.text(QStringLiteral("SUMMARY_NON_LINEAR_POWER"), QRectF(126.0, 96.0, 40.0, kRowMm),
           QString());
    // One bold row under the two power rows, reaching to the right edge.
    b.text(QStringLiteral("lblTransformerType"), QRectF(100.0, 101.0, 105.9, kRowMm), QString())
        .bold = true;
    b.label(QStringLiteral("UtilityLabel"), QRectF(kLeft, 112.0, 18.0, kRowMm),
            QStringLiteral("Utility:"));
    b.text(QStringLiteral("SUMMARY_PAGE_UTILITY_LABEL"), QRectF(28.0, 112.0, 177.9, kRowMm),
           QString());

    // The three tables.
    b.section(QString(), 120.0, QStringLiteral("Source Data I"));
    // Six kSix columns at y 126. Their 10 mm cells start at 132 and end at 142, just above the
    // next section at 144. The two tables below follow the same pattern: 150 + 6 + 10 = 166 before
    // 168, and 174 + 6 + 10 = 190 before the rule at 192.
    b.table(QStringLiteral("SourceDataI"), 126.0, kSix,
            {QStringLiteral("Source"), QStringLiteral("Frequency (Hz)"),
             QStringLiteral("Rating (kVA)"), QStringLiteral("Impedance Z (%)"),
             QStringLiteral("Sec. Voltage (V)"), QStringLiteral("Isc (A)")},
            {QStringLiteral("lblSource01"), QStringLiteral("XFMR_FREQ_DATA_M1"),
             QStringLiteral("XFMR_RATING_DATA_M1"), QStringLiteral("XFMR_IMPEDANCE_DATA_M1"),
             QStringLiteral("XFMR_SECVOLT_DATA_M1"), QStringLiteral("XFMR_ISC_DATA_M1")},
            kCellMm);
    b.section(QString(), 144.0, QStringLiteral("Source Data II"));
    b.table(QStringLiteral("SourceDataII"), 150.0, kFive,
            {QStringLiteral("Source"), QStringLiteral("Rated Amps, rms (A)"),
             QStringLiteral("Amps Fundamental (A)"), QStringLiteral("Amps Harmonics (A)"),
             QStringLiteral("Total Amps (A)")},
            {QStringLiteral("lblSource02"), QStringLiteral("XFMR_RATED_AMPS_DATA_M1"),
             QStringLiteral("XFMR_FUND_AMPS_DATA_M1"), QStringLiteral("XMFR_HARM_AMPS_DATA_M1"),
             QStringLiteral("XFMR_TOTAL_AMPS_DATA_M1")},
            kCellMm);
    b.section(QString(), 168.0, QStringLiteral("Harmonic Summary"));
    b.table(QStringLiteral("HarmonicSummary"), 174.0, kFive,
            {QStringLiteral("Location"), QStringLiteral("Current TDD (%)"),
             QStringLiteral("Voltage THD (%)"), QStringLiteral("Isc/Load"),
             QStringLiteral("Transformer Load (%)")},
            {QStringLiteral("LOCATION_PCC_01"), QStringLiteral("ITHD_DATA_PCT_M1"),
             QStringLiteral("VTHD_DATA_PCT_M1"), QStringLiteral("ISCILOAD_DATA_M1"),
             QStringLiteral("TRANSFORMER_LOAD")},
            kCellMm);
    // The last heading of that table carries its own name.
    LayoutPage built = b.take();
    // Runs over the first builder's objects only, before the tail is added. It finds the heading
    // by its text, because table() gives every heading an empty name; a changed heading text means
    // no object gets this name.
    for (LayoutObject& o : built.objects)
        if (o.text == QLatin1String("Transformer Load (%)"))
            o.name = QStringLiteral("TRANSFORMER_LOAD_LABEL");
    // A second builder for the same page. Its objects are moved onto the end of `built` below, so
    // they print after the three tables.
    PageBuilder rest(QStringLiteral("Page1"));

    // Limits and compliance.
    rest.rule(QString(), 192.0);
    rest.label(QStringLiteral("LimitsLabel"), QRectF(kLeft, 193.5, kWidth, kRowMm),
               QStringLiteral("IEEE-519 (2014) limits at for specified system based on Isc/IL:"));
    rest.text(QStringLiteral("DISTORTIONLIMITS"), QRectF(kLeft, 198.5, kWidth, kRowMm), QString());
    rest.section(QString(), 206.0, QStringLiteral("Project Compliance at PCC"));
    // The compliance row sits at 212 mm and is 6 mm high: label 10–42, verdict 43–65, location
    // label 72–99, location value 99–205.9.
    rest.label(QStringLiteral("SpecialVolt"), QRectF(kLeft, 212.0, 32.0, 6.0),
               QStringLiteral("IEEE-519 (2014):"));
    LayoutObject& verdict =
        rest.text(QStringLiteral("COMPLIANCE_SPECIAL_M1"), QRectF(43.0, 212.0, 22.0, 6.0),
                  QString(), Qt::AlignHCenter | Qt::AlignVCenter);
    // The verdict is bold white text, centred both horizontally and vertically in its 22 × 6 mm
    // box.
    verdict.bold = true;
    verdict.color = Qt::white;
    rest.label(QStringLiteral("PccLocationLabel"), QRectF(72.0, 212.0, 27.0, 6.0),
               QStringLiteral("PCC Location:"));
    rest.text(QStringLiteral("LOCATION_PCC_02"), QRectF(99.0, 212.0, 106.9, 6.0), QString()).bold =
        true;
    // The IEC row at 219 mm starts hidden and fits in the gap above rule Line2 at 221 mm.
    rest.label(QStringLiteral("GeneralVolt"), QRectF(kLeft, 219.0, 32.0, 6.0),
               QStringLiteral("IEC"))
        .visible = false;
    rest.text(QStringLiteral("COMPLIANCE_IEC_M1"), QRectF(43.0, 219.0, 22.0, 6.0), QString())
        .visible = false;

    // Pre-existing system.
    rest.rule(QStringLiteral("Line2"), 221.0);
    // The pre-existing heading is at 222.5 mm. Three 50 mm values at x 10, 65 and 120 share the
    // row at 228 mm, between Line2 and Line3.
    rest.text(QStringLiteral("PRESENT_TDD_SUMMARY"), QRectF(kLeft, 222.5, kWidth, kRowMm),
              QStringLiteral("Pre-existing system present at time of estimation at PCC2:"));
    rest.text(QStringLiteral("IRMS_SUMMARY"), QRectF(kLeft, 228.0, 50.0, kRowMm), QString());
    rest.text(QStringLiteral("ITHD_SUMMARY"), QRectF(65.0, 228.0, 50.0, kRowMm), QString());
    rest.text(QStringLiteral("VTHD_SUMMARY"), QRectF(120.0, 228.0, 50.0, kRowMm), QString());
    rest.rule(QStringLiteral("Line3"), 234.5);
    // The foot comes last, so it follows every other object of page 1.
    rest.bottom(1);
    LayoutPage tail = rest.take();
    // The moved objects keep their order after those of `built`.
    for (LayoutObject& o : tail.objects)
        built.objects.push_back(std::move(o));
    return built;
}

LayoutPage totalGraphsPage()
{
    PageBuilder b(QStringLiteral("Page2"));
    b.pageTitle(QStringLiteral("Page2Title"), QStringLiteral("Total System Graphs at PCC"),
                QStringLiteral("Chart(s)"));
    // 191 mm pictures at x 12.45 are centred on the 215.9 mm paper: (215.9 − 191) / 2 = 12.45.
    // Stacked at 28 and 130 mm, they end at 230 mm, above the note at 244 mm.
    b.picture(QStringLiteral("PICTURE_HARMONIC_CURRENT"), QRectF(12.45, 28.0, 191.0, 100.0));
    b.picture(QStringLiteral("PICTURE_HARMONIC_VOLTAGE"), QRectF(12.45, 130.0, 191.0, 100.0));
    b.bottom(2);
    return b.take();
}

LayoutPage systemDataPage()
{
    PageBuilder b(QStringLiteral("Page3"));
    // This page's title is a data-source field expression, not fixed text.
    b.pageTitle(QStringLiteral("Page3Title"), QStringLiteral("[ArrayDS.\"Application_Name\"]"),
                QStringLiteral("System Data"));
    // Each row has a 48 mm label at the left and a value from 58 to 205.9 mm. Rows are 6 mm apart,
    // from 28 to 52 mm.
    const auto row = [&](double y, const QString& caption, const QString& value) {
        b.label(QString(), QRectF(kLeft, y, 48.0, kRowMm), caption);
        b.text(QString(), QRectF(58.0, y, 147.9, kRowMm), value);
    };
    row(28.0, QStringLiteral("System Identification:"),
        QStringLiteral("[ArrayDS.\"System_ID01\"]"));
    row(34.0, QStringLiteral("Type:"), QStringLiteral("[ArrayDS.\"System_ID02\"]"));
    // These two rows take both the label and the value from the data source.
    row(40.0, QStringLiteral("[ArrayDS.\"Field_MotorData_Label_01\"]"),
        QStringLiteral("[ArrayDS.\"Field_MotorData01\"]"));
    row(46.0, QStringLiteral("[ArrayDS.\"Field_MotorData_Label_02\"]"),
        QStringLiteral("[ArrayDS.\"Field_MotorData02\"]"));
    row(52.0, QStringLiteral("Model/Catalog #:"), QStringLiteral("[ArrayDS.\"Field_Catalog01\"]"));
    b.rule(QString(), 59.0);

    b.section(QString(), 62.0, QStringLiteral("Source Data"));
    // Cells start at 74 mm and end at 84 mm, above the section at 88 mm.
    b.table(QStringLiteral("SystemSourceData"), 68.0, kFive,
            {QStringLiteral("Source"), QStringLiteral("Rated Amps, rms (A)"),
             QStringLiteral("Amps Fundamental (A)"), QStringLiteral("Amps Harmonics (A)"),
             QStringLiteral("Total Amps (A)")},
            {QStringLiteral("[ArrayDS.\"SOURCE_04\"]"),
             QStringLiteral("[ArrayDS.\"XFMR_RATED_AMPS_DATA\"]"),
             QStringLiteral("[ArrayDS.\"XFMR_FUND_AMPS_DATA\"]"),
             QStringLiteral("[ArrayDS.\"XMFR_HARM_AMPS_DATA\"]"),
             QStringLiteral("[ArrayDS.\"XFMR_TOTAL_AMPS_DATA\"]")},
            kCellMm);

    b.section(QString(), 88.0, QStringLiteral("Harmonic Summary"));
    // Shares y 88 with the section heading, starting at 48 mm to the right of it.
    b.text(QString(), QRectF(48.0, 88.0, 100.0, kRowMm),
           QStringLiteral("(With all other systems removed)"));
    // Three columns ending at 126 mm, with one-row cells (kRowMm) that end at 105 mm.
    b.table(QStringLiteral("SystemHarmonicSummary"), 94.0, {36.0, 40.0, 40.0},
            {QStringLiteral("Location"), QStringLiteral("Current TDD (%)"),
             QStringLiteral("Voltage THD (%)")},
            {QStringLiteral("[ArrayDS.\"LOCATION_PCC_03\"]"),
             QStringLiteral("[ArrayDS.\"ITHD_DATA_PCT\"]"),
             QStringLiteral("[ArrayDS.\"VTHD_DATA_PCT\"]")},
            kRowMm);
    // Designed but never shown.
    b.label(QStringLiteral("ISCILOAD_LABEL"), QRectF(126.0, 94.0, 40.0, kRowMm),
            QStringLiteral("Isc/Load"), kCentreTop)
        .visible = false;
    // The hidden Isc/Load heading and value sit at x 126, where a fourth column of the table above
    // would begin, with the same 6 mm offset. They carry no table name.
    b.text(QStringLiteral("ISCILOAD_DATA"), QRectF(126.0, 100.0, 40.0, kRowMm),
           QStringLiteral("[ArrayDS.\"ISCILOAD_DATA\"]"), kCentreTop)
        .visible = false;

    // Built object by object rather than with table(), so each heading and cell gets its own name.
    // The shared `table` value still groups them, with columns 10–46 and 46–86 mm.
    b.section(QStringLiteral("lblSystemCompliance01"), 112.0,
              QStringLiteral("Indvidual System Compliance"));
    const QString compliance = QStringLiteral("SystemCompliance");
    b.label(QStringLiteral("lblSystemCompliance02"), QRectF(kLeft, 118.0, 36.0, kRowMm),
            QStringLiteral("Location"))
        .table = compliance;
    b.label(QStringLiteral("lblSystemCompliance03"), QRectF(46.0, 118.0, 40.0, kRowMm),
            QStringLiteral("IEEE-519 (2014)"), kCentreTop)
        .table = compliance;
    b.text(QStringLiteral("lblSystemCompliance05"), QRectF(kLeft, 124.0, 36.0, kRowMm),
           QStringLiteral("[ArrayDS.\"LOCATION_PCC_04\"]"))
        .table = compliance;
    b.text(QStringLiteral("lblSystemCompliance06"), QRectF(46.0, 124.0, 40.0, kRowMm),
           QStringLiteral("[ArrayDS.\"COMPLIANCE_SPECIAL\"]"), kCentreTop)
        .table = compliance;
    // The rule sits at 131 mm, below cells that end at 129 mm.
    b.rule(QStringLiteral("LINE_RTF"), 131.0);
    b.bottom(3);
    return b.take();
}

LayoutPage systemGraphsPage(int number, const QString& titleField, int firstSlot)
{
    // The page name and the object names follow `number`. The two pictures take slots firstSlot
    // and firstSlot + 1, so page 4 with slot 1 gets HARMONIC_PICTURE1 and 2, and page 5 with slot
    // 3 gets 3 and 4.
    PageBuilder b(QStringLiteral("Page%1").arg(number));
    b.pageTitle(QStringLiteral("Page%1Title").arg(number),
                QStringLiteral("[ArrayDS.\"%1\"]").arg(titleField), QStringLiteral("Chart(s)"));
    b.picture(QStringLiteral("HARMONIC_PICTURE%1").arg(firstSlot),
              QRectF(12.45, 28.0, 191.0, 100.0));
    b.picture(QStringLiteral("HARMONIC_PICTURE%1").arg(firstSlot + 1),
              QRectF(12.45, 130.0, 191.0, 100.0));
    b.bottom(number);
    return b.take();
}

} // namespace

std::vector<LayoutPage> EnergyReportLayout()
{
    // Pushed in order, so index 0 is Page1 and index 4 is Page5.
    std::vector<LayoutPage> pages;
    pages.push_back(summaryPage());
    pages.push_back(totalGraphsPage());
    pages.push_back(systemDataPage());
    pages.push_back(systemGraphsPage(4, QStringLiteral("Application_Name2"), 1));
    pages.push_back(systemGraphsPage(5, QStringLiteral("Application_Name3"), 3));
    return pages;
}

} // namespace quillon
