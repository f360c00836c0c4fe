/*
 * Converts the channel list to and from CSV text in two layouts: its own, with one column per
 * dialog field under the English captions, and a generic one built from location, frequency,
 * duplex, offset and tone columns. Export renders each listed channel through cellText or
 * genericRow and csvRecord. Import has two phases: planImport reads the header to pick the layout,
 * turns each row into RowValues and lets an Importer run them through the channel rules on a copy
 * of the model, collecting channels and report lines in an ImportPlan without touching the
 * caller's document. applyImport then copies a usable plan's channels into the document and
 * refreshes any open views.
 */
#include "exchange/channel_csv.h"

#include "channels/channel_value_texts.h"
#include "exchange/csv_text.h"
#include "exchange/exchange_texts.h"
#include "model/frequency.h"
#include "model/memory_image.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/text_trim.h"
#include "model/tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace corvane::exchange {

namespace {

using channels::FieldId;
using channels::ValueKind;
using model::ChannelRecord;
using model::Language;
using model::PackField;

// Every lookup across languages walks this array in order, so a text that means something in both
// languages is read as English.
constexpr Language kLanguages[] = {Language::English, Language::Chinese};
constexpr int kGroup = 1; // this radio has one group: the channel number is the row

// Answers every message at once and counts them: the channel rules' range warning is how an
// import learns that a frequency was clamped.
class CountingPrompts : public model::Prompts
{
public:
    model::MessageAnswer showMessage(const std::string&, model::MessageButtons, model::MessageIcon,
                                     const std::string&) override
    {
        ++count;
        return model::MessageAnswer::Ok;
    }
    // Only ever grows. commitFrequency compares it before and after a single commit instead of
    // resetting it.
    int count = 0;
};

std::string trimmed(std::string_view text)
{
    return std::string(model::trimWhitespace(text));
}

// Lowers ASCII letters only. Bytes outside A to Z, including the UTF-8 bytes of Chinese captions,
// pass unchanged, so Chinese header names must match exactly apart from any Latin letters in them.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

std::string textOf(const model::TextPair& pair, Language language)
{
    return std::string(model::pick(pair, language));
}

// ---- columns and shown values ------------------------------------------------------------------

struct ColumnName
{
    ChannelColumn column;
    std::optional<PackField> packName; // the caption packing refusals use, when there is one
    // The caption used when packName is empty; the entries that have a packing caption leave this
    // pair empty.
    model::TextPair own;
};

// columnCaption indexes this table by the ChannelColumn value, so the entries must stay in the
// enum's order and cover every column.
constexpr ColumnName kColumnNames[kChannelColumnCount] = {
    {ChannelColumn::Channel, PackField::ChannelNumber, {}},
    {ChannelColumn::RxFrequency, PackField::RxFrequency, {}},
    {ChannelColumn::TxFrequency, PackField::TxFrequency, {}},
    {ChannelColumn::Decode, PackField::RxTone, {}},
    {ChannelColumn::Encode, PackField::TxTone, {}},
    {ChannelColumn::TxPower, PackField::TxPower, {}},
    {ChannelColumn::Spacing, PackField::Spacing, {}},
    {ChannelColumn::ScanAdd, std::nullopt, texts::kScanAddCaption},
    {ChannelColumn::BusyLockout, PackField::BusyLockout, {}},
    {ChannelColumn::OptSignal, PackField::OptSignal, {}},
    {ChannelColumn::SpUnmute, std::nullopt, texts::kSpUnmuteCaption},
    {ChannelColumn::PttId, PackField::PttId, {}},
    {ChannelColumn::AutodialMemory, std::nullopt, texts::kAutodialMemoryCaption},
    {ChannelColumn::SignalRelation, PackField::SignalRelation, {}},
    {ChannelColumn::Call1, PackField::Call1, {}},
    {ChannelColumn::Call2, PackField::Call2, {}},
    {ChannelColumn::Reverse, PackField::Reverse, {}},
    {ChannelColumn::TalkAround, PackField::TalkAround, {}},
};

// Messages of the conversions (a stored frequency that is no number) have no one to go to here.
std::string shownFrequency(std::string_view stored, const model::CurrentModel& currentModel)
{
    CountingPrompts quiet;
    return model::frequencyToDisplay(stored, currentModel, quiet);
}

std::string numberOrText(std::string text, int value)
{
    // A value that has no text in its table is shown as its number, e.g. a power value of 7 with
    // no text becomes "7".
    return text.empty() ? model::formatInteger(value) : text;
}

// A tone as the dialog shows it, except a non-list tone whose text is also a list text ("67.0"
// typed as "67"): it gets one more zero, which names the same non-list tone again on import.
std::string exportedTone(std::string_view code, Language language)
{
    std::string text = model::codeToTone(code, language);
    const auto parsed = model::parseToneCode(code);
    // The extra zero is tried only for a code parsed at 0x8000 or above whose dialog text does not
    // turn back into the same code; every other code keeps the dialog text.
    if (parsed && *parsed >= 0x8000 && model::toneToCode(text, language) != code) {
        const std::string longer = text + "0";
        if (model::toneToCode(longer, language) == code) {
            return longer;
        }
    }
    // An empty dialog text falls back to the raw code, so the cell is not left blank.
    return text.empty() ? std::string(code) : text;
}

// Reverse and talk around are shown as the On/Off words for 1 and 0; any other stored value, e.g.
// 2, is written as its number.
std::string checkText(int value, Language language)
{
    if (value == 1) {
        return textOf(texts::kOn, language);
    }
    if (value == 0) {
        return textOf(texts::kOff, language);
    }
    return model::formatInteger(value);
}

// What the dialog shows for a column of a channel; a value outside its table as its number.
std::string cellText(const ChannelRecord& entry, ChannelColumn column, const model::CurrentModel& currentModel,
                     Language language)
{
    using channels::ChannelValueText;
    // A column value outside the cases below reaches the empty return after the switch.
    switch (column) {
    case ChannelColumn::Channel:
        return model::formatInteger(entry.number);
    case ChannelColumn::RxFrequency:
        return shownFrequency(entry.rxFreq.value(), currentModel);
    case ChannelColumn::TxFrequency:
        return shownFrequency(entry.txFreq.value(), currentModel);
    case ChannelColumn::Decode:
        return exportedTone(entry.rxTone.value(), language);
    case ChannelColumn::Encode:
        return exportedTone(entry.txTone.value(), language);
    case ChannelColumn::TxPower:
        return numberOrText(ChannelValueText(entry, ValueKind::TxPower, entry.txPower, language), entry.txPower);
    case ChannelColumn::Spacing:
        return numberOrText(ChannelValueText(entry, ValueKind::Spacing, entry.spacing, language), entry.spacing);
    case ChannelColumn::ScanAdd:
        return numberOrText(ChannelValueText(entry, ValueKind::ScanAdd, entry.scanAdd, language), entry.scanAdd);
    case ChannelColumn::BusyLockout:
        return numberOrText(ChannelValueText(entry, ValueKind::BusyLockout, entry.busyLockout, language),
                            entry.busyLockout);
    case ChannelColumn::OptSignal:
        return numberOrText(ChannelValueText(entry, ValueKind::OptSignal, entry.optSignal, language),
                            entry.optSignal);
    case ChannelColumn::SpUnmute:
        return numberOrText(ChannelValueText(entry, ValueKind::SpUnmute, entry.spUnmute, language), entry.spUnmute);
    case ChannelColumn::PttId:
        return numberOrText(ChannelValueText(entry, ValueKind::PttId, entry.pttId, language), entry.pttId);
    case ChannelColumn::AutodialMemory:
        // Unlike the other list columns, there is no number fallback here, so an empty text stays
        // an empty cell.
        return ChannelValueText(entry, ValueKind::AutodialMemory, entry.autodialMemory, language);
    case ChannelColumn::SignalRelation:
        return numberOrText(ChannelValueText(entry, ValueKind::SignalRelation, entry.signalRelation, language),
                            entry.signalRelation);
    case ChannelColumn::Call1:
        return numberOrText(ChannelValueText(entry, ValueKind::Call, entry.call1, language), entry.call1);
    case ChannelColumn::Call2:
        return numberOrText(ChannelValueText(entry, ValueKind::Call, entry.call2, language), entry.call2);
    case ChannelColumn::Reverse:
        return checkText(entry.reverse, language);
    case ChannelColumn::TalkAround:
        return checkText(entry.talkAround, language);
    }
    return {};
}

// Clamps the stored count to 0..kMaxChannels, so the export loops stay within channel positions
// 1..kMaxChannels even when the count is negative or too large.
int listedCount(const model::ConfigDocument& document)
{
    return std::clamp<int>(document.channelCount, 0, model::kMaxChannels);
}

// ---- frequencies in 10 Hz units ------------------------------------------------------------------

std::optional<long long> frequencyUnits(std::string_view mhzText)
{
    // Text that is not a decimal number gives no value; genericRow then treats a receive frequency
    // that cannot be read as 0.
    const auto mhz = model::parseDecimal(mhzText);
    if (!mhz) {
        return std::nullopt;
    }
    // Multiplies MHz by 100000 to get 10 Hz units and rounds to the nearest one: "145.6125"
    // becomes 14561250 even when the double product lands slightly below it.
    return std::llround(*mhz * 100000.0);
}

std::string unitsText(long long units, int decimals)
{
    // Divides by 100000 to get MHz again, e.g. 600000 units are 6 MHz, and formats the result with
    // `decimals` places.
    return model::formatDecimal(static_cast<double>(units) / 100000.0, 1, decimals);
}

// ---- generic export ------------------------------------------------------------------------------

struct ToneParts
{
    // Stays None for the off code and for a code whose English text is empty.
    enum class Kind { None, Ctcss, Dcs } kind = Kind::None;
    std::string ctcss;  // "88.5"
    std::string dcs;    // "023"
    char polarity = 'N'; // N normal, R reversed
};

// Reads the English text of the code. A five-character text that starts with 'D' and ends in 'N'
// or 'I' is DCS, and its 'I' becomes the generic polarity 'R': "D754I" gives code "754" with
// polarity 'R'. Any other non-empty text is taken as a CTCSS frequency.
ToneParts toneParts(std::string_view code)
{
    ToneParts parts;
    if (code == model::kToneOff) {
        return parts;
    }
    const std::string text = model::codeToTone(code, Language::English);
    if (text.size() == 5 && text.front() == 'D' && (text.back() == 'N' || text.back() == 'I')) {
        parts.kind = ToneParts::Kind::Dcs;
        parts.dcs = text.substr(1, 3);
        parts.polarity = text.back() == 'I' ? 'R' : 'N';
    } else if (!text.empty()) {
        parts.kind = ToneParts::Kind::Ctcss;
        parts.ctcss = text;
    }
    return parts;
}

// These fill the generic tone columns that the row's mode does not use, so those cells are not
// left blank.
constexpr std::string_view kDefaultCtcss = "88.5";
constexpr std::string_view kDefaultDcs = "023";

// Writes one channel as a generic row. The transmit side becomes duplex and offset: an empty
// transmit frequency is "off", an equal one leaves duplex empty with a zero offset, and a
// different one becomes a shift or a split. Example: receive 145.600 and transmit 145.000 give a
// shift of -600000 units, within 10 MHz, so duplex "-" with a 6 MHz offset. A transmit text that
// is not a number also leaves duplex empty.
std::vector<std::string> genericRow(const ChannelRecord& entry, const model::CurrentModel& currentModel)
{
    const std::string rx = shownFrequency(entry.rxFreq.value(), currentModel);
    const std::string tx = shownFrequency(entry.txFreq.value(), currentModel);
    const long long rxUnits = frequencyUnits(rx).value_or(0);
    std::string duplex;
    std::string offset = unitsText(0, 6);
    if (tx.empty()) {
        duplex = "off";
    } else if (const auto txUnits = frequencyUnits(tx); txUnits && *txUnits != rxUnits) {
        // A repeater shift up to 10 MHz as a shift, a wider one as the transmit frequency.
        const long long shift = *txUnits - rxUnits;
        // 10 * 100000 is 10 MHz in 10 Hz units; a shift of exactly 10 MHz is still written as "+"
        // or "-".
        if (std::llabs(shift) <= 10 * 100000LL) {
            duplex = shift > 0 ? "+" : "-";
            offset = unitsText(std::llabs(shift), 6);
        } else {
            duplex = "split";
            offset = unitsText(*txUnits, 6);
        }
    }

    const ToneParts txTone = toneParts(entry.txTone.value());
    const ToneParts rxTone = toneParts(entry.rxTone.value());
    using Kind = ToneParts::Kind;
    std::string mode;
    std::string crossMode = "Tone->Tone";
    std::string rTone(kDefaultCtcss);
    std::string cTone(kDefaultCtcss);
    std::string dcs(kDefaultDcs);
    std::string rxDcs(kDefaultDcs);
    // Transmit polarity first, then receive, e.g. "NR". A side that is not DCS keeps 'N'.
    std::string polarity = std::string(1, txTone.polarity) + rxTone.polarity;
    // Modes are tried in this order: no tones; a CTCSS encode with no decode ("Tone"); the same
    // CTCSS both ways ("TSQL"); the same DCS code both ways ("DTCS", where the two polarities may
    // still differ). Everything else, such as a decode-only tone, is "Cross".
    if (txTone.kind == Kind::None && rxTone.kind == Kind::None) {
        mode = "";
    } else if (txTone.kind == Kind::Ctcss && rxTone.kind == Kind::None) {
        mode = "Tone";
        rTone = txTone.ctcss;
    } else if (txTone.kind == Kind::Ctcss && rxTone.kind == Kind::Ctcss && txTone.ctcss == rxTone.ctcss) {
        mode = "TSQL";
        rTone = cTone = txTone.ctcss;
    } else if (txTone.kind == Kind::Dcs && rxTone.kind == Kind::Dcs && txTone.dcs == rxTone.dcs) {
        mode = "DTCS";
        dcs = rxDcs = txTone.dcs;
    } else {
        mode = "Cross";
        const auto side = [](const ToneParts& p) {
            return p.kind == Kind::Ctcss ? std::string("Tone") : p.kind == Kind::Dcs ? std::string("DTCS") : "";
        };
        // An absent side is an empty word, so DCS encode with no decode gives "DTCS->" and CTCSS
        // decode alone gives "->Tone".
        crossMode = side(txTone) + "->" + side(rxTone);
        if (txTone.kind == Kind::Ctcss) {
            rTone = txTone.ctcss;
        } else if (txTone.kind == Kind::Dcs) {
            dcs = txTone.dcs;
        }
        if (rxTone.kind == Kind::Ctcss) {
            cTone = rxTone.ctcss;
        } else if (rxTone.kind == Kind::Dcs) {
            rxDcs = rxTone.dcs;
        }
    }
    // Positional: each field goes under the header entry at the same index that exportChannels
    // writes from kGenericColumns, so the two lists must agree in order. Spacing 0 is written as
    // "NFM" and a scan-add value of 0 as skip "S", which the import maps back.
    return {
        model::formatInteger(entry.number),
        "",
        unitsText(rxUnits, 6),
        duplex,
        offset,
        mode,
        rTone,
        cTone,
        dcs,
        polarity,
        rxDcs,
        crossMode,
        entry.spacing == 0 ? "NFM" : "FM",
        "5.00",
        entry.scanAdd == 0 ? "S" : "",
        "",
    };
}

// ---- reading the rows ----------------------------------------------------------------------------

// One value of a row: the column it came from, the text the channel rules are given, and the
// file's own text for the report (they differ where a generic value was translated).
struct Cell
{
    std::string column;
    std::string text;
    std::string given;
};

// given starts as a copy of text. Generic translation overwrites given afterwards wherever it
// rewrote the text.
Cell cell(std::string column, std::string text)
{
    // The copy is taken before text is moved into the result.
    std::string given = text;
    return {std::move(column), std::move(text), std::move(given)};
}

// A refusal found while a generic row is translated, before the row has a channel. importRow fills
// in the channel and the stored value once the channel's commits are done.
struct PendingLine
{
    ReportLine line;
    ChannelColumn storedFrom; // the field whose value the line names as kept
};

struct RowValues
{
    // The CSV row number that every report line of this row carries.
    int row = 0;
    std::optional<Cell> number; // Corvane: the channel number; generic: the location
    std::optional<Cell> rx;
    std::optional<Cell> tx; // none: the transmit frequency equals the receive frequency
    Cell decode;
    Cell encode;
    // Indexed by the ChannelColumn value through other(); only columns other than the channel
    // number, frequencies and tones are placed here.
    std::array<std::optional<Cell>, kChannelColumnCount> others; // power .. talk around
    std::vector<PendingLine> refused;                            // refused while translating
};

// Returns the slot itself, so assigning to the result stores the cell in the row.
std::optional<Cell>& other(RowValues& values, ChannelColumn column)
{
    return values.others[static_cast<std::size_t>(column)];
}

struct Header
{
    CsvFormat format = CsvFormat::Corvane;
    std::map<int, ChannelColumn> corvane; // field index -> column
    std::map<std::string, int> generic;   // lower-case name -> field index
    std::vector<std::string> names;       // the header texts as given
    // Non-empty header texts that no column claimed; planImport reports them in a single
    // ColumnsIgnored line.
    std::vector<std::string> ignored;
};

// Compares the trimmed, lower-cased text with each column's caption in both languages. The first
// column in enum order whose caption matches wins.
std::optional<ChannelColumn> corvaneColumnFor(std::string_view text)
{
    const std::string wanted = lower(trimmed(text));
    for (int k = 0; k < kChannelColumnCount; ++k) {
        const auto column = static_cast<ChannelColumn>(k);
        for (const Language language : kLanguages) {
            if (lower(columnCaption(column, language)) == wanted) {
                return column;
            }
        }
    }
    return std::nullopt;
}

// Matched against lower-cased header texts, so "Frequency" and "FREQUENCY" both count. Any other
// generic column, such as "Name", is listed as ignored.
constexpr std::string_view kGenericUsed[] = {"location", "frequency", "duplex", "offset", "tone",
                                             "rtonefreq", "ctonefreq", "dtcscode", "dtcspolarity",
                                             "rxdtcscode", "crossmode", "mode", "skip"};

// Tries the Corvane layout first and falls back to the generic one. A header such as
// "Location,Frequency,Name" matches no two Corvane captions, so it is read as generic and "Name"
// is ignored. Returns nothing when neither layout fits, which planImport reports as NoHeader.
std::optional<Header> readHeader(const CsvRow& row)
{
    Header header;
    for (const std::string& name : row.fields) {
        header.names.push_back(trimmed(name));
    }
    std::set<ChannelColumn> seen;
    for (std::size_t k = 0; k < row.fields.size(); ++k) {
        // insert(...).second is false for a caption seen before, so only the first field of a
        // repeated column is mapped; the later duplicate ends up in the ignored list.
        if (const auto column = corvaneColumnFor(row.fields[k]); column && seen.insert(*column).second) {
            header.corvane[static_cast<int>(k)] = *column;
        }
    }
    // Both the channel number and the receive frequency must be present. A file with only one of
    // them falls through to generic reading.
    if (seen.count(ChannelColumn::Channel) && seen.count(ChannelColumn::RxFrequency)) {
        header.format = CsvFormat::Corvane;
        for (std::size_t k = 0; k < row.fields.size(); ++k) {
            if (!header.corvane.count(static_cast<int>(k)) && !header.names[k].empty()) {
                header.ignored.push_back(header.names[k]);
            }
        }
        return header;
    }
    for (std::size_t k = 0; k < row.fields.size(); ++k) {
        const std::string name = lower(header.names[k]);
        const bool used = std::find(std::begin(kGenericUsed), std::end(kGenericUsed), name) != std::end(kGenericUsed);
        // A repeated generic name keeps its first field, and the later ones are listed as ignored.
        if (used && !header.generic.count(name)) {
            header.generic[name] = static_cast<int>(k);
        } else if (!header.names[k].empty()) {
            header.ignored.push_back(header.names[k]);
        }
    }
    // Without a frequency column no row could give a channel, so the header is refused outright.
    if (!header.generic.count("frequency")) {
        return std::nullopt;
    }
    header.format = CsvFormat::Generic;
    return header;
}

// A negative or out-of-range index gives an empty string, so a row shorter than the header reads
// as blank cells instead of failing.
std::string fieldAt(const CsvRow& row, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < row.fields.size()
               ? trimmed(row.fields[static_cast<std::size_t>(index)])
               : std::string();
}

// The tone cells start as empty text under the English captions, so a file without tone columns
// reaches commitTones with empty text, which checkTone takes as no tone. number is always set
// here, because readHeader picks this layout only when the channel column was found, and
// corvaneNumber relies on that.
RowValues corvaneRow(const CsvRow& row, const Header& header)
{
    RowValues values;
    values.row = static_cast<int>(row.number);
    values.decode = cell(columnCaption(ChannelColumn::Decode, Language::English), "");
    values.encode = cell(columnCaption(ChannelColumn::Encode, Language::English), "");
    for (const auto& [index, column] : header.corvane) {
        Cell c = cell(header.names[static_cast<std::size_t>(index)], fieldAt(row, index));
        switch (column) {
        case ChannelColumn::Channel:
            values.number = c;
            break;
        case ChannelColumn::RxFrequency:
            values.rx = c;
            break;
        case ChannelColumn::TxFrequency:
            values.tx = c;
            break;
        case ChannelColumn::Decode:
            values.decode = c;
            break;
        case ChannelColumn::Encode:
            values.encode = c;
            break;
        default:
            // A blank cell in another column is not stored, so the commit for that field is
            // skipped and the channel keeps the value the rules gave it.
            if (!c.text.empty()) {
                other(values, column) = c;
            }
            break;
        }
    }
    return values;
}

// ---- generic rows --------------------------------------------------------------------------------

class GenericRow
{
public:
    // Holds references to the row and the header, so it must not outlive them; genericRow uses it
    // only within one call.
    GenericRow(const CsvRow& row, const Header& header) : m_row(row), m_header(header) {}

