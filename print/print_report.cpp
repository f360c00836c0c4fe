/*
 * Lays out the printed report on one ReportWriter: for each ticked section, in the section table's
 * order, a routine prints the page header, the section heading and rows of captions and values at
 * fixed percentages across the page. While a section prints, an overflow callback on the writer
 * closes the full page with its footer and starts the next page with the header and heading again.
 * The callback is cleared before the section's own closing footer and page break. Channel blocks
 * are sorted by number and printed eight to a page, in one text size worked out on the first
 * channel page.
 */
#include "print/print_report.h"

#include "channels/channel_dialog_texts.h"
#include "channels/channel_value_texts.h"
#include "model/code_page.h"
#include "model/frequency.h"
#include "model/model_band.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane::print {

namespace {

using model::Language;
using model::pick;
namespace opt = features::opt;
namespace keys = features::keys;
namespace scan = features::scan;
namespace dtmf = features::dtmf;
namespace emg = features::emg;
using channels::dialog::Control;

// The channel dialog's own caption of a control: the report labels channel blocks with it.
constexpr const model::TextPair& dialogCaption(Control control)
{
    return channels::dialog::dialogControl(control).caption;
}

std::string text(const model::TextPair& pair, Language language)
{
    // Copies the side of the pair that pick chooses for the language into an owned string, so
    // callers can join texts with +.
    return std::string(pick(pair, language));
}

std::string onOff(bool on, Language language)
{
    return text(on ? texts::kOn : texts::kOff, language);
}

// A channel's stored 0/1 option: "On" for 1, "Off" for 0, nothing for a value outside the two.
std::string onOffValue(int value, Language language)
{
    // A stored 2, for example, leaves the value cell empty rather than being shown as either
    // state.
    return value == 0 || value == 1 ? onOff(value == 1, language) : std::string();
}

// The report shows nothing but what is printed: a frequency that is no number shows the editors'
// fallback without their message.
class SilentPrompts : public model::Prompts
{
public:
    model::MessageAnswer showMessage(const std::string&, model::MessageButtons, model::MessageIcon,
                                     const std::string&) override
    {
        // Every message is answered Ok at once, so frequencyToDisplay goes on to its fallback text
        // with nothing shown and nothing to wait for.
        return model::MessageAnswer::Ok;
    }
};

std::string shownFrequency(const model::FixedText<8>& stored, const model::CurrentModel& current)
{
    SilentPrompts silent;
    // The unit is appended after conversion: stored "43712500" prints "437.12500 MHz", and the
    // test's kNoFrequency prints just " MHz".
    return model::frequencyToDisplay(stored.value(), current, silent) + std::string(texts::kMegahertz);
}

// Section start: the header, the heading at 5 %, then `emptyLines` empty lines.
void sectionStart(ReportWriter& writer, const ReportInput& input, Section section, int emptyLines)
{
    PrintPageHeader(writer, input);
    writer.setFont(kBodyPointSize, false);
    // Positions given to the writer are percentages across the page: 5 places the heading at x
    // 0.05, as 55 becomes 0.55 in the tests.
    writer.print(5, text(sectionRow(section).heading, input.language));
    // The empty lines set how far below the heading the first row starts: two for sections with
    // rows, one for an empty channel section.
    for (int i = 0; i < emptyLines; ++i) {
        writer.emptyLine();
    }
}

void endPage(ReportWriter& writer)
{
    // The footer is placed before the page break, so it lands on the page being closed and carries
    // that page's number.
    PrintPageFooter(writer);
    writer.newPage();
}

// A section's pages: its start, `lines`, and on every page the lines continue onto the start
// again; then the footer and the page break.
template <class Lines>
void printSection(ReportWriter& writer, const ReportInput& input, Section section, Lines lines)
{
    // The section's first page is started here; the callback below only handles the pages after
    // it.
    sectionStart(writer, input, section, 2);
    // Runs when a line does not fit: closes the full page and starts a continuation page with the
    // same header, heading and two empty lines. The lambda captures this call's arguments by
    // reference, so it is only valid while printSection runs.
    writer.setOverflow([&] {
        endPage(writer);
        sectionStart(writer, input, section, 2);
    });
    lines();
    // Cleared before the closing footer so that later printing, including other sections, never
    // reaches this section's callback, whose captures end with this call.
    writer.setOverflow({});
    endPage(writer);
}

// A caption at 10 % with its value at 35 %, and optionally a second pair at 55 % / 75 %.
void pairRow(ReportWriter& writer, std::string caption, std::string value)
{
    // The tests read a caption run's right edge as 0.35, the value's x, so each run ends where the
    // next item on its row starts.
    writer.printRow({{10, std::move(caption)}, {35, std::move(value)}});
}

void twoPairRow(ReportWriter& writer, std::string caption1, std::string value1, std::string caption2,
                std::string value2)
{
    writer.printRow({{10, std::move(caption1)},
                     {35, std::move(value1)},
                     {55, std::move(caption2)},
                     {75, std::move(value2)}});
}

// The text size at which eight channel blocks fill the rest of the page at most.
double channelPointSize(const ReportWriter& writer)
{
    // Nine lines per block: the title plus the eight rows of printChannelBlock, the same count it
    // passes to keepTogether.
    constexpr int linesPerBlock = 9;
    // Height of one line at text size 1; the formula below assumes a line at size s takes s times
    // this.
    const double perPoint = writer.lineHeight(1);
    // A zero or negative height would make the division below meaningless, so the body size is
    // used instead.
    if (perPoint <= 0) {
        return kBodyPointSize;
    }
    // Space left below the current position, divided by what 72 lines (8 blocks × 9) need per
    // point of text size. Example: 600 units left and 1.2 per point give 600 / (1.2 × 72) ≈ 6.94.
    const double fitting =
        (writer.contentBottom() - writer.y()) / (perPoint * linesPerBlock * kChannelsPerPage);
    // Rounding down rather than to nearest keeps eight blocks inside the space: 6.94 becomes
    // floor(13.89) / 2 = 6.5.
    const double size = std::floor(fitting * 2) / 2; // in half points
    // Held between 6 and 10 points: a large page never makes blocks bigger than body text, and
    // below 6 the blocks continue on further pages instead.
    return std::clamp(size, kSmallestChannelPointSize, kBodyPointSize);
}

void printChannelBlock(ReportWriter& writer, const ReportInput& input, const model::ChannelRecord& entry,
                       double pointSize)
{
    using channels::ChannelValueText;
    using channels::ValueKind;
    const Language language = input.language;
    auto caption = [language](const model::TextPair& pair) { return text(pair, language); };
    auto value = [&](ValueKind kind, int stored) { return ChannelValueText(entry, kind, stored, language); };
    auto tone = [&](const model::FixedText<4>& code) {
        return ChannelValueText(entry, ValueKind::Tone, code.value(), language);
    };
    // Channel rows put the first value at 30 % rather than 35 %, with the second pair at 55 % and
    // 75 % as in twoPairRow.
    auto row = [&](const model::TextPair& leftCaption, std::string leftValue,
                   const model::TextPair& rightCaption, std::string rightValue) {
        writer.printRow({{10, caption(leftCaption)},
                         {30, std::move(leftValue)},
                         {55, caption(rightCaption)},
                         {75, std::move(rightValue)}});
    };

    writer.setFont(pointSize, false);
    // Asks the writer to keep the next nine lines, this title and the eight rows below, together;
    // the count must follow those rows and linesPerBlock in channelPointSize.
    writer.keepTogether(9);
    writer.print(5, channelBlockTitle(entry.number, language));
    const model::CurrentModel& current = input.model.currentModel;
    row(dialogCaption(Control::RxFrequency), shownFrequency(entry.rxFreq, current),
        dialogCaption(Control::TxFrequency), shownFrequency(entry.txFreq, current));
    row(dialogCaption(Control::Decode), tone(entry.rxTone), dialogCaption(Control::Encode),
        tone(entry.txTone));
    row(dialogCaption(Control::TxPower), value(ValueKind::TxPower, entry.txPower),
        dialogCaption(Control::Spacing), value(ValueKind::Spacing, entry.spacing));
    row(dialogCaption(Control::BusyLockout), value(ValueKind::BusyLockout, entry.busyLockout),
        dialogCaption(Control::PttId), value(ValueKind::PttId, entry.pttId));
    row(dialogCaption(Control::OptSignal), value(ValueKind::OptSignal, entry.optSignal),
        dialogCaption(Control::SignalRelation), value(ValueKind::SignalRelation, entry.signalRelation));
    row(dialogCaption(Control::Call1), value(ValueKind::Call, entry.call1), dialogCaption(Control::Call2),
        value(ValueKind::Call, entry.call2));
    // Reverse and talk-around are plain 0/1 fields, printed through onOffValue rather than
    // ChannelValueText.
    row(dialogCaption(Control::Reverse), onOffValue(entry.reverse, language),
        dialogCaption(Control::TalkAround), onOffValue(entry.talkAround, language));
    // The last row has a single pair, so it is printed directly rather than through row.
    writer.printRow(
        {{10, caption(dialogCaption(Control::ScanAdd))}, {30, onOffValue(entry.scanAdd, language)}});
}

} // namespace

