/*
 * Shows the print selection dialog, where sections are ticked and the report is printed, previewed
 * or written to PDF. PlatformPrinterDialogs wraps Qt's page set-up, print and preview dialogs;
 * FrmPrintList builds one check box per table row plus its buttons and routes every click but
 * Cancel through guarded. Each output path warns when nothing is ticked, takes the ticked set,
 * asks for a printer or file where needed, closes the sections' windows and then lays out the
 * report from reportInput. The one QPrinter in the services carries the page set-up between
 * actions.
 */
#include "print/widgets/print_list_dialog.h"

#include "model/document_files.h"
#include "model/shared_texts.h"
#include "print/paint/report_painter.h"
#include "print/widgets/print_list_texts.h"
#include "platform/resource_paths.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/ui_text.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace corvane::print {

namespace {

using platform::qtText;

// The report is portrait whatever the page set-up chose; the paper size is the set-up's.
void portrait(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
}

} // namespace

bool PlatformPrinterDialogs::pageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    // True only when the user accepts; pageSetup below ignores the answer.
    return dialog.exec() == QDialog::Accepted;
}

bool PlatformPrinterDialogs::choosePrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // The report prints whole: no page range, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

QRect previewGeometry(const QRect& available)
{
    // The window manager's frame: a title bar above, a border around.
    constexpr int kTitleRoom = 40;
    constexpr int kBorderRoom = 16;
    // Example: on a 1920 × 1040 area at the origin, room is 1888 × 968, so the window is 900 ×
    // 968; centring puts its top at 36, which the next step lowers to 56 so the title bar stays on
    // screen.
    const QSize room(available.width() - 2 * kBorderRoom, available.height() - kTitleRoom - 2 * kBorderRoom);
    QRect geometry(QPoint(), QSize(900, 1000).boundedTo(room));
    geometry.moveCenter(available.center());
    geometry.moveTop(std::max(geometry.top(), available.top() + kTitleRoom + kBorderRoom));
    return geometry;
}

void PlatformPrinterDialogs::preview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    // Qt asks for a repaint whenever the preview has to redraw its pages, so paint may run more
    // than once per opening.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    // The preview opens on the screen of the parent when there is one.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        dialog.setGeometry(previewGeometry(screen->availableGeometry()));
    } else {
        // Without any screen the dialog is only sized, left where Qt places it.
        dialog.resize(900, 1000);
    }
    dialog.exec();
}

