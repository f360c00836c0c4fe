/*
 * Carries file names as raw bytes through QString. argumentFromNative decodes bytes as UTF-8
 * through decodeAt and keeps each byte of an invalid sequence as a lone surrogate, U+DC80..U+DCFF;
 * pathFromArgument turns those back into bytes, so any byte string makes the round trip.
 * nativePath rebuilds a dialog's path part by part and, through entryShownAs, swaps a part holding
 * U+FFFD for the one directory entry whose decoded name equals it.
 */
#include "platform/native_path.h"

#include <QFile>
#include <optional>
#include <system_error>

namespace corvane::platform {

namespace {

// Bytes below 0x80 always decode on their own, so only U+DC80..U+DCFF are ever produced.
constexpr char16_t kEscapeBase = 0xDC00; // + the byte, for bytes 0x80..0xFF

// The code point of the well-formed UTF-8 sequence at `at` and its length; nothing for an
// invalid one (bad lead byte, missing continuation, overlong form, surrogate, beyond U+10FFFF).
std::optional<std::pair<char32_t, std::size_t>> decodeAt(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // Continuation bytes 0x80..0xBF and lead bytes 0xF8..0xFF reach the last branch and are
    // invalid.
    if (lead < 0x80) {
        return std::pair{char32_t{lead}, std::size_t{1}};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the input is invalid; in "x\xE7\x94" both trailing bytes
    // are escaped.
    if (at + length > bytes.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // least rejects overlong forms: C0 AF would decode to 0x2F, below 0x80, so C0 is escaped and
    // AF, no lead byte, is escaped after it.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{code, length};
}

bool isEscapedByte(char16_t unit)
{
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

std::string utf8Of(const QString& text)
{
    return pathFromArgument(text).native();
}

// The entry of `folder` whose name Qt shows as `shown`, when exactly one does.
std::optional<std::filesystem::path> entryShownAs(const std::filesystem::path& folder, const QString& shown)
{
    std::error_code ec;
    std::optional<std::filesystem::path> found;
    // An empty folder is a relative path's first part and is looked up in the current directory; a
    // read error sets ec, ends the loop and may leave nothing found.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string& name = it->path().filename().native();
        // Names are compared as Qt shows them, so the U+FFFD in both sides lines up.
        if (QFile::decodeName(QByteArray::fromStdString(name)) == shown) {
            if (found) {
                return std::nullopt; // two names look the same: none can be told from the other
            }
            // Only the name is kept; the caller appends it to the path it has built so far.
            found = it->path().filename();
        }
    }
    return found;
}

} // namespace

QString argumentFromNative(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        // After an invalid byte, decoding restarts at the next byte, so a valid sequence after it
        // is still read as text.
        if (const auto decoded = decodeAt(bytes, at)) {
            const char32_t code = decoded->first;
            text += QString::fromUcs4(&code, 1);
            at += decoded->second;
        } else {
            text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

QStringList argumentsFromNative(int argc, const char* const* argv)
{
    QStringList arguments;
    // Starting at 1 skips argv[0]; an argc of 1 or less gives an empty list.
    for (int i = 1; i < argc; ++i) {
        arguments << argumentFromNative(argv[i]);
    }
    return arguments;
}

std::filesystem::path pathFromArgument(const QString& argument)
{
    std::string bytes;
    const qsizetype size = argument.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = argument.at(i).unicode();
        // A high surrogate followed by a low one is a single character and is converted to UTF-8
        // as a pair.
        const bool pairStart = QChar::isHighSurrogate(unit) && i + 1 < size &&
                               QChar::isLowSurrogate(argument.at(i + 1).unicode());
        if (pairStart) {
            bytes += QString(argument.mid(i, 2)).toStdString();
            ++i;
        } else if (isEscapedByte(unit)) {
            // Turns an escape back into its byte, e.g. U+DCB5 into 0xB5.
            bytes += static_cast<char>(unit - kEscapeBase);
        } else {
            bytes += QString(QChar(unit)).toStdString();
        }
    }
    return std::filesystem::path(std::move(bytes));
}

std::filesystem::path nativePath(const QString& chosen)
{
    // Without U+FFFD nothing was lost, so the UTF-8 bytes are the path.
    if (!chosen.contains(QChar::ReplacementCharacter)) {
        return pathFromArgument(chosen);
    }
    std::filesystem::path resolved;
    const QStringList parts = chosen.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // A leading slash leaves the first part empty and stands for the root; empty parts from
        // doubled slashes are dropped.
        if (i == 0 && part.isEmpty()) {
            resolved = "/";
            continue;
        }
        if (part.isEmpty()) {
            continue;
        }
        std::optional<std::filesystem::path> name;
        if (part.contains(QChar::ReplacementCharacter)) {
            name = entryShownAs(resolved, part);
        }
        // A part with no single match, such as a new file's name, keeps its UTF-8, so the result
        // may name something that does not exist.
        resolved /= name ? *name : std::filesystem::path(utf8Of(part));
    }
    return resolved;
}

} // namespace corvane::platform
