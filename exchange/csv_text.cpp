/*
 * Splits comma-separated text into numbered records of fields, and writes one record back as text.
 * readCsv walks the text once, character by character. It builds the current field and the current
 * record's fields, and hands each finished record to a lambda that numbers it and drops it if
 * every field is empty. csvRecord quotes only the fields that need it, so a record it writes reads
 * back as the same fields, unless all of them are empty.
 */
#include "exchange/csv_text.h"

#include <algorithm>

namespace corvane::exchange {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool needsQuotes(std::string_view field)
{
    // An empty field is written as nothing at all; between two commas it still reads back as an
    // empty field.
    if (field.empty()) {
        return false;
    }
    return field.find_first_of(",\"\r\n") != std::string_view::npos || field.front() == ' ' ||
           field.back() == ' ';
}

bool allEmpty(const std::vector<std::string>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

} // namespace

CsvReadResult readCsv(std::string_view text)
{
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    CsvReadResult result;
    std::vector<std::string> fields;
    std::string field;
    // Counts records, not lines: a line break inside a quoted field stays in one record, so a
    // quoted cell spanning three lines still raises the number by only one.
    std::size_t number = 1;
    const auto endRecord = [&] {
        fields.push_back(std::move(field));
        field.clear();
        // A blank line, or a line of commas only, keeps its number but gives no row: for "a", CR
        // LF, CR LF, "b" the rows are numbered 1 and 3.
        if (!allEmpty(fields)) {
            result.rows.push_back({number, std::move(fields)});
        }
        fields.clear();
        ++number;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A quote opens a quoted field only at the start of a field; in the middle, as in ab"c, it
        // is kept as an ordinary character.
        if (c == '"' && field.empty()) {
            // A quoted field: up to the lone closing quote; "" stands for one quote.
            std::size_t j = i + 1;
            bool closed = false;
            while (j < text.size()) {
                if (text[j] == '"') {
                    if (j + 1 < text.size() && text[j + 1] == '"') {
                        field.push_back('"');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                field.push_back(text[j]);
                ++j;
            }
            if (!closed) {
                result.unterminatedQuoteRow = number;
                return result;
            }
            // For "ab"cd the field becomes abcd: the text after the closing quote is appended
            // until the next comma or line break.
            i = j;
            // Anything between the closing quote and the next separator belongs to the field.
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                field.push_back(text[i++]);
            }
            continue;
        }
        if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRecord();
            // CR followed by LF counts as one break; a lone CR or a lone LF ends a record too.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            field.push_back(c);
            ++i;
        }
    }
    // Text without a final line break still ends its last record; text that ends in a break adds
    // no extra empty record here.
    if (!field.empty() || !fields.empty()) {
        endRecord();
    }
    return result;
}

std::string csvRecord(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            line.push_back(',');
        }
        const std::string& f = fields[k];
        if (!needsQuotes(f)) {
            line += f;
            continue;
        }
        line.push_back('"');
        for (const char c : f) {
            if (c == '"') {
                line.push_back('"');
            }
            line.push_back(c);
        }
        line.push_back('"');
    }
    // An empty list gives just CR LF. The fields a,b and x"y give "a,b","x""y" followed by CR LF.
    return line + "\r\n";
}

} // namespace corvane::exchange
