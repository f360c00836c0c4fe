/*
 * Checks the printed report by building a ModelState in memory, running PrintReport on A4, Letter
 * or a short page, and reading the text runs of the resulting pages. Helpers find a run by its
 * exact text, gather every run that shares its y into a row sorted by x, and collect English
 * channel block titles by their "Group " prefix. Positions are compared as fractions of the page,
 * such as 0.97 for the footer and 0.55 for the long captions' values, matching the percentages the
 * report passes to its writer. The cases cover paging, ordering, translated texts, per-field
 * texts, continuation pages, overlap and the two parsers.
 */
#include "print/print_report.h"

#include "model/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace corvane::print {
namespace {

using model::Language;

// A document with channels created in the order of `numbers`, each on its own frequency.
model::ModelState documentWithChannels(const std::vector<int>& numbers)
{
    model::ModelState state;
    state.documentFileName = "/home/dealer/radios/fleet.dat";
    // The count follows the vector, so the document's channel array must hold numbers.size()
    // records.
    state.document.channelCount = static_cast<model::Integer>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        model::ChannelRecord& c = state.document.channels[i];
        c.number = static_cast<model::Integer>(numbers[i]);
        c.inUse = 1;
        // Each channel gets its own frequency from its number: channel 5 gives "4351" + "0" + "5"
        // + "00" = "43510500", which prints as "435.10500 MHz"; channel 1 gives "43510100".
        c.rxFreq = "4351" + std::string(numbers[i] < 10 ? "0" : "") + std::to_string(numbers[i]) + "00";
        // Transmit equals receive, so both frequency cells of a block show the same text.
        c.txFreq = c.rxFreq.value();
        c.rxTone = "FFFF";
        c.txTone = "FFFF";
        // scanAdd 1 makes the Scan Add row print On unless a test changes it.
        c.scanAdd = 1;
    }
    return state;
}

ReportInput inputFor(const model::ModelState& state, Language language = Language::English)
{
    // The band code is fixed at 2, so headers print the same number whatever the document's band.
    return ReportInput{state, language, 2, {"2026/12/12", "15:04"}};
}

std::vector<std::string> textsOf(const ReportPage& page)
{
    std::vector<std::string> texts;
    for (const TextRun& run : page.runs) {
        texts.push_back(run.text);
    }
    return texts;
}

