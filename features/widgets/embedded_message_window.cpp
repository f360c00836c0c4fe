/*
 * Edits the two embedded-message lines of RadioSettings in place, one line edit per line. The
 * constructor gives each box an input filter (kLineLength characters, Enter moves focus), installs
 * this window as the box's event filter, and loads both stored lines under runGuarded. A line is
 * written back through embmsg::commitLine when its box loses focus (except to window activation or
 * a popup), when commitFocusedControl is called, or on close. Failures are reported through
 * m_prompts. Once m_closing is set, focus-out events stop committing.
 */
#include "features/widgets/embedded_message_window.h"

#include "features/embedded_message_rules.h"
#include "features/widgets/setting_window_parts.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/text_field_filter.h"
#include "platform/widgets/ui_text.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::features {

namespace {

using platform::qtText;

// Room for 32 characters, with the frame and margins.
constexpr int kFieldPaddingPixels = 24;

model::FixedText<embmsg::kLineLength>& storedLine(model::RadioSettings& settings, int line)
{
    return line == 1 ? settings.embeddedMessage1 : settings.embeddedMessage2;
}

} // namespace

FrmEmbMsg::FrmEmbMsg(model::RadioSettings& settings, model::Language language, model::Prompts& prompts,
                     HelpCommand showHelp, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_prompts(prompts)
{
    setObjectName(QStringLiteral("FrmEmbMsg"));
    setWindowTitle(qtText(embmsg::kTitle, language));
    platform::setHelpContext(this, embmsg::kHelpContext);

    auto* layout = new QVBoxLayout(this);
    // Lines are numbered from 1 and stored at index line - 1 in m_lines.
    for (int line = 1; line <= 2; ++line) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(line));
        box->setAccessibleName(qtText(embmsg::kLineNames[line - 1], language));
        // A fixed-pitch font: the 32 places of a line are 32 columns, as on the radio.
        box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Sizes the box to kLineLength 'W' glyphs of the fixed font plus padding, so a full line
        // fits.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(embmsg::kLineLength, QLatin1Char('W'))) +
                             kFieldPaddingPixels);
        platform::TextFieldFilter::install(box, {QString(), platform::LetterFold::None, embmsg::kLineLength,
                                                 platform::EnterKey::MoveFocus});
        // This window watches the box's events to catch FocusOut and commit the line.
        box->installEventFilter(this);
        m_lines[static_cast<std::size_t>(line - 1)] = box;
        layout->addWidget(box);
    }

    const CloseHelpRow buttons = makeCloseHelpRow(this, language, embmsg::kHelpContext, std::move(showHelp),
                                                  {"CommandClose", "CommandHelp", "frmEmbMsg", &m_prompts});
    m_close = buttons.close;
    m_help = buttons.help;
    layout->addSpacing(8);
    layout->addLayout(buttons.layout);
    layout->addStretch(1);

    // Loading runs guarded, so a failure is reported under this procedure name through m_prompts
    // and does not escape the constructor.
    platform::runGuarded("frmEmbMsg_Form_Load", [this] {
        for (int line = 1; line <= 2; ++line) {
            QLineEdit* box = lineBox(line);
            box->setText(qtText(embmsg::shownLine(storedLine(m_settings, line))));
            // Cursor 0 shows the start of the line.
            box->setCursorPosition(0);
        }
    }, m_prompts);
}

FrmEmbMsg::~FrmEmbMsg()
{
    // Set before teardown, so any focus-out raised while the window is destroyed does not write
    // into settings. Removing the filters stops the boxes from calling back.
    m_closing = true;
    for (QLineEdit* box : m_lines) {
        box->removeEventFilter(this);
    }
}

void FrmEmbMsg::commitLine(int line)
{
    // The procedure name that a failure report carries depends on which line is committed.
    platform::runGuarded(line == 1 ? "frmEmbMsg_Text1_LostFocus" : "frmEmbMsg_Text2_LostFocus", [&] {
        // The box's text goes to the rules as UTF-8 from toStdString.
        embmsg::commitLine(storedLine(m_settings, line), lineBox(line)->text().toStdString());
    }, m_prompts);
}

void FrmEmbMsg::commitFocusedControl()
{
    for (int line = 1; line <= 2; ++line) {
        // Only the box that holds the window's focus widget is committed.
        if (focusWidget() == lineBox(line)) {
            commitLine(line);
        }
    }
}

bool FrmEmbMsg::eventFilter(QObject* watched, QEvent* event)
{
    // Once closing has started, focus-outs are ignored, so a line is committed only once.
    if (!m_closing && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing the activation (another program, a menu, a message box) does not leave the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int line = 1; line <= 2; ++line) {
                if (watched == lineBox(line)) {
                    commitLine(line);
                }
            }
        }
    }
    // The event is never consumed, so the box still handles its own focus-out.
    return QWidget::eventFilter(watched, event);
}

void FrmEmbMsg::closeEvent(QCloseEvent* event)
{
    // The line being typed is kept, not dropped with the window.
    commitFocusedControl();
    m_closing = true;
    QWidget::closeEvent(event);
}

} // namespace corvane::features
