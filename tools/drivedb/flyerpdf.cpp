/*
 * Draws a series' two-page Letter flyer into an in-memory PDF from FlyerFacts, using logical page
 * units of 1/100 inch. Page one has the offer table, a THDi table by configuration and explanatory
 * text. Page two has THDi-versus-stiffness curves and the typical spectrum. Each drawing method of
 * FlyerPainter takes a y coordinate, draws downward and returns the y where the next block starts.
 * flyerPdf then overwrites the PDF's creation timestamp, so the same facts give the same bytes.
 */
#include "flyerpdf.h"

#include "ui/artworkcolours.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace quillon::drivedb {

namespace {

using namespace quillon::artwork;

// The page in hundredths of an inch (Letter).
constexpr double kPageW = 850.0;
constexpr double kPageH = 1100.0;
constexpr double kMargin = 60.0;
// 730 units, the sum that each table's column widths must reach: 238 + 3 × 164 and 50 + 300 + 160
// + 110 + 110.
constexpr double kContentW = kPageW - 2.0 * kMargin;

const QColor kGrid(0xd3, 0xdb, 0xe5);
const QColor kText(0x1b, 0x24, 0x30);
const QColor kMuted(0x5a, 0x67, 0x78);

// One colour per six-pulse type and per multi-pulse or matrix type.
QColor typeColour(int type)
{
    static const QColor colours[] = {
        QColor(0xc0, 0x39, 0x2b), QColor(0x1a, 0x46, 0x7c), QColor(0x5b, 0x9b, 0xd5),
        QColor(0xf2, 0xa9, 0x00), QColor(0x27, 0xae, 0x60), QColor(0x8e, 0x44, 0xad),
        QColor(0xd3, 0x54, 0x00), QColor(0x16, 0xa0, 0x85), QColor(0x2c, 0x3e, 0x50),
        QColor(0x1a, 0x46, 0x7c), QColor(0x27, 0xae, 0x60), QColor(0xc0, 0x39, 0x2b),
        QColor(0x1a, 0x46, 0x7c)};
    // Indexed by type - 1; the clamp sends out-of-range types to the first or last colour.
    return colours[std::clamp(type, 1, kTypeCount) - 1];
}

QFont font(double pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is rounded to whole pixels, so 9.5 and 10.5 become 10 and 11.
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// 0.5 HP as "0.5", 1/4 and 1/3 HP as fractions.
QString horsepower(double hp)
{
    if (hp == 0.25)
        return QStringLiteral("1/4");
    // The ladder stores 1/3 HP as 0.33, so a tolerance is needed instead of equality.
    if (std::fabs(hp - 1.0 / 3.0) < 0.01)
        return QStringLiteral("1/3");
    // Six significant digits with 'g' gives "0.5", "7.5" and "2000" without trailing zeros.
    return QString::number(hp, 'g', 6);
}

QString rangeText(const PowerRange& r)
{
    // A range whose minHp is not positive is not offered and prints as "-".
    if (!(r.minHp > 0.0))
        return QStringLiteral("-");
    return horsepower(r.minHp) + QStringLiteral(" - ") + horsepower(r.maxHp) +
           QStringLiteral(" HP");
}

// Holds the painter and facts by reference; both must outlive it. firstPage and secondPage each
// fill one page, and the caller starts the new page between them.
class FlyerPainter
{
public:
    FlyerPainter(QPainter& p, const FlyerFacts& facts) : m_p(p), m_facts(facts) {}

    void firstPage();
    void secondPage();

private:
    double header(const QString& title, const QString& subtitle);
    void footer(int page);
    double heading(double y, const QString& text);
    double paragraph(double y, const QString& text, double size = 11.5);
    double table(double y, const QStringList& headings, const std::vector<QStringList>& rows,
                 const std::vector<double>& widths);
    double curvesChart(double y, double height, const QString& title,
                       const std::vector<int>& types);
    double spectrumChart(double y, double height);
    double valueAxis(const QRectF& plot, double dataMax, const QString& label);

    QPainter& m_p;
    const FlyerFacts& m_facts;
};

double FlyerPainter::header(const QString& title, const QString& subtitle)
{
    // Navy band from 0 to 110, then an amber stripe to 116. The returned 140 leaves a gap before
    // the content.
    m_p.fillRect(QRectF(0, 0, kPageW, 110), kNavyDark);
    m_p.fillRect(QRectF(0, 110, kPageW, 6), kAmber);
    m_p.setPen(kInk);
    m_p.setFont(font(30, true));
    m_p.drawText(QRectF(kMargin, 22, kContentW, 44), Qt::AlignLeft | Qt::AlignVCenter, title);
    m_p.setFont(font(13));
    m_p.setPen(QColor(0xdd, 0xe6, 0xf2));
    m_p.drawText(QRectF(kMargin, 66, kContentW, 26), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return 140.0;
}

void FlyerPainter::footer(int page)
{
    m_p.setPen(QPen(kGrid, 1.0));
    // The footer rule sits 58 units above the page bottom. The note box is 60 narrower than the
    // content, leaving room for the page number at the right.
    m_p.drawLine(QPointF(kMargin, kPageH - 58), QPointF(kPageW - kMargin, kPageH - 58));
    m_p.setPen(kMuted);
    m_p.setFont(font(9.5));
    m_p.drawText(QRectF(kMargin, kPageH - 54, kContentW - 60, 34), Qt::AlignLeft | Qt::TextWordWrap,
                 QStringLiteral("Korvane Quillon (Industrial Edition) - drive database flyer. The "
                                "figures are computed by the models that write the drive database, "
                                "not measured; see \"The drive database\" in the program's help."));
    m_p.drawText(QRectF(kPageW - kMargin - 60, kPageH - 54, 60, 20), Qt::AlignRight,
                 QStringLiteral("%1 / 2").arg(page));
}

double FlyerPainter::heading(double y, const QString& text)
{
    m_p.setPen(kNavy);
    m_p.setFont(font(17, true));
    m_p.drawText(QRectF(kMargin, y, kContentW, 26), Qt::AlignLeft | Qt::AlignVCenter, text);
    m_p.fillRect(QRectF(kMargin, y + 27, 60, 3), kAmber);
    return y + 40.0;
}

double FlyerPainter::paragraph(double y, const QString& text, double size)
{
    m_p.setPen(kText);
    m_p.setFont(font(size));
    const QRectF box(kMargin, y, kContentW, 400);
    // Measures the wrapped text in the same box it is drawn in, so the returned y follows its real
    // height. Text taller than the 400-unit box is clipped in the measurement too.
    const QRectF used = m_p.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text);
    m_p.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
    return y + used.height() + 10.0;
}

double FlyerPainter::table(double y, const QStringList& headings,
                           const std::vector<QStringList>& rows, const std::vector<double>& widths)
{
    constexpr double rowH = 22.0;
    double x = kMargin;
    // widths is indexed by column, so it needs an entry for every heading and every cell of each
    // row. Body rows get a light shade on every second row, starting with the second.
    m_p.fillRect(QRectF(kMargin, y, kContentW, rowH), kNavy);
    m_p.setFont(font(10.5, true));
    m_p.setPen(kInk);
    for (qsizetype c = 0; c < headings.size(); ++c) {
        m_p.drawText(QRectF(x + 6, y, widths[std::size_t(c)] - 12, rowH),
                     Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignLeft), headings[c]);
        x += widths[std::size_t(c)];
    }
    y += rowH;
    m_p.setFont(font(10.5));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r % 2 == 1)
            m_p.fillRect(QRectF(kMargin, y, kContentW, rowH), QColor(0xee, 0xf1, 0xf5));
        m_p.setPen(kText);
        x = kMargin;
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            m_p.drawText(QRectF(x + 6, y, widths[std::size_t(c)] - 12, rowH),
                         Qt::AlignVCenter | Qt::AlignLeft, rows[r][c]);
            x += widths[std::size_t(c)];
        }
        y += rowH;
    }
    m_p.setPen(QPen(kGrid, 1.0));
    m_p.drawLine(QPointF(kMargin, y), QPointF(kPageW - kMargin, y));
    // Closes the table with a grid-coloured rule and leaves 16 units below it.
    return y + 16.0;
}

// The vertical axis of a chart from 0 to a round value above `dataMax`: grid
// lines, their values and the rotated label. Returns the axis maximum.
double FlyerPainter::valueAxis(const QRectF& plot, double dataMax, const QString& label)
{
    // The grid step grows with the data. For dataMax 45 the step is 10 and yMax is ceil(47.25 /
    // 10) × 10 = 50, with grid lines at 0, 10, ..., 50. The 1.05 factor adds headroom. With
    // dataMax 0, yMax is the 0.5 step, so the callers never divide by zero.
    const double step = dataMax > 60   ? 20.0
                        : dataMax > 30 ? 10.0
                        : dataMax > 12 ? 5.0
                        : dataMax > 6  ? 2.0
                        : dataMax > 3  ? 1.0
                                       : 0.5;
    const double yMax = std::max(step, std::ceil(dataMax * 1.05 / step) * step);
    m_p.setFont(font(9.5));
    // The 1e-9 allowance keeps the top line even when repeated addition of the step lands a hair
    // above yMax.
    for (double v = 0.0; v <= yMax + 1e-9; v += step) {
        const double y = plot.bottom() - v / yMax * plot.height();
        m_p.setPen(QPen(kGrid, 0.8));
        m_p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        m_p.setPen(kMuted);
        m_p.drawText(QRectF(plot.left() - 46, y - 8, 40, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(v, 'g', 4));
    }
    m_p.save();
    // The label is rotated a quarter turn and centred on the plot's height, just inside the left
    // margin.
    m_p.translate(kMargin + 2, plot.center().y());
    m_p.rotate(-90);
    m_p.drawText(QRectF(-80, -2, 160, 16), Qt::AlignCenter, label);
    m_p.restore();
    return yMax;
}

// THDi against Isc / I1 on a logarithmic axis, one line per type.
double FlyerPainter::curvesChart(double y, double height, const QString& title,
                                 const std::vector<int>& types)
{
    // The plot leaves 50 units on the left for axis values and 300 on the right for the legend,
    // which spans plot.right() + 14 to about + 250.
    const QRectF plot(kMargin + 50, y + 28, kContentW - 300, height - 70);
    m_p.setPen(kText);
    m_p.setFont(font(12, true));
    m_p.drawText(QRectF(kMargin, y, kContentW, 22), Qt::AlignLeft | Qt::AlignVCenter, title);

    double yMax = 0.0;
    for (const FlyerTypeRow& row : m_facts.rows) {
        // The scale covers only the requested types; each row's curve has one value per curve
        // point, so max_element has a non-empty range.
        if (std::find(types.begin(), types.end(), row.type) != types.end())
            yMax =
                std::max(yMax, *std::max_element(row.curveThdPct.begin(), row.curveThdPct.end()));
    }
    yMax = valueAxis(plot, yMax, QStringLiteral("THDi, %"));
    const double xMin = std::log10(kFlyerCurveRsce.front());
    const double xMax = std::log10(kFlyerCurveRsce.back());
    const auto px = [&](double rsce) {
        // Logarithmic placement: 30 sits at the left edge and 1000 at the right. 100 lands at (2 -
        // 1.477) / (3 - 1.477) ≈ 0.34 of the width.
        return plot.left() + (std::log10(rsce) - xMin) / (xMax - xMin) * plot.width();
    };
    const auto py = [&](double thd) { return plot.bottom() - thd / yMax * plot.height(); };

    for (const double rsce : kFlyerCurveRsce) {
        m_p.setPen(QPen(kGrid, 0.8));
        m_p.drawLine(QPointF(px(rsce), plot.top()), QPointF(px(rsce), plot.bottom()));
        m_p.setPen(kMuted);
        m_p.drawText(QRectF(px(rsce) - 25, plot.bottom() + 4, 50, 16), Qt::AlignCenter,
                     QString::number(rsce, 'g', 5));
    }
    m_p.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 16), Qt::AlignCenter,
                 QStringLiteral(
                     "Supply short-circuit current Isc / drive current I1 (stiffer to the right)"));
    m_p.setPen(QPen(kText, 1.0));
    m_p.drawRect(plot);

    // Legend entries stack from the plot's top, 18 units apart, each a short line in the curve's
    // colour followed by the type and its description.
    double legendY = plot.top();
    for (const FlyerTypeRow& row : m_facts.rows) {
        if (std::find(types.begin(), types.end(), row.type) == types.end())
            continue;
        const QColor colour = typeColour(row.type);
        QPainterPath path;
        for (std::size_t i = 0; i < kFlyerCurveRsce.size(); ++i) {
            const QPointF point(px(kFlyerCurveRsce[i]), py(row.curveThdPct[i]));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        m_p.setPen(QPen(colour, 2.2));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPath(path);
        m_p.drawLine(QPointF(plot.right() + 14, legendY + 8),
                     QPointF(plot.right() + 34, legendY + 8));
        m_p.setPen(kText);
        m_p.setFont(font(9));
        m_p.drawText(QRectF(plot.right() + 40, legendY, 210, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1  %2").arg(row.type).arg(qs(row.description)));
        legendY += 18;
    }
    return y + height;
}

// The typical spectrum, orders 2..50, bars in percent of the fundamental.
double FlyerPainter::spectrumChart(double y, double height)
{
    // The plot starts 48 below the title, leaving room for the line that names the model, ratio
    // and THDi.
    const QRectF plot(kMargin + 50, y + 48, kContentW - 60, height - 90);
    m_p.setPen(kText);
    m_p.setFont(font(12, true));
    m_p.drawText(QRectF(kMargin, y, kContentW, 22), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("Typical current spectrum"));
    m_p.setFont(font(10.5));
    m_p.drawText(QRectF(kMargin, y + 22, kContentW, 20), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("%1 (%2), 100 HP at 460 V, Isc = %3 x I1: THDi %4 %")
                     .arg(qs(m_facts.spectrumModel), qs(typeDescription(m_facts.spectrumType)))
                     .arg(kFlyerSpectrumRsce, 0, 'f', 0)
                     .arg(number(m_facts.spectrumThdPct, 1)));

    double yMax = 0.0;
    // Orders 0 and 1 are left out, so the scale follows the harmonics and not the fundamental.
    for (int h = 2; h <= kOrders; ++h)
        yMax = std::max(yMax, m_facts.spectrum[std::size_t(h)]);
    yMax = valueAxis(plot, yMax, QStringLiteral("% of I1"));
    // One slot per order from 2 to kOrders; each bar fills the middle 64 % of its slot.
    const double slot = plot.width() / double(kOrders - 1);
    const auto py = [&](double v) { return plot.bottom() - v / yMax * plot.height(); };

    for (int h = 2; h <= kOrders; ++h) {
        const double x = plot.left() + double(h - 2) * slot;
        const double v = m_facts.spectrum[std::size_t(h)];
        if (v > 0.0)
            m_p.fillRect(QRectF(x + slot * 0.18, py(v), slot * 0.64, plot.bottom() - py(v)), kNavy);
        // Odd orders up to 25 are labelled. Above that, only odd orders not divisible by 3 are: 27
        // is skipped, 29 and 31 are shown, 33 is skipped.
        if (h % 2 == 1 && (h <= 25 || h % 6 == 1 || h % 6 == 5)) {
            m_p.setPen(kMuted);
            m_p.drawText(QRectF(x - 6, plot.bottom() + 3, slot + 12, 14), Qt::AlignCenter,
                         QString::number(h));
        }
    }
    m_p.setPen(kMuted);
    m_p.drawText(QRectF(plot.left(), plot.bottom() + 18, plot.width(), 16), Qt::AlignCenter,
                 QStringLiteral("Harmonic order"));
    m_p.setPen(QPen(kText, 1.0));
    m_p.drawRect(plot);
    return y + height;
}

void FlyerPainter::firstPage()
{
    // m_facts.series must be set, as flyerFacts does.
    const SeriesSpec& s = *m_facts.series;
    double y = header(QStringLiteral("%1 drive series").arg(QString::fromLatin1(s.name)),
                      QStringLiteral("Input current harmonics as held in the drive database of "
                                     "Korvane Quillon (Industrial Edition)"));

    y = heading(y, QStringLiteral("What the series offers"));
    std::vector<QStringList> offers;
    // Adds one cell per voltage class, and adds the row only if at least one class offers the
    // family.
    const auto addFamily = [&](const QString& name, Family family) {
        QStringList row{name};
        bool any = false;
        for (int c = 0; c < kClassCount; ++c) {
            const PowerRange& r = s.range(family, c);
            any = any || r.minHp > 0.0;
            row << rangeText(r);
        }
        if (any)
            offers.push_back(row);
    };
    addFamily(QStringLiteral("6-pulse, types 1 - 9"), Family::SixPulse);
    addFamily(QStringLiteral("12-pulse, types 10 and 12"), Family::TwelvePulse);
    addFamily(QStringLiteral("18-pulse, type 11"), Family::EighteenPulse);
    addFamily(QStringLiteral("Matrix converter, type 13"), Family::Matrix);
    y = table(y,
              {QStringLiteral("Configuration"), QStringLiteral("200 - 240 V (230 V)"),
               QStringLiteral("380 - 480 V (460 V)"), QStringLiteral("500 - 600 V (575 V)")},
              offers, {238, 164, 164, 164});

    // 'g' with 3 digits prints a 4.0 % choke as "4".
    QString choke = s.integratedChokeFromHp > 0.0
                        ? QStringLiteral("Models from %1 HP have an integrated %2 % DC-link choke; "
                                         "with one, the program drops an external choke from the "
                                         "system. ")
                              .arg(horsepower(s.integratedChokeFromHp))
                              .arg(s.integratedChokePct, 0, 'g', 3)
                        : QStringLiteral("No model has an integrated DC-link choke. ");
    y = paragraph(
        y, choke + QStringLiteral("Every rating of the motor ladder inside a range is "
                                  "offered (1/4 HP to 2000 HP, neighbouring steps at most a "
                                  "factor 2 apart), so the program finds the next larger "
                                  "drive for any motor power inside it. Reference model "
                                  "number: %1.")
                       .arg(qs(m_facts.rows.empty() ? std::string() : m_facts.rows.front().model)));

    y = heading(y + 6, QStringLiteral("Typical THDi by configuration"));
    y = paragraph(
        y,
        QStringLiteral("100 HP at 460 V. THDi is the current's total harmonic distortion, "
                       "orders 2 to 50, in percent of the fundamental I1. A stiff supply "
                       "has Isc = %1 x I1, a soft one Isc = %2 x I1 (Isc the supply's "
                       "short-circuit current at the drive terminals).")
            .arg(kFlyerStiffRsce, 0, 'f', 0)
            .arg(kFlyerSoftRsce, 0, 'f', 0),
        10.5);
    std::vector<QStringList> rows;
    for (const FlyerTypeRow& row : m_facts.rows)
        rows.push_back({QString::number(row.type), qs(row.description), qs(row.model),
                        number(row.thdStiffPct, 1) + QStringLiteral(" %"),
                        number(row.thdSoftPct, 1) + QStringLiteral(" %")});
    y = table(y,
              {QStringLiteral("Type"), QStringLiteral("Configuration"), QStringLiteral("Model"),
               QStringLiteral("THDi stiff"), QStringLiteral("THDi soft")},
              rows, {50, 300, 160, 110, 110});
    QString notes =
        QStringLiteral("Reactors are in percent of the drive's base impedance. The "
                       "program interpolates each order linearly between the database's "
                       "short-circuit points; a softer supply lowers THDi, and more "
                       "reactance lowers it further.");
    // Shown only when the reference rating of 100 HP is at or above the series' integrated-choke
    // threshold.
    if (s.hasIntegratedChoke(kFlyerReferenceHp))
        notes += QStringLiteral(" At this rating the drive has its own DC-link choke: the types "
                                "that ask for an external choke use the drive with its own choke "
                                "(the same model number and figures).");
    y = paragraph(y, notes, 10.5);

    y = heading(y + 6, QStringLiteral("How the figures were computed"));
    // The return value is unused because nothing follows on this page but the footer.
    paragraph(y,
              QStringLiteral("No maker's measurements are used. Each drive's input stage is "
                             "simulated in the time domain on a three-phase 60 Hz source behind "
                             "the inductance that gives the supply's short-circuit current, at "
                             "rated power, until the line current is periodic; orders 1 to 50 "
                             "come from its Fourier transform. Six-pulse drives are a diode "
                             "bridge with the chosen reactors, the series' internal impedance and "
                             "DC bus capacitor; 12- and 18-pulse drives add a phase-shifting "
                             "transformer with a realistic imbalance; the matrix converter is "
                             "its input filter and the period-average of its switching stage. On "
                             "a stiff supply the results lie in the ranges drive makers and "
                             "guides publish for each configuration. Resonance with capacitors, "
                             "supply unbalance and background distortion (except for the matrix "
                             "converter) are not modelled."),
              10.5);
    footer(1);
}

void FlyerPainter::secondPage()
{
    const SeriesSpec& s = *m_facts.series;
    double y =
        header(QStringLiteral("%1: THDi and supply stiffness").arg(QString::fromLatin1(s.name)),
               QStringLiteral("100 HP at 460 V, every configuration the series offers"));
    std::vector<int> sixPulse, others;
    for (const FlyerTypeRow& row : m_facts.rows)
        (row.type <= 9 ? sixPulse : others).push_back(row.type);
    // Two charts of 270 fit with the spectrum: 140 + 278 + 278 puts the spectrum at 696, and 1100
    // - 70 - 696 = 334, capped at 330. A single chart gets 400 units.
    const double chartH = sixPulse.empty() || others.empty() ? 400.0 : 270.0;
    if (!sixPulse.empty())
        y = curvesChart(y, chartH, QStringLiteral("6-pulse configurations"), sixPulse) + 8;
    if (!others.empty())
        y = curvesChart(y, chartH,
                        sixPulse.empty() ? QStringLiteral("Matrix converter")
                                         : QStringLiteral("12- and 18-pulse configurations"),
                        others) +
            8;
    // The height stops 70 units above the page bottom, which keeps the chart clear of the footer
    // rule at 58.
    spectrumChart(y, std::min(330.0, kPageH - 70.0 - y));
    footer(2);
}

} // namespace

std::string flyerFileName(const SeriesSpec& series)
{
    // The series name between "FL." and ".01.pdf".
    return std::string("FL.") + series.name + ".01.pdf";
}

void fixPdfCreationDate(QByteArray& pdf)
{
    static const QByteArray key("/CreationDate (D:");
    // Only the first occurrence of the key is changed; if there is none, the PDF is left as it is.
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return;
    const qsizetype digits = at + key.size();
    static const QByteArray fixedDate("20260101000000");
    // Overwrites the 14 timestamp digits after "D:" with fixed ones, stopping at the end of the
    // buffer.
    for (qsizetype i = 0; i < fixedDate.size() && digits + i < pdf.size(); ++i)
        pdf[digits + i] = fixedDate[i];
    // A local offset "+hh'mm'" becomes "+00'00'"; "Z" stays.
    const qsizetype zone = digits + fixedDate.size();
    // Checks that all seven bytes of "+hh'mm'" lie inside the buffer before replacing them.
    if (zone + 6 < pdf.size() && (pdf[zone] == '+' || pdf[zone] == '-')) {
        static const QByteArray utc("+00'00'");
        for (qsizetype i = 0; i < utc.size(); ++i)
            pdf[zone + i] = utc[i];
    }
}

QByteArray flyerPdf(const FlyerFacts& facts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setResolution(300);
        const QString title =
            QStringLiteral("%1 drive series").arg(QString::fromLatin1(facts.series->name));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("quillon-drivedb-flyers"));
        // Fixed metadata: without it the writer stores a new document id each run.
        writer.setDocumentXmpMetadata(
            QStringLiteral(
                "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
                "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
                "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt>"
                "</dc:title></rdf:Description></rdf:RDF></x:xmpmeta>"
                "<?xpacket end='w'?>")
                .arg(title)
                .toUtf8());
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the painter to page units of 1/100 inch, whatever the writer's resolution.
        painter.setWindow(0, 0, int(kPageW), int(kPageH));
        FlyerPainter flyer(painter, facts);
        flyer.firstPage();
        // Both pages share one painter and one FlyerPainter.
        writer.newPage();
        flyer.secondPage();
    }
    QByteArray pdf = buffer.data();
    // Fixes the creation timestamp, which the writer sets at each run, so repeated runs give the
    // same bytes.
    fixPdfCreationDate(pdf);
    return pdf;
}

} // namespace quillon::drivedb
