// Channel plans and comparisons inside Corvane as it starts, with the in-process virtual radio:
// File "Import Channels..." with its report (Cancel changes nothing, Import replaces the channel
// list in one step), "Export Channels...", "Compare with File..." and Program "Compare with
// Radio" (its own read; the document and the open windows stay as they are).

#include "app/widgets/exchange_commands.h"

#include "exchange/widgets/compare_window.h"
#include "exchange/widgets/import_report_dialog.h"
#include "model/document_files.h"
#include "model/new_document.h"
#include "platform/resource_paths.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace corvane;
using testing::ModalScript;

namespace {

// Class names by which ModalScript recognises the import report and the comparison window when
// they open.
constexpr const char* kReportDialog = "corvane::exchange::ImportReportDialog";
constexpr const char* kCompareWindow = "corvane::exchange::CompareWindow";

// Corvane with these commands registered as the program registers them.
struct Corvane : testing::CorvaneUnderTest
{
    // Only the exchange commands are registered, so the other editors are absent from this
    // Corvane.
    Corvane() : CorvaneUnderTest({.editors = app::registerExchangeCommands}) {}

    bool writeFile(const QString& name, const QByteArray& bytes) const
    {
        // Writes into the isolated user folders; the result tells whether the file was written.
        return testing::writeFileContents(userFile(name), bytes);
    }
};

// Header row naming the five channel columns, ending in CRLF like each data row the tests append
// to it.
const QByteArray kHeader = "Channel,RX Frequency,TX Frequency,CTCSS/DCS Decode,CTCSS/DCS Encode\r\n";

QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

// Cells of one table row, left to right; the tests join them with '|' to compare whole rows as one
// string.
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
    // The language is set in the state first; Change_Language then retranslates the menus from it.
    corvane.state().language.language = model::Language::Chinese;
    corvane.window().Change_Language();
    QCOMPARE(corvane.window().menuAction("mnuProgramCompare")->text(), QStringLiteral("与对讲机比较(&C)"));
}

// Row numbers in the report count the header as row 1: channel 2 at file row 3 asks for 530 and is
// stored as 520.00000, and channel 3 at row 4 asks for a tone the channel does not take and keeps
// None. Channel 1 has no warning.
void ExchangeCommandsTest::anImportWithWarningsChangesNothingUntilConfirmed()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 4, "44000000", "44000000");
    // The snapshot marks the document unchanged, so documentChanged afterwards tells whether the
    // import touched it.
    model::takeSnapshot(corvane.state().model);
    QVERIFY(corvane.writeFile(QStringLiteral("plan.csv"), kHeader + "1,435,435,67.0,67.0\r\n"
                                                                    "2,530,,None,None\r\n"
                                                                    "3,436,436,D999N,None\r\n"));
    const model::ConfigDocument before = corvane.document();
    QStringList shown;
    // Builds one answer per button: it records the report's lines into shown, then clicks Import
    // or Cancel.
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
    // The scripted file chooser returns the queued path to the next open dialog.
    corvane.files->toOpen.push_back(corvane.userFile(QStringLiteral("plan.csv")));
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
    corvane.files->toOpen.push_back(corvane.userFile(QStringLiteral("plan.csv")));
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    // After Import the list holds exactly the three file channels: channel 2 has the clamped 520
    // MHz, and channel 4, present before, is gone, because the import replaces the list rather
    // than merging.
    QCOMPARE(corvane.document().channelCount, model::Integer(3));
    QCOMPARE(model::channelAt(corvane.document(), 2).rxFreq.value(), std::string("52000000"));
    QCOMPARE(model::findChannel(corvane.document(), 4), 0);
    QVERIFY(model::documentChanged(corvane.state().model));
    QVERIFY(corvane.window().childWindow(app::ChildKind::ChannelGrid));

    // A file that is no channel plan says so and changes nothing.
    QVERIFY(corvane.writeFile(QStringLiteral("other.csv"), "Name,Phone\r\nA,1\r\n"));
    const model::ConfigDocument imported = corvane.document();
    script.message(QStringLiteral("The file has no header row naming the channel columns"));
    corvane.files->toOpen.push_back(corvane.userFile(QStringLiteral("other.csv")));
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(corvane.document() == imported);
}

