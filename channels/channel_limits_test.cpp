// What the channel rules let an editor keep is exactly what packing sends to a radio: a
// frequency the rules would pull into the band is one packing refuses, and the other way round.

#include "channels/channel_rules.h"
#include "model/frequency.h"
#include "model/memory_image.h"
#include "model/new_document.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

namespace corvane::channels {
namespace {

TEST(ChannelLimits, PackingAcceptsWhatTheRulesKeep)
{
    const model::FixedDateSource dates({2026, 1, 1});
    for (const char* band : {"136 - 174 MHz", "200 - 260 MHz", "400 - 480 MHz"}) {
        for (const int extension : {0, 1}) {
            model::ModelState state;
            model::newDocument(state, {dates, model::Language::English, {}});
            state.currentModel.currentBand = band;
            state.flags.bandExtension = static_cast<model::Integer>(extension);
            for (const double mhz :
                 {0.0, 135.99999, 136.0, 150.0, 174.0, 174.00001, 199.99999, 200.0, 260.0, 260.00001,
                  399.99999, 400.0, 480.0, 480.00001, 500.0, 520.0, 520.00001, 999.99999}) {
                SCOPED_TRACE(std::string(band) + " extension " + std::to_string(extension) + " " +
                             model::formatDecimal(mhz, 3, 5));
                const std::string stored =
                    model::displayToFrequency(model::formatDecimal(mhz, 3, 5), state.currentModel);
                const model::BandLimits limits = model::bandLimits(band, extension == 1);
                EXPECT_EQ(ClampFrequency(state, mhz, FieldId::RxFreq) == mhz,
                          model::frequencyWithinLimits(stored, limits, false));
                EXPECT_EQ(ClampFrequency(state, mhz, FieldId::TxFreq) == mhz,
                          model::frequencyWithinLimits(stored, limits, true));
            }
        }
    }
}

} // namespace
} // namespace corvane::channels
