// Corvane in factory test mode, as it starts: the access file decides the mode, the Test Data
// dialog is reached through the menu and the tree, the test data travels with the document in
// its ".ted" file and with the (in-process virtual) radio in its test-data block. Without the
// access file none of it exists, yet a read still takes the radio's block into the test data.

#include "app/widgets/link_radio_commands.h"
#include "app/widgets/startup.h"
#include "app/widgets/test_mode_seams.h"
#include "model/companion_files.h"
#include "model/document_files.h"
#include "model/test_data_block.h"
#include "platform/resource_paths.h"
#include "platform/window_geometry_store.h"
#include "testmode/access_file.h"
#include "testmode/widgets/test_data_dialog.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <deque>

using namespace corvane;
using testing::ModalScript;

namespace {

constexpr int kOperationTimeoutMs = 30000;
constexpr const char* kProgressWindow = "corvane::link::ProgressWindow";
constexpr const char* kTestDataDialog = "corvane::testmode::FrmTestData";

class ScriptedFiles : public platform::FileChooser
{
public:
    std::deque<QString> answers;

    std::optional<QString> chooseFileToOpen(QWidget*, const platform::FileDialogTexts&, const QString&) override
    {
        return next();
    }
    std::optional<QString> chooseFileToSave(QWidget*, const platform::FileDialogTexts&, const QString&) override
    {
        return next();
    }

private:
    std::optional<QString> next()
    {
        if (answers.empty()) {
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A run of Corvane over a temporary user folder, with the virtual radio as its port and the test
// mode wired as the program wires it; `accessText` is put into the user folder's access file.
struct Corvane
{
    explicit Corvane(const char* accessText)
    {
        paths = {platform::resourceFolder(), platform::toPath(user.path())};
        memoryFile = platform::toPath(user.filePath(QStringLiteral("virtual-radio.bin")));
        QDir(user.path()).mkpath(QStringLiteral("language"));
        model::writeIniString(paths.setupFile(), "language", "comPort", "virtual");
        if (accessText != nullptr) {
            QFile access(user.filePath(QStringLiteral("TestData.ini")));
            if (access.open(QIODevice::WriteOnly)) {
                access.write(accessText);
            }
        }
        app::StartupSeams seams;
        seams.portCheck = [](const std::string& configured) { return configured; };
        seams.editors.children[app::ChildKind::ChannelGrid] = [](app::MainWindow&) { return new QWidget; };
        auto chooser = std::make_unique<ScriptedFiles>();
        files = chooser.get();
        seams.files = std::move(chooser);
        seams.radioCommands = [this](app::AppState& state) {
            auto made = std::make_unique<app::LinkRadioCommands>(state, paths, memoryFile);
            commands = made.get();
            return made;
        };
        seams.splashMilliseconds = 60000;
        app::addTestMode(seams, paths);
        run = app::startup(paths, false, std::move(seams));
        run->splash->close();
        window().show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window());
    }

    app::MainWindow& window() { return *run->mainWindow; }
    model::ModelState& model() { return run->state.model; }
    sim::VirtualRadio& radio() { return commands->port().virtualRadio(); }
    QString userFile(const char* name) const { return user.filePath(QString::fromUtf8(name)); }

    QTreeWidgetItem* node(const QString& key) const
    {
        QTreeWidgetItem* root = run->mainWindow->tree()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->data(0, Qt::UserRole + 1).toString() == key) {
                return root->child(i);
            }
        }
        return nullptr;
    }

    // Runs a read or a write through the menu to its end.
    void radioCommand(std::string_view item, const QString& question, const QString& completed)
    {
        ModalScript script;
        script.message(question).watch(kProgressWindow);
        script.message(completed);
        window().menuAction(item)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(script.done() && !commands->isBusy(), kOperationTimeoutMs);
        QCOMPARE(script.errors(), QStringList());
        QCOMPARE(commands->operations().lastResult(), link::OperationResult::Succeeded);
    }

    model::TestDataTable radioBlock()
    {
        return model::decodeTestDataBlock(std::span<const std::uint8_t>(radio().memory()).subspan(0x1F0, 16));
    }

    QTemporaryDir user;
    app::SettingsPaths paths;
    std::filesystem::path memoryFile;
    ScriptedFiles* files = nullptr;
    app::LinkRadioCommands* commands = nullptr;
    std::unique_ptr<app::CorvaneRun> run;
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
    corvane.radioCommand("mnuReadFromRadio", QStringLiteral("Read data from radio."),
                         QStringLiteral("Read Data Completed."));
    QCOMPARE(corvane.model().testData, corvane.radioBlock());
    QVERIFY(corvane.model().testData[3] != 0);
    corvane.files->answers = {corvane.userFile("plain.dat")};
    corvane.window().menuAction("mnuFileSaveAs")->trigger();
    QCOMPARE(readFile(corvane.userFile("plain.dat")).size(), 2019);
    QVERIFY(!QFile::exists(corvane.userFile("plain.ted")));
}

void TestModeTest::testDataTravelsWithDocumentsAndRadios()
{
    Corvane corvane((std::string(testmode::kAccessText) + "\n").c_str());
    app::MainWindow& window = corvane.window();
    QVERIFY(corvane.model().testModeOn);
    QVERIFY(window.menuAction("mnuTestData")->isVisible());
    QVERIFY(window.menuAction("mnuTestData")->isEnabled());
    QVERIFY(corvane.node(QStringLiteral("N10")));

    // A read fetches the test-data block into the table.
    corvane.radioCommand("mnuReadFromRadio", QStringLiteral("Read data from radio."),
                         QStringLiteral("Read Data Completed."));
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
    corvane.files->answers = {corvane.userFile("radio1.dat")};
    window.menuAction("mnuFileSaveAs")->trigger();
    QCOMPARE(readFile(corvane.userFile("radio1.ted")).toStdString(), model::serializeTestData(edited));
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
        corvane.files->answers = {corvane.userFile("radio1.dat")};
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
    corvane.radioCommand("mnuWriteToRadio", QStringLiteral("Write data to radio."),
                         QStringLiteral("Write Data Completed."));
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
