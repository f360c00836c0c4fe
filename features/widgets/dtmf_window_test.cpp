// The DTMF window offscreen over an in-memory document: code boxes typed key by key, the lists'
// shown items, choices and first-item fallback, "Self ID" with its "Invalid Data" message, the
// autodial grid and its in-place editor, the commit before a write, captions in both languages,
// Close and Help.

#include "features/widgets/dtmf_window.h"

#include "model/new_document.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace corvane;
using features::FrmDTMF;
using features::dtmf::Control;

// QTest::addColumn and QFETCH store column values as QVariant, so the two enum types used as data
// columns need a metatype declaration.
Q_DECLARE_METATYPE(model::Language)
Q_DECLARE_METATYPE(Control)

namespace {

// The DTMF block of a new document, with a few codes and memories.
model::RadioSettings sampleSettings()
{
    // Starts from a default document so only the fields set below differ from what a new file
    // holds.
    model::RadioSettings settings;
    model::setDefaultDtmf(settings);
    // Stored with the storage letter E, so the Stun box is expected to show "12*".
    settings.dtmf.stunCode = "12E";
    // One used autodial entry: slot 0 belongs to memory 9, and its "9F" appears in the grid as
    // "9#".
    settings.dtmfMemoryCount = 1;
    settings.dtmfMemory[0].number = 9;
    settings.dtmfMemory[0].digits = "9F";
    return settings;
}

template <std::size_t N>
QByteArray bytesOf(const model::FixedText<N>& text)
{
    // Copies all N bytes of the fixed field, including any NUL and blank padding after the text,
    // so comparisons check the exact stored layout rather than a trimmed value.
    return QByteArray(text.bytes().data(), static_cast<qsizetype>(N));
}

// The window shown and active, so focus changes happen as on a desktop.
struct OpenWindow
{
    // The help command records each context id in helpAsked, and the window is shown and activated
    // so that leaving a control sends real focus-out events, which Self ID and the autodial editor
    // commit on.
    OpenWindow(model::RadioSettings& settings, testing::ScriptedPrompts& prompts,
               model::Language language = model::Language::English)
        : window(std::make_unique<FrmDTMF>(settings, language, prompts, [this](int id) { helpAsked.push_back(id); }))
    {
        window->show();
        window->activateWindow();
        // Waits until the window is active, because focus changes in an inactive window do not
        // produce the focus events that commit.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    }

    // Gives a control of the Encode or Decode page the focus, as a click does.
    void focus(QWidget* control) const
    {
        // A control on a hidden page cannot take focus, so its page (the control's parent widget)
        // is made current first.
        window->pages()->setCurrentWidget(control->parentWidget());
        control->setFocus(Qt::MouseFocusReason);
    }

    // Leaves the focused control for the Close button (a click gives the focus first).
    void leave() const { window->closeButton()->setFocus(Qt::MouseFocusReason); }

    // Clicks the digits column of memory `row` (1..16); the grid holds the memories in rows 0..15,
    // and page 2 is the autodial page.
    void clickCell(int row) const
    {
        QTableWidget* grid = window->autodialGrid();
        window->pages()->setCurrentIndex(2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row - 1, 1)).center());
    }

    // Declared before `window`, so it is built before the window's help command is stored and
    // destroyed after the window.
    std::vector<int> helpAsked;
    std::unique_ptr<FrmDTMF> window;
};

// Lists the memory number of each used entry in storage order, which shows whether entries keep
// the order in which they were first filled.
std::vector<int> memoryNumbers(const model::RadioSettings& settings)
{
    std::vector<int> numbers;
    for (int i = 0; i < settings.dtmfMemoryCount; ++i) {
        numbers.push_back(settings.dtmfMemory[static_cast<std::size_t>(i)].number);
    }
    return numbers;
}

// Chooses `item` with the arrow keys, the way a user does with the keyboard: every step commits.
void choose(QComboBox* list, const QString& item)
{
    // A missing item fails here instead of looping forever.
    const int target = list->findText(item);
    QVERIFY2(target >= 0, qPrintable(item));
    list->setFocus(Qt::MouseFocusReason);
    // Each arrow press moves one item and commits it, so every item between the current one and
    // the target is stored on the way.
    while (list->currentIndex() != target) {
        QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
}

} // namespace

class DtmfWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each test once per row added by the _data function of the same name.
    void codeBoxesTakeDtmfDigitsAndStoreStarAndHashAsEAndF_data();
    void codeBoxesTakeDtmfDigitsAndStoreStarAndHashAsEAndF();
    void codeBoxesRefusePastedText();
    void listsShowTheStoredItemAndStoreTheChosenOne();
    void openingStoresTheFirstItemForAValueOutsideItsList();
    void openingAnUnchangedDocumentChangesNothing();
    void selfIdShorterThanThreeDigitsIsRefused();
    void selfIdTakesDigitsOnly();
    void autodialMemoriesKeepTheOrderOfFirstUse();
    void autodialEditorFiltersLikeTheCodeBoxes();
    void autodialGridHeaderAndNumbers();
    void focusedControlIsCommittedBeforeAWrite();
    void closingKeepsTheEditInProgress();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
    void closeAndHelp();
};

void DtmfWindowTest::codeBoxesTakeDtmfDigitsAndStoreStarAndHashAsEAndF_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("stored");
    // Star and hash are kept on screen but stored as E and F, and the field is padded with blanks
    // to its 16 bytes.
    QTest::newRow("BOT star and hash") << Control::BotCode << "1*2#" << "1*2#" << QByteArray("1E2F            ");
    QTest::newRow("EOT a-d upper-cased") << Control::EotCode << "abcd" << "ABCD" << QByteArray("ABCD            ");
    // E and F are storage letters and cannot be typed; blanks are dropped too, so only "12"
    // remains.
    QTest::newRow("Stun refuses e, f, blanks") << Control::StunCode << "1e f2" << "12"
                                               << QByteArray("12              ");
    // Eighteen keys are typed but the box keeps sixteen, and the last two are lost; with star and
    // hash stored as E and F, the field is filled without padding.
    QTest::newRow("Kill 16 at most") << Control::KillCode << "0123456789ABCD*#77" << "0123456789ABCD*#"
                                     << QByteArray("0123456789ABCDEF");
}

void DtmfWindowTest::codeBoxesTakeDtmfDigitsAndStoreStarAndHashAsEAndF()
{
    QFETCH(Control, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QByteArray, stored);
    model::RadioSettings settings = sampleSettings();
    testing::ScriptedPrompts prompts;
    {
        OpenWindow open(settings, prompts);
        QLineEdit* box = open.window->textBox(control);
        open.focus(box);
        box->clear();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), shown);
        // Committed with every key, before the box is left.
        const model::DtmfSettings& dtmf = settings.dtmf;
        const std::map<Control, const model::FixedText<16>*> fields{{Control::BotCode, &dtmf.botCode},
                                                                   {Control::EotCode, &dtmf.eotCode},
                                                                   {Control::StunCode, &dtmf.stunCode},
                                                                   {Control::KillCode, &dtmf.killCode}};
        // Checked while the box still has focus, proving each keystroke commits.
        QCOMPARE(bytesOf(*fields.at(control)), stored);
    }
    // A fresh window reads the stored E and F back as star and hash.
    OpenWindow reopened(settings, prompts);
    QCOMPARE(reopened.window->textBox(control)->text(), shown);
}

void DtmfWindowTest::codeBoxesRefusePastedText()
{
    model::RadioSettings settings = sampleSettings();
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QLineEdit* box = open.window->textBox(Control::BotCode);
    open.focus(box);
    QApplication::clipboard()->setText(QStringLiteral("123"));
    // Both paste shortcuts are tried; the box, empty in the sample document, must stay empty and
    // store nothing.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box->text(), QString());
    QCOMPARE(settings.dtmf.botCode.value(), std::string());
}