// Exact match only: a text that merely contains the wanted one does not count.
bool has(const ReportPage& page, const std::string& text)
{
    const auto texts = textsOf(page);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Returns the first run with this text, so on a page with several blocks a shared caption finds
// the first block.
const TextRun* runOf(const ReportPage& page, const std::string& text)
{
    for (const TextRun& run : page.runs) {
        if (run.text == text) {
            return &run;
        }
    }
    return nullptr;
}

// The texts on the same row as `caption`, left to right.
std::vector<std::string> rowOf(const ReportPage& page, const std::string& caption)
{
    // A missing caption gives an empty row, so the comparison fails with a readable difference
    // instead of a null dereference.
    const TextRun* anchor = runOf(page, caption);
    if (anchor == nullptr) {
        return {};
    }
    std::vector<const TextRun*> row;
    for (const TextRun& run : page.runs) {
        // Rows are matched by exact y: runs placed by one printRow call share the same y value.
        if (run.y == anchor->y) {
            row.push_back(&run);
        }
    }
    // Sorted by x so the row reads left to right whatever order the runs were added in.
    std::sort(row.begin(), row.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    std::vector<std::string> texts;
    for (const TextRun* run : row) {
        texts.push_back(run->text);
    }
    return texts;
}

std::vector<std::string> blockTitles(const Report& report)
{
    std::vector<std::string> titles;
    for (const ReportPage& page : report.pages) {
        for (const TextRun& run : page.runs) {
            // Only English titles start with "Group ", so this helper counts nothing in a Chinese
            // report.
            if (run.text.starts_with("Group ")) {
                titles.push_back(run.text);
            }
        }
    }
    return titles;
}

SectionSet only(Section section)
{
    return SectionSet().set(bit(section));
}

// The footer's text is built from page.number, so this also checks that each page's footer matches
// its own number.
void expectHeaderAndHeading(const ReportPage& page, const std::string& heading)
{
    EXPECT_TRUE(has(page, "Corvane Radio Programming Information"));
    EXPECT_TRUE(has(page, "2026/12/12    15:04"));
    EXPECT_TRUE(has(page, "/home/dealer/radios/fleet.dat"));
    EXPECT_TRUE(has(page, heading)) << heading;
    EXPECT_TRUE(has(page, "- " + std::to_string(page.number) + " -"));
}

TEST(PrintReport, NoChannelsGiveOnePageWithHeaderHeadingAndFooter)
{
    const model::ModelState state = documentWithChannels({});
    const Report report = PrintReport(inputFor(state), only(Section::Channels), kA4Metrics);
    ASSERT_EQ(report.pages.size(), 1u);
    expectHeaderAndHeading(report.pages[0], "Channel Infomation");
    EXPECT_TRUE(blockTitles(report).empty());
    const TextRun* footer = runOf(report.pages[0], "- 1 -");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->centred);
    // 0.97 is the 97 % at which PrintPageFooter places the footer.
    EXPECT_DOUBLE_EQ(footer->y, 0.97);
}

TEST(PrintReport, EightChannelBlocksPerPageEachPageWithHeaderAndHeading)
{
    struct Case
    {
        int channels;
        std::size_t pages;
        std::size_t blocksOnLastPage;
    };
    // Each case is channels, pages and blocks on the last page: 9 channels need two pages with one
    // block on the second, while 16 exactly fill two.
    for (const Case& c : {Case{1, 1, 1}, Case{8, 1, 8}, Case{9, 2, 1}, Case{16, 2, 8}}) {
        std::vector<int> numbers;
        for (int n = 1; n <= c.channels; ++n) {
            numbers.push_back(n);
        }
        const model::ModelState state = documentWithChannels(numbers);
        const Report report = PrintReport(inputFor(state), only(Section::Channels), kA4Metrics);
        ASSERT_EQ(report.pages.size(), c.pages) << c.channels << " channels";
        for (const ReportPage& page : report.pages) {
            expectHeaderAndHeading(page, "Channel Infomation");
        }
        // The last page is copied into a one-page report so blockTitles counts only its blocks.
        Report last;
        last.pages.push_back(report.pages.back());
        EXPECT_EQ(blockTitles(last).size(), c.blocksOnLastPage) << c.channels << " channels";
    }
}

TEST(PrintReport, ChannelsPrintInNumberOrderNotCreationOrder)
{
    // Channels are created as 5, 2, 9; the report must order them 2, 5, 9.
    const model::ModelState state = documentWithChannels({5, 2, 9});
    const Report report = PrintReport(inputFor(state), only(Section::Channels), kA4Metrics);
    EXPECT_EQ(blockTitles(report),
              (std::vector<std::string>{"Group 1  Channel 2", "Group 1  Channel 5", "Group 1  Channel 9"}));
    // Each block's frequency follows its own channel, not its list position.
    const TextRun* title5 = runOf(report.pages[0], "Group 1  Channel 5");
    // Channel 5's receive frequency must sit between its own title and the next block's title,
    // which shows the block's data moved with the sort.
    const TextRun* rx5 = runOf(report.pages[0], "435.10500 MHz");
    ASSERT_NE(title5, nullptr);
    ASSERT_NE(rx5, nullptr);
    EXPECT_GT(rx5->y, title5->y);
    EXPECT_LT(rx5->y, runOf(report.pages[0], "Group 1  Channel 9")->y);
}

TEST(PrintReport, BlockTitleNumbersGroupAndChannelWithinGroup)
{
    struct Case
    {
        int number;
        const char* english;
        const char* chinese;
    };
    for (const Case& c : {Case{1, "Group 1  Channel 1", "组 1  信道 1"}, Case{3, "Group 1  Channel 3", "组 1  信道 3"},
                          Case{16, "Group 1  Channel 16", "组 1  信道 16"}, Case{17, "Group 2  Channel 1", "组 2  信道 1"},
                          Case{20, "Group 2  Channel 4", "组 2  信道 4"}}) {
        EXPECT_EQ(channelBlockTitle(c.number, Language::English), c.english);
        EXPECT_EQ(channelBlockTitle(c.number, Language::Chinese), c.chinese);
    }
}

TEST(PrintReport, ChannelBlockShowsTheChannelDialogsTexts)
{
    model::ModelState state = documentWithChannels({3});
    model::ChannelRecord& c = state.document.channels[0];
    c.rxFreq = "43712500";
    // A channel with no transmit frequency prints only the unit.
    c.txFreq = std::string(model::kNoFrequency);
    c.rxTone = "0108"; // CTCSS 88.5 Hz
    c.txTone = "0200"; // DCS 017 normal
    c.txPower = 1;
    c.spacing = 0;
    c.busyLockout = 1;
    c.pttId = 3;
    c.optSignal = 1;
    // The value text is empty here, so the expected row has three runs instead of four.
    c.signalRelation = 7; // outside the list
    c.call1 = 0;
    c.call2 = 16;
    c.reverse = 0;
    c.talkAround = 1;
    c.scanAdd = 0;

    const Report report = PrintReport(inputFor(state), only(Section::Channels), kA4Metrics);
    ASSERT_EQ(report.pages.size(), 1u);
    const ReportPage& page = report.pages[0];
    EXPECT_EQ(rowOf(page, "RX Frequency"),
              (std::vector<std::string>{"RX Frequency", "437.12500 MHz", "TX Frequency", " MHz"}));
    EXPECT_EQ(rowOf(page, "CTCSS/DCS Decode"),
              (std::vector<std::string>{"CTCSS/DCS Decode", "88.5", "CTCSS/DCS Encode", "D017N"}));
    EXPECT_EQ(rowOf(page, "TX Power"),
              (std::vector<std::string>{"TX Power", "High", "Channel Spacing", "12.5K(Narrow)"}));
    EXPECT_EQ(rowOf(page, "Busy Channel Lock-out"),
              (std::vector<std::string>{"Busy Channel Lock-out", "Carrier", "PTT ID", "Both"}));
    EXPECT_EQ(rowOf(page, "Option Signaling"),
              (std::vector<std::string>{"Option Signaling", "DTMF", "Signal Relation"}));
    EXPECT_EQ(rowOf(page, "Call 1"), (std::vector<std::string>{"Call 1", "Off", "Call 2", "16"}));
    EXPECT_EQ(rowOf(page, "Reverse"), (std::vector<std::string>{"Reverse", "Off", "Talk Around", "On"}));
    EXPECT_EQ(rowOf(page, "Scan Add"), (std::vector<std::string>{"Scan Add", "Off"}));
}

TEST(PrintReport, AllSectionsPrintInTableOrderWithContinuousPageNumbers)
{
    // Ten channels need two channel pages, and each other section takes one, giving eight pages.
    const model::ModelState state = documentWithChannels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Ticked in reverse order: the table's order holds.
    const auto ticked = parseSectionList("local,message,dtmf,scan,keys,features,channels");
    ASSERT_TRUE(ticked.has_value());
    const Report report = PrintReport(inputFor(state), *ticked, kA4Metrics);
    ASSERT_EQ(report.pages.size(), 8u);
    const char* headings[] = {"Channel Infomation", "Channel Infomation", "Function Setup", "Key Setting",
                              "Scan Information",   "DTMF",               "Embedded Message", "Embedded Message"};
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        EXPECT_EQ(report.pages[i].number, static_cast<int>(i) + 1);
        expectHeaderAndHeading(report.pages[i], headings[i]);
    }
    // Pages 7 and 8 carry the same heading; "Area Code" appearing only on page 8 tells the two
    // sections apart.
    EXPECT_TRUE(has(report.pages[6], "Embedded Message") && !has(report.pages[6], "Area Code"));
    EXPECT_TRUE(has(report.pages[7], "Area Code"));
}