int headerBandCode(bool radioAnswered, int radioBandCode, std::string_view currentBand)
{
    // Example: with no radio answer and the band "400 - 480 MHz", bandCodeForText gives 2; with an
    // answer, the radio's code is returned unchanged whatever the band text says.
    return radioAnswered ? radioBandCode : model::bandCodeForText(currentBand);
}

std::string channelBlockTitle(int channelNumber, Language language)
{
    // Sixteen channels per group, both counted from 1. Channel 20: 19 / 16 + 1 = 2 and 19 % 16 + 1
    // = 4; channel 16 stays group 1, channel 16; channel 0 gives group 1, channel 0, because
    // integer division truncates toward zero.
    const int group = (channelNumber - 1) / 16 + 1;
    const int within = (channelNumber - 1) % 16 + 1;
    // Two spaces separate the group part from the channel part; the tests compare the whole
    // string.
    return text(texts::kGroupWord, language) + " " + model::formatInteger(group) + "  " +
           text(texts::kChannelWord, language) + " " + model::formatInteger(within);
}

void PrintPageHeader(ReportWriter& writer, const ReportInput& input)
{
    const Language language = input.language;
    // The title is bold at the title size and centred; the date and time follow in bold body size
    // at 75 %, four spaces apart.
    writer.setFont(kTitlePointSize, true);
    writer.moveTo(2);
    writer.printCentred(text(texts::kReportTitle, language));
    writer.setFont(kBodyPointSize, true);
    writer.print(75, input.stamp.date + "    " + input.stamp.time);
    writer.emptyLine();
    // Model name, band code and file name each take a caption at 8 % and a value at 25 %.
    writer.printRow(
        {{8, text(texts::kModelLabel, language)}, {25, input.model.currentModel.currentModelName}});
    writer.printRow(
        {{8, text(texts::kFrequencyLabel, language)}, {25, model::formatInteger(input.bandCode)}});
    writer.printRow({{8, text(texts::kFileNameLabel, language)}, {25, input.model.documentFileName}});
    writer.emptyLine();
    // Returns to plain body text so the section heading and rows do not inherit the bold.
    writer.setFont(kBodyPointSize, false);
}

