#pragma once
// The file dialogs answered by a test: each open or save dialog takes the next prepared path from
// its own queue (a null QString is a cancelled dialog) and notes what it was opened with. A
// dialog with no answer prepared fails the running QtTest function, as a file dialog nobody
// expected would be a fault.

#include "platform/widgets/file_chooser.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace corvane::testing {

class ScriptedFiles : public platform::FileChooser
{
public:
    std::optional<QString> chooseFileToOpen(QWidget* parent, const platform::FileDialogTexts& texts,
                                            const QString& folder) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const platform::FileDialogTexts& texts,
                                            const QString& preset) override;

    // The answers in order; a null QString cancels the dialog.
    std::deque<QString> toOpen;
    std::deque<QString> toSave;
    // Every dialog's texts, open and save in the order they came; the folders the open dialogs
    // started in and the names the save dialogs offered.
    std::vector<platform::FileDialogTexts> asked;
    QStringList folders;
    QStringList presets;

private:
    std::optional<QString> next(std::deque<QString>& answers, const platform::FileDialogTexts& texts);
};

} // namespace corvane::testing
