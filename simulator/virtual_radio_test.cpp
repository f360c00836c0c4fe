/*
 * Drives a VirtualRadio through receive() and checks the bytes, delays and cable events it answers
 * with. Two helpers join every output's bytes: one feeds the input a byte per call, the other in
 * one chunk, so the same exchange shows that frame detection does not depend on how the stream is
 * split. The radio's state carries from one call to the next: a greeting must come before other
 * requests are heard, and an end request returns it to idle. RadioFaults given at construction
 * change the replies to the frames they number, frame 1 being the first request sent.
 */
#include "simulator/virtual_radio.h"

#include "model/safe_file.h"

#include <gtest/gtest.h>

#include <string_view>

namespace corvane::sim {
namespace {

using namespace std::chrono_literals;

// Copies the characters as raw bytes with no terminator added, so bytes("PROGRAM") is seven bytes.
Bytes bytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Concatenation for building multi-frame streams and expected replies; `a` is taken by value so it
// can be extended and returned, e.g. kAck + kAck is two 0x06 bytes.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Everything the radio answers to `input`, fed one byte at a time.
Bytes answerByteByByte(VirtualRadio& radio, const Bytes& input, Milliseconds now = 0ms)
{
    Bytes out;
    for (std::uint8_t b : input) {
        // Each call gets a one-byte span, so a frame spread over calls must be assembled by the
        // radio's own buffering; every call shares the same `now`, so the inter-byte timeout never
        // fires here.
        for (const auto& o : radio.receive(std::span<const std::uint8_t>(&b, 1), now)) {
            out.insert(out.end(), o.bytes.begin(), o.bytes.end());
        }
    }
    return out;
}

// Hands the whole input to a single receive() call and joins the bytes of every output, ignoring
// their delays and cable flags.
Bytes answer(VirtualRadio& radio, const Bytes& input, Milliseconds now = 0ms)
{
    Bytes out;
    for (const auto& o : radio.receive(input, now)) {
        out.insert(out.end(), o.bytes.begin(), o.bytes.end());
    }
    return out;
}

// The one-byte acknowledgement the radio sends for accepted greetings, writes and commands.
const Bytes kAck{0x06};

// One session walked in order: each step depends on the mode the step before left, so the table
// rows must not be reordered.
TEST(VirtualRadio, SpeaksTheProgrammingDialectWhateverTheChunks)
{
    VirtualRadio radio;
    radio.memory()[0x390] = 0x12;
    radio.memory()[0x39F] = 0x34;
    // The expected read reply is a 'W' frame echoing address 0x390 and length 0x10, then the
    // sixteen memory bytes 0x390..0x39F; the two bytes set above give the block's ends known
    // values.
    Bytes block{'W', 0x03, 0x90, 0x10};
    for (int i = 0; i < 16; ++i) {
        block.push_back(radio.memory()[static_cast<std::size_t>(0x390 + i)]);
    }
    // A write of the sixteen bytes 0xC0..0xCF to address 0x020, checked in memory after the
    // exchange.
    Bytes write{'W', 0x00, 0x20, 0x10};
    for (int i = 0; i < 16; ++i) {
        write.push_back(static_cast<std::uint8_t>(0xC0 + i));
    }

    const struct
    {
        const char* name;
        Bytes request;
        Bytes reply;
    } exchange[] = {
        {"identity before the greeting is not heard", {0x02}, {}},
        {"greeting", bytes("PROGRAM"), kAck},
        {"identity", {0x02}, {'P', 'Z', '7', '4', '0', 'E', 0x02, 0x00, 'Z', '3', '0', '0', 0x00, 0x00}},
        {"pc ack", {0x06}, kAck},
        {"read 0x390", {'R', 0x03, 0x90, 0x10}, block},
        {"write 0x020", write, kAck},
        {"section 1", {0x85, 0x01, 0x06}, kAck},
        {"broken section frame", {0x85, 0x03, 0x06}, {}},
        {"end", {'E'}, kAck},
        {"read after the end is not heard", {'R', 0x03, 0x90, 0x10}, {}},
    };
    // Every request is fed byte by byte; an empty expected reply means the radio stays silent.
    for (const auto& e : exchange) {
        EXPECT_EQ(answerByteByByte(radio, e.request), e.reply) << e.name;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(radio.memory()[static_cast<std::size_t>(0x20 + i)], 0xC0 + i);
    }
    // Only the write is recorded here; the read and the section frames add no address.
    EXPECT_EQ(radio.writtenAddresses(), (std::vector<int>{0x020}));
    EXPECT_TRUE(radio.memoryChanged());
    // The end request returned the radio to idle, which is why the last read went unanswered.
    EXPECT_EQ(radio.mode(), RadioMode::Idle);
}

TEST(VirtualRadio, FindsFramesInAStreamWithNoiseAndSeveralFramesPerChunk)
{
    VirtualRadio radio;
    // Noise, a broken greeting, a whole greeting and an ack in one chunk: two answers.
    EXPECT_EQ(answer(radio, bytes("\x13xPRO") + bytes("PROGRAM") + kAck), kAck + kAck);
    // Half a read request, then silence past the inter-byte timeout: the half is forgotten.
    EXPECT_TRUE(answer(radio, {'R', 0x00}, 1000ms).empty());
    // Sent more than interByteTimeout after the first half, so the buffered 'R', 0x00 is dropped
    // and these two bytes alone complete nothing.
    EXPECT_TRUE(answer(radio, {0x00, 0x10}, 1000ms + radio.timing().interByteTimeout + 1ms).empty());
    // The same halves close together make a request.
    EXPECT_TRUE(answer(radio, {'R', 0x00}, 2000ms).empty());
    // Ten milliseconds apart the halves join into one read of 0x10 bytes at 0x000: 'W', two
    // address bytes, the length and sixteen data bytes make 20.
    EXPECT_EQ(answer(radio, {0x00, 0x10}, 2010ms).size(), 20U);
}

TEST(VirtualRadio, SpeaksTheSetUpDialectWithChecksumsAndNak)
{
    VirtualRadio radio;
    EXPECT_EQ(answerByteByByte(radio, bytes("FACTORY")), bytes("ZT\x06"));

    // Read: 'W', address, length, data, checksum, 0x06.
    const Bytes reply = answer(radio, {'R', 0x01, 0xB0, 0x10});
    ASSERT_EQ(reply.size(), 22U);
    EXPECT_EQ(reply[0], 'W');
    EXPECT_EQ(reply[1], 0x01);
    EXPECT_EQ(reply[2], 0xB0);
    EXPECT_EQ(reply[3], 0x10);
    // setupChecksum is handed the frame from 'W' through the data; the worked value below shows
    // the 'W' itself does not enter the sum.
    EXPECT_EQ(reply[20], setupChecksum(std::span<const std::uint8_t>(reply).first(20)));
    EXPECT_EQ(reply[21], 0x06);

    // The write frame for 0x1B0 with sixteen 0x00: checksum 0x01 + 0xB0 + 0x10 = 0xC1.
    Bytes write{'W', 0x01, 0xB0, 0x10};
    write.resize(20, 0x00);
    EXPECT_EQ(setupChecksum(write), 0xC1);
    Bytes broken = write;
    // 0xC2 is one more than the correct 0xC1, so the radio answers NAK and stores nothing.
    broken.push_back(0xC2);
    broken.push_back(0x06);
    EXPECT_EQ(answer(radio, broken), Bytes{kNakByte});
    // The value at 0x1B1 is expected nonzero before the write, so a zero afterwards proves the
    // good frame was stored.
    EXPECT_NE(radio.memory()[0x1B1], 0x00); // nothing stored
    write.push_back(0xC1);
    write.push_back(0x06);
    // The same frame with the right checksum, fed byte by byte, is acked and written.
    EXPECT_EQ(answerByteByByte(radio, write), kAck);
    EXPECT_EQ(radio.memory()[0x1B1], 0x00);

    // END leaves the set-up dialect just as 'E' leaves the programming one.
    EXPECT_EQ(answer(radio, bytes("END")), kAck);
    EXPECT_EQ(radio.mode(), RadioMode::Idle);

    // A block reply corrupted on the cable no longer adds up to its checksum.
    RadioFaults faults;
    // Frame 1 is the greeting and frame 2 the read, so only the block reply is corrupted.
    faults.corruptedReplies = {2};
    VirtualRadio noisy({}, faults);
    EXPECT_EQ(answer(noisy, bytes("FACTORY")), bytes("ZT\x06"));
    const Bytes corrupted = answer(noisy, {'R', 0x01, 0xB0, 0x10});
    ASSERT_EQ(corrupted.size(), 22U);
    // The first data byte arrives with its low bit flipped, which is why the sum no longer matches
    // the checksum at byte 20.
    EXPECT_EQ(corrupted[4], noisy.memory()[0x1B0] ^ 0x01);
    EXPECT_NE(corrupted[20], setupChecksum(std::span<const std::uint8_t>(corrupted).first(20)));
}

TEST(VirtualRadio, IdentityCarriesModelBandFirmwareAndStatus)
{
    RadioIdentity identity;
    identity.modelCode = "Z740F";
    identity.bandCode = 0;
    identity.keptByte = 0x5A;
    identity.firmwareVersion = "V200";
    identity.killed = true;
    identity.stunned = true;
    VirtualRadio radio(identity);
    // Layout: 'P', five model characters, band code, keptByte, four firmware characters, a status
    // byte and a trailing zero; with both killed and stunned set the status is 0xC0.
    const Bytes expected{'P', 'Z', '7', '4', '0', 'F', 0x00, 0x5A, 'V', '2', '0', '0', 0xC0, 0x00};
    EXPECT_EQ(radio.identityReply(), expected);
    // The identity is also placed in the radio's memory, as the band and model addresses show.
    EXPECT_EQ(radio.memory()[kInfoBandAddress], 0x00);
    EXPECT_EQ(radio.memory()[kInfoModelAddress + 4], 'F');

    // The set-up tool's stun and kill options are reported in the status byte as well.
    VirtualRadio plain;
    // Only option bits 0x40 and 0x80 reach the status byte: 0x3F gives 0x00 and 0xFF gives 0xC0.
    for (const auto& [options, status] : {std::pair<std::uint8_t, std::uint8_t>{0x3F, 0x00}, {0x40, 0x40}, {0x80, 0x80},
                                          {0xFF, 0xC0}}) {
        plain.memory()[kOptionBitsAddress] = options;
        EXPECT_EQ(plain.identityReply()[12], status) << int(options);
    }

    // The password fills 0x1EC..0x1EF, its characters first and then zero padding; an empty
    // password leaves 0xFF in the first byte.
    radio.setPassword("12");
    EXPECT_EQ(radio.memory()[0x1EC], '1');
    EXPECT_EQ(radio.memory()[0x1ED], '2');
    EXPECT_EQ(radio.memory()[0x1EE], 0x00);
    EXPECT_EQ(radio.memory()[0x1EF], 0x00);
    radio.setPassword("");
    EXPECT_EQ(radio.memory()[0x1EC], 0xFF);
}

TEST(VirtualRadio, FaultsApplyToTheFramesTheyName)
{
    const Bytes greeting = bytes("PROGRAM");
    struct Case
    {
        const char* name;
        std::function<void(RadioFaults&)> set;
        std::vector<Bytes> replies; // to greeting, greeting, ack, ack (frames 1-4)
    };
    // With two greetings unanswered the radio never enters the programming mode, so the acks are
    // unheard too; one unanswered greeting is made up for by the second.
    const Case cases[] = {
        {"no faults", [](RadioFaults&) {}, {kAck, kAck, kAck, kAck}},
        {"silent", [](RadioFaults& f) { f.silent = true; }, {{}, {}, {}, {}}},
        {"first greeting unanswered", [](RadioFaults& f) { f.unansweredGreetings = 1; }, {{}, kAck, kAck, kAck}},
        {"two greetings unanswered, acks unheard",
         [](RadioFaults& f) { f.unansweredGreetings = 2; },
         {{}, {}, {}, {}}},
        {"lost reply to frame 3", [](RadioFaults& f) { f.lostReplies = {3}; }, {kAck, kAck, {}, kAck}},
        {"garbage before frame 2", [](RadioFaults& f) { f.garbageBefore = {2}; },
         {kAck, Bytes{0xAA, 0x55, 0x13, 0x06}, kAck, kAck}},
        {"truncated reply to frame 1", [](RadioFaults& f) { f.truncatedReplies = {1}; }, {{}, kAck, kAck, kAck}},
        {"NAK to frame 4", [](RadioFaults& f) { f.nakReplies = {4}; }, {kAck, kAck, kAck, Bytes{kNakByte}}},
        {"reply to frame 2 corrupted", [](RadioFaults& f) { f.corruptedReplies = {2}; },
         {kAck, Bytes{0x07}, kAck, kAck}},
    };
    // A new radio per case, so fault counters and mode never carry from one case into the next.
    for (const Case& c : cases) {
        RadioFaults faults;
        c.set(faults);
        VirtualRadio radio({}, faults);
        const Bytes frames[] = {greeting, greeting, kAck, kAck};
        for (std::size_t i = 0; i < 4; ++i) {
            // Garbage comes before the reply rather than in place of it; a corrupted ack arrives
            // as 0x07, the low bit of 0x06 flipped.
            EXPECT_EQ(answer(radio, frames[i]), c.replies[i]) << c.name << ", frame " << i + 1;
        }
    }
}

TEST(VirtualRadio, LateRepliesAndThePulledCableComeAsTimedOutputs)
{
    RadioFaults faults;
    faults.lateReplies = {2};
    faults.lateBy = 3000ms;
    faults.cablePulledAtFrame = 3;
    VirtualRadio radio({}, faults);
    // Frame 1, the greeting, is not delayed by the fault, so it comes within the normal reply
    // time.
    const auto first = radio.receive(bytes("PROGRAM"), 0ms);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_LT(first[0].delay, 100ms);
    // Frame 2, the identity request, is named in lateReplies, so its output is held back by at
    // least lateBy.
    const auto second = radio.receive(Bytes{0x02}, 0ms);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_GE(second[0].delay, 3000ms);
    // At frame 3 the output carries the cable event instead of the ack's bytes.
    const auto third = radio.receive(Bytes{0x06}, 0ms);
    ASSERT_EQ(third.size(), 1U);
    EXPECT_TRUE(third[0].cablePulled);
    EXPECT_TRUE(third[0].bytes.empty());
}

TEST(VirtualRadio, MemoryPersistsInAFile)
{
    const auto file = std::filesystem::temp_directory_path() / "corvane-virtual-radio-test" / "memory.bin";
    // Starts from a missing folder, so the asserted save also has to bring its parent folder into
    // being.
    std::filesystem::remove_all(file.parent_path());
    VirtualRadio radio;
    radio.memory()[0x123] = 0x77;
    ASSERT_TRUE(radio.saveMemory(file));
    VirtualRadio other;
    ASSERT_TRUE(other.loadMemory(file));
    EXPECT_EQ(other.memory(), radio.memory());
    // A memory just loaded counts as unchanged.
    EXPECT_FALSE(other.memoryChanged());

    // A file of the wrong size is refused, and the radio keeps the factory memory of the default
    // identity.
    model::writeFileAtomically(file, "too short");
    VirtualRadio untouched;
    EXPECT_FALSE(untouched.loadMemory(file));
    EXPECT_EQ(untouched.memory(), VirtualRadio::factoryMemory({}));
    std::filesystem::remove_all(file.parent_path());
}

} // namespace
} // namespace corvane::sim
