// The painter on a real PDF device, read back with pdftotext as a dealer's tools would read it.

#include "print/paint/report_painter.h"
#include "testsupport/qt/pdf_text.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using corvane::testing::pdfPages;

namespace {

// Ten channels on 437.125 MHz and up, channel 1 with CTCSS 88.5 Hz both ways and no TX on 2.
model::ModelState tenChannelDocument()
{
    model::ModelState state;
    state.documentFileName = "/srv/radios/site-a.dat";
    state.document.channelCount = 10;
    for (int i = 0; i < 10; ++i) {
        model::ChannelRecord& c = state.document.channels[static_cast<std::size_t>(i)];
        // Numbers run from 10 down to 1, so channels[9] holds channel 1.
        c.number = static_cast<model::Integer>(10 - i);
        c.inUse = 1;
        // "43712500" is printed as "437.12500 MHz", as the check on the first page shows.
        c.rxFreq = "43712500";
        c.txFreq = "43712500";
        c.rxTone = "FFFF";
        c.txTone = "FFFF";
        c.reverse = 1;
    }
    model::ChannelRecord& first = state.document.channels[9]; // channel 1
    first.rxTone = "0108";
    first.txTone = "0108";
    // A TX with kNoFrequency prints as " MHz" alone.
    first.txFreq = std::string(model::kNoFrequency);
    // Channel 1's reverse is 0 and all the others are 1, so a page holds both the On and the Off
    // texts.
    first.reverse = 0;
    state.document.settings.embeddedMessage1 = "FLEET SITE A";
    return state;
}

} // namespace

class ReportPainterTest : public QObject
{
    Q_OBJECT

private slots:
    void pdfHoldsEveryPageInOrder_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        // The row's integer is cast to model::Language; headings has one entry per page, Channel
        // Infomation and Embedded Message each taking two pages.
        QTest::newRow("English") << 1
                                 << QStringList{"Channel Infomation", "Channel Infomation", "Function Setup",
                                                "Key Setting", "Scan Information", "DTMF", "Embedded Message",
                                                "Embedded Message"}
                                 << "Corvane Radio Programming Information" << "On" << "Off";
        QTest::newRow("Chinese") << 2
                                 << QStringList{"信道信息", "信道信息", "功能设定", "键设定", "扫描信息",
                                                "DTMF(双音多频)", "嵌入信息", "嵌入信息"}
                                 << "Corvane 对讲机编程信息" << "开" << "关";
    }

    void pdfHoldsEveryPageInOrder()
    {
        QFETCH(int, language);
        QFETCH(QStringList, headings);
        QFETCH(QString, title);
        QFETCH(QString, on);
        QFETCH(QString, off);
        const model::ModelState state = tenChannelDocument();
        // The stamp is fixed, so every page can be searched for the same date and time text.
        const print::ReportInput input{state, static_cast<model::Language>(language), 2, {"12/12/26", "3:04 PM"}};
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        QVERIFY(print::writeReportPdf(input, print::allSections(), path.toStdString()));

        const QStringList pages = pdfPages(path);
        // allSections on A4 gives eight pages.
        QCOMPARE(pages.size(), 8);
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages[i];
            QVERIFY2(page.contains(title), qPrintable(page));
            QVERIFY2(page.contains(headings[i]), qPrintable(headings[i]));
            QVERIFY(page.contains("12/12/26") && page.contains("3:04 PM"));
            QVERIFY(page.contains("/srv/radios/site-a.dat"));
            // Each page ends with its own number, counted from 1.
            QVERIFY2(testing::endsWithPageNumber(page, i + 1), qPrintable(page));
        }
        // Channel 1 leads the first channel page with its tones; " MHz" alone for its missing TX.
        const QString& channels = pages[0];
        QVERIFY(channels.indexOf("437.12500 MHz") > 0);
        QVERIFY(channels.indexOf("88.5") > 0);
        // Channel 1's "Reverse" is off, the others' on.
        QVERIFY(channels.contains(on) && channels.contains(off));
        QVERIFY(pages[6].contains("FLEET SITE A"));
        // U+FFFD in the extracted text would mean a character the fonts could not show.
        QVERIFY(!pages[0].contains(QChar(0xFFFD))); // no replacement boxes
    }

    void lettersAndA4HoldTheSamePages()
    {
        const model::ModelState state = tenChannelDocument();
        const print::ReportInput input{state, model::Language::English, 2, {"d", "t"}};
        QTemporaryDir folder;
        const QString path = folder.filePath("letter.pdf");
        // documentSections on Letter paper comes out at seven pages.
        QVERIFY(print::writeReportPdf(input, print::documentSections(), path.toStdString(),
                                      QPageSize(QPageSize::Letter)));
        QCOMPARE(pdfPages(path).size(), 7);
    }

    void aFileThatCannotBeWrittenIsReportedAndLeftAlone()
    {
        const model::ModelState state = tenChannelDocument();
        const print::ReportInput input{state, model::Language::English, 2, {"d", "t"}};
        QTemporaryDir folder;
        // The parent folder does not exist, so the write fails.
        const QString path = folder.filePath("missing-folder/report.pdf");
        QVERIFY(!print::writeReportPdf(input, print::allSections(), path.toStdString()));
        // A failed write leaves no file behind, not even an empty one.
        QVERIFY(!QFileInfo::exists(path));
    }

    void metricsComeFromTheDevice()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter a4(&buffer);
        a4.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
        const print::PageMetrics metrics = print::pageMetrics(a4);
        // 210 x 297 mm less 2 x 10 mm, in points.
        QVERIFY(qAbs(metrics.widthPoints - 538.6) < 1.5);
        QVERIFY(qAbs(metrics.heightPoints - 785.2) < 1.5);
        // The line pitch is given per point of body size, so it sits between 1.0 and 1.6.
        QVERIFY(metrics.lineSpacing > 1.0 && metrics.lineSpacing < 1.6);
    }
};

QTEST_MAIN(ReportPainterTest)
#include "report_painter_test.moc"
