// quillon-drivedb-plot: draws THDi against the supply short-circuit ratio
// from the CSV of `quillon-drivedb --curves` into PNG files for the
// documentation. Runs without a display (QT_QPA_PLATFORM=offscreen).
//
//   quillon-drivedb-plot CURVES.csv OUTDIR

#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Curves
{
    // The first CSV column, in file order. drawChart takes its first and last values as the ends
    // of the x axis, so it needs them ascending.
    std::vector<double> rsce;
    // One column per type, in header order after rsce.
    std::vector<std::vector<double>> thd; // [type - 1][point]
};

// The header fixes the column count, and rows with a different number of cells are skipped. Cells
// that are not numbers read as 0. Returns false when the file cannot be opened or has no data
// rows.
bool readCurves(const QString& path, Curves& c)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    const QStringList header = in.readLine().split(u',');
    c.thd.assign(std::size_t(header.size() - 1), {});
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(u',');
        if (cells.size() != header.size())
            continue;
        c.rsce.push_back(cells[0].toDouble());
        for (qsizetype i = 1; i < cells.size(); ++i)
            c.thd[std::size_t(i - 1)].push_back(cells[i].toDouble());
    }
    return !c.rsce.empty();
}

// One curve of a chart: the CSV type column it plots, and its legend text and pen.
struct Series
{
    int type;
    QString label;
    QColor color;
    Qt::PenStyle style;
};

