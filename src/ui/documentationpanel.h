#pragma once

#include <QWidget>

namespace quillon {

// The documentation panel: one card per drive series whose flyer opens
// with a click, and "Close". It only reports; the main window opens the
// documents and hides the panel.
class DocumentationPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentationPanel(QWidget* parent = nullptr);

Q_SIGNALS:
    void flyerClicked(const QString& fileName);
    void closeClicked();
};

} // namespace quillon
