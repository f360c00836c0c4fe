#pragma once
// The optional-features window (FrmOptFeatures, "Function Setup"): the radio-wide options of the
// document and the radio flags "Alert Locked" and "Freqency Band Extension", one drop-down or
// check box each, plus the settings it keeps hidden. Every choice is committed to the document
// the moment it is made (SaveOptFeat); there is no OK or Cancel, and nothing is left to commit
// when it closes. Its rules are those of features/optional_features_rules.h.
//
// Two commits reach beyond the options: "Freqency Band Extension" re-validates every channel's
// transmit frequency through the channel rules (the open grid and dialog refresh), and "Alert
// Locked" clears the keys holding "Alert Key" and tells the open key window (alertLockChanged).
// The window reads the document once, when it opens; it shows no messages.

#include "channels/channel_rules.h"
#include "features/optional_features_rules.h"
#include "features/widgets/setting_window_parts.h"
#include "platform/widgets/editor_window.h"

#include <QWidget>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace corvane::features {

class FrmOptFeatures : public QWidget, public platform::EditorWindow
{
    Q_OBJECT

public:
    // Runs after "Alert Locked" was committed (the key window, when open, shows the keys again).
    using AlertLockChanged = std::function<void()>;

    // `context` holds the document, flags and band, the language the window is built in, the
    // prompts of the error guard and the channel views the band extension refreshes.
    FrmOptFeatures(channels::ChannelContext context, HelpCommand showHelp, AlertLockChanged alertLockChanged,
                   QWidget* parent = nullptr);

    // Commits one setting from its control (the commit ids of the table: 1 TOT ... 104 alert).
    void SaveOptFeat(opt::Setting setting);
    // 1 enables "VOX Level", "VOX Delay Time[s]", "Cancel Operation" and "VOX Proceed Tone";
    // any other value disables them. Enabled drop-downs take the TOT drop-down's background,
    // disabled ones the window's.
    void EnableVOX(int state);

    // Every choice is committed when it is made: nothing is pending.
    void commitFocusedControl() override {}

    QComboBox* list(opt::Setting setting) const { return m_lists.at(setting); }
    QCheckBox* check(opt::Setting setting) const { return m_checks.at(setting); }
    QLabel* caption(opt::Setting setting) const { return m_captions.at(setting); }
    QGroupBox* voxGroup() const { return m_voxGroup; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* helpButton() const { return m_help; }

private:
    void buildControls();
    void layOut();
    void load();
    void guarded(std::string_view label, const std::function<void()>& procedure);

    channels::ChannelContext m_context;
    model::Language m_language;
    HelpCommand m_showHelp;
    AlertLockChanged m_alertLockChanged;
    std::map<opt::Setting, QComboBox*> m_lists;
    std::map<opt::Setting, QCheckBox*> m_checks;
    std::map<opt::Setting, QLabel*> m_captions;
    QGroupBox* m_voxGroup = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
};

} // namespace corvane::features
