#pragma once
// The import report: how many channels a CSV file gives, and one line for every value that was
// clamped, refused or ignored (exchange/channel_csv.h). The user imports the channels as reported
// or cancels; nothing changes before "Import". Modal. It only shows the plan: applying it is the
// caller's part.

#include "exchange/channel_csv.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane::exchange {

class ImportReportDialog : public QDialog
{
    Q_OBJECT

public:
    ImportReportDialog(const ImportPlan& plan, const QString& fileName, model::Language language,
                       QWidget* parent = nullptr);

    QListWidget* reportList() const { return m_list; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace corvane::exchange
