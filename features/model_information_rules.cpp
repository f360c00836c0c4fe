/*
 * Builds the dialog's two lists and decides by exact text comparison whether a choice differs.
 * Applying a choice writes the name and band into the current model first, then derives the radio
 * type and band limits from it.
 */
#include "features/model_information_rules.h"

#include "model/model_band.h"
#include "model/new_document.h"

namespace corvane::features::modelinfo {

std::vector<std::string> modelItems(const model::CurrentModel& current)
{
    return {current.currentModelName};
}

std::vector<std::string> bandItems()
{
    return {model::kBandTexts.begin(), model::kBandTexts.end()};
}

bool choiceDiffers(const model::CurrentModel& current, const ModelChoice& choice)
{
    return choice.modelName != current.currentModelName || choice.bandText != current.currentBand;
}

void applyModelChoice(const ModelChoice& choice, model::CurrentModel& current, model::RadioTypeRecord& radioType)
{
    current.currentModelName = choice.modelName;
    current.currentBand = choice.bandText;
    // Runs after both assignments so the refresh sees the chosen band.
    model::refreshRadioType(radioType, current);
    model::updateBandLimits(current);
}

} // namespace corvane::features::modelinfo
