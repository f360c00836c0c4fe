#pragma once
// The captions of the channel dialog (FrmCHInfoEdit), English / Chinese, in its layout order. The
// printed report labels its channel blocks with these very words, so they live here, free of Qt,
// and the dialog takes them from here too. Its value lists come from channel_value_texts.h.

#include "model/text_pair.h"

namespace corvane::channels::dialog {

inline constexpr model::TextPair kTitle{"Channel Edit", "信道编辑"};
inline constexpr int kHelpContext = 3100;

inline constexpr model::TextPair kChannelCaption{"Channel", "信道"};
inline constexpr model::TextPair kRxFrequencyCaption{"RX Frequency", "接收频率"};
inline constexpr model::TextPair kTxFrequencyCaption{"TX Frequency", "发射频率"};
inline constexpr model::TextPair kDecodeCaption{"CTCSS/DCS Decode", "CTCSS/DCS 解码"};
inline constexpr model::TextPair kEncodeCaption{"CTCSS/DCS Encode", "CTCSS/DCS 编码"};
inline constexpr model::TextPair kOptSignalCaption{"Option Signaling", "可选信令"};
inline constexpr model::TextPair kSpUnmuteCaption{"SP Unmute", "SP不静音"};
inline constexpr model::TextPair kTxPowerCaption{"TX Power", "发射功率"};
inline constexpr model::TextPair kSpacingCaption{"Channel Spacing", "宽/窄带"};
inline constexpr model::TextPair kBusyLockoutCaption{"Busy Channel Lock-out", "遇忙锁定"};
inline constexpr model::TextPair kPttIdCaption{"PTT ID", "PTT ID"};
inline constexpr model::TextPair kAutodialMemoryCaption{"Autodial Memory", "自动拨号存储器"};
inline constexpr model::TextPair kSignalRelationCaption{"Signal Relation", "信令关系"};
inline constexpr model::TextPair kCall1Caption{"Call 1", "呼叫1"};
inline constexpr model::TextPair kCall2Caption{"Call 2", "呼叫2"};
// Check boxes.
inline constexpr model::TextPair kScanAddCaption{"Scan Add", "扫描添加"};
inline constexpr model::TextPair kReverseCaption{"Reverse", "倒频"};
inline constexpr model::TextPair kTalkAroundCaption{"Talk Around", "脱网"};

} // namespace corvane::channels::dialog