    // The value of a generic column; none when the file has no such column.
    std::optional<std::string> value(std::string_view name) const
    {
        const auto at = m_header.generic.find(std::string(name));
        if (at == m_header.generic.end()) {
            return std::nullopt;
        }
        return fieldAt(m_row, at->second);
    }
    std::string text(std::string_view name) const { return value(name).value_or(""); }
    // The file's own spelling of the column, for report lines, or the lower-case name itself when
    // the file has no such column.
    std::string header(std::string_view name) const
    {
        const auto at = m_header.generic.find(std::string(name));
        return at == m_header.generic.end() ? std::string(name) : m_header.names[static_cast<std::size_t>(at->second)];
    }

private:
    const CsvRow& m_row;
    const Header& m_header;
};

// channel and stored are left empty here; importRow fills both after the row's commits.
PendingLine refusal(const RowValues& values, std::string column, std::string given, ChannelColumn storedFrom)
{
    ReportLine line;
    line.kind = ReportKind::ValueRefused;
    line.row = values.row;
    line.column = std::move(column);
    line.given = std::move(given);
    return {line, storedFrom};
}

// A CTCSS frequency of a generic file as the tone text ("88.50" and "88.5" both name 88.5 Hz).
std::string ctcssText(const std::string& given)
{
    // Parses and rewrites with one decimal place, so "88.50" and "88.5" both give "88.5". Text
    // that is not a number is passed on unchanged for checkTone to refuse.
    if (const auto hz = model::parseDecimal(given)) {
        return model::formatDecimal(*hz, 1, 1);
    }
    return given;
}

// Pads a one- or two-digit code with zeros and adds the prefix and polarity letter: "23" with 'R'
// gives "D023I". Longer or non-digit codes are kept as given, and checkTone decides whether they
// name a listed code.
std::string dcsText(const std::string& given, char polarity)
{
    std::string code = given;
    if (!code.empty() && code.size() < 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        code.insert(0, 3 - code.size(), '0');
    }
    return "D" + code + (polarity == 'R' ? "I" : "N");
}

RowValues genericRow(const CsvRow& row, const Header& header)
{
    const GenericRow g(row, header);
    RowValues values;
    values.row = static_cast<int>(row.number);
    if (const auto location = g.value("location")) {
        values.number = cell(g.header("location"), *location);
    }
    values.rx = cell(g.header("frequency"), g.text("frequency"));
    const std::string txCaption = columnCaption(ChannelColumn::TxFrequency, Language::English);

    // Transmit frequency from the shift.
    const std::string duplex = lower(g.text("duplex"));
    const std::string offsetText = g.text("offset");
    const auto rxUnits = frequencyUnits(values.rx->text);
    const auto offsetUnits = frequencyUnits(offsetText);
    if (duplex == "off") {
        values.tx = cell(txCaption, "");
        // The report shows the duplex text the file gave, since the cell's own text is empty.
        values.tx->given = g.text("duplex");
    } else if (duplex == "+" || duplex == "-" || duplex == "split") {
        // When the offset cannot be read, tx stays unset, so the channel gets the receive
        // frequency, and the refusal later names the stored transmit frequency.
        if (!offsetUnits) {
            values.refused.push_back(refusal(values, g.header("offset"), offsetText, ChannelColumn::TxFrequency));
        } else if (duplex == "split") {
            values.tx = cell(g.header("offset"), offsetText);
        } else if (rxUnits) {
            // Example: receive 145.600 (14560000 units), offset 0.600 and duplex "-" give
            // 14500000, written as 145 MHz with five decimals. When the receive text is not a
            // number, tx stays unset; importRow then drops the row as NotAFrequency anyway.
            const long long tx = *rxUnits + (duplex == "+" ? *offsetUnits : -*offsetUnits);
            values.tx = cell(txCaption, unitsText(tx, 5));
        }
    } else if (!duplex.empty()) {
        values.refused.push_back(refusal(values, g.header("duplex"), g.text("duplex"), ChannelColumn::TxFrequency));
    }

    // Tones.
    std::string polarity = g.text("dtcspolarity");
    for (char& c : polarity) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (polarity.empty()) {
        polarity = "NN";
    } else if (polarity.size() != 2 || (polarity[0] != 'N' && polarity[0] != 'R') ||
               (polarity[1] != 'N' && polarity[1] != 'R')) {
        values.refused.push_back(refusal(values, g.header("dtcspolarity"), g.text("dtcspolarity"),
                                         ChannelColumn::Encode));
        polarity = "NN";
    }
    // Both tones start as the English off text, so an empty or absent tone mode clears both
    // directions.
    const std::string none(model::pick(model::kToneOffText, Language::English));
    values.decode = cell(columnCaption(ChannelColumn::Decode, Language::English), none);
    values.encode = cell(columnCaption(ChannelColumn::Encode, Language::English), none);
    // given keeps the file's raw text, so a report shows "88.50" and not the rewritten "88.5".
    const auto ctcss = [&](std::string_view column) {
        Cell c = cell(g.header(column), ctcssText(g.text(column)));
        c.given = g.text(column);
        return c;
    };
    const auto dcs = [&](std::string_view column, char pol) {
        Cell c = cell(g.header(column), dcsText(g.text(column), pol));
        c.given = g.text(column);
        return c;
    };
    // "Tone" sets only the encode tone from rtonefreq. "TSQL" sets both from ctonefreq. "DTCS"
    // sets both from dtcscode with the encode and decode polarities. The mode is matched without
    // regard to case.
    const std::string mode = lower(g.text("tone"));
    if (mode == "tone") {
        values.encode = ctcss("rtonefreq");
    } else if (mode == "tsql") {
        values.encode = values.decode = ctcss("ctonefreq");
    } else if (mode == "dtcs") {
        values.encode = dcs("dtcscode", polarity[0]);
        values.decode = dcs("dtcscode", polarity[1]);
    } else if (mode == "cross") {
        // An absent crossmode column counts as "Tone->Tone". A present but empty one has no arrow
        // and is refused, leaving both tones off.
        const std::string cross = lower(g.value("crossmode").value_or("Tone->Tone"));
        const auto arrow = cross.find("->");
        const std::string from = arrow == std::string::npos ? cross : cross.substr(0, arrow);
        const std::string to = arrow == std::string::npos ? "" : cross.substr(arrow + 2);
        // An empty side is allowed and leaves that direction off, so "DTCS->" sets only the encode
        // code.
        const auto known = [](const std::string& side) { return side.empty() || side == "tone" || side == "dtcs"; };
        if (arrow == std::string::npos || !known(from) || !known(to)) {
            values.refused.push_back(
                refusal(values, g.header("crossmode"), g.text("crossmode"), ChannelColumn::Encode));
        } else {
            if (from == "tone") {
                values.encode = ctcss("rtonefreq");
            } else if (from == "dtcs") {
                values.encode = dcs("dtcscode", polarity[0]);
            }
            if (to == "tone") {
                values.decode = ctcss("ctonefreq");
            } else if (to == "dtcs") {
                // Uses rxdtcscode for the decode code when the file has that column, and dtcscode
                // otherwise.
                values.decode = dcs(g.value("rxdtcscode") ? "rxdtcscode" : "dtcscode", polarity[1]);
            }
        }
    } else if (!mode.empty()) {
        values.refused.push_back(refusal(values, g.header("tone"), g.text("tone"), ChannelColumn::Encode));
    }

    // Mode and skip.
    const std::string spacing = lower(g.text("mode"));
    // Index 1 is taken for "FM" and 0 for "NFM", matching export, which writes NFM for spacing 0.
    // The English text is stored so commitListCell can look it up.
    if (spacing == "fm" || spacing == "nfm") {
        Cell c = cell(g.header("mode"),
                      std::string(model::pick(channels::kSpacingTexts[spacing == "fm" ? 1 : 0], Language::English)));
        c.given = g.text("mode");
        other(values, ChannelColumn::Spacing) = c;
    } else if (!spacing.empty()) {
        values.refused.push_back(refusal(values, g.header("mode"), g.text("mode"), ChannelColumn::Spacing));
    }
    // An empty skip means the channel is scanned (index 1) and "S" means it is skipped (index 0),
    // the reverse of export's mapping. When the file has no skip column, the field is left alone.
    if (const auto skip = g.value("skip")) {
        const std::string s = lower(*skip);
        if (s.empty() || s == "s") {
            Cell c = cell(g.header("skip"),
                          std::string(model::pick(channels::kScanAddTexts[s.empty() ? 1 : 0], Language::English)));
            c.given = *skip;
            other(values, ChannelColumn::ScanAdd) = c;
        } else {
            values.refused.push_back(refusal(values, g.header("skip"), *skip, ChannelColumn::ScanAdd));
        }
    }
    return values;
}

// ---- running a row through the channel rules -------------------------------------------------------

class Importer
{
public:
    // Works on a copy of the state, so the caller's document is not touched until applyImport. The
    // count starts at 0, so the channels of the result are only those the rows commit. Range
    // warnings are switched on so they reach m_prompts, where commitFrequency counts them.
    Importer(const model::ModelState& state, ImportPlan& plan)
        : m_work(state), m_context{m_work, m_language, m_prompts, m_clipboard, m_noViews}, m_plan(plan)
    {
        m_work.document.channelCount = 0;
        m_work.suppressRangeWarnings = false;
    }

