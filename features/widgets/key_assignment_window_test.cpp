// The key-assignment window offscreen: what each stored value shows and holds once the window has
// opened, the alert-lock cleanup and the commit guard, SetShowData called by the optional-features
// window, the commit of the focused drop-down, its texts in both languages, Close and Help.

#include "features/widgets/key_assignment_window.h"
#include "features/widgets/optional_features_window.h"

#include "channels/channel_views.h"
#include "model/new_document.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace corvane;
using features::FrmKeyAssignm;

// Registers model::Language so the data-driven texts test can hold it in a column and read it with
// QFETCH.
Q_DECLARE_METATYPE(model::Language)

namespace {

// Gives each test a fresh model with default options and keys, and flags that leave the alert
// function available: a stored 15 shows as "Alert Key" with these defaults.
struct Desk
{
    Desk()
    {
        model::setDefaultOptions(model.document.settings.options);
        model::setDefaultKeys(model.document.settings);
        model.flags = {1, 1, 0};
    }
    // Tests seed the document's four key values through this reference before opening a window,
    // then read back what the window committed.
    auto& keys() { return model.document.settings.keys; }

    model::ModelState model;
    model::Language language = model::Language::English;
    testing::ScriptedPrompts prompts;
    // The clipboard and views are needed only to build the ChannelContext for the
    // optional-features window.
    channels::ChannelClipboard clipboard;
    channels::ChannelViews views;
};

// The four drop-downs' current texts are collected in key order: PF1, PF2, PF1_1s, PF2_1s.
QStringList shownNames(const FrmKeyAssignm& window)
{
    QStringList names;
    for (int k = 0; k < 4; ++k)
        names << window.keyList(k)->currentText();
    return names;
}

using Keys = std::array<model::Integer, 4>;

} // namespace

class KeyAssignmentWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesWithoutAnOfferedItemShowNoneAndBecomeZero_data();
    void valuesWithoutAnOfferedItemShowNoneAndBecomeZero();
    void aNewDocumentsKeysHoldZeroOnceOpened();
    void alertKeyIsRefusedWhileLocked();
    void alertLockedInTheFeaturesWindowReachesTheOpenKeyWindow();
    void focusedDropDownCommitsOnWriteAndOnLeaving();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void closeAndHelp();
};

// Each row gives a stored PF2 value, the text shown for it, and the value stored after opening.
// Offered values keep themselves. Values with no offered item show "None" and become 0, because
// opening commits every key.
void KeyAssignmentWindowTest::valuesWithoutAnOfferedItemShowNoneAndBecomeZero_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("settled");
    QTest::newRow("1") << 1 << "Squelch Off" << 1;
    QTest::newRow("13") << 13 << "Power Change" << 13;
    QTest::newRow("15, alert available") << 15 << "Alert Key" << 15;
    for (int unoffered : {255, 8, 9, 10, 14, 16, -1})
        QTest::addRow("%d", unoffered) << unoffered << "None" << 0;
}

void KeyAssignmentWindowTest::valuesWithoutAnOfferedItemShowNoneAndBecomeZero()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, settled);
    Desk desk;
    // Only PF2 varies; the unchanged neighbours 2, 4 and 5 show that the commit touches nothing
    // else.
    desk.keys() = {2, static_cast<model::Integer>(stored), 4, 5};
    FrmKeyAssignm window(desk.model, desk.language, desk.prompts, {});
    QCOMPARE(window.keyList(1)->currentText(), shown);
    QCOMPARE(desk.keys(), (Keys{2, static_cast<model::Integer>(settled), 4, 5}));
    // Each list offers the same 12 items, whatever the stored value.
    QCOMPARE(window.keyList(1)->count(), 12);
}

void KeyAssignmentWindowTest::aNewDocumentsKeysHoldZeroOnceOpened()
{
    Desk desk;
    // setDefaultKeys gives 255, 1, 255, 255. 255 has no offered item, so all three become 0 once
    // opened.
    QCOMPARE(desk.keys(), (Keys{255, 1, 255, 255}));
    FrmKeyAssignm window(desk.model, desk.language, desk.prompts, {});
    QCOMPARE(shownNames(window), (QStringList{"None", "Squelch Off", "None", "None"}));
    QCOMPARE(desk.keys(), (Keys{0, 1, 0, 0}));
}

void KeyAssignmentWindowTest::alertKeyIsRefusedWhileLocked()
{
    Desk desk;
    // The lock is set before construction, so the constructor's SetShowData clears both stored
    // 15s.
    desk.model.flags.alertEnabled = 0;
    desk.keys() = {15, 3, 4, 15};
    FrmKeyAssignm window(desk.model, desk.language, desk.prompts, {});
    window.show();
    // Key clicks reach the drop-down only once the window is shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Opening while locked clears the entries holding "Alert Key".
    QCOMPARE(desk.keys(), (Keys{0, 3, 4, 0}));

    QComboBox* pf1Long = window.keyList(2);
    pf1Long->setFocus();
    // While locked, choosing "Alert Key" is refused: the list snaps back to "None" and the key
    // stays 0.
    QTest::keyClick(pf1Long, Qt::Key_End); // "Alert Key", the last item
    QCOMPARE(pf1Long->currentText(), QStringLiteral("None"));
    QCOMPARE(desk.keys()[2], model::Integer(0));
    // From "None" the next item is "Squelch Off", so this confirms the snap-back really left
    // "None" selected.
    QTest::keyClick(pf1Long, Qt::Key_Down);
    QCOMPARE(pf1Long->currentText(), QStringLiteral("Squelch Off"));
    QCOMPARE(desk.keys()[2], model::Integer(1));

    // With the alert function available the same choice is stored.
    desk.model.flags.alertEnabled = 1;
    QTest::keyClick(pf1Long, Qt::Key_End);
    QCOMPARE(pf1Long->currentText(), QStringLiteral("Alert Key"));
    QCOMPARE(desk.keys()[2], model::Integer(15));
}

