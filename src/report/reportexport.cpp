/*
 * Turns a prepared ReportDocument into files of the chosen format. MakeReportWriter picks one
 * writer per format. PdfWriter paints each page through the shared renderer onto a QPdfWriter.
 * PictureWriter and TiffWriter rasterise each page at 150 dpi into one reused image, then encode
 * it as GIF through giflib, as BMP or JPG through QImageWriter, or as one multi-page TIFF through
 * libtiff; HTML and RTF come from their own factories. Each writer expects begin once, then
 * addPage for each page in order, then finish, and ExportReport drives one writer through
 * FeedReport and returns the names written or the error.
 */
#include "report/reportexport.h"

#include "report/reportrenderer.h"
#include "report/reportwriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gif_lib.h>
#include <tiffio.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace quillon {

namespace {

// The rows must follow the values of ExportFormat, because ExportFormatAt casts an index straight
// to the enum and ExportFormatFor reads this table with the same index.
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

bool onePicturePerPage(ExportFormat format)
{
    // TIFF is left out because it holds all pages in one file.
    return format == ExportFormat::Gif || format == ExportFormat::Bmp ||
           format == ExportFormat::Jpg;
}

// Page `index` (from 0) of `count` in a format of one file a page.
QString pageFileName(const QString& path, int index, int count)
{
    // A single page keeps the name as given. With more pages the number is zero-padded to the
    // digits of the count, so "/out/report.gif" as page 1 of 12 becomes "/out/report-01.gif".
    if (count <= 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const int width = int(QString::number(count).size());
    return QDir(info.path())
        .filePath(info.completeBaseName() + u'-' +
                  QStringLiteral("%1").arg(index + 1, width, 10, QLatin1Char('0')) + suffix);
}

class PdfWriter : public StagedWriter
{
public:
    explicit PdfWriter(QString path) : m_path(std::move(path)) {}

    bool begin(const QSizeF& paperMm, int) override
    {
        m_paperMm = paperMm;
        m_passing = m_files.stage(m_path);
        m_writer = std::make_unique<QPdfWriter>(m_passing);
        m_writer->setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        // At 300 dpi the device units are 300ths of an inch, so a Letter page is 2550 units wide;
        // addPage passes the whole device size as the target.
        m_writer->setResolution(300);
        m_writer->setCreator(QStringLiteral(" "));
        m_writer->setTitle(QStringLiteral("Quillon Report"));
        m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        return m_painter.begin(m_writer.get()) ||
               fail(QStringLiteral("cannot write %1").arg(m_path));
    }

    bool addPage(const ReportPage& page) override
    {
        // The first page exists as soon as the painter begins, so newPage is called only before
        // the second and later pages; m_pages counts every page.
        if (m_pages++ > 0 && !m_writer->newPage())
            return fail(QStringLiteral("cannot add a page to %1").arg(m_path));
        PaintReportPage(m_painter, page, m_paperMm,
                        QRectF(QPointF(0, 0), QSizeF(m_writer->width(), m_writer->height())));
        return true;
    }

    bool finish() override
    {
        if (!m_painter.end())
            return fail(QStringLiteral("cannot finish %1").arg(m_path));
        // The file's size is checked only after the painter has ended.
        if (m_pages == 0 || QFileInfo(m_passing).size() <= 0)
            return fail(QStringLiteral("%1 is empty").arg(m_path));
        return commit();
    }

private:
    QString m_path;
    QString m_passing;
    QSizeF m_paperMm;
    int m_pages = 0;
    std::unique_ptr<QPdfWriter> m_writer;
    // Members are destroyed in reverse order of declaration, so this member has to stay declared
    // after m_writer.
    QPainter m_painter; // ends before the writer goes
};

// GIF through giflib: Qt reads GIF but does not write it. The page is
// reduced to at most 256 colours first.
bool writeGif(const QImage& page, const QString& path)
{
    // Threshold dithering maps each pixel to a palette of at most 256 entries.
    const QImage indexed = page.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QList<QRgb> table = indexed.colorTable();
    // bits is the smallest count, at least 1, whose power of two holds the palette, because a GIF
    // colour map needs a power-of-two size. Five colours give 3 bits and 8 entries, and the three
    // unused entries stay black.
    int bits = 1;
    while ((1 << bits) < table.size())
        ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits);
    for (int i = 0; i < table.size(); ++i)
        colours[std::size_t(i)] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                   GifByteType(qBlue(table[i]))};
    // Opened here so that the file gets the usual permissions.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return false;
    int status = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &status);
    // Until giflib has taken the handle, the descriptor is ours to close.
    if (!gif) {
        ::close(fd);
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    bool ok =
        map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // Only width bytes of each scan line are passed, so the padding at the end of a Qt row is
        // not written. The cast is there only because giflib's parameter is not const.
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)),
                         indexed.width()) == GIF_OK;
    }
    if (map)
        GifFreeMapObject(map);
    // Closing runs even after a failed line, so the handle is released, and a failed close also
    // fails the export.
    if (EGifCloseFile(gif, &status) != GIF_OK)
        ok = false;
    return ok;
}

