#pragma once

#include <QDialog>

class QPrinter;

namespace quillon {

// "IEEE-519 Information": the current and voltage distortion limits the
// verdicts are judged by, with "Print" and "Close".
class LimitsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LimitsDialog(QWidget* parent = nullptr);

    // An image of the dialog on one page, scaled to fit.
    void printTo(QPrinter& printer);
};

} // namespace quillon
