/*
 * Tests the channel-plan CSV exchange: the record reader and writer, round trips of random
 * documents through both column sets, the report text for values not taken as given, files that
 * give no plan, and what applyImport does to the document and its views. Each test builds its
 * document with freshState, so documents made apart compare equal. Channels are compared through
 * listed and planned, which read a document and a plan the same way and drop the fields no window
 * shows. A plan's report is checked as the English or Chinese text reportLineText makes, so the
 * wording is part of what is tested.
 */
#include "exchange/channel_csv.h"

#include "channels/channel_views.h"
#include "exchange/csv_text.h"
#include "model/document_files.h"
#include "model/model_band.h"
#include "model/new_document.h"
#include "model/tone.h"
#include "testsupport/random_document.h"
#include "testsupport/recording_prompts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::exchange {
namespace {

using model::ChannelRecord;
using model::Language;

// A fixed date for every new document, so two documents built by separate freshState calls are
// equal; the round trip tests compare against one to show planning changed nothing.
const model::FixedDateSource kDate({2026, 1, 1});

// The band text is set before updateBandLimits and refreshRadioType so both derive from it, and
// the snapshot is taken last so documentChanged reads false until something is edited, as the
// apply test expects.
model::ModelState freshState(std::string_view band = model::kUhfBandText)
{
    model::ModelState state;
    model::newDocument(state, {kDate, Language::English, {}});
    state.currentModel.currentBand = std::string(band);
    model::updateBandLimits(state.currentModel);
    model::refreshRadioType(state.document.radioType, state.currentModel);
    model::takeSnapshot(state);
    return state;
}

// The channel as the user sees it: the bookkeeping fields no window shows are left out.
ChannelRecord userFields(ChannelRecord c)
{
    // The record is taken by value, so zeroing the bookkeeping fields changes only this copy; both
    // sides of each comparison go through here, so those fields can never make a round trip fail.
    c.txCleared = 0;
    c.reserved36 = c.reserved68 = c.reserved72 = 0;
    return c;
}

// Positions run from 1 to channelCount through channelAt, so the vector holds the list order and
// an empty list gives an empty vector.
std::vector<ChannelRecord> listed(const model::ConfigDocument& document)
{
    std::vector<ChannelRecord> out;
    for (int p = 1; p <= document.channelCount; ++p) {
        out.push_back(userFields(model::channelAt(document, p)));
    }
    return out;
}

// The plan's channels are put into a bare document so listed reads them exactly as it reads a real
// one, making planned(plan) and listed(document) directly comparable.
std::vector<ChannelRecord> planned(const ImportPlan& plan)
{
    model::ConfigDocument document;
    document.channelCount = plan.channelCount;
    document.channels = plan.channels;
    return listed(document);
}

// Turns every report line into its text in the given language, English by default, so whole
// reports compare as string vectors.
std::vector<std::string> lineTexts(const ImportPlan& plan, Language language = Language::English)
{
    std::vector<std::string> out;
    for (const ReportLine& line : plan.lines) {
        out.push_back(reportLineText(line, language));
    }
    return out;
}

// The Corvane header as the English captions in ChannelColumn order, eighteen columns ending in CR
// LF; the tests append data rows with eighteen fields below it.
const std::string kHeader =
    "Channel,RX Frequency,TX Frequency,CTCSS/DCS Decode,CTCSS/DCS Encode,TX Power,Channel Spacing,Scan Add,"
    "Busy Channel Lock-out,Option Signaling,SP Unmute,PTT ID,Autodial Memory,Signal Relation,Call 1,Call 2,"
    "Reverse,Talk Around\r\n";

// ---- the CSV text ---------------------------------------------------------------------------------

TEST(CsvText, ReadsQuotedFieldsLineEndsAndSkipsBlankRecords)
{
    // A BOM, a quoted comma, doubled quotes, a blank record, an all-empty record, a quoted LF, a
    // bare CR line end and a last record without a line end; the BOM and both empty records are
    // dropped, leaving three rows.
    const std::string text = "\xEF\xBB\xBF"
                             "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
                             "\r\n"
                             ",,\n"
                             "\"two\nlines\",x\r"
                             "last,\"\"";
    const CsvReadResult read = readCsv(text);
    ASSERT_FALSE(read.unterminatedQuoteRow);
    ASSERT_EQ(read.rows.size(), 3U);
    EXPECT_EQ(read.rows[0].number, 1U);
    EXPECT_EQ(read.rows[0].fields, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(read.rows[1].number, 4U); // two blank records counted, not returned
    EXPECT_EQ(read.rows[1].fields, (std::vector<std::string>{"two\nlines", "x"}));
    EXPECT_EQ(read.rows[2].fields, (std::vector<std::string>{"last", ""}));

    // The quote opens in record 2 and never closes, so record 2 is reported and only record 1
    // comes back as a row.
    const CsvReadResult open = readCsv("a,b\r\nc,\"d\r\ne,f\r\n");
    ASSERT_TRUE(open.unterminatedQuoteRow);
    EXPECT_EQ(*open.unterminatedQuoteRow, 2U);
    EXPECT_EQ(open.rows.size(), 1U);
}

TEST(CsvText, WrittenRecordsReadBackAsTheyWere)
{
    // Each field needs a different treatment when written: a comma, quotes, a CR LF inside, edge
    // spaces, nothing at all, and non-ASCII text.
    const std::vector<std::string> fields{"plain", "with,comma", "with \"quote\"", "two\r\nlines", " blank ", "", "信道"};
    const std::string text = csvRecord(fields) + csvRecord({"x"});
    EXPECT_EQ(csvRecord({"a", "b"}), "a,b\r\n");
    const CsvReadResult read = readCsv(text);
    ASSERT_EQ(read.rows.size(), 2U);
    EXPECT_EQ(read.rows[0].fields, fields);
}

// ---- round trips ----------------------------------------------------------------------------------

TEST(ChannelCsv, EveryChannelSettingComesBackFromTheCorvaneColumns)
{
    // A fixed seed makes each failing round repeatable; round % 3 walks the three band texts,
    // giving each band fifty rounds.
    std::mt19937 rng(22022);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        model::ModelState state = freshState(model::kBandTexts[static_cast<std::size_t>(round % 3)]);
        // The document holds only values the editors can make, which is what the Corvane columns
        // promise to give back.
        testing::randomDocument(rng, state, testing::DocumentValues::AsEdited);
        const std::string csv = exportChannels(state, CsvFormat::Corvane);

        // The target is a new document of the same band with the source's flags, so the rules that
        // plan the import see the same limits and settings as the document that was exported.
        model::ModelState target = freshState(state.currentModel.currentBand);
        target.flags = state.flags;
        const ImportPlan plan = planImport(target, csv);
        ASSERT_TRUE(plan.usable());
        EXPECT_EQ(plan.format, CsvFormat::Corvane);
        // The streamed message is built only when the check fails, so front() is read only when
        // there is a line to read.
        EXPECT_TRUE(plan.lines.empty()) << lineTexts(plan).front() << "\n" << csv;
        EXPECT_EQ(planned(plan), listed(state.document)) << csv;
        // Comparing the target with a new fresh document shows planImport left its state as it
        // was; this depends on the fixed date.
        EXPECT_TRUE(target.document == freshState(state.currentModel.currentBand).document) << "planning changed the document";
    }
}

TEST(ChannelCsv, ChineseHeaderAndValuesAreTakenLikeEnglishOnes)
{
    model::ModelState state = freshState();
    // Frequencies are given as the dialog writes them and stored as eight digits without the
    // point: 435.12500 becomes "43512500", 440.12500 becomes "44012500".
    const std::string english = kHeader + "3,435.12500,440.12500,D023N,67.5,Low,12.5K(Narrow),Del,Repeater,DTMF,"
                                          "CTCSS/DCS + Opt.Sig.,Both,4,Or,Off,16,On,Off\r\n";
    // The same row with the Chinese captions and value texts, column for column; both plans must
    // be equal and neither may report a line.
    const std::string chinese =
        "信道,接收频率,发射频率,CTCSS/DCS 解码,CTCSS/DCS 编码,发射功率,宽/窄带,扫描添加,遇忙锁定,可选信令,SP不静音,"
        "PTT ID,自动拨号存储器,信令关系,呼叫1,呼叫2,倒频,脱网\r\n"
        "3,435.12500,440.12500,D023N,67.5,低,12.5K(窄带),删除,Repeater,DTMF,CTCSS/DCS +可选信令,两个,4,或,关,16,开,关\r\n";
    const ImportPlan fromEnglish = planImport(state, english);
    const ImportPlan fromChinese = planImport(state, chinese);
    EXPECT_TRUE(fromEnglish.lines.empty()) << lineTexts(fromEnglish).front();
    EXPECT_TRUE(fromChinese.lines.empty()) << lineTexts(fromChinese).front();
    ASSERT_EQ(fromEnglish.channelCount, 1);
    EXPECT_EQ(planned(fromChinese), planned(fromEnglish));

    const ChannelRecord& c = fromEnglish.channels[0];
    EXPECT_EQ(c.number, 3);
    EXPECT_EQ(c.rxFreq.value(), "43512500");
    EXPECT_EQ(c.txFreq.value(), "44012500");
    EXPECT_EQ(c.rxTone.value(), "0201");
    EXPECT_EQ(c.txTone.value(), "82A3");
    EXPECT_EQ(c.txPower, 0);
    EXPECT_EQ(c.spacing, 0);
    EXPECT_EQ(c.scanAdd, 0);
    EXPECT_EQ(c.busyLockout, 2);
    EXPECT_EQ(c.optSignal, 1);
    EXPECT_EQ(c.spUnmute, 1);
    EXPECT_EQ(c.pttId, 3);
    EXPECT_EQ(c.autodialMemory, 3);
    EXPECT_EQ(c.signalRelation, 1);
    EXPECT_EQ(c.call1, 0);
    EXPECT_EQ(c.call2, 16);
    EXPECT_EQ(c.reverse, 1);
    EXPECT_EQ(c.talkAround, 0);
}

// The tone a code names, whichever code names it.
std::string toneMeaning(std::string_view code)
{
    // Tones are compared by the English name codeToTone gives, not by stored code, so a round trip
    // passes when the same tone returns in another code.
    return model::codeToTone(code, Language::English);
}

TEST(ChannelCsv, GenericColumnsKeepFrequenciesShiftsTonesModeAndSkip)
{
    // Only what the generic columns carry is checked: channel number, both frequencies, both tones
    // by meaning, spacing from Mode and scan add from Skip; other settings have no generic column.
    std::mt19937 rng(7401);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        model::ModelState state = freshState(model::kBandTexts[static_cast<std::size_t>(round % 3)]);
        testing::randomDocument(rng, state, testing::DocumentValues::AsEdited);
        const std::string csv = exportChannels(state, CsvFormat::Generic);

        model::ModelState target = freshState(state.currentModel.currentBand);
        target.flags = state.flags;
        const ImportPlan plan = planImport(target, csv);
        ASSERT_TRUE(plan.usable());
        EXPECT_EQ(plan.format, CsvFormat::Generic);
        // hasWarnings rather than an empty report, because the ignored-columns line is information
        // only and does not count as a warning.
        ASSERT_FALSE(plan.hasWarnings()) << lineTexts(plan).back() << "\n" << csv;
        ASSERT_EQ(plan.channelCount, state.document.channelCount);
        for (int p = 1; p <= plan.channelCount; ++p) {
            const ChannelRecord& want = model::channelAt(state.document, p);
            const ChannelRecord& got = plan.channels[static_cast<std::size_t>(p - 1)];
            SCOPED_TRACE(want.number);
            EXPECT_EQ(got.number, want.number);
            EXPECT_EQ(got.rxFreq, want.rxFreq);
            EXPECT_EQ(got.txFreq, want.txFreq);
            EXPECT_EQ(toneMeaning(got.rxTone.value()), toneMeaning(want.rxTone.value()));
            EXPECT_EQ(toneMeaning(got.txTone.value()), toneMeaning(want.txTone.value()));
            EXPECT_EQ(got.spacing, want.spacing);
            EXPECT_EQ(got.scanAdd, want.scanAdd);
        }
    }
}

