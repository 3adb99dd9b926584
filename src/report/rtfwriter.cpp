// RTF for a word processor: every page's objects in reading order; the
// report's tables as real tables with one row per line of their cells,
// objects that share a line as one borderless row, rules as paragraph
// borders, pictures as PNG, the report's colours, a page break between
// pages. The body goes to a scratch file first, since the colour table that
// heads the document is known only at the end.
#include "report/reportwriters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillon {

namespace {

// The margin on all four sides. Cell boundaries and indents are measured from it, so an object at
// x 10 mm gets indent 0.
constexpr double kMarginMm = 10.0;
// Grouping is relative to a row's first item: tops of 44.0 and 45.5 mm share a row, while 47.0 mm
// does not.
constexpr double kSameRowMm = 2.0; // objects whose tops are this close share a row

QByteArray twips(double mm)
{
    // 1440 twips per inch: 10 mm → 566.9 → 567, and 191 mm → 10828.
    return QByteArray::number(std::lround(mm / 25.4 * 1440.0));
}

// RTF text: ASCII as it is, the rest as Unicode escapes; "\n" a line break.
QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        // Loops over UTF-16 units, so a character outside the BMP becomes two escapes.
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QByteArray alignment(Qt::Alignment align)
{
    // Right wins over centre; anything else, justify included, is left-aligned.
    if (align & Qt::AlignRight)
        return "\\qr";
    if (align & Qt::AlignHCenter)
        return "\\qc";
    return "\\ql";
}

// One cell of a row: a text (or one line of it) or a picture.
struct Cell
{
    // Right edge on the page in mm. `format` gives the style and shading, and `text` may be just
    // one line of format's text. With no format and no picture, the cell is an empty filler.
    double rightMm = 0.0;
    const ReportText* format = nullptr;
    QString text;
    const ReportPicture* picture = nullptr;
};

// The body is written to a temporary file page by page. finish() then writes the header with the
// colour table gathered meanwhile, copies the body after it and closes the document. begin() has
// to run before addPage().
class RtfWriter : public StagedWriter
{
public:
    explicit RtfWriter(QString path) : m_path(std::move(path)) {}

    bool begin(const QSizeF& paperMm, int) override
    {
        m_paperMm = paperMm;
        m_body.setFileTemplate(QDir::temp().filePath(QStringLiteral("quillon-rtf-XXXXXX")));
        // The failure message names the target path, not the temporary one.
        return m_body.open() || fail(QStringLiteral("cannot write %1").arg(m_path));
    }

    bool addPage(const ReportPage& page) override
    {
        // The post-increment skips the first page. Every later page is preceded by a page-break
        // paragraph in a 1 pt font (\fs2).
        if (m_pages++ > 0)
            m_body.write("\\pard\\plain\\fs2\\page\\par\n");
        writePage(page);
        return m_body.error() == QFileDevice::NoError ||
               fail(QStringLiteral("cannot write %1").arg(m_path));
    }

    bool finish() override
    {
        // Writes under the staging name that m_files gives for m_path; commit() later moves the
        // file to its own name.
        QFile out(m_files.stage(m_path));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("cannot write %1").arg(m_path));
        // The empty first entry (the ';' straight after \colortbl) is the automatic colour, so
        // entry n is m_colours[n − 1], matching colour().
        QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 "
                          "Arial;}}{\\colortbl;";
        for (const QRgb rgb : m_colours)
            head += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
                    QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) +
                    ';';
        head += "}{\\info{\\author  }{\\title Quillon Report}}\\paperw" + twips(m_paperMm.width()) +
                "\\paperh" + twips(m_paperMm.height()) + "\\margl" + twips(kMarginMm) + "\\margr" +
                twips(kMarginMm) + "\\margt" + twips(kMarginMm) + "\\margb" + twips(kMarginMm) +
                '\n';
        // The header has to be written in full before the body is rewound and copied in 1 MiB
        // chunks. An empty read before the end counts as a failure.
        bool ok = out.write(head) == head.size() && m_body.seek(0);
        while (ok && !m_body.atEnd()) {
            const QByteArray chunk = m_body.read(1 << 20);
            ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        }
        // Closes the outer group opened by {\rtf1.
        ok = ok && out.write("}\n") == 2;
        out.close();
        // Checking after close() also catches errors from the final flush.
        if (!ok || out.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot write %1").arg(m_path));
        // A failed commit leaves its message in m_error.
        return commit();
    }

private:
    // The colour's entry in the colour table (from 1; 0 is automatic).
    int colour(const QColor& c)
    {
        // Alpha is forced to opaque, so colours with the same RGB share one entry. Example: black
        // first → 1, a blue next → 2, black again → 1.
        const QRgb rgb = c.rgb() | 0xff000000u;
        const auto found = std::find(m_colours.begin(), m_colours.end(), rgb);
        if (found != m_colours.end())
            return int(found - m_colours.begin()) + 1;
        m_colours.push_back(rgb);
        return int(m_colours.size());
    }

