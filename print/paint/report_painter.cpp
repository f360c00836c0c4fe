#include "print/paint/report_painter.h"

#include "model/safe_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace corvane::print {

namespace {

// A text is set at most this much narrower before the rest of it gives way to an ellipsis.
constexpr double kNarrowestStretch = 0.7;
// Air kept between an item and the next one of its row, in points.
constexpr double kItemGapPoints = 4;
// Margins of the PDF pages, in millimetres.
constexpr double kPdfMarginMillimetres = 15;

QString qtText(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

double pointsPerPixel(const QPagedPaintDevice& device)
{
    return 72.0 / device.logicalDpiY();
}

void paintRun(QPainter& painter, const TextRun& run, const QSizeF& area, const QPagedPaintDevice& device)
{
    const QFont font = reportFont(run.pointSize, run.bold);
    const QFontMetricsF metrics(font, &device);
    QString text = qtText(run.text);
    double width = metrics.horizontalAdvance(text);
    const double x = run.centred ? std::max(0.0, (area.width() - width) / 2) : run.x * area.width();
    const double gap = run.right < 1 ? kItemGapPoints / pointsPerPixel(device) : 0;
    const double room = std::max(0.0, run.right * area.width() - gap - x);
    double stretch = 1;
    if (width > room && width > 0) {
        stretch = std::max(kNarrowestStretch, room / width);
        if (width * stretch > room) {
            text = metrics.elidedText(text, Qt::ElideRight, room / stretch);
            width = metrics.horizontalAdvance(text);
        }
    }
    painter.save();
    painter.setFont(font);
    painter.translate(x, run.y * area.height() + metrics.ascent());
    painter.scale(stretch, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

} // namespace

QFont reportFont(double pointSize, bool bold)
{
    QFont font = QGuiApplication::font();
    // The face the default font really resolves to: a generic name such as "Sans Serif" would
    // not match in a list of families, and everything would fall through to the CJK face.
    font.setFamilies({QFontInfo(font).family(), QString::fromLatin1(kCjkFontFamily)});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // No ligatures: "Off" and "fleet.dat" must read back as typed from the PDF (search, copy).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

PageMetrics pageMetrics(QPagedPaintDevice& device)
{
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiY());
    const double toPoints = pointsPerPixel(device);
    // The taller of the two faces sets the pitch, so a Chinese line never touches the next.
    QFont cjk = reportFont(kBodyPointSize, false);
    cjk.setFamilies({QString::fromLatin1(kCjkFontFamily)});
    const double spacing = std::max(QFontMetricsF(reportFont(kBodyPointSize, false), &device).lineSpacing(),
                                    QFontMetricsF(cjk, &device).lineSpacing());
    return PageMetrics{area.width() * toPoints, area.height() * toPoints, spacing * toPoints / kBodyPointSize};
}

bool paintReport(const Report& report, QPagedPaintDevice& device)
{
    if (report.pages.empty()) {
        return true;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QSizeF area = device.pageLayout().paintRectPixels(device.logicalDpiY()).size();
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        for (const TextRun& run : report.pages[i].runs) {
            paintRun(painter, run, area, device);
        }
    }
    return painter.end();
}

bool printReportOn(const ReportInput& input, const SectionSet& sections, QPagedPaintDevice& device)
{
    return paintReport(PrintReport(input, sections, pageMetrics(device)), device);
}

bool writeReportPdf(const ReportInput& input, const SectionSet& sections, const std::filesystem::path& path,
                    const QPageSize& pageSize)
{
    return !writeReportPdfChecked(input, sections, path, pageSize);
}

std::optional<model::FileFailure> writeReportPdfChecked(const ReportInput& input, const SectionSet& sections,
                                                        const std::filesystem::path& path,
                                                        const QPageSize& pageSize)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromUtf8(model::pick(texts::kReportTitle, input.language).data()));
        pdf.setCreator(QStringLiteral("Corvane"));
        pdf.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait,
                                      QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                                kPdfMarginMillimetres, kPdfMarginMillimetres),
                                      QPageLayout::Millimeter));
        if (!printReportOn(input, sections, pdf)) {
            return model::FileFailure{model::FileFailure::Action::Write, path,
                                      std::make_error_code(std::errc::io_error)};
        }
    }
    const QByteArray& bytes = buffer.data();
    return model::writeFileChecked(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

ReportStamp currentStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return ReportStamp{locale.toString(now.date(), QLocale::ShortFormat).toStdString(),
                       locale.toString(now.time(), QLocale::ShortFormat).toStdString()};
}

} // namespace corvane::print
