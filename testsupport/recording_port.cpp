/*
 * Wraps another serial port and forwards every call to it unchanged. On top of that it records
 * each opening time and each frame written while the inner port is open, after passing the frame
 * to beforeSending. frameName turns the recorded frames into short names. The session builders
 * produce the name sequences that tests compare with sentNames.
 */
#include "testsupport/recording_port.h"

#include "link/frames.h"

namespace corvane::testing {

namespace {

std::string hex3(int value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Keeps the low three hex digits, in upper case: 0x1E0 gives "1E0". Any higher digits are
    // lost.
    return {kDigits[(value >> 8) & 0xF], kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

} // namespace

bool RecordingPort::open(const link::LinkSettings& settings)
{
    opens.push_back(m_clock.now());
    return m_inner.open(settings);
}

void RecordingPort::write(std::span<const std::uint8_t> bytes)
{
    // A write made while the port is closed is not recorded or shown to the hook, but it still
    // goes to the inner port.
    if (m_inner.isOpen()) {
        const link::Bytes frame(bytes.begin(), bytes.end());
        if (beforeSending) {
            beforeSending(frame);
        }
        sent.push_back({m_clock.now(), frame});
    }
    m_inner.write(bytes);
}

std::vector<std::string> RecordingPort::sentNames() const
{
    std::vector<std::string> names;
    for (const Sent& s : sent) {
        names.push_back(frameName(s.bytes));
    }
    return names;
}

std::string frameName(const link::Bytes& frame)
{
    if (frame == link::greetingFrame()) {
        return "PROGRAM";
    }
    if (frame.size() == 1) {
        // Any other single byte is named by two hex digits: 0x06 gives "006", and substr(1) leaves
        // "06".
        return frame[0] == link::kEndCommand ? "E" : hex3(frame[0]).substr(1);
    }
    if (frame.size() == 3 && frame[0] == link::kSectionEndCommand) {
        return "S" + std::to_string(frame[1]);
    }
    if (frame.size() >= 4 && (frame[0] == link::kReadCommand || frame[0] == link::kWriteCommand)) {
        // The command byte itself becomes the letter. Bytes 1 and 2 form the address, high byte
        // first: 0x01, 0xE0 gives 480, which is "1E0".
        return std::string(1, static_cast<char>(frame[0])) + hex3(frame[1] * 256 + frame[2]);
    }
    return "?";
}

std::vector<std::string> readSessionFrames(bool testMode)
{
    std::vector<std::string> frames{"PROGRAM", "02", "06", "R1E0", "06"};
    if (testMode) {
        frames.insert(frames.end(), {"R1F0", "06"});
    }
    // 0x3A0 / 16 gives 58 read blocks, each followed by the radio's "06".
    for (int address = 0; address < 0x3A0; address += 16) {
        frames.push_back("R" + hex3(address));
        frames.push_back("06");
    }
    frames.push_back("E");
    return frames;
}

std::vector<std::string> writeSessionFrames(bool testMode)
{
    std::vector<std::string> frames{"PROGRAM", "02", "06", "R1E0", "06", "R140", "06"};
    if (testMode) {
        frames.push_back("W1F0");
    }
    // 27 blocks are written up to 0x1A0, then "S1". Writing resumes at 0x200, so 0x1B0 to 0x1FF is
    // never written, and 26 more blocks follow before "S2".
    for (int address = 0; address < 0x1B0; address += 16) {
        frames.push_back("W" + hex3(address));
    }
    frames.push_back("S1");
    for (int address = 0x200; address < 0x3A0; address += 16) {
        frames.push_back("W" + hex3(address));
    }
    frames.insert(frames.end(), {"S2", "E"});
    return frames;
}

} // namespace corvane::testing
