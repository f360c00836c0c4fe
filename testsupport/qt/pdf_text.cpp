#include "testsupport/qt/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

namespace corvane::testing {

QStringList pdfPages(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, so the last piece is what follows the last page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

bool endsWithPageNumber(const QString& pageText, int number)
{
    const QRegularExpression footer(QStringLiteral("-\\s*%1\\s*-\\s*$").arg(number));
    return footer.match(pageText).hasMatch();
}

} // namespace corvane::testing