void DtmfWindowTest::listsShowTheStoredItemAndStoreTheChosenOne()
{
    model::RadioSettings settings = sampleSettings(); // first digit delay 10, group code 255
    settings.dtmf.dtmfSpeed = 3;
    settings.dtmf.dCodeAssignment = 16;
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    FrmDTMF& window = *open.window;
    // A first digit delay of 10 is shown as "1000"; choosing "2500" below stores 25, so the list
    // shows the stored value times one hundred.
    QCOMPARE(window.list(Control::FirstDigitDelay)->currentText(), QStringLiteral("1000"));
    QCOMPARE(window.list(Control::GroupCode)->currentText(), QStringLiteral("Off"));
    // A stored speed of 3 is shown as "200".
    QCOMPARE(window.list(Control::Speed)->currentText(), QStringLiteral("200"));
    QCOMPARE(window.list(Control::DCodeAssignment)->currentText(), QStringLiteral("16s"));
    // The sample document's side tone is on.
    QVERIFY(window.sideToneBox()->isChecked());

    choose(window.list(Control::FirstDigitDelay), QStringLiteral("2500"));
    QCOMPARE(settings.dtmf.firstDigitDelay, model::Integer(25));
    choose(window.list(Control::FirstDigitDelay), QStringLiteral("Off"));
    QCOMPARE(settings.dtmf.firstDigitDelay, model::Integer(0));
    // Group code and decoding response are on the Decode page, which must be current for choose to
    // give them focus.
    open.window->pages()->setCurrentIndex(1);
    choose(window.list(Control::GroupCode), QStringLiteral("#"));
    // The group code list maps "#" to 15, "*" to 14 and "Off" to 255.
    QCOMPARE(settings.dtmf.groupCode, model::Integer(15));
    choose(window.list(Control::GroupCode), QStringLiteral("*"));
    QCOMPARE(settings.dtmf.groupCode, model::Integer(14));
    choose(window.list(Control::GroupCode), QStringLiteral("Off"));
    QCOMPARE(settings.dtmf.groupCode, model::Integer(255));
    choose(window.list(Control::DecodingResponse), QStringLiteral("Beep Tone"));
    QCOMPARE(settings.dtmf.decodingResponse, model::Integer(2));
    open.window->pages()->setCurrentIndex(0);
    // The click lands eight pixels from the left edge, on the check indicator, so it toggles the
    // box; unchecking stores 0.
    QTest::mouseClick(window.sideToneBox(), Qt::LeftButton, {}, QPoint(8, window.sideToneBox()->height() / 2));
    QCOMPARE(settings.dtmf.sideTone, model::Integer(0));
}

void DtmfWindowTest::openingStoresTheFirstItemForAValueOutsideItsList()
{
    model::RadioSettings settings = sampleSettings();
    // Each value here lies outside its list, so opening must show and store the first item.
    settings.dtmf.dtmfSpeed = 12;
    settings.dtmf.firstDigitDelay = 30;
    settings.dtmf.groupCode = 3;
    settings.dtmf.autoResetTimer = -1;
    settings.dtmf.sideTone = 5;
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    // A speed of 12 has no item, so the window shows "50", the first one, and stores 0.
    QCOMPARE(open.window->list(Control::Speed)->currentText(), QStringLiteral("50"));
    QCOMPARE(settings.dtmf.dtmfSpeed, model::Integer(0));
    QCOMPARE(settings.dtmf.firstDigitDelay, model::Integer(0));
    // For the group code the first item is "Off", stored as 255.
    QCOMPARE(settings.dtmf.groupCode, model::Integer(255));
    QCOMPARE(settings.dtmf.autoResetTimer, model::Integer(0));
    // A side tone of 5 shows as checked and is written back as 1.
    QCOMPARE(settings.dtmf.sideTone, model::Integer(1));
}

void DtmfWindowTest::openingAnUnchangedDocumentChangesNothing()
{
    // Showing the stored values is no change: the code boxes keep their bytes (digits, NUL,
    // blanks as a file or a radio gave them), the lists their in-range values.
    model::RadioSettings settings = sampleSettings();
    // Shown as "#1*": F and E appear as hash and star.
    settings.dtmf.botCode = "F1E";
    settings.dtmf.selfId = "12345";
    // A full copy taken before opening; the comparison after closing shows that neither loading
    // nor the first-item pass nor closing changed any byte.
    const model::RadioSettings before = settings;
    testing::ScriptedPrompts prompts;
    {
        OpenWindow open(settings, prompts);
        QCOMPARE(open.window->textBox(Control::BotCode)->text(), QStringLiteral("#1*"));
        QCOMPARE(open.window->textBox(Control::StunCode)->text(), QStringLiteral("12*"));
        QCOMPARE(open.window->textBox(Control::SelfId)->text(), QStringLiteral("12345"));
        open.window->close();
    }
    QVERIFY(settings == before);
}

