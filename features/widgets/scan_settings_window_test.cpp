// The scan window offscreen: the revert choices of each priority mode with the mapping when the
// mode changes, the enabled states, the priority-channel list of bank 1, the channel rules calling
// ReshowByCh while it is open (and moving the entry by their own rule once it is closed), the time
// lists, a priority mode without an item, its texts in both languages, Close and Help.

#include "features/widgets/scan_settings_window.h"

#include "channels/channel_rules.h"
#include "model/new_document.h"
#include "testsupport/qt/scripted_prompts.h"
#include "testsupport/qt/shown_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace corvane;
using features::FrmScanInfo;
using testing::comboItems;
namespace scan = features::scan;

// Lets QTest data columns and QFETCH carry model::Language, which textsFollowTheLanguage_data
// needs for its language column.
Q_DECLARE_METATYPE(model::Language)

namespace {

// Per-test fixture: each test builds its own Desk. A window from open() is handed the model, views
// and prompts, and its help command captures this Desk, so every window is declared after the Desk
// and destroyed before it.
struct Desk
{
    // The default scan settings are written first, so entries that a test does not set hold their
    // defaults.
    Desk() { model::setDefaultScan(model.document.settings); }
    void addChannels(std::initializer_list<int> numbers)
    {
        // Channels are appended in the listed order, each with the same two frequency texts; the
        // priority-channel list still shows them sorted (7, 1, 3 gives 1, 3, 7).
        for (int number : numbers)
            model::appendChannelEntry(model.document, static_cast<model::Integer>(number), "43500000", "43500000");
    }
    // Returns a reference, so a test can set an entry before opening a window and read afterwards
    // what the window wrote back.
    model::Integer& entry(int index) { return model.document.settings.scan[static_cast<std::size_t>(index)]; }
    // Built from the same model and views as the window, so the channel rules called through it
    // see whether the scan window is open.
    channels::ChannelContext context() { return {model, language, prompts, clipboard, views}; }
    std::unique_ptr<FrmScanInfo> open(model::Language shownIn = model::Language::English)
    {
        // The help command records each context id in helpAsked. The window is owned by the
        // unique_ptr, so reset() or leaving scope closes it.
        return std::make_unique<FrmScanInfo>(model, views, shownIn, prompts, [this](int id) { helpAsked << id; });
    }

    model::ModelState model;
    model::Language language = model::Language::English;
    testing::ScriptedPrompts prompts;
    channels::ChannelClipboard clipboard;
    channels::ChannelViews views;
    QList<int> helpAsked;
};

} // namespace

class ScanSettingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void revertLoadsAsTheModeOffersIt_data();
    void revertLoadsAsTheModeOffersIt();
    void changingThePriorityMapsTheRevertChannel();
    void priorityChannelsAreTheChannelsOfBankOne();
    void openWindowReshowsAndKeepsTheEntry();
    void closedWindowLeavesTheEntryToTheChannelRules();
    void timeListsHoldNineItems();
    void priorityModeWithoutAnItemStaysUntilChosen();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void closeAndHelp();
};

// mode and revert are the entries written before opening; settled is the revert entry after
// opening. Example "Selected, revert 1": mode 2 offers only the Priority pair, so Selected+Talk
// Back maps to Priority+Talk Back and the entry becomes 3. "Fixd, revert 9" has no item, shows
// empty text and keeps 9.
void ScanSettingsWindowTest::revertLoadsAsTheModeOffersIt_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("revert");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("settled");
    QTest::addColumn<bool>("lookBackEnabled");
    QTest::addColumn<bool>("priorityChannelEnabled");
    const QStringList none{"Selected", "Selected+Talk Back"};
    const QStringList all{"Selected", "Selected+Talk Back", "Priority", "Priority+Talk Back"};
    const QStringList selected{"Priority", "Priority+Talk Back"};
    QTest::newRow("None, revert 3") << 0 << 3 << none << "Selected+Talk Back" << 1 << false << false;
    QTest::newRow("None, revert 0") << 0 << 0 << none << "Selected" << 0 << false << false;
    QTest::newRow("Fixd, revert 2") << 1 << 2 << all << "Priority" << 2 << true << true;
    // The expected text is empty because 9 matches none of the four items; the entry is not
    // rewritten.
    QTest::newRow("Fixd, revert 9 stays") << 1 << 9 << all << "" << 9 << true << true;
    QTest::newRow("Selected, revert 1") << 2 << 1 << selected << "Priority+Talk Back" << 3 << true << false;
}