TEST(ChannelCsv, GenericToneModesShiftsAndSplits)
{
    // Row 2 shifts down: 145.6 − 0.6 gives TX 145.0. Row 3 shifts up: 145.7 + 1.0 gives 146.7. On
    // row 4 split makes Offset the TX frequency, 160.0, and the polarity NR gives encode D023N and
    // decode D023I. On row 5 off leaves no transmit frequency. Cross DTCS->DTCS encodes 754 with
    // the first polarity letter R, so D754I, and decodes RxDtcsCode 131 with N.
    const std::string csv =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
        "Mode,TStep,Skip,Comment\r\n"
        "1,A,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,\r\n"
        "2,B,145.600000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,\r\n"
        "3,C,145.700000,+,1.000000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,FM,5.00,,\r\n"
        "4,D,145.800000,split,160.000000,DTCS,88.5,88.5,23,NR,023,Tone->Tone,FM,5.00,,\r\n"
        "5,E,145.900000,off,0.000000,Cross,88.5,88.5,754,RN,131,DTCS->DTCS,FM,5.00,,\r\n"
        "6,F,146.000000,,0.000000,Cross,71.9,88.5,023,NN,025,Tone->DTCS,FM,5.00,,\r\n"
        "7,G,146.100000,,0.000000,Cross,88.5,88.50,023,NN,023,->Tone,FM,5.00,,\r\n";
    // The band is 136–174 MHz, so every frequency here, the split's 160 MHz too, lies inside it
    // and nothing is clamped.
    const ImportPlan plan = planImport(freshState("136 - 174 MHz"), csv);
    ASSERT_TRUE(plan.usable());
    EXPECT_FALSE(plan.hasWarnings()) << lineTexts(plan).back();
    ASSERT_EQ(plan.channelCount, 7);
    struct Want
    {
        const char* rx;
        const char* tx;
        const char* decode;
        const char* encode;
        int spacing;
        int scanAdd;
    };
    // Mode and Skip in numbers: FM gives spacing 1 and NFM spacing 0; a Skip of S gives scan add 0
    // and an empty Skip gives 1. Tone->DTCS on row 6 encodes rToneFreq and decodes RxDtcsCode, and
    // ->Tone on row 7 encodes nothing and decodes cToneFreq.
    const Want wants[] = {
        {"14550000", "14550000", "None", "None", 1, 1},
        {"14560000", "14500000", "None", "100.0", 0, 0},
        {"14570000", "14670000", "123.0", "123.0", 1, 1},
        {"14580000", "16000000", "D023I", "D023N", 1, 1},
        {"14590000", "FFFFFFFF", "D131N", "D754I", 1, 1},
        {"14600000", "14600000", "D025N", "71.9", 1, 1},
        {"14610000", "14610000", "88.5", "None", 1, 1},
    };
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k + 1);
        const ChannelRecord& c = plan.channels[static_cast<std::size_t>(k)];
        EXPECT_EQ(c.number, k + 1);
        EXPECT_EQ(c.rxFreq.value(), wants[k].rx);
        EXPECT_EQ(c.txFreq.value(), wants[k].tx);
        EXPECT_EQ(toneMeaning(c.rxTone.value()), wants[k].decode);
        EXPECT_EQ(toneMeaning(c.txTone.value()), wants[k].encode);
        EXPECT_EQ(c.spacing, wants[k].spacing);
        EXPECT_EQ(c.scanAdd, wants[k].scanAdd);
    }
    // Name, TStep and Comment are the only generic columns in this file with no place in the
    // radio, so the report is that single information line.
    ASSERT_EQ(plan.lines.size(), 1U);
    EXPECT_EQ(lineTexts(plan)[0], "3 columns ignored (no place in the radio): Name, TStep, Comment");
}