FrmPrintList::FrmPrintList(PrintListServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    const model::Language language = m_services.language;
    setObjectName(QStringLiteral("FrmPrintList"));
    setWindowTitle(qtText(texts::kDialogTitle, language));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* checks = new QVBoxLayout;
    for (const SectionRow& row : kSectionTable) {
        // Boxes are stored by the section's bit, so m_checks, ticked and tickAll follow the enum
        // order.
        auto* box = new QCheckBox(qtText(row.caption, language), this);
        box->setObjectName(qtText(row.name));
        box->setChecked(false); // unticked at every opening
        m_checks[bit(row.section)] = box;
        checks->addWidget(box);
    }
    checks->addStretch(1);

    auto button = [this, language](const model::TextPair& caption, const char* name) {
        auto* b = new QPushButton(qtText(caption, language), this);
        b->setObjectName(QString::fromLatin1(name));
        // Only OK is default, so Enter prints instead of pressing whichever side button last had
        // focus.
        b->setAutoDefault(false);
        return b;
    };
    m_selectAll = button(texts::kSelectAll, "cmdSelectAll");
    m_clearAll = button(texts::kClearAll, "cmdClearAll");
    m_set = button(texts::kSet, "cmdSet");
    m_preview = button(texts::kPreview, "cmdPreview");
    m_pdf = button(texts::kPdf, "cmdPDF");
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {m_selectAll, m_clearAll, m_set, m_preview, m_pdf}) {
        side->addWidget(b);
    }
    side->addStretch(1);

    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    platform::captionOkCancel(m_ok, m_cancel, language);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);

    auto* top = new QHBoxLayout;
    top->addLayout(checks, 1);
    top->addSpacing(16);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    // Fixed size: the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each handler runs inside guarded, labelled with its handler's name for runGuarded and the
    // prompts.
    connect(m_selectAll, &QPushButton::clicked, this,
            [this] { guarded("FrmPrintList_cmdSelectAll_Click", [this] { tickAll(true); }); });
    connect(m_clearAll, &QPushButton::clicked, this,
            [this] { guarded("FrmPrintList_cmdClearAll_Click", [this] { tickAll(false); }); });
    connect(m_set, &QPushButton::clicked, this, [this] { guarded("FrmPrintList_cmdSet_Click", [this] { pageSetup(); }); });
    connect(m_preview, &QPushButton::clicked, this,
            [this] { guarded("FrmPrintList_cmdPreview_Click", [this] { showPreview(); }); });
    connect(m_pdf, &QPushButton::clicked, this, [this] {
        guarded("FrmPrintList_cmdPDF_Click", [this] {
            // The dialog closes only when the PDF was written; a cancelled file choice or a
            // failure leaves it open.
            if (printToPdf()) {
                accept();
            }
        });
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        guarded("FrmPrintList_CommandOK_Click", [this] {
            if (PrintReport()) {
                accept();
            }
        });
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

SectionSet FrmPrintList::ticked() const
{
    SectionSet sections;
    for (const SectionRow& row : kSectionTable) {
        // Every bit is written, ticked or not, from the box stored under it.
        sections.set(bit(row.section), m_checks[bit(row.section)]->isChecked());
    }
    return sections;
}

void FrmPrintList::tickAll(bool ticked)
{
    for (QCheckBox* box : m_checks) {
        box->setChecked(ticked);
    }
}

void FrmPrintList::guarded(const char* label, const std::function<void()>& procedure)
{
    platform::runGuarded(label, procedure, m_services.prompts);
}

bool FrmPrintList::warnWhenNothingTicked()
{
    // Any one ticked section is enough; otherwise the message is shown and the caller stops.
    if (ticked().any()) {
        return false;
    }
    m_services.prompts.showMessage(std::string(model::pick(texts::kNothingTicked, m_services.language)),
                                   model::MessageButtons::Ok, model::MessageIcon::Exclamation);
    return true;
}

void FrmPrintList::pageSetup()
{
    m_services.dialogs.pageSetup(m_services.printer, this); // a cancelled set-up changes nothing
}

bool FrmPrintList::PrintReport()
{
    if (warnWhenNothingTicked()) {
        return false;
    }
    const SectionSet sections = ticked(); // as they stand now, whatever the print dialog does
    if (!m_services.dialogs.choosePrinter(m_services.printer, this)) {
        return false;
    }
    // Windows of the chosen sections are closed after the printer is confirmed and before
    // reportInput builds the data to print.
    m_services.closeSectionWindows(sections);
    // Portrait is forced after the print dialog, so an orientation chosen there or in the page
    // set-up does not reach the report.
    portrait(m_services.printer);
    // A failing printer ends the job where it is, without a message; the dialog stays open.
    return printReportOn(m_services.reportInput(), sections, m_services.printer);
}

bool FrmPrintList::printToPdf()
{
    if (warnWhenNothingTicked()) {
        return false;
    }
    const SectionSet sections = ticked();
    const model::Language language = m_services.language;
    // The dialog gets its title, its filter and pdf as the default suffix; the suggested path
    // joins pdfFolder and pdfName.
    const platform::FileDialogTexts dialogTexts{qtText(texts::kPdfDialogTitle, language),
                                                qtText(texts::kPdfFilter, language), QStringLiteral("pdf")};
    const std::optional<QString> path = m_services.files.chooseFileToSave(
        this, dialogTexts, QDir(m_services.pdfFolder).filePath(m_services.pdfName));
    if (!path) {
        return false;
    }
    m_services.closeSectionWindows(sections);
    // The PDF uses the paper size of the printer's current page layout, so the page set-up applies
    // to it as well.
    if (const auto failure =
            writeReportPdfChecked(m_services.reportInput(), sections, platform::toPath(*path),
                                  m_services.printer.pageLayout().pageSize())) {
        // Unlike a printer's failure this one is the user's to mend (a full disk, a folder
        // without rights): say so, naming the file and the reason.
        m_services.prompts.showMessage(model::fileErrorText(*failure, language), model::MessageButtons::Ok,
                                       model::MessageIcon::None);
        return false;
    }
    return true;
}

void FrmPrintList::showPreview()
{
    if (warnWhenNothingTicked()) {
        return;
    }
    const SectionSet sections = ticked();
    m_services.closeSectionWindows(sections);
    portrait(m_services.printer);
    // The input is built once and captured by reference: preview runs its dialog modally and
    // returns only after it closes, so every repaint reads this same object.
    const ReportInput input = m_services.reportInput();
    m_services.dialogs.preview(m_services.printer, this,
                               [&input, sections](QPrinter* printer) { printReportOn(input, sections, *printer); });
}

} // namespace corvane::print
