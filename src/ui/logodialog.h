#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace quillon {

class Workflow;

// "Company Logo": previews the logo file in force and lets the user pick
// another. The file name in force changes at once when a file is chosen;
// "&Cancel" puts back the name the dialog opened with.
class LogoDialog : public QDialog
{
    Q_OBJECT

public:
    static const QString kInvalidPicture; // the warning for a file that is no picture
    static const QString kPictureFilter;  // the picture-file dialog's filter

    explicit LogoDialog(Workflow& workflow, QWidget* parent = nullptr);

    // The showing steps, then modal. The result is the options dialog's
    // business: see pictureAccepted().
    int run();
    // The showing steps alone (the caption, the preview of the file in force).
    void prepare();

    // "&Ok" was pressed while a picture was loaded.
    bool pictureAccepted() const { return m_accepted; }
    bool pictureLoaded() const { return m_loaded; }

    // "&Select File", "&Ok" and "&Cancel".
    void SelectFileClick();
    void OkClick();
    void CancelClick();

    void reject() override; // Escape and the window's close box cancel too

private:
    void loadPicture();

    Workflow& m_workflow;
    QLabel* m_preview = nullptr;
    QString m_openedWith;
    bool m_loaded = false;
    bool m_accepted = false;
};

} // namespace quillon
