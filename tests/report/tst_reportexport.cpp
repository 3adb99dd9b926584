// The prepared report on paper, on screen and in files: the page drawing
// places objects at their millimetres, and every export format writes the
// whole report.

#include "report/reportexport.h"
#include "report/reportrenderer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <tiffio.h>

using namespace quillon;

namespace {

// Two pages: a title, a red verdict box at 50 mm / 100 mm, a rule and a
// picture on the first; a footer on both.
ReportDocument twoPages()
{
    ReportDocument document;
    for (int p = 1; p <= 2; ++p) {
        ReportPage page;
        page.name = QStringLiteral("Page%1").arg(p);
        ReportText footer;
        // The box spans 10 to 205.9 mm across; with right alignment the footer text ends at 205.9
        // mm.
        footer.mm = QRectF(10, 265, 195.9, 5);
        footer.text = QStringLiteral("Page %1 of 2 ").arg(p);
        footer.align = Qt::AlignRight;
        footer.name = QStringLiteral("Footer");
        page.texts.push_back(footer);
        document.pages.push_back(page);
    }
    ReportPage& first = document.pages.front();
    ReportText title;
    title.mm = QRectF(10, 10, 120, 8);
    title.text = QStringLiteral("Quillon Report \u00b7 Mill 4");
    title.pointSize = 16;
    title.bold = true;
    first.texts.push_back(title);
    ReportText verdict;
    verdict.mm = QRectF(50, 100, 30, 10);
    verdict.text = QStringLiteral("No");
    // Written to the RTF colour table as \red200\green16\blue46 and to the HTML as #c8102e.
    verdict.fill = QColor(0xc8, 0x10, 0x2e);
    verdict.color = Qt::white;
    verdict.align = Qt::AlignCenter;
    first.texts.push_back(verdict);
    // A 0.4 mm rule across the page at 30 mm, which pageDrawingPlacesMillimetres samples at 100
    // mm.
    first.lines.push_back({QLineF(10, 30, 205.9, 30), 0.4, Qt::black, QStringLiteral("Rule")});
    // A solid 72 × 39 pixel fill, placed in a 72 × 39 mm box, so any point inside the box shows
    // this colour.
    QImage picture(72, 39, QImage::Format_RGB32);
    picture.fill(QColor(0x1a, 0x46, 0x7c));
    first.pictures.push_back({QRectF(10, 150, 72, 39), picture, QStringLiteral("Chart")});
    return document;
}

// A table of the layout as the report lays it out: headings, and two-row
// cells below them (utility transformer first), the second column red.
ReportDocument sourceTable()
{
    ReportDocument document;
    ReportPage page;
    const struct
    {
        double left;
        const char* heading;
        const char* cell;
    } columns[] = {{10, "Source", "Utility XFMR\nFacility XFMR"},
                   {46, "Frequency (Hz)", "60\n60"},
                   {78, "Rating (kVA)", "50,000\n5,000"}};
    for (const auto& c : columns) {
        ReportText heading;
        // Headings sit at 126 mm. Each cell is a copy moved to 132 mm, so it keeps the heading's
        // box width and table name, and only text, weight and colour change.
        heading.mm = QRectF(c.left, 126, 32, 5);
        heading.text = QString::fromLatin1(c.heading);
        heading.bold = true;
        heading.color = QColor(0x1d, 0x4e, 0x89);
        heading.table = QStringLiteral("SourceDataI");
        page.texts.push_back(heading);
        ReportText cell = heading;
        cell.mm.moveTop(132);
        cell.text = QString::fromLatin1(c.cell);
        cell.bold = false;
        // Only the Frequency column, at 46 mm, is red, which gives the \red255\green0\blue0 entry
        // checked later.
        cell.color = c.left == 46 ? QColor(Qt::red) : QColor(Qt::black);
        page.texts.push_back(cell);
    }
    ReportText verdict;
    // The verdict (43 to 65 mm) and the label (10 to 42 mm) share the 212 mm line, so they come
    // out as one two-cell row.
    verdict.mm = QRectF(43, 212, 22, 6);
    verdict.text = QStringLiteral("Yes");
    verdict.fill = QColor(0x00, 0x80, 0x00);
    verdict.color = Qt::white;
    page.texts.push_back(verdict);
    ReportText label;
    label.mm = QRectF(10, 212, 32, 6);
    label.text = QStringLiteral("IEEE-519 (2014):");
    page.texts.push_back(label);
    // The same page twice, so every row appears twice and the RTF holds a single page break.
    document.pages.push_back(page);
    document.pages.push_back(page);
    return document;
}

// The rows of an RTF file's tables, each a list of its cells' plain texts.
QList<QStringList> rtfRows(const QByteArray& rtf)
{
    // Picture groups are dropped first, so their data is never read as cell text.
    static const QRegularExpression pictures(QStringLiteral("\\{\\\\pict[^}]*\\}"));
    // A control word: backslash, lowercase letters, an optional signed number and one optional
    // delimiting space, as in \cell or \red200.
    static const QRegularExpression word(QStringLiteral("\\\\([a-z]+)(-?\\d+)? ?"));
    QString text = QString::fromLatin1(rtf);
    text.remove(pictures);
    QList<QStringList> rows;
    QStringList cells;
    QString cell;
    bool inRow = false;
    qsizetype at = 0;
    // At each offset, either a control word matches exactly there (anchored) or that one character
    // is taken as text. The string is walked once.
    while (at < text.size()) {
        const QRegularExpressionMatch m = word.match(text, at, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            // Text counts only inside a row, and newlines and group braces are skipped, so only
            // visible characters reach the cell.
            if (inRow && text[at] != u'\n' && text[at] != u'{' && text[at] != u'}')
                cell += text[at];
            ++at;
            continue;
        }
        const QString name = m.captured(1);
        // \trowd opens a row, \cell closes a cell and \row closes the row; every other control
        // word is passed over.
        if (name == QLatin1String("trowd")) {
            inRow = true;
            cells.clear();
            cell.clear();
        } else if (name == QLatin1String("cell")) {
            cells << cell.trimmed();
            cell.clear();
        } else if (name == QLatin1String("row")) {
            rows << cells;
            inRow = false;
        }
        at = m.capturedEnd();
    }
    return rows;
}

int pdfPages(const QByteArray& pdf)
{
    // /Type /Page not followed by s counts page objects but not the /Pages tree node.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageDrawingPlacesMillimetres();
    void exportWritesEveryPage_data();
    void exportWritesEveryPage();
    void exportIntoMissingFolderFails();
    void exportFileNames_data();
    void exportFileNames();
    void stoppedExportLeavesNothing_data();
    void stoppedExportLeavesNothing();
    void rtfTablesRowByRow();
    void rtfTablesSurviveWordProcessor();
};

void TestReportExport::pageDrawingPlacesMillimetres()
{
    const ReportDocument document = twoPages();
    const QImage page = RenderReportPage(document, 0, 100);
    QCOMPARE(page.size(), QSize(850, 1100)); // letter at 100 dpi
    // Converts millimetres to pixels at 100 dpi: 52 mm gives int(52 / 25.4 × 100) = 204.
    const auto at = [&](double xMm, double yMm) {
        return page.pixelColor(int(xMm / 25.4 * 100), int(yMm / 25.4 * 100));
    };
    // 52 × 102 mm lies inside the box spanning 50 to 80 by 100 to 110 mm; 48 mm is 2 mm left of
    // it, on bare paper.
    QCOMPARE(at(52, 102), QColor(0xc8, 0x10, 0x2e)); // inside the verdict box
    QCOMPARE(at(48, 102), QColor(Qt::white));        // just left of it
    QCOMPARE(at(40, 170), QColor(0x1a, 0x46, 0x7c)); // the picture
    // A lightness threshold rather than pure black allows for the edges of a rule about 1.6 pixels
    // thick at this resolution.
    QVERIFY(at(100, 30).lightness() < 64);           // the rule
    // A page beyond the report is blank paper.
    const QImage none = RenderReportPage(document, 5, 20);
    QCOMPARE(none.pixelColor(50, 50), QColor(Qt::white));
}

void TestReportExport::exportWritesEveryPage_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("files");
    // One row per format, named after its button. HTML adds its picture in a _files folder, and
    // the formats from Gif to Jpg write one file per page with -1 and -2 suffixes instead of the
    // plain name.
    for (int i = 0; i < kExportFormatCount; ++i) {
        const ExportFormatInfo& info = ExportFormatFor(i);
        const QString extension = QString::fromLatin1(info.extension);
        QStringList files{QStringLiteral("Mill 4.") + extension};
        if (ExportFormat(i) == ExportFormat::Html)
            files << QStringLiteral("Mill 4_files/picture1.png");
        if (i >= int(ExportFormat::Gif) && i <= int(ExportFormat::Jpg))
            files = QStringList{QStringLiteral("Mill 4-1.") + extension,
                                QStringLiteral("Mill 4-2.") + extension};
        QTest::newRow(info.button) << i << QStringLiteral("Mill 4.") + extension << files;
    }
}

