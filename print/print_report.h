#pragma once
// The printed report of the open document, laid out as pages of placed text runs
// (report_layout.h). Every section prints the captions of its editor window and the texts that
// window shows for the document when it opens, through the editors' own rules; nothing here
// changes the document, shows a message or knows a printer. No Qt.
//
// Every page carries the header (title, date and time, model, band code, file name), its
// section's heading and the footer "- n -" with the job's page number. Each section starts on a
// new page; a section whose lines do not fit continues on a new page with the header and heading
// repeated. The channel section prints eight channel blocks per page, in a text size that lets
// eight of them fit the printable area.

#include "model/model_state.h"
#include "model/text_pair.h"
#include "print/report_layout.h"
#include "print/report_sections.h"

#include <string>
#include <string_view>

namespace corvane::print {

// The moment of printing, as the system's short date and time formats write it.
struct ReportStamp
{
    std::string date;
    std::string time;
};

// What the report reads.
struct ReportInput
{
    const model::ModelState& model; // document, flags, radio information, current model, file name
    model::Language language;
    int bandCode;      // printed after "Frequency" (see headerBandCode)
    ReportStamp stamp;
};

// The band code the header prints: that of the last identity reply of this run when a radio has
// answered, else the code of the document's own band (never a band the document is not for).
int headerBandCode(bool radioAnswered, int radioBandCode, std::string_view currentBand);

// The text size of the header's title and of its other lines and of the sections.
inline constexpr double kTitlePointSize = 25;
inline constexpr double kBodyPointSize = 10;
// The channel blocks shrink to fit eight on a page, but never below this; on smaller paper the
// blocks then continue on further pages.
inline constexpr double kSmallestChannelPointSize = 6;
inline constexpr int kChannelsPerPage = 8;

// The whole report of the ticked sections, in the table's order; empty when none is ticked.
Report PrintReport(const ReportInput& input, const SectionSet& ticked, const PageMetrics& metrics);

// The routines PrintReport is made of, each on the writer's current page.
void PrintPageHeader(ReportWriter& writer, const ReportInput& input);
void PrintPageFooter(ReportWriter& writer);
void PrintChannelSection(ReportWriter& writer, const ReportInput& input);
void PrintFunctionSetupSection(ReportWriter& writer, const ReportInput& input);
void PrintKeySection(ReportWriter& writer, const ReportInput& input);
void PrintScanSection(ReportWriter& writer, const ReportInput& input);
void PrintDtmfSection(ReportWriter& writer, const ReportInput& input);
void PrintEmbeddedMessageSection(ReportWriter& writer, const ReportInput& input);
void PrintLocalMessageSection(ReportWriter& writer, const ReportInput& input);

// "Group 2  Channel 4" for channel number 20.
std::string channelBlockTitle(int channelNumber, model::Language language);

} // namespace corvane::print
