/*
 * Both functions open the file afresh through QFile and signal failure only by an empty array or
 * false.
 */
#include "testsupport/qt/file_contents.h"

#include <QFile>

namespace corvane::testing {

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileContents(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly truncates the file, and a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace corvane::testing