void ScanSettingsWindowTest::revertLoadsAsTheModeOffersIt()
{
    QFETCH(int, mode);
    QFETCH(int, revert);
    QFETCH(QStringList, choices);
    QFETCH(QString, shown);
    QFETCH(int, settled);
    QFETCH(bool, lookBackEnabled);
    QFETCH(bool, priorityChannelEnabled);
    // One channel is added, so the priority-channel list has an item to show when it is enabled.
    Desk desk;
    desk.addChannels({1});
    desk.entry(scan::kPriorityModeEntry) = static_cast<model::Integer>(mode);
    desk.entry(scan::kRevertEntry) = static_cast<model::Integer>(revert);
    const auto window = desk.open();
    QCOMPARE(comboItems(window->revertList()), choices);
    QCOMPARE(window->revertList()->currentText(), shown);
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(settled));
    // Opening may rewrite the revert entry but never the priority mode entry.
    QCOMPARE(desk.entry(scan::kPriorityModeEntry), model::Integer(mode));
    QCOMPARE(window->timeList(scan::kLookBackAEntry)->isEnabled(), lookBackEnabled);
    QCOMPARE(window->timeList(scan::kLookBackBEntry)->isEnabled(), lookBackEnabled);
    // Dropout delay stays enabled in every mode, unlike the two look-back lists.
    QVERIFY(window->timeList(scan::kDropoutDelayEntry)->isEnabled());
    QCOMPARE(window->priorityChannelList()->isEnabled(), priorityChannelEnabled);
}

void ScanSettingsWindowTest::changingThePriorityMapsTheRevertChannel()
{
    Desk desk;
    desk.addChannels({1, 2});
    // Entry 1 is the one the priority-channel list reads (captioned "Priority Channel 1"); set to
    // 2, it shows "2".
    desk.entry(scan::kPriorityModeEntry) = 1; // Fixd
    desk.entry(scan::kRevertEntry) = 0;      // Selected
    desk.entry(1) = 2;
    const auto window = desk.open();
    // keyClick needs the window exposed and the drop-down focused for the key to reach it.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QComboBox* priority = window->priorityList();
    priority->setFocus();

    // Under Selected the revert value Selected (0) is not offered, so the window maps it to
    // Priority and writes 2.
    QTest::keyClick(priority, Qt::Key_Down); // Fixd -> Selected
    QCOMPARE(priority->currentText(), QStringLiteral("Selected"));
    QCOMPARE(desk.entry(scan::kPriorityModeEntry), model::Integer(2));
    QCOMPARE(window->revertList()->currentText(), QStringLiteral("Priority"));
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(2));
    QVERIFY(!window->priorityChannelList()->isEnabled());
    QVERIFY(window->timeList(scan::kLookBackAEntry)->isEnabled());

    // Under None, Priority (2) is not offered, so it maps back to Selected and writes 0.
    QTest::keyClick(priority, Qt::Key_Home); // -> None
    QCOMPARE(window->revertList()->currentText(), QStringLiteral("Selected"));
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(0));
    QVERIFY(!window->timeList(scan::kLookBackBEntry)->isEnabled());

    // Re-enabling the priority-channel list shows entry 1 again, which is still 2.
    QTest::keyClick(priority, Qt::Key_Down); // -> Fixd: every choice offered, nothing moves
    QCOMPARE(window->revertList()->count(), 4);
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(0));
    QVERIFY(window->priorityChannelList()->isEnabled());
    QCOMPARE(window->priorityChannelList()->currentText(), QStringLiteral("2"));

    QComboBox* revert = window->revertList();
    // End picks the fourth item, Priority+Talk Back, whose entry value is 3, its index in the full
    // list.
    QTest::keyClick(revert, Qt::Key_End);
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(3));
    QComboBox* channel = window->priorityChannelList();
    // Home picks the first channel, so entry 1 becomes 1.
    QTest::keyClick(channel, Qt::Key_Home);
    QCOMPARE(desk.entry(1), model::Integer(1));
    QVERIFY(desk.prompts.allAnswered());
}

