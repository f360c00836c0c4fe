#pragma once
// The optional-features editor (FrmOptFeatures, "Function Setup") without its window: every
// setting it holds — the shown ones and those it keeps hidden — with its caption, its drop-down
// items, which item a stored value selects when the window opens, and which value a chosen item
// stores. The window fills its controls from here and commits through here; the printed report
// takes the same captions and shownText(), so paper and screen agree. No Qt.
//
// A window that opens selects an item for each drop-down, and selecting commits: a stored value
// that loads as the first item (out of range where the first item is the fallback) is from then
// on stored as that item's value. Values the window has no item for and no fallback (a voice
// prompt, VOX delay or microphone sensitivity beyond its list, a TOT above 40, a squelch level
// outside 0..9) show as no selection and stay as stored until the user picks a choice. Check
// boxes commit only when clicked: loading never changes a flag.

#include "model/records.h"
#include "model/text_pair.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::features::opt {

inline constexpr model::TextPair kTitle{"Function Setup", "功能设定"};
inline constexpr model::TextPair kVoxGroupCaption{"VOX Setting", "声控设置"};
inline constexpr int kHelpContext = 3200;

enum class Setting {
    // Shown.
    TotTime,
    TotWarning,
    SquelchLevel,
    VoicePrompt,
    NoSignalTailElim,
    BatterySave,
    TailElimType,
    AlertLocked,   // the radio flag alertEnabled, shown inverted
    BandExtension, // the radio flag bandExtension
    VoxFunction,
    VoxLevel,
    VoxDelay,
    CancelOperation,
    VoxProceedTone,
    // Kept hidden: loaded and written back, never changed by the user.
    MicSensitivity,
    MicNoiseReduction,
    Beep,
    ScramblerActivation,
    ScramblerBackup,
    FrequencyShow,
    CloneMode,
    Compander,
    ResetAllowed,
    CallResponse,
    PttIdType,
    PttIdMode,
    FunctionLocked, // the radio flag functionEnabled, shown inverted
};

enum class Control { List, Check };

struct SettingRow
{
    Setting setting;
    std::string_view name; // object name of its control
    model::TextPair caption;
    Control control;
    int commitId; // the id SaveOptFeat is known by; 0 for the hidden settings
    bool shown;
};

inline constexpr SettingRow kSettingTable[] = {
    {Setting::TotTime, "cboTOT", {"Time Out Timer(TOT)[s]", "超时定时器(TOT)[秒]"}, Control::List, 1, true},
    {Setting::TotWarning, "cboTOTWarning", {"TOT Warnig Time[s]", "超时定时器预警[秒]"}, Control::List, 2, true},
    {Setting::SquelchLevel, "cboSquelchLevel", {"Squelch Level", "静噪等级"}, Control::List, 3, true},
    {Setting::VoicePrompt, "cboVoicePrompt", {"Voice Prompt", "提示音"}, Control::List, 5, true},
    {Setting::NoSignalTailElim, "cboNoSignalTailElim",
     {"Eliminate Squelch Tail When No CTCSS/DCS Signaling", "无信令时尾音消除"}, Control::List, 206, true},
    {Setting::BatterySave, "cboBatterySave", {"Battery Save", "省电"}, Control::List, 207, true},
    {Setting::TailElimType, "cboTailElimType", {"Tail Elimination Type", "CTCSS尾音消除方式"}, Control::List, 208,
     true},
    {Setting::AlertLocked, "chkAlertLocked", {"Alert Locked", "报警锁定"}, Control::Check, 104, true},
    {Setting::BandExtension, "chkBandExtension", {"Freqency Band Extension", "频段扩展"}, Control::Check, 24, true},
    {Setting::VoxFunction, "chkVoxFunction", {"VOX Function", "声控功能"}, Control::Check, 14, true},
    {Setting::VoxLevel, "cboVoxLevel", {"VOX Level", "声控等级"}, Control::List, 15, true},
    {Setting::VoxDelay, "cboVoxDelay", {"VOX Delay Time[s]", "声控延时[秒]"}, Control::List, 16, true},
    {Setting::CancelOperation, "chkCancelOperation", {"Cancel Operation", "取消操作"}, Control::Check, 17, true},
    {Setting::VoxProceedTone, "chkVoxProceedTone", {"VOX Proceed Tone", "声控可进行音调"}, Control::Check, 18, true},
    {Setting::MicSensitivity, "cboMicSensitivity", {"Mic Sensitivity", "麦克风灵敏度"}, Control::List, 0, false},
    {Setting::MicNoiseReduction, "cboMicNoiseReduction", {"Mic Noise Reduction", "麦克风降噪"}, Control::List, 0,
     false},
    {Setting::Beep, "chkBeep", {"Beep", "哗音"}, Control::Check, 0, false},
    {Setting::ScramblerActivation, "chkScramblerActivation", {"Scrambler Activation", "扰频器激活"}, Control::Check, 0,
     false},
    {Setting::ScramblerBackup, "chkScramblerBackup", {"Scrambler Backup", "扰频器备份"}, Control::Check, 0, false},
    {Setting::FrequencyShow, "chkFrequencyShow", {"Frequency Show", "频率显示"}, Control::Check, 0, false},
    {Setting::CloneMode, "chkCloneMode", {"Clone Mode", "复制模式"}, Control::Check, 0, false},
    {Setting::Compander, "chkCompander", {"Compander", "压扩"}, Control::Check, 0, false},
    {Setting::ResetAllowed, "chkResetAllowed", {"Reset Allowed", "复位允许"}, Control::Check, 0, false},
    {Setting::CallResponse, "cboCallResponse", {"Call Response", "呼叫响应"}, Control::List, 0, false},
    {Setting::PttIdType, "cboPttIdType", {"PTT ID Type", "PTT ID类型"}, Control::List, 0, false},
    {Setting::PttIdMode, "cboPttIdMode", {"PTT ID", "PTT ID"}, Control::List, 0, false},
    {Setting::FunctionLocked, "chkFunctionLocked", {"Function Locked", "功能锁定"}, Control::Check, 0, false},
};

