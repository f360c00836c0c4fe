/*
 * Builds the optional-features window from opt::kSettingTable. Each row becomes either a caption
 * with a drop-down or a check box, held in maps keyed by Setting. layOut places these controls in
 * fixed grids and a VOX group box, hides the rows not marked shown, and adds Close and Help. load
 * runs guarded from the constructor: it selects each drop-down's stored item and commits it, and
 * it ticks the check boxes without committing them. Every user choice then goes through
 * SaveOptFeat, which stores the value in the document's options and the model flags. For VOX, band
 * extension and alert lock it also updates the VOX controls, reclamps transmit frequencies, or
 * clears alert keys and notifies the listener.
 */
#include "features/widgets/optional_features_window.h"

#include "features/key_assignment_rules.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/focus_keys.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/ui_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvane::features {

namespace {

using opt::Setting;

// A caption ends 100 twips to the left of its drop-down.
constexpr int kCaptionGapTwips = 100;
// Between the two caption-and-list pairs of a row.
constexpr int kPairGapPixels = 24;

} // namespace

FrmOptFeatures::FrmOptFeatures(channels::ChannelContext context, HelpCommand showHelp,
                               AlertLockChanged alertLockChanged, QWidget* parent)
    : QWidget(parent), m_context(context), m_language(context.language), m_showHelp(std::move(showHelp)),
      m_alertLockChanged(std::move(alertLockChanged))
{
    setObjectName(QStringLiteral("FrmOptFeatures"));
    setWindowTitle(platform::qtText(opt::kTitle, m_language));
    platform::setHelpContext(this, opt::kHelpContext);
    // The order matters. buildControls must fill the maps before layOut and load read them with
    // at(), which throws for a missing setting. load runs last so that EnableVOX and the enable
    // state of the band-extension box apply to controls already laid out.
    buildControls();
    layOut();
    guarded("FrmOptFeatures_Form_Load", [this] { load(); });
}

void FrmOptFeatures::buildControls()
{
    for (const opt::SettingRow& row : opt::kSettingTable) {
        const QString caption = platform::qtText(row.caption, m_language);
        if (row.control == opt::Control::List) {
            QLabel* label = makeCaption(this, caption);
            QComboBox* list = makeDropDown(this, row.name, label, opt::listItems(row.setting, m_language));
            // activated fires only for a user's choice, not for setCurrentIndex, so programmatic
            // selection in load does not reach this connection.
            connect(list, &QComboBox::activated, this, [this, setting = row.setting] { SaveOptFeat(setting); });
            m_lists.emplace(row.setting, list);
            m_captions.emplace(row.setting, label);
        } else {
            auto* box = new QCheckBox(caption, this);
            box->setObjectName(platform::qtText(row.name));
            platform::EnterMovesFocus::install(box);
            // clicked fires for a user's click but not for setChecked, which is why load can tick
            // boxes without committing them.
            connect(box, &QCheckBox::clicked, this, [this, setting = row.setting] { SaveOptFeat(setting); });
            m_checks.emplace(row.setting, box);
        }
    }
}

