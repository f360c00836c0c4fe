/*
 * Puts the values of a Values record into a text: it copies the text and replaces each
 * three-character placeholder made of a brace, a known key letter and a closing brace.
 */
#include "exchange/exchange_texts.h"

namespace corvane::exchange::texts {

std::string fill(std::string_view text, const Values& values)
{
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An inserted value is not scanned again, and an unknown key such as {x} is copied as it
        // stands; with r set to 7, "Row {r}" gives "Row 7".
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}') {
            const std::string* value = nullptr;
            switch (text[i + 1]) {
            case 'r': value = &values.r; break;
            case 'c': value = &values.c; break;
            case 'f': value = &values.f; break;
            case 'v': value = &values.v; break;
            case 's': value = &values.s; break;
            case 'n': value = &values.n; break;
            default: break;
            }
            if (value != nullptr) {
                out += *value;
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace corvane::exchange::texts
