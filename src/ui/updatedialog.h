/*
 * A modal wizard dialog that serves as the view for an AutoUpdate model: ShowUpdateDialog and
 * ShowProxySettingDialog only forward to the model, which then drives the dialog back through the
 * UpdateDialogView calls showModal, refresh, processMessages and closeDialog. The pages are built
 * by the build methods into one QStackedWidget, and the field pointers keep the widgets whose
 * state refresh has to set or read. reject and closeEvent are overridden alongside a closing flag,
 * so closing by Escape or the title bar goes through the dialog's own handling too.
 */
#pragma once

#include "workflow/autoupdate.h"

#include <QDialog>

// Forward declarations keep the Qt widget headers out of every file that includes this one; only
// the pointer fields below need these types.
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextBrowser;

namespace quillon {

// "Automatic Update": the wizard's nine pages over the update logic. The
// widgets show the logic's state; every click goes to its handler.
class UpdateDialog : public QDialog, public UpdateDialogView
{
    Q_OBJECT

public:
    explicit UpdateDialog(AutoUpdate& model, QWidget* parent = nullptr);
    ~UpdateDialog() override;

    AutoUpdate& model() { return m_model; }
    QStackedWidget* pages() const { return m_pages; }

    // The dialog holds no update logic itself; the model decides which page to show and when to
    // call back.
    void ShowUpdateDialog(const QString& caption) { m_model.ShowUpdateDialog(caption); }
    void ShowProxySettingDialog() { m_model.ShowProxySettingDialog(); }

    // UpdateDialogView
    void showModal() override;
    void closeDialog() override;
    void refresh() override;
    void processMessages(bool wait) override;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildFirstStart();
    QWidget* buildCheck();
    QWidget* buildAvailable();
    QWidget* buildWhatsNew();
    QWidget* buildFiles();
    QWidget* buildDownload();
    QWidget* buildRestart();
    QWidget* buildProxy();
    QPushButton* button(QWidget* page, const char* name, const char* text);
    QCheckBox* startupCheck(QWidget* page, const char* name);

    // A reference, so the model is not owned and must outlive the dialog.
    AutoUpdate& m_model;
    bool m_closing = false;
    QStackedWidget* m_pages = nullptr;
    QRadioButton* m_radioYes = nullptr;
    QRadioButton* m_radioNo = nullptr;
    QLabel* m_statusLine = nullptr;
    QCheckBox* m_startup1 = nullptr;
    QCheckBox* m_startup8 = nullptr;
    QPushButton* m_cancel2 = nullptr;
    QTextBrowser* m_whatsNew = nullptr;
    QListWidget* m_files = nullptr;
    QPushButton* m_next5 = nullptr;
    QLabel* m_activeFile = nullptr;
    QLabel* m_fileCount = nullptr;
    QProgressBar* m_progress = nullptr;
    QCheckBox* m_proxyUse = nullptr;
    QLineEdit* m_proxyAddress = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QLineEdit* m_proxyUser = nullptr;
    QLineEdit* m_proxyPassword = nullptr;
};

} // namespace quillon
