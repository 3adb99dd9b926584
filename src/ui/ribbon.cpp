/*
 * Builds the ribbon: a top strip holding quick buttons, the FILE button and a tab bar, over a
 * stacked band with one page per tab. Each tab page has a horizontal row that ends in a stretch,
 * and RibbonGroup frames are inserted in front of that stretch with vertical separator lines
 * between them. The tab bar's currentChanged drives the band's index, so tab indices, band pages
 * and m_tabLayouts entries must stay in step; addTab extends all three together. Inside a group,
 * large buttons sit directly in the row and small buttons stack in columns above the group
 * caption.
 */
#include "ui/ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

constexpr int kLargeIconPx = 32;
constexpr int kSmallIconPx = 16;
// A fourth small action in a row opens a new column.
constexpr int kSmallButtonsPerColumn = 3;

} // namespace

// The button row gets stretch factor 1, so it takes all extra height and the caption stays at the
// bottom of the group.
RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(caption)
{
    setObjectName(QStringLiteral("RibbonGroup"));
    setFrameShape(QFrame::NoFrame);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 2);
    column->setSpacing(2);
    m_row = new QHBoxLayout;
    m_row->setSpacing(2);
    column->addLayout(m_row, 1);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("RibbonGroupCaption"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    column->addWidget(label);
}

// Setup shared by both button kinds; every button is also appended to m_buttons, which buttons()
// returns in creation order.
QToolButton* RibbonGroup::makeButton(QAction* action, bool large)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    if (large) {
        button->setObjectName(QStringLiteral("RibbonLargeButton"));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kLargeIconPx, kLargeIconPx));
        // Large buttons grow vertically to fill the row's height; small buttons grow horizontally
        // so the buttons of one column share its width.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        button->setMinimumWidth(64);
    } else {
        button->setObjectName(QStringLiteral("RibbonSmallButton"));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kSmallIconPx, kSmallIconPx));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // For an action that carries a menu, a click opens the menu instead of triggering the action.
    if (action->menu())
        button->setPopupMode(QToolButton::InstantPopup);
    m_buttons.append(button);
    return button;
}

QToolButton* RibbonGroup::addLargeAction(QAction* action)
{
    // Closing the open small column makes the next small action start a new column to the right of
    // this large button, instead of joining an earlier column.
    m_smallColumn = nullptr;
    QToolButton* button = makeButton(action, true);
    m_row->addWidget(button);
    return button;
}

QToolButton* RibbonGroup::addSmallAction(QAction* action)
{
    // Example: five small actions in a row give one column of three and one of two; a large action
    // in between would start the later ones in a fresh column.
    if (!m_smallColumn || m_smallCount == kSmallButtonsPerColumn) {
        m_smallColumn = new QWidget(this);
        auto* layout = new QVBoxLayout(m_smallColumn);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_row->addWidget(m_smallColumn);
        m_smallCount = 0;
    }
    QToolButton* button = makeButton(action, false);
    // m_smallColumn's layout is the QVBoxLayout created in the branch above.
    static_cast<QVBoxLayout*>(m_smallColumn->layout())->addWidget(button);
    ++m_smallCount;
    return button;
}

