#pragma once
// Seeded random documents for round-trip tests. Two kinds of values:
//   AsPacked  every value inside the range the radio gives back (any eight-digit frequency, any
//             tone code): what packing and unpacking must carry byte for byte;
//   AsEdited  what the editors could have made for the document's band: frequencies inside the
//             band, tone codes the tone texts name, the file-only fields within their lists too.
// The same seed always gives the same document.

#include "model/model_state.h"

#include <random>
#include <string>
#include <string_view>

namespace corvane::testing {

enum class DocumentValues { AsPacked, AsEdited };

std::string randomText(std::mt19937& rng, std::string_view alphabet, std::size_t minLength, std::size_t maxLength);
int randomInt(std::mt19937& rng, int low, int high);

// Replaces the channels, the radio flags and every setting of `state`'s document by random
// values (the radio type and the current model stay).
void randomDocument(std::mt19937& rng, model::ModelState& state,
                    DocumentValues values = DocumentValues::AsPacked);

// A random tone code of the kind the tone texts name: off, a CTCSS or DCS list code (either
// polarity), or a non-list CTCSS tone of 50.0 to 260.0 Hz.
std::string randomEditedToneCode(std::mt19937& rng);

} // namespace corvane::testing
