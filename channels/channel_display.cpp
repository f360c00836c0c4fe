/*
 * Turns a stored channel record into what the channel grid and the channel dialog show, formatting
 * values through ChannelValueText, the frequency formatter and the value-text tables. gridRowTexts
 * fills one grid row by column index. channelDialogView looks the channel up by group and number,
 * then fills one DialogControlView per control, indexed by the Control enum. The SP Unmute and
 * Busy Lock-out lists depend on what the decode and optional-signalling controls show, so those
 * two texts are worked out first and passed to dependentLists. The record is only written in one
 * place: gridRowTexts resets an optional-signalling value above 2.
 */
#include "channels/channel_display.h"

#include "channels/channel_value_texts.h"
#include "model/frequency.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/tone.h"

namespace corvane::channels {

namespace {

using dialog::Control;

std::string offText(model::Language language)
{
    // The language's "no tone" text; dependentLists compares the shown decode text against it to
    // decide whether a tone is set.
    return std::string(model::pick(model::kToneOffText, language));
}

// The item at `position`, or "" outside the list.
std::string itemAt(const std::vector<std::string>& items, int position)
{
    // Negative or past-the-end positions give "" instead of indexing out of range, e.g. a spacing
    // value the list has no item for.
    if (position < 0 || position >= static_cast<int>(items.size())) {
        return {};
    }
    return items[static_cast<std::size_t>(position)];
}

// The item at `position`, or the first item outside the list.
std::string itemAtOrFirst(const std::vector<std::string>& items, int position)
{
    const std::string item = itemAt(items, position);
    // An empty result falls back to the first item unless the list itself is empty; e.g. in the
    // tests call2 = 40 lies outside the call list and shows its first item, "Off".
    return item.empty() && !items.empty() ? items.front() : item;
}

DialogControlView list(std::vector<std::string> items, std::string text)
{
    // A filled drop-down: enabled, never checked.
    return DialogControlView{std::move(items), std::move(text), true, false};
}

DialogControlView blankList()
{
    // The blank drop-down holds only kBlankItem, shows it and is disabled; isBlankText recognises
    // that text.
    return DialogControlView{{std::string(kBlankItem)}, std::string(kBlankItem), false, false};
}

std::vector<std::string> optSignalItems(model::Language language)
{
    // The dialog offers no FleetSig.
    std::vector<std::string> items = listItems(kOptSignalTexts, language);
    // Keeps only the first two texts of kOptSignalTexts; the tests show the result as {"None",
    // "DTMF"}.
    items.resize(2);
    return items;
}

} // namespace

GridRowTexts gridRowTexts(ChannelContext& context, model::ChannelRecord& entry)
{
    const model::Language language = context.language;
    // Only 0..2 can be shown, so a higher value is written back as 0 before formatting; e.g. 7
    // becomes 0 and the row shows "None".
    if (entry.optSignal > 2) {
        entry.optSignal = 0;
    }
    const model::CurrentModel& current = context.model.currentModel;
    GridRowTexts texts;
    // Index 0 stays empty so each index matches its grid column.
    texts[1] = model::frequencyToDisplay(entry.rxFreq.value(), current, context.prompts);
    texts[2] = model::frequencyToDisplay(entry.txFreq.value(), current, context.prompts);
    texts[3] = ChannelValueText(entry, ValueKind::Tone, entry.rxTone.value(), language);
    // The transmit tone is blanked whenever the transmit frequency formats empty, whatever txTone
    // holds.
    texts[4] = texts[2].empty() ? std::string() : ChannelValueText(entry, ValueKind::Tone, entry.txTone.value(), language);
    texts[5] = ChannelValueText(entry, ValueKind::TxPower, entry.txPower, language);
    texts[6] = ChannelValueText(entry, ValueKind::ScanAdd, entry.scanAdd, language);
    texts[7] = ChannelValueText(entry, ValueKind::OptSignal, entry.optSignal, language);
    texts[8] = ChannelValueText(entry, ValueKind::PttId, entry.pttId, language);
    texts[9] = ChannelValueText(entry, ValueKind::Spacing, entry.spacing, language);
    return texts;
}

std::optional<int> gridRowOf(int number, int group)
{
    // Subtracting the number of channel 0 of the group gives a 1-based row: the tests expect
    // gridRowOf(17, 2) to be 1 and gridRowOf(1, 1) to be 1.
    const int row = number - channelNumberAt(group, 0);
    // A number outside 1..kChannelsPerGroup of this group belongs to another group.
    if (row < 1 || row > kChannelsPerGroup) {
        return std::nullopt;
    }
    return row;
}

bool isBlankText(std::string_view text)
{
    return text.empty() || text == kBlankItem;
}

DependentLists dependentLists(std::string_view decodeText, std::string_view optSignalText, model::Language language)
{
    DependentLists lists;
    const std::string none = offText(language);
    // The comparison uses the given language's text, so an English "None" under Chinese counts as
    // a tone.
    lists.withTone = decodeText != none;
    // Signalling is active unless the shown text is item 0 of kOptSignalTexts in the same
    // language.
    lists.signallingActive = optSignalText != std::string_view(model::pick(kOptSignalTexts, 0, language));
    lists.spUnmute = spUnmuteItems(lists.withTone, lists.signallingActive, language);
    lists.busyLockout = busyLockoutItems(lists.withTone, language);
    return lists;
}

std::string busyLockoutShownText(int value, bool withTone, bool signallingActive, model::Language language)
{
    // The highest index the list can hold: 3 with tone and signalling, 2 with only one of them, 1
    // with neither. E.g. value 3 with tone but no signalling is above 2 and shows item 0.
    const int highest = withTone ? (signallingActive ? 3 : 2) : (signallingActive ? 2 : 1);
    if (value > highest) {
        return std::string(model::pick(kBusyLockoutTexts, 0, language));
    }
    return std::string(model::pick(kBusyLockoutTexts, value, language)); // empty outside the table
}

ChannelDialogView channelDialogView(ChannelContext& context, int group, int channel)
{
    const model::Language language = context.language;
    ChannelDialogView view;
    // An absent channel leaves the view default-made: every control disabled, unchecked and with
    // empty text.
    const auto position = FindChannel(context.model.document, channelNumberAt(group, channel));
    if (!position) {
        // Every control blank and disabled (as default-made), the drop-downs with their blank item.
        for (const dialog::DialogControl& control : dialog::kControls) {
            // Frequency boxes and check boxes keep their empty defaults, and the channel list is
            // left to the window.
            if (control.type != dialog::ControlType::FrequencyBox && control.type != dialog::ControlType::CheckBox &&
                control.control != Control::Channel) {
                view[control.control] = blankList();
            }
        }
        // Only the receive box is enabled, so a frequency can be typed into an empty channel.
        view[Control::RxFrequency].enabled = true;
        return view;
    }

    model::ChannelRecord& entry = model::channelAt(context.model.document, *position);
    view.channelExists = true;
    const model::CurrentModel& current = context.model.currentModel;

    // Brace order follows the struct: items, text, enabled, and checked left false.
    view[Control::RxFrequency] = {{}, model::frequencyToDisplay(entry.rxFreq.value(), current, context.prompts), true};
    // The transmit text is kept because an empty one also blanks the encode list and disables
    // reverse below.
    const std::string tx = model::frequencyToDisplay(entry.txFreq.value(), current, context.prompts);
    view[Control::TxFrequency] = {{}, tx, true};

    const std::vector<std::string> tones = model::toneList(language);
    const std::string decode = ChannelValueText(entry, ValueKind::Tone, entry.rxTone.value(), language);
    view[Control::Decode] = list(tones, decode);
    view[Control::Encode] = tx.empty() ? blankList()
                                       : list(tones, ChannelValueText(entry, ValueKind::Tone, entry.txTone.value(), language));

    const std::string optSignal = ChannelValueText(entry, ValueKind::OptSignal, entry.optSignal, language);
    view[Control::OptSignal] = list(optSignalItems(language), optSignal);

    // Built from the decode and optional-signalling texts just chosen, so the dependent lists
    // match what those two controls show.
    DependentLists lists = dependentLists(decode, optSignal, language);
    view[Control::SpUnmute] = list(lists.spUnmute, ChannelValueText(entry, ValueKind::SpUnmute, entry.spUnmute, language));
    // A stored value the list cannot hold shows "Off" without changing the record; e.g.
    // busyLockout 2 on a channel without decode tone.
    view[Control::BusyLockout] =
        list(lists.busyLockout, busyLockoutShownText(entry.busyLockout, lists.withTone, lists.signallingActive, language));

    const std::vector<std::string> power = listItems(kTxPowerTexts, language);
    // Power and spacing use itemAt, so an out-of-range value shows "", naming no item.
    view[Control::TxPower] = list(power, itemAt(power, entry.txPower));
    const std::vector<std::string> spacing = listItems(kSpacingTexts, language);
    view[Control::Spacing] = list(spacing, itemAt(spacing, entry.spacing));
    const std::vector<std::string> pttId = listItems(kPttIdTexts, language);
    // PTT ID, signal relation and both calls fall back to their first item instead.
    view[Control::PttId] = list(pttId, itemAtOrFirst(pttId, entry.pttId));
    // autodialMemory is stored from 0 and shown from 1: 7 shows "8".
    view[Control::AutodialMemory] = list(autodialMemoryItems(), model::formatInteger(entry.autodialMemory + 1));
    const std::vector<std::string> relation = listItems(kSignalRelationTexts, language);
    view[Control::SignalRelation] = list(relation, itemAtOrFirst(relation, entry.signalRelation));
    const std::vector<std::string> calls = callItems(language);
    view[Control::Call1] = list(calls, itemAtOrFirst(calls, entry.call1));
    view[Control::Call2] = list(calls, itemAtOrFirst(calls, entry.call2));

    // Check boxes carry no items or text; a box is ticked only when its value is exactly 1.
    view[Control::ScanAdd] = {{}, {}, true, entry.scanAdd == 1};
    // Without a transmit frequency there is nothing to reverse.
    view[Control::Reverse] = {{}, {}, !tx.empty(), !tx.empty() && entry.reverse == 1};
    view[Control::TalkAround] = {{}, {}, true, entry.talkAround == 1};
    return view;
}

} // namespace corvane::channels