    QByteArray run(const ReportText& format, const QString& text)
    {
        // \fs counts half-points, so 10 pt gives \fs20 and 8 pt gives \fs16. \plain clears the
        // previous run's formatting.
        QByteArray out = "\\plain\\f0\\fs" +
                         QByteArray::number(std::lround(format.pointSize * 2.0)) + "\\cf" +
                         QByteArray::number(colour(format.color));
        if (format.bold)
            out += "\\b";
        if (format.underline)
            out += "\\ul";
        return out + ' ' + rtfText(text);
    }

    QByteArray picture(const ReportPicture& picture)
    {
        // The image is encoded to PNG in memory and written as hex. \picw and \pich give its pixel
        // size, and the goal values give the box in twips, for example 191 × 100 mm → 10828 ×
        // 5669.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.image.save(&buffer, "PNG");
        return "{\\pict\\pngblip\\picw" + QByteArray::number(picture.image.width()) + "\\pich" +
               QByteArray::number(picture.image.height()) + "\\picwgoal" +
               twips(picture.mm.width()) + "\\pichgoal" + twips(picture.mm.height()) + '\n' +
               png.toHex() + '}';
    }

    // One table row: cells from `leftMm`, each up to its right edge. Every
    // row starts at the margin (an empty cell fills the gap), so that rows
    // a word processor joins into one table keep their places.
    void row(double leftMm, const std::vector<Cell>& cells)
    {
        std::vector<Cell> all;
        // A row starting at 100 mm gets an empty filler cell from 10 to 100 mm. Rows starting
        // within 1 mm of the margin get no filler.
        if (leftMm > kMarginMm + 1.0)
            all.push_back({leftMm, nullptr, QString(), nullptr});
        all.insert(all.end(), cells.begin(), cells.end());
        QByteArray out = "\\trowd\\trgaph28\\trleft0";
        double previous = kMarginMm;
        for (const Cell& cell : all) {
            // The shading has to come before the cell's \cellx, since cell properties precede its
            // boundary.
            if (cell.format && cell.format->fill.alpha() > 0)
                out += "\\clcbpat" + QByteArray::number(colour(cell.format->fill));
            // Each boundary lies at least 1 mm past the previous one, so they always increase.
            // Measured from the margin, a right edge of 46 mm gives \cellx2041.
            previous = std::max(cell.rightMm, previous + 1.0);
            out += "\\cellx" + twips(previous - kMarginMm);
        }
        out += '\n';
        for (const Cell& cell : all) {
            // The second pass writes one paragraph per cell, in the same order as the boundaries;
            // filler cells stay empty and left-aligned.
            out += "\\pard\\intbl" + alignment(cell.format ? cell.format->align : Qt::AlignLeft);
            if (cell.picture)
                out += "\\plain " + picture(*cell.picture);
            else if (cell.format)
                out += run(*cell.format, cell.text);
            out += "\\cell\n";
        }
        out += "\\row\n";
        m_body.write(out);
    }

    void paragraph(const ReportText& text)
    {
        // The indent is measured from the margin, so a text at 58 mm gets \li2721.
        m_body.write("\\pard\\plain\\li" + twips(text.mm.left() - kMarginMm) +
                     alignment(text.align) + run(text, text.text) + "\\par\n");
    }

    void rule(const ReportLine& line)
    {
        // normalized() gives correct left and right ends for a line drawn right to left. The right
        // indent is the paper width minus the margin minus the right end: 215.9 − 10 − 205.9 = 0.
        // The rule is the bottom border of an empty 2 pt paragraph.
        const QRectF box = QRectF(line.mm.p1(), line.mm.p2()).normalized();
        m_body.write("\\pard\\plain\\li" + twips(box.left() - kMarginMm) + "\\ri" +
                     twips(m_paperMm.width() - kMarginMm - box.right()) +
                     "\\brdrb\\brdrs\\brdrw10\\brdrcf" + QByteArray::number(colour(line.color)) +
                     "\\fs4\\par\n");
    }

    // A table of the layout: the headings in the first row, then one row
    // for each line of the cells below them.
    void table(std::vector<const ReportText*> texts)
    {
        // `texts` must not be empty, because front() is read. writePage only calls this for a
        // table it found at least one text for.
        std::sort(texts.begin(), texts.end(), [](const ReportText* a, const ReportText* b) {
            return a->mm.left() < b->mm.left();
        });
        double top = texts.front()->mm.top();
        for (const ReportText* t : texts)
            top = std::min(top, t->mm.top());
        struct Column
        {
            double left;
            double right;
            const ReportText* heading = nullptr;
            const ReportText* cell = nullptr;
        };
        std::vector<Column> columns;
        for (const ReportText* t : texts) {
            // Texts whose left edge lies within 1 mm of a column's first left join that column. A
            // text within 1 mm of the top row is its heading, otherwise it is the cell; a second
            // heading or cell in one column replaces the first.
            if (columns.empty() || t->mm.left() - columns.back().left > 1.0)
                columns.push_back({t->mm.left(), t->mm.right()});
            Column& column = columns.back();
            column.right = std::max(column.right, t->mm.right());
            (t->mm.top() - top < 1.0 ? column.heading : column.cell) = t;
        }
        // Each column reaches to the next column's left, so cells leave no gaps. The last column
        // keeps its widest right edge.
        for (std::size_t i = 0; i + 1 < columns.size(); ++i)
            columns[i].right = columns[i + 1].left;

        const double left = columns.front().left;
        std::vector<Cell> headings;
        bool anyHeading = false;
        qsizetype lines = 0;
        for (const Column& column : columns) {
            headings.push_back({column.right, column.heading,
                                column.heading ? column.heading->text : QString(), nullptr});
            anyHeading = anyHeading || column.heading;
            // The row count is the most lines of any cell. For example, cells with 1 and 3 lines
            // give three rows, with shorter cells blank in the later rows.
            if (column.cell)
                lines = std::max(lines, column.cell->text.split(u'\n').size());
        }
        // The heading row is left out when no column has a heading.
        if (anyHeading)
            row(left, headings);
        for (qsizetype line = 0; line < lines; ++line) {
            std::vector<Cell> cells;
            for (const Column& column : columns) {
                const QStringList parts =
                    column.cell ? column.cell->text.split(u'\n') : QStringList();
                cells.push_back({column.right, column.cell,
                                 line < parts.size() ? parts[line] : QString(), nullptr});
            }
            row(left, cells);
        }
    }

