#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace quillon {

class FormBinder;

// The introduction page: the product title, the six steps of an estimation,
// the "Show introduction screen" box and the buttons to start, get help or
// go back to the main menu, all bound to their controls of the form.
class IntroPage : public QWidget
{
    Q_OBJECT

public:
    IntroPage(FormBinder& binder, QWidget* parent = nullptr);

    QPushButton* startButton() const { return m_start; }

private:
    QCheckBox* m_showIntro = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_mainMenu = nullptr;
};

} // namespace quillon
