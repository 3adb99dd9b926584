#pragma once

class QPrinter;
class QWidget;

namespace quillon {

// A picture of `widget` on one page, scaled to four fifths of it.
void PrintWidgetImage(QWidget& widget, QPrinter& printer);
// The same after the print dialog is confirmed.
void PrintWidgetImageWithDialog(QWidget& widget);

} // namespace quillon
