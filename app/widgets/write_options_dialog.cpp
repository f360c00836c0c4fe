/*
 * Builds the Write Options dialog and registers it as a command. The constructor fills two check
 * boxes from the stored safeguards and shows the backup folder as selectable text, and chosen()
 * reads the boxes back. The registered entry reads the store, runs a fresh modal dialog and writes
 * the choice only on OK. The whole run sits inside runGuarded under the name frmWriteOptions_Load,
 * which reports through the main window's prompts.
 */
#include "app/widgets/write_options_dialog.h"

#include "app/widgets/main_window.h"
#include "link/safe_write.h"
#include "platform/resource_paths.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/ui_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::app {

namespace {

// With word wrap on, a long backup path wraps at this width rather than widening the dialog
// without bound.
constexpr int kFolderWidthPixels = 420;

} // namespace

WriteOptionsDialog::WriteOptionsDialog(const platform::WriteSafeguards& current,
                                       const std::filesystem::path& backupFolder, model::Language language,
                                       QWidget* parent)
    : QDialog(parent), m_backup(new QCheckBox(this)), m_verify(new QCheckBox(this)),
      m_folder(new QLabel(this)), m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmWriteOptions"));
    setWindowTitle(platform::qtText(writeoptions::kTitle, language));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    platform::setHelpContext(this, writeoptions::kHelpContext);

    m_backup->setObjectName(QStringLiteral("chkBackupBeforeWrite"));
    m_backup->setText(platform::qtText(writeoptions::kBackup, language));
    m_backup->setChecked(current.backup);
    m_verify->setObjectName(QStringLiteral("chkCheckAfterWrite"));
    m_verify->setText(platform::qtText(writeoptions::kVerify, language));
    m_verify->setChecked(current.verify);

    auto* folderCaption = new QLabel(platform::qtText(writeoptions::kFolder, language), this);
    // A keyboard mnemonic on the caption moves focus to the folder label.
    folderCaption->setBuddy(m_folder);
    m_folder->setObjectName(QStringLiteral("lblBackupFolder"));
    m_folder->setText(platform::toQString(backupFolder));
    // The caption's text becomes the label's accessible name, so the path is announced with its
    // caption.
    m_folder->setAccessibleName(folderCaption->text());
    // The path can be selected and copied by mouse or keyboard, but not edited.
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_folder->setWordWrap(true);
    m_folder->setMinimumWidth(kFolderWidthPixels);
    auto* restore = new QLabel(platform::qtText(link::safewrite::kRestoreHint, language), this);
    restore->setObjectName(QStringLiteral("lblRestore"));
    restore->setWordWrap(true);

    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    platform::captionOkCancel(m_ok, m_cancel, language);
    // Enter accepts the dialog.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_backup);
    layout->addWidget(m_verify);
    layout->addSpacing(8);
    layout->addWidget(folderCaption);
    layout->addWidget(m_folder);
    layout->addWidget(restore);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_backup->setFocus();
}

platform::WriteSafeguards WriteOptionsDialog::chosen() const
{
    // Backup comes first, then verify, so this must follow the field order of WriteSafeguards.
    return {m_backup->isChecked(), m_verify->isChecked()};
}

void registerWriteOptions(EditorRegistry& editors)
{
    editors.dialogs[DialogKind::WriteOptions] = [](MainWindow& main) {
        platform::runGuarded(
            "frmWriteOptions_Load",
            [&] {
                // Each run reads the store again, so the boxes show what was last saved.
                WriteOptionsDialog dialog(platform::readWriteSafeguards(), platform::backupFolder(),
                                          main.state().language.language, &main);
                // Cancel or closing the dialog leaves the stored safeguards as they were.
                if (dialog.exec() == QDialog::Accepted) {
                    platform::writeWriteSafeguards(dialog.chosen());
                }
            },
            main.prompts());
    };
}

} // namespace corvane::app
