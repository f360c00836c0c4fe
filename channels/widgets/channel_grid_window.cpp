/*
 * Shows one group of channels as a table of kChannelRows rows and floats one editor over the cell
 * being edited: a line edit for the two frequency columns and drop-downs for the setting columns.
 * Channels flow from the document through gridRowTexts into the cells (ShowAllFredata,
 * reShowGrid). Edits flow back through SaveShowGridData, which writes the cell and calls
 * CommitChannelValue. m_cursor (currentGroup, editRow) is shared with the FrmCHInfoEdit dialog,
 * which reloadDialog refreshes after each change. m_editColumn and the flags m_comboArmed,
 * m_saving and m_skipNextEnterCell decide when a change of cell, a click, Enter or focus loss
 * commits.
 */
#include "channels/widgets/channel_grid_window.h"

#include "channels/channel_value_texts.h"
#include "channels/widgets/channel_dialog.h"
#include "channels/widgets/scoped_flag.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/tone.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/focus_keys.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/text_field_filter.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/ui_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace corvane::channels {

namespace {

using namespace grid;
using platform::qtText;

// isDropDownColumn is a range test, so every column from ColumnRxTone to ColumnSpacing counts as a
// drop-down column, and only those.
constexpr int kFirstDropDownColumn = ColumnRxTone;
constexpr int kLastDropDownColumn = ColumnSpacing;
// Room around a cell's text, and the lines a header may wrap into.
constexpr int kCellPaddingPixels = 12;
// Used by fitSizes: the header is made tall enough for this many lines of header text.
constexpr int kHeaderLines = 2;

// Only these two columns are edited with the line edit m_text.
bool isFrequencyColumn(int column)
{
    return column == ColumnRxFreq || column == ColumnTxFreq;
}

bool isDropDownColumn(int column)
{
    return column >= kFirstDropDownColumn && column <= kLastDropDownColumn;
}

// A column whose table width is zero is hidden. Out-of-range numbers give false, so GridNextCol's
// skip of hidden columns cannot run past the table.
bool isHiddenColumn(int column)
{
    return column >= 0 && column < kColumnCount && kColumns[column].widthTwips == 0;
}

// The drop-down editors carry the numbers the error-guard labels know them by.
int dropDownNumber(int column)
{
    // Both tone columns give 1, and ColumnOptSignal and ColumnPttId both give 4. Every other
    // column, ColumnSpacing included, falls to 5.
    switch (column) {
    case ColumnRxTone:
    case ColumnTxTone:
        return 1;
    case ColumnTxPower:
        return 2;
    case ColumnScanAdd:
        return 3;
    case ColumnOptSignal:
    case ColumnPttId:
        return 4;
    default:
        return 5;
    }
}

// For example, ColumnTxPower with event "Click" gives "frmCommChInfo_Combo2_Click".
std::string dropDownLabel(int column, std::string_view event)
{
    return "frmCommChInfo_Combo" + std::to_string(dropDownNumber(column)) + "_" + std::string(event);
}

// Converts each string with qtText and keeps the order.
QStringList qtList(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items) {
        list.push_back(qtText(item));
    }
    return list;
}

// The items of a drop-down editor in `language`.
QStringList dropDownItems(int column, model::Language language)
{
    // The tone list comes from model::toneList, and the Ptt-Id list is built from text pairs in
    // the given language. The default branch gives the spacing texts to ColumnSpacing and to any
    // column not listed.
    switch (column) {
    case ColumnRxTone:
    case ColumnTxTone:
        return qtList(model::toneList(language));
    case ColumnTxPower:
        return qtList(listItems(kTxPowerTexts, language));
    case ColumnScanAdd:
        return qtList(listItems(kScanAddTexts, language));
    case ColumnOptSignal:
        return qtList(listItems(kOptSignalTexts, language));
    case ColumnPttId: {
        QStringList items;
        for (const model::TextPair& item : kGridPttIdItems) {
            items.push_back(qtText(item, language));
        }
        return items;
    }
    default:
        return qtList(listItems(kSpacingTexts, language));
    }
}

// A frequency the user typed, as the cell shows it until the row is re-shown: "000.00000" for a
// number, anything else as typed (empty stays empty).
QString cellFrequencyText(const QString& typed)
{
    // Text that does not parse as a decimal, the empty string included, is returned unchanged.
    if (const auto mhz = model::parseDecimal(typed.toStdString())) {
        return qtText(model::formatDecimal(*mhz, 3, 5));
    }
    return typed;
}

// The grid control: a table whose fixed first column never becomes the current cell, where Enter
// opens the editor of the current cell, Tab leaves the grid and typing searches nothing.
class ChannelTable : public QTableWidget
{
public:
    using Action = std::function<void()>;

    // The base class creates the rows and columns. The fixed-column and Enter rules live in the
    // overrides below.
    ChannelTable(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}

    // Set by buildWindow to run EnterGridEdit.
    Action onEnter;
    // Stays invalid until fitSizes sets it, so until then the base size hint applies.
    QSize fullSize; // everything shown without scrolling

    QSize sizeHint() const override { return fullSize.isValid() ? fullSize : QTableWidget::sizeHint(); }
    // Left empty, so typed letters never move the current cell to a matching one.
    void keyboardSearch(const QString&) override {}

protected:
    // Enter is accepted even when no onEnter is set, so it never reaches the base handling and
    // never moves the cursor.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (platform::isEnterKey(event->key())) {
            if (onEnter) {
                onEnter();
            }
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

