#pragma once

#include <QTreeView>

class QStandardItem;

namespace quillon {

class Workflow;

// The systems tree of Step 3 on the tree control's model and selection.
// Every gesture goes to the systems list: a press starts the control's drag
// state, a click refreshes the detail tabs, a double click edits, a drop
// asks the tree's drop rule (items move within their category only), the
// popup menu runs the form's menu commands on the node it was opened on.
// Whatever moves the highlight (keys, any mouse button, a drag refused or
// not) shows the highlighted node, as a click does. Expansion follows the
// control.
class SystemsTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit SystemsTreeView(Workflow& workflow, QWidget* parent = nullptr);

    // The format of a drag started here; its data names the view.
    static QString dragMimeType();
    QStandardItem* nodeAt(const QPoint& viewportPos) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The control itself when the drag came from this view, else the
    // event's own source (nullptr from another program).
    const QObject* dragSource(const QDropEvent* event) const;
    void mirrorExpansion();
    // Shows the highlighted node when it is no longer `before`; true when it
    // did.
    bool followHighlight(const QStandardItem* before);

    Workflow& m_workflow;
    bool m_mirroring = false;
    bool m_shownOnPress = false; // the press already showed the node a click would
};

} // namespace quillon
