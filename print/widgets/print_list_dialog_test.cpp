// The print selection dialog offscreen: its check boxes and buttons in both languages, the
// warning with nothing ticked, a cancelled and a failed print leaving it open, a print to the
// printer's PDF file and "PDF..." closing it, the editor windows of the printed sections closed.

#include "print/widgets/print_list_dialog.h"

#include "testsupport/qt/pdf_text.h"
#include "testsupport/qt/scripted_files.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace corvane;
using print::FrmPrintList;
using print::Section;

namespace {

// The printer dialogs answered by the test: the print dialog "chooses" the printer's PDF file.
class AnsweredDialogs : public print::PrinterDialogs
{
public:
    // Counts each request and answers as a cancelled page set-up; the "&Set" test checks only that
    // the request was made once.
    bool pageSetup(QPrinter&, QWidget*) override
    {
        ++pageSetups;
        return false;
    }
    // With acceptPrint set, aims the printer at outputFile as a PDF so the pages the form prints
    // can be read back; with it cleared, answers like a cancelled print dialog and leaves the
    // printer untouched, so no file is written.
    bool choosePrinter(QPrinter& printer, QWidget*) override
    {
        ++printDialogs;
        if (!acceptPrint) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        return true;
    }
    // Instead of opening a window, paints the report straight into outputFile and returns, so the
    // preview test reads the same pages a print would produce.
    void preview(QPrinter& printer, QWidget*, const std::function<void(QPrinter*)>& paint) override
    {
        ++previews;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        paint(&printer);
    }

    // The counters tell each test which platform dialogs the form asked for and how often;
    // OpenDialog places outputFile in its temporary folder.
    bool acceptPrint = true;
    QString outputFile;
    int pageSetups = 0;
    int printDialogs = 0;
    int previews = 0;
};

// Fixture for one shown form. The service lambdas capture this, and the form is handed prompts,
// dialogs, files and printer; dialog is declared last, so it is destroyed before every member it
// refers to.
struct OpenDialog
{
    explicit OpenDialog(model::Language language = model::Language::English)
    {
        // A one-channel document; the print test expects the frequency text "43500000" to appear
        // on the first page as "435.00000 MHz".
        state.documentFileName = "/radios/site.dat";
        state.document.channelCount = 1;
        state.document.channels[0].number = 1;
        state.document.channels[0].rxFreq = "43500000";
        state.document.channels[0].txFreq = "43500000";
        state.document.channels[0].rxTone = "FFFF";
        state.document.channels[0].txTone = "FFFF";
        dialogs.outputFile = folder.filePath("printed.pdf");
        // reportInput reads state each time it is called, not once here, so edits to state before
        // a print reach the report; every closeSectionWindows call is appended to closed, so tests
        // see which sections were closed and how many times.
        dialog = std::make_unique<FrmPrintList>(print::PrintListServices{
            [this, language] { return print::ReportInput{state, language, 2, {"d", "t"}}; },
            [this](const print::SectionSet& sections) { closed.push_back(sections); }, prompts, dialogs, files,
            printer, language, QStringLiteral("/radios"), QStringLiteral("site.pdf")});
        dialog->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(dialog.get());
    }

    // A click toggles, so naming a section that is already ticked unticks it.
    void tick(std::initializer_list<Section> sections) const
    {
        for (Section section : sections) {
            QCheckBox* box = dialog->check(section);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); // on its box
        }
    }

    QTemporaryDir folder;
    model::ModelState state;
    testing::ScriptedPrompts prompts;
    AnsweredDialogs dialogs;
    testing::ScriptedFiles files;
    QPrinter printer;
    std::vector<print::SectionSet> closed;
    std::unique_ptr<FrmPrintList> dialog;
};

// Builds the expected SectionSet by each section's bit, whatever the order the sections are named
// in.
print::SectionSet setOf(std::initializer_list<Section> sections)
{
    print::SectionSet set;
    for (Section section : sections) {
        set.set(print::bit(section));
    }
    return set;
}

} // namespace

class PrintListDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void opensUntickedWithItsCaptions_data()
    {
        // The language travels as an int and is cast to model::Language in the test; each captions
        // list is indexed by a section's bit, not by its place in the table.
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("English") << 1
                                 << QStringList{"Channel Infomation", "Function Setup", "Key Setting",
                                                "Scan Information", "DTMF", "Embedded Message", "Local Message"}
                                 << QStringList{"Print List", "Select &All", "&Clear All", "&Set", "&OK", "&Cancel"};
        QTest::newRow("Chinese") << 2
                                 << QStringList{"信道信息", "功能设定", "键设置", "扫描信息", "DTMF", "嵌入信息",
                                                "本机信息"}
                                 << QStringList{"打印列表", "选择所有(&A)", "清除所有(&C)", "设置(&S)", "确定(&O)",
                                                "取消(&C)"};
    }

    void opensUntickedWithItsCaptions()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, buttons);
        OpenDialog open(static_cast<model::Language>(language));
        FrmPrintList& dialog = *open.dialog;
        for (const print::SectionRow& row : print::kSectionTable) {
            QCheckBox* box = dialog.check(row.section);
            QCOMPARE(box->text(), captions[static_cast<int>(print::bit(row.section))]);
            QVERIFY(!box->isChecked());
        }
        // Top to bottom in the table's order.
        for (std::size_t i = 1; i < print::kSectionTable.size(); ++i) {
            QVERIFY(dialog.check(print::kSectionTable[i - 1].section)->y() <
                    dialog.check(print::kSectionTable[i].section)->y());
        }
        QCOMPARE(dialog.windowTitle(), buttons[0]);
        QCOMPARE(dialog.selectAllButton()->text(), buttons[1]);
        QCOMPARE(dialog.clearAllButton()->text(), buttons[2]);
        QCOMPARE(dialog.setButton()->text(), buttons[3]);
        QCOMPARE(dialog.okButton()->text(), buttons[4]);
        QCOMPARE(dialog.cancelButton()->text(), buttons[5]);

        // Select All must tick exactly allSections(), and Clear All must then empty the set again.
        QTest::mouseClick(dialog.selectAllButton(), Qt::LeftButton);
        QCOMPARE(dialog.ticked(), print::allSections());
        QTest::mouseClick(dialog.clearAllButton(), Qt::LeftButton);
        QVERIFY(dialog.ticked().none());
        QTest::mouseClick(dialog.setButton(), Qt::LeftButton);
        QCOMPARE(open.dialogs.pageSetups, 1);
    }

    void nothingTickedWarnsAndStaysOpen()
    {
        OpenDialog open;
        open.prompts.expect("Please select printing items.");
        QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
        QVERIFY(open.prompts.allAnswered());
        QCOMPARE(open.prompts.shown().back().icon, model::MessageIcon::Exclamation);
        // With nothing ticked the form stops before asking for the print dialog, and result()
        // stays Rejected because it was never accepted.
        QCOMPARE(open.dialogs.printDialogs, 0);
        QVERIFY(open.dialog->isVisible());
        QCOMPARE(open.dialog->result(), int(QDialog::Rejected));
    }

    void cancelledPrintDialogPrintsNothingAndStaysOpen()
    {
        OpenDialog open;
        open.tick({Section::KeySetting});
        open.dialogs.acceptPrint = false;
        QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
        // The print dialog was asked for once but cancelled, and closed stays empty: editor
        // windows are closed only after a printer has been chosen.
        QCOMPARE(open.dialogs.printDialogs, 1);
        QVERIFY(open.closed.empty());
        QVERIFY(!QFileInfo::exists(open.dialogs.outputFile));
        QVERIFY(open.dialog->isVisible());
    }

    void printClosesTheSectionsWindowsPrintsInTableOrderAndCloses()
    {
        OpenDialog open;
        // Ticked in reverse table order; the report still puts Channels first.
        open.tick({Section::KeySetting, Section::Channels});
        QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
        // A single closeSectionWindows call carries both ticked sections together.
        QCOMPARE(open.closed.size(), std::size_t(1));
        QCOMPARE(open.closed[0], setOf({Section::Channels, Section::KeySetting}));
        const QStringList pages = testing::pdfPages(open.dialogs.outputFile);
        // One page per section here: the channel page shows the frequency as 435.00000 MHz, and
        // the key-setting page ends with page number 2.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("Channel Infomation") && pages[0].contains("435.00000 MHz"));
        QVERIFY(pages[1].contains("Key Setting") && testing::endsWithPageNumber(pages[1], 2));
        QVERIFY(!open.dialog->isVisible());
        QCOMPARE(open.dialog->result(), int(QDialog::Accepted));
    }

    void failedPrintStaysOpenWithoutMessage()
    {
        OpenDialog open;
        open.tick({Section::Dtmf});
        // A folder that does not exist, so the printer cannot write the file and the print fails.
        open.dialogs.outputFile = open.folder.filePath("no-such-folder/printed.pdf");
        QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
        QCOMPARE(open.dialogs.printDialogs, 1);
        // A failed print shows no prompt at all and leaves the form open for another try.
        QVERIFY(open.prompts.shown().empty());
        QVERIFY(open.dialog->isVisible());
    }

    void pdfWritesTheChosenFileAndCloses()
    {
        OpenDialog open;
        open.tick({Section::EmbeddedMessage});
        open.files.toSave = {QString()}; // cancelled
        QTest::mouseClick(open.dialog->pdfButton(), Qt::LeftButton);
        // Even a cancelled chooser was offered pdfFolder joined with pdfName and the PDF filter;
        // with no file chosen, no editor window is closed.
        QCOMPARE(open.files.presets.last(), QStringLiteral("/radios/site.pdf"));
        QCOMPARE(open.files.asked.back().filter, QStringLiteral("PDF File (*.pdf)"));
        QVERIFY(open.dialog->isVisible());
        QVERIFY(open.closed.empty());

        open.files.toSave = {open.folder.filePath("missing/report.pdf")};
        // An unwritable path gives a file-error prompt naming the full path after a CR LF line
        // break, and the form stays open.
        open.prompts.expect("file error.\r\ncannot write " + open.folder.filePath("missing/report.pdf").toStdString());
        QTest::mouseClick(open.dialog->pdfButton(), Qt::LeftButton);
        QVERIFY(open.prompts.allAnswered());
        QVERIFY(open.dialog->isVisible());

        open.files.toSave = {open.folder.filePath("report.pdf")};
        QTest::mouseClick(open.dialog->pdfButton(), Qt::LeftButton);
        // The third try writes one page for the one ticked section, closes that section's editor
        // window, and hides the form.
        const QStringList pages = testing::pdfPages(open.folder.filePath("report.pdf"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Embedded Message"));
        QCOMPARE(open.closed.back(), setOf({Section::EmbeddedMessage}));
        QVERIFY(!open.dialog->isVisible());
    }

    // The preview opens as large as a page reads well, but never larger than the screen leaves
    // room for: its title bar and buttons stay reachable.
    void previewFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        // Screens of differing sizes, a work area starting below a top panel, and one whose origin
        // lies off (0, 0) on a second screen.
        QTest::newRow("large screen") << QRect(0, 0, 1920, 1160);
        QTest::newRow("1280 x 1024 with a panel") << QRect(0, 0, 1280, 990);
        QTest::newRow("small laptop") << QRect(0, 24, 1366, 744);
        QTest::newRow("second screen") << QRect(1920, 0, 1024, 768);
    }

    void previewFitsTheScreen()
    {
        QFETCH(QRect, available);
        const QRect geometry = print::previewGeometry(available);
        QVERIFY(available.contains(geometry));
        // Room for the frame and title bar the window manager adds.
        QVERIFY(geometry.top() - available.top() >= 30);
        // For the small laptop, 1366 x 744, the width must reach min(900, 1092) = 900 and the
        // height min(1000, 595) = 595; the large screen needs a height of at least 928.
        QVERIFY(geometry.width() >= std::min(900, available.width() * 8 / 10));
        QVERIFY(geometry.height() >= std::min(1000, available.height() * 8 / 10));
    }

    void previewPaintsTheSameReportAndStaysOpen()
    {
        OpenDialog open;
        open.tick({Section::ScanInformation, Section::LocalMessage});
        // The preview paints through the answered dialog into outputFile, so its pages can be
        // compared with a print's.
        QTest::mouseClick(open.dialog->previewButton(), Qt::LeftButton);
        QCOMPARE(open.dialogs.previews, 1);
        const QStringList pages = testing::pdfPages(open.dialogs.outputFile);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("Scan Information"));
        // The local-message section's page is recognised by the "Area Code" text it carries.
        QVERIFY(pages[1].contains("Area Code"));
        // Unlike a print, a preview leaves the form open.
        QVERIFY(open.dialog->isVisible());
    }
};

QTEST_MAIN(PrintListDialogTest)
#include "print_list_dialog_test.moc"
