// The Test Data dialog offscreen: its texts and layout in both languages, the field rules as the
// user meets them (typing, the key filter, select-all, the Tab order), and what Load, Save, OK and
// Cancel do to the working copy, the run's test data and the files.

#include "testmode/widgets/test_data_dialog.h"

#include "model/companion_files.h"
#include "model/safe_file.h"
#include "platform/resource_paths.h"
#include "testsupport/qt/scripted_files.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

// This lets QTest data columns carry model::Language values.
Q_DECLARE_METATYPE(corvane::model::Language)

namespace {

// These entry numbers follow the label order checked in the layout test: VDV is row 3, SQL row 7
// and DTX row 8.
constexpr std::size_t kVdv = 3, kSql = 7, kDtx = 8;

// A document saved as <folder>/radio1.dat, its run's test data and the dialog's services.
struct Bench
{
    // The constructor writes a 2019-byte data file and a 6-byte NVD file beside it; the last test
    // checks that both keep these exact contents after a refused save.
    Bench()
    {
        dataFile = folder.filePath(QStringLiteral("radio1.dat"));
        model::writeFileAtomically(platform::toPath(dataFile), std::string(2019, 'D'));
        model::writeFileAtomically(platform::toPath(folder.filePath(QStringLiteral("radio1.NVD"))),
                                   std::string(6, 'F'));
        // The model sees a titled document in the temporary folder, so documentFolder resolves to
        // folder.path().
        state.documentFileName = platform::toPath(dataFile).string();
        state.isUntitled = false;
        state.testModeOn = true;
    }
    // The context holds references into this Bench, so the Bench must outlive any dialog made from
    // it.
    testmode::TestDataDialogContext context(model::Language language = model::Language::English)
    {
        return {state, language, files, prompts};
    }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // A table is serialised and written as a file that Load can read.
    static void writeTable(const QString& file, const model::TestDataTable& table)
    {
        model::writeFileAtomically(platform::toPath(file), model::serializeTestData(table));
    }

    QTemporaryDir folder;
    QString dataFile;
    model::ModelState state;
    testing::ScriptedFiles files;
    testing::ScriptedPrompts prompts;
};

// Only the fields' texts are returned; entries 14 and 15 are checked through workingCopy or the
// model.
QStringList fieldTexts(const testmode::FrmTestData& dialog)
{
    QStringList texts;
    for (std::size_t entry = 0; entry < testmode::kTestFieldCount; ++entry) {
        texts << dialog.field(entry)->text();
    }
    return texts;
}

// Gives the field the focus as a click would, then types: what the user sees happen.
void typeInto(QLineEdit* field, const QString& keys)
{
    field->setFocus();
    // The keys that follow replace the whole current text, such as the "0" shown at opening.
    field->selectAll();
    QTest::keyClicks(field, keys);
}

} // namespace

class TestDataDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void textsAndLayoutFollowTheLanguage_data();
    void textsAndLayoutFollowTheLanguage();
    void typingIsCorrectedOnEveryChange_data();
    void typingIsCorrectedOnEveryChange();
    void theKeyFilterAndTheFocus();
    void tabOrderIsTheFactorysOrder();
    void opensCorrectedAndOkStoresWhatIsShown();
    void cancelChangesNothing();
    void loadReplacesTypedEdits();
    void saveOffersTheTedNameAndReplacesTheFileWhole();
    void saveNeverOverwritesTheDocumentsOwnFiles();
};

// Each row gives the window title, the captions of Load, Save, OK and Cancel, and the file filter;
// the ampersand marks each caption's mnemonic.
void TestDataDialogTest::textsAndLayoutFollowTheLanguage_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::addColumn<QStringList>("captions"); // title, Load, Save, OK, Cancel
    QTest::addColumn<QString>("filter");
    QTest::newRow("English") << model::Language::English
                             << QStringList{"Test Data", "&Load", "&Save", "&OK", "&Cancel"}
                             << QStringLiteral("Test Data File (*.ted)");
    QTest::newRow("Chinese") << model::Language::Chinese
                             << QStringList{"测试数据", "加载(&L)", "保存(&S)", "确定(&O)", "取消(&C)"}
                             << QStringLiteral("测试数据文件 (*.ted)");
}

