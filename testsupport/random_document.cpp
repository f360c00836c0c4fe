/*
 * Fills a model state with random values drawn from a caller's generator, so one seed gives the
 * same document again. randomDocument() appends up to 16 channels with distinct numbers and sets
 * every option byte and flag from a table of upper bounds. It then sets the keys, the scan bytes,
 * the DTMF settings, codes and memories, and the two embedded messages. Only the AsEdited mode
 * goes on to the fields after the early return; it also draws frequencies and tones from narrower
 * lists.
 */
#include "testsupport/random_document.h"

#include "model/frequency.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace corvane::testing {

namespace {

using model::ChannelRecord;
using model::Integer;

// The option bytes of the radio's memory with the highest value unpacking takes as it is, in
// address order (radio flags included).
struct OptionField
{
    // Gives the field's address within the state, so a single table can reach both the document's
    // options and the state's flags.
    Integer* (*field)(model::ModelState&);
    // Inclusive; the loop in randomDocument draws from 0 up to this value.
    int highestValid;
};

template <Integer model::OptionalFeatures::*Member>
Integer* option(model::ModelState& state)
{
    return &(state.document.settings.options.*Member);
}

// The radio flags belong to the model state, outside the document's settings.
template <Integer model::RadioFlags::*Member>
Integer* flag(model::ModelState& state)
{
    return &(state.flags.*Member);
}

using OF = model::OptionalFeatures;
using RF = model::RadioFlags;

// For example, totTime is drawn from 0 to 40, and noSignalTailElim from 0 to 255.
constexpr std::array kOptionFields = {
    OptionField{option<&OF::totTime>, 40},         OptionField{option<&OF::totWarning>, 10},
    OptionField{option<&OF::voicePrompt>, 3},      OptionField{option<&OF::callResponse>, 4},
    OptionField{option<&OF::squelchLevel>, 9},     OptionField{option<&OF::batterySave>, 3},
    OptionField{option<&OF::beep>, 1},             OptionField{option<&OF::cancelOperation>, 1},
    OptionField{option<&OF::frequencyShow>, 1},    OptionField{option<&OF::voxFunction>, 1},
    OptionField{option<&OF::voxLevel>, 9},         OptionField{option<&OF::voxDelay>, 27},
    OptionField{option<&OF::voxProceedTone>, 1},   OptionField{option<&OF::compander>, 1},
    OptionField{option<&OF::cloneMode>, 1},        OptionField{option<&OF::noSignalTailElim>, 255},
    OptionField{option<&OF::micNoiseReduction>, 2}, OptionField{flag<&RF::alertEnabled>, 1},
    OptionField{flag<&RF::functionEnabled>, 1},    OptionField{option<&OF::tailElimType>, 3},
    OptionField{option<&OF::resetAllowed>, 1},     OptionField{flag<&RF::bandExtension>, 1},
};

// The alphabet of the code texts and memory digits; selfId uses only the ten decimal digits.
constexpr std::string_view kDigits = "0123456789ABCDEF";

// Appends the channel, then looks its record up by the returned position, so the caller can fill
// in the remaining fields.
ChannelRecord& addChannel(model::ModelState& state, int number, std::string_view rx, std::string_view tx)
{
    const int position = model::appendChannelEntry(state.document, static_cast<Integer>(number), rx, tx);
    return model::channelAt(state.document, position);
}

// A frequency of the band in 10 Hz steps, as the stored text of eight digits.
std::string randomBandFrequency(std::mt19937& rng, double lowMHz, double highMHz)
{
    // In 10 Hz units: 400 MHz gives 40000000. A 66.5 MHz draw, 6650000, has seven digits and is
    // padded to "06650000"; a longer text is neither padded nor cut.
    const long low = std::lround(lowMHz * 100000);
    const long high = std::lround(highMHz * 100000);
    const long units = std::uniform_int_distribution<long>(low, high)(rng);
    std::string text = std::to_string(units);
    return std::string(8 - std::min<std::size_t>(8, text.size()), '0') + text;
}

} // namespace

// The length is drawn first, then each character on its own, evenly over the alphabet; it needs a
// non-empty alphabet and minLength no more than maxLength.
std::string randomText(std::mt19937& rng, std::string_view alphabet, std::size_t minLength, std::size_t maxLength)
{
    std::uniform_int_distribution<std::size_t> length(minLength, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(rng), ' ');
    for (char& c : text) {
        c = alphabet[pick(rng)];
    }
    return text;
}

