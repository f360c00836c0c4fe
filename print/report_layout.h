#pragma once
// The printed report as data: pages of placed text runs, and the ReportWriter that places them the
// way a line printer's print position moves. Nothing here knows a printer, a font file or Qt: a
// painter in the shell puts the pages on paper, into a PDF or on a preview, and tests read the
// runs directly.
//
// Positions are fractions of the printable area (x of its width, y of its height); a run's y is
// the top of its line. The writer needs only the printable area's size in points and the font's
// line pitch per point of size, which the painter measures on the real device.

#include <functional>
#include <string>
#include <vector>

namespace corvane::print {

// The printable area and the report font's line pitch (line spacing / point size).
struct PageMetrics
{
    double widthPoints = 0;
    double heightPoints = 0;
    double lineSpacing = 1.2;
};

// A4 portrait with 15 mm margins and a usual sans-serif pitch: the default for tests and for
// laying out before a device is known.
inline constexpr PageMetrics kA4Metrics{510.2, 756.9, 1.17};

struct TextRun
{
    double x = 0;     // left edge of the text, fraction of the width (ignored when centred)
    double y = 0;     // top of the line, fraction of the height
    double right = 1; // the text must end before this (the next item of its row, or the edge)
    double pointSize = 10;
    bool bold = false;
    bool centred = false; // centred between the edges
    std::string text;     // UTF-8

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct ReportPage
{
    int number = 1; // the job's page counter, printed in the footer
    std::vector<TextRun> runs;
};

struct Report
{
    std::vector<ReportPage> pages;
};

// The print position of a report being laid out, and the page it writes on.
//
// Each print call writes one line at the current row and moves to the next (a line is
// lineSpacing x point size high). Items of one row are placed by printRow, which keeps the row's
// position for every item, as the saved-and-restored row position of a line printer does.
//
// A line that would run into the footer's space does not: the writer calls the overflow action
// (the section's footer, page break and section start) and goes on on the new page. A page that
// holds nothing but its start never overflows, so a page too small for anything still ends.
class ReportWriter
{
public:
    struct Cell
    {
        double xPercent;
        std::string text;
    };

    // Lines end above this fraction of the height (the footer stands at 97 %).
    static constexpr double kFooterTop = 0.97;

    explicit ReportWriter(const PageMetrics& metrics);

    void setFont(double pointSize, bool bold);
    double pointSize() const { return m_pointSize; }
    bool bold() const { return m_bold; }

    // One line: `text` at x percent on the current row; then the next row.
    void print(double xPercent, std::string text);
    // One line centred between the edges.
    void printCentred(std::string text);
    // Items side by side on the current row; then the next row. Each item is given the next
    // item's x as its right limit.
    void printRow(const std::vector<Cell>& cells);
    void emptyLine();
    // Moves the print position to y percent of the height.
    void moveTo(double yPercent);
    // Centred at y percent without moving the print position and without the overflow check:
    // the footer.
    void placeCentred(double yPercent, std::string text);
    // Starts a new page (the overflow action) first when `lines` lines of the current size do
    // not fit on this one any more, so they stay together.
    void keepTogether(int lines);

    // The page break: the next line goes at the top of a new page with the next page number.
    void newPage();
    int pageNumber() const { return static_cast<int>(m_report.pages.size()); }
    // What runs when a line would not fit; none: lines run on (and past the bottom).
    void setOverflow(std::function<void()> action) { m_overflow = std::move(action); }

    // The height of a line of `pointSize` as a fraction of the page height.
    double lineHeight(double pointSize) const;
    double y() const { return m_y; }
    // The lowest fraction a line may end at.
    double contentBottom() const;

    // The pages written; a last page without any run (left by the final page break) is dropped.
    Report finish();

private:
    void ensureRoom(double height);
    void place(double x, double right, bool centred, std::string text);

    PageMetrics m_metrics;
    Report m_report;
    double m_y = 0;
    double m_pointSize = 10;
    bool m_bold = false;
    bool m_pageFresh = true; // nothing but the page's start on it yet
    bool m_inOverflow = false;
    std::function<void()> m_overflow;
};

} // namespace corvane::print
