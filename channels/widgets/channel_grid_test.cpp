// The channel grid offscreen over an in-memory document: what it shows, the in-place editors and
// when they commit, Enter and double-click movement, the clipboard commands, the channel dialog
// following it, and a grid a dealer can read at its opening size in both languages.

#include "channels/channel_value_texts.h"
#include "channels/widgets/channel_dialog.h"
#include "channels/widgets/channel_grid_window.h"
#include "model/model_band.h"
#include "model/new_document.h"
#include "model/tone.h"
#include "platform/widgets/help_viewer.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

using namespace corvane;
using channels::FieldId;
using channels::FrmCommChInfo;
using namespace channels::grid;

// QTest::addColumn and QFETCH need model::Language registered as a metatype before the
// language-driven data rows can carry it.
Q_DECLARE_METATYPE(model::Language)

namespace {

// Band names stored as the model's current band; the tests' worked numbers follow from them, for
// example 500 typed into a UHF grid is clamped to 480.00000.
constexpr const char* kUhf = "400 - 480 MHz";
// Used where a typed 145 must fall inside the band, since 145 MHz lies outside the UHF range.
constexpr const char* kVhf = "136 - 174 MHz";

// One grid over its own document, shown and active.
struct Grid
{
    // The band must be set before updateBandLimits, which derives the limits from it;
    // setDefaultScan fills the scan settings the new document starts with.
    explicit Grid(const char* band = kUhf, model::Language chosen = model::Language::English)
    {
        language = chosen;
        state.currentModel.currentBand = band;
        model::updateBandLimits(state.currentModel);
        model::setDefaultScan(state.document.settings);
    }

    // Channel `number` with the creation defaults, receive and transmit frequencies as stored.
    model::ChannelRecord& add(int number, const char* rx, const char* tx = nullptr)
    {
        // When no transmit text is given, the receive text is passed for both, so add(2,
        // "43500000") stores equal receive and transmit frequencies.
        const int position =
            model::appendChannelEntry(state.document, static_cast<model::Integer>(number), rx, tx ? tx : rx);
        return model::channelAt(state.document, position);
    }

    // Call this only after the channels are added, because the grid shows the document's state
    // when it opens; several tests also snapshot records after this call for that reason.
    FrmCommChInfo& open()
    {
        window = std::make_unique<FrmCommChInfo>(
            channels::ChannelWindowServices{context, views, [this](int id) { helpShown = id; }});
        window->show();
        window->activateWindow();
        // The wait result is ignored; keyboard tests that follow still depend on the window
        // holding focus, since keys go to QApplication::focusWidget().
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
        return *window;
    }

    const model::ChannelRecord* channel(int number) const
    {
        // FindChannel yields an empty optional when no channel has that number, and callers test
        // the nullptr result to prove that a cut or delete removed the channel.
        const auto position = channels::FindChannel(state.document, number);
        return position ? &model::channelAt(state.document, *position) : nullptr;
    }

