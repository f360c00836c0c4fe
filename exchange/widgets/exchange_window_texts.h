/*
 * Pairs of English and Chinese texts for the channel import report, the comparison dialog and the
 * CSV file dialogs, each chosen by language where it is shown.
 */
#pragma once
// The texts of the import report and the comparison window, English / Chinese, and the file
// dialogs of the channel-plan commands.

#include "model/text_pair.h"

namespace corvane::exchange::windowtexts {

using model::TextPair;

inline constexpr TextPair kImportTitle{"Import Channels", "导入信道"};
inline constexpr TextPair kExportTitle{"Export Channels", "导出信道"};
// A file dialog filter in Qt's form: a description followed by the file pattern in parentheses.
inline constexpr TextPair kCsvFilter{"CSV File (*.csv)", "CSV 文件 (*.csv)"};
inline constexpr TextPair kReportCaption{"Report", "报告"};
// Shown when the import plan has warnings; kNoWarnings takes its place otherwise.
inline constexpr TextPair kWarningsQuestion{"Some values were not taken as given. Import the channels as the report "
                                            "says?",
                                            "部分数值未按原样采用。按报告导入这些信道吗？"};
inline constexpr TextPair kNoWarnings{"Every value was taken as given.", "所有数值均按原样采用。"};
// The ampersand marks the letter used as the button's keyboard shortcut.
inline constexpr TextPair kImportButton{"&Import", "导入(&I)"};

inline constexpr TextPair kCompareWithFileTitle{"Compare with File", "与文件比较"};
inline constexpr TextPair kCompareWithRadioTitle{"Compare with Radio", "与对讲机比较"};
inline constexpr TextPair kItemColumn{"Item", "项目"};
inline constexpr TextPair kSettingColumn{"Setting", "设置"};
inline constexpr TextPair kRadioColumn{"Radio", "对讲机"};
inline constexpr TextPair kDocumentColumn{"Document", "文档"};
inline constexpr TextPair kAddedMark{"(added)", "（添加）"};
inline constexpr TextPair kRemovedMark{"(removed)", "（删除）"};
inline constexpr TextPair kNoDifference{"No differences: both hold the same settings.", "没有差异：两者的设置相同。"};
// {n} is filled with the count when there are two or more differences; one difference uses
// kOneDifference and none uses kNoDifference.
inline constexpr TextPair kDifferenceCount{"{n} differences. Nothing has been written.", "共 {n} 处差异。未写入任何内容。"};
inline constexpr TextPair kOneDifference{"1 difference. Nothing has been written.", "共 1 处差异。未写入任何内容。"};
inline constexpr TextPair kRadioSideNote{"Left: what the radio holds now. Right: what writing the document would put "
                                         "there.",
                                         "左：对讲机当前的设置。右：写入文档后的设置。"};

} // namespace corvane::exchange::windowtexts