void TestDataDialogTest::textsAndLayoutFollowTheLanguage()
{
    QFETCH(model::Language, language);
    QFETCH(QStringList, captions);
    QFETCH(QString, filter);
    Bench bench;
    testmode::FrmTestData dialog(bench.context(language));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE((QStringList{dialog.windowTitle(), dialog.loadButton()->text(), dialog.saveButton()->text(),
                          dialog.okButton()->text(), dialog.cancelButton()->text()}),
             captions);

    // One column of labelled fields from "Freq" down; the rows of 12 and 13 are there but hidden.
    const QStringList labels{"Freq", "PowerH", "PowerL", "VDV", "CDV", "DDV", "SQH",
                             "SQL",  "DTX",    "DCX",    "DDX", "PGA GAIN", "GAIN TX", "VOICE GAIN TX"};
    for (std::size_t entry = 0; entry < testmode::kTestFieldCount; ++entry) {
        const QLabel* label = dialog.label(entry);
        const QLineEdit* field = dialog.field(entry);
        QCOMPARE(label->text(), labels[static_cast<int>(entry)]);
        QCOMPARE(label->buddy(), field);
        // Rows 12 and 13 are hidden, so their geometry is not checked below.
        QCOMPARE(field->isVisible(), entry < 12);
        QCOMPARE(label->isVisible(), entry < 12);
        if (entry >= 12) {
            continue;
        }
        // Each label lies left of its field on the same centre line, and each row lies below the
        // one before it.
        QVERIFY(label->geometry().right() < field->geometry().left());
        QCOMPARE(label->geometry().center().y(), field->geometry().center().y());
        if (entry > 0) {
            QVERIFY(field->geometry().top() > dialog.field(entry - 1)->geometry().bottom());
        }
    }
    // Load and Save to the right of the upper fields, OK and Cancel below all of them.
    const int fieldsRight = dialog.field(0)->geometry().right();
    QVERIFY(dialog.loadButton()->geometry().left() > fieldsRight);
    QVERIFY(dialog.saveButton()->geometry().top() > dialog.loadButton()->geometry().bottom());
    // Save ends above row 6, so both file buttons sit beside the upper fields.
    QVERIFY(dialog.saveButton()->geometry().bottom() < dialog.field(6)->geometry().top());
    QVERIFY(dialog.okButton()->geometry().top() > dialog.field(11)->geometry().bottom());
    QCOMPARE(dialog.cancelButton()->geometry().top(), dialog.okButton()->geometry().top());

    // The file dialogs carry the filter of the language.
    bench.files.toOpen = {QString()};
    bench.files.toSave = {QString()};
    dialog.loadCommand();
    dialog.saveCommand();
    QCOMPARE(bench.files.asked.size(), std::size_t(2));
    QCOMPARE(bench.files.asked[0].filter, filter);
    QCOMPARE(bench.files.asked[1].filter, filter);
}

void TestDataDialogTest::typingIsCorrectedOnEveryChange_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // Entry 1 tops out at FF, so "1FF" is corrected to "FF".
    QTest::newRow("one byte above FF") << 1 << "1FF" << "FF";
    QTest::newRow("VDV keeps 1FF") << int(kVdv) << "1FF" << "1FF";
    // VDV allows three digits up to 400, so "FFF" becomes "400".
    QTest::newRow("VDV above 400") << int(kVdv) << "FFF" << "400";
    // Each key is corrected at once: a fourth character counts only in "DTX".
    QTest::newRow("DTX takes a fourth digit") << int(kDtx) << "1000" << "400";
    QTest::newRow("VDV refuses a fourth digit") << int(kVdv) << "1000" << "100";
    QTest::newRow("lower case") << 0 << "a" << "A";
    // A leading zero is dropped: "0" followed by "a" gives "0A", which becomes "A".
    QTest::newRow("leading zero") << 0 << "0a" << "A";
    QTest::newRow("a fourth character is refused") << 0 << "1234" << "FF";
    // None of the keys is accepted, so the "0" shown at opening remains.
    QTest::newRow("not hexadecimal") << 0 << "xyz" << "0";
}

void TestDataDialogTest::typingIsCorrectedOnEveryChange()
{
    QFETCH(int, entry);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    Bench bench;
    testmode::FrmTestData dialog(bench.context());
    dialog.show();
    QLineEdit* field = dialog.field(static_cast<std::size_t>(entry));
    typeInto(field, keys);
    QCOMPARE(field->text(), shown);
}

void TestDataDialogTest::theKeyFilterAndTheFocus()
{
    Bench bench;
    testmode::FrmTestData dialog(bench.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = dialog.field(1);

    // Deleting the last digit shows "0"; paste and characters above 127 do not reach the field.
    typeInto(field, QStringLiteral("5"));
    // Backspace empties the field, and normalisation turns the empty text into "0".
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("0"));
    QApplication::clipboard()->setText(QStringLiteral("AB"));
    // Ctrl+V and a non-ASCII key are both tried, and the text must stay "0".
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QStringLiteral("信"), {});
    QCOMPARE(field->text(), QStringLiteral("0"));

    // Getting the focus selects the whole text, by Tab as by a click.
    typeInto(field, QStringLiteral("7E"));
    // Focus moves away first so the click is a real focus change; QTRY waits for the selectAll
    // that runs later.
    dialog.field(0)->setFocus();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, field->height() / 2));
    QTRY_COMPARE(field->selectedText(), QStringLiteral("7E"));

    // Enter moves on as Tab does, and does not close the dialog.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), dialog.field(2));
    QVERIFY(dialog.isVisible());
    QTRY_COMPARE(dialog.field(2)->selectedText(), QStringLiteral("0"));
}

