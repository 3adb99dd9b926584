#pragma once

#include <QDialog>

class QLabel;
class QPrinter;

namespace quillon {

class Workflow;

// "Project Information": the active project's name and contact, and the
// whole project's distortion and verdicts at the point in force.
class ProjectInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProjectInfoDialog(QWidget* parent = nullptr);

    // Takes the texts from the workflow. The figures follow only while the
    // project holds systems; without systems they keep what they showed.
    void refresh(Workflow& workflow);
    // An image of the dialog on one page.
    void printTo(QPrinter& printer);

    QString valueText(const QString& name) const;

signals:
    void helpRequested();

private:
    QLabel* m_project = nullptr;
    QLabel* m_contact = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_company = nullptr;
    QLabel* m_pointHeading = nullptr;
    QLabel* m_vthd = nullptr;
    QLabel* m_tdd = nullptr;
    QLabel* m_ieee = nullptr;
    QLabel* m_iec = nullptr;
};

} // namespace quillon
