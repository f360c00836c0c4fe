/*
 * Converts between QString and std::filesystem paths through the file system's byte encoding, and
 * finds the program's folders from those conversions. Resources and user settings can each be
 * moved with an environment variable; the data folder, and the backup folder that sits inside it,
 * have no such override.
 */
#include "platform/resource_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace corvane::platform {

std::filesystem::path toPath(const QString& path)
{
    // encodeName gives the name's bytes in the local file encoding, so names outside ASCII survive
    // the trip.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString toQString(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path programFolder()
{
    return toPath(QCoreApplication::applicationDirPath());
}

std::filesystem::path resourceFolder()
{
    const QByteArray overridden = qgetenv("CORVANE_RESOURCE_DIR");
    // An empty variable counts as unset.
    if (!overridden.isEmpty()) {
        return std::filesystem::path(overridden.toStdString());
    }
    const QDir dir(QCoreApplication::applicationDirPath());
    if (dir.exists(QStringLiteral("resources"))) {
        return toPath(dir.filePath(QStringLiteral("resources")));
    }
    // cleanPath folds the "..": /usr/bin/../share/corvane becomes /usr/share/corvane.
    return toPath(QDir::cleanPath(dir.filePath(QStringLiteral("../share/corvane"))));
}

std::filesystem::path userConfigFolder()
{
    const QByteArray overridden = qgetenv("CORVANE_CONFIG_DIR");
    if (!overridden.isEmpty()) {
        return std::filesystem::path(overridden.toStdString());
    }
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) / "Corvane";
}

std::filesystem::path userDataFolder()
{
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) / "Corvane";
}

std::filesystem::path backupFolder()
{
    // Built on userDataFolder, so backups move along with the data folder.
    return userDataFolder() / "backups";
}

} // namespace corvane::platform
