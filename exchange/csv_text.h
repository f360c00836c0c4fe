#pragma once
// Comma-separated text as spreadsheets read and write it (RFC 4180): records separated by CR LF
// (a lone LF or CR is taken too), fields by commas, a field in double quotes may hold commas,
// line breaks and doubled quotes. UTF-8; a byte-order mark at the start is skipped. Nothing here
// knows what the columns mean.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::exchange {

struct CsvRow
{
    std::size_t number = 0; // 1-based, counting every record of the file, blank ones too
    std::vector<std::string> fields;
};

struct CsvReadResult
{
    // The records that hold anything; a record whose fields are all empty is left out (its
    // number is still counted).
    std::vector<CsvRow> rows;
    // The record whose quoted field runs to the end of the text; the rows before it are read.
    std::optional<std::size_t> unterminatedQuoteRow;
};

CsvReadResult readCsv(std::string_view text);

// One record: fields quoted where they hold a comma, a quote, a line break or blanks at either
// end, and the record ended by CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

} // namespace corvane::exchange
