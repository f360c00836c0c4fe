#pragma once
// The open channel views of a run as one ChannelObserver: the channel grid, the channel dialog and
// the scan window each register themselves while they are open (each implements the part of
// ChannelObserver that concerns it) and unregister when they close. The channel rules see only
// this set, so they never learn which windows exist; a view that is not registered counts as
// closed. No Qt.

#include "channels/channel_observer.h"

namespace corvane::channels {

class ChannelViews final : public ChannelObserver
{
public:
    // Null unregisters.
    void setGrid(ChannelObserver* grid) { m_grid = grid; }
    void setDialog(ChannelObserver* dialog) { m_dialog = dialog; }
    void setScanWindow(ChannelObserver* scanWindow) { m_scan = scanWindow; }
    // Unregisters `view` from whichever place it holds (a closing window calls this).
    void remove(const ChannelObserver* view)
    {
        if (m_grid == view)
            m_grid = nullptr;
        if (m_dialog == view)
            m_dialog = nullptr;
        if (m_scan == view)
            m_scan = nullptr;
    }

    bool channelGridOpen() const override { return m_grid != nullptr && m_grid->channelGridOpen(); }
    void reShowGrid(int row) override
    {
        if (channelGridOpen())
            m_grid->reShowGrid(row);
    }
    void showAllGridRows() override
    {
        if (channelGridOpen())
            m_grid->showAllGridRows();
    }

    bool channelDialogOpen() const override { return m_dialog != nullptr && m_dialog->channelDialogOpen(); }
    void reloadChannelDialog() override
    {
        if (channelDialogOpen())
            m_dialog->reloadChannelDialog();
    }

    bool scanWindowOpen() const override { return m_scan != nullptr && m_scan->scanWindowOpen(); }
    void ReshowByCh() override
    {
        if (scanWindowOpen())
            m_scan->ReshowByCh();
    }

private:
    ChannelObserver* m_grid = nullptr;
    ChannelObserver* m_dialog = nullptr;
    ChannelObserver* m_scan = nullptr;
};

} // namespace corvane::channels