// Renders to a 1000 by 620 image with a log x axis over the data's rsce range and a linear y axis
// from 0 to yMax. Returns whether the PNG was saved.
bool drawChart(const Curves& c, const std::vector<Series>& series, const QString& title,
               double yMax, double yStep, const QString& fileName)
{
    const int width = 1000, height = 620;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);

    const QRectF plot(90, 60, 640, 480);
    const double xMin = std::log10(c.rsce.front()), xMax = std::log10(c.rsce.back());
    auto px = [&](double rsce) {
        // For rsce from 5 to 10000, xMin is about 0.699 and xMax is 4, so rsce 100 maps to 90 + (2
        // - 0.699) / 3.301 * 640, about 342.
        return plot.left() + (std::log10(rsce) - xMin) / (xMax - xMin) * plot.width();
    };
    // Image y grows downward, so THD 0 falls on the bottom edge and yMax on the top edge.
    auto py = [&](double thd) { return plot.bottom() - thd / yMax * plot.height(); };

    // Grid and axes: decades with 2 and 5 in between; THDi in steps.
    p.setPen(QPen(QColor(220, 220, 220), 1));
    // Candidate ticks 1, 2 and 5 times each power of ten are kept only inside the data range. The
    // 1e-9 tolerance keeps end points such as 5 and 10000 despite rounding in log10.
    for (int decade = int(std::floor(xMin)); decade <= int(std::ceil(xMax)); ++decade)
        for (double m : {1.0, 2.0, 5.0}) {
            const double v = m * std::pow(10.0, decade);
            if (std::log10(v) < xMin - 1e-9 || std::log10(v) > xMax + 1e-9)
                continue;
            p.drawLine(QPointF(px(v), plot.top()), QPointF(px(v), plot.bottom()));
            // The pen turns black for the tick label, then back to grey for the next grid line.
            p.setPen(Qt::black);
            p.drawText(QRectF(px(v) - 40, plot.bottom() + 6, 80, 20), Qt::AlignHCenter,
                       QString::number(v, 'g', 6));
            p.setPen(QPen(QColor(220, 220, 220), 1));
        }
    // The tolerance keeps the last line at yMax even when repeated additions of yStep land just
    // above it.
    for (double y = 0.0; y <= yMax + 1e-9; y += yStep) {
        p.drawLine(QPointF(plot.left(), py(y)), QPointF(plot.right(), py(y)));
        p.setPen(Qt::black);
        p.drawText(QRectF(plot.left() - 60, py(y) - 10, 52, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(y, 'g', 4));
        p.setPen(QPen(QColor(220, 220, 220), 1));
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.drawRect(plot);
    p.drawText(QRectF(plot.left(), plot.bottom() + 30, plot.width(), 22), Qt::AlignHCenter,
               QStringLiteral("Supply short-circuit ratio Isc / I1 (log scale)"));
    // save and restore undo the rotation so that later drawing uses the normal axes.
    p.save();
    p.translate(24, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -12, plot.height(), 24), Qt::AlignHCenter,
               QStringLiteral("THDi, % of fundamental (orders 2 to 50)"));
    p.restore();
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(17);
    p.setFont(bold);
    p.drawText(QRectF(0, 16, width, 28), Qt::AlignHCenter, title);
    p.setFont(font);

    // Curves and legend.
    double legendY = plot.top() + 8;
    for (const Series& s : series) {
        // Curves are looked up by type - 1, matching the order in which readCurves filled the
        // columns.
        const std::vector<double>& v = c.thd[std::size_t(s.type - 1)];
        QPainterPath path;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Values above yMax are drawn at the top edge, so a curve that leaves the range runs
            // along the frame instead of off the image.
            const QPointF pt(px(c.rsce[i]), py(std::min(v[i], yMax)));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        // This pen also draws the legend's sample line below, so the line matches the curve's
        // colour and dash.
        p.setPen(QPen(s.color, 2.5, s.style));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(s.color);
        for (std::size_t i = 0; i < v.size(); ++i)
            p.drawEllipse(QPointF(px(c.rsce[i]), py(std::min(v[i], yMax))), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(plot.right() + 16, legendY + 8),
                   QPointF(plot.right() + 50, legendY + 8));
        p.setPen(Qt::black);
        p.drawText(QRectF(plot.right() + 56, legendY - 2, width - plot.right() - 60, 40),
                   Qt::AlignLeft | Qt::TextWordWrap, s.label);
        // Each legend entry takes 46 pixels, room for a label that wraps onto two lines.
        legendY += 46;
    }
    p.end();
    return image.save(fileName, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication must exist before QFont and QPainter can render text; without a display it
    // runs on the offscreen platform.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: quillon-drivedb-plot CURVES.csv OUTDIR\n", stderr);
        return 2;
    }
    Curves c;
    if (!readCurves(QString::fromLocal8Bit(argv[1]), c)) {
        std::fprintf(stderr, "quillon-drivedb-plot: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QColor blue(31, 119, 180), orange(255, 127, 14), green(44, 160, 44), red(214, 39, 40),
        purple(148, 103, 189), brown(140, 86, 75);
    bool ok = drawChart(c,
                        {{1, "1: no reactor", red, Qt::SolidLine},
                         {4, "4: 3 % AC reactor", blue, Qt::SolidLine},
                         {7, "7: 5 % AC reactor", green, Qt::SolidLine}},
                        "6-pulse drives with AC line reactors (100 HP, 460 V)", 120, 20,
                        out + "/thdi-6pulse-ac.png");
    // drawChart comes before && ok, so every chart is still drawn after an earlier one fails.
    ok = drawChart(c,
                   {{2, "2: DC 3 %", red, Qt::SolidLine},
                    {3, "3: DC 5 %", red, Qt::DashLine},
                    {5, "5: DC 3 % + AC 3 %", blue, Qt::SolidLine},
                    {6, "6: DC 5 % + AC 3 %", blue, Qt::DashLine},
                    {8, "8: DC 3 % + AC 5 %", green, Qt::SolidLine},
                    {9, "9: DC 5 % + AC 5 %", green, Qt::DashLine}},
                   "6-pulse drives with DC-link chokes (100 HP, 460 V)", 40, 5,
                   out + "/thdi-6pulse-dc.png") &&
         ok;
    ok = drawChart(c,
                   {{12, "12: 12-pulse", purple, Qt::SolidLine},
                    {10, "10: 12-pulse, 3 % AC reactor", purple, Qt::DashLine},
                    {11, "11: 18-pulse", orange, Qt::SolidLine},
                    {13, "13: matrix converter", brown, Qt::SolidLine}},
                   "Multi-pulse drives and matrix converters (100 HP, 460 V)", 16, 2,
                   out + "/thdi-multipulse-matrix.png") &&
         ok;
    // A single message covers a failure of any of the three images.
    if (!ok) {
        std::fputs("quillon-drivedb-plot: cannot write the images\n", stderr);
        return 1;
    }
    return 0;
}