void PrintPageFooter(ReportWriter& writer)
{
    // Set here because the page may end in the smaller channel size, and the footer keeps body
    // size on every page.
    writer.setFont(kBodyPointSize, false);
    // Centred at 97 % of the page height; the test reads it as a centred run at y 0.97.
    writer.placeCentred(97, "- " + model::formatInteger(writer.pageNumber()) + " -");
}

void PrintChannelSection(ReportWriter& writer, const ReportInput& input)
{
    const model::ConfigDocument& document = input.model.document;
    // Clamped so a negative count prints no blocks and a count above kMaxChannels never indexes
    // past the fixed channel array.
    const int count = std::clamp<int>(document.channelCount, 0, model::kMaxChannels);
    // No channels: one page with header, heading, a single empty line and footer, and no overflow
    // callback.
    if (count == 0) {
        sectionStart(writer, input, Section::Channels, 1);
        endPage(writer);
        return;
    }

    // Blocks in channel-number order, whatever order the channels were created in.
    std::vector<const model::ChannelRecord*> entries;
    for (int i = 0; i < count; ++i) {
        // Pointers into the document: the sort below rearranges only these, never the document's
        // records.
        entries.push_back(&document.channels[static_cast<std::size_t>(i)]);
    }
    // stable_sort keeps channels with the same number in creation order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* a, const auto* b) { return a->number < b->number; });

    // Set once, on the first channel page after its header, heading and two empty lines, where the
    // free space is measured; later pages reuse it so every block has the same size.
    double pointSize = kBodyPointSize;
    // One pass per page of eight: 9 channels give passes at first = 0 (blocks 0–7) and first = 8
    // (block 8 alone), so two pages.
    for (std::size_t first = 0; first < entries.size(); first += kChannelsPerPage) {
        sectionStart(writer, input, Section::Channels, 2);
        if (first == 0) {
            pointSize = channelPointSize(writer);
        }
        // Blocks that do not fit even at the smallest size continue on an extra page with the
        // header and heading again; the callback is cleared below before this call's captures end.
        writer.setOverflow([&] {
            endPage(writer);
            sectionStart(writer, input, Section::Channels, 2);
        });
        const std::size_t last = std::min(first + kChannelsPerPage, entries.size());
        for (std::size_t i = first; i < last; ++i) {
            printChannelBlock(writer, input, *entries[i], pointSize);
        }
        writer.setOverflow({});
        endPage(writer);
    }
}