void ScanSettingsWindowTest::priorityChannelsAreTheChannelsOfBankOne()
{
    Desk desk;
    desk.addChannels({7, 1, 3});
    desk.entry(scan::kPriorityModeEntry) = 1;
    desk.entry(1) = 3;
    const auto window = desk.open();
    QCOMPARE(comboItems(window->priorityChannelList()), (QStringList{"1", "3", "7"}));
    QCOMPARE(window->priorityChannelList()->currentText(), QStringLiteral("3"));
    // captionOf returns the label paired with a list; its text is checked here.
    QCOMPARE(window->captionOf(window->priorityChannelList())->text(), QStringLiteral("Priority Channel 1"));

    // An unset entry, as a read leaves it, shows nothing and is kept.
    desk.entry(1) = 256;
    // A second window is opened on the same Desk while the first is still alive.
    const auto unset = desk.open();
    QCOMPARE(unset->priorityChannelList()->currentIndex(), -1);
    QCOMPARE(desk.entry(1), model::Integer(256));
}

void ScanSettingsWindowTest::openWindowReshowsAndKeepsTheEntry()
{
    Desk desk;
    desk.addChannels({1, 3, 7});
    desk.entry(scan::kPriorityModeEntry) = 1;
    desk.entry(1) = 3;
    const auto window = desk.open();
    // The views report the window open as soon as it is constructed, without being shown.
    QVERIFY(desk.views.scanWindowOpen());
    auto context = desk.context();

    // With the window open the rule calls ReshowByCh: channel 3 leaves the list, nothing is
    // selected, the list is disabled, and entry 1 keeps 3.
    channels::DeleteChannel(context, 3);
    QCOMPARE(comboItems(window->priorityChannelList()), (QStringList{"1", "7"}));
    QCOMPARE(window->priorityChannelList()->currentIndex(), -1);
    QVERIFY(!window->priorityChannelList()->isEnabled());
    QCOMPARE(desk.entry(1), model::Integer(3));

    // The channel coming back is shown again, and the drop-down can be changed again.
    channels::CreateChannel(context, 3, "435.00000");
    QCOMPARE(comboItems(window->priorityChannelList()), (QStringList{"1", "3", "7"}));
    QCOMPARE(window->priorityChannelList()->currentText(), QStringLiteral("3"));
    QVERIFY(window->priorityChannelList()->isEnabled());
}

void ScanSettingsWindowTest::closedWindowLeavesTheEntryToTheChannelRules()
{
    Desk desk;
    desk.addChannels({1, 3, 7});
    desk.entry(scan::kPriorityModeEntry) = 1;
    desk.entry(1) = 3;
    // After reset() the views report no open window, so the channel rules take over the entry.
    desk.open().reset(); // opened and closed
    QVERIFY(!desk.views.scanWindowOpen());
    auto context = desk.context();

    channels::DeleteChannel(context, 3);
    QCOMPARE(desk.entry(1), model::Integer(7)); // the last channel of the list
    channels::DeleteChannel(context, 1);
    channels::DeleteChannel(context, 7);
    // With no channels left the rules store 255 in entry 1.
    QCOMPARE(desk.entry(1), model::Integer(255));
}

// Item i of each time list shows 1.0 + 0.5 × i. Entry 8 shows "5.0" and 3 shows "2.5"; 9 and -1
// are out of range, so the first item is shown and 0 is written back.
void ScanSettingsWindowTest::timeListsHoldNineItems()
{
    Desk desk;
    desk.entry(scan::kLookBackAEntry) = 8;
    desk.entry(scan::kLookBackBEntry) = 9;   // outside: the first item
    desk.entry(scan::kDropoutDelayEntry) = -1;
    desk.entry(scan::kTxDwellEntry) = 3;
    const auto window = desk.open();
    const QStringList nine{"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"};
    // Each entry in kTimeSettings gets the same nine items.
    for (const auto& setting : scan::kTimeSettings)
        QCOMPARE(comboItems(window->timeList(setting.entry)), nine);
    QCOMPARE(window->timeList(scan::kLookBackAEntry)->currentText(), QStringLiteral("5.0"));
    QCOMPARE(window->timeList(scan::kLookBackBEntry)->currentText(), QStringLiteral("1.0"));
    QCOMPARE(desk.entry(scan::kLookBackBEntry), model::Integer(0));
    QCOMPARE(desk.entry(scan::kDropoutDelayEntry), model::Integer(0));
    QCOMPARE(window->timeList(scan::kTxDwellEntry)->currentText(), QStringLiteral("2.5"));

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Down moves from item 3 to item 4, and the entry follows as 4.
    QTest::keyClick(window->timeList(scan::kTxDwellEntry), Qt::Key_Down);
    QCOMPARE(desk.entry(scan::kTxDwellEntry), model::Integer(4));
}

