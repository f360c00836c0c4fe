// corvane-cli: reads, writes and inspects ZT740-16 radios and data files from the command line.
// No window and no keyboard: see cli/cli_commands.h for the commands and cli/exit_codes.h for
// what the exit code says.

#include "cli/cli_commands.h"
#include "cli/cli_prompts.h"
#include "cli/print_command.h"
#include "platform/native_path.h"
#include "platform/process_launcher.h"
#include "platform/programming_port.h"
#include "platform/resource_paths.h"
#include "platform/serial_port_lister.h"
#include "platform/system_locale.h"
#include "testmode/access_file.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

using namespace corvane;

int main(int argc, char* argv[])
{
    // The print command sets text in fonts, which a QGuiApplication provides; it draws into a
    // PDF only, so the offscreen platform serves with or without a display.
    const QStringList given = platform::argumentsFromNative(argc, argv);
    std::unique_ptr<QCoreApplication> application;
    if (cli::needsGuiApplication(given)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The same names as Corvane: the virtual radio's memory and the folders are shared with it.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));

    const platform::SystemPortLister ports;
    cli::CliEnvironment environment;
    environment.resourceFolder = platform::resourceFolder();
    environment.virtualRadioMemory = platform::virtualRadioMemoryFile();
    environment.backupFolder = platform::backupFolder();
    environment.thisProgramFile = platform::thisProgramFile();
    environment.systemLocaleIsChinesePrc = platform::systemLocaleIsChinesePrc();
    // The same access file as Corvane's, in the same folders.
    const std::filesystem::path accessFolders[] = {environment.resourceFolder, platform::userConfigFolder()};
    environment.testModeOn = testmode::testModeGranted(accessFolders);
    environment.ports = &ports;
    environment.out = stdout;
    environment.err = stderr;
    environment.errIsTerminal = cli::CliPrompts::isTerminal(stderr);

    // From argv, not QCoreApplication::arguments(): a file name that is not UTF-8 keeps its bytes.
    return cli::runCli(given, environment);
}
