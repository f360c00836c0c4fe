/*
 * Builds the Test Data dialog and keeps a private copy of the run's test-data table between its
 * opening and OK. The constructor creates one labelled hexadecimal field per entry, fills every
 * field from the working copy, and connects each field's textChanged to fieldChanged so that any
 * text, typed or set, is normalised at once. Load replaces the working copy from a chosen file and
 * shows it again. Save and OK first read the fields back with takeFields, and only OK writes the
 * copy into the context's model. Each handler runs through guarded, which passes the work and the
 * context's prompts to platform::runGuarded.
 */
#include "testmode/widgets/test_data_dialog.h"

#include "model/companion_files.h"
#include "platform/resource_paths.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/text_field_filter.h"
#include "platform/widgets/ui_text.h"
#include "testmode/test_data_files.h"
#include "testmode/widgets/test_data_texts.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::testmode {

namespace {

using platform::qtText;

// Entries in the Tab order of the dialog; the buttons come after "CDV" (entry 4), and "PGA GAIN"
// (entry 11) is last. The hidden entries 12 and 13 follow, out of reach while hidden.
constexpr std::array<std::size_t, 10> kFieldsBeforeButtons = {0, 1, 2, 5, 6, 7, 8, 9, 10, 3};
constexpr std::size_t kCdv = 4;
constexpr std::size_t kPgaGain = 11;

// The localised label is followed by a fixed pattern, giving for English "Test Data File (*.ted)";
// Load and Save pass the same filter to the file chooser.
QString fileFilter(model::Language language)
{
    return qtText(texts::kFileLabel, language) + QStringLiteral(" (*.ted)");
}

} // namespace

