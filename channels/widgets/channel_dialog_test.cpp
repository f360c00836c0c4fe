// The channel dialog offscreen over an in-memory document: the empty-channel state and creating a
// channel from it, the dependent "SP Unmute" and busy lock-out lists, the couplings it shows after
// each commit, Reverse / Talk Around, Enter moving on, and following the channel it is given.

#include "channels/widgets/channel_dialog.h"
#include "model/model_band.h"
#include "model/new_document.h"
#include "testsupport/qt/scripted_prompts.h"
#include "testsupport/qt/shown_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace corvane;
using channels::FrmCHInfoEdit;
using channels::dialog::Control;
using testing::comboItems;

namespace {

// Owns everything the dialog needs over an in-memory document. Members are built in declaration
// order, so context can refer to those above it. window is destroyed first, while the views it
// unregisters from in its destructor still exist.
struct Dialog
{
    Dialog()
    {
        // Frequencies between 435 and 447 MHz, as used below, lie inside this band.
        state.currentModel.currentBand = "400 - 480 MHz";
        model::updateBandLimits(state.currentModel);
        model::setDefaultScan(state.document.settings);
    }

    // Appends channel `number` with transmit equal to receive unless given. The returned record
    // can be changed before open() loads it.
    model::ChannelRecord& add(int number, const char* rx = "43500000", const char* tx = nullptr)
    {
        const int position =
            model::appendChannelEntry(state.document, static_cast<model::Integer>(number), rx, tx ? tx : rx);
        return model::channelAt(state.document, position);
    }

    FrmCHInfoEdit& open(int row)
    {
        // Set before construction, because the constructor loads the channel editRow names.
        cursor->editRow = row;
        window = std::make_unique<FrmCHInfoEdit>(
            channels::ChannelWindowServices{context, views, [this](int id) { helpShown = id; }}, cursor);
        window->show();
        window->activateWindow();
        // Waits so the focus and key tests run against the active window.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
        return *window;
    }

    const model::ChannelRecord& channel(int number) const
    {
        const auto position = channels::FindChannel(state.document, number);
        // The test fails, and a static empty record is returned so that callers still get a
        // reference.
        if (!position) {
            QTest::qFail("channel missing", __FILE__, __LINE__);
            static const model::ChannelRecord none;
            return none;
        }
        return model::channelAt(state.document, *position);
    }

    model::ModelState state;
    // captionsInChinese changes this after construction and before open(), and the dialog then
    // uses Chinese.
    model::Language language = model::Language::English;
    testing::ScriptedPrompts prompts;
    channels::ChannelClipboard clipboard;
    channels::ChannelViews views;
    channels::ChannelContext context{state, language, prompts, clipboard, views};
    std::shared_ptr<channels::ChannelCursor> cursor = std::make_shared<channels::ChannelCursor>();
    int helpShown = 0;
    std::unique_ptr<FrmCHInfoEdit> window;
};

// A user's pick in a drop-down.
void choose(QComboBox* combo, const QString& text)
{
    // activated is emitted by hand because the dialog commits only on activated, which
    // setCurrentIndex alone does not raise.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void press(int key)
{
    // Keys go to whatever holds the focus, as the user's keys would.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
}

} // namespace

class ChannelDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyChannelOffersOnlyTheReceiveBox();
    void typingAReceiveFrequencyCreatesTheChannel();
    void optionalSignallingAddsAndRemovesTheUnmuteConditions();
    void aDecodeToneOnAToneLessChannelServesBothWays();
    void typedTonesKeepFiveCharactersAndCommitWhenLeft();
    void talkAroundAndReverseExcludeEachOther();
    void clearingTheTransmitFrequency();
    void busyLockoutItsListCannotHoldShowsOff();
    void listsCommitTheirTextOrPosition();
    void enterMovesToTheNextControl();
    void followsTheChannelItIsGivenAndCommitsFromElsewhere();
    void closingCommitsTheFocusedControlAndUnregisters();
    void captionsInChinese();
};

