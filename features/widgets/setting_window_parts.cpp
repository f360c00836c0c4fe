/*
 * Builds the pieces that the editor windows share: a Close and Help button row, drop-downs tied to
 * their captions, and right-aligned caption labels. makeCloseHelpRow connects Close to
 * closeEditorWindow and Help to the given help command. When the names carry both a form name and
 * prompts, each button's work runs under platform::runGuarded. makeDropDown fills its list through
 * setItems, so a new drop-down starts with no selection and has emitted no change signal.
 */
#include "features/widgets/setting_window_parts.h"

#include "platform/widgets/button_captions.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/focus_keys.h"
#include "platform/widgets/ui_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>

namespace corvane::features {

void closeEditorWindow(QWidget* editor)
{
    // In a QMdiSubWindow the frame itself is closed, so the child frame leaves the client area
    // along with the editor; closing only the editor would leave an empty frame behind.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) {
        frame->close();
    } else {
        editor->close();
    }
}

// The buttons are parented to the editor, while the layout is created without a parent, so it
// belongs to whichever layout the caller adds it to; the stretch comes before both buttons, so
// they sit at the right.
CloseHelpRow makeCloseHelpRow(QWidget* editor, model::Language language, int helpContext,
                              HelpCommand showHelp, const CloseHelpNames& names)
{
    CloseHelpRow row{new QHBoxLayout, new QPushButton(editor), new QPushButton(editor)};
    platform::captionCloseHelp(row.close, row.help, language);
    row.close->setObjectName(platform::qtText(names.close));
    row.help->setObjectName(platform::qtText(names.help));
    row.layout->addStretch(1);
    row.layout->addWidget(row.close);
    row.layout->addWidget(row.help);

    // The button's procedure, under the error guard when the window names its form.
    const auto procedure = [&names](std::string_view button, std::function<void()> body) {
        if (names.form.empty() || names.prompts == nullptr) {
            return body;
        }
        const std::string label = std::string(names.form) + "_" + std::string(button) + "_Click";
        return std::function<void()>([label, body = std::move(body), prompts = names.prompts] {
            platform::runGuarded(label, body, *prompts);
        });
    };
    // The editor is the connection's context object, so the connection ends when the editor is
    // destroyed.
    QObject::connect(row.close, &QPushButton::clicked, editor,
                     procedure(names.close, [editor] { closeEditorWindow(editor); }));
    QObject::connect(row.help, &QPushButton::clicked, editor,
                     procedure(names.help, [showHelp = std::move(showHelp), helpContext] {
                         // An empty HelpCommand makes Help do nothing instead of calling an empty
                         // std::function.
                         if (showHelp) {
                             showHelp(helpContext);
                         }
                     }));
    return row;
}

QComboBox* makeDropDown(QWidget* parent, std::string_view name, QLabel* caption, const std::vector<std::string>& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(platform::qtText(name));
    // AdjustToContents sizes the drop-down to its longest item.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (caption) {
        caption->setBuddy(list);
        list->setAccessibleName(caption->text());
    }
    setItems(list, items);
    // Installs the Enter handling that moves focus to the next control, as the header describes.
    platform::EnterMovesFocus::install(list);
    return list;
}

void setItems(QComboBox* list, const std::vector<std::string>& items)
{
    // The blocker keeps clear, addItem and setCurrentIndex from emitting change signals, so
    // handlers that write model entries on a change do not fire while the list is refilled;
    // signals resume when `quiet` leaves scope.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& item : items) {
        list->addItem(platform::qtText(item));
    }
    // Index -1 leaves a filled list with no selection, so the caller must choose the current item
    // explicitly from its own value.
    list->setCurrentIndex(-1);
}

QLabel* makeCaption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace corvane::features