FrmTestData::FrmTestData(TestDataDialogContext context, QWidget* parent)
    : QDialog(parent), m_context(context), m_load(new QPushButton(this)), m_save(new QPushButton(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    const model::Language language = m_context.language;
    setObjectName(QStringLiteral("FrmTestData"));
    setWindowTitle(qtText(texts::kTitle, language));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Every field has the same fixed width: five advances of "W" in the dialog font plus 12
    // pixels, whatever the entry's maxLength.
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12;
    // Hidden entries also get a row, so the grid row, the object-name suffix and the index into
    // m_fields and m_labels all equal the entry number.
    for (std::size_t entry = 0; entry < kTestFieldCount; ++entry) {
        const TestField& rule = kTestFields[entry];
        auto* label = new QLabel(qtText(rule.label), this);
        auto* field = new QLineEdit(this);
        const QString name = QStringLiteral("txtTestData%1").arg(entry);
        field->setObjectName(name);
        label->setObjectName(QStringLiteral("lblTestData%1").arg(entry));
        label->setBuddy(field);
        field->setAccessibleName(qtText(rule.label));
        field->setFixedWidth(fieldWidth);
        // Keys are limited to hexadecimal digits with letters folded as HexLetters, the length is
        // capped at the entry's maxLength, and Enter moves the focus; the tests show that paste
        // and non-ASCII keys never reach the field.
        platform::TextFieldFilter::install(
            field, {QString::fromLatin1(platform::fieldCharacters::kHexDigits), platform::LetterFold::HexLetters,
                    rule.maxLength, platform::EnterKey::MoveFocus});
        // The dialog watches each field's events so that eventFilter can select the text when the
        // field gets focus.
        field->installEventFilter(this);
        // entry is captured by value so each handler normalises its own field; the signal also
        // fires for setText, so showWorkingCopy and fieldChanged's own correction pass through
        // here too.
        connect(field, &QLineEdit::textChanged, this,
                [this, entry] { guarded("FrmTestData_txtTestData_Change", [&] { fieldChanged(entry); }); });
        const int row = static_cast<int>(entry);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        // Hidden rows keep their widgets, so entries 12 and 13 are still shown from the working
        // copy and read back into it.
        label->setVisible(!rule.hidden);
        field->setVisible(!rule.hidden);
        m_labels[entry] = label;
        m_fields[entry] = field;
    }

    m_load->setObjectName(QStringLiteral("cmdLoad"));
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_load->setText(qtText(texts::kLoad, language));
    m_save->setText(qtText(texts::kSave, language));
    platform::captionOkCancel(m_ok, m_cancel, language);
    // Because no button is auto-default, Return in a field is left to the filter's MoveFocus and
    // does not click OK; the tests check that the dialog stays open on Enter.
    for (QPushButton* button : {m_load, m_save, m_ok, m_cancel}) {
        button->setAutoDefault(false);
    }
    auto* fileButtons = new QVBoxLayout;
    fileButtons->addWidget(m_load);
    fileButtons->addWidget(m_save);
    fileButtons->addStretch(1);
    // Load and Save share column 2 across rows 0 to 3, aligned to the top, and the stretch below
    // keeps them together; column 3 absorbs any extra width.
    grid->addLayout(fileButtons, 0, 2, 4, 1, Qt::AlignTop);
    grid->setColumnMinimumWidth(2, 0);
    grid->setColumnStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    // SetFixedSize ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The Tab order as the factory knows it.
    std::vector<QWidget*> order;
    // The chain is the ten fields of kFieldsBeforeButtons, then CDV, the four buttons, PGA GAIN
    // and the hidden 12 and 13.
    for (const std::size_t entry : kFieldsBeforeButtons) {
        order.push_back(m_fields[entry]);
    }
    order.insert(order.end(), {m_fields[kCdv], m_load, m_save, m_ok, m_cancel, m_fields[kPgaGain],
                               m_fields[12], m_fields[13]});
    // Each call links a widget to the one after it, for example field 0 to field 1. Hidden widgets
    // are passed over when tabbing, so Tab from PGA GAIN wraps to field 0.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(m_load, &QPushButton::clicked, this, [this] { loadCommand(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveCommand(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { okCommand(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Filling the fields fires textChanged, so the fields show normalised text while m_workingCopy
    // keeps the model's values until takeFields runs.
    guarded("FrmTestData_Form_Load", [this] {
        m_workingCopy = m_context.model.testData;
        showWorkingCopy();
    });
    m_fields[0]->setFocus();
}

// The dialog lives on the stack, and exec blocks until OK, Cancel or close. Any accepted result is
// already in the model by then, because okCommand writes it.
void FrmTestData::run(TestDataDialogContext context, QWidget* parent)
{
    FrmTestData dialog(context, parent);
    dialog.exec();
}

void FrmTestData::showWorkingCopy()
{
    // Every field is overwritten, including text typed since the last show; entries beyond
    // kTestFieldCount have no field and live only in the working copy.
    for (std::size_t entry = 0; entry < kTestFieldCount; ++entry) {
        // Corrected before it is set: a field's length limit applies to typing only.
        m_fields[entry]->setText(qtText(shownTestField(entry, m_workingCopy[entry])));
    }
}

// Every field is read, hidden ones too, and takeTestFields writes the texts into m_workingCopy;
// the OK test shows that entries 14 and 15 keep their values.
void FrmTestData::takeFields()
{
    std::array<std::string, kTestFieldCount> texts;
    for (std::size_t entry = 0; entry < kTestFieldCount; ++entry) {
        texts[entry] = m_fields[entry]->text().toStdString();
    }
    takeTestFields(m_workingCopy, texts);
}

void FrmTestData::fieldChanged(std::size_t entry)
{
    QLineEdit* field = m_fields[entry];
    // Example: typing "1FF" into entry 1 gives the text "1FF", which is normalised to "FF".
    const QString corrected = qtText(normaliseTestField(entry, field->text().toStdString()));
    // The text is set only when it differs, which ends the recursion: the second textChanged finds
    // the text already normalised.
    if (corrected != field->text()) {
        field->setText(corrected); // changes the text again; the rule is stable then
    }
}

// For a titled document this is the folder of its file, otherwise the user's Documents location.
// Load starts the chooser here, and Save resolves a relative preset against it.
QString FrmTestData::documentFolder() const
{
    const model::ModelState& state = m_context.model;
    if (!state.isUntitled) {
        return QFileInfo(platform::toQString(std::filesystem::path(state.documentFileName))).absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void FrmTestData::loadCommand()
{
    guarded("FrmTestData_cmdLoad_Click", [this] {
        const model::Language language = m_context.language;
        const auto chosen = m_context.files.chooseFileToOpen(
            this, {qtText(texts::kLoadDialogTitle, language), fileFilter(language), {}}, documentFolder());
        // A cancelled chooser leaves both the fields and the working copy as they were, typed text
        // included.
        if (!chosen) {
            return;
        }
        // Missing, unreadable or shorter than 32 bytes: nothing is loaded, and nothing is said.
        model::loadTestDataFile(platform::toPath(*chosen), m_workingCopy);
        // The fields are shown again even when nothing was loaded, so text typed since the last
        // show is discarded.
        showWorkingCopy();
    });
}

void FrmTestData::saveCommand()
{
    guarded("FrmTestData_cmdSave_Click", [this] {
        const model::Language language = m_context.language;
        // The fields are taken first so that the file receives what is shown, not the values the
        // dialog opened with.
        takeFields();
        QString preset = platform::toQString(std::filesystem::path(testDataSavePreset(m_context.model)));
        // An untitled document gives a relative preset such as "new.ted", which is joined to
        // documentFolder so the chooser gets an absolute path.
        if (QFileInfo(preset).isRelative()) {
            preset = QDir(documentFolder()).filePath(preset);
        }
        const auto chosen = m_context.files.chooseFileToSave(
            this, {qtText(texts::kSaveDialogTitle, language), fileFilter(language), QStringLiteral("ted")}, preset);
        if (!chosen) {
            return;
        }
        // Only Refused brings up a message; any other outcome of the save shows nothing.
        if (saveTestDataAs(platform::toPath(*chosen), m_workingCopy, m_context.model) == TestDataSave::Refused) {
            m_context.prompts.showMessage(std::string(model::pick(texts::kDocumentFileRefused, language)),
                                          model::MessageButtons::Ok, model::MessageIcon::Exclamation);
        }
    });
}

void FrmTestData::okCommand()
{
    guarded("FrmTestData_cmdOK_Click", [this] {
        takeFields();
        // Only here does the working copy reach the model, and it is written whole, so entries 14
        // and 15 from a loaded file are kept too.
        m_context.model.testData = m_workingCopy;
        accept();
    });
}

bool FrmTestData::eventFilter(QObject* watched, QEvent* event)
{
    // This applies to every watched QLineEdit. The event is passed on unchanged, so the field
    // still receives its focus.
    if (event->type() == QEvent::FocusIn) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, field, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each label names the handler that runs under it and is passed on to runGuarded.
void FrmTestData::guarded(const char* label, const std::function<void()>& procedure)
{
    platform::runGuarded(label, procedure, m_context.prompts);
}

} // namespace corvane::testmode