TEST(PrintReport, ChineseReportHasChineseWords)
{
    model::ModelState state = documentWithChannels({1});
    state.document.channels[0].reverse = 1;
    state.flags.alertEnabled = 1;
    // With one channel and every section ticked, each section fills exactly one page, so the pages
    // can be addressed by index.
    const Report report = PrintReport(inputFor(state, Language::Chinese), allSections(), kA4Metrics);
    ASSERT_EQ(report.pages.size(), 7u);
    const ReportPage& channels = report.pages[0];
    EXPECT_TRUE(has(channels, "Corvane 对讲机编程信息"));
    EXPECT_TRUE(has(channels, "信道信息"));
    EXPECT_EQ(rowOf(channels, "倒频"), (std::vector<std::string>{"倒频", "开", "脱网", "关"}));
    EXPECT_EQ(rowOf(channels, "机型"), (std::vector<std::string>{"机型", "ZT740-16"}));
    EXPECT_TRUE(has(channels, "组 1  信道 1"));
    EXPECT_TRUE(has(channels, "435.10100 MHz")); // numbers stay as they are
    EXPECT_EQ(rowOf(report.pages[1], "报警锁定"), (std::vector<std::string>{"报警锁定", "关"}));
    EXPECT_TRUE(has(report.pages[2], "键设定"));
    EXPECT_TRUE(has(report.pages[4], "DTMF(双音多频)"));
    EXPECT_TRUE(has(report.pages[6], "维修原因 ")); // "Description" has no Chinese caption
}

