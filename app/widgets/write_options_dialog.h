#pragma once
// The "Write Options" dialog of the Setting menu: whether Write to Radio first reads the whole
// radio and keeps it as a backup data file, and whether it reads the radio back afterwards to
// check every byte it sent. OK stores both in the per-user settings store, Cancel leaves them.
// The backup folder is shown (selectable), so a dealer knows where to open a backup to restore a
// radio.

#include "app/widgets/editor_registry.h"
#include "model/text_pair.h"
#include "platform/write_options_store.h"

#include <QDialog>
#include <filesystem>

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvane::app {

namespace writeoptions {
inline constexpr model::TextPair kTitle{"Write Options", "写入选项"};
inline constexpr int kHelpContext = 503; // its menu item's topic
inline constexpr model::TextPair kBackup{"&Back up the radio before writing to it", "写入前备份对讲机(&B)"};
inline constexpr model::TextPair kVerify{"&Check the radio after writing (read it back and compare)",
                                         "写入后校验对讲机（读回并比较）(&C)"};
inline constexpr model::TextPair kFolder{"Backups are kept in:", "备份保存位置："};
} // namespace writeoptions

class WriteOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    WriteOptionsDialog(const platform::WriteSafeguards& current, const std::filesystem::path& backupFolder,
                       model::Language language, QWidget* parent = nullptr);

    // The boxes as they stand.
    platform::WriteSafeguards chosen() const;

    QCheckBox* backupBox() const { return m_backup; }
    QCheckBox* verifyBox() const { return m_verify; }
    QLabel* folderLabel() const { return m_folder; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QCheckBox* m_backup;
    QCheckBox* m_verify;
    QLabel* m_folder;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// Puts the Setting menu's "Write Options" command into the registry: the dialog over the
// settings store, with the backup folder of this user; OK stores the choice.
void registerWriteOptions(EditorRegistry& editors);

} // namespace corvane::app
