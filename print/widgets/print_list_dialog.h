#pragma once
// The print selection dialog (FrmPrintList, "Print List"): seven check boxes, one per report
// section, unticked each time it opens; "Select &All", "&Clear All", "&Set" (page set-up),
// "Pre&view", "P&DF..." beside them; OK and Cancel below. OK with nothing ticked warns "Please
// select printing items."; otherwise the platform's print dialog chooses the printer (on Linux
// also "Print to File (PDF)") and the ticked sections print in their fixed order. The dialog
// closes only after a successful print or PDF, and stays open after a cancelled print dialog or
// a failed print.
//
// The platform dialogs come through PrinterDialogs and the PDF's file through the FileChooser,
// so tests answer them. The dialog never changes the document; printing a section first closes
// that section's editor window (the closeSectionWindows command), so an edit in progress is
// committed and printed.

#include "model/prompts.h"
#include "model/text_pair.h"
#include "platform/widgets/file_chooser.h"
#include "print/print_report.h"

#include <QDialog>
#include <QRect>

#include <array>
#include <functional>

class QCheckBox;
class QPrinter;
class QPushButton;

namespace corvane::print {

// The platform's printing dialogs.
class PrinterDialogs
{
public:
    virtual ~PrinterDialogs() = default;
    // The page set-up dialog ("&Set"); false when cancelled.
    virtual bool pageSetup(QPrinter& printer, QWidget* parent) = 0;
    // The print dialog; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // The print preview, painting with `paint` on the printer it is given, until closed.
    virtual void preview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) = 0;
};

// Where the print preview opens on a screen whose free area is `available`: a portrait page's
// worth (900 x 1000 pixels) where the screen has room for it, else smaller, centred, with room
// left for the frame and title bar around it.
QRect previewGeometry(const QRect& available);

// QPageSetupDialog, QPrintDialog and QPrintPreviewDialog.
class PlatformPrinterDialogs : public PrinterDialogs
{
public:
    bool pageSetup(QPrinter& printer, QWidget* parent) override;
    bool choosePrinter(QPrinter& printer, QWidget* parent) override;
    void preview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) override;
};

struct PrintListServices
{
    // What the report reads, taken at the moment of printing (its date and time included).
    std::function<ReportInput()> reportInput;
    // Closes the editor windows of the sections about to be printed.
    std::function<void(const SectionSet&)> closeSectionWindows;
    model::Prompts& prompts;
    PrinterDialogs& dialogs;
    platform::FileChooser& files;
    QPrinter& printer; // kept for the run: the page set-up holds from one print to the next
    model::Language language;
    QString pdfFolder; // where "PDF..." proposes the file: the document's folder
    QString pdfName;   // and its name: the document's, with ".pdf"
};

class FrmPrintList : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPrintList(PrintListServices services, QWidget* parent = nullptr);

    SectionSet ticked() const;

    // OK: warns when nothing is ticked, else asks for the printer and prints; true once printed.
    bool PrintReport();
    // "PDF...": the file, then the report into it; true once written.
    bool printToPdf();
    void showPreview();
    void pageSetup();

    QCheckBox* check(Section section) const { return m_checks[bit(section)]; }
    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* clearAllButton() const { return m_clearAll; }
    QPushButton* setButton() const { return m_set; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void tickAll(bool ticked);
    bool warnWhenNothingTicked();
    void guarded(const char* label, const std::function<void()>& procedure);

    PrintListServices m_services;
    std::array<QCheckBox*, kSectionCount> m_checks{};
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_clearAll = nullptr;
    QPushButton* m_set = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace corvane::print