    // The context built below keeps references to these members. C++ builds members in declaration
    // order, so these must stay declared above it.
    model::ModelState state;
    model::Language language = model::Language::English;
    testing::ScriptedPrompts prompts;
    channels::ChannelClipboard clipboard;
    channels::ChannelViews views;
    // It is declared after everything it refers to. window is declared last, so it is destroyed
    // first, while the context it uses still exists.
    channels::ChannelContext context{state, language, prompts, clipboard, views};
    int helpShown = 0;
    std::unique_ptr<FrmCommChInfo> window;
};

// Key helpers send input to whatever widget holds focus, the way a user's keystrokes arrive, so
// the same press(Qt::Key_Return) reaches the table or an open editor depending on state.
QWidget* focused()
{
    return QApplication::focusWidget();
}

void press(int key)
{
    QTest::keyClick(focused(), static_cast<Qt::Key>(key));
}

void type(const QString& text)
{
    QTest::keyClicks(focused(), text);
}

// Grid rows are numbered from 1 and table rows from 0, so grid row 4 maps to table item(3,
// column).
QPoint cellCentre(const FrmCommChInfo& grid, int row, int column)
{
    return grid.grid()->visualItemRect(grid.grid()->item(row - 1, column)).center();
}

// As a mouse delivers it: press, release, press, double-click, release.
void doubleClick(FrmCommChInfo& grid, int row, int column)
{
    // All events go to the viewport, because QAbstractItemView takes its mouse input there and not
    // on the table widget itself.
    QWidget* viewport = grid.grid()->viewport();
    const QPoint at = cellCentre(grid, row, column);
    // mouseDClick alone sends only the double-click event. The leading click and press come first
    // so the view sees the same sequence as a real mouse.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

void click(FrmCommChInfo& grid, int row, int column)
{
    QTest::mouseClick(grid.grid()->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, column));
}

// A user's pick in a drop-down: the item selected and the choice signalled.
void choose(QComboBox* combo, const QString& text)
{
    // QVERIFY2 inside a helper returns only from the helper, and the failure is still recorded
    // against the running test.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // setCurrentIndex emits only currentIndexChanged. The activated signal is sent by hand because
    // the grid reacts to the user's choice, not to programmatic changes.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QStringList rowTexts(const FrmCommChInfo& grid, int row)
{
    QStringList texts;
    // The range runs from receive frequency through spacing and includes the hidden columns,
    // giving the nine texts the tests compare, such as QStringList(9, QString()) for an empty row.
    for (int column = ColumnRxFreq; column <= ColumnSpacing; ++column) {
        texts << grid.cellText(row, column);
    }
    return texts;
}

} // namespace

class ChannelGridTest : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryChannelOfTheGroupInItsRow();
    void readableAtItsOpeningSizeInBothLanguages_data();
    void readableAtItsOpeningSizeInBothLanguages();
    void cellsHeadersAndEditorsCarryTheirTexts();
    void doubleClickOnAnEmptyRowLandsOnTheReceiveCell();
    void doubleClickOnTheEncodeCellWithoutTxOpensTheTxEditor();
    void enterWithAnEmptyReceiveEditorMovesOnWithoutAChannel();
    void enterWithAFrequencyCreatesTheChannelAndMovesToTx();
    void enterMovesAlongTheRow_data();
    void enterMovesAlongTheRow();
    void frequencyEditorTakesDigitsAndThePointOnly();
    void toneEditorKeepsFiveCharactersAndCommitsWhenLeft();
    void anOutOfRangeFrequencyWarnsAndIsClamped();
    void aListClickCommitsAndTheEditorStays();
    void aProgramMovedCellCommitsToTheCellTheEditorWasOpenedOn();
    void clipboardCommands();
    void pasteBeforeAnyCopyDoesNothing();
    void cutOfAnEmptyRowMakesPasteDeleteTheTarget();
    void deletingTheFirstOfThreeChannelsKeepsTheOthersInTheirRows();
    void commitsFromElsewhereReShowTheRow();
    void commitFocusedControlCommitsTheOpenEditor();
    void theDialogFollowsTheGridsRow();
    void closingCommitsUnregistersAndClosesTheDialog();
    void helpAndTitle();
};

void ChannelGridTest::showsEveryChannelOfTheGroupInItsRow()
{
    Grid g;
    // Tone code "0100" is expected back as the text 67.0, the same pair
    // aListClickCommitsAndTheEditorStays commits through the tone list.
    g.add(5, "43500000", "43712500").rxTone = "0100";
    // A transmit value stored as FFFFFFFF shows as an empty transmit cell and an empty encode
    // cell, as the row-2 expectation below shows.
    g.add(2, "40000000", "FFFFFFFF");
    model::ChannelRecord& hidden = g.add(16, "47000000");
    hidden.optSignal = 9; // shown as None, and reset
    FrmCommChInfo& grid = g.open();
    QCOMPARE(rowTexts(grid, 5), (QStringList{"435.00000", "437.12500", "67.0", "None", "High", "Add", "None", "Off",
                                             "25K(Wide)"}));
    QCOMPARE(rowTexts(grid, 2),
             (QStringList{"400.00000", "", "None", "", "High", "Add", "None", "Off", "25K(Wide)"}));
    QCOMPARE(grid.cellText(16, ColumnOptSignal), QStringLiteral("None"));
    QCOMPARE(hidden.optSignal, model::Integer(0));
    // Row 1 has no channel, so all nine of its cells are empty.
    QCOMPARE(rowTexts(grid, 1), QStringList(9, QString()));
    // The number column and the ">>" column are filled on every row, with or without a channel.
    for (int row = 1; row <= kChannelRows; ++row) {
        QCOMPARE(grid.cellText(row, ColumnChannel), QString::number(row));
        QCOMPARE(grid.cellText(row, ColumnMore), QStringLiteral(">>"));
    }
    QVERIFY(g.views.channelGridOpen());
    // The grid opens on row 1's receive cell with no editor open; openEditorColumn uses 0 to mean
    // none.
    QCOMPARE(grid.currentRow(), 1);
    QCOMPARE(grid.currentColumn(), int(ColumnRxFreq));
    QCOMPARE(grid.openEditorColumn(), 0);
    // The hidden columns cannot be seen and the keyboard passes them.
    QVERIFY(grid.grid()->isColumnHidden(ColumnOptSignal) && grid.grid()->isColumnHidden(ColumnPttId));
    grid.setCurrentCell(5, ColumnScanAdd);
    QTest::keyClick(grid.grid(), Qt::Key_Right);
    QCOMPARE(grid.currentColumn(), int(ColumnSpacing));
    // The row-number column is never the current cell.
    grid.setCurrentCell(5, ColumnRxFreq);
    QTest::keyClick(grid.grid(), Qt::Key_Left);
    QCOMPARE(grid.currentColumn(), int(ColumnRxFreq));
    // Clicking the number column of row 7 leaves the cursor on row 5.
    click(grid, 7, ColumnChannel);
    QCOMPARE(grid.currentRow(), 5);
}