void TestReportExport::exportWritesEveryPage()
{
    QFETCH(int, format);
    QFETCH(QString, fileName);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QString error;
    const QStringList written = ExportReport(twoPages(), ExportFormatAt(format), path, &error);
    // An empty list means the export failed, and error then holds the message shown.
    QVERIFY2(!written.isEmpty(), qPrintable(error));
    QStringList names;
    for (const QString& file : written) {
        QVERIFY2(QFile(file).size() > 0, qPrintable(file));
        names << QDir(dir.path()).relativeFilePath(file);
    }
    QCOMPARE(names, files);

    QFile first(written.first());
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    switch (ExportFormatAt(format)) {
    case ExportFormat::Pdf:
        QVERIFY(bytes.startsWith("%PDF-1.6"));
        // Both pages must appear as page objects.
        QCOMPARE(pdfPages(bytes), 2);
        break;
    case ExportFormat::Rtf:
        QVERIFY(bytes.startsWith("{\\rtf1"));
        // 0xB7 is 183, and ? is the fallback for readers without Unicode.
        QVERIFY(bytes.contains("Quillon Report \\u183?"));
        QVERIFY(bytes.contains("\\page"));
        QVERIFY(bytes.contains("\\pngblip"));
        QVERIFY(bytes.contains("Page 2 of 2"));
        QVERIFY(bytes.contains("\\red200\\green16\\blue46;")); // the verdict box's colour
        break;
    case ExportFormat::Html:
        QVERIFY(bytes.contains("Quillon Report \xc2\xb7 Mill 4"));
        // The link to the picture folder is URL-encoded, with the space written as %20.
        QVERIFY(bytes.contains("Mill%204_files/picture1.png"));
        QVERIFY(bytes.contains("background:#c8102e"));
        break;
    case ExportFormat::Tiff: {
        // One file, every page a picture at 150 dpi compressed without loss:
        // each reads back exactly as the page was drawn.
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
        QVERIFY(tiff);
        int pages = 0;
        do {
            std::uint32_t width = 0;
            std::uint16_t compression = 0;
            TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
            TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
            // 1275 pixels is 8.5 in at 150 dpi.
            QCOMPARE(width, 1275u);
            QCOMPARE(compression, std::uint16_t(COMPRESSION_ADOBE_DEFLATE));
            ++pages;
        } while (TIFFReadDirectory(tiff));
        TIFFClose(tiff);
        QCOMPARE(pages, 2);
        // Must stay under a tenth of the raw 24-bit pixel data: 1275 × 1650 × 3 / 10 = 631,125
        // bytes.
        QVERIFY(first.size() < 1275 * 1650 * 3 / 10);
        QImageReader reader(path);
        for (std::size_t page = 0; page < 2; ++page) {
            QVERIFY(reader.jumpToImage(int(page)));
            const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
            // Compared pixel for pixel with a fresh render at 150 dpi, so any lossy step would
            // fail here.
            QVERIFY(read == RenderReportPage(twoPages(), page, 150));
        }
        break;
    }
    default:
        for (const QString& file : written) {
            QImageReader reader(file);
            QVERIFY2(reader.canRead(), qPrintable(file));
            // 1275 × 1650 is letter at 150 dpi.
            QCOMPARE(reader.size(), QSize(1275, 1650));
        }
        break;
    }
}

