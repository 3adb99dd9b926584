#include "report/reportexport.h"

#include "report/reportrenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace quillon {

namespace {

constexpr std::array<ExportFormatInfo, kExportFormatCount> kFormats{{
    {"PDF", "PDF File (Adobe Acrobat Reader)", "pdf"},
    {"RTF", "RTF (MS-Word)", "rtf"},
    {"HTM", "HTML File (Web Browser)", "htm"},
    {"GIF", "GIF (Graphics Program)", "gif"},
    {"BMP", "BMP (Graphics Program)", "bmp"},
    {"JPG", "JPG (Graphics Program)", "jpg"},
    {"TIFF", "TIF (Graphics Program)", "tif"},
}};

// Pictures of pages are made at this resolution.
constexpr int kPictureDpi = 150;

QString pageFileName(const QString& path, std::size_t page)
{
    if (page == 0)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return QDir(info.path())
        .filePath(info.completeBaseName() + QStringLiteral("-%1").arg(page + 1) + suffix);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool writePdf(const ReportDocument& document, const QString& path, QString* error)
{
    QPdfWriter writer(path);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral(" "));
    writer.setTitle(QStringLiteral("Quillon Report"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    const QRectF paper(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !writer.newPage())
            return fail(error, QStringLiteral("cannot add a page to %1").arg(path));
        PaintReportPage(painter, document.pages[i], document.paperMm, paper);
    }
    if (!painter.end())
        return fail(error, QStringLiteral("cannot finish %1").arg(path));
    return QFileInfo(path).size() > 0 || fail(error, QStringLiteral("%1 is empty").arg(path));
}

// GIF through giflib: Qt reads GIF but does not write it. The page is
// reduced to at most 256 colours first.
bool writeGif(const QImage& page, const QString& path, QString* error)
{
    const QImage indexed = page.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QList<QRgb> table = indexed.colorTable();
    int bits = 1;
    while ((1 << bits) < table.size())
        ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits);
    for (int i = 0; i < table.size(); ++i)
        colours[std::size_t(i)] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                   GifByteType(qBlue(table[i]))};
    int status = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &status);
    if (!gif)
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, GifErrorString(status)));
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    bool ok =
        map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y) {
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)),
                         indexed.width()) == GIF_OK;
    }
    if (map)
        GifFreeMapObject(map);
    if (EGifCloseFile(gif, &status) != GIF_OK)
        ok = false;
    return ok || fail(error, QStringLiteral("cannot write %1").arg(path));
}

bool writePictures(const ReportDocument& document, ExportFormat format, const QString& path,
                   QStringList& written, QString* error)
{
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        const QString file = pageFileName(path, i);
        const QImage page = RenderReportPage(document, i, kPictureDpi);
        bool ok = false;
        if (format == ExportFormat::Gif) {
            ok = writeGif(page, file, error);
        } else {
            const QByteArray kind = format == ExportFormat::Bmp   ? QByteArrayLiteral("bmp")
                                    : format == ExportFormat::Jpg ? QByteArrayLiteral("jpg")
                                                                  : QByteArrayLiteral("tiff");
            QImageWriter writer(file, kind);
            if (format == ExportFormat::Jpg)
                writer.setQuality(95);
            ok = writer.write(page) ||
                 fail(error, QStringLiteral("cannot write %1: %2").arg(file, writer.errorString()));
        }
        if (!ok)
            return false;
        written << file;
    }
    return true;
}

