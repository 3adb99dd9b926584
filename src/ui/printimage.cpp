/*
 * Prints a snapshot of a widget, grabbed as a pixmap and drawn from the page's top left corner;
 * the dialog variant prints only after the user accepts the print dialog.
 */
#include "ui/printimage.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace quillon {

void PrintWidgetImage(QWidget& widget, QPrinter& printer)
{
    const QPixmap image = widget.grab();
    QPainter painter(&printer);
    if (!painter.isActive() || image.isNull())
        return;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // Fits within 80% of the printable area and keeps the proportions: a 400x300 grab on a
    // 4800x6000 page becomes 3840x2880.
    const QSizeF size = QSizeF(image.size()).scaled(page.size() * 0.8, Qt::KeepAspectRatio);
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
}

void PrintWidgetImageWithDialog(QWidget& widget)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, &widget);
    if (dialog.exec() == QDialog::Accepted)
        PrintWidgetImage(widget, printer);
}

} // namespace quillon