// Priority mode 5 has no item: it stays unselected and unwritten, while revert 2 still shows
// Priority and the priority-channel list is disabled.
void ScanSettingsWindowTest::priorityModeWithoutAnItemStaysUntilChosen()
{
    Desk desk;
    desk.addChannels({2});
    desk.entry(scan::kPriorityModeEntry) = 5;
    desk.entry(scan::kRevertEntry) = 2;
    desk.entry(1) = 2;
    const auto window = desk.open();
    QCOMPARE(window->priorityList()->currentIndex(), -1);
    QCOMPARE(desk.entry(scan::kPriorityModeEntry), model::Integer(5));
    QCOMPARE(window->revertList()->currentText(), QStringLiteral("Priority"));
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(2));
    QVERIFY(!window->priorityChannelList()->isEnabled());

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // With no selection, Down selects the first item; under None the revert value Priority maps to
    // Selected, so both entries become 0.
    QTest::keyClick(window->priorityList(), Qt::Key_Down); // the first item, "None"
    QCOMPARE(desk.entry(scan::kPriorityModeEntry), model::Integer(0));
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(0));
}

// Rows list the texts in the order textsFollowTheLanguage gathers them: the title, the seven
// captions, the current priority text (Fixd for mode 1), the current revert text (Priority+Talk
// Back for revert 3), then Close and Help.
void ScanSettingsWindowTest::textsFollowTheLanguage_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << model::Language::English
                             << QStringList{"Scan Information", "Priority", "Priority Channel 1", "Look Back Time A[s]",
                                            "Look Back Time B[s]", "Revert Channel", "Dropout Delay Time[s]",
                                            "TX Dwell Time[s]", "Fixd", "Priority+Talk Back", "&Close", "&Help"};
    QTest::newRow("Chinese") << model::Language::Chinese
                             << QStringList{"扫描信息", "优先", "优先信道 1", "回扫时间A[秒]", "回扫时间B[秒]", "返回信道",
                                            "扫描接收恢复延迟时间[秒]", "扫描发射恢复延迟时间[秒]", "固定",
                                            "优先+当前通话", "关闭(&C)", "帮助(&H)"};
}

void ScanSettingsWindowTest::textsFollowTheLanguage()
{
    QFETCH(model::Language, language);
    QFETCH(QStringList, texts);
    Desk desk;
    desk.entry(scan::kPriorityModeEntry) = 1;
    desk.entry(scan::kRevertEntry) = 3;
    const auto window = desk.open(language);
    QStringList shown{window->windowTitle()};
    for (QComboBox* list : {window->priorityList(), window->priorityChannelList(),
                            window->timeList(scan::kLookBackAEntry), window->timeList(scan::kLookBackBEntry),
                            window->revertList(), window->timeList(scan::kDropoutDelayEntry),
                            window->timeList(scan::kTxDwellEntry)})
        shown << window->captionOf(list)->text();
    shown << window->priorityList()->currentText() << window->revertList()->currentText()
          << window->closeButton()->text() << window->helpButton()->text();
    QCOMPARE(shown, texts);
    // Under Fixd all four revert choices exist, so opening in either language leaves entry 3
    // alone.
    QCOMPARE(desk.entry(scan::kRevertEntry), model::Integer(3));
}

void ScanSettingsWindowTest::closeAndHelp()
{
    Desk desk;
    const auto window = desk.open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Help calls the command with context id 3500 and leaves the window open.
    QTest::mouseClick(window->helpButton(), Qt::LeftButton);
    QCOMPARE(desk.helpAsked, QList<int>{3500});
    QVERIFY(desk.views.scanWindowOpen());
    // Close hides the window while the unique_ptr still owns it.
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // Closed is closed, before the window is destroyed: the channel rules apply their own rule.
    QVERIFY(!desk.views.scanWindowOpen());
}

QTEST_MAIN(ScanSettingsWindowTest)
#include "scan_settings_window_test.moc"
