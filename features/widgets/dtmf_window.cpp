/*
 * Builds and runs the DTMF settings window: an encode page and a decode page generated from the
 * rows of dtmf::kControlTable (lists, text boxes and the side-tone check box), and an autodial
 * page whose grid is edited through a single floating line edit. load fills every control from
 * m_settings with m_loading set, so the change signals commit nothing; it then commits the shown
 * lists and check box, so the stored values match what is displayed. After that, edits go straight
 * into the referenced settings: lists on activation, code boxes on every text change, and the Self
 * ID box and cell editor when focus leaves them or the window closes. Handlers run through guarded
 * under a label, and m_closing stops the event filter once closing or destruction begins.
 */
#include "features/widgets/dtmf_window.h"

#include "features/widgets/setting_window_parts.h"
#include "model/shared_texts.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/text_field_filter.h"
#include "platform/widgets/ui_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane::features {

namespace {

using dtmf::Control;
using dtmf::ControlKind;
using platform::qtText;

// Colours of the autodial grid: the header row dark blue, the memory numbers blue.
const QColor kHeaderColour(0, 0, 155);
const QColor kNumberColour(0, 0, 255);
constexpr int kNumberColumn = 0;
constexpr int kMemoryColumn = 1;

// Room for 16 digits in the code boxes and the grid's memory column, with the frame and margins.
constexpr int kCodeCharacters = 16;
constexpr int kFieldPaddingPixels = 24;
// Grid rows as high as the in-place editor needs.
constexpr int kRowPaddingPixels = 10;

// Focus changes that do not leave a control: the window losing the activation (to another
// program, a menu or a message box) and a popup opening.
bool leavesTheControl(const QFocusEvent* event)
{
    // A message box or popup that opens while the Self ID box or cell editor has focus therefore
    // does not commit that control.
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

int codeFieldWidth(const QWidget* widget)
{
    // The width of sixteen '0' glyphs in the widget's own font plus padding, so the result follows
    // whichever widget's font is passed.
    return widget->fontMetrics().horizontalAdvance(QString(kCodeCharacters, QLatin1Char('0'))) + kFieldPaddingPixels;
}

platform::TextFieldRules codeRules()
{
    // Shared by the code boxes and the grid's cell editor, so both accept the same characters and
    // the same length.
    return {QString::fromLatin1(platform::fieldCharacters::kDtmfDigits), platform::LetterFold::DtmfLetters,
            dtmf::kCodeLength, platform::EnterKey::MoveFocus};
}

std::string labelOf(std::string_view controlName, std::string_view event)
{
    // For a control named X and the event "Click", the label is "frmDTMF_X_Click".
    return "frmDTMF_" + std::string(controlName) + "_" + std::string(event);
}

} // namespace

FrmDTMF::FrmDTMF(model::RadioSettings& settings, model::Language language, model::Prompts& prompts,
                 HelpCommand showHelp, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_language(language), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FrmDTMF"));
    setWindowTitle(qtText(dtmf::kTitle, language));
    platform::setHelpContext(this, dtmf::kHelpContext);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    // Building the pages creates m_sideTone, m_grid and m_cellEditor, which the tab order below
    // and load both need, so this must come first.
    m_pages->addTab(buildControlPage(dtmf::Page::Encode), qtText(dtmf::kEncodePage, language));
    m_pages->addTab(buildControlPage(dtmf::Page::Decode), qtText(dtmf::kDecodePage, language));
    m_pages->addTab(buildAutodialPage(), qtText(dtmf::kAutodialPage, language));

    const CloseHelpRow buttons = makeCloseHelpRow(this, language, dtmf::kHelpContext, std::move(showHelp),
                                                  {"CommandClose", "CommandHelp", "frmDTMF", &m_prompts});
    m_close = buttons.close;
    m_help = buttons.help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons.layout);
    // The autodial editor leaves for the buttons, as the next control after the grid.
    setTabOrder(m_grid, m_cellEditor);
    setTabOrder(m_cellEditor, m_close);
    setTabOrder(m_close, m_help);

    // load clears m_loading only when it finishes, so a throw partway through would leave it set
    // without the next line.
    guarded("frmDTMF_Form_Load", [this] { load(); });
    m_loading = false; // also after a failed load: the window stays usable
}

