// corvane-cli print run as a dealer's script runs it, without a display: the PDF of a data file,
// its pages and text read back with pdftotext, both languages, the sections chosen, and the exit
// codes of bad command lines, a missing data file and an existing PDF. Every wait is bounded.

#include "model/document_files.h"
#include "model/new_document.h"
#include "testsupport/process/cli_sandbox.h"
#include "testsupport/qt/pdf_text.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QFile>
#include <QtTest>

using namespace corvane;

namespace {

using testing::ProcessResult;

// corvane-cli without a display: the command must not need one.
struct Sandbox : testing::CliSandbox
{
    // Removes every display and platform variable, so the child corvane-cli runs with no display
    // and no platform chosen for it.
    Sandbox()
    {
        environment().remove(QStringLiteral("DISPLAY"));
        environment().remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment().remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
};

// Ten channels created from 10 down to 1; channel 1 on 435.125 MHz with CTCSS 88.5 Hz and no TX.
bool saveTenChannelDocument(const QString& path)
{
    model::ModelState state;
    model::newDocument(state, {model::FixedDateSource({2026, 1, 1}), model::Language::English, {}});
    model::refreshRadioType(state.document.radioType, state.currentModel);
    // Appends the channels from 10 down to 1, giving channel 1 its own RX, TX and tone.
    for (int number = 10; number >= 1; --number) {
        // Builds the RX frequency from the channel number: channel 7 gives "4400"+"07"+"00" =
        // "44000700", and channel 2 gives "44000200", which the report must show as 440.00200 MHz.
        const std::string rx = number == 1 ? "43512500" : "4400" + QString::number(number).rightJustified(2, '0').toStdString() + "00";
        const int position = model::appendChannelEntry(state.document, static_cast<model::Integer>(number), rx,
                                                       number == 1 ? std::string(model::kNoFrequency) : rx);
        model::ChannelRecord& record = model::channelAt(state.document, position);
        // Only channel 1 gets an RX tone; all the other RX tones and every TX tone are "FFFF".
        record.rxTone = number == 1 ? "0108" : "FFFF";
        record.txTone = "FFFF";
    }
    // Fills the embedded message, which the Embedded Message page prints.
    state.document.settings.embeddedMessage1 = "DEALER COPY";
    model::takeSnapshot(state);
    testing::ScriptedPrompts prompts;
    return model::saveDocumentFile(state, path.toStdString(), prompts, model::Language::English);
}

} // namespace

class PrintCommandTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the expected heading of every page in order. The default sections give seven
    // pages, with two of them for channel information, and the local section is left out.
    void writesTheReportAsPdf_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("headings"); // one per page
        QTest::newRow("default sections") << QStringList{}
                                          << QStringList{"Channel Infomation", "Channel Infomation",
                                                         "Function Setup", "Key Setting", "Scan Information",
                                                         "DTMF", "Embedded Message"};
        // Chooses two sections with Chinese output, which gives three pages.
        QTest::newRow("chosen sections, Chinese")
            << QStringList{"--sections", "local,channels", "--lang", "zh"}
            << QStringList{"信道信息", "信道信息", "嵌入信息"};
        QTest::newRow("letter paper") << QStringList{"--sections", "message", "--paper", "letter"}
                                      << QStringList{"Embedded Message"};
    }

    void writesTheReportAsPdf()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, headings);
        Sandbox sandbox;
        const QString data = sandbox.file("fleet.dat");
        QVERIFY(saveTenChannelDocument(data));
        const QString pdf = sandbox.file("fleet.pdf");

        // The row's options come after the fixed arguments.
        const ProcessResult result = sandbox.run(QStringList{"print", data, "--pdf", pdf} + options);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList pages = testing::pdfPages(pdf);
        // The page count must match exactly, so an extra or a missing page fails the row.
        QCOMPARE(pages.size(), headings.size());
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages[i].contains(headings[i]), qPrintable(pages[i]));
            // Every page must end with its own 1-based page number.
            QVERIFY(testing::endsWithPageNumber(pages[i], i + 1));
            QVERIFY(pages[i].contains(data)); // the file name in the header
        }
        // Only the rows whose first page lists channels check channel 1's RX frequency and tone,
        // and channel 2's RX frequency.
        if (headings.first().contains("Channel") || headings.first().contains("信道")) {
            QVERIFY(pages[0].contains("435.12500 MHz"));
            QVERIFY(pages[0].contains("88.5"));
            QVERIFY(pages[0].contains("440.00200 MHz"));
        }
        // QStringList::contains matches whole elements, so only the row that passes "--lang zh"
        // runs these checks. The third page must also be Chinese.
        if (options.contains("zh")) {
            QVERIFY(pages[0].contains("Corvane 对讲机编程信息"));
            QVERIFY(pages[0].contains("接收频率"));
            QVERIFY(pages[2].contains("销售区号"));
        }
    }

    void refusesAndFailsWithTheirExitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // A leading "@" is replaced with a path inside the sandbox before the run.
        QTest::newRow("no file") << QStringList{"print", "--pdf", "@out.pdf"} << 2 << "one data file";
        QTest::newRow("no --pdf") << QStringList{"print", "@fleet.dat"} << 2 << "--pdf is required";
        QTest::newRow("unknown section")
            << QStringList{"print", "@fleet.dat", "--pdf", "@out.pdf", "--sections", "channels,radio"} << 2
            << "--sections takes";
        QTest::newRow("bad paper") << QStringList{"print", "@fleet.dat", "--pdf", "@out.pdf", "--paper", "a5"} << 2
                                   << "--paper takes";
        QTest::newRow("unknown option") << QStringList{"print", "@fleet.dat", "--pdf", "@out.pdf", "--json"} << 2
                                        << "json";
        // An empty expected message always matches, so this row checks only the exit code.
        QTest::newRow("missing data file") << QStringList{"print", "@absent.dat", "--pdf", "@out.pdf"} << 3 << "";
        QTest::newRow("pdf exists") << QStringList{"print", "@fleet.dat", "--pdf", "@existing.pdf"} << 3
                                    << "give --force";
        // The test never creates a "nowhere" folder, so the output's folder is missing.
        QTest::newRow("pdf folder missing")
            << QStringList{"print", "@fleet.dat", "--pdf", "@nowhere/out.pdf"} << 3 << "does not exist";
        // The write itself fails: "file error." names the file and the reason.
        QTest::newRow("pdf cannot be written")
            << QStringList{"print", "@fleet.dat", "--pdf", "@folder.pdf", "--force"} << 3
            << "file error. / cannot write @folder.pdf: ";
    }

    void refusesAndFailsWithTheirExitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Sandbox sandbox;
        QVERIFY(saveTenChannelDocument(sandbox.file("fleet.dat")));
        QFile existing(sandbox.file("existing.pdf"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("kept");
        existing.close();
        // Creates the directory that the "cannot be written" row aims at. Every row gets the same
        // setup.
        QVERIFY(QDir().mkpath(sandbox.file("folder.pdf")));
        for (QString& argument : arguments) {
            if (argument.startsWith('@')) {
                argument = sandbox.file(argument.mid(1));
            }
        }
        // The expected message contains the full path, so its placeholder is replaced in the same
        // way as the arguments.
        message.replace(QStringLiteral("@folder.pdf"), sandbox.file("folder.pdf"));
        const ProcessResult result = sandbox.run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // No row may leave out.pdf behind, and existing.pdf must still hold "kept", even in the
        // "pdf exists" row.
        QVERIFY(!QFile::exists(sandbox.file("out.pdf")));
        QFile kept(sandbox.file("existing.pdf"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    // With --force the old file is replaced. The one-page result, the keys section only, shows
    // that a real PDF now stands where "old" was.
    void forceReplacesAnExistingPdf()
    {
        Sandbox sandbox;
        const QString data = sandbox.file("fleet.dat");
        QVERIFY(saveTenChannelDocument(data));
        const QString pdf = sandbox.file("fleet.pdf");
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const ProcessResult result =
            sandbox.run({"print", data, "--pdf", pdf, "--sections", "keys", "--force"});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QCOMPARE(testing::pdfPages(pdf).size(), 1);
    }
};

QTEST_MAIN(PrintCommandTest)
#include "print_command_test.moc"
