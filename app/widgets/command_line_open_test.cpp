// Corvane started with a data file on its command line ("Corvane radio1.dat", the desktop
// entry's %f): the file opens through File → Open's own path once the main window shows, with
// its checks, messages and version question; a refused file leaves the new document.

#include "app/widgets/startup.h"
#include "platform/resource_paths.h"
#include "platform/window_geometry_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_answerer.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using testing::ModalAnswerer;

namespace {

constexpr int kModelCodeOffset = 994;

QByteArray templateBytes()
{
    return testing::fileContents(platform::toQString(platform::resourceFolder() / "Z740E_2.dat"));
}

} // namespace

class CommandLineOpenTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { platform::writeMainWindowGeometry({}); }

    void opensThroughTheOpenPath_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // written to radio1.dat; null: no file
        QTest::addColumn<QString>("message");  // start of the box's text; empty: no box
        QTest::addColumn<QString>("answer");   // the button that answers it
        QTest::addColumn<bool>("opens");

        const QByteArray file = templateBytes();
        QByteArray otherVersion = file;
        otherVersion.replace(kModelCodeOffset, 5, "Z740F");

        QTest::newRow("data file, relative path") << file << QString() << QString() << true;
        QTest::newRow("other version: asked, No opens it here")
            << otherVersion << QStringLiteral("This file was made for another program version.")
            << QStringLiteral("No") << true;
        QTest::newRow("wrong length")
            << file.left(2018) << QStringLiteral("file version error.") << QStringLiteral("OK") << false;
        QTest::newRow("missing file")
            << QByteArray() << QStringLiteral("file error.") << QStringLiteral("OK") << false;
    }

    void opensThroughTheOpenPath()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        QVERIFY(templateBytes().size() == 2019);

        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("radio1.dat"));
        if (!bytes.isNull()) {
            QVERIFY(testing::writeFileContents(file, bytes));
        }
        // As a shell passes it: relative to the folder Corvane was started in.
        const QString startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        const testing::CorvaneUnderTest corvane(
            {.comPort = std::nullopt,
             .linkRadioCommands = false,
             .showMainWindow = false,
             .seams = [](app::StartupSeams& seams) { seams.fileToOpen = "radio1.dat"; }});
        QVERIFY(QDir::setCurrent(startFolder));
        const std::unique_ptr<app::CorvaneRun>& run = corvane.run;

        // Nothing opens behind the splash: the file waits for the main window.
        QVERIFY(run->state.model.isUntitled);
        // Where no message is expected, one that appears anyway is answered and fails the row.
        ModalAnswerer answerer(ModalAnswerer::clickButton(message.isEmpty() ? QStringLiteral("OK") : answer));
        QTest::mouseClick(run->splash.get(), Qt::LeftButton);
        QVERIFY(run->mainWindow->isVisible());

        if (!message.isEmpty()) {
            QTRY_VERIFY(answerer.answered() || answerer.timedOut());
            QVERIFY2(answerer.text().startsWith(message), qPrintable(answerer.text()));
        }
        const QString title = opens ? QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:radio1.dat]")
                                    : QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:new.dat]");
        QTRY_COMPARE(run->mainWindow->windowTitle(), title);
        QCOMPARE(run->state.model.isUntitled, !opens);
        if (opens) {
            QCOMPARE(platform::toQString(run->state.model.documentFileName), file); // a full path
            QCOMPARE(run->state.model.document.radioType.modelCode.value(),
                     std::string(bytes.constData() + kModelCodeOffset, 5));
        }
        QVERIFY(run->mainWindow->childWindow(app::ChildKind::ChannelGrid));
        if (message.isEmpty()) {
            QVERIFY2(!answerer.answered(), qPrintable(answerer.text()));
        }
        QVERIFY(!QApplication::activeModalWidget()); // no further message
        run->mainWindow->close();
    }
};

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    CommandLineOpenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "command_line_open_test.moc"