// Inclusive at both ends: randomInt(rng, 0, 3) gives one of four values.
int randomInt(std::mt19937& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

std::string randomEditedToneCode(std::mt19937& rng)
{
    // Five cases, each as likely: off, or a code in one of four ranges; case 1 gives 0x0100 to
    // 0x0131.
    switch (randomInt(rng, 0, 4)) {
    case 0:
        return std::string(model::kToneOff);
    case 1:
        return model::toneCodeText(static_cast<std::uint16_t>(0x0100 + randomInt(rng, 0, 49)));
    case 2:
        return model::toneCodeText(static_cast<std::uint16_t>(0x0200 + randomInt(rng, 0, 115)));
    case 3:
        return model::toneCodeText(static_cast<std::uint16_t>(0x0300 + randomInt(rng, 0, 115)));
    default:
        // 0x8000 plus 500 to 2600, which is 0x81F4 to 0x8A28.
        return model::toneCodeText(static_cast<std::uint16_t>(0x8000 + randomInt(rng, 500, 2600)));
    }
}

void randomDocument(std::mt19937& rng, model::ModelState& state, DocumentValues values)
{
    const bool edited = values == DocumentValues::AsEdited;
    model::ConfigDocument& doc = state.document;
    // The limits of the state's current band; only the AsEdited mode uses them.
    const model::BandLimits limits = model::bandLimits(state.currentModel.currentBand, false);
    std::array<int, 16> numbers{};
    // The numbers 1 to 16 in random order, so the first `channels` of them are distinct channel
    // numbers.
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    // Channels are appended from a count of zero.
    doc.channelCount = 0;
    const int channels = randomInt(rng, 1, 16);
    for (int i = 0; i < channels; ++i) {
        std::string rx;
        std::string tx;
        if (edited) {
            // The band's transmit limit without the extension holds whatever the flags become.
            rx = randomBandFrequency(rng, limits.lowMHz, limits.rxHighMHz);
            // In one channel out of four the transmit text is FFFFFFFF instead of a band
            // frequency.
            tx = randomInt(rng, 0, 3) == 0 ? "FFFFFFFF" : randomBandFrequency(rng, limits.lowMHz, limits.txHighMHz);
        } else {
            // Packing refuses frequencies outside the band: inside 400 - 480 MHz, the band of a
            // fresh document, with or without the band extension.
            rx = model::formatInteger(randomInt(rng, 40000000, 47999999));
            tx = randomInt(rng, 0, 3) == 0 ? "FFFFFFFF" : model::formatInteger(randomInt(rng, 40000000, 47999999));
        }
        ChannelRecord& c = addChannel(state, numbers[static_cast<std::size_t>(i)], rx, tx);
        if (edited) {
            c.rxTone = randomEditedToneCode(rng);
            c.txTone = randomEditedToneCode(rng);
        } else {
            // Any 16-bit code, not just the ranges randomEditedToneCode() draws from.
            c.rxTone = model::toneCodeText(static_cast<std::uint16_t>(randomInt(rng, 0, 0xFFFF)));
            c.txTone = model::toneCodeText(static_cast<std::uint16_t>(randomInt(rng, 0, 0xFFFF)));
        }
        c.txPower = static_cast<Integer>(randomInt(rng, 0, 1));
        c.spacing = static_cast<Integer>(randomInt(rng, 0, 1));
        c.busyLockout = static_cast<Integer>(randomInt(rng, 0, 2));
        c.pttId = static_cast<Integer>(randomInt(rng, 0, 3));
        c.scanAdd = static_cast<Integer>(randomInt(rng, 0, 1));
        c.reverse = static_cast<Integer>(randomInt(rng, 0, 1));
        c.talkAround = static_cast<Integer>(randomInt(rng, 0, 1));
        c.optSignal = static_cast<Integer>(randomInt(rng, 0, 1));
        c.signalRelation = static_cast<Integer>(randomInt(rng, 0, 1));
        c.call1 = static_cast<Integer>(randomInt(rng, 0, 16));
        c.call2 = static_cast<Integer>(randomInt(rng, 0, 16));
        if (edited) {
            // Redraws optSignal over 0 to 2, replacing the 0 to 1 draw above.
            c.optSignal = static_cast<Integer>(randomInt(rng, 0, 2));
            c.spUnmute = static_cast<Integer>(randomInt(rng, 0, 2));
            c.autodialMemory = static_cast<Integer>(randomInt(rng, 0, 7));
        }
    }
    for (const OptionField& o : kOptionFields) {
        *o.field(state) = static_cast<Integer>(randomInt(rng, 0, o.highestValid));
    }
    model::RadioSettings& s = doc.settings;
    for (Integer& key : s.keys) {
        // A key is 255 with a chance of 1 in 17, and otherwise 0 to 15.
        key = static_cast<Integer>(randomInt(rng, 0, 16) == 16 ? 255 : randomInt(rng, 0, 15));
    }
    s.scan[0] = static_cast<Integer>(randomInt(rng, 0, 2));
    for (std::size_t g = 1; g <= 8; ++g) {
        // Scan entries 1 to 8 are 256 half the time, and otherwise 1 to 17; entries 9 to 13 below
        // take any byte.
        s.scan[g] = static_cast<Integer>(randomInt(rng, 0, 1) == 0 ? 256 : randomInt(rng, 1, 17));
    }
    for (std::size_t k = 9; k <= 13; ++k) {
        s.scan[k] = static_cast<Integer>(randomInt(rng, 0, 255));
    }
    model::DtmfSettings& d = s.dtmf;
    // Nine DTMF bytes, each drawn over the whole 0 to 255.
    for (Integer* byte : {&d.dtmfSpeed, &d.firstDigitDelay, &d.dCodeAssignment, &d.autoResetTimer, &d.sideTone,
                          &d.firstDigitTime, &d.starHashTone, &d.decodingResponse, &d.groupCode}) {
        *byte = static_cast<Integer>(randomInt(rng, 0, 255));
    }
    // Zero to sixteen digits, so any code may be empty.
    d.stunCode = randomText(rng, kDigits, 0, 16);
    d.killCode = randomText(rng, kDigits, 0, 16);
    d.botCode = randomText(rng, kDigits, 0, 16);
    d.eotCode = randomText(rng, kDigits, 0, 16);
    d.selfId = randomText(rng, "0123456789", 0, 10);
    // Shuffled again, so the DTMF memory numbers are distinct and independent of the channel
    // numbers.
    std::shuffle(numbers.begin(), numbers.end(), rng);
    s.dtmfMemoryCount = 0;
    const int memories = randomInt(rng, 0, 16);
    for (int i = 0; i < memories; ++i) {
        // Filled from index 0 up; with at most 16 memories the index stays within 0 to 15, and the
        // count ends at `memories`.
        model::DtmfMemoryEntry& entry = s.dtmfMemory[static_cast<std::size_t>(s.dtmfMemoryCount++)];
        entry.number = static_cast<Integer>(numbers[static_cast<std::size_t>(i)]);
        // The memory digits are never empty, unlike the codes above.
        entry.digits = randomText(rng, kDigits, 1, 16);
    }
    // Any code-page byte but 0xFF (the end) and NUL; no trailing blank (the trimmed value drops it).
    std::string alphabet;
    for (int b = 1; b < 0xFF; ++b) {
        alphabet.push_back(static_cast<char>(b));
    }
    for (model::FixedText<32>* line : {&s.embeddedMessage1, &s.embeddedMessage2}) {
        std::string text = randomText(rng, alphabet, 0, 32);
        // Trailing blanks are removed after the draw, so a line may end up shorter than drawn, or
        // empty.
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        *line = text;
    }
    // In the other mode the fields below keep whatever values the state already had.
    if (!edited) {
        return;
    }
    // The fields only the data file keeps, within their lists.
    model::OptionalFeatures& o = s.options;
    o.micSensitivity = static_cast<Integer>(randomInt(rng, 0, 1));
    o.scramblerActivation = static_cast<Integer>(randomInt(rng, 0, 1));
    o.scramblerBackup = static_cast<Integer>(randomInt(rng, 0, 1));
    o.pttIdType = static_cast<Integer>(randomInt(rng, 0, 1));
    o.pttIdMode = static_cast<Integer>(randomInt(rng, 0, 2));
    o.pttIdBotCode = randomText(rng, kDigits, 0, 16);
    o.pttIdEotCode = randomText(rng, kDigits, 0, 16);
    d.callAlert = static_cast<Integer>(randomInt(rng, 0, 2));
    d.clearToTranspond = static_cast<Integer>(randomInt(rng, 0, 1));
    d.inhibitCode = randomText(rng, kDigits, 0, 10);
    d.inhibitType = static_cast<Integer>(randomInt(rng, 0, 1));
    d.dtmfPttId = static_cast<Integer>(randomInt(rng, 0, 3));
}

} // namespace corvane::testing
