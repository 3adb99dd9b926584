#pragma once

#include "ui/artwork.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <array>

namespace quillon {

// Where a point of the title picture lands when the picture is shown
// centred in an area of `displayed` size: offset by half of the difference
// between the displayed size and the picture's 1000 x 562, rounded (half to
// even). The hot spots stand at (330, 268), (517, 291), (731, 292) and
// (588, 486) of the picture.
QPoint titleHotSpotPosition(QPoint picturePoint, QSize displayed);

// One clickable area over the title picture: transparent, with a frame
// while the mouse is over it or it has the keyboard focus.
class HotSpot : public QAbstractButton
{
    Q_OBJECT

public:
    explicit HotSpot(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

// The main title page: the title picture centred in the page, the four
// start hot spots placed on it whenever the page is resized.
class TitlePage : public QWidget
{
    Q_OBJECT

public:
    explicit TitlePage(QWidget* parent = nullptr);

    HotSpot* hotSpot(TitleTile tile) const { return m_hotSpots[std::size_t(tile)]; }

Q_SIGNALS:
    void newProjectClicked();
    void openProjectClicked();
    void activeProjectClicked();
    void documentationClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeHotSpots();
    const QPixmap& picture();

    std::array<HotSpot*, 4> m_hotSpots{};
    QPixmap m_picture;
};

} // namespace quillon
