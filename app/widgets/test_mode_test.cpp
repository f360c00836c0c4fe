// Corvane in factory test mode, as it starts: the access file decides the mode, the Test Data
// dialog is reached through the menu and the tree, the test data travels with the document in
// its ".ted" file and with the (in-process virtual) radio in its test-data block. Without the
// access file none of it exists, yet a read still takes the radio's block into the test data.

#include "model/companion_files.h"
#include "model/document_files.h"
#include "model/test_data_block.h"
#include "platform/window_geometry_store.h"
#include "testmode/access_file.h"
#include "testmode/widgets/test_data_dialog.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace corvane;
using testing::ModalScript;

namespace {

constexpr const char* kTestDataDialog = "corvane::testmode::FrmTestData";

// Corvane with the test mode wired as the program wires it; `accessText` is put into the user
// folder's access file.
struct Corvane : testing::CorvaneUnderTest
{
    explicit Corvane(const std::string& accessText) : CorvaneUnderTest({.testModeAccess = accessText}) {}

    QTreeWidgetItem* node(const QString& key) { return testing::treeNode(window().tree(), key); }

    model::TestDataTable radioBlock()
    {
        return model::decodeTestDataBlock(std::span<const std::uint8_t>(radio().memory()).subspan(0x1F0, 16));
    }
};

// Answers the Test Data dialog: `keys` typed into the field of `entry`, then OK.
ModalScript::Action typeAndConfirm(std::size_t entry, const QString& keys)
{
    return [entry, keys](QWidget* modal) {
        auto* dialog = static_cast<testmode::FrmTestData*>(modal);
        dialog->field(entry)->selectAll();
        QTest::keyClicks(dialog->field(entry), keys);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    };
}

} // namespace

class TestModeTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { platform::writeMainWindowGeometry({}); }

    void withoutTheAccessFileNothingOfTheModeExists();
    void testDataTravelsWithDocumentsAndRadios();
};

void TestModeTest::withoutTheAccessFileNothingOfTheModeExists()
{
    Corvane corvane("Z740E FACTORY TEST"); // not the access text
    QVERIFY(!corvane.model().testModeOn);
    QVERIFY(!corvane.window().menuAction("mnuTestData")->isVisible());
    QVERIFY(!corvane.node(QStringLiteral("N10")));

    // Even a stray trigger of the hidden item opens nothing (a modal dialog would hold the
    // trigger until the script had rejected it as unannounced).
    {
        ModalScript script;
        corvane.window().menuAction("mnuTestData")->trigger();
        QCOMPARE(script.seen(), QStringList());
    }

    // A read still takes the radio's test-data block into the table; a save writes no ".ted".
    QVERIFY(corvane.runOperation("mnuReadFromRadio", QStringLiteral("Read data from radio."),
                                 QStringLiteral("Read Data Completed.")));
    QCOMPARE(corvane.model().testData, corvane.radioBlock());
    QVERIFY(corvane.model().testData[3] != 0);
    corvane.files->toSave = {corvane.userFile(QStringLiteral("plain.dat"))};
    corvane.window().menuAction("mnuFileSaveAs")->trigger();
    QCOMPARE(testing::fileContents(corvane.userFile(QStringLiteral("plain.dat"))).size(), 2019);
    QVERIFY(!QFile::exists(corvane.userFile(QStringLiteral("plain.ted"))));
}

void TestModeTest::testDataTravelsWithDocumentsAndRadios()
{
    Corvane corvane(std::string(testmode::kAccessText) + "\n");
    app::MainWindow& window = corvane.window();
    QVERIFY(corvane.model().testModeOn);
    QVERIFY(window.menuAction("mnuTestData")->isVisible());
    QVERIFY(window.menuAction("mnuTestData")->isEnabled());
    QVERIFY(corvane.node(QStringLiteral("N10")));

    // A read fetches the test-data block into the table.
    QVERIFY(corvane.runOperation("mnuReadFromRadio", QStringLiteral("Read data from radio."),
                                 QStringLiteral("Read Data Completed.")));
    const model::TestDataTable fromRadio = corvane.radioBlock();
    QCOMPARE(corvane.model().testData, fromRadio);

    // The dialog through the tree node; OK takes the table.
    {
        ModalScript script;
        script.window(kTestDataDialog, typeAndConfirm(1, QStringLiteral("1FF")));
        QTreeWidget* tree = window.tree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(corvane.node(QStringLiteral("N10"))).center());
        QTRY_VERIFY(script.done());
        QCOMPARE(script.errors(), QStringList());
    }
    model::TestDataTable edited = fromRadio;
    edited[1] = 0xFF;
    QCOMPARE(corvane.model().testData, edited);

    // Save As writes the companion ".ted" beside the data file.
    corvane.files->toSave = {corvane.userFile(QStringLiteral("radio1.dat"))};
    window.menuAction("mnuFileSaveAs")->trigger();
    QCOMPARE(testing::fileContents(corvane.userFile(QStringLiteral("radio1.ted"))).toStdString(),
             model::serializeTestData(edited));
    QVERIFY(!model::documentChanged(corvane.model()));

    // A test-data change alone is an unsaved change; opening the file brings the saved table back.
    {
        ModalScript script;
        script.window(kTestDataDialog, typeAndConfirm(0, QStringLiteral("12")));
        window.menuAction("mnuTestData")->trigger();
        QTRY_VERIFY(script.done());
        QCOMPARE(script.errors(), QStringList());
    }
    QCOMPARE(corvane.model().testData[0], model::Integer(0x12));
    QVERIFY(model::documentChanged(corvane.model()));
    {
        ModalScript script;
        script.message(QStringLiteral("File has been modify,save it now?"), QStringLiteral("No"));
        corvane.files->toOpen = {corvane.userFile(QStringLiteral("radio1.dat"))};
        window.menuAction("mnuFileOpen")->trigger();
        QTRY_VERIFY(script.done());
        QCOMPARE(script.errors(), QStringList());
    }
    QCOMPARE(corvane.model().testData, edited);

    // A write sends the table into the radio's test-data block.
    {
        ModalScript script;
        script.window(kTestDataDialog, typeAndConfirm(3, QStringLiteral("3AB")));
        window.menuAction("mnuTestData")->trigger();
        QTRY_VERIFY(script.done());
    }
    edited[3] = 0x3AB;
    QVERIFY(corvane.runOperation("mnuWriteToRadio", QStringLiteral("Write data to radio."),
                                 QStringLiteral("Write Data Completed.")));
    const model::TestDataBlock sent = model::encodeTestDataBlock(edited);
    QVERIFY(std::equal(sent.begin(), sent.end(), corvane.radio().memory().begin() + 0x1F0));
}

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestModeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mode_test.moc"