void ChannelGridTest::readableAtItsOpeningSizeInBothLanguages_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::newRow("English") << model::Language::English;
    QTest::newRow("Chinese") << model::Language::Chinese;
}

void ChannelGridTest::readableAtItsOpeningSizeInBothLanguages()
{
    QFETCH(model::Language, language);
    Grid g(kUhf, language);
    // spacing = number % 2 alternates the two spacing texts, so both widths are measured against
    // the column.
    for (int number = 1; number <= 16; ++number) {
        g.add(number, "43500000").spacing = number % 2;
    }
    FrmCommChInfo& grid = g.open();
    QTableWidget* table = grid.grid();
    // Every channel and every column in view without scrolling.
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    // Every text fits its cell and every header word its column.
    const QFontMetrics cells = table->fontMetrics();
    const QFontMetrics headers = table->horizontalHeader()->fontMetrics();
    for (int column = 0; column < kColumnCount; ++column) {
        if (table->isColumnHidden(column)) {
            continue;
        }
        // Headers may wrap at spaces, so each word must fit on its own. The strict < leaves at
        // least one pixel of room.
        for (const QString& word : table->horizontalHeaderItem(column)->text().split(QLatin1Char(' '))) {
            QVERIFY2(headers.horizontalAdvance(word) < table->columnWidth(column), qPrintable(word));
        }
        for (int row = 1; row <= kChannelRows; ++row) {
            QVERIFY2(cells.horizontalAdvance(grid.cellText(row, column)) < table->columnWidth(column),
                     qPrintable(grid.cellText(row, column)));
        }
    }
    // The header must be at least two text lines high so a wrapped header shows in full.
    QVERIFY(headers.lineSpacing() * 2 <= table->horizontalHeader()->height());
    // The drop-downs show their longest item over the cell.
    for (int column : {int(ColumnRxTone), int(ColumnTxPower), int(ColumnScanAdd), int(ColumnSpacing)}) {
        QComboBox* list = grid.dropDownEditor(column);
        QVERIFY(list->sizeHint().width() <= table->columnWidth(column));
    }
    // Buttons show their captions whole.
    for (QPushButton* button : {grid.channelEditButton(), grid.helpButton(), grid.closeButton()}) {
        QVERIFY(button->width() >= button->sizeHint().width());
    }
    // The window must not be narrower than its layout asks, or the widgets would be squeezed.
    QVERIFY(grid.width() >= grid.layout()->sizeHint().width());
}

void ChannelGridTest::cellsHeadersAndEditorsCarryTheirTexts()
{
    Grid g(kUhf, model::Language::Chinese);
    g.add(1, "43500000");
    FrmCommChInfo& grid = g.open();
    QTableWidget* table = grid.grid();
    // In Chinese the headers, title, labels and list texts all switch, checked here against fixed
    // strings.
    QCOMPARE(table->horizontalHeaderItem(ColumnRxFreq)->text(), QStringLiteral("接收频率"));
    QCOMPARE(table->horizontalHeaderItem(ColumnSpacing)->text(), QStringLiteral("宽/窄带"));
    QCOMPARE(grid.windowTitle(), QStringLiteral("信道信息[信道 - 1]"));
    QCOMPARE(grid.groupLabel()->text(), QStringLiteral("组"));
    QCOMPARE(grid.channelEditButton()->text(), QStringLiteral("信道编辑"));
    QCOMPARE(grid.cellText(1, ColumnTxPower), QStringLiteral("高"));
    // What assistive technology reads: the cell's own text through the table's interface.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(table);
    QVERIFY(access && access->tableInterface());
    // Table row 0 is grid row 1, whose receive cell shows 435.00000 for the stored 43500000.
    QAccessibleInterface* cell = access->tableInterface()->cellAt(0, ColumnRxFreq);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("435.00000"));
    // An editor is named after its column.
    grid.setCurrentCell(1, ColumnTxPower);
    // EnterGridEdit opens the editor of the current cell, the transmit-power list. Its first item
    // is the low setting, shown before the high one the channel has.
    grid.EnterGridEdit();
    QCOMPARE(grid.dropDownEditor(ColumnTxPower)->accessibleName(), QStringLiteral("发射功率"));
    QCOMPARE(grid.dropDownEditor(ColumnTxPower)->currentText(), QStringLiteral("高"));
    QCOMPARE(grid.dropDownEditor(ColumnTxPower)->itemText(0), QStringLiteral("低"));
}