    // Runs one row through the channel rules in a fixed order: receive frequency, transmit
    // frequency, tones, then the other fields. Tones come before the squelch-unmute field because
    // commitSpUnmute reads the channel's receive tone. A row without a usable receive frequency or
    // channel number is dropped with one report line and commits nothing.
    void importRow(RowValues& values, CsvFormat format)
    {
        if (!values.rx || values.rx->text.empty()) {
            const std::string column = values.rx ? values.rx->column : "";
            add({ReportKind::NoFrequency, values.row, 0, column, "", {}, {}, 0});
            return;
        }
        if (!model::parseDecimal(values.rx->text)) {
            add({ReportKind::NotAFrequency, values.row, 0, values.rx->column, values.rx->given, {}, {}, 0});
            return;
        }
        const auto number = format == CsvFormat::Corvane ? corvaneNumber(values) : genericNumber(values);
        if (!number) {
            return;
        }
        // The row is recorded before any commit, so a later row that names the same number is
        // caught as a duplicate.
        m_firstRow[*number] = values.row;
        m_row = values.row;
        m_channel = *number;

        commitFrequency(FieldId::RxFreq, *values.rx);
        if (!values.tx) {
            values.tx = *values.rx; // the one frequency given serves both directions
        }
        // An empty text, as from duplex "off", clears the transmit frequency. A non-number is
        // refused, and the field keeps whatever the rules gave it.
        if (values.tx->text.empty()) {
            commitText(FieldId::TxFreq, "");
        } else if (model::parseDecimal(values.tx->text)) {
            commitFrequency(FieldId::TxFreq, *values.tx);
        } else {
            refuse(*values.tx, ChannelColumn::TxFrequency);
        }
        commitTones(values.decode, values.encode);

        commitListCell(other(values, ChannelColumn::OptSignal), ChannelColumn::OptSignal, channels::kOptSignalTexts,
                       FieldId::OptSignal);
        commitSpUnmute(other(values, ChannelColumn::SpUnmute));
        commitBusyLockout(other(values, ChannelColumn::BusyLockout));
        commitListCell(other(values, ChannelColumn::TxPower), ChannelColumn::TxPower, channels::kTxPowerTexts,
                       FieldId::TxPower);
        commitListCell(other(values, ChannelColumn::Spacing), ChannelColumn::Spacing, channels::kSpacingTexts,
                       FieldId::Spacing);
        commitListCell(other(values, ChannelColumn::ScanAdd), ChannelColumn::ScanAdd, channels::kScanAddTexts,
                       FieldId::ScanAdd);
        commitListCell(other(values, ChannelColumn::PttId), ChannelColumn::PttId, channels::kPttIdTexts,
                       FieldId::PttId);
        commitAutodial(other(values, ChannelColumn::AutodialMemory));
        commitPosition(other(values, ChannelColumn::SignalRelation), ChannelColumn::SignalRelation,
                       FieldId::SignalRelation, [](const std::string& text, Language language) -> std::optional<int> {
                           return channels::valueForText(channels::kSignalRelationTexts, text, language);
                       });
        for (const auto& [column, field] : {std::pair{ChannelColumn::Call1, FieldId::Call1},
                                            std::pair{ChannelColumn::Call2, FieldId::Call2}}) {
            commitPosition(other(values, column), column, field, [](const std::string& text, Language language) {
                return callPosition(text, language);
            });
        }
        for (const auto& [column, field] : {std::pair{ChannelColumn::Reverse, FieldId::Reverse},
                                            std::pair{ChannelColumn::TalkAround, FieldId::TalkAround}}) {
            commitPosition(other(values, column), column, field, [](const std::string& text, Language language) {
                return tickValue(text, language);
            });
        }
        // Refusals from generic translation are reported last, so the stored value they name is
        // the field's final value after every commit of the row.
        for (PendingLine& pending : values.refused) {
            pending.line.channel = m_channel;
            pending.line.stored = {storedValue(pending.storedFrom)};
            report(std::move(pending.line));
        }
    }

