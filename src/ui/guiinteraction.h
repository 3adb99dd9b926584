#pragma once

#include "workflow/interaction.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quillon {

// The desktop answers: modal message boxes with the buttons a question
// offers, the file dialogs and the system beep. Boxes are captioned with
// the application title and centred on the parent widget once there is one.
class GuiInteraction : public UserInteraction
{
public:
    explicit GuiInteraction(const QString& caption);

    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void showMessage(MessageKind kind, const QString& text) override;
    void beep() override;
    Answer confirm(const QString& text, Buttons buttons) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& folder,
                                          const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& folder,
                                          const QString& suggestedName,
                                          const QString& filter) override;

private:
    QString m_caption;
    QPointer<QWidget> m_parent;
    // A command ends when the program waits for the user's next input
    // outside any dialog.
    RepeatedErrorFilter m_repeats;
};

} // namespace quillon