Ribbon::Ribbon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    // Lets a style-sheet background paint on a plain QWidget.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("RibbonStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(6, 2, 6, 0);
    stripLayout->setSpacing(12);

    m_quickBar = new QWidget(strip);
    m_quickBar->setObjectName(QStringLiteral("RibbonQuickBar"));
    m_quickLayout = new QHBoxLayout(m_quickBar);
    m_quickLayout->setContentsMargins(0, 0, 0, 0);
    m_quickLayout->setSpacing(0);
    stripLayout->addWidget(m_quickBar);

    m_fileButton = new QToolButton(strip);
    m_fileButton->setObjectName(QStringLiteral("RibbonFileButton"));
    m_fileButton->setText(QStringLiteral("FILE"));
    m_fileButton->setToolTip(QStringLiteral("Open, save, recent projects, help and version"));
    m_fileButton->setAutoRaise(true);
    m_fileButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: #f2a900; color: #0e2341; font-weight: bold; "
        "padding: 3px 14px; border: none; border-radius: 3px 3px 0 0; }"
        "QToolButton:hover { background: #ffbf1f; }"));
    // Bottom alignment puts the FILE button and the tabs on the edge where the strip meets the
    // band.
    stripLayout->addWidget(m_fileButton, 0, Qt::AlignBottom);

    m_tabs = new QTabBar(strip);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    stripLayout->addWidget(m_tabs, 0, Qt::AlignBottom);
    stripLayout->addStretch(1);
    layout->addWidget(strip);

    m_band = new QStackedWidget(this);
    m_band->setObjectName(QStringLiteral("RibbonBand"));
    m_band->setAttribute(Qt::WA_StyledBackground);
    // A fixed vertical policy holds the band at its size hint height.
    m_band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_band);

    connect(m_tabs, &QTabBar::currentChanged, m_band, &QStackedWidget::setCurrentIndex);
}

// The page and its row are registered before the tab is added. Adding the first tab makes the tab
// bar emit currentChanged(0), and the band needs a page at that index. The returned tab index then
// equals the page's band index and its m_tabLayouts index.
int Ribbon::addTab(const QString& caption)
{
    auto* page = new QWidget(m_band);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(0);
    row->addStretch(1);
    m_band->addWidget(page);
    m_tabLayouts.append(row);
    return m_tabs->addTab(caption);
}

RibbonGroup* Ribbon::addGroup(int tab, const QString& caption)
{
    // value() gives nullptr for an out-of-range tab, so an unknown tab yields no group.
    QHBoxLayout* row = m_tabLayouts.value(tab);
    if (!row)
        return nullptr;
    auto* group = new RibbonGroup(caption, m_band->widget(tab));
    // Groups stand left to right, a separator line between them, the
    // stretch last.
    const int before = row->count() - 1;
    if (before > 0) {
        auto* line = new QFrame(m_band->widget(tab));
        line->setObjectName(QStringLiteral("RibbonSeparator"));
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        row->insertWidget(before, line);
        row->insertWidget(before + 1, group);
    } else {
        row->insertWidget(0, group);
    }
    return group;
}

QToolButton* Ribbon::addQuickAction(QAction* action)
{
    auto* button = new QToolButton(m_quickBar);
    button->setObjectName(QStringLiteral("RibbonQuickButton"));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(kSmallIconPx, kSmallIconPx));
    // Without focus, tab navigation skips the quick buttons.
    button->setFocusPolicy(Qt::NoFocus);
    m_quickLayout->addWidget(button);
    m_quickButtons.append(button);
    return button;
}

int Ribbon::currentTab() const
{
    return m_tabs->currentIndex();
}

void Ribbon::setCurrentTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

int Ribbon::tabCount() const
{
    return m_tabs->count();
}

QString Ribbon::tabCaption(int tab) const
{
    return m_tabs->tabText(tab);
}

void Ribbon::setCommandsVisible(bool visible)
{
    m_band->setVisible(visible);
}

bool Ribbon::commandsVisible() const
{
    // isHidden reports the state last set, even while the ribbon itself is not yet shown.
    // isVisible would report false in that case.
    return !m_band->isHidden();
}

QList<RibbonGroup*> Ribbon::groups(int tab) const
{
    QWidget* page = m_band->widget(tab);
    if (!page)
        return {};
    // Only direct children that are RibbonGroups count, so the separator frames are left out; an
    // unknown tab gives an empty list.
    return page->findChildren<RibbonGroup*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<QToolButton*> Ribbon::commandButtons() const
{
    // Quick buttons come first, then each tab's group buttons in tab order; the FILE button is not
    // included.
    QList<QToolButton*> all = m_quickButtons;
    for (int tab = 0; tab < m_band->count(); ++tab) {
        for (RibbonGroup* group : groups(tab))
            all += group->buttons();
    }
    return all;
}

} // namespace quillon