    // When a key move would land in the fixed channel column, the cursor goes to the
    // receive-frequency cell of the same row instead. So a move toward that column stays on or
    // returns to ColumnRxFreq.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
        if (next.isValid() && next.column() == ColumnChannel) {
            return model()->index(next.row(), ColumnRxFreq);
        }
        return next;
    }

    // A press on the fixed column only gives the table focus. The current cell and the selection
    // stay as they were.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (onFixedColumn(event)) {
            setFocus(Qt::MouseFocusReason);
            return;
        }
        QTableWidget::mousePressEvent(event);
    }
    // A drag over the fixed column is dropped, so it cannot select there.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!onFixedColumn(event)) {
            QTableWidget::mouseMoveEvent(event);
        }
    }
    // The base handler is skipped on the fixed column, so no double-click is reported for it.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!onFixedColumn(event)) {
            QTableWidget::mouseDoubleClickEvent(event);
        }
    }

private:
    // A point outside every cell gives an invalid index, so it counts as not fixed.
    bool onFixedColumn(const QMouseEvent* event) const
    {
        const QModelIndex at = indexAt(event->position().toPoint());
        return at.isValid() && at.column() == ColumnChannel;
    }
};

} // namespace

// The widgets must exist before the load steps inside guarded, because those steps fill them.
FrmCommChInfo::FrmCommChInfo(ChannelWindowServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmCommChInfo"));
    platform::setHelpContext(this, kHelpContext);
    buildWindow();
    guarded("frmCommChInfo_Form_Load", [this] {
        // Held false while loading, so items selected during loading do not count as the arming
        // click. It is set to true again at the end.
        m_comboArmed = false;
        InitShowGrid();
        ChangShowByLanguage();
        // Runs after the texts and drop-down items are in place, because the editors' size hints
        // feed the row height.
        fitSizes();
        m_text->clear();
        m_groupList->setCurrentIndex(0);
        // Index 0 makes currentGroup 1 and fills the rows through SetGridData.
        groupChosen(0);
        // unload does its work only while m_open is true.
        m_open = true;
        m_services.views.setGrid(this);
        // The first cell change runs the cell-entered handling once: title, commit, dialog.
        setCurrentCell(1, ColumnRxFreq);
        m_comboArmed = true;
    });
}

// Closes the dialog here because the dialog is parented to the main window rather than to this
// widget, so it would otherwise outlive the grid.
FrmCommChInfo::~FrmCommChInfo()
{
    // The child widgets go after this object's own parts: nothing of theirs may call back into it.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
    m_services.views.remove(this);
    if (m_dialog) {
        m_dialog->close();
    }
}