void PrintFunctionSetupSection(ReportWriter& writer, const ReportInput& input)
{
    const Language language = input.language;
    const model::OptionalFeatures& options = input.model.document.settings.options;
    const model::RadioFlags& flags = input.model.flags;
    auto caption = [language](opt::Setting setting) {
        return text(opt::settingRow(setting).caption, language);
    };
    // shown gives the text the window's control shows; ticked first turns the stored value into
    // the window's tick state and prints that as On or Off.
    auto shown = [&](opt::Setting setting) { return opt::shownText(setting, options, flags, language); };
    auto ticked = [&](opt::Setting setting) {
        // storedValue reads the radio flags as well as the options, so Alert Locked follows the
        // alert flag: the test sees On for alertEnabled 0 and Off for 1.
        return onOff(opt::loadedTicked(setting, opt::storedValue(setting, options, flags)), language);
    };
    using S = opt::Setting;
    printSection(writer, input, Section::FunctionSetup, [&] {
        twoPairRow(writer, caption(S::TotTime), shown(S::TotTime), caption(S::TotWarning),
                   shown(S::TotWarning));
        twoPairRow(writer, caption(S::SquelchLevel), shown(S::SquelchLevel), caption(S::VoicePrompt),
                   shown(S::VoicePrompt));
        twoPairRow(writer, caption(S::CallResponse), shown(S::CallResponse), caption(S::MicNoiseReduction),
                   shown(S::MicNoiseReduction));
        pairRow(writer, caption(S::BatterySave), shown(S::BatterySave));
        pairRow(writer, caption(S::AlertLocked), ticked(S::AlertLocked));
        pairRow(writer, caption(S::BandExtension), ticked(S::BandExtension));
        pairRow(writer, caption(S::ResetAllowed), ticked(S::ResetAllowed));
        // The two long captions take their value further right.
        writer.printRow({{10, caption(S::TailElimType)}, {55, shown(S::TailElimType)}});
        writer.printRow({{10, caption(S::NoSignalTailElim)}, {55, shown(S::NoSignalTailElim)}});
        pairRow(writer, caption(S::VoxFunction), ticked(S::VoxFunction));
        twoPairRow(writer, caption(S::VoxLevel), shown(S::VoxLevel), caption(S::VoxDelay),
                   shown(S::VoxDelay));
        twoPairRow(writer, caption(S::CancelOperation), ticked(S::CancelOperation),
                   caption(S::VoxProceedTone), ticked(S::VoxProceedTone));
    });
}

void PrintKeySection(ReportWriter& writer, const ReportInput& input)
{
    const auto& stored = input.model.document.settings.keys;
    printSection(writer, input, Section::KeySetting, [&] {
        // One row per key label, with the stored code at the same index, so stored must hold at
        // least as many codes as there are labels; the shown name also depends on the alert flag.
        for (std::size_t k = 0; k < keys::kKeyLabels.size(); ++k) {
            pairRow(writer, std::string(keys::kKeyLabels[k]),
                    keys::shownFunctionName(stored[k], input.model.flags.alertEnabled, input.language));
        }
    });
}

void PrintScanSection(ReportWriter& writer, const ReportInput& input)
{
    const Language language = input.language;
    const model::ConfigDocument& document = input.model.document;
    const model::RadioSettings& settings = document.settings;
    // The four time entries differ only in their index, so caption and value both come from that
    // entry.
    auto timeRow = [&](int entry) {
        pairRow(writer, text(scan::timeSetting(entry).caption, language),
                scan::shownTimeText(settings, entry));
    };
    printSection(writer, input, Section::ScanInformation, [&] {
        pairRow(writer, text(scan::kPriorityCaption, language), scan::shownPriorityText(settings, language));
        timeRow(scan::kLookBackAEntry);
        timeRow(scan::kLookBackBEntry);
        pairRow(writer, text(scan::kRevertCaption, language), scan::shownRevertText(settings, language));
        timeRow(scan::kDropoutDelayEntry);
        timeRow(scan::kTxDwellEntry);
        // Banks are counted from 1, giving captions such as "Priority Channel 1".
        for (int bank = 1; bank <= scan::kBanks; ++bank) {
            pairRow(writer, scan::priorityChannelCaption(bank, language),
                    scan::shownPriorityChannelText(document, bank));
        }
    });
}

