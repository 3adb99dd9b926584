// The prepared report on paper, on screen and in files: the page drawing
// places objects at their millimetres, and every export format writes the
// whole report.

#include "report/reportexport.h"
#include "report/reportrenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
    verdict.fill = QColor(0xc8, 0x10, 0x2e);
    verdict.color = Qt::white;
    verdict.align = Qt::AlignCenter;
    first.texts.push_back(verdict);
    first.lines.push_back({QLineF(10, 30, 205.9, 30), 0.4, Qt::black, QStringLiteral("Rule")});
    QImage picture(72, 39, QImage::Format_RGB32);
    picture.fill(QColor(0x1a, 0x46, 0x7c));
    first.pictures.push_back({QRectF(10, 150, 72, 39), picture, QStringLiteral("Chart")});
    return document;
}

int pdfPages(const QByteArray& pdf)
{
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
};

void TestReportExport::pageDrawingPlacesMillimetres()
{
    const ReportDocument document = twoPages();
    const QImage page = RenderReportPage(document, 0, 100);
    QCOMPARE(page.size(), QSize(850, 1100)); // letter at 100 dpi
    const auto at = [&](double xMm, double yMm) {
        return page.pixelColor(int(xMm / 25.4 * 100), int(yMm / 25.4 * 100));
    };
    QCOMPARE(at(52, 102), QColor(0xc8, 0x10, 0x2e)); // inside the verdict box
    QCOMPARE(at(48, 102), QColor(Qt::white));        // just left of it
    QCOMPARE(at(40, 170), QColor(0x1a, 0x46, 0x7c)); // the picture
    QVERIFY(at(100, 30).lightness() < 64);           // the rule
    // A page beyond the report is blank paper.
    const QImage none = RenderReportPage(document, 5, 20);
    QCOMPARE(none.pixelColor(50, 50), QColor(Qt::white));
}

void TestReportExport::exportWritesEveryPage_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("files");
    for (int i = 0; i < kExportFormatCount; ++i) {
        const ExportFormatInfo& info = ExportFormatFor(i);
        const bool perPage = i >= int(ExportFormat::Gif);
        const int files = perPage ? 2 : (ExportFormat(i) == ExportFormat::Html ? 2 : 1);
        QTest::newRow(info.button)
            << i << QStringLiteral("Mill 4.%1").arg(QString::fromLatin1(info.extension)) << files;
    }
}

void TestReportExport::exportWritesEveryPage()
{
    QFETCH(int, format);
    QFETCH(QString, fileName);
    QFETCH(int, files);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QString error;
    const QStringList written = ExportReport(twoPages(), ExportFormatAt(format), path, &error);
    QVERIFY2(!written.isEmpty(), qPrintable(error));
    QCOMPARE(written.size(), files);
    QCOMPARE(written.first(), path);
    for (const QString& file : written)
        QVERIFY2(QFile(file).size() > 0, qPrintable(file));

    QFile first(path);
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    switch (ExportFormatAt(format)) {
    case ExportFormat::Pdf:
        QVERIFY(bytes.startsWith("%PDF-1.6"));
        QCOMPARE(pdfPages(bytes), 2);
        break;
    case ExportFormat::Rtf:
        QVERIFY(bytes.startsWith("{\\rtf1"));
        QVERIFY(bytes.contains("Quillon Report \\u183?"));
        QVERIFY(bytes.contains("\\page"));
        QVERIFY(bytes.contains("\\pngblip"));
        QVERIFY(bytes.contains("Page 2 of 2"));
        break;
    case ExportFormat::Html:
        QVERIFY(bytes.contains("Quillon Report \xc2\xb7 Mill 4"));
        QVERIFY(bytes.contains("Mill%204_files/picture1.png"));
        QVERIFY(bytes.contains("background:#c8102e"));
        break;
    default: {
        // Every page at 150 dpi, the second beside the first.
        QCOMPARE(written.at(1),
                 dir.filePath(QStringLiteral("Mill 4-2.") + QFileInfo(path).suffix()));
        for (const QString& file : written) {
            QImageReader reader(file);
            QVERIFY2(reader.canRead(), qPrintable(file));
            QCOMPARE(reader.size(), QSize(1275, 1650));
        }
        break;
    }
    }
}

void TestReportExport::exportIntoMissingFolderFails()
{
    QTemporaryDir dir;
    for (const ExportFormat format :
         {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Gif, ExportFormat::Jpg}) {
        QString error;
        const QStringList written = ExportReport(
            twoPages(), format, dir.filePath(QStringLiteral("missing/report.out")), &error);
        QVERIFY(written.isEmpty());
        QVERIFY(!error.isEmpty());
    }
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
