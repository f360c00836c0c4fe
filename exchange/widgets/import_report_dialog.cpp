/*
 * Builds the import report dialog in its constructor from an ImportPlan. It shows a summary line,
 * a list with one item per report line, a question, and Import and Cancel buttons. Import accepts
 * the dialog and Cancel rejects it. The caller reads the result of exec to decide whether to apply
 * the plan.
 */
#include "exchange/widgets/import_report_dialog.h"

#include "exchange/widgets/exchange_window_texts.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/ui_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane::exchange {

using platform::qtText;

ImportReportDialog::ImportReportDialog(const ImportPlan& plan, const QString& fileName, model::Language language,
                                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportReport"));
    setWindowTitle(qtText(windowtexts::kImportTitle, language) + QStringLiteral(" - ") + fileName);
    setModal(true);

    // The summary text is built by summaryText from the plan; this dialog only places it.
    auto* summary = new QLabel(qtText(summaryText(plan, language)), this);
    summary->setObjectName(QStringLiteral("lblSummary"));
    summary->setWordWrap(true);

    auto* caption = new QLabel(qtText(windowtexts::kReportCaption, language), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstReport"));
    // The list takes the caption's text as its accessible name.
    m_list->setAccessibleName(caption->text());
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    caption->setBuddy(m_list);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon information = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    // Warning lines get the style's warning icon and all other lines the information icon; the
    // tooltip repeats the text so a long line stays readable.
    for (const ReportLine& line : plan.lines) {
        auto* item = new QListWidgetItem(line.isWarning() ? warning : information, qtText(reportLineText(line, language)),
                                         m_list);
        item->setToolTip(item->text());
    }

    auto* question = new QLabel(qtText(plan.hasWarnings() ? windowtexts::kWarningsQuestion : windowtexts::kNoWarnings,
                                       language),
                                this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    question->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(qtText(windowtexts::kImportButton, language), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("cmdImport"));
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    platform::captionOkCancel(nullptr, m_cancel, language);
    // With warnings the safe answer is the default one.
    (plan.hasWarnings() ? m_cancel : m_import)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    layout->addWidget(question);
    layout->addWidget(buttons);
    // With no report lines the caption and list are hidden, and the window opens 160 pixels high
    // instead of 380.
    m_list->setVisible(!plan.lines.empty());
    caption->setVisible(!plan.lines.empty());
    resize(760, plan.lines.empty() ? 160 : 380);
}

} // namespace corvane::exchange
