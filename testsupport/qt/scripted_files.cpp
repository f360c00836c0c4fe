/*
 * Both dialogs record what they were asked before drawing on their own queue through next(). That
 * queue is consumed in order, and an unexpected dialog records a failure but still returns, as a
 * cancelled dialog would.
 */
#include "testsupport/qt/scripted_files.h"

#include <QTest>

namespace corvane::testing {

std::optional<QString> ScriptedFiles::chooseFileToOpen(QWidget*, const platform::FileDialogTexts& texts,
                                                       const QString& folder)
{
    folders << folder;
    return next(toOpen, texts);
}

std::optional<QString> ScriptedFiles::chooseFileToSave(QWidget*, const platform::FileDialogTexts& texts,
                                                       const QString& preset)
{
    presets << preset;
    return next(toSave, texts);
}

std::optional<QString> ScriptedFiles::next(std::deque<QString>& answers,
                                           const platform::FileDialogTexts& texts)
{
    // Recorded even when no answer is left, so a test can see the unexpected dialog's texts.
    asked.push_back(texts);
    if (answers.empty()) {
        // qFail records the failure but does not stop the caller, so the program goes on as if the
        // dialog had been cancelled.
        QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
        return std::nullopt;
    }
    const QString answer = answers.front();
    answers.pop_front();
    // Only a null QString cancels; an empty but non-null QString is returned as a path.
    if (answer.isNull()) {
        return std::nullopt;
    }
    return answer;
}

} // namespace corvane::testing