// Exports two channels and imports them back into an emptied list; the report must have no lines
// and each record must match the exported one.
void ExchangeCommandsTest::exportedChannelsImportBackUnchanged()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 9, "44012500", "FFFFFFFF");
    model::appendChannelEntry(corvane.document(), 2, "43500000", "44000000");
    model::channelAt(corvane.document(), 2).rxTone = "0223";
    const model::ConfigDocument exported = corvane.document();
    corvane.files->toSave.push_back(corvane.userFile(QStringLiteral("out.csv")));
    corvane.trigger("mnuFileExportChannels");
    QVERIFY(QFile::exists(corvane.userFile(QStringLiteral("out.csv"))));

    // A channel count of zero empties the list, so every imported record comes from the file.
    corvane.document().channelCount = 0;
    ModalScript script;
    script.window(kReportDialog, [](QWidget* modal) {
        auto* report = qobject_cast<exchange::ImportReportDialog*>(modal);
        QVERIFY(report && report->reportList()->count() == 0);
        report->importButton()->click();
    });
    corvane.files->toOpen.push_back(corvane.userFile(QStringLiteral("out.csv")));
    corvane.trigger("mnuFileImportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(corvane.document().channelCount, model::Integer(2));
    for (int position = 1; position <= 2; ++position) {
        model::ChannelRecord got = model::channelAt(corvane.document(), position);
        model::ChannelRecord want = model::channelAt(exported, position);
        // txCleared is zeroed on both records, so it is left out of the comparison.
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
    testing::ScriptedPrompts quiet; // a save without a message
    // The quiet prompts let the save run without a message window; the saved file differs from the
    // document in channel 5's receive frequency and key 1.
    QVERIFY(model::saveDocumentFile(other,
                                    platform::toPath(corvane.userFile(QStringLiteral("other.dat"))).string(),
                                    quiet, model::Language::English));
    const model::ConfigDocument before = corvane.document();

    QTableWidget* table = nullptr;
    QStringList rows;
    ModalScript script;
    script.window(kCompareWindow, [&](QWidget* modal) {
        table = qobject_cast<exchange::CompareWindow*>(modal)->table();
        for (int row = 0; row < table->rowCount(); ++row) {
            rows << rowTexts(table, row).join(QLatin1Char('|'));
        }
        // Column 2 is headed by the compared file's name, the document's column following it.
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("other.dat"));
        qobject_cast<exchange::CompareWindow*>(modal)->closeButton()->click();
    });
    corvane.files->toOpen.push_back(corvane.userFile(QStringLiteral("other.dat")));
    corvane.trigger("mnuFileCompare");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    // Each row reads place, field, file value, document value; the key row has an empty field
    // cell.
    QCOMPARE(rows, (QStringList{"Channel 5|RX Frequency|436.12500|435.00000", "Key PF2||Scan|Monitor"}));
    QVERIFY(corvane.document() == before);
}

void ExchangeCommandsTest::compareWithRadioReadsTheRadioAndLeavesTheDocument()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 1, "43500000", "43500000");
    ModalScript script;
    // The write first makes the radio hold the document; the progress window is watched while the
    // write runs.
    script.message(QStringLiteral("Write data to radio.")).watch(testing::kProgressWindow);
    script.message(QStringLiteral("Write Data Completed."));
    corvane.trigger("mnuWriteToRadio");
    // The test waits for the script and for the radio commands to become idle, bounded by the
    // operation timeout.
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);

    model::channelAt(corvane.document(), 1).txPower = 0;
    model::appendChannelEntry(corvane.document(), 3, "43700000", "43700000");
    const model::ConfigDocument document = corvane.document();
    // The stored radio image is kept, to prove the comparison's own read does not replace it.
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
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    // The comparison's read ends without the "Read Data Completed." message a plain Read shows.
    QVERIFY2(!script.seen().contains(QStringLiteral("Read Data Completed.")), qPrintable(script.seen().join('\n')));
    // Radio column first, then the document: the radio still has the written power and lacks
    // channel 3, which only the document has.
    QCOMPARE(rows, (QStringList{"Channel 1|TX Power|High|Low", "Channel 3||—|437.00000 (added)"}));
    QVERIFY(corvane.document() == document);
    QVERIFY(corvane.state().model.radioImage == image);
    // The same subwindow pointer shows the grid was neither closed nor reopened.
    QCOMPARE(corvane.window().childWindow(app::ChildKind::ChannelGrid), grid);
}

// An untitled document on a fresh account (no ~/Documents): the dialogs start at home, where a
// file can be written, not in a folder that is not there. A file that cannot be read or written
// is named with the system's reason.
void ExchangeCommandsTest::dialogsStartInAFolderThatExistsAndFailuresNameTheFile()
{
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    // HOME points at an empty temporary folder, so there is no Documents folder and the start
    // folder falls back to home; HOME is restored at the end of the test.
    qputenv("HOME", QFile::encodeName(home.path()));
    Corvane corvane;
    QVERIFY(corvane.state().model.isUntitled);
    model::appendChannelEntry(corvane.document(), 1, "43500000", "43500000");

    // An empty string answers the chooser as cancelled; the chooser still records the folder it
    // was started in.
    corvane.files->toOpen.push_back(QString());
    corvane.trigger("mnuFileImportChannels");
    QCOMPARE(QDir(corvane.files->folders.last()), QDir(home.path()));
    corvane.files->toOpen.push_back(QString());
    corvane.trigger("mnuFileCompare");
    QCOMPARE(QDir(corvane.files->folders.last()), QDir(home.path()));
    corvane.files->toSave.push_back(QString());
    corvane.trigger("mnuFileExportChannels");
    // Export records a full preset path instead of a folder: home joined with the untitled default
    // name.
    QCOMPARE(QFileInfo(corvane.files->presets.last()).absoluteDir(), QDir(home.path()));
    QCOMPARE(QFileInfo(corvane.files->presets.last()).fileName(), QStringLiteral("channels.csv"));

    // The folder "gone" does not exist, so the export fails and the message names this path after
    // "cannot write ".
    const QString missingFolder = home.filePath(QStringLiteral("gone/channels.csv"));
    ModalScript script;
    script.message(QStringLiteral("cannot write ") + missingFolder);
    corvane.files->toSave.push_back(missingFolder);
    corvane.trigger("mnuFileExportChannels");
    QTRY_VERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());

    // No file by this name exists in the temporary home, so the import's read fails and names the
    // path.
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
    // The user folders are isolated before the application object exists, and quitting on the last
    // closed window is off so that closing modal windows does not end the application between
    // tests.
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ExchangeCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exchange_commands_test.moc"