// ---- what the report says ---------------------------------------------------------------------------

TEST(ChannelCsv, AHandMadeGenericFileReportsExactlyWhatWasNotTaken)
{
    // Seventeen rows for a radio of sixteen channels; channel k sits in file row k + 1 because the
    // header is row 1, and k % 10 gives the frequencies 441.125 to 449.125 and 440.125 MHz. Bank
    // is no generic column.
    std::string csv = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Skip,"
                      "Bank\r\n";
    for (int k = 1; k <= 17; ++k) {
        std::string frequency = "44" + std::to_string(k % 10) + ".125000";
        std::string tone = "Tone,88.5,88.5,023,NN";
        if (k == 4) {
            frequency = "530.000000"; // above the band
        }
        if (k == 9) {
            tone = "DTCS,88.5,88.5,024,NN"; // no such DCS code
        }
        csv += std::to_string(k) + "," + frequency + ",,0.000000," + tone + ",FM,,A\r\n";
    }
    model::ModelState state = freshState();
    // A channel the file does not give, so the equality at the end shows planning left a non-empty
    // document exactly as it was.
    model::appendChannelEntry(state.document, 2, "46000000", "46000000");
    const model::ModelState before = state;

    const ImportPlan plan = planImport(state, csv);
    ASSERT_TRUE(plan.usable());
    EXPECT_TRUE(plan.hasWarnings());
    EXPECT_EQ(plan.rowsRead, 17);
    EXPECT_EQ(plan.channelCount, 16);
    // The ignored-columns line comes first. Channel 4's 530 MHz is clamped to 520.00000 for
    // receive and 480.00000 for transmit, reported as one line. Channel 9's refused code keeps
    // both tones at None, and row 18 is refused once sixteen channels are given.
    EXPECT_EQ(lineTexts(plan), (std::vector<std::string>{
                                   "1 column ignored (no place in the radio): Bank",
                                   "Row 5, channel 4: Frequency 530.000000 is out of range; stored as RX Frequency "
                                   "520.00000, TX Frequency 480.00000.",
                                   "Row 10, channel 9: DtcsCode \"024\" is not a value the channel takes; kept "
                                   "CTCSS/DCS Decode None, CTCSS/DCS Encode None.",
                                   "Row 18: the radio holds 16 channels, all given above; the row is not imported.",
                               }));
    EXPECT_TRUE(state.document == before.document) << "a plan changes nothing";
}

