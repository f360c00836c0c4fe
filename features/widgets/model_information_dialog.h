#pragma once
// The model-information dialog (FrmModelInfo): the current model and band in two pick-only
// drop-downs. OK with another band asks "Frequency data will be cleared." and, confirmed, sets
// the current model, the radio type and the band limits (features/model_information_rules.h) and
// has the main window start a new document for that band. Cancel, or Cancel in the question,
// changes nothing. The dialog is modal and closes after OK or Cancel.

#include "features/model_information_rules.h"
#include "model/prompts.h"
#include "model/records.h"
#include "model/text_pair.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane::features {

class FrmModelInfo : public QDialog
{
    Q_OBJECT

public:
    // Starts the new document for the model and band just set (the main window's LoadNewDoc).
    using NewDocumentCommand = std::function<void()>;

    FrmModelInfo(model::CurrentModel& current, model::RadioTypeRecord& radioType, model::Language language,
                 model::Prompts& prompts, NewDocumentCommand newDocument, QWidget* parent = nullptr);

    QComboBox* modelList() const { return m_model; }
    QComboBox* bandList() const { return m_band; }
    QLabel* modelCaption() const { return m_modelCaption; }
    QLabel* bandCaption() const { return m_bandCaption; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void confirm();

    model::CurrentModel& m_current;
    model::RadioTypeRecord& m_radioType;
    model::Language m_language;
    model::Prompts& m_prompts;
    NewDocumentCommand m_newDocument;
    QComboBox* m_model = nullptr;
    QComboBox* m_band = nullptr;
    QLabel* m_modelCaption = nullptr;
    QLabel* m_bandCaption = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace corvane::features
