// Fixed-width HTML: every page a box of the paper's size with its objects
// placed in millimetres; the pictures as PNG files beside the page.
#include "report/reportwriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

namespace quillon {

namespace {

QString htmlText(const QString& text)
{
    // Escaping comes first, so the <br> tags put in for newlines are the only markup in the
    // result: "a<b\nc" becomes "a&lt;b<br>c".
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString cssColour(const QColor& colour)
{
    // This gives "#rrggbb" and drops any alpha, which is why addPage skips a transparent fill
    // instead of writing it.
    return colour.name(QColor::HexRgb);
}

class HtmlWriter : public StagedWriter
{
public:
    explicit HtmlWriter(QString path) : m_path(std::move(path))
    {
        const QFileInfo info(m_path);
        // For "/out/report.htm" the pictures go to "/out/report_files", and the page refers to
        // them by the bare folder name, relative to the page file.
        m_folderName = info.completeBaseName() + QStringLiteral("_files");
        m_folder = QDir(info.path()).filePath(m_folderName);
    }
    ~HtmlWriter() override
    {
        // A stopped export leaves no empty picture folder behind.
        if (written().isEmpty()) {
            m_file.close();
            m_files.discard();
            // QDir::rmdir succeeds only on an empty folder.
            QDir().rmdir(m_folder);
        }
    }

    // The page count is not needed here. The paper size goes once into the .page style, so every
    // page box has the same size in millimetres.
    bool begin(const QSizeF& paperMm, int) override
    {
        if (!QDir().mkpath(m_folder))
            return fail(QStringLiteral("cannot make %1").arg(m_folder));
        // The page file is opened at the name m_files.stage gives for m_path, not at m_path
        // itself, and finish hands it to commit.
        m_file.setFileName(m_files.stage(m_path));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("cannot write %1").arg(m_path));
        m_out.setDevice(&m_file);
        // UTF-8 matches the charset declared in the head.
        m_out.setEncoding(QStringConverter::Utf8);
        m_out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Quillon "
                 "Report</title>\n<style>body{margin:0}.page{position:relative;margin:0 0 8mm 0;"
                 "font-family:Arial,'Liberation Sans',sans-serif;width:"
              << paperMm.width() << "mm;height:" << paperMm.height()
              << "mm}.page div,.page img{position:absolute;overflow:hidden}</style></head><body>\n";
        return true;
    }

    bool addPage(const ReportPage& page) override
    {
        // Pictures are written first, then rules, then texts; later absolutely placed boxes paint
        // over earlier ones, so the text stays on top.
        m_out << "<div class=\"page\">\n";
        for (const ReportPicture& picture : page.pictures) {
            if (picture.image.isNull())
                continue;
            // The counter runs over the whole document, so picture names never repeat between
            // pages; the first one is picture1.png.
            const QString name = QStringLiteral("picture%1.png").arg(++m_pictures);
            const QString file = QDir(m_folder).filePath(name);
            if (!picture.image.save(m_files.stage(file), "PNG"))
                return fail(QStringLiteral("cannot write %1").arg(file));
            // The folder name is percent-encoded for the src URL, so a name with spaces still
            // resolves.
            m_out << QStringLiteral("<img src=\"%1/%2\" style=\"left:%3mm;top:%4mm;width:%5mm;"
                                    "height:%6mm\" alt=\"\">\n")
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_folderName)), name)
                         .arg(picture.mm.left())
                         .arg(picture.mm.top())
                         .arg(picture.mm.width())
                         .arg(picture.mm.height());
        }
        for (const ReportLine& line : page.lines) {
            // A rule becomes a filled box built from its normalised ends, with its thin side
            // widened to the line width. The rule (10,50)-(100,50) at 0.3 mm gives a box 90 mm
            // wide and 0.3 mm high that grows down from the line rather than being centred on it.
            const QRectF box = QRectF(line.mm.p1(), line.mm.p2()).normalized();
            m_out << QStringLiteral("<div style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;"
                                    "background:%5\"></div>\n")
                         .arg(box.left())
                         .arg(box.top())
                         .arg(std::max(box.width(), line.widthMm))
                         .arg(std::max(box.height(), line.widthMm))
                         .arg(cssColour(line.color));
        }
        for (const ReportText& text : page.texts) {
            // Right wins over centre when both bits are set, and every other horizontal flag gives
            // left. Vertical alignment is not carried into the HTML.
            const char* align = (text.align & Qt::AlignRight)     ? "right"
                                : (text.align & Qt::AlignHCenter) ? "center"
                                                                  : "left";
            m_out << QStringLiteral("<div style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;"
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
                m_out << ";background:" << cssColour(text.fill);
            m_out << "\">" << htmlText(text.text) << "</div>\n";
        }
        m_out << "</div>\n";
        // Stream errors are checked after each page, so a failed write stops the export at that
        // page.
        return m_out.status() == QTextStream::Ok ||
               fail(QStringLiteral("cannot write %1").arg(m_path));
    }

    bool finish() override
    {
        m_out << "</body></html>\n";
        // The flush before closing sends the last buffered text to the file, so its write errors
        // show up in the check below.
        m_out.flush();
        m_file.close();
        if (m_out.status() != QTextStream::Ok || m_file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot write %1").arg(m_path));
        return commit();
    }

private:
    QString m_path;
    QString m_folderName;
    QString m_folder;
    QFile m_file;
    QTextStream m_out;
    int m_pictures = 0;
};

} // namespace

std::unique_ptr<ReportFileWriter> MakeHtmlWriter(const QString& path)
{
    return std::make_unique<HtmlWriter>(path);
}

} // namespace quillon
