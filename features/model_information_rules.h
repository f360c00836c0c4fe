#pragma once
// The rules of the model-information dialog (FrmModelInfo): its lists, when a choice asks the
// "Frequency data will be cleared." question, and what a confirmed choice changes in the current
// model and the document's radio type. Free of Qt. Starting the new document for the chosen band
// is the main window's part.

#include "model/records.h"
#include "model/shared_texts.h"

#include <string>
#include <vector>

namespace corvane::features::modelinfo {

inline constexpr model::TextPair kTitle = model::texts::kModelInformationTitle;
inline constexpr model::TextPair kModelCaption = model::texts::kModelLabel;
inline constexpr model::TextPair kFrequencyCaption = model::texts::kFrequencyLabel;
inline constexpr model::TextPair kQuestion = model::texts::kFrequencyDataCleared;
inline constexpr model::TextPair kQuestionTitle = model::texts::kWarningTitle;
// The main window's "&Model Information" topic; the dialog has no Help button of its own.
inline constexpr int kHelpContext = 201;

struct ModelChoice
{
    std::string modelName;
    std::string bandText;
};

// "Model" offers the current model only; "Frequency" the three band texts.
std::vector<std::string> modelItems(const model::CurrentModel& current);
std::vector<std::string> bandItems();

// True when the choice differs from the current model or band: only then is the question asked
// and a new document made.
bool choiceDiffers(const model::CurrentModel& current, const ModelChoice& choice);

// A confirmed choice: the current model name and band take it, the radio type takes the current
// model code and the band's code, the band limits follow the band text.
void applyModelChoice(const ModelChoice& choice, model::CurrentModel& current, model::RadioTypeRecord& radioType);

} // namespace corvane::features::modelinfo