void ChannelGridTest::doubleClickOnAnEmptyRowLandsOnTheReceiveCell()
{
    Grid g;
    FrmCommChInfo& grid = g.open();
    // On a row with no channel, a double-click anywhere moves the cursor to the receive cell but
    // opens no editor; editRow and editColumn still record that cell.
    doubleClick(grid, 4, ColumnTxPower);
    QCOMPARE(grid.currentRow(), 4);
    QCOMPARE(grid.currentColumn(), int(ColumnRxFreq));
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(grid.editColumn(), int(ColumnRxFreq));
    QCOMPARE(grid.editRow(), 4);
    // channelCount stays 0: landing on an empty row creates nothing.
    QCOMPARE(g.state.document.channelCount, model::Integer(0));
}

void ChannelGridTest::doubleClickOnTheEncodeCellWithoutTxOpensTheTxEditor()
{
    Grid g;
    g.add(3, "43500000", "FFFFFFFF");
    FrmCommChInfo& grid = g.open();
    // With no transmit frequency the encode tone has nothing to belong to, so the double-click is
    // redirected to the transmit cell and opens its editor there.
    doubleClick(grid, 3, ColumnTxTone);
    QCOMPARE(grid.currentColumn(), int(ColumnTxFreq));
    QCOMPARE(grid.openEditorColumn(), int(ColumnTxFreq));
    QVERIFY(grid.frequencyEditor()->hasFocus());
    // The editor's geometry must equal the cell rectangle; grid row 3 is table row 2.
    QCOMPARE(grid.frequencyEditor()->geometry(),
             grid.grid()->visualItemRect(grid.grid()->item(2, ColumnTxFreq)));
}

void ChannelGridTest::enterWithAnEmptyReceiveEditorMovesOnWithoutAChannel()
{
    Grid g;
    FrmCommChInfo& grid = g.open();
    grid.setCurrentCell(6, ColumnRxFreq);
    // The first Enter opens the receive editor and gives it focus. The second Enter, with the
    // editor still empty, closes it and moves to the next row's receive cell with focus back on
    // the table.
    press(Qt::Key_Return);
    QCOMPARE(grid.openEditorColumn(), int(ColumnRxFreq));
    QCOMPARE(focused(), grid.frequencyEditor());
    press(Qt::Key_Return);
    QCOMPARE(grid.currentRow(), 7);
    QCOMPARE(grid.currentColumn(), int(ColumnRxFreq));
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(focused(), grid.grid());
    QCOMPARE(g.state.document.channelCount, model::Integer(0));
}

void ChannelGridTest::enterWithAFrequencyCreatesTheChannelAndMovesToTx()
{
    Grid g(kVhf);
    FrmCommChInfo& grid = g.open();
    // The grid is built on VHF so the typed 145 is in range. It is stored as 14500000, the MHz
    // text with five decimals and the point removed, and copied to transmit.
    doubleClick(grid, 2, ColumnRxFreq);
    QCOMPARE(grid.openEditorColumn(), int(ColumnRxFreq));
    type(QStringLiteral("145"));
    press(Qt::Key_Return);
    QCOMPARE(grid.currentRow(), 2);
    QCOMPARE(grid.currentColumn(), int(ColumnTxFreq));
    QCOMPARE(grid.openEditorColumn(), 0);
    const model::ChannelRecord* created = g.channel(2);
    QVERIFY(created);
    QCOMPARE(created->rxFreq.value(), std::string("14500000"));
    QCOMPARE(created->txFreq.value(), std::string("14500000"));
    QCOMPARE(rowTexts(grid, 2), (QStringList{"145.00000", "145.00000", "None", "None", "High", "Add", "None", "Off",
                                             "25K(Wide)"}));
    // The title now names channel 2, following the row the cursor is on.
    QCOMPARE(grid.windowTitle(), QStringLiteral("Channel Information[Channel - 2]"));
}

void ChannelGridTest::enterMovesAlongTheRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextColumn");
    // Each row gives a start cell and where one Enter-to-open plus one Enter-to-commit should
    // leave the cursor. From the last cell of row 16 it wraps to row 1.
    QTest::newRow("receive to transmit") << 3 << int(ColumnRxFreq) << 3 << int(ColumnTxFreq);
    QTest::newRow("decode to encode") << 3 << int(ColumnRxTone) << 3 << int(ColumnTxTone);
    QTest::newRow("scan add passes the hidden columns") << 3 << int(ColumnScanAdd) << 3 << int(ColumnSpacing);
    QTest::newRow("spacing to the next row") << 3 << int(ColumnSpacing) << 4 << int(ColumnRxFreq);
    QTest::newRow("last row wraps to the first") << 16 << int(ColumnSpacing) << 1 << int(ColumnRxFreq);
}