    const model::ConfigDocument& document() const { return m_work.document; }

private:
    // Accepts 1..kMaxChannels only. A number given by an earlier row is reported with that row,
    // and the later row is dropped, so the first row wins.
    std::optional<int> corvaneNumber(const RowValues& values)
    {
        const Cell& c = *values.number;
        const auto parsed = model::parseInteger(c.text);
        if (!parsed || *parsed < 1 || *parsed > model::kMaxChannels) {
            add({ReportKind::NotAChannel, values.row, 0, c.column, c.given, {}, {}, 0});
            return std::nullopt;
        }
        const int number = static_cast<int>(*parsed);
        if (const auto earlier = m_firstRow.find(number); earlier != m_firstRow.end()) {
            add({ReportKind::ChannelTwice, values.row, number, c.column, c.given, {}, {}, earlier->second});
            return std::nullopt;
        }
        return number;
    }

    // A location names the channel when it is a free channel number; any other row takes the
    // lowest free number, so files counted from 0 or with gaps still fill channels in order.
    std::optional<int> genericNumber(const RowValues& values)
    {
        if (values.number) {
            if (const auto parsed = model::parseInteger(values.number->text);
                parsed && *parsed >= 1 && *parsed <= model::kMaxChannels && !m_firstRow.count(static_cast<int>(*parsed))) {
                return static_cast<int>(*parsed);
            }
        }
        for (int number = 1; number <= model::kMaxChannels; ++number) {
            if (!m_firstRow.count(number)) {
                return number;
            }
        }
        // Reached only when every number from 1 to kMaxChannels is already taken.
        add({ReportKind::NoChannelLeft, values.row, 0, "", "", {}, {}, 0});
        return std::nullopt;
    }

