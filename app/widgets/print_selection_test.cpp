// The print selection dialog inside Corvane as it starts: opened from File -> Print and from the
// toolbar, printing a section closes that section's editor window (an edit in progress is
// committed first and printed), the other editors stay open, and the channel dialog closes when
// the channel section prints a document with channels.

#include "app/widgets/print_selection.h"

#include "app/widgets/dtmf_message_model_editors.h"
#include "app/widgets/startup.h"
#include "features/widgets/embedded_message_window.h"
#include "model/profile_file.h"
#include "platform/resource_paths.h"
#include "print/widgets/print_list_dialog.h"
#include "testsupport/qt/modal_answerer.h"
#include "testsupport/qt/pdf_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace corvane;
using testing::ModalAnswerer;

namespace {

class FileAnswers : public platform::FileChooser
{
public:
    std::deque<QString> toSave;
    QString lastPreset;

    std::optional<QString> chooseFileToOpen(QWidget*, const platform::FileDialogTexts&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseFileToSave(QWidget*, const platform::FileDialogTexts&,
                                            const QString& preset) override
    {
        lastPreset = preset;
        if (toSave.empty()) {
            return std::nullopt;
        }
        const QString answer = toSave.front();
        toSave.pop_front();
        return answer;
    }
};

struct Corvane
{
    Corvane()
    {
        paths = {platform::resourceFolder(), platform::toPath(user.path())};
        QDir(user.path()).mkpath(QStringLiteral("language"));
        app::StartupSeams seams;
        seams.portCheck = [](const std::string& configured) { return configured; };
        seams.editors.children[app::ChildKind::ChannelGrid] = [](app::MainWindow&) { return new QWidget; };
        app::registerDtmfMessageAndModelEditors(seams.editors);
        app::registerPrintSelection(seams.editors);
        auto answers = std::make_unique<FileAnswers>();
        files = answers.get();
        seams.files = std::move(answers);
        seams.splashMilliseconds = 60000;
        run = app::startup(paths, false, std::move(seams));
        run->splash->close();
        window().show();
        window().activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window());
    }

    app::MainWindow& window() { return *run->mainWindow; }
    app::AppState& state() { return run->state; }

    QTemporaryDir user;
    app::SettingsPaths paths;
    FileAnswers* files = nullptr;
    std::unique_ptr<app::CorvaneRun> run;
};

// Ticks `sections` in the open print list and clicks `button` ("PDF..." or "Cancel").
ModalAnswerer::Action tickAndClick(std::vector<print::Section> sections, QString button)
{
    return [sections, button](QWidget* modal) {
        auto* dialog = qobject_cast<print::FrmPrintList*>(modal);
        QVERIFY(dialog);
        for (print::Section section : sections) {
            dialog->check(section)->setChecked(true);
        }
        (button == "PDF..." ? dialog->pdfButton() : dialog->cancelButton())->click();
    };
}

} // namespace

class PrintSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void printingASectionClosesItsWindowAndPrintsTheEditInProgress()
    {
        Corvane corvane;
        model::ConfigDocument& document = corvane.state().model.document;
        document.channelCount = 1;
        document.channels[0].number = 4;
        document.channels[0].rxFreq = "43600000";
        document.channels[0].txFreq = "43600000";
        document.channels[0].rxTone = "FFFF";
        document.channels[0].txTone = "FFFF";
        QWidget channelDialog; // the channel grid's dialog, known by its name
        channelDialog.setObjectName(QStringLiteral("FrmCHInfoEdit"));
        channelDialog.show();

        corvane.window().menuAction("mnuDTMF")->trigger();
        corvane.window().menuAction("mnuEmbeddedMsg")->trigger();
        auto* messages =
            qobject_cast<features::FrmEmbMsg*>(corvane.window().childWindow(app::ChildKind::EmbeddedMessage)->widget());
        QVERIFY(messages);
        messages->lineBox(1)->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(messages->lineBox(1), QStringLiteral("TYPED BEFORE PRINT"));

        const QString pdf = QDir(corvane.user.path()).filePath(QStringLiteral("report.pdf"));
        corvane.files->toSave.push_back(pdf);
        ModalAnswerer answer(tickAndClick({print::Section::Channels, print::Section::EmbeddedMessage}, "PDF..."));
        corvane.window().menuAction("mnuFilePrint")->trigger();
        QVERIFY(answer.answered());

        QVERIFY(!corvane.window().childWindow(app::ChildKind::EmbeddedMessage));
        QVERIFY(corvane.window().childWindow(app::ChildKind::Dtmf)); // not printed: stays open
        QVERIFY(!channelDialog.isVisible());
        const QStringList pages = testing::pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("Group 1") && pages[0].contains("436.00000 MHz"));
        QVERIFY2(pages[1].contains("TYPED BEFORE PRINT"), qPrintable(pages[1]));
    }

    // "PDF..." for a document never saved proposes its file where the data-file dialogs start
    // (home on a fresh account), not in whatever folder the program was started from.
    void pdfOfAnUntitledDocumentIsProposedWhereTheFileDialogsStart()
    {
        QTemporaryDir home;
        const QByteArray homeBefore = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        Corvane corvane;
        QVERIFY(corvane.state().model.isUntitled);
        ModalAnswerer answer([](QWidget* modal) {
            auto* dialog = qobject_cast<print::FrmPrintList*>(modal);
            QVERIFY(dialog);
            dialog->check(print::Section::EmbeddedMessage)->setChecked(true);
            dialog->pdfButton()->click(); // the file dialog is cancelled: the list stays open
            dialog->cancelButton()->click();
        });
        corvane.window().menuAction("mnuFilePrint")->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(corvane.files->lastPreset, QDir(home.path()).filePath(QStringLiteral("new.pdf")));
        qputenv("HOME", homeBefore);
    }

    void theToolbarOpensItAndCancelClosesNothing()
    {
        Corvane corvane;
        QWidget channelDialog;
        channelDialog.setObjectName(QStringLiteral("FrmCHInfoEdit"));
        channelDialog.show();
        corvane.window().menuAction("mnuEmbeddedMsg")->trigger();
        QAction* print = corvane.window().toolbarAction("打印");
        QVERIFY(print && print->isEnabled());
        ModalAnswerer answer(tickAndClick({print::Section::EmbeddedMessage}, "Cancel"));
        print->trigger();
        QVERIFY(answer.answered());
        QVERIFY(corvane.window().childWindow(app::ChildKind::EmbeddedMessage));
        QVERIFY(channelDialog.isVisible());
    }
};

QTEST_MAIN(PrintSelectionTest)
#include "print_selection_test.moc"