// BMP, JPG and GIF: one picture a page.
class PictureWriter : public StagedWriter
{
public:
    PictureWriter(ExportFormat format, QString path) : m_format(format), m_path(std::move(path)) {}

    bool begin(const QSizeF& paperMm, int pageCount) override
    {
        m_paperMm = paperMm;
        // pageFileName uses this count, just as ExportFileNames does, so both produce the same
        // names for the same count.
        m_count = pageCount;
        return true;
    }

    bool addPage(const ReportPage& page) override
    {
        const QString file = pageFileName(m_path, m_index++, m_count);
        const QString passing = m_files.stage(file);
        RenderReportPageInto(m_picture, page, m_paperMm, kPictureDpi);
        if (m_format == ExportFormat::Gif)
            return writeGif(m_picture, passing) ||
                   fail(QStringLiteral("cannot write %1").arg(file));
        QImageWriter writer(passing, m_format == ExportFormat::Bmp ? "bmp" : "jpg");
        if (m_format == ExportFormat::Jpg)
            writer.setQuality(95);
        return writer.write(m_picture) ||
               fail(QStringLiteral("cannot write %1: %2").arg(file, writer.errorString()));
    }

    // A document with no pages fails, and commit runs only when pages were written.
    bool finish() override { return (m_index > 0 || fail(QStringLiteral("no pages"))) && commit(); }

private:
    ExportFormat m_format;
    QString m_path;
    QSizeF m_paperMm;
    QImage m_picture; // the page in hand; its memory serves every page
    int m_count = 0;
    int m_index = 0;
};

// One multi-page TIFF, each page an RGB picture compressed without loss.
class TiffWriter : public StagedWriter
{
public:
    explicit TiffWriter(QString path) : m_path(std::move(path)) {}
    ~TiffWriter() override
    {
        // This closes a file left open when finish was never reached.
        if (m_tiff)
            TIFFClose(m_tiff);
    }

    bool begin(const QSizeF& paperMm, int pageCount) override
    {
        m_paperMm = paperMm;
        m_count = pageCount;
        m_tiff = TIFFOpen(QFile::encodeName(m_files.stage(m_path)).constData(), "w");
        return m_tiff || fail(QStringLiteral("cannot write %1").arg(m_path));
    }