FrmDTMF::~FrmDTMF()
{
    // The controls go after this part of the window: nothing they signal or filter may reach it.
    m_closing = true;
    // findChildren searches recursively, so every nested control stops signalling this window and
    // filtering events into it, while m_closing makes eventFilter pass everything through.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

QWidget* FrmDTMF::buildControlPage(dtmf::Page page)
{
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setHorizontalSpacing(12);
    // Only the empty third column stretches, so labels and fields keep their natural width and
    // extra space goes to the right.
    grid->setColumnStretch(2, 1);
    int row = 0;
    for (const dtmf::ControlRow& entry : dtmf::kControlTable) {
        if (entry.page != page) {
            continue;
        }
        const Control control = entry.control;
        const QString name = qtText(entry.name);
        // The check-box row is kept as m_sideTone and spans both columns; its click commits the
        // side tone at once.
        if (entry.kind == ControlKind::CheckBox) {
            m_sideTone = new QCheckBox(qtText(entry.caption, m_language), sheet);
            m_sideTone->setObjectName(name);
            grid->addWidget(m_sideTone, row++, 0, 1, 2);
            connect(m_sideTone, &QCheckBox::clicked, this, [this, name](bool ticked) {
                guarded(labelOf(name.toStdString(), "Click"), [&] { dtmf::commitSideTone(m_settings.dtmf, ticked); });
            });
            continue;
        }
        auto* label = new QLabel(qtText(entry.caption, m_language), sheet);
        m_captions.emplace(control, label);
        QWidget* field = nullptr;
        if (entry.kind == ControlKind::List) {
            auto* list = new QComboBox(sheet);
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            m_lists.emplace(control, list);
            // activated fires only on a user choice and not on setCurrentIndex, which is why load
            // calls commitList itself.
            connect(list, &QComboBox::activated, this, [this, control] { commitList(control); });
            field = list;
        } else {
            auto* box = new QLineEdit(sheet);
            box->setMinimumWidth(codeFieldWidth(box));
            m_textBoxes.emplace(control, box);
            if (entry.kind == ControlKind::CodeBox) {
                platform::TextFieldFilter::install(box, codeRules());
                // textChanged also fires on the setText calls in load, hence the m_loading check;
                // otherwise each keystroke commits the code.
                connect(box, &QLineEdit::textChanged, this, [this, control, name](const QString& text) {
                    if (m_loading) {
                        return; // the box shows what is stored; there is nothing to commit
                    }
                    guarded(labelOf(name.toStdString(), "Change"),
                            [&] { dtmf::commitCode(control, m_settings.dtmf, text.toStdString()); });
                });
            } else {
                platform::TextFieldFilter::install(box, {QString::fromLatin1(platform::fieldCharacters::kDigits),
                                                         platform::LetterFold::None, dtmf::kSelfIdLength,
                                                         platform::EnterKey::MoveFocus});
                // The Self ID commits only on focus loss, through eventFilter, because a partly
                // typed ID may be invalid and triggers the "Invalid Data" message.
                box->installEventFilter(this);
            }
            field = box;
        }
        field->setObjectName(name);
        // The buddy lets the label's mnemonic move focus to its field.
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    return sheet;
}

QWidget* FrmDTMF::buildAutodialPage()
{
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    m_grid = new QTableWidget(dtmf::kAutodialRows, 2, sheet);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setAccessibleName(qtText(dtmf::kAutodialPage, m_language));
    // The grid never edits itself; the overlaid m_cellEditor does all editing.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of stepping through its cells, so the tab order set in the
    // constructor holds.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + kRowPaddingPixels);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    const model::TextPair* headers[] = {&dtmf::kNumberColumn, &dtmf::kMemoryColumn};
    for (int column = 0; column < 2; ++column) {
        auto* header = new QTableWidgetItem(qtText(*headers[column], m_language));
        header->setForeground(kHeaderColour);
        header->setTextAlignment(Qt::AlignCenter);
        m_grid->setHorizontalHeaderItem(column, header);
    }
    for (int row = 0; row < dtmf::kAutodialRows; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        number->setForeground(kNumberColour);
        number->setTextAlignment(Qt::AlignCenter);
        // Number cells are enabled but not selectable, so a selection can rest only on a memory
        // cell.
        number->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(row, kNumberColumn, number);
        auto* memory = new QTableWidgetItem;
        memory->setTextAlignment(Qt::AlignCenter);
        memory->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(row, kMemoryColumn, memory);
    }
    const auto headerWidth = [this](int column) {
        return m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                   m_grid->horizontalHeaderItem(column)->text()) + kFieldPaddingPixels;
    };
    // The number column is wide enough for both its header and a three-digit number.
    const int numberWidth =
        std::max(headerWidth(kNumberColumn), m_grid->fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                                                 kFieldPaddingPixels);
    m_grid->setColumnWidth(kNumberColumn, numberWidth);
    m_grid->setColumnWidth(kMemoryColumn, std::max(codeFieldWidth(m_grid), headerWidth(kMemoryColumn)));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // All sixteen memories in view, so the editor never has to follow a scrolled grid.
    int rowsHeight = 0;
    for (int row = 0; row < dtmf::kAutodialRows; ++row) {
        rowsHeight += m_grid->rowHeight(row);
    }
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() + rowsHeight + frame);
    m_grid->setMinimumWidth(numberWidth + codeFieldWidth(m_grid) + frame);
    layout->addWidget(m_grid);

    // As a child of the viewport, the editor can take visualItemRect directly, since both use
    // viewport coordinates.
    m_cellEditor = new QLineEdit(m_grid->viewport());
    m_cellEditor->setObjectName(QStringLiteral("Text1"));
    m_cellEditor->setAccessibleName(qtText(dtmf::kMemoryColumn, m_language));
    m_cellEditor->setAlignment(Qt::AlignCenter);
    m_cellEditor->hide();
    // Reached through the grid only, never by Tab.
    m_cellEditor->setFocusPolicy(Qt::ClickFocus);
    platform::TextFieldFilter::install(m_cellEditor, codeRules());
    m_cellEditor->installEventFilter(this);
    m_grid->installEventFilter(this);

    // row is negative when the grid loses its current cell. Moving to the number column re-emits
    // this signal with the memory column, and that second call enters the cell; m_editedRow counts
    // rows from 1.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (m_loading || row < 0) {
            return;
        }
        guarded("frmDTMF_MSFlexGrid1_EnterCell", [&] {
            if (column != kMemoryColumn) {
                // The numbers are fixed: entering a row edits its memory.
                m_grid->setCurrentCell(row, kMemoryColumn);
                return;
            }
            enterCell(row + 1);
        });
    });
    // A click on the current cell after the editor went away edits it again.
    connect(m_grid, &QTableWidget::cellPressed, this, [this](int row) {
        if (m_loading || (m_editedRow == row + 1 && m_cellEditor->isVisible())) {
            return;
        }
        guarded("frmDTMF_MSFlexGrid1_EnterCell", [&] {
            if (m_grid->currentRow() == row && m_grid->currentColumn() == kMemoryColumn) {
                enterCell(row + 1);
            }
        });
    });
    // The editor is not part of the grid, so scrolling would leave it over the wrong row without
    // this.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCellEditor(); });
    return sheet;
}

