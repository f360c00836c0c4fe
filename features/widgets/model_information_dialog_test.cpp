// The model-information dialog offscreen: its two pick-only lists, the question only for another
// band, what a confirmed band sets and the new document it asks for, Cancel in the question and
// in the dialog, captions in both languages.

#include "features/widgets/model_information_dialog.h"

#include "testsupport/qt/scripted_prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace corvane;
using features::FrmModelInfo;

// Registers model::Language so the captions test can hold it in a data column.
Q_DECLARE_METATYPE(model::Language)

namespace {

// Opens a shown dialog over a default CurrentModel and a radio type with model code Z740E and band
// index 2. The new-document command only counts its calls.
struct OpenDialog
{
    explicit OpenDialog(testing::ScriptedPrompts& prompts, model::Language language = model::Language::English)
    {
        radioType.modelCode = "Z740E";
        radioType.bandIndex = 2;
        // The command captures this, so an OpenDialog must stay where it was built for the counter
        // to stay valid.
        dialog = std::make_unique<FrmModelInfo>(current, radioType, language, prompts, [this] { ++newDocuments; });
        dialog->show();
        // Exposure is awaited so mouse and key clicks reach the dialog; its result is not checked.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(dialog.get());
    }

    // The band is selected by its text, as a user's pick would leave it, without pressing OK.
    void chooseBand(const QString& band) const
    {
        QComboBox* list = dialog->bandList();
        list->setCurrentIndex(list->findText(band));
    }

    model::CurrentModel current; // ZT740-16, 400 - 480 MHz
    model::RadioTypeRecord radioType;
    int newDocuments = 0;
    std::unique_ptr<FrmModelInfo> dialog;
};

} // namespace

class ModelInformationDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void listsOfferTheModelAndTheThreeBands();
    void theBandInUseClosesWithoutQuestion();
    void anotherBandConfirmedStartsANewDocument();
    void cancelInTheQuestionChangesNothing();
    void cancelClosesWithoutChanges();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
};

void ModelInformationDialogTest::listsOfferTheModelAndTheThreeBands()
{
    testing::ScriptedPrompts prompts;
    OpenDialog open(prompts);
    QComboBox* models = open.dialog->modelList();
    QComboBox* bands = open.dialog->bandList();
    // One model item, three band items, and the current band preselected.
    QCOMPARE(models->count(), 1);
    QCOMPARE(models->currentText(), QStringLiteral("ZT740-16"));
    QCOMPARE(bands->count(), 3);
    QCOMPARE(bands->itemText(0), QStringLiteral("136 - 174 MHz"));
    QCOMPARE(bands->itemText(2), QStringLiteral("400 - 480 MHz"));
    QCOMPARE(bands->currentText(), QStringLiteral("400 - 480 MHz"));
    QVERIFY(!models->isEditable());
    QVERIFY(!bands->isEditable());
    // Enter in a list moves on.
    models->setFocus();
    // Return moves focus from the model list to the band list and leaves the dialog open, because
    // neither button is an auto-default.
    QTest::keyClick(models, Qt::Key_Return);
    QVERIFY(bands->hasFocus());
    QVERIFY(open.dialog->isVisible());
}

void ModelInformationDialogTest::theBandInUseClosesWithoutQuestion()
{
    testing::ScriptedPrompts prompts;
    OpenDialog open(prompts);
    const model::CurrentModel before = open.current;
    // OK with the band already in use closes the dialog with no question, no new document and no
    // change.
    QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
    QVERIFY(!open.dialog->isVisible());
    QVERIFY(prompts.shown().empty());
    QCOMPARE(open.newDocuments, 0);
    QVERIFY(open.current == before);
}