void KeyAssignmentWindowTest::alertLockedInTheFeaturesWindowReachesTheOpenKeyWindow()
{
    Desk desk;
    desk.keys() = {1, 15, 2, 15};
    FrmKeyAssignm keys(desk.model, desk.language, desk.prompts, {});
    QCOMPARE(shownNames(keys), (QStringList{"Squelch Off", "Alert Key", "Monitor", "Alert Key"}));
    // The features window's alert-lock listener is this key window's SetShowData, as the header
    // describes.
    features::FrmOptFeatures options({desk.model, desk.language, desk.prompts, desk.clipboard, desk.views}, {},
                                     [&] { keys.SetShowData(); });
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    QCheckBox* locked = options.check(features::opt::Setting::AlertLocked);
    // Clicking 6 pixels in hits the box's indicator. Ticking "Alert Locked" stores alertEnabled 0,
    // clears both 15s in the document, then runs the listener that reshows them as "None".
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));
    QCOMPARE(desk.model.flags.alertEnabled, model::Integer(0));
    QCOMPARE(desk.keys(), (Keys{1, 0, 2, 0}));
    QCOMPARE(shownNames(keys), (QStringList{"Squelch Off", "None", "Monitor", "None"}));
}

void KeyAssignmentWindowTest::focusedDropDownCommitsOnWriteAndOnLeaving()
{
    Desk desk;
    desk.keys() = {1, 2, 3, 4};
    FrmKeyAssignm window(desk.model, desk.language, desk.prompts, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QComboBox* pf1 = window.keyList(0);
    pf1->setFocus();
    QTRY_VERIFY(pf1->hasFocus());
    // A selection the document does not hold yet (set without the user's Click).
    {
        // Blocking signals changes the selection without the user's activation, so the document
        // keeps 1 until something commits.
        const QSignalBlocker quiet(pf1);
        pf1->setCurrentIndex(pf1->findText(QStringLiteral("Scan")));
    }
    QCOMPARE(desk.keys()[0], model::Integer(1));
    // PF1 has the focus, so this commits "Scan", stored as 4.
    window.commitFocusedControl();
    QCOMPARE(desk.keys()[0], model::Integer(4));

    {
        const QSignalBlocker quiet(pf1);
        pf1->setCurrentIndex(pf1->findText(QStringLiteral("Reverse")));
    }
    // Leaving PF1 commits its selection; QTRY_COMPARE waits because the focus change can arrive
    // after this call.
    window.keyList(1)->setFocus();
    QTRY_COMPARE(desk.keys()[0], model::Integer(5));
}

void KeyAssignmentWindowTest::textsFollowTheLanguage_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("English") << model::Language::English << "Key Setting"
                             << QStringList{"None", "Current Channel Power Inquiry", "Call 2", "Alert Key"}
                             << QStringList{"&Close", "&Help"};
    QTest::newRow("Chinese") << model::Language::Chinese << "键设定"
                             << QStringList{"无", "当前信道功率查询", "呼叫2", "报警键"}
                             << QStringList{"关闭(&C)", "帮助(&H)"};
}

void KeyAssignmentWindowTest::textsFollowTheLanguage()
{
    QFETCH(model::Language, language);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QStringList, buttons);
    Desk desk;
    // 255 has no item and shows "None"; 3, 12 and 15 show their items' names in the chosen
    // language.
    desk.keys() = {255, 3, 12, 15};
    FrmKeyAssignm window(desk.model, language, desk.prompts, {});
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(shownNames(window), names);
    // The key labels are the same in both languages.
    QCOMPARE((QStringList{window.keyLabel(0)->text(), window.keyLabel(1)->text(), window.keyLabel(2)->text(),
                          window.keyLabel(3)->text()}),
             (QStringList{"PF1", "PF2", "PF1_1s", "PF2_1s"}));
    QCOMPARE((QStringList{window.closeButton()->text(), window.helpButton()->text()}), buttons);
    // Only the unoffered 255 is rewritten to 0; the other values are kept.
    QCOMPARE(desk.keys(), (Keys{0, 3, 12, 15}));
}

void KeyAssignmentWindowTest::closeAndHelp()
{
    Desk desk;
    QList<int> helpAsked;
    FrmKeyAssignm window(desk.model, desk.language, desk.prompts, [&](int id) { helpAsked << id; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.helpButton(), Qt::LeftButton);
    // Help passes the window's help id to the command once.
    QCOMPARE(helpAsked, QList<int>{3400});
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

// QTEST_MAIN creates the application and runs the slots. The .moc include is needed because the
// Q_OBJECT test class is defined in this .cpp.
QTEST_MAIN(KeyAssignmentWindowTest)
#include "key_assignment_window_test.moc"
