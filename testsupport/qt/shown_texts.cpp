/*
 * Reads the item texts by index from 0 up to count(), so an empty drop-down gives an empty list.
 */
#include "testsupport/qt/shown_texts.h"

#include <QComboBox>

namespace corvane::testing {

QStringList comboItems(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->itemText(i);
    }
    return texts;
}

} // namespace corvane::testing
