#pragma once
// The texts of the print selection dialog, English / Chinese. The check boxes' captions are the
// section table's (print/report_sections.h); OK and Cancel are the shared captions.

#include "model/text_pair.h"

namespace corvane::print::texts {

inline constexpr model::TextPair kDialogTitle{"Print List", "打印列表"};
inline constexpr model::TextPair kSelectAll{"Select &All", "选择所有(&A)"};
inline constexpr model::TextPair kClearAll{"&Clear All", "清除所有(&C)"};
inline constexpr model::TextPair kSet{"&Set", "设置(&S)"};
inline constexpr model::TextPair kPreview{"Pre&view", "预览(&V)"};
inline constexpr model::TextPair kPdf{"P&DF...", "PDF(&D)..."};
inline constexpr model::TextPair kPdfDialogTitle{"Save Report as PDF", "将报告保存为PDF"};
inline constexpr model::TextPair kPdfFilter{"PDF File (*.pdf)", "PDF文件 (*.pdf)"};
inline constexpr model::TextPair kSectionsGroupName{"Printing items", "打印项目"};

} // namespace corvane::print::texts
