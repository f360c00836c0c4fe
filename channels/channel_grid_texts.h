#pragma once
// The texts and the column table of the channel grid (frmCommChInfo), English / Chinese: header
// texts, widths in twips, the field each column edits and its F1 help context. Free of Qt so the
// grid window and anything that prints or describes the grid take the same words.

#include "model/text_pair.h"

#include <string_view>

namespace corvane::channels::grid {

inline constexpr model::TextPair kTitle{"Channel Information[Channel -", "信道信息[信道 -"};
inline constexpr model::TextPair kGroupLabel{"Group", "组"};
inline constexpr model::TextPair kChannelEditButton{"Channel Edit", "信道编辑"};
// Every row of the "More" column shows this; the cell opens the channel dialog.
inline constexpr std::string_view kMoreMark = ">>";

inline constexpr int kHelpContext = 3100;
// The window's size when it opens.
inline constexpr int kWindowWidthTwips = 9700;
inline constexpr int kWindowHeightTwips = 6200;
inline constexpr int kHeaderRowTwips = 500;
// The group label sits this far to the left of the group drop-down.
inline constexpr int kLabelGapTwips = 100;

// Channel rows 1..16 below the header row; the row of a channel is its number within the group.
inline constexpr int kChannelRows = 16;

// Grid columns. Columns 1..9 are the field ids of the channel rules.
enum Column : int {
    ColumnChannel = 0, // the row number; fixed, never current
    ColumnRxFreq = 1,
    ColumnTxFreq = 2,
    ColumnRxTone = 3,
    ColumnTxTone = 4,
    ColumnTxPower = 5,
    ColumnScanAdd = 6,
    ColumnOptSignal = 7, // zero width: never seen
    ColumnPttId = 8,     // zero width: never seen
    ColumnSpacing = 9,
    ColumnMore = 10, // ">>": opens the channel dialog
};
inline constexpr int kColumnCount = 11;

struct GridColumn
{
    int widthTwips;      // 0: the column is hidden
    model::TextPair header;
    int helpContext;     // F1 on the column's cell and editor; 0: the window's
};

inline constexpr GridColumn kColumns[kColumnCount] = {
    {500, {"CH", "信道"}, 0},
    {1000, {"RX Frequency", "接收频率"}, 3102},
    {1000, {"TX FreQuency", "发射频率"}, 3103},
    {1500, {"CTCSS/DCS Decode", "解码"}, 3104},
    {1500, {"CTCSS/DCS Encode", "编码"}, 3105},
    {1000, {"TX Power", "发射功率"}, 3106},
    {1000, {"Scan Add", "扫描添加"}, 3109},
    {0, {"Opt Signal", "可选信令"}, 0},
    {0, {"PTT ID", "PTT ID"}, 0},
    {1000, {"Channel Spacing", "宽/窄带"}, 3107},
    {1000, {"More", "更多"}, 0},
};

} // namespace corvane::channels::grid