void FrmDTMF::load()
{
    m_loading = true;
    model::DtmfSettings& stored = m_settings.dtmf;
    for (const auto& [control, list] : m_lists) {
        list->clear();
        for (const std::string& item : dtmf::listItems(control, m_language)) {
            list->addItem(qtText(item));
        }
        // The lists are filled before the index is set, so shownItemIndex refers to the items just
        // added.
        list->setCurrentIndex(dtmf::shownItemIndex(control, stored, m_language));
        // Shown is chosen: a value outside the list becomes its first item's.
        commitList(control);
    }
    m_sideTone->setChecked(dtmf::sideToneTicked(stored));
    // As with the lists, the side tone is stored as the box now shows it.
    dtmf::commitSideTone(stored, m_sideTone->isChecked());
    for (const auto& [control, box] : m_textBoxes) {
        box->setText(qtText(control == Control::SelfId ? dtmf::shownSelfId(stored) : dtmf::shownCode(control, stored)));
    }
    // The rows come from the whole settings, not only the DTMF block, and are indexed from 0 here.
    const auto rows = dtmf::autodialRows(m_settings);
    for (int row = 0; row < dtmf::kAutodialRows; ++row) {
        m_grid->item(row, kMemoryColumn)->setText(qtText(rows[static_cast<std::size_t>(row)]));
    }
    m_loading = false;
}

void FrmDTMF::commitList(Control control)
{
    guarded(labelOf(dtmf::controlRow(control).name, "Click"), [&] {
        QComboBox* list = m_lists.at(control);
        // Both the index and the text are handed over, and commitListChoice decides what is
        // stored.
        dtmf::commitListChoice(control, m_settings.dtmf, list->currentIndex(), list->currentText().toStdString(),
                               m_language);
    });
}

void FrmDTMF::commitSelfIdBox()
{
    guarded("frmDTMF_txtSelfID_LostFocus", [this] {
        QLineEdit* box = m_textBoxes.at(Control::SelfId);
        // On rejection the message is shown and the box is reset to kSelfIdReset. That message box
        // takes the activation, which leavesTheControl ignores, so the box is not committed again.
        if (!dtmf::commitSelfId(m_settings.dtmf, box->text().toStdString())) {
            m_prompts.showMessage(std::string(model::pick(model::texts::kInvalidData, m_language)),
                                  model::MessageButtons::Ok, model::MessageIcon::Error);
            box->setText(qtText(dtmf::kSelfIdReset));
        }
    });
}