void DtmfWindowTest::selfIdShorterThanThreeDigitsIsRefused()
{
    model::RadioSettings settings = sampleSettings();
    settings.dtmf.selfId = "4711";
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QLineEdit* box = open.window->textBox(Control::SelfId);
    open.focus(box);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("12"));
    // Typing alone does not commit Self ID; it commits only when the box is left.
    QCOMPARE(settings.dtmf.selfId.value(), std::string("4711")); // not before it is left

    // Leaving with two digits must raise exactly one "Invalid Data" error with an OK button, after
    // which the box shows "000" and the stored value stays "4711".
    prompts.expect("Invalid Data");
    open.leave();
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.shown().back().icon, model::MessageIcon::Error);
    QCOMPARE(prompts.shown().back().buttons, model::MessageButtons::Ok);
    QCOMPARE(box->text(), QStringLiteral("000"));
    QCOMPARE(settings.dtmf.selfId.value(), std::string("4711"));

    // Left again, the "000" it shows is stored.
    open.focus(box);
    open.leave();
    // Self ID is a ten-byte field, so "000" is padded with seven blanks, and since it is valid no
    // second message appears.
    QCOMPARE(bytesOf(settings.dtmf.selfId), QByteArray("000       "));
    QCOMPARE(prompts.shown().size(), std::size_t(1));

    // Enter moves on and so leaves the box.
    open.focus(box);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("0123456789"));
    // Ten digits fill the field exactly; Return moves the focus away, and that leaving commits.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->hasFocus());
    QCOMPARE(bytesOf(settings.dtmf.selfId), QByteArray("0123456789"));
}

void DtmfWindowTest::selfIdTakesDigitsOnly()
{
    model::RadioSettings settings = sampleSettings();
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QLineEdit* box = open.window->textBox(Control::SelfId);
    open.focus(box);
    box->clear();
    // Letters, star, hash, minus and blanks are dropped; eleven digits remain, and only the first
    // ten fit.
    QTest::keyClicks(box, QStringLiteral("1a*#B2-3 45678901"));
    QCOMPARE(box->text(), QStringLiteral("1234567890"));
    // A non-ASCII character sent as key text is refused as well.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("信"), {});
    QCOMPARE(box->text(), QStringLiteral("1234567890"));
}

void DtmfWindowTest::autodialMemoriesKeepTheOrderOfFirstUse()
{
    // A default document has no autodial entries, so each memory filled here creates a new one.
    model::RadioSettings settings;
    model::setDefaultDtmf(settings);
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    FrmDTMF& window = *open.window;
    QTableWidget* grid = window.autodialGrid();
    QLineEdit* editor = window.autodialEditor();

    open.clickCell(5);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->hasFocus());
    QCOMPARE(window.editedRow(), 5);
    QTest::keyClicks(editor, QStringLiteral("123"));
    // Typing in the cell editor does not store; the memory is committed when its cell is left.
    QCOMPARE(settings.dtmfMemoryCount, model::Integer(0)); // committed when the cell is left
    // Moving to memory 2 commits memory 5, so memory 5 becomes the first entry although its number
    // is higher.
    open.clickCell(2);
    QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("123"));
    QCOMPARE(window.editedRow(), 2);
    QTest::keyClicks(editor, QStringLiteral("*9#"));
    open.leave(); // leaving the grid commits too
    QVERIFY(!editor->isVisible());
    QCOMPARE(memoryNumbers(settings), (std::vector<int>{5, 2}));
    // "*9#" is stored as E9F, followed by a NUL and blanks up to sixteen bytes.
    QCOMPARE(bytesOf(settings.dtmfMemory[1].digits), QByteArray("E9F\0            ", 16));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("*9#"));

    // Clearing memory 5 removes its entry: memory 2 moves up.
    open.clickCell(5);
    QCOMPARE(editor->text(), QStringLiteral("123"));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    open.clickCell(7);
    // Emptying memory 5 removes its entry and memory 2 moves into the first slot, so the count
    // drops to one.
    QCOMPARE(memoryNumbers(settings), std::vector<int>{2});
    QCOMPARE(settings.dtmfMemoryCount, model::Integer(1));
    QCOMPARE(grid->item(4, 1)->text(), QString());
    // Memory 7 has no entry: leaving it empty adds nothing. The arrow keys walk the memories.
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(window.editedRow(), 8);
    QCOMPARE(settings.dtmfMemoryCount, model::Integer(1));
    QVERIFY(prompts.shown().empty());
}

