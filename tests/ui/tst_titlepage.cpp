/*
 * Checks where the title page puts its clickable hot spots and that they work.
 * titleHotSpotPosition maps a point of the 1000 x 562 picture into the displayed page by adding
 * half the size difference on each axis, rounding halves to even. The resize test places a real
 * TitlePage at several sizes and compares each hot-spot widget with that rule and with the tile's
 * size. The click test maps each tile's centre the same way, clicks the child found there, and
 * counts one signal per tile, then one more for a Space key press.
 */
#include "ui/artwork.h"
#include "ui/titlepage.h"

#include <QSignalSpy>
#include <QTest>

using namespace quillon;

class TitlePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placementRule_data();
    void placementRule();
    void hotSpotsFollowResize_data();
    void hotSpotsFollowResize();
    void hotSpotClicks();
};

void TitlePageTest::placementRule_data()
{
    QTest::addColumn<QPoint>("picturePoint");
    QTest::addColumn<QSize>("displayed");
    QTest::addColumn<QPoint>("expected");

    const QPoint newProject(330, 268);
    // The offset is (displayed − picture) / 2 on each axis, here 0 and 0, so the point stays where
    // it is.
    QTest::newRow("picture size: no offset") << newProject << QSize(1000, 562) << newProject;
    // (1366 − 1000) / 2 = 183 and (700 − 562) / 2 = 69, so 330 + 183 = 513 and 268 + 69 = 337.
    QTest::newRow("wider and taller") << newProject << QSize(1366, 700) << QPoint(513, 337);
    QTest::newRow("half pixel rounds to even: 0.5 -> 0")
        << newProject << QSize(1001, 563) << newProject;
    // An offset of 1.5 goes up to 2, but 2.5 in the next row also gives 2: halves go to the even
    // neighbour, not always upward.
    QTest::newRow("half pixel rounds to even: 1.5 -> 2")
        << newProject << QSize(1003, 565) << QPoint(332, 270);
    QTest::newRow("half pixel rounds to even: 2.5 -> 2")
        << newProject << QSize(1005, 567) << QPoint(332, 270);
    // Negative offsets: (800 − 1000) / 2 = −100 and (500 − 562) / 2 = −31, giving 230 and 237.
    QTest::newRow("smaller than the picture moves up and left")
        << newProject << QSize(800, 500) << QPoint(230, 237);
    QTest::newRow("smaller by an odd amount: -0.5 -> 0")
        << newProject << QSize(999, 561) << newProject;
    // (1200 − 1000) / 2 = 100 and (662 − 562) / 2 = 50 move the spot to 688, 536.
    QTest::newRow("documentation spot") << QPoint(588, 486) << QSize(1200, 662) << QPoint(688, 536);
}

void TitlePageTest::placementRule()
{
    QFETCH(QPoint, picturePoint);
    QFETCH(QSize, displayed);
    QFETCH(QPoint, expected);
    QCOMPARE(titleHotSpotPosition(picturePoint, displayed), expected);
}

void TitlePageTest::hotSpotsFollowResize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1000 x 562") << QSize(1000, 562);
    QTest::newRow("1366 x 620") << QSize(1366, 620);
    QTest::newRow("odd 1601 x 901") << QSize(1601, 901);
    QTest::newRow("small 700 x 450") << QSize(700, 450);
}

void TitlePageTest::hotSpotsFollowResize()
{
    QFETCH(QSize, size);
    TitlePage page;
    page.resize(size);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The expected positions are computed from this size, so the page must really have it.
    QCOMPARE(page.size(), size);
    // The four places the hot spots stand at in the picture.
    const QPoint spots[] = {{330, 268}, {517, 291}, {731, 292}, {588, 486}};
    const TitleTile tiles[] = {TitleTile::NewProject, TitleTile::OpenProject,
                               TitleTile::ActiveProject, TitleTile::Documentation};
    for (int i = 0; i < 4; ++i) {
        // The tile table keeps picture coordinates; the widget must sit at the mapped point and
        // keep the tile's unscaled size.
        QCOMPARE(titleTileRect(tiles[i]).topLeft(), spots[i]);
        QCOMPARE(page.hotSpot(tiles[i])->pos(), titleHotSpotPosition(spots[i], size));
        QCOMPARE(page.hotSpot(tiles[i])->size(), titleTileRect(tiles[i]).size());
    }
}

void TitlePageTest::hotSpotClicks()
{
    TitlePage page;
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy newSpy(&page, &TitlePage::newProjectClicked);
    QSignalSpy openSpy(&page, &TitlePage::openProjectClicked);
    QSignalSpy activeSpy(&page, &TitlePage::activeProjectClicked);
    QSignalSpy docSpy(&page, &TitlePage::documentationClicked);

    // A click in the middle of each tile as the picture shows it.
    const auto clickTile = [&page](TitleTile tile) {
        const QRect r = titleTileRect(tile);
        // The centre is mapped like the corners, so the click lands inside the tile at any page
        // size.
        const QPoint centre = titleHotSpotPosition(r.center(), page.size());
        QWidget* target = page.childAt(centre);
        QVERIFY(target);
        // The click goes to the child under the point, in that child's own coordinates, as a real
        // mouse click would.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&page, centre));
    };
    clickTile(TitleTile::NewProject);
    clickTile(TitleTile::OpenProject);
    clickTile(TitleTile::ActiveProject);
    clickTile(TitleTile::Documentation);
    QCOMPARE(newSpy.count(), 1);
    QCOMPARE(openSpy.count(), 1);
    QCOMPARE(activeSpy.count(), 1);
    QCOMPARE(docSpy.count(), 1);

    // The keyboard reaches them too.
    page.hotSpot(TitleTile::OpenProject)->setFocus();
    // Space on the focused hot spot acts as its click, so the open count goes from 1 to 2.
    QTest::keyClick(page.hotSpot(TitleTile::OpenProject), Qt::Key_Space);
    QCOMPARE(openSpy.count(), 2);
}

QTEST_MAIN(TitlePageTest)
#include "tst_titlepage.moc"
