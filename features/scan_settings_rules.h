#pragma once
// The scan editor (FrmScanInfo, "Scan Information") without its window: the captions, the time
// list shared by the four time settings, the priority modes, the revert-channel choices offered
// by each priority mode and how a revert value maps onto them, the priority-channel list of a
// bank, and the enabled states. The window and the printed report both show the scan block
// through here. No Qt.
//
// The scan block (`scan`, 14 entries): 0 priority mode (0 None, 1 Fixd, 2 Selected), 1..8 the
// priority channel of bank 1..8 (a channel number within the bank, 255 or anything above 16 for
// none), 9 and 10 look-back times A and B, 11 revert channel (the position in the revert table),
// 12 dropout delay, 13 TX dwell (time-list indexes).

#include "model/records.h"
#include "model/text_pair.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::features::scan {

inline constexpr model::TextPair kTitle{"Scan Information", "扫描信息"};
inline constexpr int kHelpContext = 3500;

// Entries of the scan block.
inline constexpr int kPriorityModeEntry = 0;
inline constexpr int kLookBackAEntry = 9;
inline constexpr int kLookBackBEntry = 10;
inline constexpr int kRevertEntry = 11;
inline constexpr int kDropoutDelayEntry = 12;
inline constexpr int kTxDwellEntry = 13;
// Priority channel of bank n is entry n. The block holds eight banks; the window offers bank 1.
inline constexpr int kBanks = 8;
inline constexpr int kShownBanks = 1;
inline constexpr int kChannelsPerBank = 16;
inline constexpr model::Integer kNoPriorityChannel = 255;

enum class PriorityMode { None = 0, Fixd = 1, Selected = 2 };

inline constexpr model::TextPair kPriorityCaption{"Priority", "优先"};
inline constexpr model::TextPair kPriorityChannelCaption{"Priority Channel", "优先信道"};
inline constexpr model::TextPair kRevertCaption{"Revert Channel", "返回信道"};

// The four time settings, in the window's order.
struct TimeSetting
{
    int entry;
    std::string_view name; // object name of its drop-down
    model::TextPair caption;
};
inline constexpr std::array<TimeSetting, 4> kTimeSettings{{
    {kLookBackAEntry, "cboLookBackTimeA", {"Look Back Time A[s]", "回扫时间A[秒]"}},
    {kLookBackBEntry, "cboLookBackTimeB", {"Look Back Time B[s]", "回扫时间B[秒]"}},
    {kDropoutDelayEntry, "cboDropoutDelayTime", {"Dropout Delay Time[s]", "扫描接收恢复延迟时间[秒]"}},
    {kTxDwellEntry, "cboTxDwellTime", {"TX Dwell Time[s]", "扫描发射恢复延迟时间[秒]"}},
}};
const TimeSetting& timeSetting(int entry);

inline constexpr std::array<model::TextPair, 3> kPriorityModeTexts{{
    {"None", "无"}, {"Fixd", "固定"}, {"Selected", "选定"}}};
// The revert table: a revert value is the position of its name here.
inline constexpr std::array<model::TextPair, 4> kRevertTexts{{
    {"Selected", "选定"},
    {"Selected+Talk Back", "选定+当前通话"},
    {"Priority", "优先"},
    {"Priority+Talk Back", "优先+当前通话"}}};

// The time list: nine items, 1.0 s to 5.0 s in steps of 0.5 s, one decimal.
std::vector<std::string> timeItems();
// The item a stored time index selects: the index itself, the first item outside the list.
int timeItem(int stored);

std::vector<std::string> priorityModeItems(model::Language language);
// The item a stored priority mode selects; none outside 0..2 (the value is kept).
std::optional<int> priorityModeItem(int stored);

// "Priority Channel 1": the caption of bank `bank`.
std::string priorityChannelCaption(int bank, model::Language language);
// The numbers within bank `bank` of the document's channels in that bank, ascending, as texts.
std::vector<std::string> priorityChannelItems(const model::ConfigDocument& document, int bank);
// The item whose text is the stored entry; none when no item has it.
std::optional<int> priorityChannelItem(std::span<const std::string> items, int stored);
// The value that a priority-channel selection stores: the number shown, 255 for no selection.
model::Integer priorityChannelValue(std::string_view shown);

// The revert-table positions a priority mode offers, in the drop-down's order: None the two
// "Selected" ones, Fixd all four, Selected the two "Priority" ones. A mode outside 0..2 (shown as
// no selection) lists all four.
std::vector<int> revertPositions(int priorityMode);
std::vector<std::string> revertItems(int priorityMode, model::Language language);
// The item that a priority commit selects for the revert value: position `revert` under Fixd
// (none outside 0..3), position (revert AND 1) under None and Selected, so a value the mode does
// not offer moves to its partner (Selected <-> Priority, with or without Talk Back). Under an
// unknown mode: the value's own item, none outside 0..3.
std::optional<int> revertItem(int priorityMode, int revert);
// The revert value a chosen name stores: its position in the revert table; none for other texts.
std::optional<int> revertValueOfText(std::string_view text, model::Language language);

// Enabled states by priority mode: None disables the priority channel and both look-back times,
// Fixd enables all three, Selected only the look-back times. An unknown mode leaves the look-back
// times enabled and the priority channel disabled.
struct EnabledStates
{
    bool priorityChannel;
    bool lookBack;
};
EnabledStates enabledStates(int priorityMode);
// After a channel change (ReshowByCh): a priority-channel drop-down is enabled only when it shows
// an item and the priority mode is Fixd.
constexpr bool priorityChannelEnabledAfterChange(bool itemShown, int priorityMode)
{
    return itemShown && priorityMode == static_cast<int>(PriorityMode::Fixd);
}

// What the window shows for the document (empty for no selection), for the printed report.
std::string shownPriorityText(const model::RadioSettings& settings, model::Language language);
std::string shownTimeText(const model::RadioSettings& settings, int entry);
std::string shownRevertText(const model::RadioSettings& settings, model::Language language);
std::string shownPriorityChannelText(const model::ConfigDocument& document, int bank);

} // namespace corvane::features::scan
