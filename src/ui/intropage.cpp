/*
 * Builds the introduction page as a centred card. The card holds a title, a numbered line for each
 * wizard page, the show-introduction check box and three buttons. The box and the buttons get no
 * captions here: the binder fills their captions, state and visibility from the form, and forwards
 * clicks and toggles to it.
 */
#include "ui/intropage.h"

#include "ui/formbinder.h"
#include "workflow/wizardcontrols.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace W = WizardField;

IntroPage::IntroPage(FormBinder& binder, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PROJECTPANEL"));
    // Lets a style sheet background show on this plain QWidget subclass, which otherwise would not
    // paint it.
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("IntroCard"));
    card->setFrameShape(QFrame::StyledPanel);
    // The card's width is capped and the card is centred horizontally further down, so wide
    // windows leave margins around it.
    card->setMaximumWidth(720);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(36, 28, 36, 28);
    layout->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("Korvane Quillon (Industrial Edition)"), card);
    title->setObjectName(QStringLiteral("IntroTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* heading = new QLabel(QStringLiteral("Steps to complete Harmonics Estimation:"), card);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addSpacing(8);
    layout->addWidget(heading);

    // One line per wizard page, numbered from 1; page 0 appears as "1. " followed by its heading.
    for (int page = 0; page < WizardPage::Count; ++page) {
        auto* step =
            new QLabel(QStringLiteral("%1. %2").arg(page + 1).arg(W::pageHeading(page)), card);
        step->setObjectName(QStringLiteral("IntroStep"));
        step->setIndent(16);
        layout->addWidget(step);
    }
    layout->addSpacing(12);

    // Created with no text; bindCheck supplies the caption from the form control.
    m_showIntro = new QCheckBox(card);
    layout->addWidget(m_showIntro);

    auto* buttons = new QHBoxLayout;
    m_start = new QPushButton(card);
    m_start->setToolTip(QStringLiteral("Proceed to Step 1."));
    // Enter on the page activates Start.
    m_start->setDefault(true);
    m_help = new QPushButton(card);
    m_mainMenu = new QPushButton(card);
    buttons->addWidget(m_start);
    buttons->addStretch(1);
    buttons->addWidget(m_help);
    buttons->addWidget(m_mainMenu);
    layout->addLayout(buttons);

    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    // Stretch 1 above and 2 below places the card above the vertical centre.
    outer->addStretch(2);

    // Each binding runs its update at once, so the widgets show the control captions and states as
    // soon as the page is built.
    binder.bindCheck(W::cbShowIntroduction, m_showIntro);
    binder.bindButton(W::btnStartProject, m_start);
    binder.bindButton(W::btnIntroHelp, m_help);
    binder.bindButton(W::btnIntroMainMenu, m_mainMenu);
    // The object names match the form field names, so a widget can be found by its control's name.
    m_showIntro->setObjectName(W::cbShowIntroduction);
    m_start->setObjectName(W::btnStartProject);
    m_help->setObjectName(W::btnIntroHelp);
    m_mainMenu->setObjectName(W::btnIntroMainMenu);
}

} // namespace quillon
