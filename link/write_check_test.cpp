// The read-back comparison of a write: which setting owns each byte (and bit) of the written
// ranges, its name as the editors show it, and one difference per setting.

#include "link/write_check.h"

#include <gtest/gtest.h>

namespace corvane::link {
namespace {

using model::Language;

std::vector<std::string> namesAt(std::size_t address, std::uint8_t mask,
                                 Language language = Language::English)
{
    std::vector<std::string> names;
    for (const ImageField& field : fieldsAt(address, mask)) {
        names.push_back(fieldName(field, language));
    }
    return names;
}

TEST(WriteCheck, EveryWrittenByteIsNamedByTheSettingThatOwnsIt)
{
    struct Case
    {
        std::size_t address;
        std::uint8_t mask;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0x030, 0xFF, {"Channel 3: RX Frequency"}},
        {0x037, 0x01, {"Channel 3: TX Frequency"}},
        {0x039, 0xFF, {"Channel 3: CTCSS/DCS Decode"}},
        {0x0FA, 0xFF, {"Channel 15: CTCSS/DCS Encode"}},
        // Flags A: spacing * 64 + talk around * 32 + reverse * 16 + power * 4 + busy lock-out.
        {0x03C,
         0x5E,
         {"Channel 3: Channel Spacing", "Channel 3: Reverse", "Channel 3: TX Power",
          "Channel 3: Busy Channel Lock-out"}},
        {0x03C, 0x80, {"Channel 3"}}, // a bit of the slot without a setting
        // Flags B and the call codes: call 1 and call 2 each have a presence bit and a nibble.
        {0x03D, 0x1C, {"Channel 3: Call 1", "Channel 3: Signal Relation", "Channel 3: Option Signaling"}},
        {0x03E, 0xF0, {"Channel 3: Call 2"}},
        {0x03F, 0xFF, {"Channel 3"}},
        {0x03D, 0xC1, {"Channel 3", "Channel 3: PTT ID"}},
        {0x005, 0xFF, {"Memory not used by any setting (0x000)"}},
        {0x110, 0x05, {"Channel 1", "Channel 3"}},
        {0x121, 0x80, {"Channel 16: Scan Add"}},
        {0x118, 0xFF, {"Memory not used by any setting (0x112)"}},
        {0x134, 0xFF, {"Function Setup: Squelch Level"}},
        {0x148, 0xFF, {"Function Setup: Alert Locked"}},
        {0x14B, 0x01, {"Function Setup: Reset Allowed"}},
        {0x140, 0xFF, {"Scan Information: Priority"}},
        {0x143, 0xFF, {"Scan Information: Look Back Time B[s]"}},
        {0x144, 0xFF, {"Scan Information: Revert Channel"}},
        {0x158, 0xFF, {"Scan Information: Priority Channel 1"}},
        {0x150, 0xFF, {"Key PF1"}},
        {0x153, 0xFF, {"Key PF2_1s"}},
        {0x155, 0xFF, {"Memory not used by any setting (0x154)"}},
        {0x17F, 0xFF, {"Embedded message line 1"}},
        {0x180, 0xFF, {"Embedded message line 2"}},
        {0x1A3, 0xFF, {"Model Information: Model"}},
        {0x1A6, 0xFF, {"Model Information: Frequency"}},
        {0x1A9, 0xFF, {"Radio identity (model and firmware as the radio reports them)"}},
        {0x21F, 0xFF, {"DTMF: Autodial Memory 2"}},
        {0x2F0, 0xFF, {"DTMF: Autodial Memory 16"}},
        {0x305, 0xFF, {"DTMF: Stun"}},
        {0x340, 0xFF, {"Memory not used by any setting (0x320)"}},
        {0x370, 0xFF, {"DTMF: End of TX code"}},
        {0x380, 0xFF, {"DTMF: DTMF Speed[ms]"}},
        {0x388, 0xFF, {"DTMF: Group Code"}},
        {0x399, 0xFF, {"DTMF: Self ID"}},
        {0x39A, 0xFF, {"Memory not used by any setting (0x39A)"}},
        // What a write never sends has no owner here.
        {0x1B0, 0xFF, {}},
        {0x1F5, 0xFF, {}},
        {0x3A0, 0xFF, {}},
        {0x030, 0x00, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesAt(c.address, c.mask), c.names) << "address " << c.address << " mask " << int(c.mask);
    }
    EXPECT_EQ(namesAt(0x034, 0xFF, Language::Chinese), std::vector<std::string>{"信道 3：发射频率"});
    EXPECT_EQ(namesAt(0x395, 0xFF, Language::Chinese), std::vector<std::string>{"DTMF(双音多频)：自身ID码"});
    EXPECT_EQ(namesAt(0x151, 0xFF, Language::Chinese), std::vector<std::string>{"按键 PF2"});
}

TEST(WriteCheck, OneDifferencePerSettingOnlyWhereTheWriteSentBytes)
{
    model::RadioImage sent{};
    sent.fill(0xFF);
    model::RadioImage readBack = sent;
    readBack[0x034] = 0x00; // channel 3's TX frequency, in two of its bytes
    readBack[0x037] = 0x00;
    readBack[0x03C] = 0xFF ^ 0x41; // spacing and busy lock-out in one byte
    readBack[0x1C0] = 0x00;        // the information block: never written, never compared
    readBack[0x3B0] = 0x00;        // never transferred
    readBack[0x395] = 0x01;

    const std::vector<ImageDifference> differences = compareWrittenImage(sent, readBack);
    std::vector<std::string> names;
    for (const ImageDifference& d : differences) {
        names.push_back(fieldName(d.field, Language::English));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Channel 3: TX Frequency", "Channel 3: Channel Spacing",
                                               "Channel 3: Busy Channel Lock-out", "DTMF: Self ID"}));
    ASSERT_EQ(differences.size(), 4U);
    EXPECT_EQ(differences[0].address, 0x034U); // the first byte that differs
    EXPECT_EQ(differences[0].sent, 0xFF);
    EXPECT_EQ(differences[0].readBack, 0x00);

    // For the user: one line per channel or editor, its settings listed.
    readBack[0x110] = 0xFB; // channel 3's present bit: the channel itself
    readBack[0x150] = 0x00;
    const std::vector<ImageDifference> more = compareWrittenImage(sent, readBack);
    EXPECT_EQ(differenceLines(more, Language::English),
              (std::vector<std::string>{"Channel 3: TX Frequency, Channel Spacing, Busy Channel Lock-out",
                                        "Key PF1", "DTMF: Self ID"}));
    EXPECT_EQ(differenceLines(more, Language::Chinese),
              (std::vector<std::string>{"信道 3：发射频率、宽/窄带、遇忙锁定", "按键 PF1",
                                        "DTMF(双音多频)：自身ID码"}));

    EXPECT_TRUE(compareWrittenImage(sent, sent).empty());
}

} // namespace
} // namespace corvane::link