    void writePage(const ReportPage& page)
    {
        struct Item
        {
            double top;
            double left;
            const ReportText* text = nullptr;
            const ReportPicture* picture = nullptr;
            const ReportLine* line = nullptr;
            QString table;
        };
        std::vector<Item> items;
        std::vector<QString> tables;
        // Untabled texts with text become items. Each table becomes a single item, placed at its
        // first text in page order; its texts are not items of their own.
        for (const ReportText& text : page.texts) {
            if (text.table.isEmpty()) {
                if (!text.text.isEmpty())
                    items.push_back({text.mm.top(), text.mm.left(), &text, nullptr, nullptr, {}});
            } else if (std::find(tables.begin(), tables.end(), text.table) == tables.end()) {
                tables.push_back(text.table);
                items.push_back(
                    {text.mm.top(), text.mm.left(), nullptr, nullptr, nullptr, text.table});
            }
        }
        // Pictures without an image are skipped. Lines always become items.
        for (const ReportPicture& picture : page.pictures)
            if (!picture.image.isNull())
                items.push_back(
                    {picture.mm.top(), picture.mm.left(), nullptr, &picture, nullptr, {}});
        for (const ReportLine& line : page.lines)
            items.push_back({std::min(line.mm.y1(), line.mm.y2()),
                             std::min(line.mm.x1(), line.mm.x2()),
                             nullptr,
                             nullptr,
                             &line,
                             {}});
        // The stable sort keeps items with equal tops in the order they were pushed: texts and
        // tables, then pictures, then lines.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.top < b.top; });

        for (std::size_t i = 0; i < items.size();) {
            const Item& first = items[i];
            // Lines and tables are written on their own, never grouped with neighbours.
            if (first.line) {
                rule(*first.line);
                ++i;
                continue;
            }
            if (!first.table.isEmpty()) {
                std::vector<const ReportText*> texts;
                for (const ReportText& text : page.texts)
                    if (text.table == first.table)
                        texts.push_back(&text);
                table(texts);
                ++i;
                continue;
            }
            // Texts and pictures that start on about the same line.
            std::size_t end = i + 1;
            // Items join this row while their top is within kSameRowMm of the first item's top. A
            // line or table item ends the row.
            while (end < items.size() && items[end].top - first.top <= kSameRowMm &&
                   !items[end].line && items[end].table.isEmpty())
                ++end;
            std::vector<const Item*> line;
            for (std::size_t k = i; k < end; ++k)
                line.push_back(&items[k]);
            std::sort(line.begin(), line.end(),
                      [](const Item* a, const Item* b) { return a->left < b->left; });
            i = end;
            // A lone text is a paragraph, unless it needs a cell's shading.
            if (line.size() == 1 && line.front()->text && line.front()->text->fill.alpha() == 0) {
                paragraph(*line.front()->text);
                continue;
            }
            std::vector<Cell> cells;
            for (std::size_t k = 0; k < line.size(); ++k) {
                const Item& item = *line[k];
                // Each cell ends where the next item starts, and the last one at its own right
                // edge. For example, items at 160 and 174 mm, the second ending at 205.9 mm, give
                // cells 10–160 (filler), 160–174 and 174–205.9.
                const double right = k + 1 < line.size() ? line[k + 1]->left
                                                         : (item.text ? item.text->mm.right()
                                                                      : item.picture->mm.right());
                cells.push_back(
                    {right, item.text, item.text ? item.text->text : QString(), item.picture});
            }
            row(line.front()->left, cells);
        }
    }

    QString m_path;
    QSizeF m_paperMm;
    QTemporaryFile m_body;
    std::vector<QRgb> m_colours;
    // Counts the pages added, so only pages after the first get a break.
    int m_pages = 0;
};

} // namespace

std::unique_ptr<ReportFileWriter> MakeRtfWriter(const QString& path)
{
    return std::make_unique<RtfWriter>(path);
}

} // namespace quillon
