/*
 * Puts the tree control's model and selection model into a QTreeView and sends every gesture back
 * to the workflow's systems list, so the view itself never changes the model. Expansion runs both
 * ways: mirrorExpansion copies the control's expanded flags into the view while m_mirroring is
 * set, and the view's own expanded and collapsed signals reach the control only while that flag is
 * clear. A highlight change is found by comparing the control's selected node before and after the
 * base handler runs. m_shownOnPress stops a press and the click that follows it from showing the
 * same node twice.
 */
#include "ui/systemstreeview.h"

#include "workflow/nvotreecontrol.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/workflow.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <utility>

namespace quillon {

namespace L = SystemsListField;

namespace {

// Logical edge of each tree image and of the view's icon size. The pixmap is drawn at twice this
// with a device pixel ratio of 2, so it stays 24 logical pixels but has four times the physical
// pixels.
constexpr int kImageEdgePx = 24;

// The 24 x 24 pictures of the tree's image list, drawn: a tile per image
// index in the colour of its level with a short mark.
QIcon treeImage(int imageIndex)
{
    // One colour per image index, cycling: with seven entries, index 9 takes entry 2.
    static const QColor colours[] = {QColor(0x17, 0x36, 0x5d), QColor(0x2b, 0x6c, 0xb0),
                                     QColor(0x2f, 0x85, 0x5a), QColor(0xb7, 0x79, 0x1f),
                                     QColor(0x9b, 0x2c, 0x2c), QColor(0x55, 0x3c, 0x9a),
                                     QColor(0x4a, 0x55, 0x68)};
    const int count = int(std::size(colours));
    // The double modulo keeps a negative index in range: -1 gives ((-1 % 7) + 7) % 7 = 6, where -1
    // % 7 alone is -1 in C++ and would index before the array.
    const QColor colour = colours[((imageIndex % count) + count) % count];
    QPixmap pixmap(kImageEdgePx * 2, kImageEdgePx * 2);
    // From here on, drawing coordinates are logical, 0 to 24, on the 48 x 48 physical pixmap.
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // A 2-pixel margin on every side: a 20 x 20 tile from (2, 2) with 4-pixel corner radii.
    p.drawRoundedRect(QRectF(2, 2, kImageEdgePx - 4, kImageEdgePx - 4), 4, 4);
    p.setPen(QPen(Qt::white, 1.6));
    // A small wave: the harmonic mark.
    QPainterPath wave;
    // The wave runs along the centre line y = 12 from x 6 to 18, with a crest drawn toward y 5 and
    // a trough toward y 19.
    wave.moveTo(6, 12);
    wave.cubicTo(8.5, 5, 10, 5, 12, 12);
    wave.cubicTo(14, 19, 15.5, 19, 18, 12);
    // Clearing the brush makes the path stroked only; with the tile colour still set, its
    // implicitly closed outline would be filled.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return QIcon(pixmap);
}

// Takes the picture from the item's image-index roles instead of its decoration role, choosing
// SelectedIndex for a selected row and ImageIndex otherwise, as a tree with an image list and a
// separate selected image does.
class TreeImageDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool selected = option->state & QStyle::State_Selected;
        const QVariant image =
            index.data(selected ? NvoTreeRole::SelectedIndex : NvoTreeRole::ImageIndex);
        // A missing role or a negative index leaves the option as the base class filled it.
        if (image.isValid() && image.toInt() >= 0) {
            option->icon = treeImage(image.toInt());
            // Without HasDecoration the style neither reserves room for the icon nor paints it.
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(kImageEdgePx, kImageEdgePx);
        }
    }
};

} // namespace

