/*
 * StatusPanel is a label that emits clicked on a left-button release inside its rectangle.
 * ProjectStatusBar lays out the state, type and name panels, plus an update panel that starts
 * hidden. It forwards the two panels' clicks as its own signals. The three text panels are filled
 * by callbacks registered with binder.bindCustom. Each callback reads its field from the form when
 * it runs, and it captures the form by reference, so the form must outlive any call.
 */
#include "ui/statusbar.h"

#include "ui/formbinder.h"
#include "workflow/formmodel.h"
#include "workflow/wizardcontrols.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace quillon {

namespace W = WizardField;

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the panel after pressing inside it emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

ProjectStatusBar::ProjectStatusBar(FormBinder& binder, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlStatus"));
    setAttribute(Qt::WA_StyledBackground);
    // Dark ground, so that the state reads in yellow or white.
    setStyleSheet(QStringLiteral("#pnlStatus { background: #0e2341; }"
                                 " #pnlStatus QLabel { color: #dfe7f1; padding: 2px 8px; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(0);

    m_state = new StatusPanel(this);
    m_state->setObjectName(QStringLiteral("StatusState"));
    m_state->setToolTip(QStringLiteral("Active Project"));
    m_state->setMinimumWidth(110);
    m_state->setAlignment(Qt::AlignCenter);
    m_type = new QLabel(this);
    m_type->setObjectName(QStringLiteral("StatusType"));
    m_type->setMinimumWidth(300);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("StatusName"));
    // Drops the frame on all three text panels alike.
    for (QLabel* panel : {static_cast<QLabel*>(m_state), m_type, m_name})
        panel->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_state);
    layout->addWidget(m_type);
    // The name panel takes all spare width, pushing the update panel to the right end.
    layout->addWidget(m_name, 1);

    // Shown while the start-up check has found an update.
    m_update = new StatusPanel(this);
    m_update->setObjectName(QStringLiteral("StatusUpdate"));
    m_update->setText(QStringLiteral("Update Available"));
    m_update->setToolTip(QStringLiteral("Click here to update software"));
    m_update->setCursor(Qt::PointingHandCursor);
    m_update->hide();
    layout->addWidget(m_update);

    connect(m_state, &StatusPanel::clicked, this, &ProjectStatusBar::statePanelClicked);
    connect(m_update, &StatusPanel::clicked, this, &ProjectStatusBar::updatePanelClicked);

    FormModel& form = binder.form();
    binder.bindCustom(W::StatusState, m_state, [this, &form] {
        m_state->setText(form.text(W::StatusState));
        // The state shows in the colour the project state gives it.
        const QString colour = form.color(W::StatusState);
        // An empty colour clears the panel's own sheet, so the bar's shared label colour applies
        // again; otherwise the given colour shows in bold.
        m_state->setStyleSheet(colour.isEmpty()
                                   ? QString()
                                   : QStringLiteral("color: %1; font-weight: bold;").arg(colour));
    });
    binder.bindCustom(W::StatusType, m_type,
                      [this, &form] { m_type->setText(form.text(W::StatusType)); });
    binder.bindCustom(W::StatusName, m_name,
                      [this, &form] { m_name->setText(form.text(W::StatusName)); });
}

} // namespace quillon
