/*
 * Builds a read-only dialog that shows one RadioInfo as a column of captioned, disabled fields,
 * with one row for each entry of emg::kFieldTable. The constructor creates a widget for every row:
 * a drop-down for RadioType and Band, a read-only line edit for the rest. It records each widget
 * and its caption in m_fields and m_captions, keyed by InfoField. Rows not marked shown are still
 * created and then hidden, so their text is loaded and can be read back. ShowByData then fills
 * every widget from m_info, which is held by reference, so the RadioInfo must outlive the dialog.
 */
#include "features/widgets/embedded_information_view.h"

#include "model/code_page.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/ui_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::features {

namespace {

using emg::InfoField;

// The fields are as wide as the block's 16-character texts (serial number, dates) with room for
// the frame and the text margins.
constexpr int kFieldCharacters = 16;
constexpr int kFieldPaddingPixels = 24;

// Converts the code-page bytes to UTF-8 before making the QString, so a byte above 127 shows as
// its code-page character (the test expects byte E9 to show as é).
QString shown(const std::string& codePageBytes)
{
    return platform::qtText(model::codePageToUtf8(codePageBytes));
}

} // namespace

FrmEMG::FrmEMG(const model::RadioInfo& info, model::Language language, HelpCommand showHelp, QWidget* parent)
    : QDialog(parent), m_info(info), m_showHelp(std::move(showHelp)), m_close(new QPushButton(this)),
      m_help(new QPushButton(this))
{
    setObjectName(QStringLiteral("FrmEMG"));
    setWindowTitle(platform::qtText(emg::kTitle, language));
    // Removes the title-bar help button; help is reached only through the Help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    platform::setHelpContext(this, emg::kHelpContext);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // Only the field column stretches, so captions keep their natural width.
    grid->setColumnStretch(1, 1);
    // Counts only shown rows, so hidden entries leave no gap in the grid.
    int row = 0;
    for (const emg::FieldRow& entry : emg::kFieldTable) {
        auto* label = new QLabel(platform::qtText(entry.caption, language), this);
        QWidget* widget = nullptr;
        if (entry.field == InfoField::RadioType || entry.field == InfoField::Band) {
            auto* list = new QComboBox(this);
            // The band list is filled once here; the RadioType list stays empty because ShowByData
            // gives it its single item.
            if (entry.field == InfoField::Band) {
                for (std::string_view band : model::kBandTexts) {
                    list->addItem(platform::qtText(band));
                }
            }
            widget = list;
        } else {
            auto* line = new QLineEdit(this);
            line->setReadOnly(true);
            widget = line;
        }
        // Sixteen '0' glyphs in the widget's own font plus 24 pixels of padding set the smallest
        // width of every field.
        widget->setMinimumWidth(
            widget->fontMetrics().horizontalAdvance(QString(kFieldCharacters, QLatin1Char('0'))) +
            kFieldPaddingPixels);
        widget->setObjectName(platform::qtText(entry.name));
        // Disabled fields cannot be edited and their drop-downs cannot be opened, which keeps the
        // view read-only.
        widget->setEnabled(false);
        // The buddy lets a mnemonic in the caption move focus to its field.
        label->setBuddy(widget);
        m_fields.emplace(entry.field, widget);
        m_captions.emplace(entry.field, label);
        if (entry.shown) {
            grid->addWidget(label, row, 0);
            grid->addWidget(widget, row, 1);
            ++row;
        } else {
            // Hidden widgets stay parented to the dialog and stay in the maps, so fieldText and
            // caption still work for them.
            label->hide();
            widget->hide();
        }
    }

    platform::captionCloseHelp(m_close, m_help, language);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_help->setObjectName(QStringLiteral("cmdHelp"));
    // Close is the default button, so Enter closes the dialog.
    m_close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog is fixed at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // accept makes exec return QDialog::Accepted.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_help, &QPushButton::clicked, this, [this] {
        // An empty HelpCommand, as the tests pass, makes Help do nothing.
        if (m_showHelp) {
            m_showHelp(emg::kHelpContext);
        }
    });

    // Runs last, after every row's widget is in m_fields.
    ShowByData();
}

void FrmEMG::ShowByData()
{
    // Visits every field in InfoField key order, hidden ones included.
    for (const auto& [which, widget] : m_fields) {
        const QString text = shown(emg::shownFieldText(m_info, which));
        if (which == InfoField::RadioType) {
            // The static_cast relies on the constructor having made a QComboBox for this field.
            auto* list = static_cast<QComboBox*>(widget);
            // Clearing first leaves the text as the only item, so calling ShowByData again does
            // not pile up entries.
            list->clear();
            list->addItem(text);
            list->setCurrentIndex(0);
        } else if (which == InfoField::Band) {
            auto* list = static_cast<QComboBox*>(widget);
            // Selects among the three band texts; the test expects indexes 3, 7 and -1 to select
            // item 0.
            list->setCurrentIndex(emg::bandListIndex(m_info.infoBandIndex));
        } else {
            auto* line = static_cast<QLineEdit*>(widget);
            line->setText(text);
            // Puts the cursor at 0 so a long text shows its start.
            line->setCursorPosition(0);
        }
    }
}

QString FrmEMG::fieldText(InfoField which) const
{
    // at throws std::out_of_range for a field that has no row in the table.
    QWidget* widget = m_fields.at(which);
    // qobject_cast tells the two widget kinds apart at run time; anything that is not a drop-down
    // is a line edit.
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        return list->currentText();
    }
    return static_cast<QLineEdit*>(widget)->text();
}

QComboBox* FrmEMG::radioTypeList() const
{
    return static_cast<QComboBox*>(m_fields.at(InfoField::RadioType));
}

QComboBox* FrmEMG::bandList() const
{
    return static_cast<QComboBox*>(m_fields.at(InfoField::Band));
}

} // namespace corvane::features
