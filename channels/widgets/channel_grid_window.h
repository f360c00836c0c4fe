#pragma once
// The channel grid (frmCommChInfo): the main channel editor, a child window of the main window.
// One row per channel of the current group, one column per channel setting (column table in
// channels/channel_grid_texts.h), edited in place: an editor widget (the frequency text box, the
// editable tone drop-down or a list drop-down) is laid over the current cell and commits through
// CommitChannelValue when it is left, when the current cell changes and when an item of a list is
// clicked. The window holds no channel data; every cell shows a field of the document.
//
// It also holds Cut, Copy, Paste and Delete of whole channels (SetCHEdit, the main window's
// channel-edit menu) and opens the channel dialog (FrmCHInfoEdit), which follows its row. While
// open it is registered as the run's channel grid in ChannelViews, so commits from any window
// re-show its rows. Rows and columns are numbered as the grid shows them: rows 1..16 are the
// channels of the group (row 0 is the header), columns 0..10 with 1..9 the field ids.

#include "channels/channel_display.h"
#include "channels/channel_grid_texts.h"
#include "channels/channel_observer.h"
#include "channels/widgets/channel_dialog.h"
#include "channels/widgets/channel_window_services.h"
#include "platform/widgets/editor_window.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace corvane::channels {

class FrmCommChInfo : public QWidget,
                      public ChannelObserver,
                      public platform::EditorWindow,
                      public platform::ChannelEditTarget
{
    Q_OBJECT

public:
    // Loads the window: grid, captions and lists in the current language, group 1 shown, the
    // cursor on row 1, column 1; registers it as the open channel grid.
    explicit FrmCommChInfo(ChannelWindowServices services, QWidget* parent = nullptr);
    ~FrmCommChInfo() override;

    // The window's operations.
    void InitShowGrid();
    void ChangShowByLanguage();
    void ReShowChInfoByLanguage();
    void SetGridData();
    void ShowAllFredata();
    void reShowGrid(int row) override;
    void SetShowEditData();
    void SaveShowGridData(bool hide);
    void EnterGridEdit();
    bool FlexConcludeRx();
    void GridNextLine();
    void GridNextCol(int from);
    void SetCHEdit(char command) override;
    // Opens the channel dialog, or brings the open one to the front.
    void openChannelDialog();

    // ChannelObserver: the grid's part.
    bool channelGridOpen() const override { return m_open; }
    // Every row from the document, the rows of channels that are gone emptied: after a change
    // of frequencies (ReclampTxFrequencies) as after the whole list was replaced (an import).
    void showAllGridRows() override;
    // EditorWindow: the open editor commits to its cell.
    void commitFocusedControl() override;

    QTableWidget* grid() const { return m_table; }
    QLineEdit* frequencyEditor() const { return m_text; }
    // The drop-down editor of a column 3..9 (columns 3 and 4 share the tone drop-down).
    QComboBox* dropDownEditor(int column) const;
    // The column whose editor is showing, 0 when none is.
    int openEditorColumn() const;
    QComboBox* groupList() const { return m_groupList; }
    QLabel* groupLabel() const { return m_groupLabel; }
    QPushButton* channelEditButton() const { return m_channelEdit; }
    QPushButton* helpButton() const { return m_help; }
    QPushButton* closeButton() const { return m_close; }
    FrmCHInfoEdit* channelDialog() const { return m_dialog; }

    QString cellText(int row, int column) const;
    int currentRow() const;
    int currentColumn() const;
    // Moves the current cell as the user would (a cell change).
    void setCurrentCell(int row, int column);
    int editRow() const { return m_cursor->editRow; }
    int editColumn() const { return m_editColumn; }
    int captionRow() const { return m_captionRow; }
    int currentGroup() const { return m_cursor->currentGroup; }
    bool comboArmed() const { return m_comboArmed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void fitSizes();
    void setTitle();
    void setCellText(int row, int column, const QString& text);
    void showRow(int row, const GridRowTexts& texts);
    void clearRow(int row);
    QWidget* editorOfColumn(int column) const;
    void placeEditor();
    void hideEditor(QWidget* editor);
    void setDropDownText(QComboBox* combo, const QString& text);
    void cellEntered();
    void cellDoubleClicked(int column);
    void groupChosen(int index);
    void dropDownClicked(int column);
    void dropDownEnter();
    void frequencyEnter();
    void editorLeft(QWidget* editor);
    void reloadDialog();
    void closeWindow();
    void unload();
    bool guarded(std::string_view label, const std::function<void()>& procedure);

    ChannelWindowServices m_services;
    std::shared_ptr<ChannelCursor> m_cursor = std::make_shared<ChannelCursor>();
    QTableWidget* m_table = nullptr;
    QLineEdit* m_text = nullptr;
    std::map<int, QComboBox*> m_dropDowns; // by column 3..9
    QComboBox* m_groupList = nullptr;
    QLabel* m_groupLabel = nullptr;
    QPushButton* m_channelEdit = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_close = nullptr;
    QPointer<FrmCHInfoEdit> m_dialog;

    int m_editColumn = 1;
    int m_captionRow = 1;
    bool m_comboArmed = false;
    bool m_skipNextEnterCell = false;
    int m_dblClickPrevRow = 0;
    int m_dblClickPrevCol = 0;
    bool m_open = false;
    bool m_saving = false;
};

} // namespace corvane::channels
