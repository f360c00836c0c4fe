#pragma once
// The DTMF window (FrmDTMF): the encoder timing and identification codes, the decoder's identity
// and responses, the remote stun and kill codes (pages "Encode" and "Decode") and the sixteen
// autodial memories (page "Autodial Memory"). A single-instance child of the main window with
// Close and Help and no OK/Cancel: every change goes straight into the document through the
// rules of features/dtmf_rules.h.
//
// Drop-downs and the check box commit when clicked, and once while the window opens (a stored
// value outside its list is stored as the first item's from then on); the code boxes commit on
// every change of their text; "Self ID" and the autodial editor commit when they are left.
// Closing commits nothing more. The window reads the document when it opens and does not watch
// it; the main window closes it when the document is replaced.

#include "features/dtmf_rules.h"
#include "model/prompts.h"
#include "model/records.h"
#include "model/text_pair.h"
#include "platform/widgets/editor_window.h"

#include <QWidget>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace corvane::features {

class FrmDTMF : public QWidget, public platform::EditorWindow
{
    Q_OBJECT

public:
    // `showHelp` opens the help at a context id (the main window's showHelpTopic).
    using HelpCommand = std::function<void(int contextId)>;

    // Builds the pages in `language` and loads `settings` (its `dtmf` block and autodial list),
    // which the window then edits in place. Messages go through `prompts`.
    FrmDTMF(model::RadioSettings& settings, model::Language language, model::Prompts& prompts,
            HelpCommand showHelp, QWidget* parent = nullptr);
    ~FrmDTMF() override;

    // Commits "Self ID" or the autodial memory being edited, whichever has the focus (the main
    // window calls it before a write).
    void commitFocusedControl() override;

    QTabWidget* pages() const { return m_pages; }
    QComboBox* list(dtmf::Control control) const;
    QCheckBox* sideToneBox() const { return m_sideTone; }
    // A code box or "Self ID".
    QLineEdit* textBox(dtmf::Control control) const;
    QLabel* caption(dtmf::Control control) const;
    QTableWidget* autodialGrid() const { return m_grid; }
    // The in-place editor over the autodial cell being edited.
    QLineEdit* autodialEditor() const { return m_cellEditor; }
    // The grid row (1..16) the editor belongs to; 0 while no cell has been entered.
    int editedRow() const { return m_editedRow; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* helpButton() const { return m_help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildControlPage(dtmf::Page page);
    QWidget* buildAutodialPage();
    void load();
    void commitList(dtmf::Control control);
    void commitSelfIdBox();
    void enterCell(int row);
    void commitCellEditor();
    void placeCellEditor();
    void guarded(std::string_view label, const std::function<void()>& procedure);

    model::RadioSettings& m_settings;
    model::Language m_language;
    model::Prompts& m_prompts;
    QTabWidget* m_pages = nullptr;
    std::map<dtmf::Control, QComboBox*> m_lists;
    std::map<dtmf::Control, QLineEdit*> m_textBoxes;
    std::map<dtmf::Control, QLabel*> m_captions;
    QCheckBox* m_sideTone = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_cellEditor = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
    int m_editedRow = 0;   // grid row (1..16) of the editor's memory, 0 for none
    bool m_loading = false; // grid events while opening are ignored
    bool m_closing = false; // focus changes while closing commit nothing
};

} // namespace corvane::features
