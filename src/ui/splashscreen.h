#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace quillon {

// The start-up window: borderless, above the others, 600 x 470 pixels,
// centred on the screen; a picture, a right-aligned status line and a thin
// progress bar along the bottom edge. A click on the picture hides it.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 470;

    explicit SplashScreen(QWidget* parent = nullptr);

    void setStatus(const QString& text, const QColor& colour);
    QString statusText() const;
    QColor statusColour() const;

    void setProgressMaximum(int maximum);
    void setProgress(int position);
    int progress() const;
    int progressMaximum() const;

    // Paints at once, without waiting for the event loop.
    void repaintNow();

Q_SIGNALS:
    void statusChanged(const QString& text, const QColor& colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QColor m_colour;
};

} // namespace quillon
