// Trimtab: the set-up tool of the ZT740-16. One window that reads the radio's information block
// and writes back its stun and kill options and its programming password.

#include "platform/programming_port.h"
#include "platform/qt_clock.h"
#include "platform/resource_paths.h"
#include "platform/serial_port_lister.h"
#include "platform/system_locale.h"
#include "platform/widgets/program_icon.h"
#include "setuptool/setup_settings.h"
#include "setuptool/widgets/trimtab_paths.h"
#include "setuptool/widgets/trimtab_window.h"

#include <QApplication>
#include <QLocale>

using namespace corvane;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trimtab"));
    QApplication::setApplicationName(QStringLiteral("Trimtab"));
    QApplication::setDesktopFileName(QStringLiteral("org.corvane.Trimtab"));
    QApplication::setWindowIcon(platform::programIcon(platform::resourceFolder(), "trimtab"));

    const std::filesystem::path setupFile = setuptool::trimtabSetupFile();
    setuptool::seedSetupFile(setuptool::trimtabSetupSeed(), setupFile);

    platform::QtClock clock;
    // The "virtual" port is Corvane's virtual radio, with the same memory file.
    platform::ProgrammingPort port(clock);
    const platform::SystemPortLister ports;
    const platform::SystemDateSource dates;
    setuptool::TrimtabWindow window(
        {clock, port, ports, dates, setupFile, setuptool::trimtabLanguage(QLocale::system()), nullptr});
    window.show();
    return QApplication::exec();
}
