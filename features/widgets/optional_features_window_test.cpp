// The optional-features window offscreen over an in-memory document: what it shows and stores
// when it opens (fallback items commit, values without an item stay), choices by keyboard and
// mouse, the VOX group, the band-extension box with its re-clamp through the channel views, the
// alert lock reaching the keys, its texts in both languages, Close, Help and the error guard.

#include "features/widgets/optional_features_window.h"

#include "channels/channel_views.h"
#include "model/new_document.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>

using namespace corvane;
using features::FrmOptFeatures;
using features::opt::Setting;

// Registers both enum types with Qt's metatype system so the data functions can declare columns of
// them and the tests can QFETCH them.
Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(model::Language)

namespace {

// What the window works on: a document with the new-document options, the UHF band, prompts that
// fail the test on any message, and the run's channel views.
struct Desk
{
    // Fills options, keys and scan with the new-document defaults, then sets flags to {1, 1, 0}.
    // alertLockedClearsAlertKeysAndTellsTheKeyWindow relies on alertEnabled being 1 after this.
    Desk()
    {
        model::setDefaultOptions(model.document.settings.options);
        model::setDefaultKeys(model.document.settings);
        model::setDefaultScan(model.document.settings);
        model.flags = {1, 1, 0};
    }
    // Built from the members on every call; textsFollowTheLanguage sets `language` first, so the
    // window is built in that language.
    channels::ChannelContext context() { return {model, language, prompts, clipboard, views}; }

    model::ModelState model;
    model::Language language = model::Language::English;
    testing::ScriptedPrompts prompts;
    channels::ChannelClipboard clipboard;
    channels::ChannelViews views;
};

// Stands for the channel grid and dialog: records what the channel rules ask of them.
class RecordingViews : public channels::ChannelObserver
{
public:
    // Both views report themselves open, so the channel rules go on to call the two refresh
    // methods.
    bool channelGridOpen() const override { return true; }
    void showAllGridRows() override { calls << QStringLiteral("grid"); }
    bool channelDialogOpen() const override { return true; }
    void reloadChannelDialog() override { calls << QStringLiteral("dialog"); }
    // Refreshes in the order they were asked for; one recorder acting as both grid and dialog
    // records "grid", "dialog" for each re-validation.
    QStringList calls;
};

// Maps a setting to its stored field, so one data row can both seed the document and build the
// expected copy. A setting without a case throws logic_error, so the row fails instead of writing
// a wrong field.
model::Integer& optionField(model::OptionalFeatures& o, Setting setting)
{
    switch (setting) {
    case Setting::TotTime:
        return o.totTime;
    case Setting::TotWarning:
        return o.totWarning;
    case Setting::SquelchLevel:
        return o.squelchLevel;
    case Setting::VoicePrompt:
        return o.voicePrompt;
    case Setting::VoxLevel:
        return o.voxLevel;
    case Setting::VoxDelay:
        return o.voxDelay;
    case Setting::BatterySave:
        return o.batterySave;
    case Setting::MicSensitivity:
        return o.micSensitivity;
    case Setting::CallResponse:
        return o.callResponse;
    case Setting::PttIdMode:
        return o.pttIdMode;
    default:
        throw std::logic_error("no field in this test");
    }
}

// A click on the box itself (the check box may be wider than its caption).
void click(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

class OptionalFeaturesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void openingShowsAndSettlesEachList_data();
    void openingShowsAndSettlesEachList();
    void choosingAnItemStoresItsValue();
    void voxFunctionSwitchesItsFourControlsAtOnce();
    void bandExtensionChangesOnlyInItsBand_data();
    void bandExtensionChangesOnlyInItsBand();
    void bandExtensionReclampsTransmitFrequenciesOfTheOpenViews();
    void alertLockedClearsAlertKeysAndTellsTheKeyWindow();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void closeHelpAndTheErrorGuard();
};

// Each row gives the stored value, the text the list shows and the value afterwards. When shown is
// empty the value has no item and stays unchanged, as with TOT 41. When settled differs from
// stored, opening selects a fallback item and commits it: TOT warning 0 becomes "5" and stores 5,
// battery save 7 becomes "Off" and stores 0.
void OptionalFeaturesWindowTest::openingShowsAndSettlesEachList_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown"); // empty: no selection
    QTest::addColumn<int>("settled");
    QTest::newRow("TOT 0") << Setting::TotTime << 0 << "Off" << 0;
    QTest::newRow("TOT 40") << Setting::TotTime << 40 << "600" << 40;
    QTest::newRow("TOT 41 stays") << Setting::TotTime << 41 << "" << 41;
    QTest::newRow("TOT warning 0") << Setting::TotWarning << 0 << "5" << 5;
    QTest::newRow("squelch 12 stays") << Setting::SquelchLevel << 12 << "" << 12;
    QTest::newRow("voice prompt Russian stays") << Setting::VoicePrompt << 3 << "" << 3;
    QTest::newRow("VOX level 0") << Setting::VoxLevel << 0 << "1" << 1;
    QTest::newRow("VOX delay 30 stays") << Setting::VoxDelay << 30 << "" << 30;
    QTest::newRow("battery save 7") << Setting::BatterySave << 7 << "Off" << 0;
    QTest::newRow("hidden mic sensitivity 4 stays") << Setting::MicSensitivity << 4 << "" << 4;
    QTest::newRow("hidden call response 9") << Setting::CallResponse << 9 << "Off" << 0;
    QTest::newRow("hidden PTT ID mode 5") << Setting::PttIdMode << 5 << "BOT" << 0;
}

