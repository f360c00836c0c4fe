#pragma once
// The texts of channel-plan exchange and of comparisons, English / Chinese, that no editor's
// rules hold already. Captions and value words an editor shows are taken from that editor's
// rules (channels/channel_value_texts.h, features/*_rules.h, model::packFieldName), never
// copied here. "{r}", "{c}", "{f}", "{v}", "{s}", "{n}" stand for the values a text names.

#include "model/text_pair.h"

#include <string>
#include <string_view>

namespace corvane::exchange::texts {

using model::TextPair;

// Channel dialog captions that have no other home in the core.
inline constexpr TextPair kScanAddCaption{"Scan Add", "扫描添加"};
inline constexpr TextPair kSpUnmuteCaption{"SP Unmute", "SP不静音"};
inline constexpr TextPair kAutodialMemoryCaption{"Autodial Memory", "自动拨号存储器"};

// A ticked and an unticked check box.
inline constexpr TextPair kOn{"On", "开"};
inline constexpr TextPair kOff{"Off", "关"};
// A value that is not there: no transmit frequency, no priority channel.
inline constexpr TextPair kNoValue{"(none)", "（无）"};

// ---- the import report ---------------------------------------------------------------------------

inline constexpr TextPair kClamped{"Row {r}, channel {c}: {f} {v} is out of range; stored as {s}.",
                                   "第 {r} 行，信道 {c}：{f} {v} 超出范围，存为 {s}。"};
inline constexpr TextPair kValueRefused{"Row {r}, channel {c}: {f} \"{v}\" is not a value the channel takes; "
                                        "kept {s}.",
                                        "第 {r} 行，信道 {c}：{f}“{v}”不是信道可取的值，保留 {s}。"};
inline constexpr TextPair kNotAFrequency{"Row {r}: {f} \"{v}\" is not a frequency; the row is not imported.",
                                         "第 {r} 行：{f}“{v}”不是频率，该行未导入。"};
inline constexpr TextPair kNoFrequency{"Row {r}: no {f}; the row is not imported.",
                                       "第 {r} 行：没有{f}，该行未导入。"};
inline constexpr TextPair kNotAChannel{"Row {r}: {f} \"{v}\" is not a channel number from 1 to 16; the row is "
                                       "not imported.",
                                       "第 {r} 行：{f}“{v}”不是 1 至 16 的信道号，该行未导入。"};
inline constexpr TextPair kChannelTwice{"Row {r}: channel {c} is given before, in row {v}; the row is not "
                                        "imported.",
                                        "第 {r} 行：信道 {c} 已在第 {v} 行给出，该行未导入。"};
inline constexpr TextPair kNoChannelLeft{"Row {r}: the radio holds 16 channels, all given above; the row is not "
                                         "imported.",
                                         "第 {r} 行：对讲机只有 16 个信道，均已在前面给出，该行未导入。"};
inline constexpr TextPair kColumnsIgnored{"{n} columns ignored (no place in the radio): {v}",
                                          "忽略了 {n} 列（对讲机中无对应项）：{v}"};
inline constexpr TextPair kOneColumnIgnored{"1 column ignored (no place in the radio): {v}",
                                            "忽略了 1 列（对讲机中无对应项）：{v}"};

// Why a file gives no channel plan at all.
inline constexpr TextPair kNoHeader{
    "The file has no header row naming the channel columns (\"Channel\" and \"RX Frequency\", or "
    "\"Location\" and \"Frequency\"). Nothing is imported.",
    "文件没有标明信道列的标题行（“信道”和“接收频率”，或“Location”和“Frequency”）。未导入任何内容。"};
inline constexpr TextPair kUnterminatedQuote{"Row {r}: a quoted field is never closed. Nothing is imported.",
                                             "第 {r} 行：引号内的字段没有结束。未导入任何内容。"};
inline constexpr TextPair kNoChannelRows{"The file holds no channel row. Nothing is imported.",
                                         "文件中没有信道行。未导入任何内容。"};

// The summary above the report.
inline constexpr TextPair kImportSummary{"{n} channels from {v} rows of the file. They replace the channel list of "
                                         "the document.",
                                         "从文件的 {v} 行中得到 {n} 个信道，将替换文档中的信道列表。"};

// ---- comparisons ------------------------------------------------------------------------------

inline constexpr TextPair kAdded{"{f} added", "{f} 已添加"};
inline constexpr TextPair kRemoved{"{f} removed", "{f} 已删除"};
inline constexpr TextPair kArrow{" → ", " → "};
inline constexpr TextPair kSubjectSeparator{": ", "："};

// Settings that only the data file keeps and no editor shows.
inline constexpr TextPair kCallAlertCaption{"Call Alert", "呼叫告警"};
inline constexpr TextPair kClearToTranspondCaption{"Clear to Transpond", "清除自动应答"};
inline constexpr TextPair kInhibitCodeCaption{"Stun Code", "遥毙码"};
inline constexpr TextPair kInhibitTypeCaption{"Stun Type", "遥毙类型"};
inline constexpr TextPair kDtmfPttIdCaption{"PTT ID", "PTT ID"};
inline constexpr TextPair kCallAlertTexts[] = {{"Off", "关"}, {"Normal", "常规"}, {"Continuous", "连续"}};
inline constexpr TextPair kInhibitTypeTexts[] = {{"TX Inhibit", "发射抑制"}, {"TX/RX Inhibit", "发射/接收 抑制"}};
inline constexpr TextPair kFleetSigTitle{"FleetSig", "FleetSig"};
inline constexpr TextPair kOwnFleetCaption{"Own Fleet", "本队号"};
inline constexpr TextPair kOwnIdCaption{"Own ID", "本机ID"};
inline constexpr TextPair kBaudRateCaption{"Baud Rate", "波特率"};
inline constexpr TextPair kDataTxDelayCaption{"Data TX Delay", "数据发射延时"};
inline constexpr TextPair kMessageModeTimerCaption{"Message Mode Timer", "信息模式定时"};
inline constexpr TextPair kPttIdSideToneCaption{"PTT ID Side Tone", "PTT ID侧音"};
inline constexpr TextPair kFleetListRow{"Fleet list row {n}", "队列表第 {n} 行"};
inline constexpr TextPair kSpareEntry{"Spare entry {n}", "备用条目 {n}"};
inline constexpr TextPair kTestDataTitle{"Test Data", "测试数据"};

// "{name}" with every "{key}" replaced: {r} row, {c} channel, {f} field, {v} value, {s} stored, {n} number.
struct Values
{
    std::string r, c, f, v, s, n;
};
std::string fill(std::string_view text, const Values& values);

} // namespace corvane::exchange::texts