// The view and the control share one model and one selection model, so selecting a row here is
// selecting it in the control.
SystemsTreeView::SystemsTreeView(Workflow& workflow, QWidget* parent)
    : QTreeView(parent), m_workflow(workflow)
{
    setObjectName(kSystemsTreeName);
    NvoTreeControl& control = workflow.treeControl();
    setModel(control.model());
    setSelectionModel(control.selectionModel());
    // Parented to the view, the delegate is destroyed with it.
    setItemDelegate(new TreeImageDelegate(this));
    setIconSize(QSize(kImageEdgePx, kImageEdgePx));
    header()->hide();
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // In a scroll area drops arrive at the viewport, so it must accept them as well as the view.
    viewport()->setAcceptDrops(true);

    // Any change in the control copies the whole expansion state again.
    connect(&control, &NvoTreeControl::changed, this, [this] { mirrorExpansion(); });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // setExpanded inside mirrorExpansion also emits expanded; without the m_mirroring guard
        // every mirrored state would be sent straight back to the control.
        if (!m_mirroring)
            m_workflow.treeControl().expand(m_workflow.treeControl().model()->itemFromIndex(index));
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (m_mirroring)
            return;
        NvoTreeControl& tree = m_workflow.treeControl();
        // The view has already collapsed the row when this runs; a false return means the control
        // refused, and mirroring opens the row again.
        if (!tree.collapse(tree.model()->itemFromIndex(index)))
            mirrorExpansion(); // refused: open again
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        // std::exchange reads and clears the flag in one step: a click after a press that already
        // showed its node is swallowed once, any other click calls TreeClick.
        if (!std::exchange(m_shownOnPress, false))
            m_workflow.systems().TreeClick();
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { m_workflow.systems().TreeDoubleClick(); });
    // The first copy, so the view opens with the control's current expansion.
    mirrorExpansion();
}

QString SystemsTreeView::dragMimeType()
{
    // A program-specific format, so a drag from elsewhere carries no data under it.
    return QStringLiteral("application/x-quillon-systems-tree");
}

QStandardItem* SystemsTreeView::nodeAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    // nullptr on the empty area below the last row; MouseDown, DragOver and TreeDragDrop all
    // receive that nullptr as the target.
    return index.isValid() ? m_workflow.treeControl().model()->itemFromIndex(index) : nullptr;
}

// Depth first from the invisible root, setting each item's expansion from control.isExpanded. The
// walk is a std::function because the lambda calls itself through the captured reference.
void SystemsTreeView::mirrorExpansion()
{
    NvoTreeControl& control = m_workflow.treeControl();
    QStandardItemModel* model = control.model();
    m_mirroring = true;
    std::function<void(QStandardItem*)> walk = [&](QStandardItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem* child = parent->child(row);
            // An empty slot in a row has no item and is skipped.
            if (!child)
                continue;
            setExpanded(child->index(), control.isExpanded(child));
            walk(child);
        }
    };
    walk(model->invisibleRootItem());
    m_mirroring = false;
}

bool SystemsTreeView::followHighlight(const QStandardItem* before)
{
    // A pointer comparison: a press on the node already highlighted, or no change at all, does not
    // refresh the detail tabs.
    if (m_workflow.treeControl().selectedNode() == before)
        return false;
    m_workflow.systems().TreeClick();
    return true;
}

// Arrow and page keys move the highlight inside the base handler, so the node before it is kept to
// compare with the one after.
void SystemsTreeView::keyPressEvent(QKeyEvent* event)
{
    const QStandardItem* before = m_workflow.treeControl().selectedNode();
    QTreeView::keyPressEvent(event);
    followHighlight(before);
}

void SystemsTreeView::mousePressEvent(QMouseEvent* event)
{
    const QStandardItem* before = m_workflow.treeControl().selectedNode();
    QTreeView::mousePressEvent(event);
    // Any button: a right click highlights the node its menu acts on, and a
    // press that starts a drag highlights the node whether or not the drop
    // is taken.
    m_shownOnPress = followHighlight(before);
    bool ok = false;
    NvoTreeControl& control = m_workflow.treeControl();
    // MouseDown gets the button and the node under the pointer after the highlight has moved, and
    // the control's drag state starts here.
    m_workflow.systems().tree().MouseDown(&control, event->button(),
                                          nodeAt(event->position().toPoint()), ok);
}

