#pragma once
// The rules of the DTMF window (FrmDTMF): its texts, the items of its drop-downs, which item a
// stored value shows, which value a chosen item stores, how the code boxes, "Self ID" and the
// sixteen autodial memories are shown and committed. Free of Qt: the window fills and commits
// through these functions and the printed report's DTMF section calls the same ones, so paper and
// screen always agree.
//
// Stored DTMF digits keep "*" as "E" and "#" as "F" (model/dtmf_digits.h); the shown forms here
// are always the converted ones.

#include "model/records.h"
#include "model/text_pair.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::features::dtmf {

inline constexpr model::TextPair kTitle{"DTMF", "DTMF(双音多频)"};
inline constexpr int kHelpContext = 3600;

enum class Page { Encode, Decode, Autodial };

inline constexpr model::TextPair kEncodePage{"Encode", "编码"};
inline constexpr model::TextPair kDecodePage{"Decode", "解码"};
inline constexpr model::TextPair kAutodialPage{"Autodial Memory", "自动拨号存储器"};

// The controls of the Encode and Decode pages.
enum class Control {
    // Encode
    Speed,           // dtmfSpeed, list index
    FirstDigitTime,  // firstDigitTime, list index
    FirstDigitDelay, // firstDigitDelay, milliseconds / 100, 0 = Off
    StarHashTone,    // starHashTone, list index
    DCodeAssignment, // dCodeAssignment, list index
    SideTone,        // sideTone, check box
    BotCode,         // botCode, code box
    EotCode,         // eotCode, code box
    // Decode
    SelfId,           // selfId, 3 to 10 digits, committed when left
    GroupCode,        // groupCode, digit value, 255 = Off
    AutoResetTimer,   // autoResetTimer, list index
    DecodingResponse, // decodingResponse, list index
    StunCode,         // stunCode, code box
    KillCode,         // killCode, code box
};

enum class ControlKind { List, CheckBox, CodeBox, SelfIdBox };

struct ControlRow
{
    Control control;
    Page page;
    ControlKind kind;
    std::string_view name; // object name of the control
    model::TextPair caption;
};

// Top to bottom on each page.
inline constexpr ControlRow kControlTable[] = {
    {Control::Speed, Page::Encode, ControlKind::List, "cboDTMFSpeed", {"DTMF Speed[ms]", "DTMF 速率[毫秒]"}},
    {Control::FirstDigitTime, Page::Encode, ControlKind::List, "cboFirstDigitTime",
     {"First Digit Time[ms]", "首位数码时间[毫秒]"}},
    {Control::FirstDigitDelay, Page::Encode, ControlKind::List, "cboFirstDigitDelay",
     {"First Digit Delay[ms]", "首位数码延迟[毫秒]"}},
    {Control::StarHashTone, Page::Encode, ControlKind::List, "cboStarHashTone", {"* and # Tone[ms]", "*和#音[毫秒]"}},
    {Control::DCodeAssignment, Page::Encode, ControlKind::List, "cboDCodeAssignment",
     {"D Code Assignment", "D键设定"}},
    {Control::SideTone, Page::Encode, ControlKind::CheckBox, "chkSideTone", {"DTMF Side Tone", "DTMF 侧音"}},
    {Control::BotCode, Page::Encode, ControlKind::CodeBox, "txtBOT", {"Begin of TX code", "传送ID信号的开始(BOT)"}},
    {Control::EotCode, Page::Encode, ControlKind::CodeBox, "txtEOT", {"End of TX code", "传送ID信号的结束(EOT)"}},
    {Control::SelfId, Page::Decode, ControlKind::SelfIdBox, "txtSelfID", {"Self ID", "自身ID码"}},
    {Control::GroupCode, Page::Decode, ControlKind::List, "cboGroupCode", {"Group Code", "组呼码"}},
    {Control::AutoResetTimer, Page::Decode, ControlKind::List, "cboAutoResetTimer",
     {"Auto Reset Timer[s]", "自动复位时间[秒]"}},
    {Control::DecodingResponse, Page::Decode, ControlKind::List, "cboDecodingResponse",
     {"Decoding Response", "解码响应"}},
    {Control::StunCode, Page::Decode, ControlKind::CodeBox, "txtStun", {"Stun", "遥晕"}},
    {Control::KillCode, Page::Decode, ControlKind::CodeBox, "txtKill", {"Kill", "遥毙"}},
};

const ControlRow& controlRow(Control control);

// The autodial grid's header row.
inline constexpr model::TextPair kNumberColumn{"No.", "编号"};
inline constexpr model::TextPair kMemoryColumn{"Autodial Memory", "自动拨号存储器"};
inline constexpr int kAutodialRows = model::kMaxDtmfMemories;

// Field widths: code boxes and autodial memories hold 16 digits, "Self ID" 10.
inline constexpr int kCodeLength = 16;
inline constexpr int kSelfIdLength = 10;
// What "Self ID" shows after a refused text; also the default of a new document.
inline constexpr std::string_view kSelfIdReset = "000";

// --- drop-downs and the check box ---------------------------------------------------------------

// The items of a list control, in order, in `language`. Empty for a control that is no list.
std::vector<std::string> listItems(Control control, model::Language language);

// The item a stored value shows: the item at the stored index (firstDigitDelay: the item reading
// 100 x value; groupCode: the item of its digit), the first item when there is none.
int shownItemIndex(Control control, const model::DtmfSettings& dtmf, model::Language language);
// Its text, as the window and the report show it.
std::string shownItem(Control control, const model::DtmfSettings& dtmf, model::Language language);

// Commits the choice of item `index` (its text `itemText`) of a list control: the index itself,
// or for firstDigitDelay the item's milliseconds / 100 (0 for "Off"), for groupCode 255 for the
// language's "Off" and otherwise the digit's value ("*" 14, "#" 15).
void commitListChoice(Control control, model::DtmfSettings& dtmf, int index, std::string_view itemText,
                      model::Language language);

// "DTMF Side Tone": ticked for any value but 0; the box stores 0 or 1.
bool sideToneTicked(const model::DtmfSettings& dtmf);
void commitSideTone(model::DtmfSettings& dtmf, bool ticked);

// --- code boxes and "Self ID" -------------------------------------------------------------------

// A code box's text: the stored digits trimmed and converted ("E" -> "*", "F" -> "#").
std::string shownCode(Control control, const model::DtmfSettings& dtmf);
// Stores a code box's whole text converted ("*" -> "E", "#" -> "F"), left-aligned and
// blank-padded to 16 characters.
void commitCode(Control control, model::DtmfSettings& dtmf, std::string_view shown);

// "Self ID" as shown: the stored text with the blanks around it removed.
std::string shownSelfId(const model::DtmfSettings& dtmf);
// Stores `text` left-aligned, blank-padded to 10, when it has more than 2 characters; a shorter
// text is refused (false) and nothing is stored: the window then shows "Invalid Data" and
// kSelfIdReset.
bool commitSelfId(model::DtmfSettings& dtmf, std::string_view text);

// --- autodial memories --------------------------------------------------------------------------

// The digits each grid row (memory 1..16) shows; empty for a memory without an entry.
std::array<std::string, kAutodialRows> autodialRows(const model::RadioSettings& settings);

// Commits the shown digits of memory `number` (1..16): an entry that exists takes the digits or,
// for an empty text, is removed with the later entries moving up; a memory without an entry gets
// one appended for a text that is not empty. The list stays in the order of first use.
void commitAutodialMemory(model::RadioSettings& settings, int number, std::string_view shown);

} // namespace corvane::features::dtmf
