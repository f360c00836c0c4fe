// Corvane: dealer programming software for the ZT740-16.

#include "app/widgets/about_box.h"
#include "app/widgets/feature_editors.h"
#include "app/widgets/dtmf_message_model_editors.h"
#include "app/widgets/channel_editors.h"
#include "app/widgets/exchange_commands.h"
#include "app/widgets/link_radio_commands.h"
#include "app/widgets/print_selection.h"
#include "app/widgets/startup.h"
#include "app/widgets/test_mode_seams.h"
#include "app/widgets/write_options_dialog.h"
#include "link/port_list.h"
#include "platform/serial_port_lister.h"
#include "platform/resource_paths.h"
#include "platform/system_locale.h"
#include "platform/widgets/program_icon.h"

#include <QApplication>
#include <cstdio>
#include <string_view>

using namespace corvane;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(app::programVersionText());
    // The desktop entry's id ties the windows to the entry and its icon in the desktop's menus.
    QApplication::setDesktopFileName(QStringLiteral("org.corvane.Corvane"));
    QApplication::setWindowIcon(platform::programIcon(platform::resourceFolder(), "corvane"));

    const app::SettingsPaths paths{platform::resourceFolder(), platform::userConfigFolder()};
    app::StartupSeams seams;
    // A configured port that is no longer there gives way to the first port the system lists.
    seams.portCheck = [](const std::string& configured) {
        return link::startupPortCheck(configured, platform::SystemPortLister().listPorts(),
                                      platform::isWindowsVersion6_0());
    };
    seams.radioCommands = [paths](app::AppState& state) {
        return std::make_unique<app::LinkRadioCommands>(state, paths);
    };
    app::registerFeatureEditors(seams.editors);
    app::addTestMode(seams, paths);
    app::registerDtmfMessageAndModelEditors(seams.editors);
    app::registerChannelEditors(seams.editors);
    // "Corvane radio1.dat" (the desktop entry's %f): the file opens as File → Open would open it.
    // The name keeps the system's own bytes, so a name that is not UTF-8 opens too. Options are
    // not files: a dealer typing "Corvane --help" gets the usage, not "file error.".
    if (argc > 1) {
        const std::string_view argument = argv[1];
        if (argument == "--help" || argument == "-h") {
            std::fputs("Usage: Corvane [FILE.dat]\n"
                       "Dealer programming software for the ZT740-16; opens FILE.dat as File > Open would.\n"
                       "The command-line tool is corvane-cli (corvane-cli --help).\n",
                       stdout);
            return 0;
        }
        if (argument == "--version") {
            std::fprintf(stdout, "Corvane %s\n", qPrintable(app::programVersionText()));
            return 0;
        }
        if (argument.starts_with('-')) {
            std::fprintf(stderr, "Corvane: unknown option %s (Corvane --help)\n", argv[1]);
            return 2;
        }
        seams.fileToOpen = std::filesystem::path(argv[1]);
    }
    app::registerPrintSelection(seams.editors);
    app::registerExchangeCommands(seams.editors);
    app::registerWriteOptions(seams.editors);
    const auto run = app::startup(paths, platform::systemLocaleIsChinesePrc(), std::move(seams));
    return QApplication::exec();
}
