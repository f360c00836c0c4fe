// Channel plans and comparisons inside Corvane as it starts, with the in-process virtual radio:
// File "Import Channels..." with its report (Cancel changes nothing, Import replaces the channel
// list in one step), "Export Channels...", "Compare with File..." and Program "Compare with
// Radio" (its own read; the document and the open windows stay as they are).

#include "app/widgets/exchange_commands.h"

#include "app/widgets/link_radio_commands.h"
#include "app/widgets/startup.h"
#include "exchange/widgets/compare_window.h"
#include "exchange/widgets/import_report_dialog.h"
#include "model/document_files.h"
#include "model/new_document.h"
#include "model/profile_file.h"
#include "platform/resource_paths.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace corvane;
using testing::ModalScript;

namespace {

constexpr int kOperationTimeoutMs = 30000;
constexpr const char* kProgressWindow = "corvane::link::ProgressWindow";
constexpr const char* kReportDialog = "corvane::exchange::ImportReportDialog";
constexpr const char* kCompareWindow = "corvane::exchange::CompareWindow";

class FileAnswers : public platform::FileChooser
{
public:
    std::deque<QString> toOpen;
    std::deque<QString> toSave;
    QString lastStart; // the folder or preset the last dialog was given

    std::optional<QString> chooseFileToOpen(QWidget*, const platform::FileDialogTexts&,
                                            const QString& folder) override
    {
        lastStart = folder;
        return next(toOpen);
    }
    std::optional<QString> chooseFileToSave(QWidget*, const platform::FileDialogTexts&,
                                            const QString& preset) override
    {
        lastStart = preset;
        return next(toSave);
    }

private:
    static std::optional<QString> next(std::deque<QString>& answers)
    {
        if (answers.empty()) {
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isNull()) {
            return std::nullopt; // a cancelled dialog
        }
        return answer;
    }
};

// Corvane over a temporary user folder with the virtual radio as its port, these commands
// registered as the program registers them, and a stand-in channel grid.
struct Corvane
{
    Corvane()
    {
        paths = {platform::resourceFolder(), platform::toPath(user.path())};
        memoryFile = platform::toPath(user.filePath(QStringLiteral("virtual-radio.bin")));
        QDir(user.path()).mkpath(QStringLiteral("language"));
        model::writeIniString(paths.setupFile(), "language", "comPort", "virtual");
        app::StartupSeams seams;
        seams.portCheck = [](const std::string& configured) { return configured; };
        seams.editors.children[app::ChildKind::ChannelGrid] = [](app::MainWindow&) {
            auto* grid = new QWidget;
            grid->setWindowTitle(QStringLiteral("Channel Information"));
            return grid;
        };
        app::registerExchangeCommands(seams.editors);
        auto answers = std::make_unique<FileAnswers>();
        files = answers.get();
        seams.files = std::move(answers);
        seams.radioCommands = [this](app::AppState& state) {
            auto made = std::make_unique<app::LinkRadioCommands>(state, paths, memoryFile);
            commands = made.get();
            return made;
        };
        seams.splashMilliseconds = 60000;
        run = app::startup(paths, false, std::move(seams));
        run->splash->close();
        window().show();
        window().activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window());
    }

    app::MainWindow& window() { return *run->mainWindow; }
    app::AppState& state() { return run->state; }
    model::ConfigDocument& document() { return state().model.document; }
    void trigger(std::string_view item) { window().menuAction(item)->trigger(); }
    QString file(const QString& name) const { return user.filePath(name); }
    bool writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir user;
    app::SettingsPaths paths;
    std::filesystem::path memoryFile;
    FileAnswers* files = nullptr;
    app::LinkRadioCommands* commands = nullptr;
    std::unique_ptr<app::CorvaneRun> run;
};

class QuietPrompts : public model::Prompts
{
public:
    model::MessageAnswer showMessage(const std::string&, model::MessageButtons, model::MessageIcon,
                                     const std::string&) override
    {
        return model::MessageAnswer::Ok;
    }
};

const QByteArray kHeader = "Channel,RX Frequency,TX Frequency,CTCSS/DCS Decode,CTCSS/DCS Encode\r\n";

QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

QStringList rowTexts(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        texts << table->item(row, column)->text();
    }
    return texts;
}

} // namespace

class ExchangeCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void theMenuOffersTheCommandsInBothLanguages();
    void anImportWithWarningsChangesNothingUntilConfirmed();
    void exportedChannelsImportBackUnchanged();
    void compareWithFileListsWhatDiffers();
    void compareWithRadioReadsTheRadioAndLeavesTheDocument();
    void dialogsStartInAFolderThatExistsAndFailuresNameTheFile();
};

