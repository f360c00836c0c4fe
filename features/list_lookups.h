#pragma once
// The list look-ups every feature editor shares: which item a stored value selects, and which
// value a chosen text stores. The windows fill their drop-downs from the same lists and the
// printed report shows the same items, so screen and paper always agree. No Qt.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane::features {

// What a drop-down without a selection stores.
inline constexpr int kNoSelection = 255;

// Index of the item a stored `index` selects: the index itself when it lies in the list, else
// the first item (0). An empty list has no item: none.
inline std::optional<int> itemIndexOrFirst(std::span<const std::string> items, int index)
{
    if (items.empty())
        return std::nullopt;
    if (index < 0 || index >= static_cast<int>(items.size()))
        return 0;
    return index;
}

// The text of that item; empty for an empty list.
inline std::string itemAtOrFirst(std::span<const std::string> items, int index)
{
    const auto at = itemIndexOrFirst(items, index);
    return at ? items[static_cast<std::size_t>(*at)] : std::string{};
}

// Index of the first item whose text equals `text` exactly; none when no item does.
inline std::optional<int> itemIndexOf(std::span<const std::string> items, std::string_view text)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// The value a drop-down stores for its selection: the selected index, or kNoSelection when
// nothing is selected (Qt's -1).
constexpr int storedSelection(int selectedIndex)
{
    return selectedIndex < 0 ? kNoSelection : selectedIndex;
}

} // namespace corvane::features
