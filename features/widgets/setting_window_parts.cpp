#include "features/widgets/setting_window_parts.h"

#include "platform/widgets/button_captions.h"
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
    if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) {
        frame->close();
    } else {
        editor->close();
    }
}

CloseHelpRow makeCloseHelpRow(QWidget* editor, model::Language language, int helpContext, HelpCommand showHelp)
{
    CloseHelpRow row{new QHBoxLayout, new QPushButton(editor), new QPushButton(editor)};
    platform::captionCloseHelp(row.close, row.help, language);
    row.close->setObjectName(QStringLiteral("cmdClose"));
    row.help->setObjectName(QStringLiteral("cmdHelp"));
    row.layout->addStretch(1);
    row.layout->addWidget(row.close);
    row.layout->addWidget(row.help);
    QObject::connect(row.close, &QPushButton::clicked, editor, [editor] { closeEditorWindow(editor); });
    QObject::connect(row.help, &QPushButton::clicked, editor, [showHelp = std::move(showHelp), helpContext] {
        if (showHelp) {
            showHelp(helpContext);
        }
    });
    return row;
}

QComboBox* makeDropDown(QWidget* parent, std::string_view name, QLabel* caption, const std::vector<std::string>& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(platform::qtText(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (caption) {
        caption->setBuddy(list);
        list->setAccessibleName(caption->text());
    }
    setItems(list, items);
    platform::EnterMovesFocus::install(list);
    return list;
}

void setItems(QComboBox* list, const std::vector<std::string>& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& item : items) {
        list->addItem(platform::qtText(item));
    }
    list->setCurrentIndex(-1);
}

QLabel* makeCaption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace corvane::features
