#pragma once

#include <QWidget>

namespace quillon {

// A small drawing of the report's first page: the logo corner and the
// numbered blocks the options' texts fill (#1 company address, #2 prepared
// by, #3 customer), so the user sees where each text goes.
class ReportSketch : public QWidget
{
    Q_OBJECT

public:
    explicit ReportSketch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillon
