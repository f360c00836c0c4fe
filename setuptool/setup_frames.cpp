/*
 * Builds the byte frames the PC sends in the set-up dialect and checks the frames the radio sends
 * back, with no port or timing involved. The radio's data reply has the same layout as the PC's
 * checked write frame, so setupChecksum serves both sides: checkedWriteFrame uses it to fill the
 * trailer, and isIntactCheckedDataReply recomputes it once hasCheckedDataReplyShape has accepted
 * the length. replyAddress and replyData then take a reply apart.
 */
#include "setuptool/setup_frames.h"

#include <algorithm>

namespace corvane::setuptool {

namespace {

Frame textFrame(std::string_view text)
{
    return Frame(text.begin(), text.end());
}

} // namespace

Frame factoryGreeting()
{
    return textFrame(kFactoryGreetingText);
}

Frame finishFrame()
{
    return textFrame(kFinishText);
}

Frame checkedWriteFrame(int address, std::span<const std::uint8_t, 16> line)
{
    const link::AddressBytes split = link::splitAddress(address);
    // A four-byte header, the 16 data bytes and the two-byte trailer make 22 bytes.
    Frame frame(link::kDataHeaderLength + line.size() + kCheckedTrailerLength);
    frame[0] = link::kWriteCommand;
    frame[1] = split.high;
    frame[2] = split.low;
    frame[3] = static_cast<std::uint8_t>(line.size());
    std::copy(line.begin(), line.end(), frame.begin() + link::kDataHeaderLength);
    const std::size_t checksumAt = link::kDataHeaderLength + line.size();
    // The checksum covers every byte before it. setupChecksum skips byte 0, so the 'W' is never
    // summed.
    frame[checksumAt] = setupChecksum(std::span<const std::uint8_t>(frame).first(checksumAt));
    frame[checksumAt + 1] = link::kAckByte;
    return frame;
}

std::uint8_t setupChecksum(std::span<const std::uint8_t> frameWithoutTrailer)
{
    unsigned sum = 0;
    // Starting at 1 leaves the command byte out, so a span of 0 or 1 bytes sums to 0. Example:
    // address 0x1B0 with 16 zero bytes gives 0x01 + 0xB0 + 0x10 = 0xC1.
    for (std::size_t i = 1; i < frameWithoutTrailer.size(); ++i) {
        sum += frameWithoutTrailer[i];
    }
    return static_cast<std::uint8_t>(sum & 0xFF);
}

bool endsWithGreetingReply(std::span<const std::uint8_t> received)
{
    const std::size_t n = received.size();
    return n >= 3 && received[n - 3] == 'Z' && received[n - 2] == 'T' && received[n - 1] == link::kAckByte;
}

bool hasCheckedDataReplyShape(std::span<const std::uint8_t> chunk)
{
    // The total length must match the count in byte 3 plus 6, so a 16-byte reply must be exactly
    // 22 bytes long.
    return chunk.size() >= kCheckedBlockReplyLength && chunk[0] == link::kWriteCommand &&
           chunk.size() == static_cast<std::size_t>(chunk[3]) + link::kDataHeaderLength + kCheckedTrailerLength &&
           chunk.back() == link::kAckByte;
}

bool isIntactCheckedDataReply(std::span<const std::uint8_t> chunk)
{
    if (!hasCheckedDataReplyShape(chunk)) {
        return false;
    }
    const std::size_t checksumAt = chunk.size() - kCheckedTrailerLength;
    return chunk[checksumAt] == setupChecksum(chunk.first(checksumAt));
}

int replyAddress(std::span<const std::uint8_t> reply)
{
    // Too short to hold an address gives 0. Otherwise the bytes are read high then low, so 0x01,
    // 0xE0 gives 0x1E0.
    return reply.size() >= 3 ? reply[1] * 256 + reply[2] : 0;
}

std::span<const std::uint8_t> replyData(std::span<const std::uint8_t> reply)
{
    // A reply shorter than the header and trailer together yields an empty span instead of a
    // negative length.
    if (reply.size() < link::kDataHeaderLength + kCheckedTrailerLength) {
        return {};
    }
    return reply.subspan(link::kDataHeaderLength, reply.size() - link::kDataHeaderLength - kCheckedTrailerLength);
}

} // namespace corvane::setuptool
