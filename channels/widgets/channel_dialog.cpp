/*
 * Builds the channel dialog from the table dialog::kControls and keeps it in step with the
 * document. buildControls makes one widget per table entry and maps it both ways (m_controls,
 * m_controlOf), and layOut places them. SetGridEditData fills the widgets from channelDialogView
 * through applyView and showList. Edits reach the document only through CommitChannelValue, by
 * three paths: a drop-down chosen (listChosen), a check box clicked (checkBoxClicked) and the
 * focus leaving a field (eventFilter, then controlLeft). m_loaded is held false while the dialog
 * fills itself, and m_committing is held true during a commit so that controlLeft does nothing
 * meanwhile.
 */
#include "channels/widgets/channel_dialog.h"

#include "channels/channel_value_texts.h"
#include "channels/widgets/scoped_flag.h"
#include "model/tone.h"
#include "platform/widgets/button_captions.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/focus_keys.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/text_field_filter.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/ui_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::channels {

namespace {

using dialog::Control;
using dialog::ControlType;
using platform::qtText;

// A tone drop-down's text is cut to this many characters whenever it grows longer.
constexpr int kToneTextLength = 5;
// Space between the left and the right column of controls.
constexpr int kColumnGapTwips = 400;
// The controls up to and including this one stand in the left column.
constexpr Control kLastLeftControl = Control::TxPower;

// Converts each string with qtText, keeping the order; reserving first sizes the list once.
QStringList qtList(const std::vector<std::string>& items)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) {
        list.push_back(qtText(item));
    }
    return list;
}

// True only when the combo holds exactly these texts in this order. This lets showList skip
// clear() and addItems(), which would drop the current index and the edit text of a list that did
// not change.
bool holdsItems(const QComboBox* combo, const QStringList& items)
{
    if (combo->count() != items.size()) {
        return false;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) != items[i]) {
            return false;
        }
    }
    return true;
}

// Every text a drop-down of the dialog may ever hold in `language`, for one width that fits all.
QStringList everyListText(model::Language language)
{
    // Duplicates are kept. The result only fills the probe combo in buildControls, whose size hint
    // then covers the longest text of any list.
    QStringList texts;
    const auto add = [&texts](const std::vector<std::string>& items) { texts += qtList(items); };
    add(model::toneList(language));
    add(listItems(kOptSignalTexts, language));
    add(listItems(kSpUnmuteTonelessTexts, language));
    add(listItems(kSpUnmuteWithToneTexts, language));
    add(listItems(kTxPowerTexts, language));
    add(listItems(kSpacingTexts, language));
    add(listItems(kBusyLockoutTexts, language));
    add(listItems(kPttIdTexts, language));
    add(autodialMemoryItems());
    add(listItems(kSignalRelationTexts, language));
    add(callItems(language));
    return texts;
}

// A disabled field takes the window's own background colour, an enabled one the window
// background (the field colour); Qt switches between the two groups by itself.
void colourWhenDisabled(QWidget* field)
{
    QPalette palette = field->palette();
    // Read from the Active group, so the disabled Base and Button roles take the colour the window
    // shows while in use.
    const QColor face = palette.color(QPalette::Active, QPalette::Window);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Button, face);
    field->setPalette(palette);
}

} // namespace

// buildControls runs before layOut because layOut places the widgets and captions it creates. The
// first fill runs before m_loaded and m_open are set. The dialog registers with the views only
// after that, so no reloadChannelDialog arrives before the controls hold a channel.
FrmCHInfoEdit::FrmCHInfoEdit(ChannelWindowServices services, std::shared_ptr<ChannelCursor> cursor,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool), m_services(std::move(services)), m_cursor(std::move(cursor))
{
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    // After close() Qt deletes the widget, and the destructor then unregisters it.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::setHelpContext(this, dialog::kHelpContext);
    guarded("FrmCHInfoEdit_Form_Load", [this] {
        const model::Language language = m_services.context.language;
        setWindowTitle(qtText(dialog::kTitle, language));
        buildControls(language);
        layOut();
        SetGridEditData(true);
        m_loaded = true;
        m_open = true;
        m_services.views.setDialog(this);
    });
}