void OptionalFeaturesWindowTest::openingShowsAndSettlesEachList()
{
    QFETCH(Setting, setting);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, settled);
    Desk desk;
    model::OptionalFeatures& options = desk.model.document.settings.options;
    optionField(options, setting) = static_cast<model::Integer>(stored);
    options.pttIdEotCode = "12#"; // the code texts are never rewritten
    // Snapshot taken before the window exists and changed only in the tested field, so the
    // whole-struct comparison catches a commit that touches any other option.
    model::OptionalFeatures expected = options;
    optionField(expected, setting) = static_cast<model::Integer>(settled);

    // Empty help and alert callbacks are enough here, because these rows click neither Help nor
    // Alert Locked.
    FrmOptFeatures window(desk.context(), {}, {});
    QComboBox* list = window.list(setting);
    QCOMPARE(list->currentText(), shown);
    // A negative index means no selection, which must match exactly the rows that expect empty
    // text.
    QCOMPARE(list->currentIndex() < 0, shown.isEmpty());
    QVERIFY(options == expected); // nothing else changed
    // Opening, fallback commits included, must show no message.
    QVERIFY(desk.prompts.allAnswered());
}

void OptionalFeaturesWindowTest::choosingAnItemStoresItsValue()
{
    Desk desk;
    model::OptionalFeatures& options = desk.model.document.settings.options;
    options.totTime = 0;
    options.squelchLevel = 12; // no selection: the first key press picks the first item
    FrmOptFeatures window(desk.context(), {}, {});
    window.show();
    // Key presses go to a shown, exposed window, so the lists take them as user choices and
    // commit.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QComboBox* tot = window.list(Setting::TotTime);
    tot->setFocus();
    // From "Off" (stored 0), Down moves to "15" and stores 1, and End reaches the last item,
    // stored 40, so the TOT list index equals the stored value.
    QTest::keyClick(tot, Qt::Key_Down);
    QCOMPARE(tot->currentText(), QStringLiteral("15"));
    QCOMPARE(options.totTime, model::Integer(1));
    QTest::keyClick(tot, Qt::Key_End);
    QCOMPARE(options.totTime, model::Integer(40));

    QComboBox* squelch = window.list(Setting::SquelchLevel);
    QTest::keyClick(squelch, Qt::Key_Down);
    QCOMPARE(options.squelchLevel, model::Integer(0));

    QComboBox* delay = window.list(Setting::VoxDelay);
    // VOX delay is one of the four controls EnableVOX(1) turns on, so it is enabled here without
    // clicking the VOX box and can take the Home key.
    options.voxFunction = 1;
    window.EnableVOX(1);
    QTest::keyClick(delay, Qt::Key_Home);
    QCOMPARE(delay->currentText(), QStringLiteral("0.3"));
    QCOMPARE(options.voxDelay, model::Integer(0));

    QComboBox* voice = window.list(Setting::VoicePrompt);
    // End reaches "English", stored as 2; a stored 3 has no item, as the opening rows show.
    QTest::keyClick(voice, Qt::Key_End);
    QCOMPARE(voice->currentText(), QStringLiteral("English"));
    QCOMPARE(options.voicePrompt, model::Integer(2));
}

