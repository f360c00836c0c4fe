#pragma once
// What the channel grid and the channel dialog work with. The application builds these from its
// state; everything referred to outlives the windows.

#include "channels/channel_rules.h"
#include "channels/channel_views.h"

#include <functional>

namespace corvane::channels {

struct ChannelWindowServices
{
    ChannelContext context; // the channel rules' context of the run; its observer is `views`
    ChannelViews& views;    // a window registers here while it is open
    std::function<void(int contextId)> showHelp; // the help at a context id (the main window's)
};

// The position the grid and the dialog share: the current group and `editRow`, the row of the
// grid's last editor and the channel the dialog shows. Both windows hold it, so neither outlives
// the other's view of it.
struct ChannelCursor
{
    int currentGroup = 1;
    int editRow = 1;
};

} // namespace corvane::channels