    // Appends without merging; used for row-level lines that have no stored value.
    void add(ReportLine line) { m_plan.lines.push_back(std::move(line)); }

    // The record of the channel being imported. FindChannel turns the channel number into a
    // position, and position 1 is the fallback when it finds none.
    ChannelRecord& entry()
    {
        return model::channelAt(m_work.document, channels::FindChannel(m_work.document, m_channel).value_or(1));
    }

    // Keeps the text in both languages, so the report can be rendered in either language later
    // without the channel at hand.
    StoredValue storedValue(ChannelColumn column)
    {
        return {column, cellText(entry(), column, m_work.currentModel, Language::English),
                cellText(entry(), column, m_work.currentModel, Language::Chinese)};
    }

    // A line for the same value of the file as the line before adds its field to that line.
    void report(ReportLine line)
    {
        // Example: a DCS code that names no listed code makes both the decode and the encode cell
        // come from the same dtcscode text, so the two refusals merge into one line listing the
        // decode and then the encode stored value.
        if (!m_plan.lines.empty()) {
            ReportLine& last = m_plan.lines.back();
            if (last.kind == line.kind && last.row == line.row && last.column == line.column &&
                last.given == line.given) {
                last.stored.insert(last.stored.end(), line.stored.begin(), line.stored.end());
                return;
            }
        }
        m_plan.lines.push_back(std::move(line));
    }

