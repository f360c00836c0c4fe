/*
 * Tests channel_display against a document whose current band is 400 - 480 MHz, with channels
 * added through appendChannelEntry. The ChannelDisplay fixture builds a ChannelContext from its
 * own state, language, prompts, clipboard and observer. Changing `language` after construction
 * changes what later calls return, as the grid test relies on. Cases cover grid row texts, the
 * optional-signalling reset, row numbers, the busy lock-out fallback, the dependent lists, and the
 * dialog view for empty, filled and receive-only channels.
 */
#include "channels/channel_display.h"
#include "model/model_band.h"
#include "model/new_document.h"
#include "testsupport/recording_prompts.h"

#include <gtest/gtest.h>

namespace corvane::channels {
namespace {

using dialog::Control;
using model::Language;

class ChannelDisplay : public ::testing::Test
{
protected:
    ChannelDisplay()
    {
        // The band is set and its limits recomputed before any channel is added, so the
        // frequencies below fall inside it.
        state.currentModel.currentBand = "400 - 480 MHz";
        model::updateBandLimits(state.currentModel);
    }

    model::ChannelRecord& add(int number, const char* rx, const char* tx)
    {
        // The returned reference points into state.document, so edits made through it are what the
        // display functions read.
        const int position = model::appendChannelEntry(state.document, static_cast<model::Integer>(number), rx, tx);
        return model::channelAt(state.document, position);
    }

