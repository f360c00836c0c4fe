#pragma once
// What differs between two configurations, named as the user knows it: "Channel 5: RX Frequency
// 435.00000 → 436.12500", "Key PF2: Monitor → Scan", "Channel 9 added". Captions and value words
// are those of the editors (the channel dialog's, the feature windows' rules), so a difference
// reads like what the windows show. No Qt.
//
// Only what a configuration keeps for the user is compared: bookkeeping fields (inUse, txCleared,
// the reserved fields, list entries past their count) never make a difference. Two scopes:
//   File   everything the data file keeps (with its flags file, and its test-data file when both
//          sides carry one);
//   Radio  only what a radio's memory holds; the radio's own "Reset Allowed" is not compared,
//          since a write never changes it.
// compareWithRadio puts the document through packing and unpacking first, so a value the radio
// gives back in another form (an unset priority channel, a key byte above 15) is no difference.
// (The byte-exact check of a write against its read-back is link/write_check.h.)

#include "model/memory_image.h"
#include "model/model_state.h"
#include "model/text_pair.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::exchange {

enum class CompareScope { File, Radio };

// One side of a comparison.
struct Configuration
{
    const model::ConfigDocument& document;
    const model::RadioFlags& flags;
    const model::TestDataTable* testData = nullptr; // compared when both sides have one
};

struct Difference
{
    enum class Kind { Changed, Added, Removed };
    Kind kind = Kind::Changed;
    // A stable name for scripts, the same in every language: "channel.5.rxFreq", "channel.9",
    // "keys.PF2", "options.squelchLevel", "dtmf.selfId", "autodial.3", "message.1".
    std::string key;
    std::string subject; // "Channel 5", "Key PF2", "Function Setup", "Autodial Memory 3"
    std::string field;   // "RX Frequency", "Squelch Level"; empty where the subject says it all
    std::string before;  // as the editors show it; empty for an added entry
    std::string after;   // empty for a removed entry

    friend bool operator==(const Difference&, const Difference&) = default;
};

// The differences from `before` to `after`, in the order of the editors: model, channels by
// number, options, keys, scan, DTMF, autodial memories, messages, then what only the file keeps.
std::vector<Difference> compareConfigurations(const Configuration& before, const Configuration& after,
                                              CompareScope scope, model::Language language);

// "Channel 5: RX Frequency 435.00000 → 436.12500", "Channel 9 added".
std::string differenceText(const Difference& difference, model::Language language);

// ---- the radio's side ---------------------------------------------------------------------------

// What a read of `image` makes of it, for the document of `state`: a copy of `state` with the
// image unpacked as a read unpacks it (the identity's model code and band code become its radio
// type). `state` itself is not changed.
model::ModelState readFromImage(const model::ModelState& state, const model::RadioImage& image,
                                std::string_view modelCode, int bandCode);

// The document of `state` as a radio gives it back after a write: packed, then read. None, with
// the reason, when packing refuses the document (the write would refuse it too).
struct WrittenCopy
{
    std::optional<model::ModelState> state;
    std::optional<model::PackProblem> problem;
};
WrittenCopy documentAsWritten(const model::ModelState& state);

// What writing the document of `state` into a radio whose memory reads as `radio` would change:
// the radio's side before, the document after. A document that does not pack gives its problem.
struct RadioComparison
{
    std::vector<Difference> differences;
    std::optional<model::PackProblem> problem;
};
RadioComparison compareWithRadio(const model::ModelState& state, const model::ModelState& radio,
                                 model::Language language);

} // namespace corvane::exchange
