#pragma once
// The one painter of the printed report: it puts the pages of print/print_report.h on any paged
// device, a printer (paper, or the print dialog's PDF file) as well as a PDF writer or a preview.
// Text is set in the application's default font with a CJK face behind it, so Chinese prints as
// glyphs, never as boxes. A text that would run into the next item of its row, or past the
// right edge, is set narrower (and, past a limit, cut with an ellipsis) rather than overlap.
//
// It lays nothing out itself: positions, sizes and page breaks come from the report. Needs a
// QGuiApplication (fonts); no widgets.

#include "model/safe_file.h"
#include "print/print_report.h"

#include <QFont>
#include <QPageSize>

#include <filesystem>
#include <optional>

class QPagedPaintDevice;

namespace corvane::print {

// The face used after the default font for glyphs it lacks.
inline constexpr const char* kCjkFontFamily = "WenQuanYi Micro Hei";

QFont reportFont(double pointSize, bool bold);

// The device's printable area in points and the report font's line pitch on it.
PageMetrics pageMetrics(QPagedPaintDevice& device);

// Paints the pages, one device page each. False when the device cannot be painted on or a page
// cannot be added; the job then ends where it is.
bool paintReport(const Report& report, QPagedPaintDevice& device);

// The report laid out for the device's page and painted on it.
bool printReportOn(const ReportInput& input, const SectionSet& sections, QPagedPaintDevice& device);

// The report as a PDF file on paper of `pageSize`, portrait. The file is replaced in one step
// (never half-written); false when it cannot be written.
bool writeReportPdf(const ReportInput& input, const SectionSet& sections, const std::filesystem::path& path,
                    const QPageSize& pageSize = QPageSize(QPageSize::A4));
// The same, saying why the file could not be written (nothing when it was), for "file error."
// with the file and the system's reason.
std::optional<model::FileFailure> writeReportPdfChecked(const ReportInput& input, const SectionSet& sections,
                                                        const std::filesystem::path& path,
                                                        const QPageSize& pageSize = QPageSize(QPageSize::A4));

// Now, in the system's short date and time formats.
ReportStamp currentStamp();

} // namespace corvane::print
