/*
 * Lays out the report as text runs on pages, keeping the print position as a fraction of the page
 * height. Print calls measure their line, let ensureRoom run the overflow action when the line
 * would pass contentBottom, place runs on the last page and advance. m_pageFresh and m_inOverflow
 * keep the overflow from repeating on a page that holds only its own output.
 */
#include "print/report_layout.h"

#include <algorithm>

namespace corvane::print {

ReportWriter::ReportWriter(const PageMetrics& metrics) : m_metrics(metrics)
{
    // The first page exists from the start, so place always has a last page to write on.
    m_report.pages.push_back(ReportPage{1, {}});
}

void ReportWriter::setFont(double pointSize, bool bold)
{
    m_pointSize = pointSize;
    m_bold = bold;
}

double ReportWriter::lineHeight(double pointSize) const
{
    // With the A4 metrics a 10-point line is 10 × 1.17 / 756.9 ≈ 0.0155 of the height; a height of
    // zero or less gives 0, so nothing divides by zero.
    return m_metrics.heightPoints > 0 ? pointSize * m_metrics.lineSpacing / m_metrics.heightPoints : 0;
}

double ReportWriter::contentBottom() const
{
    // Half a body line of air above the footer.
    return kFooterTop - lineHeight(10) / 2;
}

void ReportWriter::ensureRoom(double height)
{
    // Example with the A4 metrics, an overflow action set and a used page: at y 0.96 a 10-point
    // line would end at 0.9755, past 0.97 − 0.0077 ≈ 0.9623, so the overflow runs.
    if (m_inOverflow || m_pageFresh || !m_overflow || m_y + height <= contentBottom()) {
        return;
    }
    m_inOverflow = true;
    // The overflow action may change the font, so the caller's font is put back for the line that
    // triggered the break.
    const double size = m_pointSize;
    const bool bold = m_bold;
    m_overflow();
    setFont(size, bold);
    m_inOverflow = false;
    m_pageFresh = true;
}

void ReportWriter::place(double x, double right, bool centred, std::string text)
{
    m_report.pages.back().runs.push_back(TextRun{x, m_y, right, m_pointSize, m_bold, centred, std::move(text)});
}

void ReportWriter::print(double xPercent, std::string text)
{
    printRow({{xPercent, std::move(text)}});
}

void ReportWriter::printCentred(std::string text)
{
    const double height = lineHeight(m_pointSize);
    ensureRoom(height);
    place(0, 1, true, std::move(text));
    m_y += height;
    if (!m_inOverflow) {
        m_pageFresh = false;
    }
}

void ReportWriter::printRow(const std::vector<Cell>& cells)
{
    const double height = lineHeight(m_pointSize);
    ensureRoom(height);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double right = i + 1 < cells.size() ? cells[i + 1].xPercent / 100 : 1.0;
        // An empty value places nothing: there is nothing to see.
        if (!cells[i].text.empty()) {
            // A skipped empty cell's x still serves as the right limit of the cell before it.
            place(cells[i].xPercent / 100, right, false, cells[i].text);
        }
    }
    m_y += height;
    if (!m_inOverflow) {
        m_pageFresh = false;
    }
}

void ReportWriter::emptyLine()
{
    // No check: a page break for nothing but air would only move the next line's break.
    m_y += lineHeight(m_pointSize);
}

void ReportWriter::moveTo(double yPercent)
{
    m_y = yPercent / 100;
}

void ReportWriter::placeCentred(double yPercent, std::string text)
{
    m_report.pages.back().runs.push_back(
        TextRun{0, yPercent / 100, 1, m_pointSize, m_bold, true, std::move(text)});
}

void ReportWriter::keepTogether(int lines)
{
    ensureRoom(lines * lineHeight(m_pointSize));
}

void ReportWriter::newPage()
{
    m_report.pages.push_back(ReportPage{pageNumber() + 1, {}});
    m_y = 0;
    m_pageFresh = true;
}

Report ReportWriter::finish()
{
    // If only one page is left and it is empty as well, it is cleared, so a report with nothing
    // placed has no pages.
    if (m_report.pages.size() > 1 && m_report.pages.back().runs.empty()) {
        m_report.pages.pop_back();
    }
    if (m_report.pages.size() == 1 && m_report.pages.back().runs.empty()) {
        m_report.pages.clear();
    }
    return std::move(m_report);
}

} // namespace corvane::print
