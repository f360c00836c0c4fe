/*
 * Scripts the operation prompts for tests and logs everything they show in one list, each entry
 * stamped with the clock's time. Messages are logged and then handed to the `messages` member.
 * Password dialogs take the answers that expectPassword queued, first in, first out. A single flag
 * tracks the progress window, and open, update, phase and close check it through gtest
 * expectations. The destructor fails the test if the window is still open or queued answers were
 * never used.
 */
#include "testsupport/recording_operation_prompts.h"

#include "model/number_text.h"

#include <gtest/gtest.h>

namespace corvane::testing {

RecordingOperationPrompts::~RecordingOperationPrompts()
{
    EXPECT_FALSE(m_progressOpen) << "the progress window was left open";
    if (!m_passwords.empty()) {
        ADD_FAILURE() << m_passwords.size() << " announced password dialog(s) never shown";
    }
}

void RecordingOperationPrompts::log(std::string what)
{
    // Without a clock, every event is stamped 0 ms.
    m_events.push_back({m_clock != nullptr ? m_clock->now() : link::Milliseconds(0), std::move(what)});
}

void RecordingOperationPrompts::expectPassword(std::optional<std::string> entry, std::function<void()> whileShown)
{
    m_passwords.push_back({std::move(entry), std::move(whileShown)});
}

model::MessageAnswer RecordingOperationPrompts::showMessage(const std::string& text, model::MessageButtons buttons,
                                                            model::MessageIcon icon, const std::string& title)
{
    log("message " + text);
    return messages.showMessage(text, buttons, icon, title);
}

void RecordingOperationPrompts::openProgress(link::LinkOperation operation, model::Language language,
                                             std::function<void()> onOpened)
{
    (void)language;
    EXPECT_FALSE(m_progressOpen) << "the progress window opened twice";
    EXPECT_TRUE(operation == link::LinkOperation::Read || operation == link::LinkOperation::Write);
    m_progressOpen = true;
    log(std::string("progress open ") + (operation == link::LinkOperation::Read ? "Read" : "Write"));
    // The flag is set and the opening logged before onOpened runs. Any updates it triggers
    // synchronously therefore find an open window and are logged after "progress open".
    onOpened();
}

void RecordingOperationPrompts::updateProgress(int percent)
{
    EXPECT_TRUE(m_progressOpen) << "progress " << percent << " without a window";
    log("progress " + model::formatInteger(percent) + "%");
}

void RecordingOperationPrompts::showPhase(link::WritePhase phase, int number, int count,
                                          model::Language language)
{
    EXPECT_TRUE(m_progressOpen) << "a phase without a window";
    log("progress phase " + model::formatInteger(number) + "/" + model::formatInteger(count) + " " +
        std::string(model::pick(link::kPhaseNames, phase, language)));
}

void RecordingOperationPrompts::closeProgress()
{
    EXPECT_TRUE(m_progressOpen) << "closing a progress window that is not open";
    m_progressOpen = false;
    log("progress close");
}

std::optional<std::string> RecordingOperationPrompts::askPassword(const std::string& enteredPassword,
                                                                  model::Language language)
{
    (void)language;
    log("password " + enteredPassword);
    // An unannounced dialog fails the test but is answered as Cancel, so the operation can still
    // finish and its later events are still logged.
    if (m_passwords.empty()) {
        ADD_FAILURE() << "unannounced password dialog";
        return std::nullopt;
    }
    PasswordAnswer answer = std::move(m_passwords.front());
    m_passwords.pop_front();
    // whileShown runs before the entry is returned, so its effects happen while the operation is
    // still waiting on the dialog.
    if (answer.whileShown) {
        answer.whileShown();
    }
    return answer.entry;
}

std::vector<std::string> RecordingOperationPrompts::eventTexts() const
{
    std::vector<std::string> out;
    for (const Event& event : m_events) {
        out.push_back(event.what);
    }
    return out;
}

std::vector<int> RecordingOperationPrompts::percents() const
{
    std::vector<int> out;
    for (const Event& event : m_events) {
        // Only entries that start with "progress " and end in '%' count, so open, phase and close
        // entries are skipped. The substring drops the 9-character prefix and the '%'. For
        // example, "progress 45%" (12 characters) gives substr(9, 2) = "45". Digits that do not
        // parse are reported as -1.
        if (event.what.rfind("progress ", 0) == 0 && event.what.back() == '%') {
            const std::string digits = event.what.substr(9, event.what.size() - 10);
            out.push_back(static_cast<int>(model::parseInteger(digits).value_or(-1)));
        }
    }
    return out;
}

} // namespace corvane::testing