// Creates the table, the editors, the group list and the buttons, then connects their signals and
// sets the tab order. Cell contents are filled later by InitShowGrid and the language and data
// steps.
void FrmCommChInfo::buildWindow()
{
    auto* table = new ChannelTable(kChannelRows, kColumnCount, this);
    m_table = table;
    m_table->setObjectName(QStringLiteral("MSFlexGrid1"));
    table->onEnter = [this] { guarded("frmCommChInfo_MSFlexGrid1_KeyPress", [this] { EnterGridEdit(); }); };

    // The editors are children of the viewport, so the cell rectangles from visualItemRect can be
    // used as their geometry as they are.
    m_text = new QLineEdit(m_table->viewport());
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setAlignment(Qt::AlignCenter); // as the cell under it
    // The filter limits input to the frequency characters and reports Enter, which reaches
    // frequencyEnter.
    auto* filter = platform::TextFieldFilter::install(
        m_text, {QString::fromLatin1(platform::fieldCharacters::kFrequency), platform::LetterFold::None, 0,
                 platform::EnterKey::Report});
    connect(filter, &platform::TextFieldFilter::enterPressed, this, [this] { frequencyEnter(); });
    // Through eventFilter, losing focus commits what was typed.
    m_text->installEventFilter(this);
    m_text->hide();

    // One drop-down per column; the two tone columns share one that the user may type into.
    auto* tone = new QComboBox(m_table->viewport());
    tone->setObjectName(QStringLiteral("cboTone"));
    tone->setEditable(true);
    tone->setInsertPolicy(QComboBox::NoInsert);
    tone->setCompleter(nullptr); // what is typed stays as typed
    // Cuts the edit text back to five characters whenever it grows past that. For example, a sixth
    // typed character is removed at once.
    connect(tone, &QComboBox::editTextChanged, tone, [tone](const QString& text) {
        constexpr int kToneTextLength = 5;
        if (text.size() > kToneTextLength) {
            tone->setEditText(text.left(kToneTextLength));
        }
    });
    // One combo under two keys means m_dropDowns visits it twice. ChangShowByLanguage skips the
    // ColumnTxTone key so the tone items are loaded once.
    m_dropDowns[ColumnRxTone] = tone;
    m_dropDowns[ColumnTxTone] = tone;
    const std::pair<int, const char*> lists[] = {{ColumnTxPower, "cboTxPower"},
                                                 {ColumnScanAdd, "cboScanAdd"},
                                                 {ColumnOptSignal, "cboOptSignal"},
                                                 {ColumnPttId, "cboPttId"},
                                                 {ColumnSpacing, "cboSpacing"}};
    for (const auto& [column, name] : lists) {
        auto* combo = new QComboBox(m_table->viewport());
        combo->setObjectName(QString::fromLatin1(name));
        m_dropDowns[column] = combo;
        // Only these five lists are connected to activated, which fires on a user's choice and not
        // on setCurrentIndex. The tone combo commits only when it loses focus.
        connect(combo, &QComboBox::activated, this, [this, column = column] { dropDownClicked(column); });
    }
    // Lists each combo once; iterating m_dropDowns would give the tone combo twice.
    for (QComboBox* combo : {tone, m_dropDowns[ColumnTxPower], m_dropDowns[ColumnScanAdd],
                             m_dropDowns[ColumnOptSignal], m_dropDowns[ColumnPttId], m_dropDowns[ColumnSpacing]}) {
        combo->setMaxVisibleItems(16);
        combo->installEventFilter(this);
        combo->hide();
    }

    m_groupLabel = new QLabel(this);
    m_groupLabel->setObjectName(QStringLiteral("lblGroup"));
    m_groupList = new QComboBox(this);
    m_groupList->setObjectName(QStringLiteral("cmbGroup"));
    m_groupList->addItem(QStringLiteral("1")); // this radio has one group of 16 channels
    m_groupLabel->setBuddy(m_groupList);
    connect(m_groupList, &QComboBox::activated, this, [this](int index) { groupChosen(index); });

    m_channelEdit = new QPushButton(this);
    m_channelEdit->setObjectName(QStringLiteral("CommandCHInfoEdit"));
    m_help = new QPushButton(this);
    m_help->setObjectName(QStringLiteral("cmdHelp"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* button : {m_channelEdit, m_help, m_close}) {
        button->setAutoDefault(false);
    }
    connect(m_channelEdit, &QPushButton::clicked, this, [this] {
        guarded("frmCommChInfo_CommandCHInfoEdit_Click", [this] {
            // Commits an open editor first, so the dialog shows the value just typed.
            SaveShowGridData(true);
            openChannelDialog();
        });
    });
    connect(m_help, &QPushButton::clicked, this, [this] {
        guarded("frmCommChInfo_cmdHelp_Click", [this] {
            if (m_services.showHelp) {
                m_services.showHelp(kHelpContext);
            }
        });
    });
    connect(m_close, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Each change of current cell runs cellEntered, which commits the previous editor and
    // refreshes the title and the dialog.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { cellEntered(); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            [this](int, int column) { cellDoubleClicked(column); });
    // An editor stays over its cell when the grid scrolls.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditor(); });

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(platform::pixelsFromTwipsX(kLabelGapTwips, this));
    bottom->addWidget(m_groupLabel);
    bottom->addWidget(m_groupList);
    bottom->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_channelEdit);
    buttons->addWidget(m_help);
    buttons->addWidget(m_close);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottom);

    // The editors come right after the grid: Tab in an open editor goes on to the group list.
    QWidget* previous = m_table;
    for (QWidget* next : std::initializer_list<QWidget*>{m_text, tone, m_dropDowns[ColumnTxPower],
                                                         m_dropDowns[ColumnScanAdd], m_dropDowns[ColumnOptSignal],
                                                         m_dropDowns[ColumnPttId], m_dropDowns[ColumnSpacing],
                                                         m_groupList}) {
        // Each widget is chained after the one before it, starting from the table.
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(m_groupList, m_channelEdit);
    setTabOrder(m_channelEdit, m_help);
    setTabOrder(m_help, m_close);
}

// Builds the cells, the headers and the table's fixed behaviour: items are created here and given
// their texts later.
void FrmCommChInfo::InitShowGrid()
{
    guarded("frmCommChInfo_InitShowGridError", [this] {
        m_table->setRowCount(kChannelRows);
        m_table->setColumnCount(kColumnCount);
        // Cells are never edited in place; all editing goes through the floating editors.
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Tab leaves the grid instead of moving between cells.
        m_table->setTabKeyNavigation(false);
        m_table->setWordWrap(false);
        m_table->setTextElideMode(Qt::ElideNone);
        m_table->setCornerButtonEnabled(false);
        m_table->verticalHeader()->hide();
        QHeaderView* header = m_table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setStretchLastSection(false);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        // Header texts wrap, which is why fitSizes makes the header fit kHeaderLines lines.
        header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
        m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

        // The fixed column takes the palette's button colour, so it looks like a header.
        const QColor fixed = m_table->palette().color(QPalette::Button);
        for (int row = 0; row < kChannelRows; ++row) {
            for (int column = 0; column < kColumnCount; ++column) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                if (column == ColumnChannel) {
                    item->setFlags(Qt::ItemIsEnabled); // fixed: never chosen, never current
                    item->setBackground(fixed);
                } else {
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                }
                m_table->setItem(row, column, item);
            }
        }
        for (int column = 0; column < kColumnCount; ++column) {
            m_table->setHorizontalHeaderItem(column, new QTableWidgetItem);
            // Columns with a tabled width of zero are hidden.
            m_table->setColumnHidden(column, isHiddenColumn(column));
        }
        // No editor shows after a rebuild.
        m_text->hide();
        for (const auto& [column, combo] : m_dropDowns) {
            combo->hide();
        }
    });
}

