/*
 * Builds the key-function drop-down from kFunctionTable: offeredValues keeps the values of the
 * rows marked offered, in table order, and offeredNames names them in that same order, so item i
 * of the list stands for offeredValues()[i]. shownItem maps a stored value back to its item,
 * falling back to item 0, and shownFunctionName first replaces a choice that choiceAllowed rejects
 * with kNone.
 */
#include "features/key_assignment_rules.h"

namespace corvane::features::keys {

std::vector<int> offeredValues()
{
    std::vector<int> values;
    for (const KeyFunction& function : kFunctionTable) {
        if (function.offered)
            values.push_back(function.value);
    }
    return values;
}

std::vector<std::string> offeredNames(model::Language language)
{
    std::vector<std::string> names;
    for (int value : offeredValues())
        names.push_back(functionName(value, language));
    return names;
}

std::string functionName(int value, model::Language language)
{
    for (const KeyFunction& function : kFunctionTable) {
        // The first row with this value wins, so a duplicate value takes the earlier row's name.
        if (function.value == value)
            return std::string(model::pick(function.name, language));
    }
    return {};
}

std::optional<int> valueOfName(std::string_view name, model::Language language)
{
    for (const KeyFunction& function : kFunctionTable) {
        if (model::pick(function.name, language) == name)
            return function.value;
    }
    return std::nullopt;
}

int shownItem(int stored)
{
    const std::vector<int> offered = offeredValues();
    for (std::size_t i = 0; i < offered.size(); ++i) {
        if (offered[i] == stored)
            return static_cast<int>(i);
    }
    return 0;
}

void clearAlertKeys(std::array<model::Integer, model::kKeyCount>& keys, int alertEnabled)
{
    // A nonzero alertEnabled leaves every key as it is.
    if (alertEnabled != 0)
        return;
    for (model::Integer& key : keys) {
        if (key == kAlertKey)
            key = kNone;
    }
}

std::string shownFunctionName(int stored, int alertEnabled, model::Language language)
{
    const int value = choiceAllowed(stored, alertEnabled) ? stored : kNone;
    return offeredNames(language)[static_cast<std::size_t>(shownItem(value))];
}

} // namespace corvane::features::keys
