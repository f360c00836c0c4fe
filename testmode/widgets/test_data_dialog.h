#pragma once
// The Test Data dialog (FrmTestData) of the factory test mode: the test-data entries 0..13 in
// hexadecimal fields (rows 12 and 13 present but hidden), Load and Save of test-data files, OK
// and Cancel. It works on a private workingCopy of all 16 entries; only OK copies it into the
// run's testData. Every change of a field's text, typed or set, goes through normaliseTestField.
//
// Save offers the document's ".ted" name, lets the file dialog confirm an existing file and then
// replaces it whole; it never writes over the open document's data or flags file. Load and Save
// show nothing when a file cannot be read or written.

#include "model/model_state.h"
#include "model/prompts.h"
#include "model/text_pair.h"
#include "platform/widgets/file_chooser.h"
#include "testmode/test_data_fields.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::testmode {

struct TestDataDialogContext
{
    model::ModelState& model; // testData (taken by OK), the document's file name (Load, Save)
    model::Language language;
    platform::FileChooser& files;
    model::Prompts& prompts;
};

class FrmTestData : public QDialog
{
    Q_OBJECT

public:
    // Opening: captions for the language, workingCopy := testData, entries 0..13 shown.
    explicit FrmTestData(TestDataDialogContext context, QWidget* parent = nullptr);

    // Opens the dialog modally and runs it to its end.
    static void run(TestDataDialogContext context, QWidget* parent = nullptr);

    const model::TestDataTable& workingCopy() const { return m_workingCopy; }
    QLineEdit* field(std::size_t entry) const { return m_fields.at(entry); }
    QLabel* label(std::size_t entry) const { return m_labels.at(entry); }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    void loadCommand();
    void saveCommand();
    void okCommand();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWorkingCopy();
    void takeFields();
    void fieldChanged(std::size_t entry);
    void guarded(const char* label, const std::function<void()>& procedure);
    QString documentFolder() const;

    TestDataDialogContext m_context;
    model::TestDataTable m_workingCopy{};
    std::array<QLabel*, kTestFieldCount> m_labels{};
    std::array<QLineEdit*, kTestFieldCount> m_fields{};
    QPushButton* m_load;
    QPushButton* m_save;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace corvane::testmode
