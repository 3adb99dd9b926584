/*
 * Shows the start-up window. A picture label fills it, and the status line and progress bar are
 * placed on top by fixed geometry rather than a layout. setStatus keeps the colour, restyles the
 * label and emits statusChanged. The progress range starts at 0–100 until setProgressMaximum
 * changes it. A left click anywhere hides the window.
 */
#include "ui/splashscreen.h"

#include "ui/artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>

namespace quillon {

namespace {

constexpr int kProgressHeight = 6;

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(kWidth, kHeight);

    m_picture = new QLabel(this);
    m_picture->setGeometry(0, 0, kWidth, kHeight);
    // The picture is requested at the widget's device pixel ratio.
    m_picture->setPixmap(splashPicture(devicePixelRatioF()));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("SplashStatus"));
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The status line spans y 420–450, clear of the 6-pixel bar drawn at y 464–470.
    m_status->setGeometry(20, kHeight - 50, kWidth - 40, 30);
    // The status line and the bar draw themselves whatever the skin says.
    QFont font = m_status->font();
    font.setPixelSize(15);
    font.setBold(true);
    m_status->setFont(font);
    // Presses over the status line pass through, so they still reach the window's mousePressEvent
    // and hide it.
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("SplashProgress"));
    m_progress->setTextVisible(false);
    m_progress->setGeometry(0, kHeight - kProgressHeight, kWidth, kProgressHeight);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #d6dde6; }"
                                             " QProgressBar::chunk { background: #f2a900; }"));

    setStatus(QStringLiteral("Loading data, please wait..."), QColor(0x1a, 0x46, 0x7c));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Moves the window's top-left to the centre minus (300, 235), centring it on the available
        // area; with no primary screen it stays where it is.
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

void SplashScreen::setStatus(const QString& text, const QColor& colour)
{
    // The colour is kept separately because the label holds it only inside a style-sheet string.
    m_colour = colour;
    m_status->setText(text);
    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    Q_EMIT statusChanged(text, colour);
}

QString SplashScreen::statusText() const
{
    return m_status->text();
}

QColor SplashScreen::statusColour() const
{
    return m_colour;
}

void SplashScreen::setProgressMaximum(int maximum)
{
    m_progress->setMaximum(maximum);
}

void SplashScreen::setProgress(int position)
{
    m_progress->setValue(position);
}

int SplashScreen::progress() const
{
    return m_progress->value();
}

int SplashScreen::progressMaximum() const
{
    return m_progress->maximum();
}

void SplashScreen::repaintNow()
{
    // repaint() paints immediately, which matters while start-up work blocks the event loop; a
    // hidden window is skipped.
    if (isVisible())
        repaint();
}

void SplashScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        hide();
    // The base handler still runs for every button.
    QWidget::mousePressEvent(event);
}

} // namespace quillon
