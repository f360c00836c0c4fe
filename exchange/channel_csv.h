#pragma once
// Channel plans as spreadsheets: the channel list written as CSV and a CSV file read back into
// the channel list through the channel rules, with a report of everything the rules did not take
// as given. No Qt; the windows and corvane-cli only show what this returns.
//
// Two column sets:
//   Corvane  one column per channel setting, the channel dialog's captions as the header and the
//            values as the dialog shows them in English (Chinese texts are accepted too). Export
//            and import give back every channel setting the editors can make.
//   Generic  the columns open-source programming software exchanges (Location, Name, Frequency,
//            Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode,
//            CrossMode, Mode, TStep, Skip, Comment): frequencies, shift or split, tones with
//            their polarity, FM/NFM and skip. Columns without a place in this radio are ignored.
//
// An import never changes a document by itself: planImport runs every row through
// CommitChannelValue on a copy and reports what was clamped, refused or ignored; applyImport then
// puts the planned channel list into the document in one step. Imported channels replace the
// whole channel list.

#include "channels/channel_rules.h"
#include "model/model_state.h"
#include "model/text_pair.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::exchange {

enum class CsvFormat { Corvane, Generic };

// The Corvane column set, in file order.
enum class ChannelColumn {
    Channel, RxFrequency, TxFrequency, Decode, Encode, TxPower, Spacing, ScanAdd, BusyLockout, OptSignal,
    SpUnmute, PttId, AutodialMemory, SignalRelation, Call1, Call2, Reverse, TalkAround,
};
inline constexpr int kChannelColumnCount = 18;
// The dialog's caption of a column (the header text).
std::string columnCaption(ChannelColumn column, model::Language language);

// What the channel dialog shows for a column of a channel (frequencies "000.00000", empty for no
// TX; tones as the tone list names them); a value outside its table as its number.
std::string channelCellText(const model::ChannelRecord& entry, ChannelColumn column, model::Language language);

// The generic column set, in file order.
inline constexpr std::string_view kGenericColumns[] = {
    "Location", "Name",   "Frequency",  "Duplex",    "Offset", "Tone",  "rToneFreq", "cToneFreq",
    "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode", "TStep", "Skip",  "Comment",
};

// The document's channels in list order as CSV text (UTF-8, header row, CR LF line ends).
std::string exportChannels(const model::ModelState& state, CsvFormat format);

// ---- import -----------------------------------------------------------------------------------

enum class ReportKind {
    Clamped,        // a value outside the band or the tone range, stored at the limit
    ValueRefused,   // a value the channel does not take; the field keeps what it had
    NoFrequency,    // a row without a receive frequency: not imported
    NotAFrequency,  // a row whose receive frequency is no number: not imported
    NotAChannel,    // a row whose channel number is not 1..16: not imported
    ChannelTwice,   // a channel number given in an earlier row
    NoChannelLeft,  // a usable row after sixteen channels
    ColumnsIgnored, // columns without a place in the radio (information only)
};

// A field of the channel as the line names it, with what the field holds now as the dialog shows
// it in English and in Chinese.
struct StoredValue
{
    ChannelColumn field;
    std::string value;
    std::string chinese;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// One line per value of the file that was not taken as given; a value that reached two fields
// (a frequency for receive and transmit, a DCS code for both directions) is one line.
struct ReportLine
{
    ReportKind kind = ReportKind::ValueRefused;
    int row = 0;          // the file's record number, the header being row 1
    int channel = 0;      // 0 when the row gave no channel
    std::string column;   // the file's header text of the column concerned
    std::string given;    // the file's text
    std::vector<StoredValue> stored;
    std::vector<std::string> ignoredColumns;
    int earlierRow = 0;   // ChannelTwice: the row that gave the channel first

    // A line that needs the user's confirmation before the plan is applied.
    bool isWarning() const { return kind != ReportKind::ColumnsIgnored; }
};

// The line as the report shows it.
std::string reportLineText(const ReportLine& line, model::Language language);

enum class ImportFailure {
    None,
    UnterminatedQuote, // failureRow: the record with the open quote
    NoHeader,          // no row names the columns
    NoChannelRows,     // a header and nothing below it
};

struct ImportPlan
{
    ImportFailure failure = ImportFailure::None;
    int failureRow = 0;
    CsvFormat format = CsvFormat::Corvane;
    int rowsRead = 0; // data rows below the header that hold anything
    // The channel list after the import, in file order.
    model::Integer channelCount = 0;
    std::array<model::ChannelRecord, model::kMaxChannels> channels{};
    std::vector<ReportLine> lines;

    bool usable() const { return failure == ImportFailure::None; }
    bool hasWarnings() const;
};

// Why the plan has no channels, as the report shows it; empty for a usable plan.
std::string failureText(const ImportPlan& plan, model::Language language);
// "{n} channels from {v} rows of the file. They replace the channel list of the document."
std::string summaryText(const ImportPlan& plan, model::Language language);

// The most a channel-plan file may hold: far more than a plan of this radio or a generic file
// of thousands of rows, little enough to refuse a wrong choice (a disk image, /dev/zero) before
// it fills the memory.
inline constexpr std::size_t kMaxPlanFileBytes = 4 * 1024 * 1024;

// Reads `csv` for the document of `state` (its band and band extension decide the limits) and
// plans the channel list through the channel rules; `state` itself is not changed.
ImportPlan planImport(const model::ModelState& state, std::string_view csv);

// Puts a usable plan's channel list into the document: the scan references are checked as after
// any creation or deletion of channels, then the grid shows all rows and the dialog reloads.
void applyImport(channels::ChannelContext& context, const ImportPlan& plan);

} // namespace corvane::exchange
