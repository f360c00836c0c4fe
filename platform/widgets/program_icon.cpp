/*
 * Adds every file in the resource folder's icons subfolder that matches <name>-*.png to one QIcon,
 * each as another size. No match gives a null icon.
 */
#include "platform/widgets/program_icon.h"

#include "platform/resource_paths.h"

#include <QDir>

namespace corvane::platform {

QIcon programIcon(const std::filesystem::path& resourceFolder, std::string_view name)
{
    const QDir folder(toQString(resourceFolder / "icons"));
    const QString pattern =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral("-*.png");
    QIcon icon;
    for (const QString& file : folder.entryList({pattern}, QDir::Files)) {
        icon.addFile(folder.filePath(file));
    }
    return icon;
}

} // namespace corvane::platform
