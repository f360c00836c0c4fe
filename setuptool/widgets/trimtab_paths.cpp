/*
 * Locates Trimtab's settings file and its seed copy. The per-user folder is TRIMTAB_CONFIG_DIR
 * when that is set and non-empty, else "Trimtab" under the platform's generic config location; the
 * seed sits under the resource folder.
 */
#include "setuptool/widgets/trimtab_paths.h"

#include "platform/resource_paths.h"
#include "setuptool/setup_settings.h"

#include <QStandardPaths>

namespace corvane::setuptool {

std::filesystem::path trimtabUserFolder()
{
    const QByteArray overridden = qgetenv("TRIMTAB_CONFIG_DIR");
    if (!overridden.isEmpty()) {
        return std::filesystem::path(overridden.toStdString());
    }
    return platform::toPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) / "Trimtab";
}

std::filesystem::path trimtabSetupFile()
{
    return trimtabUserFolder() / kSetupFileName;
}

std::filesystem::path trimtabSetupSeed()
{
    return platform::resourceFolder() / "trimtab" / kSetupFileName;
}

} // namespace corvane::setuptool
