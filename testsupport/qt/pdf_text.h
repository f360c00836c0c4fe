#pragma once
// Reading a PDF the program wrote, as a user's tools would: its text through pdftotext (poppler's,
// installed by scripts/install-deps.sh), page by page.

#include <QString>
#include <QStringList>

namespace corvane::testing {

// The text of each page, in reading order with the layout kept; empty when the file cannot be
// read or pdftotext is missing (the test then fails on its expectations).
QStringList pdfPages(const QString& pdfPath);

// Whether the page's text ends with the footer "- n -" (pdftotext may close up its blanks).
bool endsWithPageNumber(const QString& pageText, int number);

} // namespace corvane::testing
