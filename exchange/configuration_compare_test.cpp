/*
 * Tests how two configurations are compared and how each difference is named. Documents are built
 * fresh or at random from fixed seeds, and one field at a time is then changed. Each single change
 * must give exactly one difference with the expected key under File scope. Under Radio scope it
 * must give the same key, or nothing for fields only the file keeps. Other tests check that
 * bookkeeping fields, list order and equivalent value forms give no difference, and check the
 * difference texts in both languages. Further tests cover a written-and-read-back document against
 * its radio, and a document that does not pack.
 */
#include "exchange/configuration_compare.h"

#include "model/document_files.h"
#include "model/new_document.h"
#include "testsupport/random_document.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane::exchange {
namespace {

using model::ChannelRecord;
using model::Integer;
using model::Language;
using model::ModelState;

// A fixed date source, so that every document made by freshState gets the same date from
// newDocument and two fresh states compare equal.
const model::FixedDateSource kDate({2026, 1, 1});

ModelState freshState()
{
    // A state starts default-constructed and gets its document from newDocument, in English and
    // with the fixed date.
    ModelState state;
    model::newDocument(state, {kDate, Language::English, {}});
    // Refreshes the document's radio type from the state's current model once newDocument has
    // filled the rest.
    model::refreshRadioType(state.document.radioType, state.currentModel);
    return state;
}

// A fresh state with random values laid over it; AsEdited gives values as the editors would set
// them, while AsPacked is also used by the write round-trip test further down.
ModelState randomState(std::mt19937& rng, testing::DocumentValues values = testing::DocumentValues::AsEdited)
{
    ModelState state = freshState();
    testing::randomDocument(rng, state, values);
    return state;
}

// Test data goes in only from a side whose testModeOn is set, so a test-data difference shows only
// when both states are in test mode.
std::vector<Difference> fileDifferences(const ModelState& a, const ModelState& b, Language language = Language::English)
{
    return compareConfigurations({a.document, a.flags, a.testModeOn ? &a.testData : nullptr},
                                 {b.document, b.flags, b.testModeOn ? &b.testData : nullptr}, CompareScope::File,
                                 language);
}

// The keys alone, in the order the comparison gave them, so a whole result can be checked with one
// EXPECT_EQ.
std::vector<std::string> keysOf(const std::vector<Difference>& differences)
{
    std::vector<std::string> keys;
    for (const Difference& d : differences) {
        keys.push_back(d.key);
    }
    return keys;
}

// Always moves the value away from what it was, as long as a and b differ: with a = 4 and b = 5, a
// value of 4 becomes 5 and any other value, say 7, becomes 4.
void flip(Integer& value, int a, int b)
{
    value = static_cast<Integer>(value == a ? b : a);
}

template <std::size_t N>
void otherText(model::FixedText<N>& text, std::string_view a, std::string_view b)
{
    // The text counterpart of flip: text equal to a becomes b, any other text becomes a.
    text = text.value() == a ? b : a;
}

// channelAt takes a position in the channel list, so this is the first listed entry, whatever its
// channel number is.
ChannelRecord& firstChannel(ModelState& s)
{
    return model::channelAt(s.document, 1);
}

int firstNumber(const ModelState& s)
{
    return model::channelAt(s.document, 1).number;
}

// Builds the key a change to the first entry should give: with the first entry numbered 5, the
// field "rxFreq" gives "channel.5.rxFreq" and an empty field gives "channel.5".
std::string channelKey(const ModelState& s, std::string_view field)
{
    return "channel." + std::to_string(firstNumber(s)) + (field.empty() ? "" : "." + std::string(field));
}

// The lowest channel number from 1 to 16 that findChannel does not find in the list, or 0 when all
// sixteen are listed.
int freeChannel(const ModelState& s)
{
    for (int n = 1; n <= 16; ++n) {
        if (model::findChannel(s.document, n) == 0) {
            return n;
        }
    }
    return 0;
}

// One change of one field a configuration keeps, as the user would name it.
struct Change
{
    // Used only to label failures in SCOPED_TRACE.
    std::string name;
    std::function<std::string(ModelState&)> apply; // changes the state, returns the key expected
    bool fileOnly = false;                          // a radio's memory does not hold it
};

// Each entry changes exactly one field the user can set, so every entry must produce one
// difference and no more.
std::vector<Change> singleFieldChanges()
{
    // The key is built after the change is applied, from the first entry's number; the field is
    // copied into a std::string so the stored lambda does not hold on to the caller's view.
    auto channel = [](std::string_view field, std::function<void(ChannelRecord&)> change, bool fileOnly = false) {
        return Change{"channel " + std::string(field),
                      [field = std::string(field), change](ModelState& s) {
                          change(firstChannel(s));
                          return channelKey(s, field);
                      },
                      fileOnly};
    };
    // For settings outside the channel list the expected key is fixed and does not depend on the
    // state.
    auto setting = [](std::string name, std::string key, std::function<void(ModelState&)> change,
                      bool fileOnly = false) {
        return Change{name,
                      [key, change](ModelState& s) {
                          change(s);
                          return key;
                      },
                      fileOnly};
    };
    // Shorthands that let the option and DTMF lambdas below reach their settings blocks.
    auto o = [](ModelState& s) -> model::OptionalFeatures& { return s.document.settings.options; };
    auto d = [](ModelState& s) -> model::DtmfSettings& { return s.document.settings.dtmf; };
    // The value pairs flip between two settings of the field. For txFreq, "FFFFFFFF" is the value
    // the editors show as "(none)" (see the texts test). The last argument marks what only the
    // file keeps, which must not show against a radio.
    std::vector<Change> changes = {
        channel("rxFreq", [](ChannelRecord& c) { otherText(c.rxFreq, "43500000", "43612500"); }),
        channel("txFreq", [](ChannelRecord& c) { otherText(c.txFreq, "FFFFFFFF", "44000000"); }),
        channel("rxTone", [](ChannelRecord& c) { otherText(c.rxTone, "0105", "0106"); }),
        channel("txTone", [](ChannelRecord& c) { otherText(c.txTone, "0223", "0323"); }),
        channel("txPower", [](ChannelRecord& c) { flip(c.txPower, 0, 1); }),
        channel("spacing", [](ChannelRecord& c) { flip(c.spacing, 0, 1); }),
        channel("scanAdd", [](ChannelRecord& c) { flip(c.scanAdd, 0, 1); }),
        channel("busyLockout", [](ChannelRecord& c) { flip(c.busyLockout, 1, 2); }),
        channel("optSignal", [](ChannelRecord& c) { flip(c.optSignal, 0, 1); }),
        channel("spUnmute", [](ChannelRecord& c) { flip(c.spUnmute, 0, 2); }, true),
        channel("pttId", [](ChannelRecord& c) { flip(c.pttId, 1, 3); }),
        channel("autodialMemory", [](ChannelRecord& c) { flip(c.autodialMemory, 0, 7); }, true),
        channel("signalRelation", [](ChannelRecord& c) { flip(c.signalRelation, 0, 1); }),
        channel("call1", [](ChannelRecord& c) { flip(c.call1, 0, 16); }),
        channel("call2", [](ChannelRecord& c) { flip(c.call2, 3, 4); }),
        channel("reverse", [](ChannelRecord& c) { flip(c.reverse, 0, 1); }),
        channel("talkAround", [](ChannelRecord& c) { flip(c.talkAround, 0, 1); }),
        Change{"channel added",
               [](ModelState& s) {
                   // With all sixteen numbers listed there is nothing to add; the returned
                   // sentinel tells the test to skip this round for this change.
                   const int n = freeChannel(s);
                   if (n == 0) {
                       return std::string("all sixteen listed");
                   }
                   model::appendChannelEntry(s.document, static_cast<Integer>(n), "43000000", "43000000");
                   return "channel." + std::to_string(n);
               }},
        Change{"channel removed",
               [](ModelState& s) {
                   // The key is taken before the overwrite, since afterwards the first position
                   // holds the last entry's number.
                   const std::string key = channelKey(s, "");
                   const int last = s.document.channelCount;
                   // Removes the first entry by moving the last one into its place and shortening
                   // the list by one. With a single entry it copies onto itself and the count
                   // drops to 0.
                   firstChannel(s) = model::channelAt(s.document, last);
                   s.document.channelCount = static_cast<Integer>(last - 1);
                   return key;
               }},
        setting("model code", "model.modelCode", [](ModelState& s) { s.document.radioType.modelCode = "Z740F"; }),
        setting("band", "model.bandIndex", [](ModelState& s) { flip(s.document.radioType.bandIndex, 0, 1); }),
        setting("TOT", "options.totTime", [o](ModelState& s) { flip(o(s).totTime, 4, 5); }),
        setting("TOT warning", "options.totWarning", [o](ModelState& s) { flip(o(s).totWarning, 5, 6); }),
        setting("squelch", "options.squelchLevel", [o](ModelState& s) { flip(o(s).squelchLevel, 4, 5); }),
        setting("mic sensitivity", "options.micSensitivity", [o](ModelState& s) { flip(o(s).micSensitivity, 0, 1); }, true),
        setting("voice prompt", "options.voicePrompt", [o](ModelState& s) { flip(o(s).voicePrompt, 1, 2); }),
        setting("battery save", "options.batterySave", [o](ModelState& s) { flip(o(s).batterySave, 1, 2); }),
        setting("beep", "options.beep", [o](ModelState& s) { flip(o(s).beep, 0, 1); }),
        setting("scrambler", "options.scramblerActivation", [o](ModelState& s) { flip(o(s).scramblerActivation, 0, 1); }, true),
        setting("scrambler backup", "options.scramblerBackup", [o](ModelState& s) { flip(o(s).scramblerBackup, 0, 1); }, true),
        setting("PTT ID type", "options.pttIdType", [o](ModelState& s) { flip(o(s).pttIdType, 0, 1); }, true),
        setting("PTT ID mode", "options.pttIdMode", [o](ModelState& s) { flip(o(s).pttIdMode, 0, 2); }, true),
        setting("PTT ID BOT", "options.pttIdBotCode", [o](ModelState& s) { otherText(o(s).pttIdBotCode, "12", "34"); }, true),
        setting("PTT ID EOT", "options.pttIdEotCode", [o](ModelState& s) { otherText(o(s).pttIdEotCode, "12", "34"); }, true),
        setting("VOX", "options.voxFunction", [o](ModelState& s) { flip(o(s).voxFunction, 0, 1); }),
        setting("VOX level", "options.voxLevel", [o](ModelState& s) { flip(o(s).voxLevel, 2, 3); }),
        setting("VOX delay", "options.voxDelay", [o](ModelState& s) { flip(o(s).voxDelay, 2, 3); }),
        setting("cancel", "options.cancelOperation", [o](ModelState& s) { flip(o(s).cancelOperation, 0, 1); }),
        setting("VOX tone", "options.voxProceedTone", [o](ModelState& s) { flip(o(s).voxProceedTone, 0, 1); }),
        setting("frequency show", "options.frequencyShow", [o](ModelState& s) { flip(o(s).frequencyShow, 0, 1); }),
        setting("clone", "options.cloneMode", [o](ModelState& s) { flip(o(s).cloneMode, 0, 1); }),
        setting("tail", "options.noSignalTailElim", [o](ModelState& s) { flip(o(s).noSignalTailElim, 1, 2); }),
        setting("tail type", "options.tailElimType", [o](ModelState& s) { flip(o(s).tailElimType, 1, 2); }),
        setting("call response", "options.callResponse", [o](ModelState& s) { flip(o(s).callResponse, 1, 2); }),
        setting("compander", "options.compander", [o](ModelState& s) { flip(o(s).compander, 0, 1); }),
        setting("noise reduction", "options.micNoiseReduction", [o](ModelState& s) { flip(o(s).micNoiseReduction, 0, 2); }),
        setting("reset allowed", "options.resetAllowed", [o](ModelState& s) { flip(o(s).resetAllowed, 0, 1); }, true),
        setting("alert", "options.alertEnabled", [](ModelState& s) { flip(s.flags.alertEnabled, 0, 1); }),
        setting("function", "options.functionEnabled", [](ModelState& s) { flip(s.flags.functionEnabled, 0, 1); }),
        setting("band extension", "options.bandExtension", [](ModelState& s) { flip(s.flags.bandExtension, 0, 1); }),
        setting("key PF1", "keys.PF1", [](ModelState& s) { flip(s.document.settings.keys[0], 2, 4); }),
        setting("key PF2", "keys.PF2", [](ModelState& s) { flip(s.document.settings.keys[1], 255, 4); }),
        setting("key PF1_1s", "keys.PF1_1s", [](ModelState& s) { flip(s.document.settings.keys[2], 0, 13); }),
        setting("key PF2_1s", "keys.PF2_1s", [](ModelState& s) { flip(s.document.settings.keys[3], 7, 15); }),
        setting("priority", "scan.priority", [](ModelState& s) { flip(s.document.settings.scan[0], 0, 1); }),
        setting("look back A", "scan.cboLookBackTimeA", [](ModelState& s) { flip(s.document.settings.scan[9], 1, 2); }),
        setting("look back B", "scan.cboLookBackTimeB", [](ModelState& s) { flip(s.document.settings.scan[10], 1, 2); }),
        setting("revert", "scan.revertChannel", [](ModelState& s) { flip(s.document.settings.scan[11], 1, 2); }),
        setting("dropout", "scan.cboDropoutDelayTime", [](ModelState& s) { flip(s.document.settings.scan[12], 1, 2); }),
        setting("dwell", "scan.cboTxDwellTime", [](ModelState& s) { flip(s.document.settings.scan[13], 1, 2); }),
        setting("DTMF speed", "dtmf.dtmfSpeed", [d](ModelState& s) { flip(d(s).dtmfSpeed, 1, 2); }),
        setting("first digit time", "dtmf.firstDigitTime", [d](ModelState& s) { flip(d(s).firstDigitTime, 1, 2); }),
        setting("first digit delay", "dtmf.firstDigitDelay", [d](ModelState& s) { flip(d(s).firstDigitDelay, 1, 2); }),
        setting("star hash", "dtmf.starHashTone", [d](ModelState& s) { flip(d(s).starHashTone, 1, 2); }),
        setting("D code", "dtmf.dCodeAssignment", [d](ModelState& s) { flip(d(s).dCodeAssignment, 1, 2); }),
        setting("side tone", "dtmf.sideTone", [d](ModelState& s) { flip(d(s).sideTone, 0, 1); }),
        setting("self ID", "dtmf.selfId", [d](ModelState& s) { otherText(d(s).selfId, "123", "456"); }),
        setting("group code", "dtmf.groupCode", [d](ModelState& s) { flip(d(s).groupCode, 1, 255); }),
        setting("reset timer", "dtmf.autoResetTimer", [d](ModelState& s) { flip(d(s).autoResetTimer, 1, 2); }),
        setting("call alert", "dtmf.callAlert", [d](ModelState& s) { flip(d(s).callAlert, 0, 2); }, true),
        setting("decoding response", "dtmf.decodingResponse", [d](ModelState& s) { flip(d(s).decodingResponse, 1, 2); }),
        setting("transpond", "dtmf.clearToTranspond", [d](ModelState& s) { flip(d(s).clearToTranspond, 0, 1); }, true),
        setting("inhibit code", "dtmf.inhibitCode", [d](ModelState& s) { otherText(d(s).inhibitCode, "1", "2"); }, true),
        setting("inhibit type", "dtmf.inhibitType", [d](ModelState& s) { flip(d(s).inhibitType, 0, 1); }, true),
        setting("DTMF PTT ID", "dtmf.dtmfPttId", [d](ModelState& s) { flip(d(s).dtmfPttId, 0, 3); }, true),
        setting("BOT", "dtmf.botCode", [d](ModelState& s) { otherText(d(s).botCode, "1A", "2B"); }),
        setting("EOT", "dtmf.eotCode", [d](ModelState& s) { otherText(d(s).eotCode, "1A", "2B"); }),
        setting("stun", "dtmf.stunCode", [d](ModelState& s) { otherText(d(s).stunCode, "1E", "2F"); }),
        setting("kill", "dtmf.killCode", [d](ModelState& s) { otherText(d(s).killCode, "1E", "2F"); }),
        setting("message 1", "message.1", [](ModelState& s) { otherText(s.document.settings.embeddedMessage1, "A", "B"); }),
        setting("message 2", "message.2", [](ModelState& s) { otherText(s.document.settings.embeddedMessage2, "A", "B"); }),
        setting("own fleet", "fleetSig.ownFleet", [](ModelState& s) { flip(s.document.settings.fleetSig.ownFleet, 1, 255); }, true),
        setting("own ID", "fleetSig.ownId", [](ModelState& s) { s.document.settings.fleetSig.ownId += 1; }, true),
        setting("baud", "fleetSig.fsBaudRate", [](ModelState& s) { flip(s.document.settings.fleetSig.fsBaudRate, 0, 1); }, true),
        setting("data delay", "fleetSig.dataTxDelay", [](ModelState& s) { s.document.settings.fleetSig.dataTxDelay += 1; }, true),
        setting("message timer", "fleetSig.messageModeTimer", [](ModelState& s) { s.document.settings.fleetSig.messageModeTimer += 1; }, true),
        setting("side tone", "fleetSig.pttIdSideTone", [](ModelState& s) { flip(s.document.settings.fleetSig.pttIdSideTone, 0, 1); }, true),
        setting("fleet list", "fleetList.3",
                [](ModelState& s) {
                    // Writes a new entry at the old count and then raises the count; the entry's
                    // leading 3 is the number the expected key fleetList.3 carries.
                    auto& set = s.document.settings;
                    set.fleetList[static_cast<std::size_t>(set.fleetListCount++)] = {3, 1, 1};
                },
                true),
        setting("spare list", "spareList.9",
                [](ModelState& s) {
                    // The same append for the spare list, with only the entry's number set to 9.
                    auto& set = s.document.settings;
                    set.spareList[static_cast<std::size_t>(set.spareListCount++)].number = 9;
                },
                true),
    };
    // scan[1] to scan[8] are the per-bank priority channels, named scan.priorityChannel.1 to .8;
    // scan[0] and scan[9] to scan[13] are the other scan settings listed above.
    for (int bank = 1; bank <= 8; ++bank) {
        changes.push_back(setting("priority channel " + std::to_string(bank), "scan.priorityChannel." + std::to_string(bank),
                                  [bank](ModelState& s) { flip(s.document.settings.scan[static_cast<std::size_t>(bank)], 3, 5); }));
    }
    // With no autodial memory, one numbered 4 with digits "12" is added; otherwise the first
    // memory's digits change. In either case the key carries the first memory's number.
    changes.push_back(Change{"autodial memory changed", [](ModelState& s) {
                                 auto& set = s.document.settings;
                                 if (set.dtmfMemoryCount == 0) {
                                     set.dtmfMemory[0] = {4, model::FixedText<16>("12")};
                                     set.dtmfMemoryCount = 1;
                                 } else {
                                     otherText(set.dtmfMemory[0].digits, "12", "34");
                                 }
                                 return "autodial." + std::to_string(set.dtmfMemory[0].number);
                             }});
    return changes;
}

// ---- the comparison ---------------------------------------------------------------------------------

TEST(ConfigurationCompare, AConfigurationEqualsItself)
{
    // Fixed seeds keep every random document the same from run to run.
    std::mt19937 rng(5150);
    for (int round = 0; round < 40; ++round) {
        const ModelState state = randomState(rng);
        EXPECT_TRUE(fileDifferences(state, state).empty());
        const ModelState copy = state;
        // The Radio scope is checked too, on a true copy and with Chinese names, with no test data
        // on either side.
        EXPECT_TRUE(compareConfigurations({state.document, state.flags}, {copy.document, copy.flags},
                                          CompareScope::Radio, Language::Chinese)
                        .empty());
    }
}

TEST(ConfigurationCompare, EverySingleFieldChangeIsOneNamedLine)
{
    std::mt19937 rng(90210);
    // The list is built once and every change is applied afresh to a copy of the same original.
    const std::vector<Change> changes = singleFieldChanges();
    for (int round = 0; round < 10; ++round) {
        // As a radio gives it back: FleetSig signalling, for one, does not survive a write.
        const ModelState original = *documentAsWritten(randomState(rng)).state;
        const ModelState radio = original;
        for (const Change& change : changes) {
            SCOPED_TRACE(change.name + " in round " + std::to_string(round));
            ModelState changed = original;
            // apply both changes the copy and returns the key it expects, so keys that depend on
            // the state (channel numbers) follow the random document.
            const std::string key = change.apply(changed);
            if (key == "all sixteen listed") {
                continue;
            }

            const std::vector<Difference> file = fileDifferences(original, changed);
            // Exactly one difference, and it carries the expected key: any extra or missing entry
            // fails here.
            EXPECT_EQ(keysOf(file), std::vector<std::string>{key});
            if (!file.empty()) {
                EXPECT_FALSE(file.front().subject.empty());
                // rfind with position 0 tests that the Chinese text begins with the subject, so
                // the subject leads every line.
                EXPECT_EQ(differenceText(file.front(), Language::Chinese).rfind(file.front().subject, 0), 0U);
            }

            // Against a radio that holds the original: what the write of the change would change.
            const RadioComparison withRadio = compareWithRadio(changed, radio, Language::English);
            // The original came through documentAsWritten, and each change keeps packable values,
            // so the changed document is expected to pack.
            ASSERT_FALSE(withRadio.problem);
            const std::vector<std::string> expected =
                change.fileOnly || key.starts_with("model.") ? std::vector<std::string>{} : std::vector<std::string>{key};
            EXPECT_EQ(keysOf(withRadio.differences), expected);
        }
    }
}

TEST(ConfigurationCompare, BookkeepingFieldsAndListOrderAreNoDifference)
{
    std::mt19937 rng(4);
    const ModelState original = randomState(rng);
    ModelState changed = original;
    // Every channel record, used or not, gets its bookkeeping fields altered; none of these may
    // count.
    for (ChannelRecord& c : changed.document.channels) {
        // txCleared is toggled between 0 and 1.
        c.txCleared = static_cast<Integer>(1 - c.txCleared);
        c.reserved36 = 36;
        c.reserved68 = 68;
        c.reserved72 = 72;
    }
    // Entries are matched by channel number, so swapping the first two positions is no difference.
    std::swap(changed.document.channels[0], changed.document.channels[1]);
    changed.document.channels[15].rxFreq = "99999999"; // past channelCount when fewer than 16
    // With all sixteen listed, entry 15 is in use and its new frequency would be a real
    // difference, so the check is made only below sixteen.
    if (changed.document.channelCount < 16) {
        EXPECT_TRUE(fileDifferences(original, changed).empty());
    }
    // 255 as set and 256 as a radio gives it back both mean no priority channel.
    ModelState unset = original;
    unset.document.settings.scan[4] = 255;
    ModelState readBack = original;
    readBack.document.settings.scan[4] = 256;
    // The same value at scan[4] in both forms must compare equal under the File scope too, not
    // only against a radio.
    EXPECT_TRUE(fileDifferences(unset, readBack).empty());
    // The same frequency written shorter is the same frequency.
    ModelState shorter = original;
    // "435225" and "43522500" read as the same frequency.
    firstChannel(shorter).rxFreq = "435225";
    ModelState longer = original;
    firstChannel(longer).rxFreq = "43522500";
    EXPECT_TRUE(fileDifferences(shorter, longer).empty());
}

TEST(ConfigurationCompare, TextsNameWhatTheEditorsShow)
{
    // Both sides start from one fresh state, so the only differences are the ones made below.
    ModelState a = freshState();
    model::appendChannelEntry(a.document, 5, "43500000", "43500000");
    model::appendChannelEntry(a.document, 6, "44000000", "FFFFFFFF");
    a.document.settings.keys[1] = 2;
    // Test mode on both sides, so the test data is compared and its difference closes the list.
    a.testModeOn = true;
    ModelState b = a;
    model::channelAt(b.document, 1).rxFreq = "43612500";
    model::channelAt(b.document, 1).rxTone = "829E"; // 67.0 typed as "67"
    model::channelAt(a.document, 1).rxTone = "0100"; // 67.0 of the list
    model::channelAt(b.document, 2).txFreq = "44100000";
    model::appendChannelEntry(b.document, 9, "43800000", "43800000");
    b.document.settings.keys[1] = 4;
    b.document.settings.options.squelchLevel = 7;
    // The one test-data byte changed; its caption and value words are the expected ones in the
    // last line of wants.
    b.testData[3] = 0x1A;

    struct Want
    {
        std::string english;
        std::string chinese;
    };
    // Listed in the comparison's order: channels by number (changes to 5 and 6, then the added 9),
    // options, keys, then what only the file keeps. The tone line shows one value in two codes,
    // which counts as a difference with both codes in brackets.
    const Want wants[] = {
        {"Channel 5: RX Frequency 435.00000 → 436.12500", "信道 5：接收频率 435.00000 → 436.12500"},
        {"Channel 5: CTCSS/DCS Decode 67.0 (0100) → 67.0 (829E)", "信道 5：CTCSS/DCS 解码 67.0 (0100) → 67.0 (829E)"},
        {"Channel 6: TX Frequency (none) → 441.00000", "信道 6：发射频率 （无） → 441.00000"},
        {"Channel 9 added", "信道 9 已添加"},
        {"Function Setup: Squelch Level 4 → 7", "功能设定：静噪等级 4 → 7"},
        {"Key PF2: Monitor → Scan", "按键 PF2：监听 → 扫描"},
        {"Test Data: VDV 0 → 1A", "测试数据：VDV 0 → 1A"},
    };
    // The same differences must come out in both languages, only worded differently.
    for (const Language language : {Language::English, Language::Chinese}) {
        std::vector<std::string> got;
        for (const Difference& d : fileDifferences(a, b, language)) {
            got.push_back(differenceText(d, language));
        }
        std::vector<std::string> want;
        for (const Want& w : wants) {
            want.push_back(language == Language::English ? w.english : w.chinese);
        }
        EXPECT_EQ(got, want);
    }
}

// ---- against the radio ------------------------------------------------------------------------------

TEST(ConfigurationCompare, ADocumentAgainstARadioItWasWrittenToIsEqual)
{
    std::mt19937 rng(1024);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Any value the radio takes, including those it gives back in another form.
        const ModelState state =
            randomState(rng, round % 2 == 0 ? testing::DocumentValues::AsPacked : testing::DocumentValues::AsEdited);
        // Packing must accept every random document here, including the AsPacked ones, so
        // written.state is there.
        const WrittenCopy written = documentAsWritten(state);
        ASSERT_TRUE(written.state);
        // The radio side is what a read of the written image gives, read into a fresh state under
        // a given model code and band code.
        ModelState radio = readFromImage(freshState(), written.state->radioImage, "Z740E", 2);
        // Reset Allowed is made to differ on purpose: the Radio scope does not compare it, so it
        // must not show.
        radio.document.settings.options.resetAllowed = static_cast<Integer>(1 - state.document.settings.options.resetAllowed);
        const RadioComparison comparison = compareWithRadio(state, radio, Language::English);
        EXPECT_FALSE(comparison.problem);
        // gtest streams the message only when the check fails, so front() is reached only when
        // there is a difference to show.
        EXPECT_TRUE(comparison.differences.empty()) << differenceText(comparison.differences.front(), Language::English);
    }
}

TEST(ConfigurationCompare, ADocumentThatDoesNotPackGivesItsProblem)
{
    ModelState state = freshState();
    // A receive frequency with a non-digit character, which packing refuses.
    model::appendChannelEntry(state.document, 3, "4350000A", "43500000");
    const RadioComparison comparison = compareWithRadio(state, freshState(), Language::English);
    ASSERT_TRUE(comparison.problem);
    // The problem names the field that failed to pack, and no differences come with it.
    EXPECT_EQ(comparison.problem->field, model::PackField::RxFrequency);
    EXPECT_TRUE(comparison.differences.empty());
}

} // namespace
} // namespace corvane::exchange