void ModelInformationDialogTest::anotherBandConfirmedStartsANewDocument()
{
    testing::ScriptedPrompts prompts;
    OpenDialog open(prompts);
    open.chooseBand(QStringLiteral("136 - 174 MHz"));
    // The scripted answer must match this question text; allAnswered then confirms it was actually
    // asked.
    prompts.expect("Frequency data will be cleared.", model::MessageAnswer::Ok);
    QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    const auto& question = prompts.shown().front();
    QCOMPARE(question.icon, model::MessageIcon::Exclamation);
    QCOMPARE(question.buttons, model::MessageButtons::OkCancel);
    QCOMPARE(question.title, std::string("Warning"));
    // The band text, its 136 and 174 MHz limits and band index 0 all follow the new choice, while
    // the model name and model code stay as they were.
    QCOMPARE(open.current.currentBand, std::string("136 - 174 MHz"));
    QCOMPARE(open.current.bandLowMHz, 136.0);
    QCOMPARE(open.current.bandHighMHz, 174.0);
    QCOMPARE(open.current.currentModelName, std::string("ZT740-16"));
    QCOMPARE(open.radioType.bandIndex, model::Integer(0));
    QCOMPARE(open.radioType.modelCode.value(), std::string("Z740E"));
    QCOMPARE(open.newDocuments, 1);
    QVERIFY(!open.dialog->isVisible());
}

void ModelInformationDialogTest::cancelInTheQuestionChangesNothing()
{
    testing::ScriptedPrompts prompts;
    OpenDialog open(prompts);
    const model::CurrentModel before = open.current;
    const model::RadioTypeRecord radioTypeBefore = open.radioType;
    open.chooseBand(QStringLiteral("200 - 260 MHz"));
    prompts.expect("Frequency data will be cleared.", model::MessageAnswer::Cancel);
    // Cancel in the question still closes the dialog, because OK always accepts, yet neither
    // record changes and no document starts.
    QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QVERIFY(open.current == before);
    QVERIFY(open.radioType == radioTypeBefore);
    QCOMPARE(open.newDocuments, 0);
    QVERIFY(!open.dialog->isVisible());
}

void ModelInformationDialogTest::cancelClosesWithoutChanges()
{
    testing::ScriptedPrompts prompts;
    OpenDialog open(prompts);
    const model::CurrentModel before = open.current;
    open.chooseBand(QStringLiteral("136 - 174 MHz"));
    // The Cancel button rejects the dialog without asking anything.
    QTest::mouseClick(open.dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(!open.dialog->isVisible());
    QCOMPARE(open.dialog->result(), int(QDialog::Rejected));
    QVERIFY(prompts.shown().empty());
    QVERIFY(open.current == before);
    QCOMPARE(open.newDocuments, 0);
}

void ModelInformationDialogTest::captionsFollowTheLanguage_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("questionTitle");
    QTest::newRow("English") << model::Language::English
                             << QStringList{"Model Information", "Model", "Frequency", "&OK", "&Cancel"}
                             << "Frequency data will be cleared." << "Warning";
    QTest::newRow("Chinese") << model::Language::Chinese
                             << QStringList{"机型信息", "机型", "频率", "确定(&O)", "取消(&C)"}
                             << "频率数据将被清除。" << "警告";
}

void ModelInformationDialogTest::captionsFollowTheLanguage()
{
    QFETCH(model::Language, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, question);
    QFETCH(QString, questionTitle);
    testing::ScriptedPrompts prompts;
    OpenDialog open(prompts, language);
    const FrmModelInfo& dialog = *open.dialog;
    QCOMPARE((QStringList{dialog.windowTitle(), dialog.modelCaption()->text(), dialog.bandCaption()->text(),
                          dialog.okButton()->text(), dialog.cancelButton()->text()}),
             texts);
    QCOMPARE(dialog.modelCaption()->buddy(), dialog.modelList());
    QCOMPARE(dialog.bandCaption()->buddy(), dialog.bandList());
    // Another band is chosen so that OK asks the question, whose text and title are then checked
    // in the chosen language.
    open.chooseBand(QStringLiteral("200 - 260 MHz"));
    prompts.expect(question.toStdString(), model::MessageAnswer::Cancel);
    QTest::mouseClick(open.dialog->okButton(), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(prompts.shown().front().title), questionTitle);
}

// QTEST_MAIN creates the application and runs the slots. The .moc include is needed because the
// Q_OBJECT class is defined here.
QTEST_MAIN(ModelInformationDialogTest)
#include "model_information_dialog_test.moc"
