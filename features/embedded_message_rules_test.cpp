// The embedded message lines: the NUL rule when they are committed, what the window shows of a
// stored line, and characters of the code page kept both ways.

#include "features/embedded_message_rules.h"

#include <gtest/gtest.h>

namespace corvane::features::embmsg {
namespace {

std::string bytesOf(const model::FixedText<kLineLength>& line)
{
    return std::string(line.bytes().data(), kLineLength);
}

TEST(EmbeddedMessage, CommitKeepsAtMost32CharactersAndEndsShorterLinesWithANul)
{
    const struct
    {
        std::string typed;
        std::string stored;
        std::string shown;
    } cases[] = {
        {"HELLO", std::string("HELLO\0", 6) + std::string(26, ' '), "HELLO"},
        {std::string(40, 'x'), std::string(32, 'x'), std::string(32, 'x')},
        {std::string(32, 'y'), std::string(32, 'y'), std::string(32, 'y')},
        {std::string(31, 'z'), std::string(31, 'z') + '\0', std::string(31, 'z')},
        {"", std::string(1, '\0') + std::string(31, ' '), ""},
        {"  A B  ", std::string("  A B  \0", 8) + std::string(24, ' '), "  A B  "}, // blanks are text
    };
    for (const auto& c : cases) {
        model::FixedText<kLineLength> line;
        commitLine(line, c.typed);
        EXPECT_EQ(bytesOf(line), c.stored) << c.typed;
        EXPECT_EQ(shownLine(line), c.shown) << c.typed;
    }
}

TEST(EmbeddedMessage, ShownUpToTheFirstNulInTheCodePage)
{
    model::FixedText<kLineLength> line;
    // A radio's line with a byte above 127 and a NUL it sent as a character.
    std::array<std::uint8_t, kLineLength> raw{};
    raw.fill(' ');
    const std::uint8_t start[] = {'C', 'a', 'f', 0xE9, 0, 'X'};
    std::copy(std::begin(start), std::end(start), raw.begin());
    line.setBytes(raw);
    EXPECT_EQ(shownLine(line), "Caf\xC3\xA9");
    commitLine(line, shownLine(line));
    EXPECT_EQ(bytesOf(line).substr(0, 5), std::string("Caf\xE9\0", 5));
}

} // namespace
} // namespace corvane::features::embmsg
