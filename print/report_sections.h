#pragma once
// The seven sections of the printed report, in the order they are printed whatever order they
// were ticked in, with the print selection dialog's check-box captions, the headings the pages
// carry and the names corvane-cli knows them by. The report's own fixed words are here too. No Qt.

#include "features/dtmf_rules.h"
#include "features/embedded_information_texts.h"
#include "features/embedded_message_rules.h"
#include "features/key_assignment_rules.h"
#include "features/optional_features_rules.h"
#include "features/scan_settings_rules.h"
#include "model/text_pair.h"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::print {

enum class Section { Channels, FunctionSetup, KeySetting, ScanInformation, Dtmf, EmbeddedMessage, LocalMessage };
inline constexpr int kSectionCount = 7;

struct SectionRow
{
    Section section;
    std::string_view name;    // object name of its check box
    std::string_view cliName; // corvane-cli's --sections word
    model::TextPair caption;  // check box
    model::TextPair heading;  // printed at the top of its pages
};

// In printing order.
inline constexpr std::array<SectionRow, kSectionCount> kSectionTable{{
    {Section::Channels, "chkChannel", "channels", {"Channel Infomation", "信道信息"}, {"Channel Infomation", "信道信息"}},
    {Section::FunctionSetup, "chkFunctionSetup", "features", {"Function Setup", "功能设定"}, features::opt::kTitle},
    {Section::KeySetting, "chkKeySetting", "keys", {"Key Setting", "键设置"}, features::keys::kTitle},
    {Section::ScanInformation, "chkScanInformation", "scan", {"Scan Information", "扫描信息"},
     features::scan::kTitle},
    {Section::Dtmf, "chkDTMF", "dtmf", {"DTMF", "DTMF"}, features::dtmf::kTitle},
    {Section::EmbeddedMessage, "chkEmbeddedMessage", "message", {"Embedded Message", "嵌入信息"},
     features::embmsg::kTitle},
    {Section::LocalMessage, "chkLocalMessage", "local", {"Local Message", "本机信息"}, features::emg::kTitle},
}};

const SectionRow& sectionRow(Section section);

// Ticked sections, indexed by the Section's value.
using SectionSet = std::bitset<kSectionCount>;

constexpr std::size_t bit(Section section)
{
    return static_cast<std::size_t>(section);
}

// The six sections of the document itself (all but the local message, which is the radio's).
SectionSet documentSections();
SectionSet allSections();

// A comma list of --sections words ("channels,keys"); none for an empty list or an unknown word.
std::optional<SectionSet> parseSectionList(std::string_view list);

// The report's fixed words.
namespace texts {
inline constexpr model::TextPair kReportTitle{"Corvane Radio Programming Information", "Corvane 对讲机编程信息"};
inline constexpr model::TextPair kModelLabel{"Model", "机型"};
inline constexpr model::TextPair kFrequencyLabel{"Frequency", "频率"};
inline constexpr model::TextPair kFileNameLabel{"File Name", "文件名"};
inline constexpr model::TextPair kGroupWord{"Group", "组"};
inline constexpr model::TextPair kChannelWord{"Channel", "信道"};
inline constexpr model::TextPair kOn{"On", "开"};
inline constexpr model::TextPair kOff{"Off", "关"};
inline constexpr std::string_view kMegahertz = " MHz";
inline constexpr model::TextPair kNothingTicked{"Please select printing items.", "请选择打印项目。"};
} // namespace texts

} // namespace corvane::print
