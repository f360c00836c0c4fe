#pragma once
// What the channel windows show for a channel: the texts of a grid row and the contents of every
// control of the channel dialog (items, shown text, enabled). The windows only put these into
// their widgets, so the rules of what is shown, and when a control is blank or disabled, live
// here once and are tested without a window. Showing never changes a channel, with one exception
// kept from the grid: an optional-signalling value above 2 is reset to 0 when its row is shown.

#include "channels/channel_dialog_texts.h"
#include "channels/channel_rules.h"
#include "model/records.h"
#include "model/text_pair.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::channels {

// Texts of grid columns 1..9 (index 0 is unused and empty): receive frequency, transmit
// frequency (empty without one), receive tone, transmit tone (empty without transmit frequency),
// power, scan add, optional signalling, PTT ID, spacing.
using GridRowTexts = std::array<std::string, 10>;
GridRowTexts gridRowTexts(ChannelContext& context, model::ChannelRecord& entry);

// The grid row (1..16) that shows channel `number` while `group` is the current group; none
// for a channel of another group.
std::optional<int> gridRowOf(int number, int group);

// The single item a blank drop-down holds (an empty channel's lists, the encode list of a
// channel without transmit frequency). A blank text is never committed.
inline constexpr std::string_view kBlankItem = " ";
bool isBlankText(std::string_view text);

// The "SP Unmute" and "Busy Channel Lock-out" items for what the decode and optional-signalling
// drop-downs show now: with tone unless the decode shows "None", signalling active unless the
// optional signalling shows "None".
struct DependentLists
{
    bool withTone = false;
    bool signallingActive = false;
    std::vector<std::string> spUnmute;
    std::vector<std::string> busyLockout;
};
DependentLists dependentLists(std::string_view decodeText, std::string_view optSignalText, model::Language language);

// The busy lock-out text the dialog shows: "Off" for a value its list cannot hold (with tone
// above 3 while signalling is active and above 2 otherwise; toneless above 2 and above 1).
std::string busyLockoutShownText(int value, bool withTone, bool signallingActive, model::Language language);

// One control of the channel dialog. Lists: `items` and the shown `text` (which may name no
// item: the window then shows it without a selection). Text boxes: `text`. Check boxes: `checked`.
struct DialogControlView
{
    std::vector<std::string> items;
    std::string text;
    bool enabled = false;
    bool checked = false;
};

struct ChannelDialogView
{
    bool channelExists = false;
    std::array<DialogControlView, std::size(dialog::kControls)> controls;

    const DialogControlView& operator[](dialog::Control control) const
    {
        return controls[static_cast<std::size_t>(control)];
    }
    DialogControlView& operator[](dialog::Control control) { return controls[static_cast<std::size_t>(control)]; }
};

// The dialog showing channel `channel` (1..16) of `group`. An empty channel: blank, disabled
// controls except the receive box, which stays enabled so typing a frequency creates the channel.
// The channel list itself ("1".."16") is the window's and left empty here.
ChannelDialogView channelDialogView(ChannelContext& context, int group, int channel);

} // namespace corvane::channels
