// The print selection dialog inside Corvane as it starts: opened from File -> Print and from the
// toolbar, printing a section closes that section's editor window (an edit in progress is
// committed first and printed), the other editors stay open, and the channel dialog closes when
// the channel section prints a document with channels.

#include "app/widgets/print_selection.h"

#include "app/widgets/dtmf_message_model_editors.h"
#include "features/widgets/embedded_message_window.h"
#include "print/widgets/print_list_dialog.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_answerer.h"
#include "testsupport/qt/pdf_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace corvane;
using testing::ModalAnswerer;

namespace {

// Corvane with the DTMF, message and model editors and the print selection registered, without
// radio commands.
struct Corvane : testing::CorvaneUnderTest
{
    Corvane()
        : CorvaneUnderTest({.editors =
                                [](app::EditorRegistry& editors) {
                                    app::registerDtmfMessageAndModelEditors(editors);
                                    app::registerPrintSelection(editors);
                                },
                            .comPort = std::nullopt,
                            .linkRadioCommands = false})
    {
    }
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

        const QString pdf = corvane.userFile(QStringLiteral("report.pdf"));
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
        corvane.files->toSave.push_back(QString()); // the PDF's file dialog is cancelled
        ModalAnswerer answer([](QWidget* modal) {
            auto* dialog = qobject_cast<print::FrmPrintList*>(modal);
            QVERIFY(dialog);
            dialog->check(print::Section::EmbeddedMessage)->setChecked(true);
            dialog->pdfButton()->click(); // the file dialog is cancelled: the list stays open
            dialog->cancelButton()->click();
        });
        corvane.window().menuAction("mnuFilePrint")->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(corvane.files->presets.last(), QDir(home.path()).filePath(QStringLiteral("new.pdf")));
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

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    PrintSelectionTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "print_selection_test.moc"
