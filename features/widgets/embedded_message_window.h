#pragma once
// The embedded-message window (FrmEmbMsg): the two 32-character message lines the radio stores
// as plain text. A single-instance child of the main window with Close and Help and no
// OK/Cancel: each line goes into the document when its box is left, by the rules of
// features/embedded_message_rules.h. Only ASCII can be typed and nothing can be pasted.

#include "model/prompts.h"
#include "model/records.h"
#include "model/text_pair.h"
#include "platform/widgets/editor_window.h"

#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace corvane::features {

class FrmEmbMsg : public QWidget, public platform::EditorWindow
{
    Q_OBJECT

public:
    using HelpCommand = std::function<void(int contextId)>;

    // Shows the two lines of `settings`, which the window then edits in place; failures of its
    // procedures are shown through `prompts`.
    FrmEmbMsg(model::RadioSettings& settings, model::Language language, model::Prompts& prompts,
              HelpCommand showHelp, QWidget* parent = nullptr);
    ~FrmEmbMsg() override;

    // Commits the line whose box has the focus (the main window calls it before a write).
    void commitFocusedControl() override;

    // Line 1 or 2.
    QLineEdit* lineBox(int line) const { return m_lines.at(static_cast<std::size_t>(line - 1)); }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* helpButton() const { return m_help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void commitLine(int line);

    model::RadioSettings& m_settings;
    model::Prompts& m_prompts;
    std::array<QLineEdit*, 2> m_lines{};
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
    bool m_closing = false;
};

} // namespace corvane::features