void OptionalFeaturesWindowTest::voxFunctionSwitchesItsFourControlsAtOnce()
{
    Desk desk;
    // Starts with VOX on, so all four dependent controls begin enabled.
    desk.model.document.settings.options.voxFunction = 1;
    FrmOptFeatures window(desk.context(), {}, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QWidget*> voxControls{window.list(Setting::VoxLevel), window.list(Setting::VoxDelay),
                                      window.check(Setting::CancelOperation), window.check(Setting::VoxProceedTone)};
    // Reference colours: an enabled drop-down's Base taken from the TOT list, which VOX never
    // affects, and the window's Window colour used for disabled drop-downs.
    const QColor normal = window.list(Setting::TotTime)->palette().color(QPalette::Base);
    const QColor greyed = window.palette().color(QPalette::Window);
    // Enabled flags in a fixed order: VOX level, VOX delay, Cancel Operation, VOX Proceed Tone.
    auto states = [&] {
        QList<bool> enabled;
        for (QWidget* control : voxControls)
            enabled << control->isEnabled();
        return enabled;
    };
    QCOMPARE(states(), (QList<bool>{true, true, true, true}));

    QCheckBox* vox = window.check(Setting::VoxFunction);
    click(vox);
    QCOMPARE(desk.model.document.settings.options.voxFunction, model::Integer(0));
    QCOMPARE(states(), (QList<bool>{false, false, false, false}));
    QCOMPARE(window.list(Setting::VoxLevel)->palette().color(QPalette::Base), greyed);
    // The delay list is checked through its Button role and the level list through Base; both must
    // carry the greyed colour.
    QCOMPARE(window.list(Setting::VoxDelay)->palette().color(QPalette::Button), greyed);

    click(vox);
    QCOMPARE(desk.model.document.settings.options.voxFunction, model::Integer(1));
    QCOMPARE(states(), (QList<bool>{true, true, true, true}));
    QCOMPARE(window.list(Setting::VoxLevel)->palette().color(QPalette::Base), normal);

    // Opened with VOX off, the four start greyed.
    desk.model.document.settings.options.voxFunction = 0;
    // A second window over the same document takes its VOX state from the stored voxFunction when
    // it opens.
    FrmOptFeatures off(desk.context(), {}, {});
    QVERIFY(!off.list(Setting::VoxLevel)->isEnabled());
    QVERIFY(!off.check(Setting::VoxProceedTone)->isEnabled());
    // TOT stays enabled, which shows that only the VOX group is switched.
    QVERIFY(off.list(Setting::TotTime)->isEnabled());
}

void OptionalFeaturesWindowTest::bandExtensionChangesOnlyInItsBand_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<bool>("changeable");
    // Only the UHF band lets the box change; the other bands show it disabled.
    QTest::newRow("UHF") << "400 - 480 MHz" << true;
    QTest::newRow("VHF") << "136 - 174 MHz" << false;
    QTest::newRow("220") << "200 - 260 MHz" << false;
}