TEST(PrintReport, FunctionSetupPrintsWhatTheWindowShows)
{
    model::ModelState state = documentWithChannels({});
    model::OptionalFeatures& o = state.document.settings.options;
    o.totTime = 2;
    o.voicePrompt = 2;
    o.tailElimType = 1;
    o.voxFunction = 1;
    o.cancelOperation = 0;
    o.voxProceedTone = 1;
    o.resetAllowed = 1;
    struct Case
    {
        int alertEnabled;
        const char* alertLocked;
    };
    // The same state is reused; only the alert flag changes between the two cases, and Alert
    // Locked must follow it.
    for (const Case& c : {Case{0, "On"}, Case{1, "Off"}}) {
        state.flags.alertEnabled = static_cast<model::Integer>(c.alertEnabled);
        const Report report = PrintReport(inputFor(state), only(Section::FunctionSetup), kA4Metrics);
        ASSERT_EQ(report.pages.size(), 1u);
        const ReportPage& page = report.pages[0];
        EXPECT_EQ(rowOf(page, "Alert Locked"), (std::vector<std::string>{"Alert Locked", c.alertLocked}));
        EXPECT_EQ(rowOf(page, "Time Out Timer(TOT)[s]")[1], "30");
        // Index 3 is the second pair's value on the Squelch Level row, where Voice Prompt sits.
        EXPECT_EQ(rowOf(page, "Squelch Level")[3], "English");
        EXPECT_EQ(rowOf(page, "Reset Allowed"), (std::vector<std::string>{"Reset Allowed", "On"}));
        EXPECT_EQ(rowOf(page, "Cancel Operation"),
                  (std::vector<std::string>{"Cancel Operation", "Off", "VOX Proceed Tone", "On"}));
        const TextRun* tail = runOf(page, "120 Degree");
        ASSERT_NE(tail, nullptr);
        // The tail elimination value is placed at 55 % because its caption is long, as
        // PrintFunctionSetupSection lays out.
        EXPECT_DOUBLE_EQ(tail->x, 0.55);
        EXPECT_TRUE(has(page, "Eliminate Squelch Tail When No CTCSS/DCS Signaling")); // a hidden setting's caption
        EXPECT_TRUE(has(page, "Mic Noise Reduction"));
    }
}