// Channel 4 is empty while channel 1 exists. Every control except the channel list and the receive
// box is disabled, each disabled list holds one blank item, and no box is ticked.
void ChannelDialogTest::anEmptyChannelOffersOnlyTheReceiveBox()
{
    Dialog d;
    d.add(1);
    FrmCHInfoEdit& dialog = d.open(4);
    QVERIFY(d.views.channelDialogOpen());
    QCOMPARE(dialog.shownChannel(), 4);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel Edit"));
    for (const auto& entry : channels::dialog::kControls) {
        QWidget* control = dialog.control(entry.control);
        const bool enabled = entry.control == Control::Channel || entry.control == Control::RxFrequency;
        QVERIFY2(control->isEnabled() == enabled, entry.name.data());
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && !enabled) {
            QCOMPARE(comboItems(combo), QStringList{QStringLiteral(" ")});
        }
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            QVERIFY(!box->isChecked());
        }
    }
    QCOMPARE(dialog.frequencyBox(Control::RxFrequency)->text(), QString());
    // A disabled field takes the window's own colour, an enabled one the field colour.
    QLineEdit* tx = dialog.frequencyBox(Control::TxFrequency);
    QCOMPARE(tx->palette().color(QPalette::Disabled, QPalette::Base), tx->palette().color(QPalette::Active, QPalette::Window));
}

// Typing "4x35" is filtered to "435". Tab moves the focus, the focus-out commits, and the reload
// shows the stored form and enables every control with the new channel's defaults.
void ChannelDialogTest::typingAReceiveFrequencyCreatesTheChannel()
{
    Dialog d;
    FrmCHInfoEdit& dialog = d.open(3);
    QLineEdit* rx = dialog.frequencyBox(Control::RxFrequency);
    rx->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(rx, QStringLiteral("4x35"));
    QCOMPARE(rx->text(), QStringLiteral("435"));
    press(Qt::Key_Tab);
    QCOMPARE(d.state.document.channelCount, model::Integer(1));
    QCOMPARE(d.channel(3).rxFreq.value(), std::string("43500000"));
    QCOMPARE(rx->text(), QStringLiteral("435.00000"));
    QCOMPARE(dialog.frequencyBox(Control::TxFrequency)->text(), QStringLiteral("435.00000"));
    for (const auto& entry : channels::dialog::kControls) {
        QVERIFY2(dialog.control(entry.control)->isEnabled(), entry.name.data());
    }
    QCOMPARE(dialog.list(Control::Decode)->currentText(), QStringLiteral("None"));
    QCOMPARE(dialog.list(Control::TxPower)->currentText(), QStringLiteral("High"));
    QCOMPARE(dialog.list(Control::Spacing)->currentText(), QStringLiteral("25K(Wide)"));
    QCOMPARE(dialog.list(Control::AutodialMemory)->currentText(), QStringLiteral("1"));
    QVERIFY(dialog.checkBox(Control::ScanAdd)->isChecked());
    // Emptying the receive box deletes the channel and blanks the dialog again.
    rx->setFocus(Qt::TabFocusReason);
    // Focus-in selected the whole text, so one Backspace empties the box. The Tab that follows
    // commits the empty receive frequency.
    QTest::keyClick(rx, Qt::Key_Backspace); // the whole text was selected
    press(Qt::Key_Tab);
    QCOMPARE(d.state.document.channelCount, model::Integer(0));
    QVERIFY(!dialog.frequencyBox(Control::TxFrequency)->isEnabled());
}

// Picking DTMF adds the two unmute conditions that depend on it. Going back to None stores
// SpUnmute 0 and narrows the list to "Carrier" again.
void ChannelDialogTest::optionalSignallingAddsAndRemovesTheUnmuteConditions()
{
    Dialog d;
    d.add(2);
    FrmCHInfoEdit& dialog = d.open(2);
    QComboBox* unmute = dialog.list(Control::SpUnmute);
    QCOMPARE(comboItems(unmute), QStringList{QStringLiteral("Carrier")});
    QCOMPARE(comboItems(dialog.list(Control::OptSignal)), (QStringList{"None", "DTMF"}));
    choose(dialog.list(Control::OptSignal), QStringLiteral("DTMF"));
    QCOMPARE(d.channel(2).optSignal, model::Integer(1));
    QCOMPARE(comboItems(unmute), (QStringList{"Carrier", "Carrier + Opt.Sig.", "Carrier or Opt.Sig"}));
    choose(unmute, QStringLiteral("Carrier or Opt.Sig"));
    QCOMPARE(d.channel(2).spUnmute, model::Integer(2));
    choose(dialog.list(Control::OptSignal), QStringLiteral("None"));
    QCOMPARE(d.channel(2).optSignal, model::Integer(0));
    QCOMPARE(d.channel(2).spUnmute, model::Integer(0));
    QCOMPARE(comboItems(unmute), QStringList{QStringLiteral("Carrier")});
    QCOMPARE(unmute->currentText(), QStringLiteral("Carrier"));
}