void DtmfWindowTest::autodialEditorFiltersLikeTheCodeBoxes()
{
    // A document without the DTMF defaults; the autodial editor still works on it.
    model::RadioSettings settings;
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    open.clickCell(1);
    QLineEdit* editor = open.window->autodialEditor();
    // E and F are dropped, lowercase a-d are upper-cased, and sixteen characters are kept, so the
    // final "2" is lost.
    QTest::keyClicks(editor, QStringLiteral("ae*f#d0123456789012"));
    QCOMPARE(editor->text(), QStringLiteral("A*#D012345678901"));
    QApplication::clipboard()->setText(QStringLiteral("999"));
    // Paste is refused in the cell editor as in the code boxes.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("A*#D012345678901"));
    // Enter moves on like Tab: out of the grid, and the memory is stored.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->hasFocus());
    QCOMPARE(settings.dtmfMemoryCount, model::Integer(1));
    // Star and hash become E and F, and sixteen characters fill the field with no padding.
    QCOMPARE(bytesOf(settings.dtmfMemory[0].digits), QByteArray("AEFD012345678901"));
}

void DtmfWindowTest::autodialGridHeaderAndNumbers()
{
    model::RadioSettings settings = sampleSettings(); // memory 9 holds "9#"
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QTableWidget* grid = open.window->autodialGrid();
    QCOMPARE(grid->rowCount(), 16);
    QCOMPARE(grid->columnCount(), 2);
    for (int column = 0; column < 2; ++column) {
        // Both header cells are centred and drawn in the expected colour; the number column below
        // uses its own colour.
        QCOMPARE(grid->horizontalHeaderItem(column)->foreground().color(), QColor(0, 0, 155));
        QCOMPARE(grid->horizontalHeaderItem(column)->textAlignment(), int(Qt::AlignCenter));
    }
    for (int row = 0; row < 16; ++row) {
        QCOMPARE(grid->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(grid->item(row, 0)->foreground().color(), QColor(0, 0, 255));
        QCOMPARE(grid->item(row, 1)->textAlignment(), int(Qt::AlignCenter));
        // Row 8 holds memory 9, whose stored "9F" appears as "9#"; every other row is empty.
        QCOMPARE(grid->item(row, 1)->text(), row == 8 ? QStringLiteral("9#") : QString());
    }
    // A click on a number edits the memory of its row.
    open.window->pages()->setCurrentIndex(2);
    // The click is on the number column (column 0), not the digits, yet it still opens the editor
    // on memory 9.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(8, 0)).center());
    QCOMPARE(open.window->editedRow(), 9);
    QCOMPARE(open.window->autodialEditor()->text(), QStringLiteral("9#"));
}

void DtmfWindowTest::focusedControlIsCommittedBeforeAWrite()
{
    model::RadioSettings settings;
    model::setDefaultDtmf(settings);
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    open.clickCell(3);
    QTest::keyClicks(open.window->autodialEditor(), QStringLiteral("33"));
    // The editor still has focus; the explicit commit stores memory 3 without leaving the cell.
    open.window->commitFocusedControl();
    QCOMPARE(memoryNumbers(settings), std::vector<int>{3});

    QLineEdit* selfId = open.window->textBox(Control::SelfId);
    open.focus(selfId);
    selfId->clear();
    QTest::keyClicks(selfId, QStringLiteral("321"));
    // The same call commits Self ID when that box has the focus; "321" is long enough to store.
    open.window->commitFocusedControl();
    QCOMPARE(settings.dtmf.selfId.value(), std::string("321"));
}

void DtmfWindowTest::closingKeepsTheEditInProgress()
{
    model::RadioSettings settings;
    model::setDefaultDtmf(settings);
    testing::ScriptedPrompts prompts;
    {
        OpenWindow open(settings, prompts);
        open.clickCell(4);
        QTest::keyClicks(open.window->autodialEditor(), QStringLiteral("44"));
        // Closing while a cell is being edited still stores that memory, as the count read after
        // the window is gone shows.
        open.window->close();
    }
    QCOMPARE(memoryNumbers(settings), std::vector<int>{4});
    {
        // A Self ID too short for storing is left as it was, without a message while closing.
        OpenWindow open(settings, prompts);
        QLineEdit* selfId = open.window->textBox(Control::SelfId);
        open.focus(selfId);
        selfId->clear();
        QTest::keyClicks(selfId, QStringLiteral("1"));
        // A one-digit Self ID is too short; on closing it is discarded with no message, so the
        // default "000" stays.
        open.window->close();
    }
    QCOMPARE(settings.dtmf.selfId.value(), std::string("000"));
    QVERIFY(prompts.shown().empty());
}

void DtmfWindowTest::captionsFollowTheLanguage_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::addColumn<QStringList>("texts");
    // The texts follow the order of the list built in the test below: title, three tabs, captions,
    // header, buttons, then the shown items of three lists.
    QTest::newRow("English") << model::Language::English
                             << QStringList{"DTMF", "Encode", "Decode", "Autodial Memory", "DTMF Speed[ms]",
                                            "* and # Tone[ms]", "DTMF Side Tone", "Begin of TX code",
                                            "Self ID", "Kill", "No.", "Autodial Memory", "&Close", "&Help",
                                            "Off", "D Code", "Beep Tone & Response"};
    QTest::newRow("Chinese") << model::Language::Chinese
                             << QStringList{"DTMF(双音多频)", "编码", "解码", "自动拨号存储器", "DTMF 速率[毫秒]",
                                            "*和#音[毫秒]", "DTMF 侧音", "传送ID信号的开始(BOT)", "自身ID码",
                                            "遥毙", "编号", "自动拨号存储器", "关闭(&C)", "帮助(&H)", "关", "D 码",
                                            "提示音+回复"};
}

