// corvane-cli: reads, writes and inspects ZT740-16 radios and data files from the command line.
// No window and no keyboard: see cli/cli_commands.h for the commands and cli/exit_codes.h for
// what the exit code says.

#include "cli/cli_commands.h"
#include "cli/cli_prompts.h"
#include "platform/native_path.h"
#include "platform/process_launcher.h"
#include "platform/programming_port.h"
#include "platform/resource_paths.h"
#include "platform/serial_port_lister.h"
#include "platform/system_locale.h"
#include "testmode/access_file.h"

#include <QCoreApplication>
#include <cstdio>

using namespace corvane;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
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
    return cli::runCli(platform::argumentsFromNative(argc, argv), environment);
}
