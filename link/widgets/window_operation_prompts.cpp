/*
 * Shows an operation's prompts in windows: message boxes are handed to a
 * platform::MessageBoxPrompts, and the progress window and the password dialog are opened here
 * over the parent that the parent source gives, or with no parent when that source is empty.
 * openProgress blocks in the window's modal loop while the updateProgress, showPhase and
 * closeProgress calls made from inside that loop reach the window through m_progress.
 */
#include "link/widgets/window_operation_prompts.h"

#include "link/widgets/password_dialog.h"
#include "link/widgets/progress_window.h"
#include "model/number_text.h"
#include "platform/widgets/ui_text.h"

#include <QTimer>

namespace corvane::link {

// m_messages is declared before m_parent, so it is built from `parent` before `parent` is moved
// into m_parent; swapping the two members would hand it a moved-from source.
WindowOperationPrompts::WindowOperationPrompts(LanguageSource language, ParentSource parent)
    : m_messages(std::move(language), parent), m_parent(std::move(parent))
{
}

model::MessageAnswer WindowOperationPrompts::showMessage(const std::string& text, model::MessageButtons buttons,
                                                         model::MessageIcon icon, const std::string& title)
{
    return m_messages.showMessage(text, buttons, icon, title);
}

void WindowOperationPrompts::openProgress(LinkOperation operation, model::Language language,
                                          std::function<void()> onOpened)
{
    ProgressWindow window(operation, language, m_parent ? m_parent() : nullptr);
    m_progress = &window;
    // Queued, so it runs inside the modal loop once the window is shown; closeProgress() from
    // there (or from anything later) ends the loop.
    QTimer::singleShot(0, &window, [onOpened = std::move(onOpened)] { onOpened(); });
    window.exec();
    // The window lives only until this function returns, so the pointer is cleared here and later
    // progress calls do nothing.
    m_progress = nullptr;
}

void WindowOperationPrompts::updateProgress(int percent)
{
    if (m_progress) {
        m_progress->setPercent(percent);
    }
}

void WindowOperationPrompts::showPhase(WritePhase phase, int number, int count, model::Language language)
{
    if (m_progress) {
        // The phase line reads as the phase's name in `language` followed by the step, e.g. number
        // 2 of count 5 gives "(2/5)".
        m_progress->setPhase(platform::qtText(std::string(model::pick(kPhaseNames, phase, language)) + " (" +
                                              model::formatInteger(number) + "/" +
                                              model::formatInteger(count) + ")"));
    }
}

void WindowOperationPrompts::closeProgress()
{
    if (m_progress) {
        m_progress->finish();
    }
}

std::optional<std::string> WindowOperationPrompts::askPassword(const std::string& enteredPassword,
                                                               model::Language language)
{
    return PasswordDialog::ask(enteredPassword, language, m_parent ? m_parent() : nullptr);
}

} // namespace corvane::link