void ChannelGridTest::enterMovesAlongTheRow()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, nextRow);
    QFETCH(int, nextColumn);
    Grid g;
    // Every row gets a channel so each editor in the data rows can open; an empty row would send
    // the cursor to its receive cell instead.
    for (int number = 1; number <= 16; ++number) {
        g.add(number, "43500000");
    }
    FrmCommChInfo& grid = g.open();
    // A full document copy, compared after the moves to prove that committing an unchanged editor
    // writes nothing.
    const model::ConfigDocument before = g.state.document;
    grid.setCurrentCell(row, column);
    press(Qt::Key_Return);
    QCOMPARE(grid.openEditorColumn(), column);
    press(Qt::Key_Return);
    QCOMPARE(grid.currentRow(), nextRow);
    QCOMPARE(grid.currentColumn(), nextColumn);
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(focused(), grid.grid());
    // The title follows the row the cursor is on; passing through changed nothing.
    QCOMPARE(grid.captionRow(), nextRow);
    QCOMPARE(g.state.document, before);
    // Enter on the table opens the next editor right away.
    press(Qt::Key_Return);
    QCOMPARE(grid.openEditorColumn(), nextColumn);
}

void ChannelGridTest::frequencyEditorTakesDigitsAndThePointOnly()
{
    Grid g;
    FrmCommChInfo& grid = g.open();
    grid.setCurrentCell(1, ColumnRxFreq);
    press(Qt::Key_Return);
    // Only digits and the point survive, so "4a3b5,.-1e" becomes 435.1.
    type(QStringLiteral("4a3b5,.-1e"));
    QCOMPARE(grid.frequencyEditor()->text(), QStringLiteral("435.1"));
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier); // no paste
    QCOMPARE(grid.frequencyEditor()->text(), QStringLiteral("435.1"));
    // With no context menu, there is no menu route to paste either.
    QCOMPARE(grid.frequencyEditor()->contextMenuPolicy(), Qt::NoContextMenu);
    // Tab leaves the editor for the next control; leaving commits.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), grid.groupList());
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(g.channel(1)->rxFreq.value(), std::string("43510000"));
}

void ChannelGridTest::toneEditorKeepsFiveCharactersAndCommitsWhenLeft()
{
    Grid g;
    g.add(2, "43500000");
    FrmCommChInfo& grid = g.open();
    doubleClick(grid, 2, ColumnRxTone);
    QComboBox* tone = grid.dropDownEditor(ColumnRxTone);
    QCOMPARE(grid.openEditorColumn(), int(ColumnRxTone));
    // The tone list holds exactly model::kToneListSize entries.
    QCOMPARE(tone->count(), model::kToneListSize);
    QCOMPARE(tone->currentText(), QStringLiteral("None"));
    // The editor keeps five characters, so the trailing X is dropped and D023N remains.
    type(QStringLiteral("D023NX")); // replaces the shown tone
    QCOMPARE(tone->currentText(), QStringLiteral("D023N"));
    QCOMPARE(g.channel(2)->rxTone.value(), std::string("FFFF")); // typing commits nothing yet
    // Clicking another cell takes focus from the editor, which commits D023N as code 0201.
    click(grid, 5, ColumnRxFreq); // leaving commits
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(g.channel(2)->rxTone.value(), std::string("0201"));
    QCOMPARE(g.channel(2)->txTone.value(), std::string("0201")); // the first tone serves both ways
    QCOMPARE(grid.cellText(2, ColumnRxTone), QStringLiteral("D023N"));
    QCOMPARE(grid.cellText(2, ColumnTxTone), QStringLiteral("D023N"));
    // A text that names no tone leaves the tone alone.
    doubleClick(grid, 2, ColumnTxTone);
    // Q1 matches no tone, so leaving the editor discards it and 0201 stays.
    type(QStringLiteral("Q1"));
    press(Qt::Key_Tab);
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(g.channel(2)->txTone.value(), std::string("0201"));
    QCOMPARE(grid.cellText(2, ColumnTxTone), QStringLiteral("D023N"));
}

void ChannelGridTest::anOutOfRangeFrequencyWarnsAndIsClamped()
{
    Grid g;
    g.add(1, "43500000");
    FrmCommChInfo& grid = g.open();
    grid.setCurrentCell(1, ColumnTxFreq);
    press(Qt::Key_Return);
    // Opening the transmit editor selects its whole text, so typing replaces it instead of
    // appending.
    QCOMPARE(grid.frequencyEditor()->selectedText(), QStringLiteral("435.00000"));
    type(QStringLiteral("500"));
    // The expected prompt is registered before the Enter that raises it; allAnswered then shows it
    // appeared once.
    g.prompts.expect("Frequency is out of range.");
    press(Qt::Key_Return);
    QVERIFY(g.prompts.allAnswered());
    // 500 exceeds the UHF top of 480, so 48000000 is stored and the cursor still moves on to the
    // decode tone.
    QCOMPARE(g.channel(1)->txFreq.value(), std::string("48000000"));
    QCOMPARE(grid.cellText(1, ColumnTxFreq), QStringLiteral("480.00000"));
    QCOMPARE(grid.currentColumn(), int(ColumnRxTone));
    QCOMPARE(grid.openEditorColumn(), 0);
}

