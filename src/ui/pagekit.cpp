/*
 * Factory helpers give the wizard pages and dialogs a common look: fonts, colours, widths and
 * button defaults. Bound helpers also register each widget with a FormBinder under the given name.
 * followResults attaches a ResultsFollower to a page. The follower turns workflow and form changes
 * into refreshes: at most one per event-loop pass, and only while the page is visible. A hidden
 * page is marked stale and refreshes when it is shown again.
 */
#include "ui/pagekit.h"

#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace quillon {

QLabel* pageHeading(FormBinder& binder, int page, QWidget* parent)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    // The heading is 1.45 times the default size: a 9 pt font becomes about 13 pt.
    font.setPointSizeF(font.pointSizeF() * 1.45);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #17365d; padding: 2px 0 6px 0;"));
    binder.bindLabel(WizardField::pageHeadingLabel(page), label);
    // The object name is set to the same field name the binder uses for the heading.
    label->setObjectName(WizardField::pageHeadingLabel(page));
    return label;
}

QGroupBox* pageSection(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    // Only the title is bold: a style sheet font does not pass to the fields.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return box;
}

QLabel* fieldCaption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    // Explicitly not bold, so a caption stays regular whatever font its parent has.
    font.setBold(false);
    label->setFont(font);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLabel* unitLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(false);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #4a5568;"));
    return label;
}

QLabel* valueLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The minimum width fits "0,000,000.0", so values up to that size do not make the layout jump.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000.0")));
    return label;
}

QLineEdit* numberField(FormBinder& binder, const QString& name, int chars, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    QFont font = edit->font();
    font.setBold(false);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignRight);
    // The width fits chars + 2 zero digits plus 12 pixels for the frame. With chars 6, that is the
    // width of "00000000" plus 12.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(chars + 2, u'0')) + 12);
    bindLineEdit(binder, name, edit);
    return edit;
}

QLineEdit* textField(FormBinder& binder, const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    QFont font = edit->font();
    font.setBold(false);
    edit->setFont(font);
    bindLineEdit(binder, name, edit);
    return edit;
}

QPushButton* barButton(FormBinder& binder, const QString& name, const QString& hint,
                       QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setMinimumWidth(110);
    binder.bindButton(name, button);
    return button;
}

QPushButton* dialogButton(QHBoxLayout* row, QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so Enter in a field does not press the button.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

namespace {

// Refreshes its owner after changes, but only while the owner is on screen:
// a page that is not shown catches up when it is shown again, so typing in
// one field does not rebuild every hidden table and chart.
class ResultsFollower : public QObject
{
public:
    // As a child of the owner, the follower is deleted with the owner, which also ends its
    // connections to the workflow.
    ResultsFollower(QWidget* owner, std::function<void()> refresh)
        : QObject(owner), m_owner(owner), m_refresh(std::move(refresh))
    {
        m_timer.setSingleShot(true);
        // A zero-interval single shot merges all changes from one event-loop pass into one
        // refresh: changed restarts the timer each time.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { refreshIfShown(); });
        owner->installEventFilter(this);
    }

    void changed() { m_timer.start(); }
    void refresh()
    {
        m_stale = false;
        m_refresh();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_stale)
            refresh();
        // Returning false lets the Show event reach the owner as usual.
        return false;
    }

private:
    void refreshIfShown()
    {
        // A hidden owner is only marked stale; the Show event in eventFilter catches it up.
        if (m_owner->isVisible())
            refresh();
        else
            m_stale = true;
    }

    QWidget* m_owner;
    std::function<void()> m_refresh;
    QTimer m_timer;
    bool m_stale = false;
};

} // namespace

void followResults(Workflow& workflow, QWidget* owner, std::function<void()> refresh)
{
    auto* follower = new ResultsFollower(owner, std::move(refresh));
    QObject::connect(&workflow, &Workflow::changed, follower, [follower] { follower->changed(); });
    QObject::connect(&workflow.form(), &FormModel::changed, follower,
                     [follower] { follower->changed(); });
    // The first refresh runs at once, so the owner starts filled before any change arrives.
    follower->refresh();
}

} // namespace quillon