void TestReportExport::exportIntoMissingFolderFails()
{
    QTemporaryDir dir;
    // One target of each writer kind. A folder that does not exist must give no files and a
    // non-empty message.
    for (const ExportFormat format :
         {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Gif, ExportFormat::Jpg}) {
        QString error;
        const QStringList written = ExportReport(
            twoPages(), format, dir.filePath(QStringLiteral("missing/report.out")), &error);
        QVERIFY(written.isEmpty());
        QVERIFY(!error.isEmpty());
    }
}

void TestReportExport::exportFileNames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one page keeps the name") << int(ExportFormat::Bmp) << 1 << QStringList{"r.bmp"};
    // Page numbers are padded to the width of the page count, so r-10 sorts after r-09 as text.
    QTest::newRow("up to nine pages, one digit")
        << int(ExportFormat::Jpg) << 3 << QStringList{"r-1.jpg", "r-2.jpg", "r-3.jpg"};
    QTest::newRow("ten pages and more sort as text")
        << int(ExportFormat::Gif) << 10
        << QStringList{"r-01.gif", "r-02.gif", "r-03.gif", "r-04.gif", "r-05.gif",
                       "r-06.gif", "r-07.gif", "r-08.gif", "r-09.gif", "r-10.gif"};
    QTest::newRow("TIFF is one file") << int(ExportFormat::Tiff) << 502 << QStringList{"r.tif"};
}