void ChannelGridTest::aListClickCommitsAndTheEditorStays()
{
    Grid g;
    g.add(3, "43500000");
    FrmCommChInfo& grid = g.open();
    doubleClick(grid, 3, ColumnSpacing);
    QComboBox* spacing = grid.dropDownEditor(ColumnSpacing);
    QCOMPARE(grid.openEditorColumn(), int(ColumnSpacing));
    // comboArmed is true after opening, while the first real choice below is what commits.
    QVERIFY(grid.comboArmed()); // opening the editor selected the cell's item: armed, nothing committed
    QCOMPARE(spacing->currentText(), QStringLiteral("25K(Wide)"));
    choose(spacing, QStringLiteral("12.5K(Narrow)"));
    // Narrow is stored as 0 and Wide as 1. Each pick commits at once and the list stays open on
    // the same cell.
    QCOMPARE(g.channel(3)->spacing, model::Integer(0));
    QCOMPARE(grid.openEditorColumn(), int(ColumnSpacing));
    QCOMPARE(grid.cellText(3, ColumnSpacing), QStringLiteral("12.5K(Narrow)"));
    // The editor is fetched again so the check does not rely on the first pointer staying valid.
    choose(grid.dropDownEditor(ColumnSpacing), QStringLiteral("25K(Wide)"));
    QCOMPARE(g.channel(3)->spacing, model::Integer(1));
    // The tone list commits nothing on a click; leaving it does.
    doubleClick(grid, 3, ColumnRxTone);
    // Unlike spacing, a tone pick waits for Enter or for focus to leave; only then is 0100
    // written.
    choose(grid.dropDownEditor(ColumnRxTone), QStringLiteral("67.0"));
    QCOMPARE(g.channel(3)->rxTone.value(), std::string("FFFF"));
    press(Qt::Key_Return);
    QCOMPARE(g.channel(3)->rxTone.value(), std::string("0100"));
}

void ChannelGridTest::aProgramMovedCellCommitsToTheCellTheEditorWasOpenedOn()
{
    Grid g;
    g.add(2, "43500000");
    g.add(9, "44000000");
    FrmCommChInfo& grid = g.open();
    grid.setCurrentCell(2, ColumnRxFreq);
    press(Qt::Key_Return);
    type(QStringLiteral("436.25"));
    // A move by code, not by the user, still commits the typed 436.25 to row 2 as 43625000, and
    // row 9 is untouched.
    grid.setCurrentCell(9, ColumnTxFreq); // not by the user: the edit still belongs to row 2
    QCOMPARE(g.channel(2)->rxFreq.value(), std::string("43625000"));
    QCOMPARE(g.channel(9)->rxFreq.value(), std::string("44000000"));
    QCOMPARE(g.channel(9)->txFreq.value(), std::string("44000000"));
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(grid.cellText(2, ColumnRxFreq), QStringLiteral("436.25000"));
}

void ChannelGridTest::clipboardCommands()
{
    Grid g;
    model::ChannelRecord& three = g.add(3, "43500000", "43600000");
    three.rxTone = "0105";
    three.txPower = 0;
    FrmCommChInfo& grid = g.open();
    // The snapshot is taken after open(), because opening may normalise stored fields, as
    // optSignal was reset in the first test.
    const model::ChannelRecord before = three;
    grid.setCurrentCell(3, ColumnTxPower);
    // SetCHEdit takes a command letter: C copy, V paste, X cut, D delete. Copy takes the whole row
    // whatever column the cursor is on.
    grid.SetCHEdit('C');
    grid.setCurrentCell(5, ColumnRxFreq);
    grid.SetCHEdit('V');
    const model::ChannelRecord* five = g.channel(5);
    QVERIFY(five);
    model::ChannelRecord expected = before;
    // The pasted record equals the source in every field but its number, which becomes the target
    // row.
    expected.number = 5;
    QCOMPARE(*five, expected);
    QCOMPARE(*g.channel(3), before);
    QCOMPARE(rowTexts(grid, 5), rowTexts(grid, 3));
    // Cut empties the row; Paste elsewhere brings the channel back under the new number.
    grid.setCurrentCell(3, ColumnRxFreq);
    grid.SetCHEdit('X');
    QVERIFY(!g.channel(3));
    QCOMPARE(rowTexts(grid, 3), QStringList(9, QString()));
    // A cut channel stays on the clipboard, so pasting on row 12 restores it; its tone 0105 shows
    // as 79.7.
    grid.setCurrentCell(12, ColumnRxFreq);
    grid.SetCHEdit('V');
    QVERIFY(g.channel(12));
    QCOMPARE(grid.cellText(12, ColumnRxTone), QStringLiteral("79.7"));
}

