/*
 * Builds the comparison dialog once, in its constructor, from a list of differences and the
 * captions the caller passes. The dialog holds a count line, an optional note, a four-column
 * read-only table and a Close button. Each difference fills one table row. An added or removed one
 * gets a dash on the side where it is absent and a mark on the other side. Nothing is read back
 * from the dialog; the accessors only hand its widgets to callers.
 */
#include "exchange/widgets/compare_window.h"

#include "exchange/exchange_texts.h"
#include "exchange/widgets/exchange_window_texts.h"
#include "model/number_text.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/ui_text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::exchange {

using platform::qtText;

CompareWindow::CompareWindow(const std::vector<Difference>& differences, const CompareWindowTexts& texts,
                             model::Language language, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(texts.title);
    setModal(true);

    QString count;
    if (differences.empty()) {
        count = qtText(windowtexts::kNoDifference, language);
    } else if (differences.size() == 1) {
        count = qtText(windowtexts::kOneDifference, language);
    } else {
        // Only the number is filled in and the other five placeholders are passed empty, so 12
        // differences read "12 differences. Nothing has been written."
        count = qtText(texts::fill(model::pick(windowtexts::kDifferenceCount, language),
                                   {"", "", "", "", "", model::formatInteger(static_cast<std::int64_t>(differences.size()))}));
    }
    m_count = new QLabel(count, this);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_count->setWordWrap(true);

    // One row per difference and four columns: item, setting, left value, right value.
    m_table = new QTableWidget(static_cast<int>(differences.size()), 4, this);
    m_table->setObjectName(QStringLiteral("grdDifferences"));
    // The table takes the count text as its accessible name, so assistive tools announce how many
    // differences it holds.
    m_table->setAccessibleName(count);
    m_table->setHorizontalHeaderLabels({qtText(windowtexts::kItemColumn, language),
                                        qtText(windowtexts::kSettingColumn, language), texts.leftColumn,
                                        texts.rightColumn});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setVisible(false);
    m_table->setWordWrap(false);
    const QString added = qtText(windowtexts::kAddedMark, language);
    const QString removed = qtText(windowtexts::kRemovedMark, language);
    for (int row = 0; row < static_cast<int>(differences.size()); ++row) {
        const Difference& d = differences[static_cast<std::size_t>(row)];
        QString before = qtText(d.before);
        QString after = qtText(d.after);
        if (d.kind == Difference::Kind::Added) {
            before = QStringLiteral("—");
            // An added setting has nothing on the left, so the left shows "—" and "(added)"
            // follows the new value; a removed setting is the mirror image.
            after = after + QLatin1Char(' ') + added;
        } else if (d.kind == Difference::Kind::Removed) {
            before = before + QLatin1Char(' ') + removed;
            after = QStringLiteral("—");
        }
        const QString cells[] = {qtText(d.subject), qtText(d.field), before, after};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Every cell of a row carries the whole difference as one sentence, so a value cut off
            // by a narrow column can still be read in full.
            item->setToolTip(qtText(differenceText(d, language)));
            m_table->setItem(row, column, item);
        }
    }
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setMinimumSectionSize(80);
    m_table->resizeColumnsToContents();
    for (const int column : {2, 3}) { // the two sides get room to be read side by side
        m_table->setColumnWidth(column, std::max(m_table->columnWidth(column), 200));
    }
    // The last column takes any width the window gains, after the two value columns have had at
    // least 200 pixels each.
    m_table->horizontalHeader()->setStretchLastSection(true);
    // With no differences the table is hidden, a stretch keeps the buttons at the bottom, and the
    // window opens 140 pixels high instead of 460.
    m_table->setVisible(!differences.empty());

    QLabel* note = nullptr;
    if (!texts.note.isEmpty()) {
        note = new QLabel(texts.note, this);
        note->setObjectName(QStringLiteral("lblNote"));
        note->setWordWrap(true);
    }

    auto* buttons = new QDialogButtonBox(this);
    m_close = buttons->addButton(QDialogButtonBox::Close);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    platform::captionCloseHelp(m_close, nullptr, language);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both Close and the button box's rejected signal end the dialog through reject, so exec
    // returns QDialog::Rejected either way.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    if (note) {
        layout->addWidget(note);
    }
    layout->addWidget(m_table, 1);
    if (differences.empty()) {
        layout->addStretch(1);
    }
    layout->addWidget(buttons);
    resize(820, differences.empty() ? 140 : 460);
}

} // namespace corvane::exchange