QString htmlText(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString cssColour(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// Fixed-width HTML: every page a box of the paper's size with its objects
// placed in millimetres; the pictures as PNG files beside the page.
bool writeHtml(const ReportDocument& document, const QString& path, QStringList& written,
               QString* error)
{
    const QFileInfo info(path);
    const QString folderName = info.completeBaseName() + QStringLiteral("_files");
    QDir folder(info.path());
    if (!folder.mkpath(folderName))
        return fail(error, QStringLiteral("cannot make %1").arg(folder.filePath(folderName)));
    QString html;
    QTextStream out(&html);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Quillon Report</title>\n"
           "<style>body{margin:0}.page{position:relative;margin:0 0 8mm 0;"
           "font-family:Arial,'Liberation Sans',sans-serif;width:"
        << document.paperMm.width() << "mm;height:" << document.paperMm.height()
        << "mm}.page div,.page img{position:absolute;overflow:hidden}</style></head><body>\n";
    int pictureNumber = 0;
    for (const ReportPage& page : document.pages) {
        out << "<div class=\"page\">\n";
        for (const ReportPicture& picture : page.pictures) {
            if (picture.image.isNull())
                continue;
            const QString name = QStringLiteral("picture%1.png").arg(++pictureNumber);
            const QString file = folder.filePath(folderName + u'/' + name);
            if (!picture.image.save(file, "PNG"))
                return fail(error, QStringLiteral("cannot write %1").arg(file));
            written << file;
            out << QStringLiteral("<img src=\"%1/%2\" style=\"left:%3mm;top:%4mm;width:%5mm;"
                                  "height:%6mm\" alt=\"\">\n")
                       .arg(QString::fromLatin1(QUrl::toPercentEncoding(folderName)), name)
                       .arg(picture.mm.left())
                       .arg(picture.mm.top())
                       .arg(picture.mm.width())
                       .arg(picture.mm.height());
        }
        for (const ReportLine& line : page.lines) {
            const QRectF box = QRectF(line.mm.p1(), line.mm.p2()).normalized();
            out << QStringLiteral("<div style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;"
                                  "background:%5\"></div>\n")
                       .arg(box.left())
                       .arg(box.top())
                       .arg(std::max(box.width(), line.widthMm))
                       .arg(std::max(box.height(), line.widthMm))
                       .arg(cssColour(line.color));
        }
        for (const ReportText& text : page.texts) {
            const char* align = (text.align & Qt::AlignRight)     ? "right"
                                : (text.align & Qt::AlignHCenter) ? "center"
                                                                  : "left";
            out << QStringLiteral("<div style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;"
                                  "font-size:%5pt;font-weight:%6;text-decoration:%7;color:%8;"
                                  "text-align:%9")
                       .arg(text.mm.left())
                       .arg(text.mm.top())
                       .arg(text.mm.width())
                       .arg(text.mm.height())
                       .arg(text.pointSize)
                       .arg(text.bold ? "bold" : "normal")
                       .arg(text.underline ? "underline" : "none")
                       .arg(cssColour(text.color))
                       .arg(QString::fromLatin1(align));
            if (text.fill.alpha() > 0)
                out << ";background:" << cssColour(text.fill);
            out << "\">" << htmlText(text.text) << "</div>\n";
        }
        out << "</div>\n";
    }
    out << "</body></html>\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit())
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    written.prepend(path);
    return true;
}

// RTF text: ASCII as it is, the rest as Unicode escapes.
QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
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

// RTF for a word processor: each page's texts row by row (top to bottom,
// left to right, separated by tabs), its pictures as PNG, a page break
// between pages; the footer stays as text.
bool writeRtf(const ReportDocument& document, const QString& path, QString* error)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;}"
                     "{\\info{\\author  }{\\title Quillon Report}}"
                     "\\paperw12240\\paperh15840\\margl567\\margr567\\margt567\\margb567\n";
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const ReportPage& page = document.pages[p];
        // Objects in reading order; texts that start within 2 mm share a row.
        struct Item
        {
            double top;
            double left;
            const ReportText* text;
            const ReportPicture* picture;
        };
        std::vector<Item> items;
        for (const ReportText& text : page.texts)
            if (!text.text.isEmpty())
                items.push_back({text.mm.top(), text.mm.left(), &text, nullptr});
        for (const ReportPicture& picture : page.pictures)
            if (!picture.image.isNull())
                items.push_back({picture.mm.top(), picture.mm.left(), nullptr, &picture});
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return std::abs(a.top - b.top) > 2.0 ? a.top < b.top : a.left < b.left;
        });
        double rowTop = -100.0;
        bool rowOpen = false;
        for (const Item& item : items) {
            if (std::abs(item.top - rowTop) > 2.0 || item.picture) {
                if (rowOpen)
                    rtf += "\\par\n";
                rowTop = item.top;
                rowOpen = false;
            }
            if (item.picture) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                item.picture->image.save(&buffer, "PNG");
                const auto twips = [](double mm) {
                    return QByteArray::number(qRound(mm / 25.4 * 1440.0));
                };
                rtf += "{\\pict\\pngblip\\picwgoal" + twips(item.picture->mm.width()) +
                       "\\pichgoal" + twips(item.picture->mm.height()) + "\n" + png.toHex() +
                       "}\\par\n";
                continue;
            }
            const ReportText& text = *item.text;
            rtf += rowOpen ? "\\tab " : "\\pard\\plain\\f0 ";
            rtf += "\\fs" + QByteArray::number(qRound(text.pointSize * 2.0));
            if (text.bold)
                rtf += "\\b";
            if (text.underline)
                rtf += "\\ul";
            rtf += ' ';
            rtf += rtfText(text.text);
            if (text.bold)
                rtf += "\\b0";
            if (text.underline)
                rtf += "\\ulnone";
            rtf += ' ';
            rowOpen = true;
        }
        if (rowOpen)
            rtf += "\\par\n";
        if (p + 1 < document.pages.size())
            rtf += "\\page\n";
    }
    rtf += "}\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) < 0 || !file.commit())
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

} // namespace

const ExportFormatInfo& ExportFormatFor(int index)
{
    return kFormats[std::size_t(index >= 0 && index < kExportFormatCount ? index : 0)];
}

ExportFormat ExportFormatAt(int index)
{
    return index >= 0 && index < kExportFormatCount ? ExportFormat(index) : ExportFormat::Pdf;
}

QStringList ExportReport(const ReportDocument& document, ExportFormat format, const QString& path,
                         QString* error)
{
    QStringList written;
    bool ok = false;
    switch (format) {
    case ExportFormat::Pdf:
        ok = writePdf(document, path, error);
        if (ok)
            written << path;
        break;
    case ExportFormat::Rtf:
        ok = writeRtf(document, path, error);
        if (ok)
            written << path;
        break;
    case ExportFormat::Html:
        ok = writeHtml(document, path, written, error);
        break;
    default:
        ok = writePictures(document, format, path, written, error);
        break;
    }
    return ok ? written : QStringList();
}

} // namespace quillon