void ChannelGridTest::pasteBeforeAnyCopyDoesNothing()
{
    Grid g;
    g.add(4, "43500000");
    FrmCommChInfo& grid = g.open();
    const model::ConfigDocument before = g.state.document;
    // One target has a channel (row 4) and one is empty (row 6). With nothing copied, neither
    // paste changes the document.
    for (int row : {4, 6}) {
        grid.setCurrentCell(row, ColumnRxFreq);
        grid.SetCHEdit('V');
    }
    QCOMPARE(g.state.document, before);
    QCOMPARE(grid.cellText(4, ColumnRxFreq), QStringLiteral("435.00000"));
}

void ChannelGridTest::cutOfAnEmptyRowMakesPasteDeleteTheTarget()
{
    Grid g;
    g.add(8, "43500000");
    FrmCommChInfo& grid = g.open();
    grid.setCurrentCell(2, ColumnRxFreq);
    // Cutting an empty row removes nothing, but it leaves an empty entry on the clipboard.
    grid.SetCHEdit('X');
    QCOMPARE(g.state.document.channelCount, model::Integer(1)); // nothing to see
    grid.setCurrentCell(8, ColumnTxPower);
    // Pasting that empty entry onto row 8 deletes channel 8, whatever column the cursor is on.
    grid.SetCHEdit('V');
    QVERIFY(!g.channel(8));
    QCOMPARE(rowTexts(grid, 8), QStringList(9, QString()));
}

void ChannelGridTest::deletingTheFirstOfThreeChannelsKeepsTheOthersInTheirRows()
{
    Grid g;
    g.add(1, "43500000");
    g.add(2, "43600000");
    g.add(3, "43700000");
    FrmCommChInfo& grid = g.open();
    grid.setCurrentCell(1, ColumnRxFreq);
    // Delete while the row's editor is open: the edit is committed first, then the channel goes.
    press(Qt::Key_Return);
    type(QStringLiteral("450"));
    // The typed 450 is committed first, then channel 1 is removed, so channelCount drops from 3 to
    // 2.
    grid.SetCHEdit('D');
    QCOMPARE(g.state.document.channelCount, model::Integer(2));
    QVERIFY(!g.channel(1));
    QCOMPARE(grid.openEditorColumn(), 0);
    QCOMPARE(rowTexts(grid, 1), QStringList(9, QString()));
    // Rows 2 and 3 keep their channels and texts; nothing shifts up into the freed row.
    QCOMPARE(grid.cellText(2, ColumnRxFreq), QStringLiteral("436.00000"));
    QCOMPARE(grid.cellText(3, ColumnRxFreq), QStringLiteral("437.00000"));
    // The click would commit any open editor. Channel 1 stays absent, so the delete left no
    // pending edit behind.
    click(grid, 5, ColumnRxFreq); // nothing left to commit later
    QVERIFY(!g.channel(1));
}

void ChannelGridTest::commitsFromElsewhereReShowTheRow()
{
    Grid g;
    g.add(4, "43500000");
    FrmCommChInfo& grid = g.open();
    // Commits made outside the grid re-show the affected row. Committing to row 7, which had no
    // channel, creates one showing 440.00000.
    channels::CommitChannelValue(g.context, 1, 4, FieldId::TxPower, "Low", true);
    QCOMPARE(grid.cellText(4, ColumnTxPower), QStringLiteral("Low"));
    channels::CommitChannelValue(g.context, 1, 7, FieldId::RxFreq, "440", true);
    QCOMPARE(grid.cellText(7, ColumnRxFreq), QStringLiteral("440.00000"));
    g.state.flags.bandExtension = 0;
    model::channelAt(g.state.document, 1).txFreq = "50000000";
    // With band extension off, the stored 50000000 is brought back to the band top, so row 4 shows
    // 480.00000.
    channels::ReclampTxFrequencies(g.context);
    QCOMPARE(grid.cellText(4, ColumnTxFreq), QStringLiteral("480.00000"));

    // The whole list replaced elsewhere (an import): every row shows the document again, the
    // rows of channels that are gone empty.
    g.state.document.channelCount = 0;
    g.add(2, "44012500");
    g.views.showAllGridRows();
    QCOMPARE(grid.cellText(2, ColumnRxFreq), QStringLiteral("440.12500"));
    for (const int row : {4, 7}) {
        for (int column = ColumnRxFreq; column <= ColumnSpacing; ++column) {
            QCOMPARE(grid.cellText(row, column), QString());
        }
    }
}

