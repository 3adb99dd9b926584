#include "ui/pagekit.h"

#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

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
    font.setPointSizeF(font.pointSizeF() * 1.45);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #17365d; padding: 2px 0 6px 0;"));
    binder.bindLabel(WizardField::pageHeadingLabel(page), label);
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
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void followResults(Workflow& workflow, QWidget* owner, std::function<void()> refresh)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, owner, refresh);
    QObject::connect(&workflow, &Workflow::changed, timer, [timer] { timer->start(); });
    QObject::connect(&workflow.form(), &FormModel::changed, timer, [timer] { timer->start(); });
    refresh();
}

} // namespace quillon