    model::ModelState state;
    Language language = Language::English;
    testing::RecordingPrompts prompts;
    ChannelClipboard clipboard;
    ChannelObserver observer;
    ChannelContext context{state, language, prompts, clipboard, observer};
};

TEST_F(ChannelDisplay, GridRowShowsEveryColumnAndBlanksTheTransmitSideWithoutTx)
{
    // Frequencies are stored as eight digits; "43500000" is expected to show as "435.00000".
    model::ChannelRecord& full = add(3, "43500000", "43712500");
    full.rxTone = "0100";
    full.txTone = "0301";
    full.txPower = 0;
    full.scanAdd = 0;
    full.optSignal = 1;
    full.pttId = 3;
    full.spacing = 0;
    const GridRowTexts english = gridRowTexts(context, full);
    // Column 0 stays empty; scan add 0 shows "Del", optional signalling 1 "DTMF", PTT ID 3 "Both"
    // and spacing 0 the narrow text.
    EXPECT_EQ(english, (GridRowTexts{"", "435.00000", "437.12500", "67.0", "D023I", "Low", "Del", "DTMF", "Both",
                                     "12.5K(Narrow)"}));
    // The context sees this member, so the next calls format in Chinese.
    language = Language::Chinese;
    EXPECT_EQ(gridRowTexts(context, full)[9], "12.5K(窄带)");
    EXPECT_EQ(gridRowTexts(context, full)[8], "两个");

    // No transmit frequency: no transmit tone either, whatever the record holds.
    model::ChannelRecord& receiveOnly = add(4, "43500000", "FFFFFFFF");
    // A transmit frequency of "FFFFFFFF" shows empty, so this stored tone must not appear.
    receiveOnly.txTone = "0102";
    const GridRowTexts texts = gridRowTexts(context, receiveOnly);
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(texts[4], "");
    // The language is still Chinese from above, so the receive tone shows the Chinese "None".
    EXPECT_EQ(texts[3], "无");
}

TEST_F(ChannelDisplay, ShowingARowResetsAnOptionalSignallingItCannotShow)
{
    model::ChannelRecord& entry = add(1, "43500000", "43500000");
    // Above 2: the row shows "None" and the record afterwards holds 0.
    entry.optSignal = 7;
    EXPECT_EQ(gridRowTexts(context, entry)[7], "None");
    EXPECT_EQ(entry.optSignal, 0);
}

TEST(ChannelDisplayRules, GridRowOfANumber)
{
    // Group 1 covers numbers 1..16; 17 is row 1 of group 2; 0 is no row.
    EXPECT_EQ(gridRowOf(1, 1), 1);
    EXPECT_EQ(gridRowOf(16, 1), 16);
    EXPECT_EQ(gridRowOf(17, 1), std::nullopt);
    EXPECT_EQ(gridRowOf(17, 2), 1);
    EXPECT_EQ(gridRowOf(0, 1), std::nullopt);
}

TEST(ChannelDisplayRules, BusyLockoutShowsOffForWhatItsListCannotHold)
{
    struct Case
    {
        int value;
        bool withTone;
        bool signalling;
        const char* shown;
    };
    // Each case gives value, tone, signalling and the expected text. {2, false, false} is above
    // the highest index 1, so it shows "Off"; {0, true, true} shows "Off" as item 0, not by
    // fallback.
    const Case cases[] = {
        {1, false, false, "Carrier"}, {2, false, false, "Off"},      {2, false, true, "Repeater"},
        {3, false, true, "Off"},      {2, true, false, "Repeater"},  {3, true, false, "Off"},
        {3, true, true, "Option Signalling"}, {0, true, true, "Off"}, {9, true, true, "Off"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(busyLockoutShownText(c.value, c.withTone, c.signalling, Language::English), c.shown)
            << c.value << " tone " << c.withTone << " signalling " << c.signalling;
    }
    // The fallback takes item 0 from the Chinese table too.
    EXPECT_EQ(busyLockoutShownText(2, false, false, Language::Chinese), "关");
}

TEST(ChannelDisplayRules, DependentListsFollowTheShownDecodeAndSignalling)
{
    // Without tone, SP Unmute offers one item and Busy Lock-out two.
    const DependentLists toneless = dependentLists("None", "None", Language::English);
    EXPECT_EQ(toneless.spUnmute, (std::vector<std::string>{"Carrier"}));
    EXPECT_EQ(toneless.busyLockout, (std::vector<std::string>{"Off", "Carrier"}));
    // Any decode text other than "None" counts as a tone, and any optional signalling other than
    // "None" as active.
    const DependentLists withTone = dependentLists("D023N", "DTMF", Language::English);
    EXPECT_EQ(withTone.spUnmute,
              (std::vector<std::string>{"CTCSS/DCS", "CTCSS/DCS + Opt.Sig.", "CTCSS/DCS or Opt.Sig"}));
    EXPECT_EQ(withTone.busyLockout, (std::vector<std::string>{"Off", "Carrier", "Repeater"}));
    // The Chinese "None" is what a Chinese window shows.
    EXPECT_FALSE(dependentLists("无", "无", Language::Chinese).withTone);
    EXPECT_TRUE(dependentLists("None", "无", Language::Chinese).withTone);
}

TEST_F(ChannelDisplay, DialogOnAnEmptyChannelOffersOnlyTheReceiveBox)
{
    add(2, "43500000", "43500000");
    // Channel 5 of group 1 was never added; channel 2 exists so another channel's data must not
    // leak in.
    const ChannelDialogView view = channelDialogView(context, 1, 5);
    EXPECT_FALSE(view.channelExists);
    for (const dialog::DialogControl& control : dialog::kControls) {
        if (control.control == Control::Channel) {
            continue;
        }
        const DialogControlView& shown = view[control.control];
        EXPECT_EQ(shown.enabled, control.control == Control::RxFrequency) << control.name;
        EXPECT_FALSE(shown.checked) << control.name;
        // Boxes keep empty text, while every drop-down holds only the blank item.
        if (control.type == dialog::ControlType::FrequencyBox || control.type == dialog::ControlType::CheckBox) {
            EXPECT_EQ(shown.text, "") << control.name;
        } else {
            EXPECT_EQ(shown.items, std::vector<std::string>{" "}) << control.name;
            EXPECT_TRUE(isBlankText(shown.text)) << control.name;
        }
    }
}

TEST_F(ChannelDisplay, DialogOnAFilledChannel)
{
    // Number 6 is channel 6 of group 1.
    model::ChannelRecord& entry = add(6, "43500000", "43600000");
    entry.rxTone = "0201";
    entry.txTone = "0201";
    entry.optSignal = 1;
    entry.spUnmute = 2;
    entry.busyLockout = 2;
    entry.pttId = 9;          // outside its list: the first item
    entry.autodialMemory = 7; // shown as "8"
    entry.signalRelation = 1;
    entry.call1 = 16;
    entry.call2 = 40; // outside: "Off"
    entry.reverse = 1;
    entry.talkAround = 0;
    entry.scanAdd = 1;
    const ChannelDialogView view = channelDialogView(context, 1, 6);
    ASSERT_TRUE(view.channelExists);
    EXPECT_EQ(view[Control::RxFrequency].text, "435.00000");
    EXPECT_EQ(view[Control::TxFrequency].text, "436.00000");
    EXPECT_EQ(view[Control::Decode].text, "D023N");
    EXPECT_EQ(view[Control::Decode].items.size(), 283u);
    EXPECT_EQ(view[Control::Encode].text, "D023N");
    EXPECT_EQ(view[Control::OptSignal].items, (std::vector<std::string>{"None", "DTMF"}));
    // With a decode tone and DTMF active, SP Unmute has three items and value 2 is the third.
    EXPECT_EQ(view[Control::SpUnmute].text, "CTCSS/DCS or Opt.Sig");
    EXPECT_EQ(view[Control::SpUnmute].items.size(), 3u);
    // With tone and signalling the highest index is 3, so 2 shows as stored.
    EXPECT_EQ(view[Control::BusyLockout].text, "Repeater");
    EXPECT_EQ(view[Control::PttId].text, "Off");
    EXPECT_EQ(view[Control::AutodialMemory].text, "8");
    EXPECT_EQ(view[Control::SignalRelation].text, "Or");
    EXPECT_EQ(view[Control::Call1].text, "16");
    EXPECT_EQ(view[Control::Call2].text, "Off");
    EXPECT_TRUE(view[Control::Reverse].checked && view[Control::Reverse].enabled);
    EXPECT_TRUE(view[Control::ScanAdd].checked);
    EXPECT_FALSE(view[Control::TalkAround].checked);
    // Controls are compared by address to skip the channel list, which the view leaves to the
    // window.
    for (const DialogControlView& control : view.controls) {
        if (&control != &view[Control::Channel]) {
            EXPECT_TRUE(control.enabled);
        }
    }
}

TEST_F(ChannelDisplay, DialogWithoutTransmitFrequencyBlanksEncodeAndReverse)
{
    model::ChannelRecord& entry = add(1, "43500000", "FFFFFFFF");
    entry.reverse = 1; // from a file: shown unticked all the same
    entry.busyLockout = 2;
    const ChannelDialogView view = channelDialogView(context, 1, 1);
    EXPECT_EQ(view[Control::TxFrequency].text, "");
    EXPECT_TRUE(view[Control::TxFrequency].enabled);
    // The encode list is blanked and disabled, while the transmit box itself stays enabled.
    EXPECT_FALSE(view[Control::Encode].enabled);
    EXPECT_EQ(view[Control::Encode].items, std::vector<std::string>{" "});
    EXPECT_FALSE(view[Control::Reverse].enabled);
    EXPECT_FALSE(view[Control::Reverse].checked);
    EXPECT_EQ(view[Control::BusyLockout].text, "Off"); // "Repeater" without a decode tone
    // Without a decode tone the list offers only two items, so the stored 2 cannot be shown.
    EXPECT_EQ(view[Control::BusyLockout].items, (std::vector<std::string>{"Off", "Carrier"}));
    EXPECT_EQ(view[Control::SpUnmute].items, std::vector<std::string>{"Carrier"});
    EXPECT_EQ(entry.busyLockout, 2); // showing changes nothing
}

} // namespace
} // namespace corvane::channels