// Puts the language's texts into the headers, drop-downs, fixed cells, labels, buttons and title.
// Channel data is not touched; ReShowChInfoByLanguage follows it with SetGridData.
void FrmCommChInfo::ChangShowByLanguage()
{
    guarded("frmCommChInfo_ChangShowByLanguage", [this] {
        const model::Language language = m_services.context.language;
        for (int column = 0; column < kColumnCount; ++column) {
            m_table->horizontalHeaderItem(column)->setText(qtText(kColumns[column].header, language));
        }
        for (const auto& [column, combo] : m_dropDowns) {
            if (column == ColumnTxTone) {
                continue; // shares the decode column's drop-down
            }
            // Items are cleared before adding, so repeated language changes do not pile up items.
            combo->clear();
            combo->addItems(dropDownItems(column, language));
            combo->setAccessibleName(qtText(kColumns[column].header, language));
        }
        for (int row = 1; row <= kChannelRows; ++row) {
            // Row numbers 1 to kChannelRows go in the fixed column, and the more-mark goes in
            // ColumnMore of every row.
            setCellText(row, ColumnChannel, QString::number(row));
            setCellText(row, ColumnMore, qtText(kMoreMark));
        }
        m_groupLabel->setText(qtText(kGroupLabel, language));
        m_channelEdit->setText(qtText(kChannelEditButton, language));
        platform::captionCloseHelp(m_close, m_help, language);
        setTitle();
    });
}

void FrmCommChInfo::ReShowChInfoByLanguage()
{
    ChangShowByLanguage();
    // Cells are rebuilt after the texts because gridRowTexts makes them in the current language.
    SetGridData();
}

// Column widths as tabled, widened where this screen's font needs more to show a text whole;
// the header takes two lines; a row is as high as an editor. The window opens at its tabled
// size, or larger when the grid needs it to show every channel without scrolling.
void FrmCommChInfo::fitSizes()
{
    const QFontMetrics cellFont = m_table->fontMetrics();
    const QFontMetrics headerFont = m_table->horizontalHeader()->fontMetrics();
    // The row height is the text height plus 8, raised to the tallest editor, so an editor placed
    // over a cell fits inside it.
    int rowHeight = cellFont.height() + 8;
    rowHeight = std::max(rowHeight, m_text->sizeHint().height());
    for (const auto& [column, combo] : m_dropDowns) {
        rowHeight = std::max(rowHeight, combo->sizeHint().height());
    }
    // A minimum of 1 lets the default row height go below the style's minimum section size.
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);

    // Counts the frame on both sides; each visible column's width is added below.
    int tableWidth = 2 * m_table->frameWidth();
    for (int column = 0; column < kColumnCount; ++column) {
        if (isHiddenColumn(column)) {
            continue;
        }
        int needed = 0;
        // The header wraps between words, both languages' words counted so a language change
        // never needs another width.
        for (const model::Language language : {model::Language::English, model::Language::Chinese}) {
            for (const QString& word : qtText(kColumns[column].header, language).split(QLatin1Char(' '))) {
                needed = std::max(needed, headerFont.horizontalAdvance(word) + kCellPaddingPixels);
            }
        }
        // Room for the widest frequency pattern plus padding and the line edit's frame on both
        // sides.
        if (isFrequencyColumn(column)) {
            needed = std::max(needed, m_text->fontMetrics().horizontalAdvance(QStringLiteral("000.00000")) +
                                          kCellPaddingPixels + 2 * m_text->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
        } else if (isDropDownColumn(column)) {
            QComboBox* combo = dropDownEditor(column);
            for (const model::Language language : {model::Language::English, model::Language::Chinese}) {
                // A throwaway combo with the same font and editability is measured for each
                // language, so the live combo's items stay as they are.
                QComboBox probe;
                probe.setFont(combo->font());
                probe.setEditable(combo->isEditable());
                probe.addItems(dropDownItems(column, language));
                needed = std::max(needed, probe.sizeHint().width());
            }
        } else {
            // Other visible columns are sized for a two-digit channel number.
            needed = std::max(needed, cellFont.horizontalAdvance(QStringLiteral("16")) + kCellPaddingPixels);
        }
        // A column gets its tabled width unless the measured text needs more. For example, a
        // tabled 60 pixels with 75 needed gives 75.
        const int width = std::max(platform::pixelsFromTwipsX(kColumns[column].widthTwips, this), needed);
        m_table->setColumnWidth(column, width);
        tableWidth += width;
    }
    // Header height is the tabled height or two header lines plus 8, whichever is larger.
    const int headerHeight = std::max(platform::pixelsFromTwipsY(kHeaderRowTwips, this),
                                      kHeaderLines * headerFont.lineSpacing() + 8);
    m_table->horizontalHeader()->setFixedHeight(headerHeight);
    // The cast holds because buildWindow creates m_table as a ChannelTable. The full size covers
    // both frames, the header and every row.
    static_cast<ChannelTable*>(m_table)->fullSize =
        QSize(tableWidth, 2 * m_table->frameWidth() + headerHeight + kChannelRows * rowHeight);
    m_table->updateGeometry();
    // The layout is invalidated so its size hint picks up the new fullSize before the window is
    // resized.
    layout()->invalidate();

    const QSize needed = layout()->sizeHint();
    resize(std::max(platform::pixelsFromTwipsX(kWindowWidthTwips, this), needed.width()),
           std::max(platform::pixelsFromTwipsY(kWindowHeightTwips, this), needed.height()));
}

void FrmCommChInfo::setTitle()
{
    // The title text is followed by a space, the row number and ']'. For example, row 3 gives the
    // title text then " 3]".
    setWindowTitle(qtText(kTitle, m_services.context.language) + QLatin1Char(' ') + QString::number(m_captionRow) +
                   QLatin1Char(']'));
}