void FrmDTMF::enterCell(int row)
{
    // The row being left is committed first, so typed text survives a move to another row.
    if (m_editedRow > 0) {
        commitCellEditor();
    }
    m_editedRow = row;
    // The editor starts from the grid's text, which commitCellEditor keeps in step with the stored
    // memory.
    m_cellEditor->setText(m_grid->item(row - 1, kMemoryColumn)->text());
    placeCellEditor();
    m_cellEditor->show();
    m_cellEditor->setFocus(Qt::OtherFocusReason);
}

void FrmDTMF::placeCellEditor()
{
    // Nothing to place before a row has been entered.
    if (m_editedRow > 0) {
        m_cellEditor->setGeometry(m_grid->visualItemRect(m_grid->item(m_editedRow - 1, kMemoryColumn)));
    }
}

void FrmDTMF::commitCellEditor()
{
    if (m_editedRow <= 0) {
        return;
    }
    guarded("frmDTMF_Text1_LostFocus", [this] {
        const QString text = m_cellEditor->text();
        // The grid keeps the text, so it still shows once the editor hides.
        m_grid->item(m_editedRow - 1, kMemoryColumn)->setText(text);
        dtmf::commitAutodialMemory(m_settings, m_editedRow, text.toStdString());
    });
}

void FrmDTMF::commitFocusedControl()
{
    // The window's focus control, also while the main window's menu or toolbar is in use.
    if (focusWidget() == m_textBoxes.at(Control::SelfId)) {
        // Only these two controls commit on focus loss; the lists, the check box and the code
        // boxes have already committed on each change.
        commitSelfIdBox();
    } else if (focusWidget() == m_cellEditor) {
        commitCellEditor();
    }
}

bool FrmDTMF::eventFilter(QObject* watched, QEvent* event)
{
    // While loading or closing, focus changes caused by the code commit nothing.
    if (m_closing || m_loading) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && leavesTheControl(static_cast<QFocusEvent*>(event))) {
        if (watched == m_textBoxes.at(Control::SelfId)) {
            commitSelfIdBox();
        } else if (watched == m_cellEditor) {
            commitCellEditor();
            // Left for another control than the grid: the cell shows the memory again.
            if (QApplication::focusWidget() != m_grid) {
                m_cellEditor->hide();
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_grid &&
               static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason) {
        // Tabbing to the grid edits the current memory. (Shift+Tab from the editor stops on the
        // grid itself, so the way back out is not blocked; a click enters its cell by itself.)
        guarded("frmDTMF_MSFlexGrid1_EnterCell", [this] {
            if (m_grid->currentRow() < 0 || m_grid->currentColumn() != kMemoryColumn) {
                // Changing the current cell to the memory column emits currentCellChanged, whose
                // handler enters the cell; row 0 is used when there is no current row.
                m_grid->setCurrentCell(std::max(m_grid->currentRow(), 0), kMemoryColumn); // enters the cell
            } else {
                // The cell is already current, so no signal fires and the cell is entered
                // directly.
                enterCell(m_grid->currentRow() + 1);
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void FrmDTMF::closeEvent(QCloseEvent* event)
{
    // What is being typed is kept, not dropped with the window; a Self ID that would need the
    // "Invalid Data" message is left unstored without it. The focus changes of the closing commit
    // nothing more.
    guarded("frmDTMF_Form_Unload", [this] {
        if (focusWidget() == m_textBoxes.at(Control::SelfId)) {
            // Calls commitSelfId directly rather than commitSelfIdBox, so an invalid ID shows no
            // message and nothing is stored.
            dtmf::commitSelfId(m_settings.dtmf, m_textBoxes.at(Control::SelfId)->text().toStdString());
        } else if (focusWidget() == m_cellEditor) {
            commitCellEditor();
        }
    });
    // Set after the commit, so the focus-out events of the closing window reach eventFilter only
    // to be passed through.
    m_closing = true;
    QWidget::closeEvent(event);
}

QComboBox* FrmDTMF::list(Control control) const
{
    // at() throws std::out_of_range for a control that no page built as a list; the same holds for
    // textBox and caption.
    return m_lists.at(control);
}

QLineEdit* FrmDTMF::textBox(Control control) const
{
    return m_textBoxes.at(control);
}

QLabel* FrmDTMF::caption(Control control) const
{
    return m_captions.at(control);
}

void FrmDTMF::guarded(std::string_view label, const std::function<void()>& procedure)
{
    // The label names the handler in whatever runGuarded reports through m_prompts.
    platform::runGuarded(label, procedure, m_prompts);
}

} // namespace corvane::features
