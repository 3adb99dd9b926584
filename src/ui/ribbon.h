#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace quillon {

// One captioned group of commands on a ribbon tab.
class RibbonGroup : public QFrame
{
    Q_OBJECT

public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    // A large button (icon over caption) for the action; an action with a
    // menu drops the menu down.
    QToolButton* addLargeAction(QAction* action);
    // Small buttons (icon beside caption) stack three high in a column.
    QToolButton* addSmallAction(QAction* action);

    QString caption() const { return m_caption; }
    QList<QToolButton*> buttons() const { return m_buttons; }

private:
    QToolButton* makeButton(QAction* action, bool large);

    QString m_caption;
    QHBoxLayout* m_row = nullptr;
    QWidget* m_smallColumn = nullptr;
    int m_smallCount = 0;
    QList<QToolButton*> m_buttons;
};

// The program's ribbon: a strip of quick buttons and tab captions above a
// band of command groups for the active tab. The command band can be hidden
// (the wizard keeps only the strip and the quick buttons).
class Ribbon : public QWidget
{
    Q_OBJECT

public:
    explicit Ribbon(QWidget* parent = nullptr);

    int addTab(const QString& caption);
    RibbonGroup* addGroup(int tab, const QString& caption);
    // A small button in the strip, shown whatever the command band does.
    QToolButton* addQuickAction(QAction* action);

    int currentTab() const;
    void setCurrentTab(int tab);
    int tabCount() const;
    QString tabCaption(int tab) const;

    // The "FILE" button that opens the backstage view.
    QToolButton* fileButton() const { return m_fileButton; }

    void setCommandsVisible(bool visible);
    bool commandsVisible() const;

    QList<RibbonGroup*> groups(int tab) const;
    // Every command button of the quick strip and the groups.
    QList<QToolButton*> commandButtons() const;

private:
    QWidget* m_quickBar = nullptr;
    QHBoxLayout* m_quickLayout = nullptr;
    QToolButton* m_fileButton = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_band = nullptr;
    QList<QHBoxLayout*> m_tabLayouts;
    QList<QToolButton*> m_quickButtons;
};

} // namespace quillon