QString FrmCommChInfo::cellText(int row, int column) const
{
    // Rows here are 1-based while the table's are 0-based. A row without an item reads as empty.
    const QTableWidgetItem* item = m_table->item(row - 1, column);
    return item ? item->text() : QString();
}

void FrmCommChInfo::setCellText(int row, int column, const QString& text)
{
    // Rows or columns without an item are ignored.
    if (QTableWidgetItem* item = m_table->item(row - 1, column)) {
        item->setText(text);
    }
}

int FrmCommChInfo::currentRow() const
{
    // Gives 0 when there is no current cell, since the table reports -1. Callers test for row < 1.
    return m_table->currentRow() + 1;
}

int FrmCommChInfo::currentColumn() const
{
    return m_table->currentColumn();
}

// Takes a 1-based row.
void FrmCommChInfo::setCurrentCell(int row, int column)
{
    m_table->setCurrentCell(row - 1, column);
}

void FrmCommChInfo::showRow(int row, const GridRowTexts& texts)
{
    // Only the channel's columns are written; the fixed column and ColumnMore keep their texts.
    for (int column = ColumnRxFreq; column <= ColumnSpacing; ++column) {
        setCellText(row, column, qtText(texts[static_cast<std::size_t>(column)]));
    }
}

void FrmCommChInfo::clearRow(int row)
{
    for (int column = ColumnRxFreq; column <= ColumnSpacing; ++column) {
        setCellText(row, column, QString());
    }
}

// Rebuilds all rows for the current group and then reloads the open editor from its cell.
void FrmCommChInfo::SetGridData()
{
    guarded("frmCommChInfo_SetGridData", [this] {
        // Every row is cleared first, because ShowAllFredata only writes rows that have a channel.
        for (int row = 1; row <= kChannelRows; ++row) {
            clearRow(row);
        }
        ShowAllFredata();
        SetShowEditData();
    });
}

void FrmCommChInfo::ShowAllFredata()
{
    guarded("frmCommChInfo_ShowAllFredata", [this] {
        model::ConfigDocument& document = m_services.context.model.document;
        // The document's count is clamped to 0..kMaxChannels, so a bad count cannot index past the
        // channel store.
        const int count = std::clamp<int>(document.channelCount, 0, model::kMaxChannels);
        for (int position = 1; position <= count; ++position) {
            model::ChannelRecord& entry = model::channelAt(document, position);
            // gridRowOf places a channel in the current group's rows. Channels it gives no row for
            // are skipped.
            if (const auto row = gridRowOf(entry.number, m_cursor->currentGroup)) {
                showRow(*row, gridRowTexts(m_services.context, entry));
            }
        }
    });
}

void FrmCommChInfo::showAllGridRows()
{
    // The same rebuild as SetGridData without reloading the editor. It reports under the
    // ShowAllFredata label.
    guarded("frmCommChInfo_ShowAllFredata", [this] {
        for (int row = 1; row <= kChannelRows; ++row) {
            clearRow(row);
        }
        ShowAllFredata();
    });
}

void FrmCommChInfo::reShowGrid(int row)
{
    guarded("frmCommChInfo_reShowGrid", [this, row] {
        // Rows outside 1..kChannelRows are ignored.
        if (row < 1 || row > kChannelRows) {
            return;
        }
        model::ConfigDocument& document = m_services.context.model.document;
        // The channel is looked up by the number this group gives the row. With no such channel
        // the row is cleared.
        if (const auto position = FindChannel(document, channelNumberAt(m_cursor->currentGroup, row))) {
            showRow(row, gridRowTexts(m_services.context, model::channelAt(document, *position)));
        } else {
            clearRow(row);
        }
    });
}

void FrmCommChInfo::SetShowEditData()
{
    guarded("frmCommChInfo_SetShowEditData", [this] {
        // Reads the cell under the editor at editRow and m_editColumn. Columns without an editor
        // leave everything as it is.
        const QString text = cellText(m_cursor->editRow, m_editColumn);
        if (isFrequencyColumn(m_editColumn)) {
            m_text->setText(text);
        } else if (QComboBox* combo = dropDownEditor(m_editColumn)) {
            // setDropDownText may arm the list, so the flag is saved and restored to keep a reload
            // from counting as a click.
            const bool armed = m_comboArmed;
            setDropDownText(combo, text);
            m_comboArmed = armed;
        }
    });
}

QComboBox* FrmCommChInfo::dropDownEditor(int column) const
{
    const auto found = m_dropDowns.find(column);
    // Gives null for columns without a drop-down, frequency columns included.
    return found == m_dropDowns.end() ? nullptr : found->second;
}

QWidget* FrmCommChInfo::editorOfColumn(int column) const
{
    if (isFrequencyColumn(column)) {
        return m_text;
    }
    return dropDownEditor(column);
}

int FrmCommChInfo::openEditorColumn() const
{
    QWidget* editor = editorOfColumn(m_editColumn);
    // Gives 0 when no editor is showing; callers use the result as a truth value.
    return editor && !editor->isHidden() ? m_editColumn : 0;
}