void PrintDtmfSection(ReportWriter& writer, const ReportInput& input)
{
    const Language language = input.language;
    const model::RadioSettings& settings = input.model.document.settings;
    const model::DtmfSettings& values = settings.dtmf;
    auto caption = [language](dtmf::Control control) {
        return text(dtmf::controlRow(control).caption, language);
    };
    auto listRow = [&](dtmf::Control control) {
        pairRow(writer, caption(control), dtmf::shownItem(control, values, language));
    };
    printSection(writer, input, Section::Dtmf, [&] {
        listRow(dtmf::Control::Speed);
        listRow(dtmf::Control::FirstDigitDelay);
        listRow(dtmf::Control::DCodeAssignment);
        listRow(dtmf::Control::StarHashTone);
        listRow(dtmf::Control::FirstDigitTime);
        // The side tone is a tick, printed as On or Off; the BOT and EOT codes use shownCode
        // rather than a list item.
        pairRow(writer, caption(dtmf::Control::SideTone), onOff(dtmf::sideToneTicked(values), language));
        pairRow(writer, caption(dtmf::Control::BotCode), dtmf::shownCode(dtmf::Control::BotCode, values));
        pairRow(writer, caption(dtmf::Control::EotCode), dtmf::shownCode(dtmf::Control::EotCode, values));
        // An empty line separates the settings from the autodial list.
        writer.emptyLine();
        const auto rows = dtmf::autodialRows(settings);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Row labels count positions from 1; autodialRows decides which text, possibly empty,
            // belongs at each position (the test puts memory number 3 on row "3").
            pairRow(writer, model::formatInteger(static_cast<int>(i) + 1), rows[i]);
        }
    });
}

void PrintEmbeddedMessageSection(ReportWriter& writer, const ReportInput& input)
{
    const model::RadioSettings& settings = input.model.document.settings;
    printSection(writer, input, Section::EmbeddedMessage, [&] {
        // The two embedded messages print as bare lines at 20 %, with no caption.
        writer.print(20, features::embmsg::shownLine(settings.embeddedMessage1));
        writer.print(20, features::embmsg::shownLine(settings.embeddedMessage2));
    });
}

void PrintLocalMessageSection(ReportWriter& writer, const ReportInput& input)
{
    using F = emg::InfoField;
    // The fields print in this fixed order, whatever the order of kFieldTable.
    constexpr F order[] = {
        F::SalesArea,    F::BatchCode,      F::CustomerCode,   F::RadioType, F::Band,
        F::SerialNumber, F::ProductionDate, F::MaintainedDate, F::Version,   F::MaintenanceReason,
        F::DealerCode,   F::StockDate,      F::SellDate,       F::Seller};
    const Language language = input.language;
    auto caption = [language](F field) {
        // Linear search of the field table; a field missing from it gets an empty caption.
        for (const emg::FieldRow& row : emg::kFieldTable) {
            if (row.field == field) {
                std::string shown = text(row.caption, language);
                // Only the maintenance reason gets the description caption appended after a space,
                // so the space is there even where that caption is empty.
                if (field == F::MaintenanceReason) {
                    shown += " " + text(emg::kDescriptionCaption, language);
                }
                return shown;
            }
        }
        return std::string();
    };
    printSection(writer, input, Section::LocalMessage, [&] {
        for (F field : order) {
            // The radio's stored texts are converted from the code page to UTF-8 before printing.
            pairRow(writer, caption(field),
                    model::codePageToUtf8(emg::shownFieldText(input.model.radioInfo, field)));
        }
    });
}

Report PrintReport(const ReportInput& input, const SectionSet& ticked, const PageMetrics& metrics)
{
    using Routine = void (*)(ReportWriter&, const ReportInput&);
    // Indexed by bit(section), so the routines must stay in the same order as the sections' bit
    // numbers.
    constexpr std::array<Routine, kSectionCount> routines{
        PrintChannelSection, PrintFunctionSetupSection,   PrintKeySection,         PrintScanSection,
        PrintDtmfSection,    PrintEmbeddedMessageSection, PrintLocalMessageSection};
    ReportWriter writer(metrics);
    // The table, not the set, decides the order, so sections print the same way however they were
    // ticked; with nothing ticked no routine runs and finish returns no pages.
    for (const SectionRow& row : kSectionTable) {
        if (ticked.test(bit(row.section))) {
            routines[bit(row.section)](writer, input);
        }
    }
    return writer.finish();
}

} // namespace corvane::print
