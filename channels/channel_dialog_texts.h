#pragma once
// The texts of the channel dialog (FrmCHInfoEdit), English / Chinese, and its controls in layout
// order with the field id each one commits. Free of Qt: the printed report labels its channel
// blocks with these same captions.

#include "channels/channel_rules.h"
#include "model/text_pair.h"

#include <optional>
#include <string_view>

namespace corvane::channels::dialog {

inline constexpr model::TextPair kTitle{"Channel Edit", "信道编辑"};
inline constexpr int kHelpContext = 3100;
// Each label sits this far to the left of its control.
inline constexpr int kLabelGapTwips = 100;

// The controls, in layout (and Tab) order.
enum class Control {
    Channel, // which channel is shown; commits nothing
    RxFrequency,
    TxFrequency,
    Decode,
    Encode,
    OptSignal,
    SpUnmute,
    TxPower,
    Spacing,
    BusyLockout,
    PttId,
    AutodialMemory,
    SignalRelation,
    Call1,
    Call2,
    ScanAdd,
    Reverse,
    TalkAround,
};

enum class ControlType {
    FrequencyBox,  // text box, frequency characters only
    ToneList,      // drop-down the user may also type into
    List,          // drop-down list; commits the chosen text
    PositionList,  // drop-down list; commits the chosen position
    CheckBox,      // commits 0 or 1
};

struct DialogControl
{
    Control control;
    std::string_view name; // object name
    model::TextPair caption;
    ControlType type;
    std::optional<FieldId> field; // the id it commits; the channel list commits nothing
};

inline constexpr DialogControl kControls[] = {
    {Control::Channel, "cboChannel", {"Channel", "信道"}, ControlType::List, std::nullopt},
    {Control::RxFrequency, "txtRxFreq", {"RX Frequency", "接收频率"}, ControlType::FrequencyBox, FieldId::RxFreq},
    {Control::TxFrequency, "txtTxFreq", {"TX Frequency", "发射频率"}, ControlType::FrequencyBox, FieldId::TxFreq},
    {Control::Decode, "cboDecode", {"CTCSS/DCS Decode", "CTCSS/DCS 解码"}, ControlType::ToneList, FieldId::RxTone},
    {Control::Encode, "cboEncode", {"CTCSS/DCS Encode", "CTCSS/DCS 编码"}, ControlType::ToneList, FieldId::TxTone},
    {Control::OptSignal, "cboOptSignal", {"Option Signaling", "可选信令"}, ControlType::List, FieldId::OptSignal},
    {Control::SpUnmute, "cboSpUnmute", {"SP Unmute", "SP不静音"}, ControlType::List, FieldId::SpUnmute},
    {Control::TxPower, "cboTxPower", {"TX Power", "发射功率"}, ControlType::List, FieldId::TxPower},
    {Control::Spacing, "cboSpacing", {"Channel Spacing", "宽/窄带"}, ControlType::List, FieldId::Spacing},
    {Control::BusyLockout, "cboBusyLockout", {"Busy Channel Lock-out", "遇忙锁定"}, ControlType::List,
     FieldId::BusyLockout},
    {Control::PttId, "cboPttId", {"PTT ID", "PTT ID"}, ControlType::List, FieldId::PttId},
    {Control::AutodialMemory, "cboAutodialMemory", {"Autodial Memory", "自动拨号存储器"}, ControlType::List,
     FieldId::AutodialMemory},
    {Control::SignalRelation, "cboSignalRelation", {"Signal Relation", "信令关系"}, ControlType::PositionList,
     FieldId::SignalRelation},
    {Control::Call1, "cboCall1", {"Call 1", "呼叫1"}, ControlType::PositionList, FieldId::Call1},
    {Control::Call2, "cboCall2", {"Call 2", "呼叫2"}, ControlType::PositionList, FieldId::Call2},
    {Control::ScanAdd, "chkScanAdd", {"Scan Add", "扫描添加"}, ControlType::CheckBox, FieldId::ScanAddCheck},
    {Control::Reverse, "chkReverse", {"Reverse", "倒频"}, ControlType::CheckBox, FieldId::Reverse},
    {Control::TalkAround, "chkTalkAround", {"Talk Around", "脱网"}, ControlType::CheckBox, FieldId::TalkAround},
};

constexpr const DialogControl& dialogControl(Control control)
{
    return kControls[static_cast<int>(control)];
}

} // namespace corvane::channels::dialog
