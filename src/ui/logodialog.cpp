/*
 * Picks a company logo file and previews it. The logo's file name lives in the workflow's program
 * options. Select File stores each new choice there at once and reloads the preview. Cancel,
 * Escape and the close button restore the name that was in force when run() began. run() must be
 * the way in, because prepare records that name and resets the accepted flag before the dialog
 * opens. After Ok, the accepted flag says whether the chosen file loaded as a picture.
 */
#include "ui/logodialog.h"

#include "core/globalstate.h"
#include "ui/pagekit.h"
#include "workflow/interaction.h"
#include "workflow/workflow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

constexpr int kPreviewWidth = 250;
constexpr int kPreviewHeight = 100;

} // namespace

const QString LogoDialog::kInvalidPicture =
    QStringLiteral("Invalid graphic format, company logo not loaded !");
// Pairs of description and pattern, separated by "|".
const QString LogoDialog::kPictureFilter = QStringLiteral(
    "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.emf;*.wmf|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");

LogoDialog::LogoDialog(Workflow& workflow, QWidget* parent) : QDialog(parent), m_workflow(workflow)
{
    setObjectName(QStringLiteral("TCLG"));
    setWindowTitle(QStringLiteral("Company Logo"));
    auto* layout = new QVBoxLayout(this);
    auto* size = new QLabel(QStringLiteral("Maximum size 250 x 100 pixels"), this);
    size->setObjectName(QStringLiteral("MaximumSize"));
    layout->addWidget(size);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setScaledContents(true); // stretched to fill the 250 x 100 frame
    // The preview has a fixed width and starts at zero height, so it takes no room until a picture
    // loads.
    m_preview->setFixedSize(kPreviewWidth, 0);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    // Each button is made through dialogButton in this dialog's button row.
    const auto button = [this, buttons](const char* name, const char* caption) {
        return dialogButton(buttons, this, name, caption);
    };
    QPushButton* select = button("SelectFile", "&Select File");
    buttons->addStretch(1);
    QPushButton* ok = button("OkButton", "&Ok");
    QPushButton* cancel = button("CancelButton", "&Cancel");
    layout->addLayout(buttons);
    connect(select, &QPushButton::clicked, this, &LogoDialog::SelectFileClick);
    connect(ok, &QPushButton::clicked, this, &LogoDialog::OkClick);
    connect(cancel, &QPushButton::clicked, this, &LogoDialog::CancelClick);
}

int LogoDialog::run()
{
    // prepare runs before exec so the preview and the saved name match the options at the moment
    // the dialog opens.
    prepare();
    return exec();
}

void LogoDialog::prepare()
{
    setWindowTitle(QStringLiteral("Company Logo"));
    loadPicture();
    // Remembered so cancelling can put this name back.
    m_openedWith = m_workflow.programOptions().logoFileName;
    m_accepted = false;
}

// The logo file in force into the preview: 100 pixels high with a picture,
// none without a file; a file that is no picture is refused with a warning.
void LogoDialog::loadPicture()
{
    // The state is reset first, so any early return leaves an empty, zero-height preview and
    // m_loaded false.
    m_loaded = false;
    m_preview->clear();
    m_preview->setFixedHeight(0);
    const QString file = m_workflow.programOptions().logoFileName;
    // A missing name, a missing file or a folder leaves the preview empty without a warning.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const QImage picture(file);
    // Only a file that exists but cannot be read as an image gets the warning.
    if (picture.isNull()) {
        m_workflow.ui().showMessage(MessageKind::Warning, kInvalidPicture);
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(picture));
    m_preview->setFixedHeight(kPreviewHeight);
    m_loaded = true;
}

void LogoDialog::SelectFileClick()
{
    const QString current = m_workflow.programOptions().logoFileName;
    // The dialog starts in the program folder when there is no logo yet, and otherwise in the
    // current logo's folder.
    const QString folder =
        current.isEmpty() ? m_workflow.state().ProgramFolder : QFileInfo(current).absolutePath();
    const std::optional<QString> file = m_workflow.ui().chooseOpenFile(
        QStringLiteral("Select Company Logo"), folder, kPictureFilter);
    // Cancelling the file dialog keeps the current logo.
    if (!file)
        return;
    // The name is stored before the file is checked, so a file that is not a picture stays set
    // with m_loaded false.
    m_workflow.setLogoFileName(*file);
    loadPicture();
}

void LogoDialog::OkClick()
{
    // Accepting with no loaded picture still closes the dialog, but leaves m_accepted false.
    m_accepted = m_loaded;
    accept();
}

void LogoDialog::CancelClick()
{
    // Restores the name from when the dialog opened, undoing any Select File choices.
    m_workflow.setLogoFileName(m_openedWith);
    QDialog::reject();
}

void LogoDialog::reject()
{
    // Escape and the close button go through this override, so they restore the name just as
    // Cancel does. CancelClick calls QDialog::reject directly, which avoids calling back into this
    // override.
    CancelClick();
}

} // namespace quillon
