#pragma once
// The Test Data dialog's texts in both languages. The field labels ("Freq", "PowerH" ...) are the
// same in both and live with the field rules (testmode/test_data_fields.h); OK and Cancel are the
// shared captions.

#include "model/text_pair.h"

namespace corvane::testmode::texts {

inline constexpr model::TextPair kTitle{"Test Data", "测试数据"};
inline constexpr model::TextPair kLoad{"&Load", "加载(&L)"};
inline constexpr model::TextPair kSave{"&Save", "保存(&S)"};
// The file dialog's filter label, followed by " (*.ted)".
inline constexpr model::TextPair kFileLabel{"Test Data File", "测试数据文件"};
inline constexpr model::TextPair kLoadDialogTitle{"Load Test Data", "加载测试数据"};
inline constexpr model::TextPair kSaveDialogTitle{"Save Test Data", "保存测试数据"};
// Save refused for the open document's data or flags file (exclamation icon, OK).
inline constexpr model::TextPair kDocumentFileRefused{
    "This is a file of the open document. Test data cannot be saved over it; choose another name.",
    "这是当前文档的文件，测试数据不能保存在此文件上，请另选文件名。"};

} // namespace corvane::testmode::texts
