// The model-information rules: when a choice counts as a change, and what a confirmed one sets.

#include "features/model_information_rules.h"

#include <gtest/gtest.h>

namespace corvane::features::modelinfo {
namespace {

TEST(ModelInformation, OnlyAnotherBandOrModelIsAChange)
{
    // A default-made current model offers only its own model name. Changing either text alone,
    // band or model, counts as a change.
    const model::CurrentModel current; // ZT740-16, 400 - 480 MHz
    EXPECT_EQ(modelItems(current), std::vector<std::string>{"ZT740-16"});
    EXPECT_EQ(bandItems(), (std::vector<std::string>{"136 - 174 MHz", "200 - 260 MHz", "400 - 480 MHz"}));
    EXPECT_FALSE(choiceDiffers(current, {"ZT740-16", "400 - 480 MHz"}));
    EXPECT_TRUE(choiceDiffers(current, {"ZT740-16", "136 - 174 MHz"}));
    EXPECT_TRUE(choiceDiffers(current, {"ZT740", "400 - 480 MHz"}));
}

// Each case starts from the 200 - 260 MHz state with a radio type of "Z740F" and band index 7, so
// every field checked must have been rewritten.
TEST(ModelInformation, AConfirmedBandSetsTheCurrentModelLimitsAndRadioType)
{
    const struct
    {
        const char* band;
        double low;
        double high;
        model::Integer code;
    } cases[] = {
        {"136 - 174 MHz", 136, 174, 0},
        {"200 - 260 MHz", 200, 260, 1},
        {"400 - 480 MHz", 400, 480, 2},
    };
    for (const auto& c : cases) {
        model::CurrentModel current;
        current.currentBand = "200 - 260 MHz";
        current.bandLowMHz = 200;
        current.bandHighMHz = 260;
        current.currentModelCode = "Z740E";
        model::RadioTypeRecord radioType{model::FixedText<5>("Z740F"), 7};
        applyModelChoice({"ZT740-16", c.band}, current, radioType);
        EXPECT_EQ(current.currentBand, c.band);
        EXPECT_EQ(current.bandLowMHz, c.low) << c.band;
        EXPECT_EQ(current.bandHighMHz, c.high) << c.band;
        EXPECT_EQ(current.currentModelName, "ZT740-16");
        // The band index follows the band's position (0, 1, 2). The model code comes from the
        // current model's code "Z740E", not from the chosen name or the old radio type.
        EXPECT_EQ(radioType.bandIndex, c.code);
        EXPECT_EQ(radioType.modelCode.value(), "Z740E");
    }
}

} // namespace
} // namespace corvane::features::modelinfo
