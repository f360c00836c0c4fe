#pragma once
// What the editor windows of this folder share: the Close and Help row and closing the window
// from inside its child frame (all of them); a drop-down whose Enter moves on (the radio-setting
// windows: optional features, keys, scan).

#include "model/prompts.h"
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

// How a window names its Close and Help buttons. With a form name, their procedures run under
// the error guard, labelled "<form>_<button>_Click" ("frmDTMF_CommandClose_Click"), and a
// failure is shown through `prompts`.
struct CloseHelpNames
{
    std::string_view close = "cmdClose";
    std::string_view help = "cmdHelp";
    std::string_view form{};
    model::Prompts* prompts = nullptr;
};

// "&Close" / "&Help" at the right of a row: Close closes `editor`, Help shows the topic
// `helpContext`.
struct CloseHelpRow
{
    QHBoxLayout* layout;
    QPushButton* close;
    QPushButton* help;
};
CloseHelpRow makeCloseHelpRow(QWidget* editor, model::Language language, int helpContext,
                              HelpCommand showHelp, const CloseHelpNames& names = {});

// A drop-down named `name`, labelled by `caption` (its buddy, right-aligned), holding `items`.
// Enter in it moves to the next control.
QComboBox* makeDropDown(QWidget* parent, std::string_view name, QLabel* caption,
                        const std::vector<std::string>& items = {});
// Replaces the items of a drop-down, leaving it without a selection.
void setItems(QComboBox* list, const std::vector<std::string>& items);

// A right-aligned caption label.
QLabel* makeCaption(QWidget* parent, const QString& text);

} // namespace corvane::features
