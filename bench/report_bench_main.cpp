// corvane-report-bench: the whole seven-section report of a full 16-channel document, laid out
// and rendered to a PDF file, as a dealer prints one per radio. Prints the time of the first run
// (fonts loaded cold) and the median of the following ones, split into layout and the whole PDF.
// Target: well under a second. With a folder argument it leaves the two reports it timed there
// (report-en.pdf, report-zh.pdf), to be looked at.

#include "model/new_document.h"
#include "print/paint/report_painter.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace corvane;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

model::ModelState fullDocument()
{
    model::ModelState state;
    model::newDocument(state, {model::FixedDateSource({2026, 1, 1}), model::Language::English, {}});
    model::refreshRadioType(state.document.radioType, state.currentModel);
    for (int number = 16; number >= 1; --number) {
        const std::string rx = "4" + std::to_string(3000 + number) + "500";
        const int position = model::appendChannelEntry(state.document, static_cast<model::Integer>(number), rx, rx);
        model::ChannelRecord& record = model::channelAt(state.document, position);
        record.rxTone = "0108";
        record.txTone = "0205";
    }
    state.documentFileName = "/home/dealer/radios/full.dat";
    return state;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const model::ModelState state = fullDocument();
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("report.pdf")).toStdString();
    constexpr int kRuns = 20;

    for (const model::Language language : {model::Language::English, model::Language::Chinese}) {
        const print::ReportInput input{state, language, 2, {"2026/12/12", "15:04"}};
        std::vector<double> layouts;
        std::vector<double> wholes;
        double first = 0;
        for (int run = 0; run <= kRuns; ++run) {
            Clock::time_point start = Clock::now();
            const print::Report report = print::PrintReport(input, print::allSections(), print::kA4Metrics);
            const double layout = millisecondsSince(start);
            start = Clock::now();
            if (report.pages.size() != 8 || !print::writeReportPdf(input, print::allSections(), path)) {
                std::fprintf(stderr, "corvane-report-bench: the report was not written\n");
                return 1;
            }
            const double whole = millisecondsSince(start);
            if (run == 0) {
                first = whole;
            } else {
                layouts.push_back(layout);
                wholes.push_back(whole);
            }
        }
        std::printf("%s report, 7 sections, 16 channels, 8 pages: first PDF %.1f ms; then median layout %.2f ms, "
                    "whole PDF %.1f ms (%d runs)\n",
                    language == model::Language::English ? "English" : "Chinese", first, median(layouts),
                    median(wholes), kRuns);
        if (argc > 1) {
            const std::string kept = std::string(argv[1]) + (language == model::Language::English ? "/report-en.pdf"
                                                                                                : "/report-zh.pdf");
            if (!print::writeReportPdf(input, print::allSections(), kept)) {
                std::fprintf(stderr, "corvane-report-bench: %s was not written\n", kept.c_str());
                return 1;
            }
        }
    }
    return 0;
}
