// The start of Corvane over a temporary user folder: the settings files read and written in
// their order, the new document, the splash that shows the main window exactly once, and what
// closing the main window leaves behind.

#include "app/widgets/startup.h"
#include "model/profile_file.h"
#include "platform/window_geometry_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/isolated_user_folders.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTest>

using namespace corvane;

namespace {

// Corvane started as the program starts it: the splash up, no settings file unless the test
// writes one; of the ports, COM7 is gone and COM1 is listed.
testing::CorvaneSetup asStarted(testing::CorvaneSetup setup = {}, int splashMs = 60000)
{
    setup.comPort = std::nullopt;
    setup.linkRadioCommands = false;
    // The main window stays hidden, so the splash alone decides when it shows.
    setup.showMainWindow = false;
    setup.seams = [splashMs](app::StartupSeams& seams) {
        // Acts as the system's port list: a configured 7 becomes 1, anything else, the empty port
        // included, is kept.
        seams.portCheck = [](const std::string& configured) {
            return configured == "7" ? std::string("1") : configured;
        };
        // The 60 s default keeps the timer from ending the splash during a test, so a click does
        // it; 1 ms lets the timer win.
        seams.splashMilliseconds = splashMs;
    };
    return setup;
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with empty stored window geometry, so the position check later sees only
    // what closing wrote.
    void init() { platform::writeMainWindowGeometry({}); }

    void startsInItsOrderAndShowsTheMainWindowOnce()
    {
        // beforeStart writes the settings files into the user folder before start-up reads them.
        testing::CorvaneUnderTest start(asStarted({.beforeStart = [](const QString& user) {
            QVERIFY(QDir(user).mkpath(QStringLiteral("language")));
            QVERIFY(testing::writeFileContents(QDir(user).filePath(QStringLiteral("language/mysetup.ini")),
                                               "[language]\r\nIsFirstRun=True\r\ncomPort=7\r\n"));
            QVERIFY(testing::writeFileContents(
                QDir(user).filePath(QStringLiteral("Setting.ini")),
                QByteArray("\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x00", 16)));
        }}));
        app::CorvaneRun& run = *start.run;

        const auto setup = start.paths.setupFile();
        // IsFirstRun was True in the file and is written back as 0; port 7 was turned into 1 by
        // the port check, both in the file and in the state.
        QCOMPARE(model::readIniString(setup, "language", "IsFirstRun"), std::string("0"));
        QCOMPARE(model::readIniString(setup, "language", "comPort"), std::string("1"));
        QCOMPARE(run.state.comPort, std::string("1"));
        QCOMPARE(run.state.model.radioInfo.infoFlags, (std::array<model::Integer, 3>{1, 1, 0}));
        QVERIFY(run.state.model.isUntitled);
        QVERIFY(!run.state.model.suppressRangeWarnings);
        QVERIFY(!run.versions.firmPairs.empty());

        // Before any click the splash is up and the main window, though built with its title and
        // channel grid, is hidden.
        QVERIFY(run.splash->isVisible());
        QVERIFY(!run.mainWindow->isVisible());
        QCOMPARE(run.mainWindow->windowTitle(),
                 QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:new.dat]"));
        QVERIFY(run.mainWindow->childWindow(app::ChildKind::ChannelGrid));

        // A click ends the splash at once, long before its 60 s timer.
        QTest::mouseClick(run.splash.get(), Qt::LeftButton);
        QVERIFY(!run.splash->isVisible());
        QVERIFY(run.mainWindow->isVisible());
        QCOMPARE(run.mainWindowShown, 1);

        // Closing stores the window and the record: the flags, three zeros, the identity bits.
        run.mainWindow->move(150, 90);
        run.mainWindow->close();
        QCOMPARE(testing::fileContents(start.userFile(QStringLiteral("Setting.ini"))),
                 QByteArray("\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 16));
        // Left is stored at 1440 units per inch: 150 pixels × 1440 / logical DPI, e.g. 2250 at 96
        // DPI.
        QCOMPARE(platform::readMainWindowGeometry().left, 150 * 1440 / run.mainWindow->logicalDpiX());
    }

    void timerOrClickWhicheverComesFirst()
    {
        testing::CorvaneUnderTest start(asStarted({}, 1));
        app::CorvaneRun& run = *start.run;
        // QTRY_VERIFY keeps running the event loop until the 1 ms timer has ended the splash and
        // shown the window.
        QTRY_VERIFY(run.mainWindow->isVisible());
        QVERIFY(!run.splash->isVisible());
        QTest::mouseClick(run.splash.get(), Qt::LeftButton); // too late: nothing more happens
        QCOMPARE(run.mainWindowShown, 1);
    }

    void missingSettingsFilesStartWithDefaults()
    {
        testing::CorvaneUnderTest start(asStarted());
        app::CorvaneRun& run = *start.run;
        // Without mysetup.ini the state's port is empty, yet the file is written with comPort 0
        // and IsFirstRun 0, and the port panel shows COM0.
        QCOMPARE(run.state.comPort, std::string());
        QCOMPARE(model::readIniString(start.paths.setupFile(), "language", "comPort"), std::string("0"));
        QCOMPARE(model::readIniString(start.paths.setupFile(), "language", "IsFirstRun"), std::string("0"));
        QCOMPARE(run.state.model.radioInfo.infoFlags, (std::array<model::Integer, 3>{0, 0, 0}));
        QCOMPARE(run.mainWindow->portPanel()->text(), QStringLiteral("COM0"));
    }

    void chineseStart()
    {
        // Only the locale flag changes: language, help file, splash picture and title text follow
        // it.
        testing::CorvaneUnderTest start(asStarted({.chinese = true}));
        app::CorvaneRun& run = *start.run;
        QCOMPARE(run.state.language.language, model::Language::Chinese);
        QVERIFY(run.state.language.helpFileAttached);
        QCOMPARE(app::splashPicture(start.paths.resourceFolder, model::Language::Chinese).filename().string(),
                 std::string("StartC.jpg"));
        QVERIFY(!run.splash->pixmap().isNull()); // the picture drawn at build time
        QCOMPARE(run.mainWindow->windowTitle(),
                 QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][文件名:new.dat]"));
    }
};

int main(int argc, char* argv[])
{
    // The user folders are isolated before QApplication exists and outlive it, so no test reads or
    // writes the real settings.
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    // Closing the main window in a test must not quit the application the later tests still run
    // in.
    QApplication::setQuitOnLastWindowClosed(false);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
