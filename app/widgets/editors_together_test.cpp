// Corvane with every editor registered as the program registers them: the editors that change
// channels behind the grid's back (the band extension of Function Setup, the band change of
// Model Information) reach the real channel grid and channel dialog.

#include "app/widgets/channel_editors.h"
#include "app/widgets/dtmf_message_model_editors.h"
#include "app/widgets/feature_editors.h"
#include "channels/widgets/channel_grid_window.h"
#include "features/widgets/model_information_dialog.h"
#include "features/widgets/optional_features_window.h"
#include "model/new_document.h"
#include "platform/window_geometry_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace corvane;
using testing::ModalAnswerer;
using testing::ModalScript;

namespace {

// Corvane with every editor registered as the program registers them, without radio commands.
struct Corvane : testing::CorvaneUnderTest
{
    Corvane()
        : CorvaneUnderTest({.editors =
                                [](app::EditorRegistry& editors) {
                                    app::registerChannelEditors(editors);
                                    app::registerFeatureEditors(editors);
                                    app::registerDtmfMessageAndModelEditors(editors);
                                },
                            .comPort = std::nullopt,
                            .linkRadioCommands = false})
    {
    }

    // The grid as the main window has it open.
    channels::FrmCommChInfo* grid() { return child<channels::FrmCommChInfo>(app::ChildKind::ChannelGrid); }
    QString cell(int row, int column) { return grid()->cellText(row, column); }
    // Shows the document as it is now, as after an Open.
    void reopenEditors()
    {
        window().CloseCurAllWindows();
        window().openChild(app::ChildKind::ChannelGrid);
    }
};

} // namespace

class EditorsTogetherTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { platform::writeMainWindowGeometry({}); }

    void bandExtensionReclampsTheOpenGridAndDialog();
    void bandChangeReopensAnEmptyGridForTheNewBand();
};

void EditorsTogetherTest::bandExtensionReclampsTheOpenGridAndDialog()
{
    Corvane corvane;
    corvane.model().flags.bandExtension = 1;
    model::appendChannelEntry(corvane.model().document, 1, "43500000", "51000000");
    corvane.reopenEditors();
    QVERIFY(corvane.grid());
    QCOMPARE(corvane.cell(1, 2), QStringLiteral("510.00000"));
    corvane.grid()->openChannelDialog();
    auto* dialog = corvane.window().findChild<QWidget*>(QStringLiteral("FrmCHInfoEdit"));
    QVERIFY(dialog);
    auto* dialogTx = dialog->findChild<QLineEdit*>(QStringLiteral("txtTxFreq"));
    QVERIFY(dialogTx);
    QCOMPARE(dialogTx->text(), QStringLiteral("510.00000"));

    corvane.window().openChild(app::ChildKind::OptionalFeatures);
    QMdiSubWindow* frame = corvane.window().childWindow(app::ChildKind::OptionalFeatures);
    QVERIFY(frame);
    auto* extension = frame->widget()->findChild<QCheckBox*>(QStringLiteral("chkBandExtension"));
    QVERIFY(extension && extension->isChecked() && extension->isEnabled());
    extension->click();

    // Without the extension the transmit limit is 480 MHz: stored, shown in the grid and the dialog.
    QCOMPARE(corvane.model().flags.bandExtension, model::Integer(0));
    QCOMPARE(corvane.model().document.channels[0].txFreq.value(), std::string("48000000"));
    QCOMPARE(corvane.cell(1, 2), QStringLiteral("480.00000"));
    QCOMPARE(dialogTx->text(), QStringLiteral("480.00000"));
}

void EditorsTogetherTest::bandChangeReopensAnEmptyGridForTheNewBand()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.model().document, 2, "43500000", "43500000");
    corvane.reopenEditors();
    QCOMPARE(corvane.cell(2, 1), QStringLiteral("435.00000"));

    {
        ModalScript script;
        script.window("corvane::features::FrmModelInfo", [](QWidget* modal) {
            auto* dialog = static_cast<features::FrmModelInfo*>(modal);
            dialog->bandList()->setCurrentIndex(
                dialog->bandList()->findText(QStringLiteral("136 - 174 MHz")));
            QTimer::singleShot(0, dialog->findChild<QPushButton*>(QStringLiteral("CommandOK")),
                               &QPushButton::click);
        });
        script.window("QMessageBox", ModalAnswerer::clickButton(QStringLiteral("OK")));
        corvane.window().menuAction("mnuModelInfo")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.errors(), QStringList());
    }

    QVERIFY(corvane.grid());
    QVERIFY(corvane.grid()->channelGridOpen());
    for (int row = 1; row <= 16; ++row) {
        QCOMPARE(corvane.cell(row, 1), QString());
    }
    // A frequency typed into the new band's grid is checked against the new limits.
    ModalScript warning;
    warning.window("QMessageBox", ModalAnswerer::clickButton(QStringLiteral("OK")));
    channels::ChannelContext context = app::channelContext(corvane.run->state, corvane.window().prompts());
    channels::CommitChannelValue(context, 1, 1, channels::FieldId::RxFreq, "435", true);
    QVERIFY(warning.done());
    QCOMPARE(corvane.cell(1, 1), QStringLiteral("174.00000"));
}

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    EditorsTogetherTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "editors_together_test.moc"
