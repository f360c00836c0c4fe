#pragma once
// What the radio-setting windows (optional features, keys, scan) share: the Close and Help row,
// closing the window from inside its child frame, and a drop-down whose Enter moves on.

#include "model/text_pair.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace corvane::features {

// Opens the help at a context id (the main window's showHelpTopic).
using HelpCommand = std::function<void(int contextId)>;

// Closes `editor`: its child frame when it lives in one (the main window's client area), else
// the editor itself.
void closeEditorWindow(QWidget* editor);

// "&Close" / "&Help" at the right of a row, named cmdClose and cmdHelp: Close closes `editor`,
// Help shows the topic `helpContext`.
struct CloseHelpRow
{
    QHBoxLayout* layout;
    QPushButton* close;
    QPushButton* help;
};
CloseHelpRow makeCloseHelpRow(QWidget* editor, model::Language language, int helpContext, HelpCommand showHelp);

// A drop-down named `name`, labelled by `caption` (its buddy, right-aligned), holding `items`.
// Enter in it moves to the next control.
QComboBox* makeDropDown(QWidget* parent, std::string_view name, QLabel* caption,
                        const std::vector<std::string>& items = {});
// Replaces the items of a drop-down, leaving it without a selection.
void setItems(QComboBox* list, const std::vector<std::string>& items);

// A right-aligned caption label.
QLabel* makeCaption(QWidget* parent, const QString& text);

} // namespace corvane::features
