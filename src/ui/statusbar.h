#pragma once

#include <QFrame>
#include <QLabel>

namespace quillon {

class FormBinder;

// A status panel that reports clicks.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The title page's status bar: the project state ("Active" in yellow, "Not
// Active" in white), the project type and the project name, bound to the
// form. Clicking the state panel reports `statePanelClicked` (the main
// window runs Active Project).
class ProjectStatusBar : public QFrame
{
    Q_OBJECT

public:
    explicit ProjectStatusBar(FormBinder& binder, QWidget* parent = nullptr);

    StatusPanel* statePanel() const { return m_state; }
    QLabel* typePanel() const { return m_type; }
    QLabel* namePanel() const { return m_name; }
    // "Update Available"; hidden until an update is found.
    StatusPanel* updatePanel() const { return m_update; }

Q_SIGNALS:
    void statePanelClicked();
    void updatePanelClicked();

private:
    StatusPanel* m_state = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_name = nullptr;
    StatusPanel* m_update = nullptr;
};

} // namespace quillon
