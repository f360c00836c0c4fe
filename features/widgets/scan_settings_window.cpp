/*
 * Builds the scan window as a grid of caption and drop-down rows over the document's `scan`
 * entries, followed by a Close and Help row. Each list's user activation calls a commit that turns
 * the current item back into a stored entry through the `scan` rules and writes it into the
 * document. Opening selects the stored items with signals blocked and calls the same commits, so
 * fallback choices are stored just as a click would store them. Every commit and reload runs
 * through `guarded`, which reports a failure through the prompts under a procedure label. After
 * loading, the window registers with the channel views, which then call ReshowByCh; closing or
 * destroying the window removes it from the views.
 */
#include "features/widgets/scan_settings_window.h"

#include "features/list_lookups.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/ui_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvane::features {

namespace {

// Gap between the caption column and the list column, in twips; it is converted to pixels for this
// window.
constexpr int kCaptionGapTwips = 100;

// Selects `item` (none: no selection) without the user's Click.
void select(QComboBox* list, std::optional<int> item)
{
    // Signals stay blocked for this scope, so the programmatic change reaches no connected
    // handler; an index of -1 clears the selection.
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(item.value_or(-1));
}

} // namespace

FrmScanInfo::FrmScanInfo(model::ModelState& model, channels::ChannelViews& views, model::Language language,
                         model::Prompts& prompts, HelpCommand showHelp, QWidget* parent)
    : QWidget(parent), m_model(model), m_views(views), m_language(language), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FrmScanInfo"));
    setWindowTitle(platform::qtText(scan::kTitle, m_language));
    platform::setHelpContext(this, scan::kHelpContext);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(platform::pixelsFromTwipsX(kCaptionGapTwips, this));
    int row = 0;
    // Makes a caption and a list, remembers the caption by its list and places both on the next
    // grid row, so the grid order is the order of the calls below.
    auto addRow = [&](const QString& caption, std::string_view name, const std::vector<std::string>& items) {
        QLabel* label = makeCaption(this, caption);
        QComboBox* list = makeDropDown(this, name, label, items);
        m_captions.emplace(list, label);
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row, 1);
        ++row;
        return list;
    };
    // Every time row shares the items from `timeItems()`; its activation commits into the scan
    // entry with the same index.
    auto timeRow = [&](int entryIndex) {
        const scan::TimeSetting& setting = scan::timeSetting(entryIndex);
        QComboBox* list = addRow(platform::qtText(setting.caption, m_language), setting.name, scan::timeItems());
        m_times.emplace(entryIndex, list);
        connect(list, &QComboBox::activated, this, [this, entryIndex] { commitTime(entryIndex); });
    };

    m_priority = addRow(platform::qtText(scan::kPriorityCaption, m_language), "cboPriority",
                        scan::priorityModeItems(m_language));
    connect(m_priority, &QComboBox::activated, this, [this] { commitPriority(); });
    // Each priority-channel list starts empty and gets its items in load(); the list for bank n
    // sits at array slot n - 1.
    for (int bank = 1; bank <= scan::kShownBanks; ++bank) {
        QComboBox* list = addRow(platform::qtText(scan::priorityChannelCaption(bank, m_language)),
                                 "cboPriorityChannel" + std::to_string(bank), {});
        m_priorityChannels[static_cast<std::size_t>(bank - 1)] = list;
        connect(list, &QComboBox::activated, this, [this, bank] { commitPriorityChannel(bank); });
    }
    timeRow(scan::kLookBackAEntry);
    timeRow(scan::kLookBackBEntry);
    m_revert = addRow(platform::qtText(scan::kRevertCaption, m_language), "cboRevertChannel", {});
    connect(m_revert, &QComboBox::activated, this, [this] { commitRevert(); });
    timeRow(scan::kDropoutDelayEntry);
    timeRow(scan::kTxDwellEntry);

    const CloseHelpRow buttons = makeCloseHelpRow(this, m_language, scan::kHelpContext, std::move(showHelp));
    m_close = buttons.close;
    m_help = buttons.help;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Loading happens before registration with the views; a failure while loading is reported
    // under this label and construction goes on.
    guarded("FrmScanInfo_Form_Load", [this] { load(); });
    m_views.setScanWindow(this);
}

FrmScanInfo::~FrmScanInfo()
{
    m_views.remove(this);
}

void FrmScanInfo::closeEvent(QCloseEvent* event)
{
    m_views.remove(this);
    QWidget::closeEvent(event);
}

