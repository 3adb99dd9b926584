// Renders the program's scalable icon into the fixed sizes desktops look
// for: quillon-icons ICON.svg OUTPUT_FOLDER SIZE... writes
// OUTPUT_FOLDER/SIZE/quillon.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Renders one SVG into square PNG icons, once for each size given on the command line, each into a
// folder named after that size. The renderer is loaded once and reused for every size. Too few
// arguments or a bad size exit with 1; an unreadable SVG or a failed write exits with 2.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: quillon-icons ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 1;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "quillon-icons: %s is not a readable SVG file\n", qPrintable(args[1]));
        return 2;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        // Sizes are read in order, so a bad size ends the run after the icons for earlier sizes
        // are already written.
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "quillon-icons: %s is not a size\n", qPrintable(args[i]));
            return 1;
        }
        const QString folder = QDir(args[2]).filePath(QString::number(size));
        QDir().mkpath(folder);
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle, the renderer fills the whole image, so the same renderer
        // scales to each size.
        renderer.render(&painter);
        // The painter is ended before saving, so the save sees the finished drawing.
        painter.end();
        const QString file = QDir(folder).filePath(QStringLiteral("quillon.png"));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "quillon-icons: cannot write %s\n", qPrintable(file));
            return 2;
        }
    }
    return 0;
}