void ChannelDialogTest::aDecodeToneOnAToneLessChannelServesBothWays()
{
    Dialog d;
    // Busy lock-out 1 on a channel without tones shows the short list "Off", "Carrier".
    d.add(1).busyLockout = 1;
    FrmCHInfoEdit& dialog = d.open(1);
    QCOMPARE(comboItems(dialog.list(Control::BusyLockout)), (QStringList{"Off", "Carrier"}));
    // One decode pick stores the same code as both receive and transmit tone and widens the busy
    // lock-out list.
    choose(dialog.list(Control::Decode), QStringLiteral("67.0"));
    QCOMPARE(d.channel(1).rxTone.value(), std::string("0100"));
    QCOMPARE(d.channel(1).txTone.value(), std::string("0100"));
    QCOMPARE(dialog.list(Control::Encode)->currentText(), QStringLiteral("67.0"));
    QCOMPARE(comboItems(dialog.list(Control::BusyLockout)), (QStringList{"Off", "Carrier", "Repeater"}));
    QCOMPARE(dialog.list(Control::BusyLockout)->currentText(), QStringLiteral("Carrier"));
    QCOMPARE(comboItems(dialog.list(Control::SpUnmute)), QStringList{QStringLiteral("CTCSS/DCS")});
    choose(dialog.list(Control::BusyLockout), QStringLiteral("Repeater"));
    QCOMPARE(d.channel(1).busyLockout, model::Integer(2));
    // Back to no decode tone: "Repeater" has nothing to compare with and becomes "Carrier".
    choose(dialog.list(Control::Decode), QStringLiteral("None"));
    QCOMPARE(d.channel(1).busyLockout, model::Integer(1));
    QCOMPARE(comboItems(dialog.list(Control::BusyLockout)), (QStringList{"Off", "Carrier"}));
    QCOMPARE(d.channel(1).txTone.value(), std::string("0100")); // the encode tone stays
}

void ChannelDialogTest::typedTonesKeepFiveCharactersAndCommitWhenLeft()
{
    Dialog d;
    d.add(5);
    FrmCHInfoEdit& dialog = d.open(5);
    QComboBox* encode = dialog.list(Control::Encode);
    encode->setFocus(Qt::TabFocusReason);
    encode->lineEdit()->selectAll();
    // The sixth character is cut, and nothing is stored while the box keeps the focus.
    QTest::keyClicks(encode, QStringLiteral("D754IX"));
    QCOMPARE(encode->currentText(), QStringLiteral("D754I"));
    QCOMPARE(d.channel(5).txTone.value(), std::string("FFFF"));
    press(Qt::Key_Tab);
    QCOMPARE(d.channel(5).txTone.value(), std::string("0372")); // D754 is DCS code 114
    QCOMPARE(d.channel(5).rxTone.value(), std::string("0372"));
    QCOMPARE(dialog.list(Control::Decode)->currentText(), QStringLiteral("D754I"));
    // A tone outside the list shows as typed.
    encode->setFocus(Qt::TabFocusReason);
    encode->lineEdit()->selectAll();
    QTest::keyClicks(encode, QStringLiteral("67.5"));
    // Return moves the focus on, and the focus-out commits a tone that is not in the list.
    press(Qt::Key_Return);
    QCOMPARE(d.channel(5).txTone.value(), std::string("82A3"));
    QCOMPARE(encode->currentText(), QStringLiteral("67.5"));
    // The text shows as typed, with no list item chosen.
    QCOMPARE(encode->currentIndex(), -1);
}

void ChannelDialogTest::talkAroundAndReverseExcludeEachOther()
{
    Dialog d;
    d.add(1).reverse = 1;
    FrmCHInfoEdit& dialog = d.open(1);
    QCheckBox* reverse = dialog.checkBox(Control::Reverse);
    QCheckBox* talkAround = dialog.checkBox(Control::TalkAround);
    QVERIFY(reverse->isChecked());
    // Ticking Talk Around on a Reverse channel unticks Reverse and stores both changes.
    QTest::mouseClick(talkAround, Qt::LeftButton);
    QCOMPARE(d.channel(1).talkAround, model::Integer(1));
    QCOMPARE(d.channel(1).reverse, model::Integer(0));
    QVERIFY(talkAround->isChecked() && !reverse->isChecked());
    QTest::mouseClick(reverse, Qt::LeftButton);
    QCOMPARE(d.channel(1).reverse, model::Integer(1));
    QCOMPARE(d.channel(1).talkAround, model::Integer(0));
    QVERIFY(reverse->isChecked() && !talkAround->isChecked());
    // ScanAdd is ticked by default, so this click stores 0.
    QTest::mouseClick(dialog.checkBox(Control::ScanAdd), Qt::LeftButton);
    QCOMPARE(d.channel(1).scanAdd, model::Integer(0));
}