void FrmScanInfo::load()
{
    // Every step reads the block as it was when loading began; the commits change the document.
    const auto loaded = m_model.document.settings.scan;
    const int mode = loaded[scan::kPriorityModeEntry];

    // 1. Priority: its commit rebuilds the revert list, maps the revert value and sets the
    // enabled states. A mode the list does not hold shows nothing and stays.
    if (const auto item = scan::priorityModeItem(mode)) {
        select(m_priority, item);
        commitPriority();
    } else {
        select(m_priority, std::nullopt);
        setItems(m_revert, scan::revertItems(mode, m_language));
        setEnabledStates(mode);
    }
    // 2, 4. The time settings: the stored index, or the first item outside the list.
    for (const auto& [entryIndex, list] : m_times) {
        select(list, scan::timeItem(loaded[static_cast<std::size_t>(entryIndex)]));
        commitTime(entryIndex);
    }
    // 3. The revert name as loaded, where this mode's list offers it; otherwise the priority
    // commit's choice stands.
    const int revert = loaded[scan::kRevertEntry];
    if (revert >= 0 && revert < static_cast<int>(scan::kRevertTexts.size())) {
        const int shown = m_revert->findText(platform::qtText(scan::kRevertTexts[static_cast<std::size_t>(revert)], m_language),
                                             Qt::MatchExactly);
        if (shown >= 0) {
            select(m_revert, shown);
            commitRevert();
        }
    }
    // 6. Each priority channel: the item reading the stored entry, or nothing (kept as stored).
    for (int bank = 1; bank <= scan::kShownBanks; ++bank) {
        QComboBox* list = priorityChannelList(bank);
        const std::vector<std::string> items = scan::priorityChannelItems(m_model.document, bank);
        setItems(list, items);
        const auto item = scan::priorityChannelItem(items, loaded[static_cast<std::size_t>(bank)]);
        select(list, item);
        if (item) {
            commitPriorityChannel(bank);
        }
    }
}

// With no selection nothing is written. Otherwise the list index is the mode. Revert is committed
// only when the current revert value maps onto an item, and the enabled states come last, after
// the revert list is rebuilt.
void FrmScanInfo::commitPriority()
{
    guarded("FrmScanInfo_cboPriority_Click", [this] {
        if (m_priority->currentIndex() < 0) {
            return;
        }
        const int mode = m_priority->currentIndex();
        entry(scan::kPriorityModeEntry) = static_cast<model::Integer>(mode);
        setItems(m_revert, scan::revertItems(mode, m_language));
        const auto item = scan::revertItem(mode, entry(scan::kRevertEntry));
        select(m_revert, item);
        if (item) {
            commitRevert();
        }
        setEnabledStates(mode);
    });
}

// When the shown text converts to no revert value (for example with no selection), the entry is
// left unchanged.
void FrmScanInfo::commitRevert()
{
    guarded("FrmScanInfo_cboRevertChannel_Click", [this] {
        if (const auto value = scan::revertValueOfText(m_revert->currentText().toStdString(), m_language)) {
            entry(scan::kRevertEntry) = static_cast<model::Integer>(*value);
        }
    });
}

// The stored value is derived from the selected index through storedSelection, not from the item
// text.
void FrmScanInfo::commitTime(int entryIndex)
{
    guarded("FrmScanInfo_cboTime_Click", [this, entryIndex] {
        entry(entryIndex) = static_cast<model::Integer>(storedSelection(m_times.at(entryIndex)->currentIndex()));
    });
}

// Scan entries 1 to kShownBanks hold the banks' priority channels, so the bank number is used
// directly as the entry index.
void FrmScanInfo::commitPriorityChannel(int bank)
{
    guarded("FrmScanInfo_cboPriorityChannel_Click", [this, bank] {
        entry(bank) = scan::priorityChannelValue(priorityChannelList(bank)->currentText().toStdString());
    });
}

// One flag enables or disables every priority-channel list, and another covers both look-back
// lists; the revert, dropout and TX dwell lists are not changed here.
void FrmScanInfo::setEnabledStates(int priorityMode)
{
    const scan::EnabledStates states = scan::enabledStates(priorityMode);
    for (QComboBox* list : m_priorityChannels) {
        list->setEnabled(states.priorityChannel);
    }
    m_times.at(scan::kLookBackAEntry)->setEnabled(states.lookBack);
    m_times.at(scan::kLookBackBEntry)->setEnabled(states.lookBack);
}

// Only the lists are rebuilt and reselected for the stored entries, with no commit. Whether each
// list is enabled depends on the stored mode and on whether its stored entry still has an item.
void FrmScanInfo::ReshowByCh()
{
    guarded("FrmScanInfo_ReshowByCh", [this] {
        const int mode = entry(scan::kPriorityModeEntry);
        for (int bank = 1; bank <= scan::kShownBanks; ++bank) {
            QComboBox* list = priorityChannelList(bank);
            const std::vector<std::string> items = scan::priorityChannelItems(m_model.document, bank);
            setItems(list, items);
            const auto item = scan::priorityChannelItem(items, entry(bank));
            select(list, item);
            list->setEnabled(scan::priorityChannelEnabledAfterChange(item.has_value(), mode));
        }
    });
}

// Passes the label, the procedure and this window's prompts to platform::runGuarded.
void FrmScanInfo::guarded(std::string_view label, const std::function<void()>& procedure)
{
    platform::runGuarded(label, procedure, m_prompts);
}

} // namespace corvane::features