void ChannelGridTest::commitFocusedControlCommitsTheOpenEditor()
{
    Grid g;
    g.add(1, "43500000");
    FrmCommChInfo& grid = g.open();
    grid.setCurrentCell(1, ColumnRxFreq);
    press(Qt::Key_Return);
    type(QStringLiteral("441"));
    // commitFocusedControl commits the typed 441 as 44100000 and closes the editor.
    grid.commitFocusedControl(); // the main window before a write
    QCOMPARE(g.channel(1)->rxFreq.value(), std::string("44100000"));
    QCOMPARE(grid.openEditorColumn(), 0);
}

void ChannelGridTest::theDialogFollowsTheGridsRow()
{
    Grid g;
    g.add(1, "43500000");
    g.add(4, "44400000");
    FrmCommChInfo& grid = g.open();
    // The dialog opens on the current row's channel, row 1 at opening, and registers with the
    // views.
    QTest::mouseClick(grid.channelEditButton(), Qt::LeftButton);
    channels::FrmCHInfoEdit* dialog = grid.channelDialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(g.views.channelDialogOpen());
    QCOMPARE(dialog->shownChannel(), 1);
    // Moving the grid cursor to row 4 makes the dialog show channel 4 along with its frequency,
    // 444.00000.
    click(grid, 4, ColumnTxPower);
    QCOMPARE(dialog->shownChannel(), 4);
    QCOMPARE(dialog->frequencyBox(channels::dialog::Control::RxFrequency)->text(), QStringLiteral("444.00000"));
    // The ">>" cell gives the open dialog the front; it stays the one instance.
    doubleClick(grid, 1, ColumnMore);
    QCOMPARE(grid.channelDialog(), dialog);
    QCOMPARE(dialog->shownChannel(), 1);
    // An edit in the grid shows in the dialog at once.
    grid.setCurrentCell(1, ColumnTxPower);
    grid.EnterGridEdit();
    // choose() sends activated, which commits at once, so the dialog's power list reads Low
    // without any focus change.
    choose(grid.dropDownEditor(ColumnTxPower), QStringLiteral("Low"));
    QCOMPARE(dialog->list(channels::dialog::Control::TxPower)->currentText(), QStringLiteral("Low"));
}

void ChannelGridTest::closingCommitsUnregistersAndClosesTheDialog()
{
    Grid g;
    g.add(1, "43500000");
    FrmCommChInfo& grid = g.open();
    grid.openChannelDialog();
    // A QPointer becomes null once the dialog is deleted, which the last check below relies on.
    QPointer<channels::FrmCHInfoEdit> dialog = grid.channelDialog();
    // Opening the dialog may take activation, so the grid is made active again before keys are
    // sent to it.
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentCell(1, ColumnRxFreq);
    press(Qt::Key_Return);
    type(QStringLiteral("445"));
    // Closing through the button commits the open editor (445 becomes 44500000), hides the grid
    // and unregisters the grid and the dialog from the views.
    QTest::mouseClick(grid.closeButton(), Qt::LeftButton);
    QVERIFY(!grid.isVisible());
    QCOMPARE(g.channel(1)->rxFreq.value(), std::string("44500000"));
    QVERIFY(!g.views.channelGridOpen());
    QVERIFY(!g.views.channelDialogOpen());
    // QTRY_VERIFY keeps running the event loop, so it also passes when the dialog's deletion
    // happens later than the close.
    QTRY_VERIFY(!dialog);
}

void ChannelGridTest::helpAndTitle()
{
    Grid g;
    g.add(3, "43500000");
    FrmCommChInfo& grid = g.open();
    // The title starts on row 1, where the cursor opens, and a click on row 3 changes it to
    // channel 3.
    QCOMPARE(grid.windowTitle(), QStringLiteral("Channel Information[Channel - 1]"));
    click(grid, 3, ColumnScanAdd);
    QCOMPARE(grid.windowTitle(), QStringLiteral("Channel Information[Channel - 3]"));
    // The help context depends on the current cell and on an open editor, and the help button
    // passes the grid's current context to the callback.
    QCOMPARE(platform::helpContextOf(grid.grid()), 3109);
    click(grid, 3, ColumnMore);
    QCOMPARE(platform::helpContextOf(grid.grid()), 3100);
    doubleClick(grid, 3, ColumnTxFreq);
    QCOMPARE(platform::helpContextOf(grid.frequencyEditor()), 3103);
    QTest::mouseClick(grid.helpButton(), Qt::LeftButton);
    QCOMPARE(g.helpShown, 3100);
    // A new document here has a single group, group 1, and the grid starts on it.
    QCOMPARE(grid.groupList()->count(), 1);
    QCOMPARE(grid.currentGroup(), 1);
}

// QTEST_MAIN builds the QApplication the widgets need. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ChannelGridTest)
#include "channel_grid_test.moc"