    bool addPage(const ReportPage& page) override
    {
        RenderReportPageInto(m_picture, page, m_paperMm, kPictureDpi);
        const auto width = std::uint32_t(m_picture.width());
        const auto height = std::uint32_t(m_picture.height());
        // These tags go to the current directory. Each page gets its own directory, which
        // TIFFWriteDirectory below ends, and PAGENUMBER holds the page's index from 0 and the page
        // count.
        TIFFSetField(m_tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(m_tiff, TIFFTAG_PAGENUMBER, std::uint16_t(m_index), std::uint16_t(m_count));
        TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
        TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(8));
        TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(m_tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(m_tiff, TIFFTAG_ZIPQUALITY, kDeflateLevel);
        TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
        TIFFSetField(m_tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(m_tiff, TIFFTAG_XRESOLUTION, float(kPictureDpi));
        TIFFSetField(m_tiff, TIFFTAG_YRESOLUTION, float(kPictureDpi));
        TIFFSetField(m_tiff, TIFFTAG_SOFTWARE, "Korvane Quillon (Industrial Edition)");
        ++m_index;

        const qsizetype rowBytes = qsizetype(width) * 3;
        m_strip.resize(rowBytes * kRowsPerStrip);
        // One white 32-bit row has all bytes 0xff, which is how RGB32 and ARGB32 hold opaque
        // white.
        m_whiteRow.resize(qsizetype(width) * 4, char(0xff));
        for (std::uint32_t y = 0, strip = 0; y < height; y += kRowsPerStrip, ++strip) {
            // The last strip may be short: a height of 1650 gives 206 full strips and a last strip
            // of 2 rows.
            const std::uint32_t rows = std::min(kRowsPerStrip, height - y);
            // Most of a page is blank paper: a white strip is written as
            // the compressed white strip made once.
            bool white = true;
            for (std::uint32_t r = 0; white && r < rows; ++r)
                white = std::memcmp(m_picture.constScanLine(int(y + r)), m_whiteRow.constData(),
                                    std::size_t(m_whiteRow.size())) == 0;
            if (white) {
                const QByteArray& packed = whiteStrip(rows * rowBytes);
                // TIFFWriteRawStrip stores the bytes as given and skips the codec, so the cached
                // data must already be a Deflate stream of the same row layout.
                if (TIFFWriteRawStrip(m_tiff, strip, const_cast<char*>(packed.constData()),
                                      packed.size()) < 0)
                    return fail(QStringLiteral("cannot write %1").arg(m_path));
                continue;
            }
            // 32-bit pixels to three bytes each, red first.
            auto* out = reinterpret_cast<uchar*>(m_strip.data());
            // qRed, qGreen and qBlue pick the channels from each 32-bit pixel value, so the byte
            // order in memory does not matter.
            for (std::uint32_t r = 0; r < rows; ++r) {
                const auto* in = reinterpret_cast<const QRgb*>(m_picture.constScanLine(int(y + r)));
                for (std::uint32_t x = 0; x < width; ++x) {
                    *out++ = uchar(qRed(in[x]));
                    *out++ = uchar(qGreen(in[x]));
                    *out++ = uchar(qBlue(in[x]));
                }
            }
            // This strip goes through libtiff's Deflate codec at the level set in the tags.
            if (TIFFWriteEncodedStrip(m_tiff, strip, m_strip.data(), rows * rowBytes) < 0)
                return fail(QStringLiteral("cannot write %1").arg(m_path));
        }
        // Writing the directory closes this page, so the next addPage starts a new one.
        return TIFFWriteDirectory(m_tiff) || fail(QStringLiteral("cannot write %1").arg(m_path));
    }

    bool finish() override
    {
        TIFFClose(m_tiff);
        // Cleared so the destructor does not close the file a second time.
        m_tiff = nullptr;
        return (m_index > 0 || fail(QStringLiteral("no pages"))) && commit();
    }

private:
    QString m_path;
    QSizeF m_paperMm;
    QImage m_picture; // the page in hand; its memory serves every page
    // A white strip of `bytes` bytes as Deflate writes it (zlib format).
    const QByteArray& whiteStrip(qsizetype bytes)
    {
        // Strips are keyed by size, so the short last strip gets its own entry. operator[] adds an
        // empty entry on first use, and the isEmpty test then fills it.
        QByteArray& packed = m_whiteStrips[bytes];
        if (packed.isEmpty()) {
            const QByteArray plain(bytes, char(0xff));
            // compressBound gives the worst case, and the buffer is cut to the real size
            // afterwards.
            uLongf size = compressBound(uLong(bytes));
            packed.resize(qsizetype(size));
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                      reinterpret_cast<const Bytef*>(plain.constData()), uLong(bytes),
                      kDeflateLevel);
            packed.resize(qsizetype(size));
        }
        return packed;
    }

    static constexpr std::uint32_t kRowsPerStrip = 8;
    // The tag and the cached white strips use the same level.
    static constexpr int kDeflateLevel = 1; // fast; the pages are mostly white anyway

    QByteArray m_strip;
    QByteArray m_whiteRow;
    std::map<qsizetype, QByteArray> m_whiteStrips;
    TIFF* m_tiff = nullptr;
    int m_count = 0;
    int m_index = 0;
};

} // namespace

const ExportFormatInfo& ExportFormatFor(int index)
{
    // An index out of range falls back to the first row, PDF.
    return kFormats[std::size_t(index >= 0 && index < kExportFormatCount ? index : 0)];
}

ExportFormat ExportFormatAt(int index)
{
    return index >= 0 && index < kExportFormatCount ? ExportFormat(index) : ExportFormat::Pdf;
}

QStringList ExportFileNames(ExportFormat format, const QString& path, int pageCount)
{
    if (!onePicturePerPage(format))
        return {path};
    QStringList names;
    // With no pages one name is still produced: a count of 0 makes pageFileName return the path
    // unchanged.
    for (int i = 0; i < std::max(1, pageCount); ++i)
        names << pageFileName(path, i, pageCount);
    return names;
}

std::unique_ptr<ReportFileWriter> MakeReportWriter(ExportFormat format, const QString& path)
{
    switch (format) {
    case ExportFormat::Pdf:
        return std::make_unique<PdfWriter>(path);
    case ExportFormat::Rtf:
        return MakeRtfWriter(path);
    case ExportFormat::Html:
        return MakeHtmlWriter(path);
    case ExportFormat::Tiff:
        return std::make_unique<TiffWriter>(path);
    default:
        // Gif, Bmp and Jpg all land here.
        return std::make_unique<PictureWriter>(format, path);
    }
}

QStringList ExportReport(const ReportDocument& document, ExportFormat format, const QString& path,
                         QString* error)
{
    const std::unique_ptr<ReportFileWriter> writer = MakeReportWriter(format, path);
    // On failure an empty list is returned, and the error text is copied only when error is not
    // null.
    if (FeedReport(document, *writer))
        return writer->written();
    if (error)
        *error = writer->error();
    return {};
}

} // namespace quillon