void OptionalFeaturesWindowTest::bandExtensionChangesOnlyInItsBand()
{
    QFETCH(QString, band);
    QFETCH(bool, changeable);
    Desk desk;
    // Band and flag are set before the window is built, because it reads them only when it opens.
    desk.model.currentModel.currentBand = band.toStdString();
    desk.model.flags.bandExtension = 1;
    FrmOptFeatures window(desk.context(), {}, {});
    QCheckBox* box = window.check(Setting::BandExtension);
    QCOMPARE(box->isEnabled(), changeable);
    QVERIFY(box->isChecked()); // the stored flag is shown either way
}

void OptionalFeaturesWindowTest::bandExtensionReclampsTransmitFrequenciesOfTheOpenViews()
{
    Desk desk;
    model::ConfigDocument& document = desk.model.document;
    // Channel 1 receives and transmits on 50000000. Channel 2 transmits on "FFFFFFFF", which the
    // re-clamp must leave alone.
    model::appendChannelEntry(document, 1, "50000000", "50000000"); // stored while extended
    model::appendChannelEntry(document, 2, "43500000", "FFFFFFFF");
    RecordingViews views;
    // One recorder stands for both grid and dialog, so both refreshes go into one ordered list.
    desk.views.setGrid(&views);
    desk.views.setDialog(&views);
    desk.model.flags.bandExtension = 0;
    FrmOptFeatures window(desk.context(), {}, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(views.calls.isEmpty()); // opening re-validates nothing

    QCheckBox* box = window.check(Setting::BandExtension);
    click(box);
    QCOMPARE(desk.model.flags.bandExtension, model::Integer(1));
    QCOMPARE(document.channels[0].txFreq.value(), std::string("50000000"));
    // Turning the extension on leaves channel 1 unchanged but still refreshes the grid, then the
    // dialog.
    QCOMPARE(views.calls, (QStringList{"grid", "dialog"}));

    click(box);
    // Turning it off lowers channel 1's transmit value from 50000000 to 48000000 while its receive
    // value stays. Channel 2 is untouched, and a second grid-then-dialog refresh follows.
    QCOMPARE(desk.model.flags.bandExtension, model::Integer(0));
    QCOMPARE(document.channels[0].txFreq.value(), std::string("48000000"));
    QCOMPARE(document.channels[0].rxFreq.value(), std::string("50000000"));
    QCOMPARE(document.channels[1].txFreq.value(), std::string("FFFFFFFF"));
    QCOMPARE(views.calls, (QStringList{"grid", "dialog", "grid", "dialog"}));
    QVERIFY(desk.prompts.allAnswered()); // silently
}

void OptionalFeaturesWindowTest::alertLockedClearsAlertKeysAndTellsTheKeyWindow()
{
    Desk desk;
    auto& keys = desk.model.document.settings.keys;
    // Four key entries; the lock must zero both entries holding 15 and keep the 1 and the 2.
    keys = {1, 15, 15, 2};
    int told = 0;
    // Counts every call of the alert-lock callback.
    FrmOptFeatures window(desk.context(), {}, [&] { ++told; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCheckBox* locked = window.check(Setting::AlertLocked);
    QVERIFY(!locked->isChecked()); // alertEnabled 1
    QCOMPARE(told, 0);

    // Checking the box stores alertEnabled 0, zeroes both 15 entries and calls back once.
    click(locked);
    QCOMPARE(desk.model.flags.alertEnabled, model::Integer(0));
    QCOMPARE(keys, (std::array<model::Integer, 4>{1, 0, 0, 2}));
    QCOMPARE(told, 1);

    // Clearing it again does not bring "Alert Key" back.
    click(locked);
    QCOMPARE(desk.model.flags.alertEnabled, model::Integer(1));
    QCOMPARE(keys, (std::array<model::Integer, 4>{1, 0, 0, 2}));
    // The callback runs on every commit of the flag, not only when locking.
    QCOMPARE(told, 2);
}

void OptionalFeaturesWindowTest::textsFollowTheLanguage_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::addColumn<QStringList>("texts");
    // Ten texts in the order `shown` is built: title, TOT caption, tail caption, band box, VOX
    // group, delay caption, two current items, Close, Help.
    QTest::newRow("English") << model::Language::English
                             << QStringList{"Function Setup",
                                            "Time Out Timer(TOT)[s]",
                                            "Eliminate Squelch Tail When No CTCSS/DCS Signaling",
                                            "Freqency Band Extension",
                                            "VOX Setting",
                                            "VOX Delay Time[s]",
                                            "Off",
                                            "120 Degree",
                                            "&Close",
                                            "&Help"};
    QTest::newRow("Chinese") << model::Language::Chinese
                             << QStringList{"功能设定", "超时定时器(TOT)[秒]", "无信令时尾音消除", "频段扩展", "声控设置",
                                            "声控延时[秒]", "关", "120度", "关闭(&C)", "帮助(&H)"};
}

void OptionalFeaturesWindowTest::textsFollowTheLanguage()
{
    QFETCH(model::Language, language);
    QFETCH(QStringList, texts);
    Desk desk;
    desk.language = language;
    // TOT 0 and tail type 1 select the items whose texts are the seventh and eighth expected
    // strings.
    desk.model.document.settings.options.totTime = 0;
    desk.model.document.settings.options.tailElimType = 1;
    FrmOptFeatures window(desk.context(), {}, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList shown{window.windowTitle(),
                            window.caption(Setting::TotTime)->text(),
                            window.caption(Setting::NoSignalTailElim)->text(),
                            window.check(Setting::BandExtension)->text(),
                            window.voxGroup()->title(),
                            window.caption(Setting::VoxDelay)->text(),
                            window.list(Setting::TotTime)->currentText(),
                            window.list(Setting::TailElimType)->currentText(),
                            window.closeButton()->text(),
                            window.helpButton()->text()};
    QCOMPARE(shown, texts);
    // The stored values do not depend on the language.
    QCOMPARE(desk.model.document.settings.options.totTime, model::Integer(0));
    QCOMPARE(desk.model.document.settings.options.tailElimType, model::Integer(1));

    // Each table row's control must be visible exactly when the row is marked shown; the window is
    // exposed, so isVisible reflects the real state.
    for (const auto& row : features::opt::kSettingTable) {
        // The cast gives both branches of the conditional a common pointer type.
        QWidget* control = row.control == features::opt::Control::List ? static_cast<QWidget*>(window.list(row.setting))
                                                                      : window.check(row.setting);
        QVERIFY2(control->isVisible() == row.shown, row.name.data());
    }
}

void OptionalFeaturesWindowTest::closeHelpAndTheErrorGuard()
{
    Desk desk;
    desk.model.flags.alertEnabled = 1;
    QList<int> helpAsked;
    // Help records the id it receives; the alert callback throws, so committing Alert Locked fails
    // inside SaveOptFeat.
    FrmOptFeatures window(desk.context(), [&](int id) { helpAsked << id; },
                          [] { throw std::runtime_error("key window gone"); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.helpButton(), Qt::LeftButton);
    // Help passes the window's help context id, 3200.
    QCOMPARE(helpAsked, QList<int>{3200});

    // A failure inside a commit shows the procedure's label; the window stays usable.
    desk.prompts.expect("FrmOptFeatures_SaveOptFeat");
    click(window.check(Setting::AlertLocked));
    QVERIFY(desk.prompts.allAnswered());
    // The flag reads 0 after the failure, so it was stored before the callback threw.
    QCOMPARE(desk.model.flags.alertEnabled, model::Integer(0));
    // A later commit still works: End on TOT warning stores 10.
    QTest::keyClick(window.list(Setting::TotWarning), Qt::Key_End);
    QCOMPARE(desk.model.document.settings.options.totWarning, model::Integer(10));

    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

// Creates the application, runs each private slot with its data rows and returns the result.
QTEST_MAIN(OptionalFeaturesWindowTest)
#include "optional_features_window_test.moc"