// The row of a setting.
const SettingRow& settingRow(Setting setting);

// The two code texts of the hidden PTT ID settings. They commit only when their box loses the
// focus, which a hidden box never does, so the window never rewrites them.
inline constexpr model::TextPair kPttIdBotCodeCaption{"Begin of TX", "发射开始"};
inline constexpr model::TextPair kPttIdEotCodeCaption{"End of TX", "发射结束"};

// Word lists. The numeric choices ("15", "0.3", "1:4", "55.2 Hz") read the same in both languages.
inline constexpr model::TextPair kOff{"Off", "关"};
// The whole voice-prompt table; the window offers its first three entries (Russian is never
// offered, but a chosen text is looked up in all four).
inline constexpr std::array<model::TextPair, 4> kVoicePromptTexts{{
    {"Off", "关"}, {"Chinese", "中文"}, {"English", "英文"}, {"Russian", "俄语"}}};
inline constexpr int kVoicePromptsOffered = 3;
inline constexpr std::array<model::TextPair, 3> kNoSignalTailElimTexts{{
    {"Off", "关"}, {"55.2 Hz", "55.2 Hz"}, {"259.2 Hz", "259.2 Hz"}}};
inline constexpr std::array<model::TextPair, 4> kBatterySaveTexts{{
    {"Off", "关"}, {"1:4", "1:4"}, {"1:8", "1:8"}, {"1:16", "1:16"}}};
inline constexpr std::array<model::TextPair, 4> kTailElimTypeTexts{{
    {"Silence", "静默"}, {"120 Degree", "120度"}, {"180 Degree", "180度"}, {"240 Degree", "240度"}}};
inline constexpr std::array<model::TextPair, 2> kMicSensitivityTexts{{{"Normal", "常规"}, {"High", "高"}}};
inline constexpr std::array<model::TextPair, 3> kMicNoiseReductionTexts{{
    {"Through", "直通"}, {"Low Noise Reduction", "降噪低"}, {"High Noise Reduction", "降噪高"}}};
inline constexpr std::array<model::TextPair, 6> kCallResponseTexts{{
    {"Off", "关"},
    {"Vibration", "振动"},
    {"Chord1", "和弦1"},
    {"Chord2", "和弦2"},
    {"Vibration + Chord1", "振动+和弦1"},
    {"Vibration + Chord2", "振动+和弦2"}}};
inline constexpr std::array<model::TextPair, 2> kPttIdTypeTexts{{{"DTMF", "DTMF(双音多频)"},
                                                                  {"FleetSig", "FleetSig(队列同步)"}}};
inline constexpr std::array<model::TextPair, 3> kPttIdModeTexts{{{"BOT", "发射开始"}, {"EOT", "发射结束"},
                                                                  {"Both", "两者"}}};

// The items of a drop-down setting in `language`, in order: TOT "Off", "15" .. "600"; TOT warning
// "5" .. "10"; squelch "0" .. "9"; VOX level "1" .. "9"; VOX delay "0.3" .. "3.0"; the word lists
// above. Empty for a check box.
std::vector<std::string> listItems(Setting setting, model::Language language);

// The stored value behind a setting: its OptionalFeatures field, or its radio flag.
int storedValue(Setting setting, const model::OptionalFeatures& options, const model::RadioFlags& flags);
void storeValue(Setting setting, int value, model::OptionalFeatures& options, model::RadioFlags& flags);

// Drop-downs. The item a stored value selects when the window opens; none: no selection.
std::optional<int> loadedItem(Setting setting, int stored, model::Language language);
// The value that choosing item `item` stores; none: the stored value stays (a voice-prompt text
// outside the table, an index outside the list).
std::optional<int> committedValue(Setting setting, int item, model::Language language);

// Check boxes. Whether the box is ticked for a stored value (a value other than 0 and 1 shows
// unticked, the inverted ones ticked only for 0), and the value a tick state stores.
bool loadedTicked(Setting setting, int stored);
int committedTick(Setting setting, bool ticked);

// The value a setting holds once the window has opened: the loading step's commit, or the stored
// value where nothing is selected (and for every check box).
int settledValue(Setting setting, int stored, model::Language language);

// The text the window shows for a drop-down setting of the document: the loaded item, or an empty
// text for no selection. Check boxes have no text (the report prints its own on/off words).
std::string shownText(Setting setting, const model::OptionalFeatures& options, const model::RadioFlags& flags,
                      model::Language language);

// The settings EnableVOX switches, and the VOX Function value that enables them.
inline constexpr std::array kVoxControlled{Setting::VoxLevel, Setting::VoxDelay, Setting::CancelOperation,
                                           Setting::VoxProceedTone};
constexpr bool voxControlsEnabled(int voxFunction)
{
    return voxFunction == 1;
}

// The band-extension box can be changed only in the band that it extends.
bool bandExtensionChangeable(std::string_view currentBand);

} // namespace corvane::features::opt
