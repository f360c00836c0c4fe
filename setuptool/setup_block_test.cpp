// The set-up block and its values: start values, unpacking by the text rule, packing that keeps
// the radio's own bits and bytes, the serial-number advance, the list texts, and the frames.

#include "setuptool/setup_block.h"
#include "setuptool/setup_frames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace corvane::setuptool {
namespace {

// Copies the text without any end mark, so the byte after it keeps what the block already held.
void put(SetupBlock& block, std::size_t at, std::string_view text)
{
    std::copy(text.begin(), text.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
}

// A block as a radio holds it: every field filled, texts ended by 0xFF, 0x00 or the field's end.
SetupBlock radioBlock()
{
    SetupBlock block;
    // Filled with 0xFF first, so short texts such as the two-character sales area end at an 0xFF
    // mark.
    block.fill(0xFF);
    // Bits 2 (factory mode) and 5 stay clear.
    block[offset::kOptionBits] = 0b1101'1011; // kill, stun, remote alarm, squelch 2, upend, radio
    put(block, offset::kModelCode, "Z740E");
    block[offset::kBandCode] = 1;
    put(block, offset::kSalesArea, "86");
    put(block, offset::kSerialNumber, "2025061800000042"); // the whole field, no end mark
    put(block, offset::kProductionDate, "2025-06-18");
    // Ends the date with 0x00 instead, so both end marks are covered.
    block[offset::kProductionDate + 10] = 0x00;
    put(block, offset::kBatchCode, "06-2-E-7");
    // Filled so that a packing change to bytes 56-59 would show in the block comparison.
    put(block, offset::kCustomerCode, "C123");
    put(block, offset::kPassword, "77");
    block[offset::kPassword + 2] = 0x00;
    return block;
}

TEST(SetupBlock, StartValuesComeFromTodaysDate)
{
    // The '/' separator shapes the production date, and byte 10 after it must be NUL.
    const SetupInfo info = startSetupInfo(model::FixedDateSource({2026, 3, 9}, '/'));
    EXPECT_EQ(shownText(info.infoSerialNumber), "2026030900000001");
    EXPECT_EQ(shownText(info.infoProductionDate), "2026/03/09");
    EXPECT_EQ(info.infoProductionDate.bytes()[10], '\0');
    EXPECT_EQ(shownText(info.infoBatchCode), "03-1-E-1");
    EXPECT_EQ(info.infoModelCode, "Z740F");
    EXPECT_EQ(info.infoBandIndex, 2);
    EXPECT_EQ(info.infoVersion, "V3.00");
    EXPECT_EQ(shownText(info.infoPassword), "");
    EXPECT_EQ(info.optStun + info.optKill + info.optRadio, 0);
}

TEST(SetupBlock, UnpackTakesEveryFieldByTheTextRule)
{
    SetupInfo info = startSetupInfo(model::FixedDateSource({2026, 3, 9}));
    // A value no start value has, proving that unpackBlock leaves infoVersion alone.
    info.infoVersion = "keep";
    unpackBlock(radioBlock(), info);
    EXPECT_EQ(info.optRadio, 1);
    EXPECT_EQ(info.optUpend, 1);
    EXPECT_EQ(info.optFactory, 0);
    EXPECT_EQ(info.optSquelch2, 1);
    EXPECT_EQ(info.optRemoteAlarm, 1);
    EXPECT_EQ(info.optStun, 1);
    EXPECT_EQ(info.optKill, 1);
    EXPECT_EQ(info.infoModelCode, "Z740E");
    EXPECT_EQ(info.infoBandIndex, 1);
    EXPECT_EQ(info.infoSalesArea, "86");
    EXPECT_EQ(shownText(info.infoSerialNumber), "2025061800000042");
    EXPECT_EQ(shownText(info.infoProductionDate), "2025-06-18");
    EXPECT_EQ(info.infoProductionDate.bytes()[10], '\0');
    EXPECT_EQ(shownText(info.infoBatchCode), "06-2-E-7");
    EXPECT_EQ(shownText(info.infoPassword), "77");
    EXPECT_EQ(info.infoVersion, "keep");

    // A band code outside 0..2 is kept as it is; the lists decide what to show for it.
    SetupBlock odd = radioBlock();
    // Band 5 is kept as read, and GetFreStr then shows the default range.
    odd[offset::kBandCode] = 5;
    unpackBlock(odd, info);
    EXPECT_EQ(info.infoBandIndex, 5);
    EXPECT_EQ(GetFreStr(info.infoBandIndex), "136 - 174 MHz");
}

TEST(SetupBlock, PackChangesOnlyStunKillAndPassword)
{
    struct Case
    {
        const char* name;
        std::uint8_t optionsRead;
        int stun;
        int kill;
        const char* password;
        std::uint8_t optionsWritten;
        std::array<std::uint8_t, 4> passwordBytes;
    };
    // Example: the second case reads 0b1111'1111 and clears stun and kill, leaving 0b0011'1111
    // with the radio's six low bits as read.
    const Case cases[] = {
        {"set both, two-character password", 0b0010'1101, 1, 1, "12", 0b1110'1101, {'1', '2', 0x00, 0x00}},
        {"clear both, bits 0-5 kept", 0b1111'1111, 0, 0, "ABCD", 0b0011'1111, {'A', 'B', 'C', 'D'}},
        {"stun only, no password", 0b0000'0000, 1, 0, "", 0b0100'0000, {0x00, 0x00, 0x00, 0x00}},
        {"kill only, trailing blanks dropped", 0b1000'0001, 0, 1, "9  ", 0b1000'0001, {'9', 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SetupBlock block = radioBlock();
        block[offset::kOptionBits] = c.optionsRead;
        SetupInfo info;
        unpackBlock(radioBlock(), info); // values that would differ if packing took them
        // The changed fields and optRadio 0 would alter the block if packing wrote them; expected
        // differs from radioBlock only in byte 0 and the password.
        info.infoSalesArea = "XX";
        info.infoBatchCode = "CHANGED!";
        info.optRadio = 0;
        info.optStun = static_cast<model::Integer>(c.stun);
        info.optKill = static_cast<model::Integer>(c.kill);
        info.infoPassword = c.password;

        SetupBlock expected = radioBlock();
        expected[offset::kOptionBits] = c.optionsWritten;
        std::copy(c.passwordBytes.begin(), c.passwordBytes.end(), expected.begin() + offset::kPassword);
        packBlock(info, block);
        EXPECT_EQ(block, expected) << c.name;
    }
}

TEST(SetupBlock, SerialNumberAdvance)
{
    const struct
    {
        std::string_view before;
        std::string_view after;
    } cases[] = {
        {"2024010100000009", "2024010100000010"}, // date kept, count up
        {"2024010199999999", "20240101100000000"}, // more than 8 digits, cut to the field
        {"20240101123", "2024010100000124"},
        {"123", "00000124"},
        {"20240101", "20240102"},
        {"ABCDEFGH", "ABCDEFGH"},                 // letters only: unchanged
        {"2024010100000A09", "2024010100000A09"}, // rest not a number: unchanged
        {"LOT-0001ABC", "LOT-0001ABC"},
        {"", ""},
    };
    for (const auto& c : cases) {
        model::FixedText<16> serial(c.before);
        advanceSerialNumber(serial);
        // Expected texts are cut to the 16-byte field, so the nine-digit count keeps only its
        // first eight digits after the date.
        EXPECT_EQ(shownText(serial), c.after.substr(0, 16)) << c.before;
        // A NUL is checked only where the result leaves room in the field.
        if (c.after.size() < 16) {
            EXPECT_EQ(serial.bytes()[c.after.size()], '\0') << c.before;
        }
    }
}

TEST(SetupBlock, ModelNamesBandTextsAndTheModelCheck)
{
    const struct
    {
        const char* code;
        const char* name;
        bool accepted;
    } models[] = {
        {"Z740E", "ZT740-16", true},
        {"Z740F", "ZT740-16", true},
        {"Z740", "Z740", false},
        {"Z740G", "Z740G", false},
        {"", "", false},
    };
    for (const auto& m : models) {
        SetupBlock block{};
        // An empty code copies nothing, so the zeroed block reads as an empty model code; "Z740"
        // leaves byte 5 zero.
        put(block, offset::kModelCode, m.code);
        EXPECT_EQ(modelCheckPasses(block), m.accepted) << m.code;
        EXPECT_EQ(setupModelName(m.code), m.name) << m.code;
    }
    SetupBlock padded{};
    put(padded, offset::kModelCode, "Z740F");
    // The end mark cuts the code to "Z740", which the check rejects.
    padded[offset::kModelCode + 4] = 0xFF; // "Z740" then the end mark
    EXPECT_FALSE(modelCheckPasses(padded));

    // Codes 3 and -1 fall back to the first band text, as 0 does.
    for (const auto& [band, text] : {std::pair{0, "136 - 174 MHz"}, {1, "200 - 260 MHz"}, {2, "400 - 480 MHz"},
                                    {3, "136 - 174 MHz"}, {-1, "136 - 174 MHz"}}) {
        EXPECT_EQ(GetFreStr(band), text) << band;
    }
}

TEST(SetupBlock, ChangesKeepWhatTheUserDidNotName)
{
    SetupBlock block = radioBlock(); // stun and kill set, password "77"
    const struct
    {
        const char* name;
        SetupChanges changes;
        int stun;
        int kill;
        const char* password;
    } cases[] = {
        {"nothing named", {}, 1, 1, "77"},
        {"stun off", {false, std::nullopt, std::nullopt}, 0, 1, "77"},
        {"kill off, new password", {std::nullopt, false, "12"}, 1, 0, "12"},
        {"password cleared", {std::nullopt, std::nullopt, ""}, 1, 1, ""},
    };
    // Changes are listed as {stun, kill, password}; info starts default, so every expected value
    // comes from the block or a change, and "" clears the password.
    for (const auto& c : cases) {
        SetupInfo info;
        applySetupChanges(block, c.changes, info);
        EXPECT_EQ(info.optStun, c.stun) << c.name;
        EXPECT_EQ(info.optKill, c.kill) << c.name;
        EXPECT_EQ(shownText(info.infoPassword), c.password) << c.name;
    }
}

TEST(SetupFrames, CheckedWriteFrameCarriesItsChecksum)
{
    const std::array<std::uint8_t, 16> zeros{};
    // For address 0x1B0: 'W', then 0x01 and 0xB0, the length 0x10, sixteen data bytes, a checksum
    // and 0x06, 22 bytes in all.
    Bytes expected{0x57, 0x01, 0xB0, 0x10};
    expected.resize(20, 0x00);
    expected.push_back(0xC1); // 0x01 + 0xB0 + 0x10
    expected.push_back(0x06);
    EXPECT_EQ(checkedWriteFrame(0x1B0, zeros), expected);

    std::array<std::uint8_t, 16> line{};
    line.fill(0xFF);
    const Frame frame = checkedWriteFrame(0x1E0, line);
    // Worked: 0x01 + 0xE0 + 0x10 = 241, plus 16 x 0xFF = 4080, gives 4321, whose low byte is 0xE1.
    EXPECT_EQ(frame[20], static_cast<std::uint8_t>((0x01 + 0xE0 + 0x10 + 16 * 0xFF) & 0xFF));
    // A write frame has a reply's layout, so it also passes the reply check.
    EXPECT_TRUE(isIntactCheckedDataReply(frame));

    EXPECT_EQ(factoryGreeting(), (Bytes{'F', 'A', 'C', 'T', 'O', 'R', 'Y'}));
    EXPECT_EQ(finishFrame(), (Bytes{'E', 'N', 'D'}));
}

TEST(SetupFrames, DataRepliesAreRecognisedByShapeAndChecksum)
{
    const std::array<std::uint8_t, 16> line{1, 2, 3};
    const Frame good = checkedWriteFrame(0x1C0, line); // a reply has the same layout
    // Copies the good frame with one byte replaced.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        Frame f = good;
        f[at] = value;
        return f;
    };
    Frame longer = good;
    // One extra byte before the checksum, so the length field no longer matches the frame's size.
    longer.insert(longer.begin() + 20, 0x00);
    const struct
    {
        const char* name;
        Frame frame;
        bool shape;
        bool intact;
    } cases[] = {
        {"intact", good, true, true},
        {"a data byte changed", changed(5, 9), true, false},
        {"checksum changed", changed(20, static_cast<std::uint8_t>(good[20] + 1)), true, false},
        {"not 'W'", changed(0, 'R'), false, false},
        {"no final 0x06", changed(21, 0x15), false, false},
        {"length field disagrees", longer, false, false},
        {"short", Frame(good.begin(), good.begin() + 21), false, false},
    };
    for (const auto& c : cases) {
        // Shape covers the leading 'W', the final 0x06, the length and the size; an intact frame
        // must also have a matching checksum, so a changed data byte or checksum keeps the shape
        // but fails the check.
        EXPECT_EQ(hasCheckedDataReplyShape(c.frame), c.shape) << c.name;
        EXPECT_EQ(isIntactCheckedDataReply(c.frame), c.intact) << c.name;
    }
    // As in the 0x1B0 frame, bytes 1 and 2 carry the address, here 0x01 and 0xC0; replyData gives
    // the sixteen data bytes, the second being 2.
    EXPECT_EQ(replyAddress(good), 0x1C0);
    EXPECT_EQ(replyData(good).size(), 16U);
    EXPECT_EQ(replyData(good)[1], 2);
}

} // namespace
} // namespace corvane::setuptool