void FrmCommChInfo::placeEditor()
{
    // Only a showing editor is moved, so scroll-bar signals do nothing while editing is closed.
    QWidget* editor = editorOfColumn(m_editColumn);
    if (!editor || editor->isHidden()) {
        return;
    }
    const QRect cell = m_table->visualItemRect(m_table->item(m_cursor->editRow - 1, m_editColumn));
    editor->setGeometry(cell.left(), cell.top(), cell.width(), cell.height());
}

void FrmCommChInfo::hideEditor(QWidget* editor)
{
    // Focus goes to the table first, so hiding the editor does not leave focus on a hidden widget.
    if (editor->hasFocus()) {
        m_table->setFocus(Qt::OtherFocusReason);
    }
    editor->hide();
}

// Setting a drop-down's text selects the matching item, which counts as the click that arms the
// list (see comboArmed) without committing anything.
void FrmCommChInfo::setDropDownText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index);
    // Only the editable tone combo shows unmatched text as typed. The other lists are left with
    // index -1, showing nothing.
    if (combo->isEditable() && index < 0) {
        combo->setEditText(text);
    }
    // The tone combo never arms, because tones commit only when left.
    if (index >= 0 && combo != dropDownEditor(ColumnRxTone)) {
        m_comboArmed = true;
    }
}

void FrmCommChInfo::SaveShowGridData(bool hide)
{
    guarded("frmCommChInfo_SaveShowGridData", [this, hide] {
        QWidget* editor = editorOfColumn(m_editColumn);
        // m_saving stops a second commit from inside this one, such as the focus-out caused by
        // hiding the editor.
        if (m_saving || !editor || editor->isHidden()) {
            return; // an editor that is not showing has nothing to commit
        }
        const ScopedFlag saving(m_saving, true);
        const int row = m_cursor->editRow;
        const int column = m_editColumn;
        // The commit gets the text as typed. Only the cell shows the frequency reformatted by
        // cellFrequencyText.
        const QString text = isFrequencyColumn(column) ? m_text->text() : dropDownEditor(column)->currentText();
        setCellText(row, column, isFrequencyColumn(column) ? cellFrequencyText(text) : text);
        // The column number is passed as the field id, so column order and FieldId values must
        // match.
        CommitChannelValue(m_services.context, m_cursor->currentGroup, row, static_cast<FieldId>(column),
                           text.toStdString(), hide);
        if (hide) {
            hideEditor(editor);
        }
    });
}

// Opens the editor that fits the current cell, fills it from the cell and focuses it. In
// ColumnMore it opens the dialog instead.
void FrmCommChInfo::EnterGridEdit()
{
    guarded("frmCommChInfo_EnterGridEdit", [this] {
        const int row = currentRow();
        const int column = currentColumn();
        // Row 0 means there is no current cell.
        if (row < 1) {
            return;
        }
        m_editColumn = column;
        // Sets editRow before reloadDialog so the dialog shows the row being edited.
        m_cursor->editRow = row;
        reloadDialog();
        const model::Language language = m_services.context.language;
        if (isFrequencyColumn(column)) {
            platform::setHelpContext(m_text, 3101 + column);
            m_text->setAccessibleName(qtText(kColumns[column].header, language));
            m_text->show();
            placeEditor();
            // The receive frequency just entered is offered as the transmit frequency.
            if (cellText(row, column).isEmpty() && column == ColumnTxFreq && m_dblClickPrevRow == row &&
                m_dblClickPrevCol == ColumnRxFreq) {
                setCellText(row, ColumnTxFreq, cellText(row, ColumnRxFreq));
            }
            m_text->setText(cellText(row, column));
            m_text->setFocus(Qt::OtherFocusReason);
            if (!m_text->text().isEmpty()) {
                m_text->selectAll();
            }
        } else if (isDropDownColumn(column)) {
            QComboBox* combo = dropDownEditor(column);
            platform::setHelpContext(combo, kColumns[column].helpContext);
            combo->setAccessibleName(qtText(kColumns[column].header, language));
            combo->show();
            placeEditor();
            // Cleared and then set by setDropDownText only when the cell's text matches an item.
            // For example, a cell showing an existing power item arms the list, so the first pick
            // commits. An empty cell matches nothing, so the first pick only arms.
            m_comboArmed = false;
            setDropDownText(combo, cellText(row, column));
            // Enabled again each time it opens, because editorLeft commits only from an enabled
            // drop-down.
            combo->setEnabled(true);
            combo->setFocus(Qt::OtherFocusReason);
            if (QLineEdit* typed = combo->lineEdit()) {
                typed->selectAll(); // typing replaces the tone shown
            }
        } else if (column == ColumnMore) {
            openChannelDialog();
        }
    });
}

bool FrmCommChInfo::FlexConcludeRx()
{
    // Starts true, so the result is false only when the empty receive case below is reached.
    bool hasReceive = true;
    guarded("frmCommChInfo_FlexConcludeRx", [this, &hasReceive] {
        const int row = currentRow();
        // With no receive frequency, the cursor moves to that cell and editing continues there
        // instead of in the cell asked for.
        if (cellText(row, ColumnRxFreq).isEmpty()) {
            hasReceive = false;
            m_editColumn = ColumnRxFreq;
            m_cursor->editRow = row;
            setCurrentCell(row, ColumnRxFreq);
        }
    });
    return hasReceive;
}

void FrmCommChInfo::GridNextLine()
{
    guarded("frmCommChInfo_GridNextLine", [this] {
        // Wraps from the last row to the first: row kChannelRows goes to 1, other rows go to the
        // next one.
        const int row = currentRow() >= kChannelRows ? 1 : currentRow() + 1;
        setCurrentCell(row, currentColumn());
        m_table->setFocus(Qt::OtherFocusReason);
    });
}

