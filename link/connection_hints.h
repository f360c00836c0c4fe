#pragma once
// What the user is told when the radio cannot be reached, in both languages: why the port did
// not open (under "Cannot Open Communication Port."), and what the line did when no valid reply
// came (under "Check Connection. Retry or Cancel?"), each as a finding and the fix. The original
// message stays the first line; the hints follow on their own lines. The connection test's
// report uses the same findings and fixes.

#include "link/port_diagnosis.h"
#include "link/serial_port.h"
#include "model/text_pair.h"

#include <cstddef>
#include <string>

namespace corvane::link {

// How many of the stray bytes a hint shows.
inline constexpr std::size_t kStraySampleLength = 16;

// What came back on the line while no valid reply did.
enum class NoAnswerKind {
    Silent,           // not one byte: no cable to the radio, radio off, wrong port
    Garbled,          // bytes, but no valid reply: another model, a damaged cable, a wrong setting
    StoppedAnswering, // valid replies, then nothing
    PortLost,         // the port went away (an unplugged adapter)
};

// The line since the current attempt began; kept by the LinkSession.
struct LineActivity
{
    std::size_t strayBytes = 0; // bytes since the last recognised frame that made no valid reply
    Bytes straySample;          // the first kStraySampleLength of them
    bool anyFrame = false;      // a recognised frame came in this attempt
    bool portLost = false;      // the port failed while open

    void heardStray(std::span<const std::uint8_t> bytes);
    void heardFrame();
};

NoAnswerKind noAnswerKind(const LineActivity& activity);

// "AA 55 13", "…" after kStraySampleLength bytes.
std::string hexBytes(std::span<const std::uint8_t> bytes, std::size_t totalCount);

// Why the port did not open and how to put it right; the fix is empty where there is none.
std::string portOpenFinding(const PortOpenFailure& failure, model::Language language);
std::string portOpenFix(const PortOpenFailure& failure, model::Language language);
// "Cannot Open Communication Port." with the finding and the fix on the lines below it.
std::string cannotOpenPortMessage(const PortOpenFailure& failure, model::Language language);

std::string noAnswerFinding(const LineActivity& activity, model::Language language);
std::string noAnswerFix(NoAnswerKind kind, model::Language language);
// "Check Connection. Retry or Cancel?" with the finding and the fix on the line below it.
std::string retryQuestionText(const LineActivity& activity, model::Language language);

} // namespace corvane::link
