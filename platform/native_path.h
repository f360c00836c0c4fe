#pragma once
// File names as the system's own bytes on their way through Qt. Linux names are bytes, not
// text: a name from an old Windows share may be GBK, which is no UTF-8. QString would turn such
// bytes into U+FFFD and the name could never be found again, so:
//   - command-line arguments are decoded as UTF-8 with every byte of an invalid sequence kept as
//     a lone surrogate U+DC80..U+DCFF (the usual "surrogate escape"); pathFromArgument turns the
//     argument back into exactly the bytes that were typed;
//   - a name chosen in a file dialog (where Qt has already replaced such bytes by U+FFFD) is
//     matched, folder by folder, against the names on the disk, and the one that decodes to it
//     gives its real bytes.
// Everything else (messages, window titles) may show a name lossily; the file code never gets one.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string_view>

namespace corvane::platform {

QString argumentFromNative(std::string_view bytes);
// The arguments of main() after the program name, each through argumentFromNative.
QStringList argumentsFromNative(int argc, const char* const* argv);
// The exact bytes of an argument made by argumentFromNative (plain text: its UTF-8).
std::filesystem::path pathFromArgument(const QString& argument);

// The path on the disk a file dialog meant with `chosen`: its UTF-8 bytes where they name what
// exists, else, for a part holding U+FFFD, the one entry of that folder whose name Qt decodes
// to the same text. Parts that match nothing (a new file's name) keep their UTF-8.
std::filesystem::path nativePath(const QString& chosen);

} // namespace corvane::platform
