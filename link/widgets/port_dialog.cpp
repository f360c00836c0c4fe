/*
 * Builds and drives the port selection dialog: an editable combo box of the lister's ports, a hint
 * line, and Test, OK and Cancel buttons. The constructor fills the list once, from a fixed list
 * when isVersion6_0 is set. Otherwise it starts a timer whose ticks call refreshPorts, which
 * refills the list through fillList and restores the selection. Every combo box signal, and every
 * change made under a signal blocker, ends in takeSelection, which keeps m_selectedPort in step
 * with what the field shows. accept copies that value into the caller's comPort string and writes
 * it to the setup file; Cancel touches neither.
 */
#include "link/widgets/port_dialog.h"

#include "model/profile_file.h"
#include "model/shared_texts.h"
#include "platform/widgets/ui_text.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::link {

namespace {

// 100 twips between the label's right edge and the list, at 96 dots per inch.
constexpr int kLabelGapPixels = 7;

} // namespace

// The lister and comPort are held by reference, so both must outlive the dialog. Every child
// widget and the timer are parented to this dialog and are deleted with it.
PortDialog::PortDialog(const PortLister& lister, std::string& comPort, std::filesystem::path setupFile,
                       model::Language language, bool isVersion6_0, QWidget* parent)
    : QDialog(parent), m_lister(lister), m_comPort(comPort), m_setupFile(std::move(setupFile)), m_language(language),
      m_label(new QLabel(this)), m_list(new QComboBox(this)), m_hint(new QLabel(this)), m_test(new QPushButton(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this)), m_refreshTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("PortDialog"));
    setWindowTitle(platform::qtText(kPortDialogTitle, language));
    m_label->setText(platform::qtText(kPortDialogLabel, language));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setBuddy(m_list);
    m_list->setObjectName(QStringLiteral("portList"));
    // A device path may be typed in; it is never added to the list, which stays one item per port.
    m_list->setEditable(true);
    // With NoInsert, Enter in the field never appends the typed text as an item, so item indexes
    // keep matching positions in m_ports, which takeSelection relies on.
    m_list->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typing a path is not completed into a listed port's name.
    m_list->setCompleter(nullptr);
    m_list->lineEdit()->setObjectName(QStringLiteral("portPath"));
    // The label's buddy is the combo box, so the inner line edit gets the same name for screen
    // readers.
    m_list->lineEdit()->setAccessibleName(platform::qtText(kPortDialogLabel, language));
    m_list->setMinimumContentsLength(28);
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_hint->setObjectName(QStringLiteral("portHint"));
    m_hint->setText(platform::qtText(kPortDialogHint, language));
    m_hint->setWordWrap(true);
    QFont hintFont = m_hint->font();
    hintFont.setPointSizeF(hintFont.pointSizeF() * 0.9);
    m_hint->setFont(hintFont);
    m_test->setObjectName(QStringLiteral("testPort"));
    m_test->setText(platform::qtText(kTestButton, language));
    // Not auto-default, so Enter in the field goes to OK, the default button, rather than to Test.
    m_test->setAutoDefault(false);
    // Stays hidden until setConnectionTest supplies something to run.
    m_test->setVisible(false);
    m_ok->setText(platform::qtText(model::texts::kOkButton, language));
    m_cancel->setText(platform::qtText(model::texts::kCancelButton, language));
    m_ok->setDefault(true);

    auto* row = new QHBoxLayout;
    row->setSpacing(kLabelGapPixels);
    row->addWidget(m_label);
    row->addWidget(m_list, 1);
    auto* hintRow = new QHBoxLayout;
    // Indents the hint by the label's width plus the row's gap, so it starts under the list rather
    // than under the label.
    hintRow->addSpacing(m_label->sizeHint().width() + kLabelGapPixels);
    hintRow->addWidget(m_hint, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_test);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(hintRow);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &PortDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &PortDialog::reject);
    // Takes the selection again first, so the test runs on exactly what the field shows at the
    // click.
    connect(m_test, &QPushButton::clicked, this, [this] {
        takeSelection();
        if (m_connectionTest) {
            m_connectionTest(m_selectedPort, this);
        }
    });
    // Both index and text changes recompute the selection, since picking an item changes the index
    // and typing changes only the text.
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { takeSelection(); });
    connect(m_list, &QComboBox::editTextChanged, this, [this] { takeSelection(); });

    // The list is filled before anything is selected, because selectPort looks the id up in
    // m_ports.
    fillList(isVersion6_0 ? fixedPortList() : m_lister.listPorts());
    // A typed path stays chosen whether or not the system lists it.
    selectPort(portExists(m_ports, m_comPort) || isDevicePath(m_comPort) ? m_comPort : firstPort(m_ports));

    // In fixed-list mode the timer is never started, so the list is never refreshed.
    if (!isVersion6_0) {
        m_refreshTimer->setInterval(kPortRefreshIntervalMs);
        connect(m_refreshTimer, &QTimer::timeout, this, &PortDialog::refreshPorts);
        m_refreshTimer->start();
    }
    // Stopping on finished means no tick can refill the list after OK or Cancel has closed the
    // dialog.
    connect(this, &QDialog::finished, m_refreshTimer, &QTimer::stop);
}

