/*
 * Lays four transparent HotSpot buttons over a title picture painted centred in the page.
 * titleHotSpotPosition gives both the picture's origin in paintEvent and each spot's position in
 * placeHotSpots, so the spots stay on their tiles after every resize. The picture is cached and
 * rebuilt only when the device pixel ratio changes.
 */
#include "ui/titlepage.h"

#include "core/numberformat.h"

#include <QEnterEvent>
#include <QPainter>
#include <QResizeEvent>

namespace quillon {

namespace {

// Half the spare space, rounded half to even: displayed 1003 against 1000 gives 1.5, rounded to 2;
// 1001 gives 0.5, rounded to 0; 998 gives -1, so a smaller page crops the picture on both sides.
int centringOffset(int displayed, int picture)
{
    return static_cast<int>(RoundHalfEven((displayed - picture) / 2.0));
}

} // namespace

QPoint titleHotSpotPosition(QPoint picturePoint, QSize displayed)
{
    return picturePoint + QPoint(centringOffset(displayed.width(), kTitlePictureSize.width()),
                                 centringOffset(displayed.height(), kTitlePictureSize.height()));
}

HotSpot::HotSpot(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setText(caption);
    setToolTip(caption);
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus lets Tab and a click reach each spot, and focus shows the frame as hovering
    // does.
    setFocusPolicy(Qt::StrongFocus);
}

void HotSpot::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HotSpot::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void HotSpot::paintEvent(QPaintEvent*)
{
    // The picture below shows the tile; the hot spot only marks it.
    if (!m_hovered && !hasFocus() && !isDown())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor edge(0xf2, 0xa9, 0x00);
    // A pressed spot gets a thicker edge and a stronger fill.
    p.setPen(QPen(edge, isDown() ? 4.0 : 3.0));
    p.setBrush(QColor(0xf2, 0xa9, 0x00, isDown() ? 50 : 22));
    // Insetting by 1.5 keeps a 3-pixel pen wholly inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
}

TitlePage::TitlePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlMain"));
    setMinimumSize(640, 400);
    const std::array<QString, 4> captions{
        QStringLiteral("New Project"), QStringLiteral("Open Project"),
        QStringLiteral("Active Project"), QStringLiteral("Documentation")};
    // Captions follow TitleTile order, so spot i covers tile i and takes its size; positions are
    // set later by placeHotSpots.
    for (std::size_t i = 0; i < m_hotSpots.size(); ++i) {
        m_hotSpots[i] = new HotSpot(captions[i], this);
        m_hotSpots[i]->resize(titleTileRect(TitleTile(i)).size());
    }
    connect(hotSpot(TitleTile::NewProject), &QAbstractButton::clicked, this,
            &TitlePage::newProjectClicked);
    connect(hotSpot(TitleTile::OpenProject), &QAbstractButton::clicked, this,
            &TitlePage::openProjectClicked);
    connect(hotSpot(TitleTile::ActiveProject), &QAbstractButton::clicked, this,
            &TitlePage::activeProjectClicked);
    connect(hotSpot(TitleTile::Documentation), &QAbstractButton::clicked, this,
            &TitlePage::documentationClicked);
    placeHotSpots();
}

const QPixmap& TitlePage::picture()
{
    const qreal dpr = devicePixelRatioF();
    // Rebuilt when still empty or when the window has moved to a screen with another pixel ratio.
    if (m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), dpr))
        m_picture = titlePicture(dpr);
    return m_picture;
}

void TitlePage::placeHotSpots()
{
    for (std::size_t i = 0; i < m_hotSpots.size(); ++i)
        m_hotSpots[i]->move(titleHotSpotPosition(titleTileRect(TitleTile(i)).topLeft(), size()));
}

void TitlePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeHotSpots();
}

void TitlePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Where picture point (0, 0) lands, the same offset the hot spots use.
    const QPoint origin = titleHotSpotPosition(QPoint(0, 0), size());
    // The backdrop fills the whole page first and is told where the picture sits.
    paintBackdrop(p, QRectF(rect()), QPointF(origin));
    p.drawPixmap(origin, picture());
}

} // namespace quillon
