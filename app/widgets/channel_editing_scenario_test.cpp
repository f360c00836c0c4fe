// Corvane as it starts, with its real channel editors and radio commands, against the in-process
// virtual radio: read the radio through the main window's Read, see every channel of its memory
// in the channel grid (read as assistive technology reads it), edit a frequency and a tone in
// the grid, write, read again: the radio holds the edits.

#include "app/widgets/channel_editors.h"
#include "channels/channel_grid_texts.h"
#include "channels/widgets/channel_grid_window.h"
#include "platform/window_geometry_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/isolated_user_folders.h"

#include <QAccessible>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>

#include <cstdint>

using namespace corvane;
using namespace channels::grid;

namespace {

// Corvane with its real channel editors registered.
struct Corvane : testing::CorvaneUnderTest
{
    Corvane() : CorvaneUnderTest({.editors = app::registerChannelEditors}) {}

    channels::FrmCommChInfo* grid() { return child<channels::FrmCommChInfo>(app::ChildKind::ChannelGrid); }
};

void putHertz(sim::RadioMemory& memory, std::size_t at, std::uint32_t hertz)
{
    for (int i = 0; i < 4; ++i) {
        memory[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hertz >> (24 - 8 * i));
    }
}

// Programs channel `number` into the radio's memory: frequencies in hertz (0: no transmit
// frequency), tone codes, 25K, high power, in scan.
void programChannel(sim::RadioMemory& memory, int number, std::uint32_t rx, std::uint32_t tx, std::uint16_t rxTone,
                    std::uint16_t txTone)
{
    const auto slot = static_cast<std::size_t>(number) * 16;
    putHertz(memory, slot, rx);
    if (tx) {
        putHertz(memory, slot + 4, tx);
    } else {
        std::fill_n(memory.begin() + static_cast<std::ptrdiff_t>(slot) + 4, 4, 0xFF);
    }
    memory[slot + 8] = static_cast<std::uint8_t>(rxTone >> 8);
    memory[slot + 9] = static_cast<std::uint8_t>(rxTone);
    memory[slot + 10] = static_cast<std::uint8_t>(txTone >> 8);
    memory[slot + 11] = static_cast<std::uint8_t>(txTone);
    memory[slot + 12] = 0x44;
    memory[slot + 13] = 0x00;
    memory[slot + 14] = 0x00;
    const auto bit = static_cast<std::uint8_t>(1U << ((number - 1) % 8));
    memory[0x110 + static_cast<std::size_t>((number - 1) / 8)] |= bit;
    memory[0x120 + static_cast<std::size_t>((number - 1) / 8)] |= bit;
}

// The grid as a screen reader reads it: the text of every cell of columns 1..9, by row.
QList<QStringList> gridAsRead(QTableWidget* table)
{
    QList<QStringList> rows;
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface* cells = access ? access->tableInterface() : nullptr;
    if (!cells) {
        return rows;
    }
    for (int row = 0; row < cells->rowCount(); ++row) {
        QStringList texts;
        for (int column = ColumnRxFreq; column <= ColumnSpacing; ++column) {
            QAccessibleInterface* cell = cells->cellAt(row, column);
            texts << (cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
        }
        rows << texts;
    }
    return rows;
}

QStringList channelRow(const char* rx, const char* tx, const char* rxTone, const char* txTone)
{
    return {rx, tx, rxTone, txTone, "High", "Add", "None", "Off", "25K(Wide)"};
}

void typeIntoFocus(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void pressOnFocus(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class ChannelEditingScenarioTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { platform::writeMainWindowGeometry({}); }
    void readEditWriteReadAgain();
};

void ChannelEditingScenarioTest::readEditWriteReadAgain()
{
    Corvane corvane;
    QVERIFY(corvane.grid()); // the grid opens with the new document
    sim::RadioMemory& memory = corvane.radio().memory();
    programChannel(memory, 2, 436125000, 436125000, 0x0100, 0x0100);
    programChannel(memory, 9, 440500000, 0, 0xFFFF, 0xFFFF);
    programChannel(memory, 16, 470000000, 475000000, 0xFFFF, 0xFFFF);

    QVERIFY(corvane.runOperation("mnuReadFromRadio", QStringLiteral("Read data from radio."),
                                 QStringLiteral("Read Data Completed.")));
    channels::FrmCommChInfo* grid = corvane.grid();
    QVERIFY(grid);
    QList<QStringList> expected(16, QStringList(9, QString()));
    expected[0] = channelRow("435.00000", "435.00000", "None", "None");
    expected[1] = channelRow("436.12500", "436.12500", "67.0", "67.0");
    expected[8] = channelRow("440.50000", "", "None", "");
    expected[15] = channelRow("470.00000", "475.00000", "None", "None");
    QCOMPARE(gridAsRead(grid->grid()), expected);

    // A transmit frequency: the editor over channel 2's cell, typed, Enter.
    corvane.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&corvane.window()));
    grid->setCurrentCell(2, ColumnTxFreq);
    grid->grid()->setFocus();
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(grid->openEditorColumn(), int(ColumnTxFreq));
    typeIntoFocus(QStringLiteral("437.5"));
    pressOnFocus(Qt::Key_Return);
    // A tone: channel 16's decode, typed into the tone drop-down and left with Enter.
    grid->setCurrentCell(16, ColumnRxTone);
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(grid->openEditorColumn(), int(ColumnRxTone));
    typeIntoFocus(QStringLiteral("D023N"));
    pressOnFocus(Qt::Key_Return);
    expected[1][1] = QStringLiteral("437.50000");
    expected[15][2] = expected[15][3] = QStringLiteral("D023N");
    QCOMPARE(gridAsRead(grid->grid()), expected);

    QVERIFY(corvane.runOperation("mnuWriteToRadio", QStringLiteral("Write data to radio."),
                                 QStringLiteral("Write Data Completed.")));
    // Channel 2 transmits on 437.5 MHz; channel 16 decodes and encodes DCS 023 normal.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(memory.data() + 0x24), 4), QByteArray("\x1A\x13\xB8\x60", 4));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(memory.data() + 0x108), 4), QByteArray("\x02\x01\x02\x01", 4));

    QVERIFY(corvane.runOperation("mnuReadFromRadio", QStringLiteral("Read data from radio."),
                                 QStringLiteral("Read Data Completed.")));
    QVERIFY(corvane.grid());
    QCOMPARE(gridAsRead(corvane.grid()->grid()), expected);
}

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ChannelEditingScenarioTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "channel_editing_scenario_test.moc"
