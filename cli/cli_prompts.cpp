/*
 * Turns the link operations' prompts into stderr lines for a run with no window. Every message
 * passes through line(), which first closes any progress bar left on the current line, so a
 * message never shares a line with the bar. Questions are answered by their buttons; the retry
 * question draws on a counter for the whole run. Progress is either a bar redrawn in place with a
 * leading carriage return (terminal) or one line per update. m_barOnLine records that a newline is
 * still owed, and the destructor pays it.
 */
#include "cli/cli_prompts.h"

#include "cli/cli_texts.h"
#include "model/number_text.h"
#include "model/shared_texts.h"

#include <unistd.h>

namespace corvane::cli {

namespace {

using model::MessageAnswer;
using model::MessageButtons;

// Put before every line this class writes, so that each message and answer begins the same way.
constexpr std::string_view kPrefix = "corvane-cli: ";
// The bar's width in characters: filled = percent * 30 / 100 with integer division, e.g. 45% gives
// 13 '#' and 17 '.'.
constexpr int kBarWidth = 30;

// One line per message: the CR LF breaks of the system's texts become " / ".
std::string oneLine(std::string_view text)
{
    // Each break becomes one " / ", whether it is CR LF, a lone CR or a lone LF: "A\r\nB\nC" gives
    // "A / B / C".
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // Skips the LF of a CR LF pair, so the pair yields one " / " and not two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out += " / ";
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// The language state is held by reference, so it must outlive these prompts; every message reads
// the language current at that moment, not the one at construction.
CliPrompts::CliPrompts(const model::LanguageState& language, std::FILE* err, bool errIsTerminal, int retries)
    : m_language(language), m_err(err), m_terminal(errIsTerminal), m_retriesLeft(retries)
{
}

CliPrompts::~CliPrompts()
{
    // A bar still on its line gets its newline, so whatever the shell prints next starts on a
    // fresh line.
    endBarLine();
}

bool CliPrompts::isTerminal(std::FILE* file)
{
    // isatty gives 1 only for a terminal; a null file counts as no terminal.
    return file != nullptr && ::isatty(::fileno(file)) == 1;
}

void CliPrompts::endBarLine()
{
    // Only a drawn bar owes a newline; without one nothing is written, so messages on a
    // non-terminal get no blank lines.
    if (m_barOnLine) {
        std::fputs("\n", m_err);
        std::fflush(m_err);
        m_barOnLine = false;
    }
}

void CliPrompts::line(std::string_view text)
{
    // Without this a message would continue right after the bar's last character.
    endBarLine();
    const std::string out = std::string(kPrefix) + oneLine(text) + "\n";
    std::fwrite(out.data(), 1, out.size(), m_err);
    // Flushed at once, so the lines keep their order with the bar and show up promptly even when
    // stderr is buffered.
    std::fflush(m_err);
}

void CliPrompts::say(std::string_view text)
{
    line(text);
}

MessageAnswer CliPrompts::showMessage(const std::string& text, MessageButtons buttons,
                                      model::MessageIcon icon, const std::string& title)
{
    (void)icon;
    (void)title;
    // Icon and title are dropped; the answer depends only on the buttons and, for OK/Cancel, on
    // the text.
    const model::Language lang = language();
    MessageAnswer answer = MessageAnswer::Ok;
    std::string answered;
    bool retryQuestion = false;
    switch (buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::OkCancel:
        // The retry question may carry a hint on the lines below it.
        retryQuestion = text.starts_with(model::pick(model::texts::kRetry, lang));
        if (retryQuestion) {
            // With retries 2, the first retry question is answered OK as "retry 1" and the second
            // as "retry 2". The third is answered Cancel, which ends the operation.
            if (m_retriesLeft > 0) {
                --m_retriesLeft;
                ++m_retriesUsed;
                answered = texts::withValue(model::pick(texts::kAnsweredRetry, lang),
                                            model::formatInteger(m_retriesUsed));
            } else {
                answer = MessageAnswer::Cancel;
                answered = model::pick(texts::kAnsweredCancel, lang);
            }
        } else {
            // The read or write confirmation: the command line was the user's confirmation.
            answered = model::pick(texts::kAnsweredOk, lang);
        }
        break;
    case MessageButtons::YesNo:
        // The version question: never hand over to another program from a script.
        answer = MessageAnswer::No;
        answered = model::pick(texts::kAnsweredNo, lang);
        break;
    // A question that can be cancelled is cancelled: nothing is chosen for the user.
    case MessageButtons::YesNoCancel:
        answer = MessageAnswer::Cancel;
        answered = model::pick(texts::kAnsweredCancel, lang);
        break;
    }
    // The retry question's answer follows its first line, before the hint below it.
    const std::size_t end = retryQuestion ? text.find_first_of("\r\n") : std::string::npos;
    // A message with only OK gets no answer text, just its own line.
    if (answered.empty()) {
        line(text);
    } else if (end == std::string::npos) {
        line(text + " " + answered);
    } else {
        // The answer goes between the first line and the hint: "Check Connection. Retry or
        // Cancel?\r\nhint" prints as "... Cancel? [answer] / hint".
        line(text.substr(0, end) + " " + answered + text.substr(end));
    }
    return answer;
}

void CliPrompts::openProgress(link::LinkOperation operation, model::Language language,
                              std::function<void()> onOpened)
{
    // A write gets the write caption; every other operation gets the read caption.
    m_caption =
        std::string(model::pick(operation == link::LinkOperation::Write ? model::texts::kProgressCaptionWrite
                                                                        : model::texts::kProgressCaptionRead,
                                language));
    // Percent and phase are cleared, so nothing from an earlier operation in the run shows in the
    // new caption or bar.
    m_progressOpen = true;
    m_percent = 0;
    m_phase.clear();
    // A terminal gets the bar at 0% at once; otherwise the caption is one line and the percentages
    // follow as lines of their own.
    if (m_terminal) {
        drawBar();
    } else {
        line(m_caption);
    }
    // Nothing to wait for: the event loop carries the operation from here.
    onOpened();
}

void CliPrompts::drawBar()
{
    const int filled = m_percent * kBarWidth / 100;
    // During a safe write the phase is added to the caption, e.g. "caption: phase (1/3)".
    const std::string caption = m_phase.empty() ? m_caption : m_caption + ": " + m_phase;
    // The leading carriage return takes the cursor back to column 0, so each draw writes over the
    // last one on the same line.
    std::string bar = "\r" + caption + " [" + std::string(static_cast<std::size_t>(filled), '#') +
                      std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] " +
                      model::formatInteger(m_percent) + "%";
    std::fwrite(bar.data(), 1, bar.size(), m_err);
    std::fflush(m_err);
    m_barOnLine = true;
}

void CliPrompts::updateProgress(int percent)
{
    // Updates that come after closeProgress, or before openProgress, are ignored.
    if (!m_progressOpen) {
        return;
    }
    m_percent = percent;
    if (m_terminal) {
        drawBar();
    } else {
        // Not a terminal: one line per update, e.g. "Completion percentage: 45%".
        line(std::string(model::pick(model::texts::kProgressLabel, language())) + " " +
             model::formatInteger(percent) + "%");
    }
}

void CliPrompts::showPhase(link::WritePhase phase, int number, int count, model::Language language)
{
    if (!m_progressOpen) {
        return;
    }
    // Tells the first phase apart from later ones: only a later phase has a finished bar to leave
    // on screen.
    const bool phaseBefore = !m_phase.empty();
    m_phase = std::string(model::pick(link::kPhaseNames, phase, language)) + " (" +
              model::formatInteger(number) + "/" + model::formatInteger(count) + ")";
    if (m_terminal) {
        if (phaseBefore) {
            endBarLine(); // the finished phase keeps its line
        }
        drawBar(); // the first phase's caption is longer than the bare one: it covers it
    } else {
        // Not a terminal: the phase name and count become a line of their own.
        line(m_phase);
    }
}

void CliPrompts::closeProgress()
{
    // Cleared before the line is ended, so progress that arrives late draws no new bar.
    m_progressOpen = false;
    endBarLine();
}

// No dialog is ever shown: the answer is always "cancelled", and the line says why. With nothing
// entered it asks for --password; otherwise it reports the refused password.
std::optional<std::string> CliPrompts::askPassword(const std::string& enteredPassword,
                                                   model::Language language)
{
    // The step machine ends silently when the dialog is cancelled: say why here.
    line(enteredPassword.empty() ? std::string(model::pick(texts::kPasswordNeeded, language))
                                 : std::string(model::texts::kPasswordFailure));
    return std::nullopt;
}

} // namespace corvane::cli
