#pragma once
// The key-assignment window (FrmKeyAssignm, "Key Setting"): one drop-down of the twelve offered
// key functions for each of "PF1", "PF2", "PF1_1s" and "PF2_1s". A choice is committed to the
// document's `keys` when it is made, when its drop-down is left and when the window closes; while
// the alert function is locked "Alert Key" is refused and the drop-down snaps back to "None".
// SetShowData shows the keys again (the optional-features window calls it after "Alert Locked"
// changed). Its rules are those of features/key_assignment_rules.h; it shows no messages.

#include "features/key_assignment_rules.h"
#include "features/widgets/setting_window_parts.h"
#include "model/model_state.h"
#include "model/prompts.h"
#include "platform/widgets/editor_window.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane::features {

class FrmKeyAssignm : public QWidget, public platform::EditorWindow
{
    Q_OBJECT

public:
    // Builds the lists in `language` and shows the keys of `model`'s document (SetShowData).
    FrmKeyAssignm(model::ModelState& model, model::Language language, model::Prompts& prompts, HelpCommand showHelp,
                  QWidget* parent = nullptr);

    // The alert-lock cleanup, then each key's value selected (and committed, so a value without
    // an offered item is stored as "None" from now on).
    void SetShowData();

    // Commits the drop-down that has the focus (as leaving it would).
    void commitFocusedControl() override;

    QComboBox* keyList(int key) const { return m_lists.at(static_cast<std::size_t>(key)); }
    QLabel* keyLabel(int key) const { return m_labels.at(static_cast<std::size_t>(key)); }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* helpButton() const { return m_help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The one commit of a key: on a choice, on leaving the drop-down, on closing.
    void commitKey(int key);

    model::ModelState& m_model;
    model::Language m_language;
    model::Prompts& m_prompts;
    std::array<QComboBox*, model::kKeyCount> m_lists{};
    std::array<QLabel*, model::kKeyCount> m_labels{};
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
};

} // namespace corvane::features