void ChannelDialogTest::clearingTheTransmitFrequency()
{
    Dialog d;
    model::ChannelRecord& entry = d.add(7, "43500000", "43600000");
    entry.txTone = "0203";
    entry.rxTone = "0203";
    entry.reverse = 1;
    FrmCHInfoEdit& dialog = d.open(7);
    QLineEdit* tx = dialog.frequencyBox(Control::TxFrequency);
    tx->setFocus(Qt::TabFocusReason);
    // Focus-in selected the whole text, so Delete empties the box and Return commits the empty
    // value.
    QTest::keyClick(tx, Qt::Key_Delete); // the whole text was selected
    press(Qt::Key_Return);
    const model::ChannelRecord& cleared = d.channel(7);
    // Clearing the transmit frequency also clears the transmit tone and Reverse. The receive tone
    // is kept, and the transmit box stays enabled.
    QCOMPARE(cleared.txFreq.value(), std::string("FFFFFFFF"));
    QCOMPARE(cleared.txTone.value(), std::string("FFFF"));
    QCOMPARE(cleared.reverse, model::Integer(0));
    QCOMPARE(cleared.rxTone.value(), std::string("0203"));
    QVERIFY(!dialog.checkBox(Control::Reverse)->isEnabled());
    QVERIFY(!dialog.checkBox(Control::Reverse)->isChecked());
    QVERIFY(!dialog.list(Control::Encode)->isEnabled());
    QCOMPARE(dialog.list(Control::Encode)->currentText(), QStringLiteral(" "));
    QVERIFY(tx->isEnabled());
    // Coming back to the empty box offers the receive frequency.
    tx->setFocus(Qt::TabFocusReason);
    QCOMPARE(tx->text(), QStringLiteral("435.00000"));
}

void ChannelDialogTest::busyLockoutItsListCannotHoldShowsOff()
{
    Dialog d;
    // A stored value that the current list cannot hold is shown as "Off", and the stored value is
    // left unchanged until the user picks.
    d.add(3).busyLockout = 2; // "Repeater" without a decode tone, as a file may hold it
    FrmCHInfoEdit& dialog = d.open(3);
    QComboBox* busy = dialog.list(Control::BusyLockout);
    QCOMPARE(busy->currentText(), QStringLiteral("Off"));
    QCOMPARE(d.channel(3).busyLockout, model::Integer(2)); // shown, not stored
    choose(busy, QStringLiteral("Carrier"));
    QCOMPARE(d.channel(3).busyLockout, model::Integer(1));
}

void ChannelDialogTest::listsCommitTheirTextOrPosition()
{
    Dialog d;
    d.add(2);
    FrmCHInfoEdit& dialog = d.open(2);
    // Each pick is committed at once through activated.
    choose(dialog.list(Control::TxPower), QStringLiteral("Low"));
    choose(dialog.list(Control::Spacing), QStringLiteral("12.5K(Narrow)"));
    choose(dialog.list(Control::PttId), QStringLiteral("EOT"));
    choose(dialog.list(Control::AutodialMemory), QStringLiteral("8"));
    choose(dialog.list(Control::SignalRelation), QStringLiteral("Or"));
    choose(dialog.list(Control::Call1), QStringLiteral("16"));
    choose(dialog.list(Control::Call2), QStringLiteral("3"));
    const model::ChannelRecord& entry = d.channel(2);
    QCOMPARE(entry.txPower, model::Integer(0));
    QCOMPARE(entry.spacing, model::Integer(0));
    QCOMPARE(entry.pttId, model::Integer(2));
    QCOMPARE(entry.autodialMemory, model::Integer(7));
    QCOMPARE(entry.signalRelation, model::Integer(1));
    QCOMPARE(entry.call1, model::Integer(16));
    QCOMPARE(entry.call2, model::Integer(3));
    // The call list holds 17 items, and "16" is stored as 16.
    QCOMPARE(comboItems(dialog.list(Control::Call1)).size(), 17);
    QCOMPARE(dialog.list(Control::Call2)->currentText(), QStringLiteral("3"));
}