    void fieldLine(ReportKind kind, const Cell& c, ChannelColumn storedFrom)
    {
        ReportLine line;
        line.kind = kind;
        line.row = m_row;
        line.channel = m_channel;
        line.column = c.column;
        line.given = c.given;
        line.stored = {storedValue(storedFrom)};
        report(std::move(line));
    }

    void refuse(const Cell& c, ChannelColumn storedFrom) { fieldLine(ReportKind::ValueRefused, c, storedFrom); }
    void clamped(const Cell& c, ChannelColumn storedFrom) { fieldLine(ReportKind::Clamped, c, storedFrom); }

    // The context reads m_language to interpret the text, so it is set before every commit.
    void commitText(FieldId field, const std::string& text, Language language = Language::English)
    {
        m_language = language;
        channels::CommitChannelValue(m_context, kGroup, m_channel, field, text, false);
    }

    void commitNumber(FieldId field, int value)
    {
        m_language = Language::English;
        channels::CommitChannelValue(m_context, kGroup, m_channel, field, value, false);
    }

    // Any message shown during the commit is taken as the rules' range warning, and the value is
    // reported as clamped with whatever the field now holds.
    void commitFrequency(FieldId field, const Cell& c)
    {
        const int warningsBefore = m_prompts.count;
        commitText(field, c.text);
        if (m_prompts.count != warningsBefore) {
            clamped(c, field == FieldId::RxFreq ? ChannelColumn::RxFrequency : ChannelColumn::TxFrequency);
        }
    }

    enum class ToneCheck { Tone, OutOfRange, NotATone };

    // Whether a tone text names a tone: the off text, a DCS code of the list, or a number (one
    // below 50 Hz or above 260 Hz is pulled to the first or last list tone by the rules).
    static ToneCheck checkTone(std::string& text, Language& language)
    {
        // Normalises text in place as well. Empty becomes the English off text. An off text in
        // either language keeps that language. A five-character text starting with D or d is
        // upper-cased and must name a listed code ending in N or I, so "d023n" becomes "D023N";
        // any other such text is not a tone and is not tried as a number. A number is committed
        // even when out of range and is only reported as clamped.
        language = Language::English;
        if (text.empty()) {
            text = std::string(model::pick(model::kToneOffText, Language::English));
            return ToneCheck::Tone;
        }
        for (const Language l : kLanguages) {
            if (text == model::pick(model::kToneOffText, l)) {
                language = l;
                return ToneCheck::Tone;
            }
        }
        if (text.size() == 5 && (text.front() == 'D' || text.front() == 'd')) {
            std::string upper = text;
            for (char& ch : upper) {
                ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
            }
            const std::string code = upper.substr(1, 3);
            const bool listed = std::find(model::kDcsCodes.begin(), model::kDcsCodes.end(), code) != model::kDcsCodes.end();
            if (listed && (upper.back() == 'N' || upper.back() == 'I')) {
                text = upper;
                return ToneCheck::Tone;
            }
            return ToneCheck::NotATone;
        }
        if (const auto hz = model::parseDecimal(text)) {
            return *hz < 50.0 || *hz > 260.0 ? ToneCheck::OutOfRange : ToneCheck::Tone;
        }
        return ToneCheck::NotATone;
    }

