#pragma once
// The key-assignment editor (FrmKeyAssignm, "Key Setting") without its window: the four
// programmable key actions, the sixteen key functions with the twelve a key is offered, which
// offered function a stored value shows, and the alert-lock rule shared with the optional-features
// editor. The window and the printed report both name a key's function through here. No Qt.
//
// A value without an offered function (255 "no function", 8, 9, 10, 14, anything outside 0..15)
// shows as "None"; since showing selects and selecting commits, such an entry holds 0 once the
// window has opened. While the alert function is locked (alertEnabled 0) no key holds "Alert Key".

#include "model/records.h"
#include "model/text_pair.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::features::keys {

inline constexpr model::TextPair kTitle{"Key Setting", "键设定"};
inline constexpr int kHelpContext = 3400;

// The labels of the entries of `keys`, the same in both languages.
inline constexpr std::array<std::string_view, model::kKeyCount> kKeyLabels{"PF1", "PF2", "PF1_1s", "PF2_1s"};

inline constexpr int kNone = 0;
inline constexpr int kAlertKey = 15;
inline constexpr int kNoFunction = 255; // found in a key entry; means no function

struct KeyFunction
{
    int value;
    model::TextPair name;
    bool offered; // in a key's drop-down
};

// Every key function in value order.
inline constexpr std::array<KeyFunction, 16> kFunctionTable{{
    {0, {"None", "无"}, true},
    {1, {"Squelch Off", "取消静噪"}, true},
    {2, {"Monitor", "监听"}, true},
    {3, {"Current Channel Power Inquiry", "当前信道功率查询"}, true},
    {4, {"Scan", "扫描"}, true},
    {5, {"Reverse", "倒频"}, true},
    {6, {"Talk Around", "脱网"}, true},
    {7, {"Check Power", "电池电量查询"}, true},
    {8, {"Call", "呼叫"}, false},
    {9, {"Interference Channel Momentarily Delete", "干扰信道暂时删除"}, false},
    {10, {"Mic Noise Reduction", "麦克风降噪"}, false},
    {11, {"Call 1", "呼叫1"}, true},
    {12, {"Call 2", "呼叫2"}, true},
    {13, {"Power Change", "功率切换"}, true},
    {14, {"Light", "照明灯"}, false},
    {15, {"Alert Key", "报警键"}, true},
}};

// The values a key's drop-down offers, in order, and their names in `language`.
std::vector<int> offeredValues();
std::vector<std::string> offeredNames(model::Language language);

// The full table's name of a value; empty outside 0..15.
std::string functionName(int value, model::Language language);
// The value whose full-table name is `name`; none for any other text.
std::optional<int> valueOfName(std::string_view name, model::Language language);

// The drop-down item a stored value selects: the value's own item when it is offered, else the
// first item, "None".
int shownItem(int stored);

// Alert-lock rule. While `alertEnabled` is 0, every key holding "Alert Key" becomes "None";
// nothing happens while it is not 0.
void clearAlertKeys(std::array<model::Integer, model::kKeyCount>& keys, int alertEnabled);
// Whether a key may store `value`: not "Alert Key" while the alert function is locked.
constexpr bool choiceAllowed(int value, int alertEnabled)
{
    return !(alertEnabled == 0 && value == kAlertKey);
}

// The function name the window shows for a stored key value, after the alert-lock cleanup it
// runs when it opens.
std::string shownFunctionName(int stored, int alertEnabled, model::Language language);

} // namespace corvane::features::keys