TEST(ChannelCsv, ValuesTheChannelDoesNotTakeAreReportedWithWhatIsKept)
{
    struct Case
    {
        const char* row;
        const char* line;
    };
    // Each case is one row of eighteen fields under kHeader. A refused field keeps what a new
    // channel holds, as the kept texts show. Clamped values go to the limit: RX 300 to the band's
    // 400.00000, encode 300.0 to 254.1. Channel numbers outside 1..16, or no number at all, refuse
    // the row.
    const Case cases[] = {
        {"1,abc,,,,,,,,,,,,,,,,", "Row 2: RX Frequency \"abc\" is not a frequency; the row is not imported."},
        {"1,,,,,,,,,,,,,,,,,", "Row 2: no RX Frequency; the row is not imported."},
        {"17,435,,,,,,,,,,,,,,,,", "Row 2: Channel \"17\" is not a channel number from 1 to 16; the row is not imported."},
        {"x,435,,,,,,,,,,,,,,,,", "Row 2: Channel \"x\" is not a channel number from 1 to 16; the row is not imported."},
        {"1,435,xyz,,,,,,,,,,,,,,,",
         "Row 2, channel 1: TX Frequency \"xyz\" is not a value the channel takes; kept 435.00000."},
        {"1,435,,,,,,,,,,,,,,,,", ""},
        {"1,300,,,,,,,,,,,,,,,,", "Row 2, channel 1: RX Frequency 300 is out of range; stored as 400.00000."},
        {"1,435,,67.0x,,,,,,,,,,,,,,",
         "Row 2, channel 1: CTCSS/DCS Decode \"67.0x\" is not a value the channel takes; kept None."},
        {"1,435,,D999N,,,,,,,,,,,,,,",
         "Row 2, channel 1: CTCSS/DCS Decode \"D999N\" is not a value the channel takes; kept None."},
        {"1,435,,,300.0,,,,,,,,,,,,,", "Row 2, channel 1: CTCSS/DCS Encode 300.0 is out of range; stored as 254.1."},
        {"1,435,,,,Medium,,,,,,,,,,,,", "Row 2, channel 1: TX Power \"Medium\" is not a value the channel takes; kept High."},
        {"1,435,,,,,20K,,,,,,,,,,,",
         "Row 2, channel 1: Channel Spacing \"20K\" is not a value the channel takes; kept 25K(Wide)."},
        {"1,435,,,,,,Maybe,,,,,,,,,,", "Row 2, channel 1: Scan Add \"Maybe\" is not a value the channel takes; kept Add."},
        {"1,435,,,,,,,Option Signalling,,,,,,,,,",
         "Row 2, channel 1: Busy Channel Lock-out \"Option Signalling\" is not a value the channel takes; kept Off."},
        {"1,435,,,,,,,,Selcall,,,,,,,,",
         "Row 2, channel 1: Option Signaling \"Selcall\" is not a value the channel takes; kept None."},
        {"1,435,,,,,,,,,Loud,,,,,,,", "Row 2, channel 1: SP Unmute \"Loud\" is not a value the channel takes; kept Carrier."},
        {"1,435,,,,,,,,,,On,,,,,,", "Row 2, channel 1: PTT ID \"On\" is not a value the channel takes; kept Off."},
        {"1,435,,,,,,,,,,,9,,,,,", "Row 2, channel 1: Autodial Memory \"9\" is not a value the channel takes; kept 1."},
        {"1,435,,,,,,,,,,,,Xor,,,,", "Row 2, channel 1: Signal Relation \"Xor\" is not a value the channel takes; kept And."},
        {"1,435,,,,,,,,,,,,,17,,,", "Row 2, channel 1: Call 1 \"17\" is not a value the channel takes; kept Off."},
        {"1,435,,,,,,,,,,,,,,,Yes,", "Row 2, channel 1: Reverse \"Yes\" is not a value the channel takes; kept Off."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The header, the row and a CR LF together make a complete file for each case.
        const ImportPlan plan = planImport(freshState(), kHeader + c.row + "\r\n");
        ASSERT_TRUE(plan.usable());
        const std::vector<std::string> lines = lineTexts(plan);
        // An empty expected line means the row must be taken without any report.
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.line});
        }
    }
}

