/*
 * Lets the user pick a function for each of model::kKeyCount keys through one drop-down per key,
 * editing m_model.document.settings.keys in place. SetShowData, which the constructor runs, first
 * clears alert keys according to the alert flag. It then shows each stored value and passes every
 * key through commitKey, so the list and the stored value agree. commitKey maps the list's text
 * back to a value by name in m_language. When the value is refused under the alert flag, it resets
 * the list to item 0 and stores keys::kNone. Keys are also committed on activation, on focus-out
 * and on close, all guarded, with failures going to m_prompts.
 */
#include "features/widgets/key_assignment_window.h"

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

constexpr int kCaptionGapTwips = 100;

} // namespace

FrmKeyAssignm::FrmKeyAssignm(model::ModelState& model, model::Language language, model::Prompts& prompts,
                             HelpCommand showHelp, QWidget* parent)
    : QWidget(parent), m_model(model), m_language(language), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FrmKeyAssignm"));
    setWindowTitle(platform::qtText(keys::kTitle, m_language));
    platform::setHelpContext(this, keys::kHelpContext);

    auto* grid = new QGridLayout;
    // The gap between the caption and list columns is given in twips and converted to pixels for
    // this widget.
    grid->setHorizontalSpacing(platform::pixelsFromTwipsX(kCaptionGapTwips, this));
    // Computed once and shared by every list, so all lists offer the same names in the same order.
    const std::vector<std::string> names = keys::offeredNames(m_language);
    for (int k = 0; k < model::kKeyCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        m_labels[index] = makeCaption(this, platform::qtText(keys::kKeyLabels[index]));
        // Object names are cboKey1 to cboKeyN, counted from 1.
        m_lists[index] = makeDropDown(this, "cboKey" + std::to_string(k + 1), m_labels[index], names);
        m_lists[index]->installEventFilter(this);
        // activated fires only for a user's choice, not for setCurrentIndex.
        connect(m_lists[index], &QComboBox::activated, this, [this, k] { commitKey(k); });
        grid->addWidget(m_labels[index], k, 0);
        grid->addWidget(m_lists[index], k, 1);
    }

    const CloseHelpRow buttons = makeCloseHelpRow(this, m_language, keys::kHelpContext, std::move(showHelp));
    m_close = buttons.close;
    m_help = buttons.help;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetShowData();
}

void FrmKeyAssignm::SetShowData()
{
    platform::runGuarded(
        "FrmKeyAssignm_SetShowData",
        [this] {
            auto& entries = m_model.document.settings.keys;
            keys::clearAlertKeys(entries, m_model.flags.alertEnabled);
            for (int k = 0; k < model::kKeyCount; ++k) {
                QComboBox* list = m_lists[static_cast<std::size_t>(k)];
                {
                    // Blocks the list's signals during the programmatic change; the inner scope
                    // releases them before commitKey runs.
                    const QSignalBlocker quiet(list);
                    list->setCurrentIndex(keys::shownItem(entries[static_cast<std::size_t>(k)]));
                }
                // Committing every key means any value refused under the alert flag is reset and
                // stored as kNone right away.
                commitKey(k);
            }
        },
        m_prompts);
}

void FrmKeyAssignm::commitKey(int key)
{
    platform::runGuarded(
        "FrmKeyAssignm_cboKey_Click",
        [this, key] {
            QComboBox* list = m_lists[static_cast<std::size_t>(key)];
            const auto value = keys::valueOfName(list->currentText().toStdString(), m_language);
            // Text that maps to no value stores nothing and leaves the list as it is.
            if (!value) {
                return;
            }
            model::Integer stored = static_cast<model::Integer>(*value);
            if (!keys::choiceAllowed(*value, m_model.flags.alertEnabled)) {
                // Refused while the alert function is locked: back to "None", which is stored.
                const QSignalBlocker quiet(list);
                // Item 0 is "None"; the blocker keeps this reset from emitting change signals.
                list->setCurrentIndex(0);
                stored = keys::kNone;
            }
            // Stores either the chosen value or kNone.
            m_model.document.settings.keys[static_cast<std::size_t>(key)] = stored;
        },
        m_prompts);
}

void FrmKeyAssignm::commitFocusedControl()
{
    for (int k = 0; k < model::kKeyCount; ++k) {
        if (m_lists[static_cast<std::size_t>(k)]->hasFocus()) {
            commitKey(k);
        }
    }
}

bool FrmKeyAssignm::eventFilter(QObject* watched, QEvent* event)
{
    // Commits on a focus-out for any reason; FrmEmbMsg, by contrast, skips activation and popup
    // focus losses.
    if (event->type() == QEvent::FocusOut) {
        for (int k = 0; k < model::kKeyCount; ++k) {
            if (watched == m_lists[static_cast<std::size_t>(k)]) {
                commitKey(k);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmKeyAssignm::closeEvent(QCloseEvent* event)
{
    commitFocusedControl();
    // The close goes ahead once the focused key is committed.
    event->accept();
}

} // namespace corvane::features