void ExchangeCommandsTest::theMenuOffersTheCommandsInBothLanguages()
{
    Corvane corvane;
    for (const char* item : {"mnuFileImportChannels", "mnuFileExportChannels", "mnuFileCompare", "mnuProgramCompare"}) {
        QAction* action = corvane.window().menuAction(item);
        QVERIFY2(action && action->isEnabled() && action->isVisible(), item);
    }
    QCOMPARE(corvane.window().menuAction("mnuFileImportChannels")->text(), QStringLiteral("&Import Channels..."));
    corvane.state().language.language = model::Language::Chinese;
    corvane.window().Change_Language();
    QCOMPARE(corvane.window().menuAction("mnuProgramCompare")->text(), QStringLiteral("与对讲机比较(&C)"));
}

void ExchangeCommandsTest::anImportWithWarningsChangesNothingUntilConfirmed()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 4, "44000000", "44000000");
    model::takeSnapshot(corvane.state().model);
    QVERIFY(corvane.writeFile(QStringLiteral("plan.csv"), kHeader + "1,435,435,67.0,67.0\r\n"
                                                                    "2,530,,None,None\r\n"
                                                                    "3,436,436,D999N,None\r\n"));
    const model::ConfigDocument before = corvane.document();
    QStringList shown;
    const auto answer = [&shown](const char* button) {
        return [&shown, button](QWidget* modal) {
            auto* report = qobject_cast<exchange::ImportReportDialog*>(modal);
            QVERIFY(report);
            shown = listTexts(report->reportList());
            (QByteArrayView(button) == "import" ? report->importButton() : report->cancelButton())->click();
        };
    };

    ModalScript script;
    script.window(kReportDialog, answer("cancel"));
    corvane.files->toOpen.push_back(corvane.file(QStringLiteral("plan.csv")));
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    const QStringList expected{
        "Row 3, channel 2: RX Frequency 530 is out of range; stored as 520.00000.",
        "Row 4, channel 3: CTCSS/DCS Decode \"D999N\" is not a value the channel takes; kept None.",
    };
    QCOMPARE(shown, expected);
    QVERIFY(corvane.document() == before);
    QVERIFY(!model::documentChanged(corvane.state().model));

    script.window(kReportDialog, answer("import"));
    corvane.files->toOpen.push_back(corvane.file(QStringLiteral("plan.csv")));
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(corvane.document().channelCount, model::Integer(3));
    QCOMPARE(model::channelAt(corvane.document(), 2).rxFreq.value(), std::string("52000000"));
    QCOMPARE(model::findChannel(corvane.document(), 4), 0);
    QVERIFY(model::documentChanged(corvane.state().model));
    QVERIFY(corvane.window().childWindow(app::ChildKind::ChannelGrid));

    // A file that is no channel plan says so and changes nothing.
    QVERIFY(corvane.writeFile(QStringLiteral("other.csv"), "Name,Phone\r\nA,1\r\n"));
    const model::ConfigDocument imported = corvane.document();
    script.message(QStringLiteral("The file has no header row naming the channel columns"));
    corvane.files->toOpen.push_back(corvane.file(QStringLiteral("other.csv")));
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(corvane.document() == imported);
}

void ExchangeCommandsTest::exportedChannelsImportBackUnchanged()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 9, "44012500", "FFFFFFFF");
    model::appendChannelEntry(corvane.document(), 2, "43500000", "44000000");
    model::channelAt(corvane.document(), 2).rxTone = "0223";
    const model::ConfigDocument exported = corvane.document();
    corvane.files->toSave.push_back(corvane.file(QStringLiteral("out.csv")));
    corvane.trigger("mnuFileExportChannels");
    QVERIFY(QFile::exists(corvane.file(QStringLiteral("out.csv"))));

    corvane.document().channelCount = 0;
    ModalScript script;
    script.window(kReportDialog, [](QWidget* modal) {
        auto* report = qobject_cast<exchange::ImportReportDialog*>(modal);
        QVERIFY(report && report->reportList()->count() == 0);
        report->importButton()->click();
    });
    corvane.files->toOpen.push_back(corvane.file(QStringLiteral("out.csv")));
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(corvane.document().channelCount, model::Integer(2));
    for (int position = 1; position <= 2; ++position) {
        model::ChannelRecord got = model::channelAt(corvane.document(), position);
        model::ChannelRecord want = model::channelAt(exported, position);
        got.txCleared = want.txCleared = 0;
        QVERIFY(got == want);
    }
}