TEST(ChannelCsv, AChannelGivenTwiceKeepsItsFirstRow)
{
    // Channel 5 appears in rows 2 and 4; the first row wins, so only two channels are planned and
    // channel 5 keeps 435 MHz from row 2.
    const ImportPlan plan =
        planImport(freshState(), kHeader + "5,435,,,,,,,,,,,,,,,,\r\n6,436,,,,,,,,,,,,,,,,\r\n5,437,,,,,,,,,,,,,,,,\r\n");
    EXPECT_EQ(lineTexts(plan), std::vector<std::string>{
                                   "Row 4: channel 5 is given before, in row 2; the row is not imported."});
    ASSERT_EQ(plan.channelCount, 2);
    EXPECT_EQ(plan.channels[0].rxFreq.value(), "43500000");
    EXPECT_EQ(lineTexts(plan, Language::Chinese),
              std::vector<std::string>{"第 4 行：信道 5 已在第 2 行给出，该行未导入。"});
}

TEST(ChannelCsv, FilesThatGiveNoPlan)
{
    struct Case
    {
        std::string text;
        ImportFailure failure;
    };
    // No text at all; columns that name no frequency; a data row with no header above it; a header
    // alone; and a quote still open at the end. Each must leave the plan unusable with a failure
    // text in both languages.
    const Case cases[] = {
        {"", ImportFailure::NoHeader},
        {"Name,Comment\r\nx,y\r\n", ImportFailure::NoHeader},
        {"1,435.00000\r\n", ImportFailure::NoHeader},
        {kHeader, ImportFailure::NoChannelRows},
        {kHeader + "1,\"435\r\n", ImportFailure::UnterminatedQuote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportPlan plan = planImport(freshState(), c.text);
        EXPECT_FALSE(plan.usable());
        EXPECT_EQ(plan.failure, c.failure);
        EXPECT_FALSE(failureText(plan, Language::English).empty());
        EXPECT_FALSE(failureText(plan, Language::Chinese).empty());
    }
}

// ---- applying a plan ------------------------------------------------------------------------------

class ViewLog : public channels::ChannelObserver
{
public:
    // Both views report open, so applyImport must refresh both, and the log keeps the order of the
    // calls.
    bool channelGridOpen() const override { return true; }
    void showAllGridRows() override { calls.push_back("grid"); }
    bool channelDialogOpen() const override { return true; }
    void reloadChannelDialog() override { calls.push_back("dialog"); }
    std::vector<std::string> calls;
};

TEST(ChannelCsv, ApplyingReplacesTheChannelListAndRefreshesTheViews)
{
    model::ModelState state = freshState();
    // Channel 7 is the one the scan setting names, and the import drops it; the snapshot taken
    // after this setup makes documentChanged read false again before the import.
    model::appendChannelEntry(state.document, 7, "44000000", "44000000");
    state.document.settings.scan[1] = 7;
    model::takeSnapshot(state);
    testing::RecordingPrompts prompts;
    channels::ChannelClipboard clipboard;
    ViewLog views;
    Language language = Language::English;
    channels::ChannelContext context{state, language, prompts, clipboard, views};

    const ImportPlan plan = planImport(state, kHeader + "2,435,,,,,,,,,,,,,,,,\r\n9,436,,,,,,,,,,,,,,,,\r\n");
    // Planning alone must not mark the document changed.
    EXPECT_FALSE(model::documentChanged(state));
    applyImport(context, plan);

    ASSERT_EQ(state.document.channelCount, 2);
    EXPECT_EQ(model::channelAt(state.document, 1).number, 2);
    EXPECT_EQ(model::channelAt(state.document, 2).number, 9);
    // The scan entry that named the vanished channel 7 now names 9, the last listed channel.
    EXPECT_EQ(state.document.settings.scan[1], 9) << "channel 7 is gone: the last listed channel takes its place";
    // The grid is refreshed before the dialog reloads.
    EXPECT_EQ(views.calls, (std::vector<std::string>{"grid", "dialog"}));
    EXPECT_TRUE(model::documentChanged(state));

    // A plan without channels leaves the document alone.
    const model::ConfigDocument before = state.document;
    // "nothing,here" names no columns, so the plan fails with NoHeader and applying it must leave
    // the document exactly as it was.
    applyImport(context, planImport(state, "nothing,here\r\n"));
    EXPECT_TRUE(state.document == before);
}

} // namespace
} // namespace corvane::exchange
