/*
 * Checks each shown message against the front of the queue of announced ones and answers with the
 * announced answer. Every message is recorded before the check, so shown() also lists the messages
 * that failed. clear() drops both the queue and the record.
 */
#include "testsupport/qt/scripted_prompts.h"

#include <QTest>

namespace corvane::testing {

void ScriptedPrompts::expect(std::string textPart, model::MessageAnswer answer)
{
    m_expected.push_back({std::move(textPart), answer});
}

model::MessageAnswer ScriptedPrompts::showMessage(const std::string& text, model::MessageButtons buttons,
                                                  model::MessageIcon icon, const std::string& title)
{
    m_shown.push_back({text, buttons, icon, title});
    if (m_expected.empty()) {
        QTest::qFail(("unannounced message: " + text).c_str(), __FILE__, __LINE__);
        // The fallback answer is Ok only for an Ok-only message, and Cancel otherwise.
        return buttons == model::MessageButtons::Ok ? model::MessageAnswer::Ok : model::MessageAnswer::Cancel;
    }
    const Expected next = m_expected.front();
    // Consumed even on a mismatch, so its answer is still given and the later announcements stay
    // in step.
    m_expected.pop_front();
    // A substring match, so an empty textPart matches any message.
    if (text.find(next.textPart) == std::string::npos) {
        QTest::qFail(
            ("expected a message containing \"" + next.textPart + "\", got \"" + text + "\"").c_str(),
            __FILE__, __LINE__);
    }
    return next.answer;
}

void ScriptedPrompts::clear()
{
    m_expected.clear();
    m_shown.clear();
}

} // namespace corvane::testing