void TestDataDialogTest::tabOrderIsTheFactorysOrder()
{
    Bench bench;
    testmode::FrmTestData dialog(bench.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The window is activated and field 0 is given focus before any Tab key is sent; QTRY waits
    // for the focus to arrive.
    dialog.activateWindow();
    dialog.field(0)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog.field(0));
    // Fields 12 and 13 are hidden and never receive focus, so after field 11 the chain wraps to
    // field 0.
    const std::vector<QWidget*> expected{
        dialog.field(0),     dialog.field(1),      dialog.field(2),    dialog.field(5),      dialog.field(6),
        dialog.field(7),     dialog.field(8),      dialog.field(9),    dialog.field(10),     dialog.field(3),
        dialog.field(4),     dialog.loadButton(),  dialog.saveButton(), dialog.okButton(),   dialog.cancelButton(),
        dialog.field(11),    dialog.field(0)};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // Tab goes to whichever widget holds focus, and a failing stop reports the object name it
        // reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected[i],
                 qPrintable(QStringLiteral("stop %1 is %2").arg(i).arg(QApplication::focusWidget()->objectName())));
    }
}

void TestDataDialogTest::opensCorrectedAndOkStoresWhatIsShown()
{
    Bench bench;
    // The values are out of range on purpose: 0x1FF in entry 1 shows FF, 0x1234 in VDV shows 400
    // and negatives show 0, while 777 and -3 sit in entries 14 and 15, which have no field.
    bench.state.testData = {0x80, 0x1FF, 0x3C, 0x1234, 0, 0, 0x50, -1, 0x40, 0, 0, 0x7F, 0x10, -2, 777, -3};
    testmode::FrmTestData dialog(bench.context());
    QCOMPARE(fieldTexts(dialog), (QStringList{"80", "FF", "3C", "400", "0", "0", "50", "0", "40", "0", "0", "7F",
                                              "10", "0"}));
    QCOMPARE(bench.state.testData[kSql], model::Integer(-1)); // opening changes nothing yet

    typeInto(dialog.field(0), QStringLiteral("12"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // After the click the dialog must have ended as Accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // What the fields showed, and entries 14 and 15 as they were.
    QCOMPARE(bench.state.testData, (model::TestDataTable{0x12, 0xFF, 0x3C, 0x400, 0, 0, 0x50, 0, 0x40, 0, 0, 0x7F,
                                                         0x10, 0, 777, -3}));
}

void TestDataDialogTest::cancelChangesNothing()
{
    Bench bench;
    // Two dialogs are tried, one ended by Cancel and one by close(), and neither may write
    // testData.
    bench.state.testData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const model::TestDataTable before = bench.state.testData;
    {
        testmode::FrmTestData dialog(bench.context());
        dialog.show();
        typeInto(dialog.field(0), QStringLiteral("AA"));
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    {
        testmode::FrmTestData dialog(bench.context());
        dialog.show();
        typeInto(dialog.field(0), QStringLiteral("BB"));
        dialog.close(); // the window's own close button
    }
    QCOMPARE(bench.state.testData, before);
}

void TestDataDialogTest::loadReplacesTypedEdits()
{
    Bench bench;
    // Entry 0 differs from the file so that the short-file load can show that the working copy,
    // not the file, fills the fields.
    bench.state.testData[0] = 0x11;
    const QString file = bench.path("bench.ted");
    Bench::writeTable(file, {0x21, 0x22, 0x23, 0x123, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E,
                             1414, 1515});
    const QString shortFile = bench.path("short.ted");
    // The file has 31 bytes, one fewer than a load needs.
    model::writeFileAtomically(platform::toPath(shortFile), std::string(31, '\x07'));

    testmode::FrmTestData dialog(bench.context());
    dialog.show();

    // A cancelled dialog changes nothing, not even what was typed.
    typeInto(dialog.field(1), QStringLiteral("99"));
    // An empty answer cancels the open chooser.
    bench.files.toOpen = {QString()};
    dialog.loadCommand();
    QCOMPARE(dialog.field(1)->text(), QStringLiteral("99"));
    // folders records the start folder that the dialog passed to the chooser.
    QCOMPARE(bench.files.folders.last(), bench.folder.path()); // the document's folder

    // A file shorter than 32 bytes loads nothing, but the fields show the working copy again.
    bench.files.toOpen = {shortFile};
    dialog.loadCommand();
    // After the failed load, field 1 shows the working copy's 0 again and field 0 shows its 0x11.
    QCOMPARE(dialog.field(1)->text(), QStringLiteral("0"));
    QCOMPARE(dialog.field(0)->text(), QStringLiteral("11"));

    typeInto(dialog.field(1), QStringLiteral("99"));
    bench.files.toOpen = {file};
    dialog.loadCommand();
    QCOMPARE(fieldTexts(dialog), (QStringList{"21", "22", "23", "123", "25", "26", "27", "28", "29", "2A", "2B",
                                              "2C", "2D", "2E"}));
    // Entry 14 has no field, so it is checked on the working copy.
    QCOMPARE(dialog.workingCopy()[14], model::Integer(1414));
    QCOMPARE(bench.state.testData[0], model::Integer(0x11)); // only OK takes it

    // Entries 14 and 15 came from the file; OK keeps them.
    dialog.okCommand();
    QCOMPARE(bench.state.testData[14], model::Integer(1414));
    QCOMPARE(bench.state.testData[15], model::Integer(1515));
    QCOMPARE(bench.state.testData[3], model::Integer(0x123));
    // None of the three loads brought up a message.
    QVERIFY(bench.prompts.shown().empty());
}

void TestDataDialogTest::saveOffersTheTedNameAndReplacesTheFileWhole()
{
    Bench bench;
    bench.state.testData = {0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1414, 1515};
    const QString other = bench.path("other.ted");
    // A 100-byte other.ted shows that Save replaces the whole file rather than only its first
    // bytes.
    model::writeFileAtomically(platform::toPath(other), std::string(100, 'x'));

    testmode::FrmTestData dialog(bench.context());
    dialog.show();
    // The text is typed but not confirmed with OK, and Save must still write it.
    typeInto(dialog.field(kDtx), QStringLiteral("3FF"));

    bench.files.toSave = {QString()};
    dialog.saveCommand();
    // The preset takes the document's name and folder with the extension ted.
    QCOMPARE(bench.files.presets.last(), bench.path("radio1.ted"));
    QCOMPARE(bench.files.asked.back().defaultSuffix, QStringLiteral("ted"));
    QVERIFY(!QFile::exists(bench.path("radio1.ted"))); // cancelled: nothing written

    bench.files.toSave = {other};
    dialog.saveCommand();
    // The file must hold the run's table with only DTX changed to what was typed.
    model::TestDataTable expected = bench.state.testData;
    expected[kDtx] = 0x3FF;
    QCOMPARE(model::readWholeFile(platform::toPath(other)), model::serializeTestData(expected));
    QCOMPARE(bench.state.testData[kDtx], model::Integer(0)); // Save does not change the run's table

    // An untitled document offers "new.ted" in the documents folder.
    bench.state.isUntitled = true;
    bench.state.documentFileName = "new.dat";
    bench.files.toSave = {QString()};
    dialog.saveCommand();
    QCOMPARE(QFileInfo(bench.files.presets.last()).fileName(), QStringLiteral("new.ted"));
    QVERIFY(QFileInfo(bench.files.presets.last()).isAbsolute());
    QVERIFY(bench.prompts.shown().empty());
}

void TestDataDialogTest::saveNeverOverwritesTheDocumentsOwnFiles()
{
    Bench bench;
    testmode::FrmTestData dialog(bench.context(model::Language::Chinese));
    dialog.show();
    // The data file and its NVD companion are each refused with the Chinese message, and expect
    // prepares the scripted prompt to answer it.
    for (const char* name : {"radio1.dat", "radio1.NVD"}) {
        bench.prompts.expect("这是当前文档的文件");
        bench.files.toSave = {bench.path(name)};
        dialog.saveCommand();
        QVERIFY(bench.prompts.allAnswered());
    }
    // Both files still hold exactly the bytes that Bench wrote.
    QCOMPARE(model::readWholeFile(platform::toPath(bench.dataFile)), std::string(2019, 'D'));
    QCOMPARE(model::readWholeFile(platform::toPath(bench.path("radio1.NVD"))), std::string(6, 'F'));
    QCOMPARE(bench.prompts.shown().back().icon, model::MessageIcon::Exclamation);
    QVERIFY(dialog.isVisible()); // the technician can choose another name
}

// QTEST_MAIN creates the QApplication and runs the private slots one after another.
QTEST_MAIN(TestDataDialogTest)
#include "test_data_dialog_test.moc"
