#pragma once
// Whole files as bytes, for tests that prepare files or check what a program left on the disk.

#include <QByteArray>
#include <QString>

namespace corvane::testing {

// The file's bytes; empty when it cannot be read.
QByteArray fileContents(const QString& path);

// Writes `bytes` as the whole file; false when it cannot be written.
bool writeFileContents(const QString& path, const QByteArray& bytes);

} // namespace corvane::testing