TEST(PrintReport, KeyScanDtmfMessageAndLocalSections)
{
    model::ModelState state = documentWithChannels({1, 2});
    model::RadioSettings& s = state.document.settings;
    s.keys = {4, 15, 255, 2};
    state.flags.alertEnabled = 0; // "Alert Key" is not kept while the alert is locked
    s.scan[features::scan::kPriorityModeEntry] = 1;
    s.scan[1] = 2;
    s.dtmf.botCode = "12E";
    s.dtmfMemoryCount = 1;
    s.dtmfMemory[0].number = 3;
    s.dtmfMemory[0].digits = "555F";
    s.embeddedMessage1 = "HELLO DEALER";
    state.radioInfo.infoSerialNumber = "SN0042";
    state.radioInfo.infoSeller = "Ann";

    // Two channels and all sections give one page each, so keys, scan, DTMF, messages and local
    // information are pages 2 to 6.
    const Report report = PrintReport(inputFor(state), allSections(), kA4Metrics);
    ASSERT_EQ(report.pages.size(), 7u);
    const ReportPage& keys = report.pages[2];
    EXPECT_EQ(rowOf(keys, "PF1"), (std::vector<std::string>{"PF1", "Scan"}));
    EXPECT_EQ(rowOf(keys, "PF2"), (std::vector<std::string>{"PF2", "None"}));
    EXPECT_EQ(rowOf(keys, "PF1_1s"), (std::vector<std::string>{"PF1_1s", "None"}));

    const ReportPage& scan = report.pages[3];
    EXPECT_EQ(rowOf(scan, "Priority"), (std::vector<std::string>{"Priority", "Fixd"}));
    EXPECT_EQ(rowOf(scan, "Priority Channel 1"), (std::vector<std::string>{"Priority Channel 1", "2"}));
    EXPECT_TRUE(has(scan, "Priority Channel 8"));

    const ReportPage& dtmf = report.pages[4];
    EXPECT_EQ(rowOf(dtmf, "Begin of TX code"), (std::vector<std::string>{"Begin of TX code", "12*"}));
    EXPECT_EQ(rowOf(dtmf, "3"), (std::vector<std::string>{"3", "555#"}));
    // Row 16 is printed with its number but no text, since only one autodial memory is stored.
    EXPECT_EQ(rowOf(dtmf, "16"), (std::vector<std::string>{"16"}));

    EXPECT_EQ(rowOf(report.pages[5], "HELLO DEALER"), (std::vector<std::string>{"HELLO DEALER"}));
    const ReportPage& local = report.pages[6];
    EXPECT_EQ(rowOf(local, "Serial Number"), (std::vector<std::string>{"Serial Number", "SN0042"}));
    EXPECT_EQ(rowOf(local, "Seller"), (std::vector<std::string>{"Seller", "Ann"}));
    EXPECT_TRUE(has(local, "Maintained Description"));
}

TEST(PrintReport, ASectionLongerThanAPageContinuesWithHeaderAndHeading)
{
    const model::ModelState state = documentWithChannels({1});
    // A short page: the DTMF section's 25 rows need several.
    const PageMetrics shortPage{510, 360, 1.2};
    const Report report = PrintReport(inputFor(state), only(Section::Dtmf), shortPage);
    ASSERT_GE(report.pages.size(), 2u);
    std::vector<std::string> memoryRows;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        const ReportPage& page = report.pages[i];
        EXPECT_EQ(page.number, static_cast<int>(i) + 1);
        expectHeaderAndHeading(page, "DTMF");
        for (const TextRun& run : page.runs) {
            // Nothing runs into the footer.
            if (run.text != "- " + std::to_string(page.number) + " -") {
                // A run's bottom is its y plus its size times the line spacing over the page
                // height: at 10 points on this page, 10 × 1.2 / 360 ≈ 0.033, and it must stay
                // above the footer's 0.97.
                EXPECT_LE(run.y + run.pointSize * 1.2 / 360, 0.97) << run.text;
            }
            // Autodial rows are recognised as runs at x 0.10 whose text parses as an integer.
            if (run.x == 0.10 && model::parseInteger(run.text)) {
                memoryRows.push_back(run.text);
            }
        }
    }
    // Every autodial row printed once, in order, none lost at a page break.
    std::vector<std::string> expected;
    for (int n = 1; n <= 16; ++n) {
        expected.push_back(std::to_string(n));
    }
    // Every row from 1 to 16 must appear exactly once and in order across the pages, so none is
    // dropped or repeated at a page break.
    EXPECT_EQ(memoryRows, expected);
}

