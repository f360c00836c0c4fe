#pragma once
// The scan window (FrmScanInfo, "Scan Information"): the priority mode, the priority channel of
// bank 1, the look-back, dropout and TX dwell times and the revert channel of the document's
// `scan` block. A choice is committed when it is made; changing the priority mode rebuilds the
// revert choices (mapping a revert value the mode does not offer onto its partner) and sets the
// enabled states. Its rules are those of features/scan_settings_rules.h; it shows no messages.
//
// While it is open it is the scan window of the run's channel views: the channel rules then call
// its ReshowByCh after a channel is created or deleted instead of moving the stored priority
// channels. It leaves the views when it is closed (its child frame is deleted only later, and a
// closed window must not stand in the way of the closed-window rule) or destroyed.

#include "channels/channel_views.h"
#include "features/scan_settings_rules.h"
#include "features/widgets/setting_window_parts.h"
#include "model/model_state.h"
#include "model/prompts.h"
#include "platform/widgets/editor_window.h"

#include <QWidget>

#include <array>
#include <map>

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane::features {

class FrmScanInfo : public QWidget, public platform::EditorWindow, public channels::ChannelObserver
{
    Q_OBJECT

public:
    // Builds the lists in `language`, loads the scan block of `model`'s document and registers
    // with `views` as the open scan window.
    FrmScanInfo(model::ModelState& model, channels::ChannelViews& views, model::Language language,
                model::Prompts& prompts, HelpCommand showHelp, QWidget* parent = nullptr);
    ~FrmScanInfo() override;

    // ChannelObserver: rebuilds the priority-channel lists from the channel list and shows the
    // stored entries again (or nothing); the entries themselves stay as they are.
    bool scanWindowOpen() const override { return true; }
    void ReshowByCh() override;

    // Every choice is committed when it is made: nothing is pending.
    void commitFocusedControl() override {}

    QComboBox* priorityList() const { return m_priority; }
    QComboBox* priorityChannelList(int bank = 1) const { return m_priorityChannels.at(static_cast<std::size_t>(bank - 1)); }
    QComboBox* timeList(int entry) const { return m_times.at(entry); }
    QComboBox* revertList() const { return m_revert; }
    QLabel* captionOf(QComboBox* list) const { return m_captions.at(list); }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* helpButton() const { return m_help; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void commitPriority();
    void commitRevert();
    void commitTime(int entry);
    void commitPriorityChannel(int bank);
    void setEnabledStates(int priorityMode);
    void guarded(std::string_view label, const std::function<void()>& procedure);
    model::Integer& entry(int index) { return m_model.document.settings.scan[static_cast<std::size_t>(index)]; }

    model::ModelState& m_model;
    channels::ChannelViews& m_views;
    model::Language m_language;
    model::Prompts& m_prompts;
    QComboBox* m_priority = nullptr;
    std::array<QComboBox*, scan::kShownBanks> m_priorityChannels{};
    std::map<int, QComboBox*> m_times; // by scan entry
    QComboBox* m_revert = nullptr;
    std::map<const QComboBox*, QLabel*> m_captions;
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
};

} // namespace corvane::features