void SystemsTreeView::startDrag(Qt::DropActions)
{
    NvoTreeControl& control = m_workflow.treeControl();
    // A zero tag means MouseDown set up no drag, so none starts.
    if (control.tag() == 0)
        return;
    auto* mime = new QMimeData;
    // The data is this view's address as decimal text, which dragSource compares to recognise
    // drags from this view even when the event's source is not the view.
    mime->setData(dragMimeType(), QByteArray::number(quintptr(this)));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // With no selected node the drag has no picture.
    if (QStandardItem* node = control.selectedNode())
        drag->setPixmap(
            treeImage(node->data(NvoTreeRole::ImageIndex).toInt()).pixmap(kImageEdgePx));
    // exec runs a nested event loop until the drop or cancel, offering only a move.
    drag->exec(Qt::MoveAction);
    // A drag that ended elsewhere leaves the control's drag state behind.
    if (control.tag() != 0)
        control.endDrag();
}

const QObject* SystemsTreeView::dragSource(const QDropEvent* event) const
{
    const QMimeData* mime = event->mimeData();
    // A match by source object or by the address text both return the control, the source DragOver
    // and TreeDragDrop recognise as this tree's own drag.
    if (event->source() == this ||
        (mime && mime->data(dragMimeType()) == QByteArray::number(quintptr(this))))
        return &m_workflow.treeControl();
    return event->source();
}

void SystemsTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    // Ignoring a foreign drag here means it shows no drop indicator and gets no move or drop
    // events.
    if (dragSource(event) == &m_workflow.treeControl())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SystemsTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    bool ok = false;
    NvoTreeControl& control = m_workflow.treeControl();
    QStandardItem* target = nodeAt(event->position().toPoint());
    // The tree's rule judges each target under the pointer; accepting with MoveAction shows the
    // move cursor, ignoring shows the forbidden one.
    if (m_workflow.systems().tree().DragOver(&control, dragSource(event), target, ok)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void SystemsTreeView::dropEvent(QDropEvent* event)
{
    NvoTreeControl& control = m_workflow.treeControl();
    QStandardItem* target = nodeAt(event->position().toPoint());
    // The tree's own rule decides; the model is never changed by the view.
    if (m_workflow.systems().TreeDragDrop(&control, dragSource(event), target)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void SystemsTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu acts on the node it is opened on: the one under the pointer,
    // or the highlighted one when opened from the keyboard.
    if (event->reason() == QContextMenuEvent::Mouse) {
        NvoTreeControl& control = m_workflow.treeControl();
        QStandardItem* node = nodeAt(event->pos());
        // Only a different node is highlighted, and followHighlight then shows it as a click
        // would; opening on empty space leaves the highlight as it was.
        if (node && node != control.selectedNode()) {
            const QStandardItem* before = control.selectedNode();
            control.setSelectedNode(node);
            followHighlight(before);
        }
    }
    FormModel& form = m_workflow.form();
    QMenu menu(this);
    // The three commands in a fixed order: a hidden command is left out, a disabled one is shown
    // greyed.
    for (const QString& name : {L::mnuAddSystem, L::mnuEditSystem, L::mnuRemoveSystem}) {
        if (!form.isVisible(name))
            continue;
        QAction* action = menu.addAction(form.text(name));
        action->setObjectName(name);
        action->setEnabled(form.isEnabled(name));
        // name is copied because the loop variable ends with each pass; form refers into the
        // workflow, and each action lives only until the menu is destroyed after exec returns.
        connect(action, &QAction::triggered, this, [&form, name] { form.click(name); });
    }
    // Blocks until a command is chosen or the menu is dismissed; a chosen command's click runs
    // before exec returns.
    menu.exec(event->globalPos());
}

} // namespace quillon
