#pragma once
// The messages of the set-up tool's link and commands. Most are shown in English whatever the
// language, as the radios' service shops have always seen them; only the model error has a
// Chinese form.

#include "model/text_pair.h"

#include <string_view>

namespace corvane::setuptool::texts {

inline constexpr std::string_view kCannotOpenPort = "Cannot Open Communication Port.";
inline constexpr std::string_view kCommunicationError = "Communication Error!";
inline constexpr std::string_view kReadComplete = "Read Complete!";
inline constexpr std::string_view kWriteComplete = "Write Complete!";
inline constexpr std::string_view kNoComPort = "No Com Port!";
inline constexpr model::TextPair kModelTypeError{"Model Type Error!", "机型错误!"};

} // namespace corvane::setuptool::texts
