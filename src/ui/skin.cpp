/*
 * Loads and applies the program's look. LoadSkinFile reads a style-sheet file and accepts it only
 * if it decodes as UTF-8, is not blank, and passes the brace check in bracesBalance. ApplySkin
 * first switches to Fusion when that style is available. It then picks one of three outcomes from
 * whether the skin file exists and loads. Each outcome sets both the style sheet and the palette,
 * so nothing from an earlier call carries over.
 */
#include "ui/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleFactory>

namespace quillon {

namespace {

// Braces outside comments and strings must pair up, or Qt drops the
// whole sheet.
bool bracesBalance(const QString& sheet)
{
    // The scan has no escape handling: inside a string only the same quote character ends it.
    // Example: a{"}"} balances because the quoted brace is ignored, while a{b}} fails at the last
    // brace.
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'/' && i + 1 < sheet.size() && sheet[i + 1] == u'*') {
            const qsizetype end = sheet.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return false;
            // Lands on the closing slash; the loop's ++i then steps past the comment.
            i = end + 1;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            if (--depth < 0)
                return false;
        }
    }
    // An unterminated string also fails.
    return depth == 0 && quote.isNull();
}

QPalette lightPalette()
{
    // Roles not set here keep QPalette's defaults; only text, window text and button text get a
    // disabled grey.
    QPalette p;
    const QColor window(0xf4, 0xf6, 0xf9);
    const QColor text(0x1b, 0x24, 0x30);
    const QColor accent(0x1a, 0x46, 0x7c);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xec, 0xf0, 0xf5));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xfb, 0xfc, 0xfd));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x7a, 0x86, 0x94));
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0xa4, 0xb0));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0xa4, 0xb0));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9a, 0xa4, 0xb0));
    return p;
}

} // namespace

std::optional<QString> LoadSkinFile(const QString& path)
{
    QFile file(path);
    // The isFile check turns away directories and missing paths before open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // A strict UTF-8 decoder flags invalid byte sequences through hasError.
    const QString sheet = decoder.decode(bytes);
    if (decoder.hasError() || sheet.trimmed().isEmpty() || !bracesBalance(sheet))
        return std::nullopt;
    return sheet;
}

SkinScheme ApplySkin(QApplication& app, const QString& programFolder)
{
    // If Fusion cannot be created, the current style stays.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    const QString path = QDir(programFolder).filePath(kSkinFileName);
    if (!QFileInfo::exists(path)) {
        app.setStyleSheet(QString());
        // The style's standard palette replaces any palette an earlier skin set.
        QApplication::setPalette(QApplication::style()->standardPalette());
        return SkinScheme::Default;
    }
    if (const std::optional<QString> sheet = LoadSkinFile(path)) {
        QApplication::setPalette(lightPalette());
        app.setStyleSheet(*sheet);
        return SkinScheme::UserSkin;
    }
    // The file exists but failed to load: no sheet, but still the light palette.
    app.setStyleSheet(QString());
    QApplication::setPalette(lightPalette());
    return SkinScheme::White;
}

} // namespace quillon
