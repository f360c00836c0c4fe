#pragma once
// The rules of the embedded-message window (FrmEmbMsg): its texts and how the two 32-character
// message lines are shown and committed. Free of Qt: the printed report's embedded-message
// section prints the lines exactly as the window shows them.
//
// The lines are stored as bytes of the program's code page (model/code_page.h); the window and
// the report work with UTF-8 texts.

#include "model/code_page.h"
#include "model/records.h"
#include "model/text_pair.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace corvane::features::embmsg {

inline constexpr model::TextPair kTitle{"Embedded Message", "嵌入信息"};
inline constexpr int kHelpContext = 3700;
inline constexpr int kLineLength = 32;

// The lines have no captions on the window; screen readers get these names.
inline constexpr model::TextPair kLineNames[] = {
    {"Embedded message line 1", "嵌入信息第1行"},
    {"Embedded message line 2", "嵌入信息第2行"},
};

// A line as the window shows it: the stored text up to its first NUL (blanks before the NUL
// stay, they were typed).
inline std::string shownLine(const model::FixedText<kLineLength>& line)
{
    const auto& bytes = line.bytes();
    const std::string_view stored(bytes.data(), bytes.size());
    return model::codePageToUtf8(stored.substr(0, std::min(stored.find('\0'), stored.size())));
}

// Commits a line: longer than 31 characters, its first 32 without a NUL; otherwise the text, a
// NUL and blanks up to 32 (the fixed-text rule).
inline void commitLine(model::FixedText<kLineLength>& line, std::string_view utf8)
{
    line = model::utf8ToCodePage(utf8);
}

} // namespace corvane::features::embmsg