void FrmOptFeatures::layOut()
{
    // The gap is converted for the horizontal resolution of this widget's screen.
    const int captionGap = platform::pixelsFromTwipsX(kCaptionGapTwips, this);
    auto pairGrid = [captionGap] {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(captionGap);
        // Column 2 separates the two pairs. The grid spacing sits on both of its sides, so the
        // minimum column width subtracts one gap. For example, with captionGap 7, column 2 gets at
        // least 17 pixels plus 7 of spacing on each side. Its stretch of 1 takes any extra width.
        grid->setColumnMinimumWidth(2, kPairGapPixels - captionGap);
        grid->setColumnStretch(2, 1);
        return grid;
    };
    // A pair uses two adjacent columns, so left pairs sit in columns 0 and 1 and right pairs in
    // columns 3 and 4.
    auto place = [this](QGridLayout* grid, Setting setting, int row, int column) {
        grid->addWidget(m_captions.at(setting), row, column);
        grid->addWidget(m_lists.at(setting), row, column + 1);
    };

    // Two pairs a row: the caption ends 100 twips before its drop-down.
    QGridLayout* options = pairGrid();
    place(options, Setting::TotTime, 0, 0);
    place(options, Setting::SquelchLevel, 0, 3);
    place(options, Setting::TotWarning, 1, 0);
    place(options, Setting::VoicePrompt, 1, 3);
    place(options, Setting::BatterySave, 2, 0);
    place(options, Setting::TailElimType, 2, 3);
    // The long caption spans the left pair and the gap.
    options->addWidget(m_captions.at(Setting::NoSignalTailElim), 3, 0, 1, 4);
    options->addWidget(m_lists.at(Setting::NoSignalTailElim), 3, 4);
    // Each check box spans both columns of its pair.
    options->addWidget(m_checks.at(Setting::AlertLocked), 4, 0, 1, 2);
    options->addWidget(m_checks.at(Setting::BandExtension), 4, 3, 1, 2);

    m_voxGroup = new QGroupBox(platform::qtText(opt::kVoxGroupCaption, m_language), this);
    m_voxGroup->setObjectName(QStringLiteral("fraVoxSetting"));
    QGridLayout* vox = pairGrid();
    vox->addWidget(m_checks.at(Setting::VoxFunction), 0, 0, 1, 2);
    place(vox, Setting::VoxLevel, 1, 0);
    place(vox, Setting::VoxDelay, 1, 3);
    vox->addWidget(m_checks.at(Setting::CancelOperation), 2, 0, 1, 2);
    vox->addWidget(m_checks.at(Setting::VoxProceedTone), 2, 3, 1, 2);
    m_voxGroup->setLayout(vox);

    // The hidden settings keep their controls, loaded and committed like the others.
    for (const opt::SettingRow& row : opt::kSettingTable) {
        if (row.shown) {
            continue;
        }
        if (row.control == opt::Control::List) {
            m_captions.at(row.setting)->hide();
            m_lists.at(row.setting)->hide();
        } else {
            m_checks.at(row.setting)->hide();
        }
    }

    // Close and Help come from the shared helper; Help uses this window's help context and the
    // showHelp command.
    const CloseHelpRow buttons = makeCloseHelpRow(this, m_language, opt::kHelpContext, m_showHelp);
    m_close = buttons.close;
    m_help = buttons.help;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addSpacing(6);
    layout->addWidget(m_voxGroup);
    layout->addSpacing(6);
    layout->addLayout(buttons.layout);
    // The window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmOptFeatures::load()
{
    model::ModelState& model = m_context.model;
    // Drop-downs: selecting commits, so a value shown by a fallback item is stored as that item.
    for (const opt::SettingRow& row : opt::kSettingTable) {
        if (row.control != opt::Control::List) {
            continue;
        }
        // storedValue reads the setting from the document's options or from the model flags,
        // depending on the setting.
        const int stored = opt::storedValue(row.setting, model.document.settings.options, model.flags);
        const auto item = opt::loadedItem(row.setting, stored, m_language);
        QComboBox* list = m_lists.at(row.setting);
        const QSignalBlocker quiet(list);
        // A value with no item leaves the list blank at index -1 and is not committed, so the
        // stored value stays as it was.
        list->setCurrentIndex(item.value_or(-1));
        if (item) {
            // Committing the selected item replaces a value that mapped to a fallback item with
            // that item's value.
            SaveOptFeat(row.setting);
        }
    }
    // Check boxes show the stored flags; loading commits none of them.
    for (const auto& [setting, box] : m_checks) {
        const QSignalBlocker quiet(box);
        box->setChecked(
            opt::loadedTicked(setting, opt::storedValue(setting, model.document.settings.options, model.flags)));
    }
    // The VOX controls start greyed or enabled according to the stored voxFunction. Band extension
    // can be changed only for bands that bandExtensionChangeable accepts.
    EnableVOX(model.document.settings.options.voxFunction);
    m_checks.at(Setting::BandExtension)->setEnabled(opt::bandExtensionChangeable(model.currentModel.currentBand));
}

void FrmOptFeatures::SaveOptFeat(Setting setting)
{
    guarded("FrmOptFeatures_SaveOptFeat", [this, setting] {
        model::ModelState& model = m_context.model;
        model::OptionalFeatures& options = model.document.settings.options;
        // For a list setting, only a committedValue that is present is stored, and no side effect
        // follows.
        if (const auto list = m_lists.find(setting); list != m_lists.end()) {
            if (const auto value = opt::committedValue(setting, list->second->currentIndex(), m_language)) {
                opt::storeValue(setting, *value, options, model.flags);
            }
            return;
        }
        // A check box's tick is converted to its stored value and stored before the switch. Each
        // side effect below therefore sees the new value.
        const int value = opt::committedTick(setting, m_checks.at(setting)->isChecked());
        opt::storeValue(setting, value, options, model.flags);
        switch (setting) {
        case Setting::VoxFunction:
            EnableVOX(value);
            break;
        case Setting::BandExtension:
            // Transmit frequencies are reclamped after the new band-extension value is stored, so
            // they use that value.
            channels::ReclampTxFrequencies(m_context);
            break;
        case Setting::AlertLocked:
            // The keys are cleared using the freshly stored alertEnabled before the listener is
            // called. A key window refreshing in SetShowData therefore already finds "Alert Key"
            // entries gone.
            keys::clearAlertKeys(model.document.settings.keys, model.flags.alertEnabled);
            if (m_alertLockChanged) {
                m_alertLockChanged();
            }
            break;
        default:
            break;
        }
    });
}

void FrmOptFeatures::EnableVOX(int state)
{
    const bool enabled = opt::voxControlsEnabled(state);
    // The normal palette is read from the TotTime list. greyed differs from it only in Base and
    // Button, which take the window colour in all three colour groups.
    const QPalette normal = m_lists.at(Setting::TotTime)->palette();
    QPalette greyed = normal;
    const QColor window = palette().color(QPalette::Window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        greyed.setColor(group, QPalette::Base, window);
        greyed.setColor(group, QPalette::Button, window);
    }
    // Drop-downs get both the enable state and the greyed or normal palette; check boxes only
    // change their enable state.
    for (Setting setting : opt::kVoxControlled) {
        if (const auto list = m_lists.find(setting); list != m_lists.end()) {
            list->second->setEnabled(enabled);
            list->second->setPalette(enabled ? normal : greyed);
        } else {
            m_checks.at(setting)->setEnabled(enabled);
        }
    }
}

void FrmOptFeatures::guarded(std::string_view label, const std::function<void()>& procedure)
{
    // Each guarded step reports through the context's prompts, with label naming the step.
    platform::runGuarded(label, procedure, m_context.prompts);
}

} // namespace corvane::features
