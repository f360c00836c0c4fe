#pragma once
// What a control offers, read back as texts, for widget tests that check a window's lists.

#include <QStringList>

class QComboBox;

namespace corvane::testing {

// The items of a drop-down, in their order.
QStringList comboItems(const QComboBox* list);

} // namespace corvane::testing