TEST(PrintReport, FullReportOnA4HasNoOverlappingLines)
{
    std::vector<int> numbers;
    // Channels are created from 16 down to 1, so sorting is also in play.
    for (int n = 16; n >= 1; --n) {
        numbers.push_back(n);
    }
    const model::ModelState state = documentWithChannels(numbers);
    for (const PageMetrics& metrics : {kA4Metrics, PageMetrics{540, 720, 1.17} /* Letter */}) {
        const Report report = PrintReport(inputFor(state), allSections(), metrics);
        // Sixteen channels fill two channel pages; the six other sections take one page each.
        ASSERT_EQ(report.pages.size(), 8u);
        for (const ReportPage& page : report.pages) {
            // Each row's top and its tallest text; a row must end before the next one starts.
            std::map<double, double> rows;
            for (const TextRun& run : page.runs) {
                EXPECT_GE(run.y, 0.0);
                EXPECT_LE(run.y + run.pointSize * metrics.lineSpacing / metrics.heightPoints, 1.0) << run.text;
                // The map's default of 0 on first access lets the tallest point size on each y be
                // kept.
                rows[run.y] = std::max(rows[run.y], run.pointSize);
            }
            for (auto row = rows.begin(); std::next(row) != rows.end(); ++row) {
                const double pitch = row->second * metrics.lineSpacing / metrics.heightPoints;
                // The 0.999 factor allows for rounding when the fractions are computed.
                EXPECT_GE(std::next(row)->first - row->first, pitch * 0.999) << "page " << page.number;
            }
        }
    }
}

TEST(PrintReport, RunsOfARowEndBeforeTheNextItem)
{
    const model::ModelState state = documentWithChannels({1});
    const Report report = PrintReport(inputFor(state), only(Section::FunctionSetup), kA4Metrics);
    const ReportPage& page = report.pages[0];
    // A run's right bound is where the next item on its row starts: 0.35 for a caption before a
    // value at 35 %, 0.55 for the long caption whose value sits at 55 %.
    EXPECT_DOUBLE_EQ(runOf(page, "Time Out Timer(TOT)[s]")->right, 0.35);
    EXPECT_DOUBLE_EQ(runOf(page, "Eliminate Squelch Tail When No CTCSS/DCS Signaling")->right, 0.55);
    EXPECT_DOUBLE_EQ(runOf(page, "Alert Locked")->right, 0.35);
}

TEST(PrintReport, NothingTickedGivesNoPage)
{
    const model::ModelState state = documentWithChannels({1});
    // An empty set of sections gives a report with no pages at all.
    EXPECT_TRUE(PrintReport(inputFor(state), SectionSet(), kA4Metrics).pages.empty());
}

TEST(HeaderBandCode, RadioAnswerElseTheDocumentsBand)
{
    // With a radio answer its code is returned as given; without one, the code comes from the band
    // text, 2, 0 and 1 for these three bands.
    EXPECT_EQ(headerBandCode(true, 1, "400 - 480 MHz"), 1);
    EXPECT_EQ(headerBandCode(false, 0, "400 - 480 MHz"), 2);
    EXPECT_EQ(headerBandCode(false, 0, "136 - 174 MHz"), 0);
    EXPECT_EQ(headerBandCode(false, 0, "200 - 260 MHz"), 1);
}

TEST(SectionList, ParsesCommaListsAndRefusesUnknownWords)
{
    EXPECT_EQ(parseSectionList("channels"), only(Section::Channels));
    EXPECT_EQ(parseSectionList("keys,local"), only(Section::KeySetting) | only(Section::LocalMessage));
    EXPECT_EQ(parseSectionList("channels,features,keys,scan,dtmf,message,local"), allSections());
    EXPECT_EQ(documentSections(), allSections() & ~only(Section::LocalMessage));
    // Empty input, a singular word, stray commas and a capitalised word are all refused rather
    // than partly read.
    for (const char* bad : {"", "channel", "channels,", ",keys", "keys,,scan", "Keys"}) {
        EXPECT_FALSE(parseSectionList(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace corvane::print