void PortDialog::setConnectionTest(ConnectionTest test)
{
    m_connectionTest = std::move(test);
    // An empty std::function converts to false, so clearing the test hides the button again.
    m_test->setVisible(static_cast<bool>(m_connectionTest));
}

bool PortDialog::fillList(const PortList& ports)
{
    // A refill would close an open drop-down and reset the field, so it is skipped when the
    // entries equal m_ports and the combo still holds one item per entry.
    if (ports == m_ports && m_list->count() == static_cast<int>(ports.size())) {
        return false; // unchanged: leave an open drop-down alone
    }
    // Blocks the combo's signals so clear and addItem cannot run takeSelection halfway through the
    // rebuild. Every caller takes the selection itself afterwards.
    const QSignalBlocker blocker(m_list);
    m_ports = ports;
    m_list->clear();
    int widest = 0;
    for (const PortEntry& entry : m_ports) {
        const QString text = platform::qtText(portItemText(entry, m_language));
        const QString details = platform::qtText(portDetailsText(entry, m_language));
        // The item's data holds the port id; the shown text holds the name and details.
        m_list->addItem(text, QString::fromStdString(entry.id));
        if (!details.isEmpty()) {
            m_list->setItemData(m_list->count() - 1, details, Qt::ToolTipRole);
        }
        widest = std::max(widest, m_list->view()->fontMetrics().horizontalAdvance(text));
    }
    // The drop-down shows every adapter's details in full, however narrow the field.
    m_list->view()->setMinimumWidth(widest + 2 * m_list->view()->fontMetrics().averageCharWidth() + 8);
    return true;
}

bool PortDialog::isTyped() const
{
    const int index = m_list->currentIndex();
    // With no current item, any non-empty text counts as typed. Otherwise the text counts as typed
    // when it differs from the current item's text: with item "COM10" current and the field
    // showing "COM1", the field is typed.
    return index < 0 ? !m_list->currentText().isEmpty() : m_list->currentText() != m_list->itemText(index);
}

void PortDialog::selectPort(const std::string& portId)
{
    int index = -1;
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        // An empty id never matches, so an empty choice leaves index -1 and an empty field.
        if (!portId.empty() && m_ports[i].id == portId) {
            index = static_cast<int>(i);
            break;
        }
    }
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentIndex(index);
        if (index < 0) {
            // An id that is not in the list goes into the field as text, so a stored device path
            // shows again as if typed.
            m_list->setEditText(platform::qtText(portId)); // a typed path, or nothing
        }
    }
    // Signals were blocked above, so the selection must be taken here by hand.
    takeSelection();
}

void PortDialog::takeSelection()
{
    if (isTyped()) {
        // Typed text is mapped through portIdForName against the current entries. The tests show
        // "COM4" becoming "4", while a device path stays exactly as typed.
        m_selectedPort = portIdForName(m_list->currentText().toStdString(), m_ports);
        return;
    }
    const int index = m_list->currentIndex();
    // Any index outside m_ports, including -1, gives an empty selection.
    m_selectedPort = index >= 0 && index < static_cast<int>(m_ports.size()) ? m_ports[static_cast<std::size_t>(index)].id
                                                                            : std::string();
}

void PortDialog::refreshPorts()
{
    // Saved before fillList replaces m_ports, so the old choice can be looked up in the new list.
    const std::string keep = m_selectedPort;
    if (isTyped()) {
        // The user's own text stays as it is, cursor and all, while the list beneath it changes.
        QLineEdit* field = m_list->lineEdit();
        const QString text = field->text();
        const int cursor = field->cursorPosition();
        // The text and cursor are put back only when the list was really rebuilt. Index -1 keeps
        // the restored text from being matched to an item.
        if (fillList(m_lister.listPorts())) {
            const QSignalBlocker blocker(m_list);
            m_list->setCurrentIndex(-1);
            field->setText(text);
            field->setCursorPosition(cursor);
        }
        // Taken even when nothing was rebuilt, since the same text can map to a different id once
        // m_ports changes.
        takeSelection();
        return;
    }
    fillList(m_lister.listPorts());
    // The kept port is found again by id, so it stays chosen even when ports before it come or go
    // and its index moves. Otherwise the first port is chosen.
    selectPort(portExists(m_ports, keep) ? keep : firstPort(m_ports));
}

void PortDialog::accept()
{
    // Taken once more so the stored value matches the field at the moment OK is pressed.
    takeSelection();
    m_comPort = m_selectedPort;
    // An empty choice clears the caller's comPort but leaves the setup file as it was.
    if (!m_selectedPort.empty()) {
        // A failed write shows nothing; the choice still holds for this run.
        model::writeIniString(m_setupFile, "language", "comPort", m_selectedPort);
    }
    QDialog::accept();
}

} // namespace corvane::link
