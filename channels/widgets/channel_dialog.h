#pragma once
// The channel dialog (FrmCHInfoEdit): every setting of one channel at once, including those the
// grid has no column for. A modeless tool window; the channel grid opens it (one instance) and
// it follows the grid: it shows channel `editRow` of the current group and reloads after every
// commit from any window (it registers itself in ChannelViews while open), after grid cell and
// group changes and after the clipboard commands.
//
// It holds no channel data: each change is committed at once through CommitChannelValue and the
// dialog then reloads from the document; what each control shows comes from channelDialogView.
// While it fills its own controls (the "loaded" flag is false) nothing it does counts as an edit.

#include "channels/channel_dialog_texts.h"
#include "channels/channel_display.h"
#include "channels/channel_observer.h"
#include "channels/widgets/channel_window_services.h"
#include "platform/widgets/editor_window.h"

#include <QWidget>

#include <functional>

#include <map>
#include <memory>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::channels {

class FrmCHInfoEdit : public QWidget, public ChannelObserver, public platform::EditorWindow
{
    Q_OBJECT

public:
    // Opens the dialog on channel `editRow` of the cursor's group, captions in the current
    // language, and registers it as the open channel dialog.
    FrmCHInfoEdit(ChannelWindowServices services, std::shared_ptr<ChannelCursor> cursor, QWidget* parent = nullptr);
    ~FrmCHInfoEdit() override;

    // Loads the channel into the controls. Following the grid, the channel list first takes
    // `editRow`; otherwise `editRow` takes the channel chosen in the list.
    void SetGridEditData(bool followGrid);

    // ChannelObserver: the dialog's part.
    bool channelDialogOpen() const override { return m_open; }
    void reloadChannelDialog() override;
    // EditorWindow: the control that has the focus commits what it shows.
    void commitFocusedControl() override;

    QWidget* control(dialog::Control which) const { return m_controls.at(which); }
    QComboBox* list(dialog::Control which) const;
    QLineEdit* frequencyBox(dialog::Control which) const;
    QCheckBox* checkBox(dialog::Control which) const;
    QLabel* caption(dialog::Control which) const { return m_captions.at(which); }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* helpButton() const { return m_help; }
    // The channel (1..16 within the group) the dialog shows.
    int shownChannel() const;
    bool loaded() const { return m_loaded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(model::Language language);
    void layOut();
    void applyView(const ChannelDialogView& view);
    void showList(dialog::Control which, const DialogControlView& shown);
    void listChosen(dialog::Control which);
    void rebuildDependentLists();
    void commitText(dialog::Control which);
    void commitFrequency(dialog::Control which);
    void checkBoxClicked(dialog::Control which);
    void controlLeft(dialog::Control which);
    void unload();
    void guarded(std::string_view label, const std::function<void()>& procedure);

    ChannelWindowServices m_services;
    std::shared_ptr<ChannelCursor> m_cursor;
    std::map<dialog::Control, QWidget*> m_controls;
    std::map<dialog::Control, QLabel*> m_captions;
    std::map<QObject*, dialog::Control> m_controlOf;
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
    bool m_loaded = false;
    bool m_open = false;
    bool m_committing = false;
};

} // namespace corvane::channels