void DtmfWindowTest::captionsFollowTheLanguage()
{
    QFETCH(model::Language, language);
    QFETCH(QStringList, texts);
    model::RadioSettings settings = sampleSettings();
    // Decoding response 3 is the item "Beep Tone & Response", or its Chinese text.
    settings.dtmf.decodingResponse = 3;
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts, language);
    const FrmDTMF& window = *open.window;
    const QStringList shown{
        window.windowTitle(),
        window.pages()->tabText(0),
        window.pages()->tabText(1),
        window.pages()->tabText(2),
        window.caption(Control::Speed)->text(),
        window.caption(Control::StarHashTone)->text(),
        window.sideToneBox()->text(),
        window.caption(Control::BotCode)->text(),
        window.caption(Control::SelfId)->text(),
        window.caption(Control::KillCode)->text(),
        window.autodialGrid()->horizontalHeaderItem(0)->text(),
        window.autodialGrid()->horizontalHeaderItem(1)->text(),
        window.closeButton()->text(),
        window.helpButton()->text(),
        window.list(Control::FirstDigitTime)->currentText(),
        window.list(Control::DCodeAssignment)->currentText(),
        window.list(Control::DecodingResponse)->currentText(),
    };
    QCOMPARE(shown, texts);
    // Every caption names its control for screen readers.
    for (const auto& row : features::dtmf::kControlTable) {
        if (row.kind != features::dtmf::ControlKind::CheckBox) {
            QVERIFY(window.caption(row.control)->buddy());
        }
    }
}

void DtmfWindowTest::closeAndHelp()
{
    model::RadioSettings settings = sampleSettings();
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QTest::mouseClick(open.window->helpButton(), Qt::LeftButton);
    // Help hands the window's context id to the help command once and leaves the window open.
    QCOMPARE(open.helpAsked, std::vector<int>{3600});
    QVERIFY(open.window->isVisible());
    QTest::mouseClick(open.window->closeButton(), Qt::LeftButton);
    // Close hides the window.
    QVERIFY(!open.window->isVisible());
}

// Creates the QApplication the widgets need and runs every private slot with its data rows.
QTEST_MAIN(DtmfWindowTest)
#include "dtmf_window_test.moc"
