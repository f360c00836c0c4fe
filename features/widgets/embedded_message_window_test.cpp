// The embedded-message window offscreen: the two lines committed when left (32 characters at
// most, a NUL after a shorter line), only ASCII typed, nothing pasted, Enter moving on, captions
// in both languages, Close and Help.

#include "features/widgets/embedded_message_window.h"

#include "testsupport/qt/scripted_prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace corvane;
using features::FrmEmbMsg;

Q_DECLARE_METATYPE(model::Language)

namespace {

// Copies all 32 stored bytes, so the checks see the NUL and padding after the text.
QByteArray bytesOf(const model::FixedText<32>& line)
{
    return QByteArray(line.bytes().data(), 32);
}

struct OpenWindow
{
    OpenWindow(model::RadioSettings& settings, testing::ScriptedPrompts& prompts,
               model::Language language = model::Language::English)
        : window(std::make_unique<FrmEmbMsg>(settings, language, prompts, [this](int id) { helpAsked.push_back(id); }))
    {
        window->show();
        window->activateWindow();
        // The wait's result is ignored; a test goes on even if the window never becomes active.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    }

    // Types into a line and leaves it with Tab.
    void typeLine(int line, const QString& text) const
    {
        QLineEdit* box = window->lineBox(line);
        // Focus is given for a mouse reason, so the later focus-out comes from Tab and is
        // committed.
        box->setFocus(Qt::MouseFocusReason);
        box->clear();
        QTest::keyClicks(box, text);
        // Tab gives the box a FocusOut with a reason the window does not ignore, which commits the
        // line.
        QTest::keyClick(box, Qt::Key_Tab);
    }

    std::vector<int> helpAsked;
    std::unique_ptr<FrmEmbMsg> window;
};

} // namespace

class EmbeddedMessageWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void linesAreCommittedWhenLeft();
    void onlyTypedAsciiReachesALine();
    void enterMovesOnAndCommits();
    void aLineBeingTypedIsKeptWhenTheWindowCloses();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
};

void EmbeddedMessageWindowTest::linesAreCommittedWhenLeft()
{
    model::RadioSettings settings;
    testing::ScriptedPrompts prompts;
    // Forty characters, eight more than a line holds.
    const QString forty = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?<>");
    {
        OpenWindow open(settings, prompts);
        QLineEdit* first = open.window->lineBox(1);
        first->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(first, forty);
        // Only the first 32 typed characters are accepted.
        QCOMPARE(first->text(), forty.left(32));
        // Nothing is stored while the box still has focus.
        QCOMPARE(settings.embeddedMessage1.value(), std::string()); // not before it is left
        QTest::keyClick(first, Qt::Key_Tab);
        // A full line is stored as its 32 characters, with no NUL.
        QCOMPARE(bytesOf(settings.embeddedMessage1), forty.left(32).toLatin1());

        open.typeLine(2, QStringLiteral("Hi 5!"));
        // A short line is expected as its text, one NUL, then blanks to fill 32 bytes: 5 + 1 + 26.
        QCOMPARE(bytesOf(settings.embeddedMessage2), QByteArray("Hi 5!\0", 6) + QByteArray(26, ' '));
    }
    // The first window is destroyed at the end of the block; the new one must read the lines back
    // from settings.
    OpenWindow reopened(settings, prompts);
    QCOMPARE(reopened.window->lineBox(1)->text(), forty.left(32));
    QCOMPARE(reopened.window->lineBox(2)->text(), QStringLiteral("Hi 5!"));
    // No failure was reported through the prompts.
    QVERIFY(prompts.shown().empty());
}

void EmbeddedMessageWindowTest::onlyTypedAsciiReachesALine()
{
    model::RadioSettings settings;
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QLineEdit* box = open.window->lineBox(1);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("AB"));
    // Non-ASCII key text, an input-method commit, Ctrl+V and Shift+Insert are each expected to add
    // nothing.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("信"), {});
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("é"), {});
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("中文"));
    QCoreApplication::sendEvent(box, &composed);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("AB"));
    QTest::keyClick(box, Qt::Key_Tab);
    // Only the two typed ASCII letters are committed.
    QCOMPARE(settings.embeddedMessage1.value(), std::string("AB"));
}

void EmbeddedMessageWindowTest::enterMovesOnAndCommits()
{
    model::RadioSettings settings;
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QLineEdit* first = open.window->lineBox(1);
    first->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(first, QStringLiteral("LINE ONE"));
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(open.window->lineBox(2)->hasFocus());
    QCOMPARE(settings.embeddedMessage1.value(), std::string("LINE ONE"));

    // Before a write the main window commits the focused line.
    QTest::keyClicks(open.window->lineBox(2), QStringLiteral("TWO"));
    // Commits the focused line without it losing focus.
    open.window->commitFocusedControl();
    QCOMPARE(settings.embeddedMessage2.value(), std::string("TWO"));
}

void EmbeddedMessageWindowTest::aLineBeingTypedIsKeptWhenTheWindowCloses()
{
    model::RadioSettings settings;
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts);
    QLineEdit* second = open.window->lineBox(2);
    second->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(second, QStringLiteral("typed"));
    // Closing runs closeEvent, which commits the box that still has focus.
    open.window->close();
    QCOMPARE(settings.embeddedMessage2.value(), std::string("typed"));
}

void EmbeddedMessageWindowTest::captionsFollowTheLanguage_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << model::Language::English
                             << QStringList{"Embedded Message", "&Close", "&Help", "Embedded message line 1"};
    QTest::newRow("Chinese") << model::Language::Chinese
                             << QStringList{"嵌入信息", "关闭(&C)", "帮助(&H)", "嵌入信息第1行"};
}

void EmbeddedMessageWindowTest::captionsFollowTheLanguage()
{
    QFETCH(model::Language, language);
    QFETCH(QStringList, texts);
    model::RadioSettings settings;
    // Byte E9 stands for one code-page character.
    settings.embeddedMessage1 = "Caf\xE9"; // a radio's line in the code page
    testing::ScriptedPrompts prompts;
    OpenWindow open(settings, prompts, language);
    QCOMPARE((QStringList{open.window->windowTitle(), open.window->closeButton()->text(),
                          open.window->helpButton()->text(), open.window->lineBox(1)->accessibleName()}),
             texts);
    // The code-page byte is expected to show as é.
    QCOMPARE(open.window->lineBox(1)->text(), QStringLiteral("Café"));
    QTest::mouseClick(open.window->helpButton(), Qt::LeftButton);
    // One click is expected to give one help request with id 3700.
    QCOMPARE(open.helpAsked, std::vector<int>{3700});
    QTest::mouseClick(open.window->closeButton(), Qt::LeftButton);
    QVERIFY(!open.window->isVisible());
    // After close, the first five stored bytes are expected to be the code-page text and a NUL, so
    // the byte survives being shown and committed.
    QCOMPARE(bytesOf(settings.embeddedMessage1).left(5), QByteArray("Caf\xE9\0", 5));
}

QTEST_MAIN(EmbeddedMessageWindowTest)
#include "embedded_message_window_test.moc"