FrmCHInfoEdit::~FrmCHInfoEdit()
{
    // The child widgets go after this object's own parts: nothing of theirs may call back into it.
    for (QObject* child : findChildren<QObject*>()) {
        // Removes the connections made to this object and the event filter installed in
        // buildControls, so signals or focus events from dying children reach neither listChosen
        // nor eventFilter.
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
    // remove only clears slots that still point here, so it does nothing when unload already
    // unregistered the dialog.
    m_services.views.remove(this);
}

void FrmCHInfoEdit::buildControls(model::Language language)
{
    // A throwaway combo holding every list text measures the widest item. Every non-check control
    // gets that minimum width, so the fields line up and each item fits, as captionsInChinese
    // checks.
    auto* probe = new QComboBox(this);
    probe->addItems(everyListText(language));
    const int fieldWidth = probe->sizeHint().width();
    delete probe;

    for (const dialog::DialogControl& entry : dialog::kControls) {
        QWidget* widget = nullptr;
        switch (entry.type) {
        case ControlType::FrequencyBox: {
            auto* box = new QLineEdit(this);
            // Only the listed frequency characters get in: typing "4x35" leaves "435".
            platform::TextFieldFilter::install(box, {QString::fromLatin1(platform::fieldCharacters::kFrequency)});
            widget = box;
            break;
        }
        case ControlType::ToneList:
        case ControlType::List:
        case ControlType::PositionList: {
            auto* combo = new QComboBox(this);
            if (entry.type == ControlType::ToneList) {
                // NoInsert keeps a typed tone out of the item list, so the list stays the fixed
                // tone list.
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
                combo->setCompleter(nullptr); // a typed text stays as typed
                connect(combo, &QComboBox::editTextChanged, combo, [combo](const QString& text) {
                    // Setting the cut text fires editTextChanged again with five characters, which
                    // passes the check, so this ends there. Typing "D754IX" leaves "D754I".
                    if (text.size() > kToneTextLength) {
                        combo->setEditText(text.left(kToneTextLength));
                    }
                });
            }
            combo->setMaxVisibleItems(16);
            platform::EnterMovesFocus::install(combo);
            const Control which = entry.control;
            // activated fires for a user's pick and not for setCurrentIndex, so the dialog filling
            // its own lists never calls listChosen.
            connect(combo, &QComboBox::activated, this, [this, which] { listChosen(which); });
            widget = combo;
            break;
        }
        case ControlType::CheckBox: {
            auto* box = new QCheckBox(qtText(entry.caption, language), this);
            platform::EnterMovesFocus::install(box);
            const Control which = entry.control;
            // clicked does not fire for setChecked, so applyView and the untick in checkBoxClicked
            // raise no click of their own.
            connect(box, &QCheckBox::clicked, this, [this, which] { checkBoxClicked(which); });
            widget = box;
            break;
        }
        }
        widget->setObjectName(qtText(entry.name));
        // Check boxes carry their caption in the box itself, so they get no label and no entry in
        // m_captions. caption() on one would fail in map::at.
        if (entry.type != ControlType::CheckBox) {
            widget->setMinimumWidth(fieldWidth);
            colourWhenDisabled(widget);
            auto* label = new QLabel(qtText(entry.caption, language), this);
            label->setObjectName(qtText(entry.name) + QStringLiteral("Label"));
            label->setBuddy(widget);
            widget->setAccessibleName(label->text());
            m_captions.emplace(entry.control, label);
        }
        // The filter sees every control's focus events. m_controlOf lets eventFilter and
        // commitFocusedControl find the Control behind a widget.
        widget->installEventFilter(this);
        m_controls.emplace(entry.control, widget);
        m_controlOf.emplace(widget, entry.control);
    }

    QComboBox* channels = list(Control::Channel);
    // Item index is channel minus one: index 3 shows channel 4, and shownChannel adds the one
    // back.
    for (int row = 1; row <= kChannelsPerGroup; ++row) {
        channels->addItem(QString::number(row));
    }

    m_close = new QPushButton(this);
    m_help = new QPushButton(this);
    platform::captionCloseHelp(m_close, m_help, language);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_help->setObjectName(QStringLiteral("cmdHelp"));
    m_close->setAutoDefault(false);
    m_help->setAutoDefault(false);
    // close() goes through closeEvent, so the edit that has the focus is committed first.
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
    connect(m_help, &QPushButton::clicked, this, [this] {
        guarded("FrmCHInfoEdit_cmdHelp_Click", [this] {
            // The help hook may be empty; the dialog then shows nothing.
            if (m_services.showHelp) {
                m_services.showHelp(dialog::kHelpContext);
            }
        });
    });

    QWidget* previous = nullptr;
    for (const dialog::DialogControl& entry : dialog::kControls) {
        // Tab follows the table order, the same order the layout uses, then goes to Close and to
        // Help.
        if (previous) {
            setTabOrder(previous, control(entry.control));
        }
        previous = control(entry.control);
    }
    setTabOrder(previous, m_close);
    setTabOrder(m_close, m_help);
}

void FrmCHInfoEdit::layOut()
{
    const int labelGap = platform::pixelsFromTwipsX(dialog::kLabelGapTwips, this);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(labelGap);
    // Column 2 stays empty between the two sets of columns. The grid spacing is added on both of
    // its sides, so it is subtracted twice. Example: a 27 px gap and 8 px spacing give column 2 at
    // least 11 px, and 8 + 11 + 8 = 27.
    fields->setColumnMinimumWidth(2, platform::pixelsFromTwipsX(kColumnGapTwips, this) - 2 * labelGap);
    int row = 0;
    int column = 0;
    auto* checks = new QHBoxLayout;
    for (const dialog::DialogControl& entry : dialog::kControls) {
        if (entry.type == ControlType::CheckBox) {
            // Check boxes leave the grid for one row below it, in table order.
            checks->addWidget(control(entry.control));
            continue;
        }
        fields->addWidget(caption(entry.control), row, column, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(control(entry.control), row, column + 1);
        ++row;
        // The left column ends with TxPower. The fields after it start again at row 0 in columns 3
        // (caption) and 4 (field).
        if (entry.control == kLastLeftControl) {
            row = 0;
            column = 3;
        }
    }
    checks->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(checks);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The window takes its size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QComboBox* FrmCHInfoEdit::list(Control which) const
{
    // qobject_cast gives null when the control is of another kind. at() fails for a Control that
    // has no widget.
    return qobject_cast<QComboBox*>(m_controls.at(which));
}

QLineEdit* FrmCHInfoEdit::frequencyBox(Control which) const
{
    return qobject_cast<QLineEdit*>(m_controls.at(which));
}

QCheckBox* FrmCHInfoEdit::checkBox(Control which) const
{
    return qobject_cast<QCheckBox*>(m_controls.at(which));
}

int FrmCHInfoEdit::shownChannel() const
{
    // With no current item (index −1) this gives 0.
    return list(Control::Channel)->currentIndex() + 1;
}

void FrmCHInfoEdit::SetGridEditData(bool followGrid)
{
    guarded("FrmCHInfoEdit_SetGridEditData", [this, followGrid] {
        // m_loaded is held false for the fill and set back afterwards, so listChosen and
        // controlLeft ignore everything the fill does.
        const ScopedFlag filling(m_loaded, false);
        QComboBox* channels = list(Control::Channel);
        if (followGrid) {
            // An editRow out of range is clamped for display only: 0 shows channel 1, and 20 shows
            // the last channel of the group. The cursor keeps its value.
            channels->setCurrentIndex(std::clamp(m_cursor->editRow, 1, kChannelsPerGroup) - 1);
        } else {
            // The channel picked in the list becomes the cursor's editRow, which the
            // followsTheChannel test checks.
            m_cursor->editRow = shownChannel();
        }
        const ChannelDialogView view = channelDialogView(m_services.context, m_cursor->currentGroup, shownChannel());
        applyView(view);
    });
}

void FrmCHInfoEdit::reloadChannelDialog()
{
    SetGridEditData(true);
}

void FrmCHInfoEdit::applyView(const ChannelDialogView& view)
{
    for (const dialog::DialogControl& entry : dialog::kControls) {
        // The channel list was set by SetGridEditData and is not part of the view.
        if (entry.control == Control::Channel) {
            continue;
        }
        const DialogControlView& shown = view[entry.control];
        switch (entry.type) {
        case ControlType::FrequencyBox:
            frequencyBox(entry.control)->setText(qtText(shown.text));
            break;
        case ControlType::CheckBox:
            checkBox(entry.control)->setChecked(shown.checked);
            break;
        default:
            showList(entry.control, shown);
            break;
        }
        // Enabled state is set after the value, for every control. An empty channel leaves only
        // Channel and RxFrequency enabled.
        control(entry.control)->setEnabled(shown.enabled);
    }
}

void FrmCHInfoEdit::showList(Control which, const DialogControlView& shown)
{
    QComboBox* combo = list(which);
    const QStringList items = qtList(shown.items);
    // Items are replaced only when they differ, so an editable tone list keeps its text if nothing
    // changed.
    if (!holdsItems(combo, items)) {
        combo->clear();
        combo->addItems(items);
    }
    const QString text = qtText(shown.text);
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (combo->isEditable()) {
        combo->setCurrentIndex(index);
        // setCurrentIndex(-1) clears the selection first, and setEditText then shows the value as
        // given.
        if (index < 0) {
            combo->setEditText(text); // a tone that is not in the list, such as "67.5"
        }
    } else {
        // A value the list does not offer ("FleetSig", "Option Signalling") is shown, not chosen.
        combo->setPlaceholderText(index < 0 ? text : QString());
        combo->setCurrentIndex(index);
    }
}

void FrmCHInfoEdit::rebuildDependentLists()
{
    const ScopedFlag filling(m_loaded, false);
    const model::Language language = m_services.context.language;
    // The SpUnmute and BusyLockout lists depend on the texts shown in Decode and OptSignal.
    // Example: OptSignal "DTMF" widens SpUnmute from "Carrier" to three items.
    const DependentLists lists = dependentLists(list(Control::Decode)->currentText().toStdString(),
                                                list(Control::OptSignal)->currentText().toStdString(), language);
    for (const auto& [which, items] :
         {std::pair{Control::SpUnmute, &lists.spUnmute}, std::pair{Control::BusyLockout, &lists.busyLockout}}) {
        QComboBox* combo = list(which);
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(qtList(*items));
        // Each list keeps its text when the new items include it. Otherwise the index becomes −1
        // and nothing is chosen.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void FrmCHInfoEdit::listChosen(Control which)
{
    guarded("FrmCHInfoEdit_Combo_Click", [this, which] {
        // Picks made while the dialog fills itself are not edits.
        if (!m_loaded) {
            return;
        }
        if (which == Control::Channel) {
            // Picking a channel only moves the dialog and the cursor; nothing is committed.
            SetGridEditData(false);
            return;
        }
        QComboBox* combo = list(which);
        // The disabled lists of an empty channel hold only blank text, which is never committed.
        if (isBlankText(combo->currentText().toStdString())) {
            return;
        }
        if (which == Control::Decode || which == Control::OptSignal) {
            // Rebuilt before the commit, so the dependent lists already match the new Decode or
            // OptSignal value.
            rebuildDependentLists();
        }
        const dialog::DialogControl& entry = dialog::dialogControl(which);
        if (entry.type == ControlType::PositionList) {
            // A PositionList stores the item's position, currentIndex, and not its text.
            const ScopedFlag committing(m_committing, true);
            CommitChannelValue(m_services.context, m_cursor->currentGroup, shownChannel(), *entry.field,
                               combo->currentIndex(), true);
        } else {
            commitText(which);
        }
    });
}

void FrmCHInfoEdit::commitText(Control which)
{
    QComboBox* combo = list(which);
    const std::string text = combo->currentText().toStdString();
    // Checked again because controlLeft calls this directly on focus-out.
    if (isBlankText(text)) {
        return;
    }
    const ScopedFlag committing(m_committing, true);
    CommitChannelValue(m_services.context, m_cursor->currentGroup, shownChannel(), *dialog::dialogControl(which).field,
                       text, true);
}

void FrmCHInfoEdit::commitFrequency(Control which)
{
    // Even empty text is committed. An empty receive box deletes the channel and an empty transmit
    // box clears the transmit side, as the tests show.
    const std::string text = frequencyBox(which)->text().toStdString();
    {
        const ScopedFlag committing(m_committing, true);
        CommitChannelValue(m_services.context, m_cursor->currentGroup, shownChannel(),
                           *dialog::dialogControl(which).field, text, true);
    }
    // Reloads without following the grid, so the box shows the stored form: "435" becomes
    // "435.00000".
    SetGridEditData(false);
}

void FrmCHInfoEdit::checkBoxClicked(Control which)
{
    guarded("FrmCHInfoEdit_Check_Click", [this, which] {
        if (!m_loaded) {
            return;
        }
        QCheckBox* box = checkBox(which);
        {
            const ScopedFlag committing(m_committing, true);
            // Stored as 1 when ticked, 0 when not.
            CommitChannelValue(m_services.context, m_cursor->currentGroup, shownChannel(),
                               *dialog::dialogControl(which).field, box->isChecked() ? 1 : 0, true);
        }
        // Reverse and Talk Around exclude each other; the untick commits like a click.
        QCheckBox* reverse = checkBox(Control::Reverse);
        QCheckBox* talkAround = checkBox(Control::TalkAround);
        if (which == Control::Reverse && reverse->isChecked() && talkAround->isChecked()) {
            talkAround->setChecked(false);
            // setChecked raises no click, so the partner's untick is committed by calling this
            // directly. In that call the partner is unticked, both conditions fail, and the
            // recursion stops there.
            checkBoxClicked(Control::TalkAround);
        } else if (which == Control::TalkAround && talkAround->isChecked() && reverse->isChecked()) {
            reverse->setChecked(false);
            checkBoxClicked(Control::Reverse);
        }
    });
}

// The focus leaving a control validates it: text boxes and the drop-downs up to the autodial
// memory commit what they show; the channel, relation and call lists commit only when chosen.
void FrmCHInfoEdit::controlLeft(Control which)
{
    // A focus change during a commit, or during the dialog's own fill, commits nothing.
    if (!m_loaded || m_committing) {
        return;
    }
    const dialog::DialogControl& entry = dialog::dialogControl(which);
    if (entry.type == ControlType::FrequencyBox) {
        guarded("FrmCHInfoEdit_Text_Validate", [this, which] { commitFrequency(which); });
    } else if ((entry.type == ControlType::List || entry.type == ControlType::ToneList) && which != Control::Channel) {
        guarded("FrmCHInfoEdit_Combo_Validate", [this, which] { commitText(which); });
    }
}

void FrmCHInfoEdit::commitFocusedControl()
{
    // Only the dialog's own controls count: the buttons and a disabled control commit nothing.
    const auto found = m_controlOf.find(focusWidget());
    if (found != m_controlOf.end() && m_controls.at(found->second)->isEnabled()) {
        controlLeft(found->second);
    }
}

bool FrmCHInfoEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Objects other than the controls go straight to the base filter.
    const auto found = m_controlOf.find(watched);
    if (found == m_controlOf.end()) {
        return QWidget::eventFilter(watched, event);
    }
    const Control which = found->second;
    if (event->type() == QEvent::FocusOut) {
        // The drop-down's own list taking the focus is no leaving.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            controlLeft(which);
        }
    } else if (event->type() == QEvent::FocusIn) {
        // watched is a widget here, because m_controlOf holds only controls.
        auto* box = qobject_cast<QLineEdit*>(static_cast<QWidget*>(watched));
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only text boxes select on entry. Returning to the window or closing a popup leaves the
        // selection alone, and so does the dialog's own fill. Selecting everything lets typing
        // replace the whole value, which the tests rely on when Backspace or Delete empties a box.
        if (box && m_loaded && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // An empty transmit box is offered the receive frequency.
            if (which == Control::TxFrequency && box->text().isEmpty()) {
                box->setText(frequencyBox(Control::RxFrequency)->text());
            }
            if (reason == Qt::MouseFocusReason) {
                // The click would put the cursor where it lands: select once it is through.
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
            } else {
                box->selectAll();
            }
        }
    }
    // The filter never swallows an event: every control still gets its own focus handling.
    return QWidget::eventFilter(watched, event);
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event)
{
    guarded("FrmCHInfoEdit_Form_Unload", [this] { unload(); });
    // The close is always accepted; the dialog is then deleted.
    event->accept();
}

void FrmCHInfoEdit::unload()
{
    // A second close finds m_open false and does nothing.
    if (!m_open) {
        return;
    }
    commitFocusedControl(); // an edit in progress is not lost
    // Marked closed and unregistered only after the commit, so views forward no more reloads once
    // it is closed.
    m_open = false;
    m_services.views.remove(this);
}

void FrmCHInfoEdit::guarded(std::string_view label, const std::function<void()>& procedure)
{
    // Each entry point runs its work through runGuarded with a label and the context's prompts.
    platform::runGuarded(label, procedure, m_services.context.prompts);
}

} // namespace corvane::channels