void TestReportExport::exportFileNames()
{
    QFETCH(int, format);
    QFETCH(int, pages);
    QFETCH(QStringList, names);
    const QString extension = QString::fromLatin1(ExportFormatFor(format).extension);
    QStringList got;
    for (const QString& file :
         ExportFileNames(ExportFormat(format), QStringLiteral("/out/r.") + extension, pages))
        got << QFileInfo(file).fileName();
    QCOMPARE(got, names);
    // With 502 pages, every format except TIFF gives one name per page.
    QCOMPARE(ExportFileNames(ExportFormat(format), QStringLiteral("/out/r.x"), 502).size(),
             format == int(ExportFormat::Tiff) ? 1 : 502);
}

void TestReportExport::stoppedExportLeavesNothing_data()
{
    QTest::addColumn<int>("format");
    for (int i = 0; i < kExportFormatCount; ++i)
        QTest::newRow(ExportFormatFor(i).button) << i;
}

void TestReportExport::stoppedExportLeavesNothing()
{
    QFETCH(int, format);
    QTemporaryDir dir;
    const QString path =
        dir.filePath(QStringLiteral("r.") + QString::fromLatin1(ExportFormatFor(format).extension));
    // An older export of that name stays as it was.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        // Scoped, so the writer is destroyed before the folder is listed, and whatever it leaves
        // behind gets counted.
        const std::unique_ptr<ReportFileWriter> writer =
            MakeReportWriter(ExportFormat(format), path);
        // The callback gets pages done and total; it returns false once one page is done, so the
        // feed stops after the first page.
        ProgressSink stopAfterOne(*writer, [](int done, int) { return done < 1; });
        QVERIFY(!FeedReport(twoPages(), stopAfterOne));
        QVERIFY(writer->written().isEmpty());
    }
    // Only the older file may remain: no partial output and no hidden temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(path).fileName()});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void TestReportExport::rtfTablesRowByRow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.rtf"));
    QString error;
    QVERIFY2(!ExportReport(sourceTable(), ExportFormat::Rtf, path, &error).isEmpty(),
             qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // Each line of a two-row cell is a row of its own; the label and the
    // verdict box that share a line share a row.
    const QStringList headings{"Source", "Frequency (Hz)", "Rating (kVA)"};
    const QStringList utility{"Utility XFMR", "60", "50,000"};
    const QStringList facility{"Facility XFMR", "60", "5,000"};
    const QStringList verdict{"IEEE-519 (2014):", "Yes"};
    QCOMPARE(rtfRows(rtf), (QList<QStringList>{headings, utility, facility, verdict, headings,
                                               utility, facility, verdict}));
    // The report's colours: the headings' blue, the red cell, the green box.
    QVERIFY(rtf.contains("\\red29\\green78\\blue137;"));
    QVERIFY(rtf.contains("\\red255\\green0\\blue0;"));
    // \clcbpat gives a table cell its background colour, here the verdict box's green.
    QVERIFY(rtf.contains("\\clcbpat"));
    // Two pages need exactly one break.
    QCOMPARE(rtf.count("\\page"), 1);
}

void TestReportExport::rtfTablesSurviveWordProcessor()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (office.isEmpty() || pdfToText.isEmpty())
        QSKIP("needs LibreOffice (soffice) and pdftotext");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.rtf"));
    QVERIFY(!ExportReport(sourceTable(), ExportFormat::Rtf, path).isEmpty());
    QProcess convert;
    // A profile inside the temporary folder keeps the conversion away from the user's own office
    // profile.
    convert.start(office,
                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), path});
    QVERIFY(convert.waitForFinished(180000));
    QCOMPARE(convert.exitCode(), 0);
    QProcess text;
    text.start(pdfToText, {QStringLiteral("-layout"), dir.filePath(QStringLiteral("r.pdf")),
                           QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // Every row on its own line, its cells side by side.
    static const QRegularExpression utilityRow(QStringLiteral("Utility XFMR +60 +50,000"));
    static const QRegularExpression facilityRow(QStringLiteral("Facility XFMR +60 +5,000"));
    QCOMPARE(out.count(utilityRow), 2);
    QCOMPARE(out.count(facilityRow), 2);
    // pdftotext ends every page with a form feed.
    QCOMPARE(out.count(u'\f'), 2); // a page each
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
