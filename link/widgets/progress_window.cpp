/*
 * Builds the modal progress dialog for a read or write, which stays open until the operation calls
 * finish. The constructor lays out a hidden phase line, a centred row with the caption and
 * percentage, and a 0..100 bar, then fixes the window's size. setPhase makes the window taller
 * once, when the phase line first appears. finish sets m_finishing before done, and both reject
 * and closeEvent refuse to close the window while that flag is false.
 */
#include "link/widgets/progress_window.h"

#include "model/number_text.h"
#include "model/shared_texts.h"
#include "platform/widgets/ui_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace corvane::link {

namespace {

// 10 twips between the label's right edge and the percentage, at 96 dots per inch.
constexpr int kLabelGapPixels = 1;
constexpr int kWindowWidthPixels = 360;

constexpr model::TextTable<LinkOperation, 2> kCaptions{{
    {LinkOperation::Read, model::texts::kProgressCaptionRead},
    {LinkOperation::Write, model::texts::kProgressCaptionWrite},
}};

} // namespace

ProgressWindow::ProgressWindow(LinkOperation operation, model::Language language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_phase(new QLabel(this)),
      m_caption(new QLabel(this)), m_percent(new QLabel(this)), m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setModal(true);
    setWindowTitle(platform::qtText(model::pick(kCaptions, operation, language)));
    m_caption->setText(platform::qtText(model::texts::kProgressLabel, language));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_percent->setObjectName(QStringLiteral("percentLabel"));
    m_percent->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for "100%" so the label does not move while the number grows.
    m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    m_phase->setObjectName(QStringLiteral("phaseLabel"));
    m_phase->setAlignment(Qt::AlignCenter);
    m_phase->hide();
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);

    auto* row = new QHBoxLayout;
    row->setSpacing(kLabelGapPixels);
    // Stretches on both sides centre the caption and percentage as a pair, with only the 1 px gap
    // between them.
    row->addStretch(1);
    row->addWidget(m_caption);
    row->addWidget(m_percent);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_phase);
    layout->addLayout(row);
    layout->addWidget(m_bar);
    setFixedWidth(kWindowWidthPixels);
    // The height is taken while the phase line is hidden, so a plain read or write gets no empty
    // line.
    setFixedHeight(sizeHint().height());

    setPercent(0);
}

void ProgressWindow::setPercent(int percent)
{
    m_bar->setValue(percent);
    m_percent->setText(platform::qtText(model::formatInteger(percent) + "%"));
}

void ProgressWindow::setPhase(const QString& text)
{
    m_phase->setText(text);
    m_bar->setAccessibleName(text);
    if (m_phase->isHidden()) {
        m_phase->show();
        // Activating the layout first makes sizeHint count the line just shown. The fixed height
        // then grows to fit it.
        layout()->activate();
        setFixedHeight(sizeHint().height());
    }
}

void ProgressWindow::finish()
{
    m_finishing = true;
    // The flag stays set, so any later reject or close request passes as well.
    done(QDialog::Accepted);
}

void ProgressWindow::reject()
{
    if (m_finishing) {
        QDialog::reject();
    }
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    if (m_finishing) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

} // namespace corvane::link