void FrmCommChInfo::GridNextCol(int from)
{
    guarded("rmCommChInfo_GridNextCol", [this, from] {
        // A negative from means the current column. For example, from ColumnRxFreq the next column
        // is ColumnRxFreq + 1.
        int next = (from < 0 ? currentColumn() : from) + 1;
        // Checks the current column's cell. So moving on from an empty receive tone skips the
        // transmit tone and goes to ColumnTxPower.
        if (next == ColumnTxTone && cellText(currentRow(), currentColumn()).isEmpty()) {
            next = ColumnTxPower; // nothing to encode in an empty cell
        }
        if (next < ColumnMore) {
            // A hidden column is skipped by starting again from it, so runs of hidden columns are
            // passed over one by one.
            if (isHiddenColumn(next)) {
                GridNextCol(next);
                return;
            }
            // For example, after ColumnSpacing the next column reaches ColumnMore and this branch
            // is not taken; the cursor wraps to the receive frequency of the next row instead.
            setCurrentCell(currentRow(), next);
        } else {
            // The step back to column 1 is no cell change of its own: the row change that follows
            // is the one that commits.
            if (currentColumn() != ColumnRxFreq) {
                m_skipNextEnterCell = true;
            }
            setCurrentCell(currentRow(), ColumnRxFreq);
            GridNextLine();
        }
        m_table->setFocus(Qt::OtherFocusReason);
    });
}

// Takes 'C', 'X', 'V' or 'D' for the current row's channel; any other character does nothing.
// Paste needs a filled clipboard. Copy changes nothing on screen, so it returns before the row is
// re-shown.
void FrmCommChInfo::SetCHEdit(char command)
{
    guarded("frmCommChInfo_SetCHEdit", [this, command] {
        // What an open editor shows is part of the channel the command takes.
        SaveShowGridData(true);
        const int row = currentRow();
        // The channel number comes from the current group and the row, whether or not a channel
        // exists there yet.
        const int number = channelNumberAt(m_cursor->currentGroup, row);
        switch (command) {
        case 'C':
            CopyChannel(m_services.context, number);
            return; // nothing changes on screen
        case 'X':
            CutChannel(m_services.context, number);
            break;
        case 'V':
            if (!m_services.context.clipboard.clipboardFilled) {
                return;
            }
            PasteChannel(m_services.context, number);
            break;
        case 'D':
            DeleteChannel(m_services.context, number);
            break;
        default:
            return;
        }
        // Cut, paste and delete change the row, so it is re-shown and the dialog reloaded.
        reShowGrid(row);
        reloadDialog();
    });
}

void FrmCommChInfo::openChannelDialog()
{
    // An existing dialog is reused and brought to the front rather than created again.
    if (m_dialog) {
        m_dialog->show();
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // The dialog belongs to the main window, like the grid, and follows the grid's row. It opens
    // beside the grid, inside the screen, so both can be seen.
    m_dialog = new FrmCHInfoEdit(m_services, m_cursor, window());
    m_dialog->adjustSize();
    // With no screen the rectangle is invalid and the dialog is placed with no clamping.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QPoint place = mapToGlobal(QPoint(width(), 0));
    if (screen.isValid()) {
        // Each coordinate is kept so the whole dialog lies on the screen. std::max keeps the upper
        // bound at or above the lower one when the dialog is wider or taller than the screen,
        // which std::clamp requires.
        place.setX(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() - m_dialog->width())));
        place.setY(std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() - m_dialog->height())));
    }
    m_dialog->move(place);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void FrmCommChInfo::commitFocusedControl()
{
    // Commits the open editor and hides it, the same as leaving the cell.
    SaveShowGridData(true);
}

void FrmCommChInfo::cellEntered()
{
    guarded("frmCommChInfo_MSFlexGrid1_EnterCell", [this] {
        // Consumes a single cell change set up by GridNextCol, so the step back to the receive
        // column commits nothing by itself.
        if (m_skipNextEnterCell) {
            m_skipNextEnterCell = false;
            return;
        }
        if (currentRow() < 1) {
            return;
        }
        m_captionRow = currentRow();
        setTitle();
        // Clamped because the current column may be -1 when there is no current cell.
        platform::setHelpContext(m_table, kColumns[std::clamp(currentColumn(), 0, kColumnCount - 1)].helpContext);
        // Commits the editor of the cell just left before any state follows the new cell.
        SaveShowGridData(true);
        // No editor is open now: the dialog follows the row the cursor is on.
        if (!openEditorColumn()) {
            m_cursor->editRow = currentRow();
        }
        reloadDialog();
    });
}