void ExchangeCommandsTest::compareWithFileListsWhatDiffers()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 5, "43500000", "43500000");
    corvane.document().settings.keys[1] = 2; // Monitor
    model::ModelState other = corvane.state().model;
    model::channelAt(other.document, 1).rxFreq = "43612500";
    other.document.settings.keys[1] = 4; // Scan
    QuietPrompts quiet;
    QVERIFY(model::saveDocumentFile(other, platform::toPath(corvane.file(QStringLiteral("other.dat"))).string(), quiet,
                                    model::Language::English));
    const model::ConfigDocument before = corvane.document();

    QTableWidget* table = nullptr;
    QStringList rows;
    ModalScript script;
    script.window(kCompareWindow, [&](QWidget* modal) {
        table = qobject_cast<exchange::CompareWindow*>(modal)->table();
        for (int row = 0; row < table->rowCount(); ++row) {
            rows << rowTexts(table, row).join(QLatin1Char('|'));
        }
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("other.dat"));
        qobject_cast<exchange::CompareWindow*>(modal)->closeButton()->click();
    });
    corvane.files->toOpen.push_back(corvane.file(QStringLiteral("other.dat")));
    corvane.trigger("mnuFileCompare");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(rows, (QStringList{"Channel 5|RX Frequency|436.12500|435.00000", "Key PF2||Scan|Monitor"}));
    QVERIFY(corvane.document() == before);
}

void ExchangeCommandsTest::compareWithRadioReadsTheRadioAndLeavesTheDocument()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 1, "43500000", "43500000");
    ModalScript script;
    script.message(QStringLiteral("Write data to radio.")).watch(kProgressWindow);
    script.message(QStringLiteral("Write Data Completed."));
    corvane.trigger("mnuWriteToRadio");
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), kOperationTimeoutMs);

    model::channelAt(corvane.document(), 1).txPower = 0;
    model::appendChannelEntry(corvane.document(), 3, "43700000", "43700000");
    const model::ConfigDocument document = corvane.document();
    const auto image = corvane.state().model.radioImage;
    QMdiSubWindow* grid = corvane.window().childWindow(app::ChildKind::ChannelGrid);
    QVERIFY(grid);

    QStringList rows;
    script.message(QStringLiteral("Read data from radio."));
    script.window(kCompareWindow, [&](QWidget* modal) {
        auto* window = qobject_cast<exchange::CompareWindow*>(modal);
        for (int row = 0; row < window->table()->rowCount(); ++row) {
            rows << rowTexts(window->table(), row).join(QLatin1Char('|'));
        }
        window->closeButton()->click();
    });
    corvane.trigger("mnuProgramCompare");
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QVERIFY2(!script.seen().contains(QStringLiteral("Read Data Completed.")), qPrintable(script.seen().join('\n')));
    QCOMPARE(rows, (QStringList{"Channel 1|TX Power|High|Low", "Channel 3||—|437.00000 (added)"}));
    QVERIFY(corvane.document() == document);
    QVERIFY(corvane.state().model.radioImage == image);
    QCOMPARE(corvane.window().childWindow(app::ChildKind::ChannelGrid), grid);
}

// An untitled document on a fresh account (no ~/Documents): the dialogs start at home, where a
// file can be written, not in a folder that is not there. A file that cannot be read or written
// is named with the system's reason.
void ExchangeCommandsTest::dialogsStartInAFolderThatExistsAndFailuresNameTheFile()
{
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    Corvane corvane;
    QVERIFY(corvane.state().model.isUntitled);
    model::appendChannelEntry(corvane.document(), 1, "43500000", "43500000");

    corvane.files->toOpen.push_back(QString());
    corvane.trigger("mnuFileImportChannels");
    QCOMPARE(QDir(corvane.files->lastStart), QDir(home.path()));
    corvane.files->toOpen.push_back(QString());
    corvane.trigger("mnuFileCompare");
    QCOMPARE(QDir(corvane.files->lastStart), QDir(home.path()));
    corvane.files->toSave.push_back(QString());
    corvane.trigger("mnuFileExportChannels");
    QCOMPARE(QFileInfo(corvane.files->lastStart).absoluteDir(), QDir(home.path()));
    QCOMPARE(QFileInfo(corvane.files->lastStart).fileName(), QStringLiteral("channels.csv"));

    const QString missingFolder = home.filePath(QStringLiteral("gone/channels.csv"));
    ModalScript script;
    script.message(QStringLiteral("cannot write ") + missingFolder);
    corvane.files->toSave.push_back(missingFolder);
    corvane.trigger("mnuFileExportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());

    const QString missingFile = home.filePath(QStringLiteral("plan.csv"));
    script.message(QStringLiteral("cannot read ") + missingFile);
    corvane.files->toOpen.push_back(missingFile);
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    qputenv("HOME", homeBefore);
}

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ExchangeCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exchange_commands_test.moc"