    // Decode, encode, then decode again: the rules give a first tone on a toneless channel to
    // both directions, and the second decode takes that back where the file says otherwise.
    void commitTones(const Cell& decode, const Cell& encode)
    {
        struct Side
        {
            const Cell& cell;
            FieldId field;
            ChannelColumn column;
            std::string text;
            Language language = Language::English;
            ToneCheck check = ToneCheck::Tone;
        };
        Side sides[] = {{decode, FieldId::RxTone, ChannelColumn::Decode, decode.text},
                        {encode, FieldId::TxTone, ChannelColumn::Encode, encode.text}};
        // A text that is not a tone is replaced by the off text, so that direction gets no tone,
        // and it is refused after the commits.
        for (Side& side : sides) {
            side.check = checkTone(side.text, side.language);
            if (side.check == ToneCheck::NotATone) {
                side.text = std::string(model::pick(model::kToneOffText, Language::English));
                side.language = Language::English;
            }
        }
        commitText(sides[0].field, sides[0].text, sides[0].language);
        commitText(sides[1].field, sides[1].text, sides[1].language);
        commitText(sides[0].field, sides[0].text, sides[0].language);
        // Reports come after all three commits, so each stored value is that direction's final
        // tone.
        for (const Side& side : sides) {
            if (side.check == ToneCheck::NotATone) {
                refuse(side.cell, side.column);
            } else if (side.check == ToneCheck::OutOfRange) {
                clamped(side.cell, side.column);
            }
        }
    }

    // Tries English, then Chinese, and commits the text in the language whose table knows it. Text
    // neither table knows is refused, and the field keeps the value the rules gave it.
    template <std::size_t N>
    void commitListCell(const std::optional<Cell>& c, ChannelColumn column, const channels::ValueTable<N>& table,
                        FieldId field)
    {
        if (!c) {
            return;
        }
        for (const Language language : kLanguages) {
            if (channels::valueForText(table, c->text, language)) {
                commitText(field, c->text, language);
                return;
            }
        }
        refuse(*c, column);
    }

    void commitSpUnmute(const std::optional<Cell>& c)
    {
        if (!c) {
            return;
        }
        // Either word set names the condition; the channel's own tone state picks the words.
        for (const Language language : kLanguages) {
            for (const bool withTone : {false, true}) {
                // Tries both word sets in both languages, then stores the matched value using the
                // English words of the set that fits the channel's current receive tone.
                if (const auto value = channels::valueForText(channels::spUnmuteTexts(withTone), c->text, language)) {
                    const bool hasTone = channels::hasReceiveTone(entry());
                    commitText(FieldId::SpUnmute,
                               std::string(model::pick(channels::spUnmuteTexts(hasTone), *value, Language::English)));
                    return;
                }
            }
        }
        refuse(*c, ChannelColumn::SpUnmute);
    }

    void commitBusyLockout(const std::optional<Cell>& c)
    {
        if (!c) {
            return;
        }
        for (const Language language : kLanguages) {
            // "Option Signalling" is shown for a stored value but cannot be chosen.
            if (const auto value = channels::valueForText(channels::kBusyLockoutTexts, c->text, language);
                value && *value <= 2) {
                commitText(FieldId::BusyLockout, c->text, language);
                return;
            }
        }
        refuse(*c, ChannelColumn::BusyLockout);
    }

    void commitAutodial(const std::optional<Cell>& c)
    {
        if (!c) {
            return;
        }
        const auto value = model::parseInteger(c->text);
        // Accepts 1..kAutodialMemoryCount and commits the number rewritten, so "03" is stored as
        // "3".
        if (value && *value >= 1 && *value <= channels::kAutodialMemoryCount) {
            commitText(FieldId::AutodialMemory, model::formatInteger(*value));
            return;
        }
        refuse(*c, ChannelColumn::AutodialMemory);
    }

    // read maps the cell text to a position in English, then in Chinese. The first match is
    // committed as a number; no match refuses the cell.
    template <class Read>
    void commitPosition(const std::optional<Cell>& c, ChannelColumn column, FieldId field, Read read)
    {
        if (!c) {
            return;
        }
        for (const Language language : kLanguages) {
            if (const auto value = read(c->text, language)) {
                commitNumber(field, *value);
                return;
            }
        }
        refuse(*c, column);
    }

    static std::optional<int> callPosition(const std::string& text, Language language)
    {
        // Checks positions 0 through kCallCount inclusive, comparing the whole text exactly.
        for (int position = 0; position <= channels::kCallCount; ++position) {
            if (channels::callText(position, language) == text) {
                return position;
            }
        }
        return std::nullopt;
    }

    static std::optional<int> tickValue(const std::string& text, Language language)
    {
        // Accepts the On/Off words of either language and also "1" and "0", the values checkText
        // writes for anything that is neither word.
        if (text == model::pick(texts::kOn, language) || text == "1") {
            return 1;
        }
        if (text == model::pick(texts::kOff, language) || text == "0") {
            return 0;
        }
        return std::nullopt;
    }

    model::ModelState m_work;
    Language m_language = Language::English;
    CountingPrompts m_prompts;
    channels::ChannelClipboard m_clipboard;
    channels::ChannelObserver m_noViews;
    // Declared after m_work, m_language, m_prompts, m_clipboard and m_noViews, which the
    // constructor passes to it. Members are built in declaration order, so moving this line above
    // them would hand it members not yet built.
    channels::ChannelContext m_context;
    ImportPlan& m_plan;
    std::map<int, int> m_firstRow; // channel number -> the row that gave it
    // The row and channel being imported; fieldLine stamps them on every field-level report line.
    int m_row = 0;
    int m_channel = 0;
};

std::string storedText(const std::vector<StoredValue>& stored, const std::string& column, Language language)
{
    // A single stored value of the line's own column (matched by caption in either language) is
    // shown bare. Otherwise each value is prefixed by its column caption and joined with a comma,
    // a full-width one in Chinese, e.g. "<Decode caption> D023N, <Encode caption> D023N".
    if (stored.size() == 1) {
        const std::string caption = columnCaption(stored.front().field, language);
        if (caption == column || columnCaption(stored.front().field, Language::English) == column) {
            return language == Language::Chinese ? stored.front().chinese : stored.front().value;
        }
    }
    std::string out;
    for (const StoredValue& s : stored) {
        out += (out.empty() ? "" : language == Language::Chinese ? "，" : ", ") + columnCaption(s.field, language) + " " +
               (language == Language::Chinese ? s.chinese : s.value);
    }
    return out;
}

// Joins the names with ", "; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

} // namespace

// A column with a packing caption uses the same words the packing refusals use. The others use
// their own caption pair.
std::string columnCaption(ChannelColumn column, Language language)
{
    const ColumnName& name = kColumnNames[static_cast<std::size_t>(column)];
    if (name.packName) {
        return std::string(model::packFieldName(*name.packName, language));
    }
    return textOf(name.own, language);
}

// Frequencies are shown through a default-constructed CurrentModel. Tones go through the dialog's
// own tone text, not exportedTone, so no extra zero is added.
std::string channelCellText(const ChannelRecord& entry, ChannelColumn column, Language language)
{
    const model::CurrentModel anyModel;
    if (column == ChannelColumn::Decode || column == ChannelColumn::Encode) {
        const auto& code = column == ChannelColumn::Decode ? entry.rxTone : entry.txTone;
        return channels::ChannelValueText(entry, ValueKind::Tone, code.value(), language);
    }
    return cellText(entry, column, anyModel, language);
}

