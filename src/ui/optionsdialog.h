#pragma once

#include "files/programoptions.h"

#include <QDialog>
#include <QMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quillon {

class LogoDialog;
class Workflow;

// "Program Setup": the program preferences, the chart and calculation
// options and the report layout with the preparer's texts and the company
// logo. The controls show the options in force each time the dialog is
// shown; "&Ok" stores them and puts them in force at once, "&Cancel" drops
// the edits.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    enum Page { Preferences = 0, CalculationDisplay = 1, ReportLayout = 2, PageCount = 3 };

    explicit OptionsDialog(Workflow& workflow, QWidget* parent = nullptr);

    // Shows the dialog modally on `page`, or on the page last shown when
    // `page` is negative.
    int run(int page = -1);
    // The showing steps alone: every control from the options in force.
    void prepare();

    int currentPage() const;
    void setCurrentPage(int page);

    // The buttons, as a click runs them.
    void NextButtonClick();
    void GoBack_buttonClick();
    void SelectBtnClick();  // "&Ok": save, put in force, close
    void VIEWLOGOClick();   // also a click on the preview
    void ClearButtonClick();

    LogoDialog* logoDialog() const { return m_logo; }

    // The automatic update's side: "Use Proxy Server" opens its proxy page
    // (the link shows once this is set), and "&Ok" hands it the "Check for
    // updates" choice.
    void setAutoUpdateHooks(std::function<void()> showProxySettings,
                            std::function<void(bool)> setCheckForUpdate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPreferences();
    QWidget* buildCalculationDisplay();
    QWidget* buildReportLayout();
    QCheckBox* addCheck(QWidget* parent, const char* name, const char* caption);
    QPlainTextEdit* addMemo(QWidget* parent, const char* name);
    void clipMemo(QPlainTextEdit* memo);
    void showLogoFileName(const QString& fileName);
    void loadPreview();
    ProgramOptions editedOptions() const;

    Workflow& m_workflow;
    LogoDialog* m_logo = nullptr;
    QTabWidget* m_pages = nullptr;
    QMap<QString, QCheckBox*> m_checks; // L1 .. L11, L50 by name
    QRadioButton* m_kw = nullptr;
    QRadioButton* m_hp = nullptr;
    QLineEdit* m_level = nullptr;
    QComboBox* m_pcc1Resolution = nullptr;
    QComboBox* m_pcc2Resolution = nullptr;
    QLineEdit* m_special = nullptr;
    QLineEdit* m_general = nullptr;
    QLineEdit* m_dedicated = nullptr;
    QPlainTextEdit* m_companyInfo = nullptr;
    QPlainTextEdit* m_preparedBy = nullptr;
    QMap<QPlainTextEdit*, QString> m_memoTexts; // the last text within the length limit
    QLineEdit* m_logoFileName = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_proxyLink = nullptr;
    std::function<void()> m_showProxySettings;
    std::function<void(bool)> m_setCheckForUpdate;
};

} // namespace quillon
