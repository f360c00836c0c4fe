#pragma once
// The differences of two configurations in a table: item, setting, the left side's value and the
// right side's, with a line above saying how many there are. It shows what the comparison core
// returns and changes nothing. Modal, resizable.

#include "exchange/configuration_compare.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace corvane::exchange {

struct CompareWindowTexts
{
    QString title;
    QString leftColumn;  // "Radio", or the compared file's name
    QString rightColumn; // "Document"
    QString note;        // a line under the count; empty for none
};

class CompareWindow : public QDialog
{
    Q_OBJECT

public:
    CompareWindow(const std::vector<Difference>& differences, const CompareWindowTexts& texts,
                  model::Language language, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* closeButton() const { return m_close; }

private:
    QTableWidget* m_table = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace corvane::exchange