// The Corvane layout writes English captions, which corvaneColumnFor matches on import, and then
// one row per listed channel position from 1 to listedCount. The generic layout writes its fixed
// header followed by one genericRow per channel.
std::string exportChannels(const model::ModelState& state, CsvFormat format)
{
    const model::ConfigDocument& document = state.document;
    std::string out;
    if (format == CsvFormat::Generic) {
        out += csvRecord(std::vector<std::string>(std::begin(kGenericColumns), std::end(kGenericColumns)));
        for (int position = 1; position <= listedCount(document); ++position) {
            out += csvRecord(genericRow(model::channelAt(document, position), state.currentModel));
        }
        return out;
    }
    std::vector<std::string> header;
    for (int k = 0; k < kChannelColumnCount; ++k) {
        header.push_back(columnCaption(static_cast<ChannelColumn>(k), Language::English));
    }
    out += csvRecord(header);
    for (int position = 1; position <= listedCount(document); ++position) {
        const ChannelRecord& entry = model::channelAt(document, position);
        std::vector<std::string> fields;
        for (int k = 0; k < kChannelColumnCount; ++k) {
            fields.push_back(cellText(entry, static_cast<ChannelColumn>(k), state.currentModel, Language::English));
        }
        out += csvRecord(fields);
    }
    return out;
}

bool ImportPlan::hasWarnings() const
{
    // True when any line is a warning; an empty plan has none.
    return std::any_of(lines.begin(), lines.end(), [](const ReportLine& line) { return line.isWarning(); });
}

std::string reportLineText(const ReportLine& line, Language language)
{
    // The six values are row, channel, column, given text, stored text and a last value that is
    // empty; the two cases below that need it overwrite the last one.
    texts::Values v{model::formatInteger(line.row), model::formatInteger(line.channel), line.column, line.given,
                    storedText(line.stored, line.column, language), ""};
    switch (line.kind) {
    case ReportKind::Clamped:
        return texts::fill(model::pick(texts::kClamped, language), v);
    case ReportKind::ValueRefused:
        return texts::fill(model::pick(texts::kValueRefused, language), v);
    case ReportKind::NoFrequency:
        return texts::fill(model::pick(texts::kNoFrequency, language), v);
    case ReportKind::NotAFrequency:
        return texts::fill(model::pick(texts::kNotAFrequency, language), v);
    case ReportKind::NotAChannel:
        return texts::fill(model::pick(texts::kNotAChannel, language), v);
    case ReportKind::ChannelTwice:
        // Fills the last value with the row that first gave the channel.
        v.v = model::formatInteger(line.earlierRow);
        return texts::fill(model::pick(texts::kChannelTwice, language), v);
    case ReportKind::NoChannelLeft:
        return texts::fill(model::pick(texts::kNoChannelLeft, language), v);
    case ReportKind::ColumnsIgnored:
        // Lists the ignored names and their count, and picks the one-column text when exactly one
        // column was ignored.
        v.v = joined(line.ignoredColumns);
        v.n = model::formatInteger(static_cast<std::int64_t>(line.ignoredColumns.size()));
        return texts::fill(model::pick(line.ignoredColumns.size() == 1 ? texts::kOneColumnIgnored
                                                                         : texts::kColumnsIgnored,
                                       language),
                           v);
    }
    return {};
}

std::string failureText(const ImportPlan& plan, Language language)
{
    // Only the unterminated quote carries a row number. The other failures have fixed texts, and
    // None gives an empty string.
    switch (plan.failure) {
    case ImportFailure::None:
        return {};
    case ImportFailure::UnterminatedQuote:
        return texts::fill(model::pick(texts::kUnterminatedQuote, language),
                           {model::formatInteger(plan.failureRow), "", "", "", "", ""});
    case ImportFailure::NoHeader:
        return textOf(texts::kNoHeader, language);
    case ImportFailure::NoChannelRows:
        return textOf(texts::kNoChannelRows, language);
    }
    return {};
}

std::string summaryText(const ImportPlan& plan, Language language)
{
    // Only the fourth and sixth values are filled: rows read, not counting the header, and the
    // channels the plan ends with.
    return texts::fill(model::pick(texts::kImportSummary, language),
                       {"", "", "", model::formatInteger(plan.rowsRead), "", model::formatInteger(plan.channelCount)});
}

// Failures are checked in order: an unterminated quote, no rows at all, a header neither layout
// fits, and then no rows after the header. The ignored-columns line is added before that last
// check, so a header-only file still lists them. Each data row is read in the layout the header
// chose and imported in file order; the channels are copied out of the importer's working copy at
// the end.
ImportPlan planImport(const model::ModelState& state, std::string_view csv)
{
    ImportPlan plan;
    const CsvReadResult read = readCsv(csv);
    if (read.unterminatedQuoteRow) {
        plan.failure = ImportFailure::UnterminatedQuote;
        plan.failureRow = static_cast<int>(*read.unterminatedQuoteRow);
        return plan;
    }
    if (read.rows.empty()) {
        plan.failure = ImportFailure::NoHeader;
        return plan;
    }
    const auto header = readHeader(read.rows.front());
    if (!header) {
        plan.failure = ImportFailure::NoHeader;
        return plan;
    }
    plan.format = header->format;
    if (!header->ignored.empty()) {
        ReportLine line;
        line.kind = ReportKind::ColumnsIgnored;
        line.row = static_cast<int>(read.rows.front().number);
        line.ignoredColumns = header->ignored;
        plan.lines.push_back(std::move(line));
    }
    // The header row is not counted as a row read.
    plan.rowsRead = static_cast<int>(read.rows.size()) - 1;
    if (plan.rowsRead == 0) {
        plan.failure = ImportFailure::NoChannelRows;
        return plan;
    }
    Importer importer(state, plan);
    for (std::size_t k = 1; k < read.rows.size(); ++k) {
        RowValues values = header->format == CsvFormat::Corvane ? corvaneRow(read.rows[k], *header)
                                                                : genericRow(read.rows[k], *header);
        importer.importRow(values, header->format);
    }
    plan.channelCount = importer.document().channelCount;
    plan.channels = importer.document().channels;
    return plan;
}

void applyImport(channels::ChannelContext& context, const ImportPlan& plan)
{
    // A plan that plan.usable() rejects changes nothing.
    if (!plan.usable()) {
        return;
    }
    model::ConfigDocument& document = context.model.document;
    // The count and the channel list are replaced wholesale, and the scan channels are revalidated
    // against the new list before any view is refreshed.
    document.channelCount = plan.channelCount;
    document.channels = plan.channels;
    channels::RevalidateScanChannels(context);
    // Views are refreshed only when open; the grid shows all rows again and the dialog is
    // reloaded.
    if (context.observer.channelGridOpen()) {
        context.observer.showAllGridRows();
    }
    if (context.observer.channelDialogOpen()) {
        context.observer.reloadChannelDialog();
    }
}

} // namespace corvane::exchange
