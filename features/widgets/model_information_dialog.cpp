/*
 * Builds the modal model-information dialog with two pick-only drop-downs and OK and Cancel
 * buttons. The constructor fills the lists from modelinfo::modelItems and modelinfo::bandItems
 * under runGuarded. OK runs confirm under runGuarded, then accept() runs in every case. confirm
 * asks its OK/Cancel question only when the picked model or band differs from the current one. If
 * the user confirms, it applies the choice to the current model and the radio type and then calls
 * the new-document command. Cancel rejects the dialog without touching either record.
 */
#include "features/widgets/model_information_dialog.h"

#include "platform/widgets/button_captions.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/focus_keys.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/ui_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::features {

namespace {

using platform::qtText;

// Wide enough for a band text or a model name with room to spare.
constexpr int kListCharacters = 18;

} // namespace

FrmModelInfo::FrmModelInfo(model::CurrentModel& current, model::RadioTypeRecord& radioType,
                           model::Language language, model::Prompts& prompts, NewDocumentCommand newDocument,
                           QWidget* parent)
    : QDialog(parent), m_current(current), m_radioType(radioType), m_language(language), m_prompts(prompts),
      m_newDocument(std::move(newDocument))
{
    setObjectName(QStringLiteral("FrmModelInfo"));
    setWindowTitle(qtText(modelinfo::kTitle, language));
    // The title-bar help button is removed; help comes from the context set by setHelpContext
    // instead.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    platform::setHelpContext(this, modelinfo::kHelpContext);

    m_modelCaption = new QLabel(qtText(modelinfo::kModelCaption, language), this);
    m_bandCaption = new QLabel(qtText(modelinfo::kFrequencyCaption, language), this);
    m_model = new QComboBox(this);
    m_band = new QComboBox(this);
    m_model->setObjectName(QStringLiteral("cboModel"));
    m_band->setObjectName(QStringLiteral("cboFrequency"));
    for (QComboBox* list : {m_model, m_band}) {
        list->setEditable(false); // pick only
        // The minimum width is the advance of 18 '0' characters in each list's own font, so it
        // grows with the font.
        list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(kListCharacters, QLatin1Char('0'))));
        // Return in a list moves the focus on instead of acting on the dialog; the test checks
        // that focus goes from the model list to the band list.
        platform::EnterMovesFocus::install(list);
    }
    // Each caption is made the buddy of the list beside it, which the caption test checks.
    m_modelCaption->setBuddy(m_model);
    m_bandCaption->setBuddy(m_band);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(m_modelCaption, 0, 0);
    grid->addWidget(m_model, 0, 1);
    grid->addWidget(m_bandCaption, 1, 0);
    grid->addWidget(m_band, 1, 1);

    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    platform::captionOkCancel(m_ok, m_cancel, language);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    // With autoDefault off, neither button becomes the dialog's default, so the Return handled by
    // EnterMovesFocus does not also press OK and close the dialog.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        platform::runGuarded("frmModelInfo_CommandOK_Click", [this] { confirm(); }, m_prompts);
        // runGuarded returns even after a failure inside confirm, so the dialog accepts after a
        // refused question, an unchanged choice or an applied one alike.
        accept(); // in every case the dialog then closes
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    platform::runGuarded("frmModelInfo_Form_Load", [this] {
        for (const std::string& name : modelinfo::modelItems(m_current)) {
            m_model->addItem(qtText(name));
        }
        // The model list is filled from m_current, and its first item is selected.
        m_model->setCurrentIndex(0);
        for (const std::string& band : modelinfo::bandItems()) {
            m_band->addItem(qtText(band));
        }
        // The band is selected by its text; if currentBand matches no item, findText yields -1 and
        // the list shows no selection.
        m_band->setCurrentIndex(m_band->findText(qtText(m_current.currentBand)));
    }, m_prompts);
}

void FrmModelInfo::confirm()
{
    const modelinfo::ModelChoice choice{m_model->currentText().toStdString(), m_band->currentText().toStdString()};
    // If the picked model and band match the current ones, no question is shown and nothing
    // changes.
    if (!modelinfo::choiceDiffers(m_current, choice)) {
        return;
    }
    const model::MessageAnswer answer =
        m_prompts.showMessage(std::string(model::pick(modelinfo::kQuestion, m_language)),
                              model::MessageButtons::OkCancel, model::MessageIcon::Exclamation,
                              std::string(model::pick(modelinfo::kQuestionTitle, m_language)));
    // Any answer other than OK leaves both records unchanged and starts no new document.
    if (answer != model::MessageAnswer::Ok) {
        return;
    }
    // The records are changed first, so the new document is started for the model and band just
    // set.
    modelinfo::applyModelChoice(choice, m_current, m_radioType);
    // An empty std::function is skipped here, because calling it would throw.
    if (m_newDocument) {
        m_newDocument();
    }
}

} // namespace corvane::features