void FrmCommChInfo::cellDoubleClicked(int column)
{
    // The fixed column is ignored. Otherwise the previous editor cell is noted, the edit
    // committed, and the target column may be moved before EnterGridEdit runs.
    guarded("frmCommChInfo_MSFlexGrid1_DblClick", [this, column] {
        if (column == ColumnChannel) {
            return;
        }
        // Noted before the commit, because EnterGridEdit uses these to offer the receive frequency
        // as the transmit frequency.
        m_dblClickPrevRow = m_cursor->editRow;
        m_dblClickPrevCol = m_editColumn;
        SaveShowGridData(true);
        const int row = currentRow();
        int current = currentColumn();
        // A double click on these two columns edits ColumnSpacing instead.
        if (current == ColumnOptSignal || current == ColumnPttId) {
            current = ColumnSpacing;
            setCurrentCell(row, current);
        }
        // Every setting but the frequencies needs a channel: start with its receive frequency.
        if (current >= ColumnTxFreq && current <= ColumnSpacing && !FlexConcludeRx()) {
            return;
        }
        // A transmit tone needs a transmit frequency first, so the edit goes to ColumnTxFreq.
        if (current == ColumnTxTone && cellText(row, ColumnTxFreq).isEmpty()) {
            m_editColumn = ColumnTxFreq;
            m_cursor->editRow = row;
            setCurrentCell(row, ColumnTxFreq);
        }
        EnterGridEdit();
    });
}

// The cursor returns to the receive column first, which commits any open editor through
// cellEntered. Then the group is set and the rows refilled.
void FrmCommChInfo::groupChosen(int index)
{
    guarded("frmCommChInfo_cmbGroup_Click", [this, index] {
        if (m_table->currentRow() >= 0) {
            setCurrentCell(currentRow(), ColumnRxFreq);
        }
        // The list index is 0-based and the group is 1-based.
        m_cursor->currentGroup = index + 1;
        SetGridData();
        reloadDialog();
    });
}

void FrmCommChInfo::dropDownClicked(int column)
{
    guarded(dropDownLabel(column, "Click"), [this] {
        // Tone columns never commit on a click.
        if (m_editColumn == ColumnRxTone || m_editColumn == ColumnTxTone) {
            return; // the tone commits when it is left
        }
        // The first click after opening only arms the list. A later one commits while keeping the
        // editor shown, for example when the user picks again from the same list.
        if (m_comboArmed) {
            SaveShowGridData(false);
        } else {
            m_comboArmed = true;
        }
    });
}

void FrmCommChInfo::frequencyEnter()
{
    guarded("rmCommChInfo_Text1_KeyPress", [this] {
        // Enter in an empty receive frequency moves to the next row. Otherwise it moves to the
        // next column, and that cell change commits the value.
        if (currentColumn() == ColumnRxFreq && m_text->text().isEmpty()) {
            GridNextLine();
        } else {
            GridNextCol(currentColumn());
        }
    });
}

void FrmCommChInfo::dropDownEnter()
{
    guarded(dropDownLabel(m_editColumn, "KeyPress"), [this] {
        const int column = currentColumn();
        // Enter in a drop-down moves on like Enter in the grid's editors. In ColumnMore it opens
        // the dialog unless one exists.
        if (column == ColumnRxFreq && m_text->text().isEmpty()) {
            GridNextLine();
        } else if (column >= ColumnRxFreq && column <= ColumnSpacing) {
            GridNextCol(column);
        } else if (column == ColumnMore && !m_dialog) {
            openChannelDialog();
        }
    });
}

void FrmCommChInfo::editorLeft(QWidget* editor)
{
    // Nothing is done while a commit runs or after the editor is hidden, so the focus-out caused
    // by hideEditor does not commit twice.
    if (m_saving || editor->isHidden()) {
        return;
    }
    if (editor == m_text) {
        guarded("frmCommChInfo_Text1_Validate", [this] { SaveShowGridData(true); });
    } else if (editor->isEnabled()) {
        guarded(dropDownLabel(m_editColumn, "Validate"), [this] { SaveShowGridData(true); });
    }
}

bool FrmCommChInfo::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    // The editors are m_text and the combos that sit on the table's viewport; events of other
    // widgets pass straight through.
    const bool isEditor = editor == m_text || (editor && qobject_cast<QComboBox*>(editor) &&
                                               editor->parentWidget() == m_table->viewport());
    if (isEditor) {
        // A popup taking focus is the combo opening its own list, not leaving the editor, so it
        // commits nothing.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Leaving the editor, for another control or another window, commits it.
            editorLeft(editor);
        } else if (event->type() == QEvent::KeyPress && editor != m_text &&
                   platform::isEnterKey(static_cast<QKeyEvent*>(event)->key())) {
            // Enter in a drop-down is consumed here. Enter in m_text is handled by its text filter
            // instead.
            dropDownEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCommChInfo::reloadDialog()
{
    // Only a dialog that reports itself open is refreshed.
    if (m_dialog && m_dialog->channelDialogOpen()) {
        m_dialog->SetGridEditData(true);
    }
}

void FrmCommChInfo::closeWindow()
{
    // Inside an MDI frame the frame itself is closed. A stand-alone window closes itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    } else {
        close();
    }
}

void FrmCommChInfo::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; unload only commits and releases.
    guarded("frmCommChInfo_Form_Unload", [this] { unload(); });
    event->accept();
}

void FrmCommChInfo::unload()
{
    // The work runs once per opening, since m_open is cleared below.
    if (!m_open) {
        return;
    }
    SaveShowGridData(true); // an edit in progress is not lost
    m_open = false;
    m_services.views.remove(this);
    // The dialog follows the grid; without the grid it closes too.
    if (m_dialog) {
        m_dialog->close();
    }
}

bool FrmCommChInfo::guarded(std::string_view label, const std::function<void()>& procedure)
{
    // Runs the procedure through runGuarded with the label and the context's prompts, and returns
    // its result. Every handler here goes through this with its own label.
    return platform::runGuarded(label, procedure, m_services.context.prompts);
}

} // namespace corvane::channels
