#pragma once
// The frames of the set-up dialect, both directions. Pure functions: no port, no clock.
//
//   PC -> radio                                              reply awaited (receive threshold)
//   FactoryGreeting   "FACTORY"                              GreetingReply (1)
//   ReadRequest       'R' addrH addrL 16                     CheckedDataReply (22)
//   CheckedWriteFrame 'W' addrH addrL 16 data[16] sum 06     AckFrame (1)
//   FinishFrame       "END"                                  AckFrame (1)
//   radio -> PC
//   GreetingReply     ... 'Z' 'T' 06 (the last three bytes received since the greeting)
//   AckFrame 06; NakFrame 0A (send the last frame again)
//   CheckedDataReply  'W' addrH addrL n data[n] sum 06       (n + 6 bytes)
// The checksum is the sum of the address, length and data bytes (frame bytes 1 .. n + 3) modulo
// 256.

#include "link/frames.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace corvane::setuptool {

using link::Bytes;
using link::Frame;

inline constexpr std::string_view kFactoryGreetingText = "FACTORY";
inline constexpr std::string_view kFinishText = "END";
inline constexpr std::uint8_t kNakByte = 0x0A;
inline constexpr std::size_t kCheckedTrailerLength = 2; // checksum, 0x06
inline constexpr std::size_t kCheckedBlockReplyLength = link::kDataHeaderLength + 16 + kCheckedTrailerLength;

Frame factoryGreeting();
Frame finishFrame();
// 'W', address, 16, the 16 bytes, checksum, 0x06: 22 bytes.
Frame checkedWriteFrame(int address, std::span<const std::uint8_t, 16> line);

// The sum of frame bytes 1 .. end - 1 modulo 256 (the bytes after the command byte).
std::uint8_t setupChecksum(std::span<const std::uint8_t> frameWithoutTrailer);

// The last three bytes are 'Z', 'T', 0x06.
bool endsWithGreetingReply(std::span<const std::uint8_t> received);

// The shape of a CheckedDataReply: at least 22 bytes, first 0x57, length = byte 3 + 6, last 0x06.
bool hasCheckedDataReplyShape(std::span<const std::uint8_t> chunk);
// Shape and a checksum byte that matches the bytes it covers.
bool isIntactCheckedDataReply(std::span<const std::uint8_t> chunk);

// The address a data reply carries (byte 1 x 256 + byte 2) and its data bytes.
int replyAddress(std::span<const std::uint8_t> reply);
std::span<const std::uint8_t> replyData(std::span<const std::uint8_t> reply);

} // namespace corvane::setuptool