void ChannelDialogTest::enterMovesToTheNextControl()
{
    Dialog d;
    d.add(1);
    FrmCHInfoEdit& dialog = d.open(1);
    // From the transmit box, Return walks the table order through the drop-downs.
    dialog.frequencyBox(Control::TxFrequency)->setFocus(Qt::TabFocusReason);
    const Control order[] = {Control::Decode, Control::Encode, Control::OptSignal, Control::SpUnmute,
                             Control::TxPower, Control::Spacing};
    for (Control next : order) {
        press(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.control(next));
    }
    // On a check box, Return only moves the focus.
    dialog.checkBox(Control::ScanAdd)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.control(Control::Reverse));
    QVERIFY(dialog.checkBox(Control::ScanAdd)->isChecked()); // Enter moved on, it ticked nothing
    // Passing through changed nothing.
    QCOMPARE(d.channel(1).txFreq.value(), std::string("43500000"));
    QCOMPARE(d.channel(1).txPower, model::Integer(1));
}

void ChannelDialogTest::followsTheChannelItIsGivenAndCommitsFromElsewhere()
{
    Dialog d;
    d.add(1);
    d.add(5, "44500000");
    FrmCHInfoEdit& dialog = d.open(1);
    // Picking in the list moves the dialog and writes the cursor's editRow.
    choose(dialog.list(Control::Channel), QStringLiteral("5"));
    QCOMPARE(d.cursor->editRow, 5);
    QCOMPARE(dialog.frequencyBox(Control::RxFrequency)->text(), QStringLiteral("445.00000"));
    // A commit from another window reloads the dialog.
    channels::CommitChannelValue(d.context, 1, 5, channels::FieldId::TxPower, "Low", true);
    QCOMPARE(dialog.list(Control::TxPower)->currentText(), QStringLiteral("Low"));
    // The grid moving on: the dialog follows editRow.
    d.cursor->editRow = 1;
    d.views.reloadChannelDialog();
    QCOMPARE(dialog.shownChannel(), 1);
    QCOMPARE(dialog.frequencyBox(Control::RxFrequency)->text(), QStringLiteral("435.00000"));
    QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
    // The help hook got the dialog's help context id.
    QCOMPARE(d.helpShown, 3100);
}

void ChannelDialogTest::closingCommitsTheFocusedControlAndUnregisters()
{
    Dialog d;
    d.add(1);
    FrmCHInfoEdit& dialog = d.open(1);
    QLineEdit* rx = dialog.frequencyBox(Control::RxFrequency);
    rx->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(rx, QStringLiteral("446"));
    // Commits the text typed while the receive box still has the focus.
    dialog.commitFocusedControl(); // before a write
    QCOMPARE(d.channel(1).rxFreq.value(), std::string("44600000"));
    // The box kept the focus, so no focus-in selected its text. Selecting by hand makes "447"
    // replace "446".
    rx->selectAll();
    QTest::keyClicks(rx, QStringLiteral("447"));
    // Closing commits the focused edit and unregisters the dialog.
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    QCOMPARE(d.channel(1).rxFreq.value(), std::string("44700000"));
    QVERIFY(!d.views.channelDialogOpen());
}

void ChannelDialogTest::captionsInChinese()
{
    Dialog d;
    d.language = model::Language::Chinese;
    d.add(1).optSignal = 1;
    FrmCHInfoEdit& dialog = d.open(1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("信道编辑"));
    QCOMPARE(dialog.caption(Control::BusyLockout)->text(), QStringLiteral("遇忙锁定"));
    QCOMPARE(dialog.caption(Control::PttId)->text(), QStringLiteral("PTT ID"));
    QCOMPARE(dialog.checkBox(Control::TalkAround)->text(), QStringLiteral("脱网"));
    QCOMPARE(dialog.closeButton()->text(), QStringLiteral("关闭(&C)"));
    QCOMPARE(dialog.list(Control::Decode)->currentText(), QStringLiteral("无"));
    QCOMPARE(comboItems(dialog.list(Control::SpUnmute)),
             (QStringList{"BUSY", "载波+可选信令", "载波或可选信令"}));
    QCOMPARE(dialog.control(Control::BusyLockout)->accessibleName(), QStringLiteral("遇忙锁定"));
    // Every drop-down is wide enough for its longest item.
    for (const auto& entry : channels::dialog::kControls) {
        if (auto* combo = qobject_cast<QComboBox*>(dialog.control(entry.control))) {
            for (const QString& item : comboItems(combo)) {
                // The 20 px margin leaves room for the drop-down arrow.
                QVERIFY2(combo->fontMetrics().horizontalAdvance(item) < combo->width() - 20, qPrintable(item));
            }
        }
    }
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in order.
QTEST_MAIN(ChannelDialogTest)
#include "channel_dialog_test.moc"
