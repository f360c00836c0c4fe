/*
 * Builds the Trimtab window and ties it to a SetupLink that carries out the radio's reads and
 * writes. The constructor creates the link with start values, builds the controls, picks the start
 * port and writes it back when needed, shows the link's info, and then starts a timer that
 * refreshes the port list. The window hands itself to the link as its SetupShell; ShowByData and
 * GetDataByShow move SetupInfo values into and out of the controls, and settleWaitChanged locks
 * the commands during a wait. m_comPort holds the chosen port id apart from the list's selection,
 * which may show nothing. Each handler runs through platform::runGuarded with a label and the
 * window's prompts.
 */
#include "setuptool/widgets/trimtab_window.h"

#include "model/code_page.h"
#include "model/model_band.h"
#include "platform/system_locale.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/message_box_prompts.h"
#include "platform/widgets/text_field_filter.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/ui_text.h"
#include "setuptool/setup_settings.h"
#include "setuptool/setup_texts.h"
#include "setuptool/widgets/trimtab_texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::setuptool {

namespace {

// Converted to pixels in buildControls and used for both the field grid and the port row.
constexpr int kLabelGapTwips = 50; // between a caption's right edge and its element
// Minimum width of the empty column 2, which separates the left and right label/field pairs.
constexpr int kColumnGapPixels = 24;

// The tool's messages carry its own name as their title.
class TrimtabPrompts : public model::Prompts
{
public:
    // Both callbacks capture by value, so the boxes use the language and window given here for
    // their whole life.
    TrimtabPrompts(QWidget* window, model::Language language)
        : m_boxes([language] { return language; }, [window] { return window; })
    {
    }
    model::MessageAnswer showMessage(const std::string& text, model::MessageButtons buttons, model::MessageIcon icon,
                                     const std::string& title) override
    {
        // Only an empty title is replaced with the tool's name; an explicit title passes through
        // unchanged.
        return m_boxes.showMessage(text, buttons, icon, title.empty() ? std::string(texts::kWindowTitle) : title);
    }

private:
    platform::MessageBoxPrompts m_boxes;
};

// Radio text goes from the code page to UTF-8 and then to a QString for display.
QString shown(std::string_view codePageBytes)
{
    return platform::qtText(model::codePageToUtf8(codePageBytes));
}

// A field's text as code-page bytes with trailing blanks removed.
std::string fieldValue(const QLineEdit* field)
{
    // Only ' ' is stripped; leading spaces, and tabs or zero bytes at the end, stay in the bytes.
    std::string bytes = model::utf8ToCodePage(field->text().toStdString());
    while (!bytes.empty() && bytes.back() == ' ') {
        bytes.pop_back();
    }
    return bytes;
}

model::Integer checked(const QCheckBox* box)
{
    // Gives the 0 or 1 that SetupInfo's option fields hold.
    return box->isChecked() ? 1 : 0;
}

void setFieldWidth(QLineEdit* field, int characters)
{
    field->setMaxLength(characters);
    const int digit = field->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Width comes from the advance of '0' and never allows fewer than 8 characters: a 4-character
    // field still gets room for max(4,8)+2 = 10 digits, and a 16-character field gets 18.
    field->setMinimumWidth(digit * (std::max(characters, 8) + 2));
}

} // namespace

model::Language trimtabLanguage(const QLocale& systemLocale)
{
    // Chinese only when isChinesePrc accepts the locale; any other locale gets English.
    return platform::isChinesePrc(systemLocale) ? model::Language::Chinese : model::Language::English;
}

// m_prompts refers to the caller's prompts or, when none is given, to the TrimtabPrompts owned
// here.
TrimtabWindow::TrimtabWindow(const TrimtabServices& services, QWidget* parent)
    : QWidget(parent), m_language(services.language), m_lister(services.ports), m_setupFile(services.setupFile),
      m_ownPrompts(services.prompts == nullptr ? std::make_unique<TrimtabPrompts>(this, services.language) : nullptr),
      m_prompts(services.prompts != nullptr ? *services.prompts : *m_ownPrompts)
{
    guarded("frmTrimtab_Form_Load", [&] {
        // The link is idle and holds the start values.
        SetupShell& shell = *this;
        // The link exists before anything else, since ShowByData below reads m_link->info().
        m_link = std::make_unique<SetupLink>(services.port, services.clock, m_prompts, shell,
                                             startSetupInfo(services.dates));
        // The controls must exist before the port and caption steps, which use the list and labels
        // built here.
        buildControls();

        // The port of the tool's own mysetup.ini; a missing file or key counts as none, and the
        // file is then written so that it exists from now on.
        const StartupPort start = startupComPort(readComPort(m_setupFile), m_lister.listPorts());
        // fillPortList sets m_ports, which selectPort searches, so the list is filled before the
        // selection is made.
        fillPortList(m_lister.listPorts());
        m_comPort = start.comPort;
        // A start port of "" selects nothing and leaves the list blank.
        selectPort(m_comPort);
        if (start.writeBack) {
            writeComPort(m_setupFile, m_comPort); // a failed write shows nothing
        }

        setCaptions();
        ShowByData(m_link->info());

        // The timer starts only after the start port is settled, so the first tick refreshes from
        // a known port.
        m_refreshTimer->setInterval(kPortRefreshIntervalMs);
        connect(m_refreshTimer, &QTimer::timeout, this, &TrimtabWindow::refreshPorts);
        m_refreshTimer->start();
    });
}

TrimtabWindow::~TrimtabWindow()
{
    // The timer stops first so that no refresh tick runs while the link closes; m_link stays null
    // if its creation failed inside the guarded block.
    m_refreshTimer->stop();
    if (m_link) {
        m_link->closeSetupLink();
    }
}

void TrimtabWindow::buildControls()
{
    setObjectName(QStringLiteral("TrimtabWindow"));
    // Parented to the window, so Qt deletes the timer along with it.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("machineGroup"));
    // Each label is right-aligned against its element, and the buddy ties the label to the element
    // it names.
    auto label = [this](const char* name, QWidget* buddy) {
        auto* l = new QLabel(m_group);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(buddy);
        return l;
    };
    auto field = [this](const char* name, int characters, bool editable) {
        auto* f = new QLineEdit(m_group);
        f->setObjectName(QLatin1String(name));
        setFieldWidth(f, characters);
        f->setEnabled(editable);
        return f;
    };
    // The radio type and band lists are disabled; they only show values and are never chosen from.
    auto list = [this](const char* name) {
        auto* c = new QComboBox(m_group);
        c->setObjectName(QLatin1String(name));
        c->setEnabled(false);
        return c;
    };
    auto box = [this](const char* name, bool editable) {
        auto* b = new QCheckBox(m_group);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(editable);
        return b;
    };

    m_radioType = list("radioType");
    // The radio type list holds only the tool's own model name; ShowByData falls back to index 0
    // when a code's name is not found.
    m_radioType->addItem(platform::qtText(model::kOwnModelName));
    m_frequency = list("frequency");
    for (std::string_view band : model::kBandTexts) {
        m_frequency->addItem(platform::qtText(band));
    }
    m_areaCode = field("areaCode", 4, false);
    m_manufactureCode = field("manufactureCode", 8, false);
    m_serialNumber = field("serialNumber", 16, false);
    m_productionDate = field("productionDate", 16, false);
    m_version = field("version", 16, false);
    // The password is the only editable field, held to 4 characters both by maxLength and by the
    // filter's rule.
    m_password = field("password", 4, true);
    platform::TextFieldRules passwordRules;
    passwordRules.maxLength = 4;
    platform::TextFieldFilter::install(m_password, passwordRules);
    // The window watches the password's events so that it can select the text on focus; see
    // eventFilter.
    m_password->installEventFilter(this);
    m_radioTypeLabel = label("radioTypeLabel", m_radioType);
    m_frequencyLabel = label("frequencyLabel", m_frequency);
    m_areaCodeLabel = label("areaCodeLabel", m_areaCode);
    m_manufactureCodeLabel = label("manufactureCodeLabel", m_manufactureCode);
    m_serialNumberLabel = label("serialNumberLabel", m_serialNumber);
    m_productionDateLabel = label("productionDateLabel", m_productionDate);
    m_versionLabel = label("versionLabel", m_version);
    m_passwordLabel = label("passwordLabel", m_password);
    m_optRadio = box("optRadio", false);
    m_optUpend = box("optUpend", false);
    m_optFactory = box("optFactory", false);
    m_optSquelch2 = box("optSquelch2", false);
    m_optRemoteAlarm = box("optRemoteAlarm", false);
    // Stun and kill are the only enabled options; the others only show what the radio holds.
    m_optStun = box("optStun", true);
    m_optKill = box("optKill", true);

    const int labelGap = platform::pixelsFromTwipsX(kLabelGapTwips, this);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(labelGap);
    // Columns: 0 label, 1 element, 2 gap, 3 label, 4 element.
    fields->setColumnMinimumWidth(2, kColumnGapPixels);
    const struct
    {
        QLabel* label;
        QWidget* element;
    } pairs[4][2] = {
        {{m_radioTypeLabel, m_radioType}, {m_frequencyLabel, m_frequency}},
        {{m_areaCodeLabel, m_areaCode}, {m_manufactureCodeLabel, m_manufactureCode}},
        {{m_serialNumberLabel, m_serialNumber}, {m_productionDateLabel, m_productionDate}},
        {{m_versionLabel, m_version}, {m_passwordLabel, m_password}},
    };
    for (int row = 0; row < 4; ++row) {
        for (int side = 0; side < 2; ++side) {
            // Example: row 1, side 1 puts the manufacture-code label in column 3 and its field in
            // column 4.
            fields->addWidget(pairs[row][side].label, row, side * 3);
            fields->addWidget(pairs[row][side].element, row, side * 3 + 1);
        }
    }
    // Only the two element columns stretch, so the labels keep their natural width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);

    auto* options = new QGridLayout;
    options->addWidget(m_optRadio, 0, 0);
    options->addWidget(m_optUpend, 0, 1);
    options->addWidget(m_optFactory, 0, 2);
    // The squelch option spans two columns, so its long caption does not widen column 0.
    options->addWidget(m_optSquelch2, 1, 0, 1, 2);
    options->addWidget(m_optRemoteAlarm, 1, 2);
    options->addWidget(m_optStun, 2, 0);
    options->addWidget(m_optKill, 2, 1);

    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->addLayout(fields);
    groupLayout->addSpacing(6);
    groupLayout->addLayout(options);

    m_portLabel = new QLabel(this);
    m_portLabel->setObjectName(QStringLiteral("portLabel"));
    m_portLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_portList = new QComboBox(this);
    m_portList->setObjectName(QStringLiteral("portList"));
    m_portList->setMinimumContentsLength(10);
    m_portList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_portLabel->setBuddy(m_portList);
    m_read = new QPushButton(this);
    m_read->setObjectName(QStringLiteral("readButton"));
    m_write = new QPushButton(this);
    m_write->setObjectName(QStringLiteral("writeButton"));
    m_exit = new QPushButton(this);
    m_exit->setObjectName(QStringLiteral("exitButton"));

    auto* port = new QHBoxLayout;
    port->setSpacing(labelGap);
    port->addWidget(m_portLabel);
    port->addWidget(m_portList);
    auto* commands = new QHBoxLayout;
    commands->addLayout(port);
    commands->addStretch(1);
    commands->addWidget(m_read);
    commands->addWidget(m_write);
    commands->addWidget(m_exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addLayout(commands);
    // The window's size follows the layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_read, &QPushButton::clicked, this, &TrimtabWindow::readClicked);
    connect(m_write, &QPushButton::clicked, this, &TrimtabWindow::writeClicked);
    // close() goes through closeEvent, which stops the timer and closes the link.
    connect(m_exit, &QPushButton::clicked, this, [this] { guarded("frmTrimtab_cmdExit_Click", [this] { close(); }); });
    // activated fires only on a user's choice; setCurrentIndex elsewhere does not trigger
    // portChosen.
    connect(m_portList, &QComboBox::activated, this,
            [this](int index) { guarded("frmTrimtab_cboComPort_Click", [&] { portChosen(index); }); });
}

void TrimtabWindow::setCaptions()
{
    using namespace texts;
    const model::Language l = m_language;
    setWindowTitle(platform::qtText(kWindowTitle));
    m_group->setTitle(platform::qtText(kGroupCaption, l));
    m_radioTypeLabel->setText(platform::qtText(kRadioTypeLabel, l));
    m_frequencyLabel->setText(platform::qtText(kFrequencyLabel, l));
    m_areaCodeLabel->setText(platform::qtText(kAreaCodeLabel, l));
    m_manufactureCodeLabel->setText(platform::qtText(kManufactureCodeLabel, l));
    m_serialNumberLabel->setText(platform::qtText(kSerialNumberLabel, l));
    m_productionDateLabel->setText(platform::qtText(kProductionDateLabel, l));
    m_versionLabel->setText(platform::qtText(kVersionLabel, l));
    m_passwordLabel->setText(platform::qtText(kPasswordLabel, l));
    m_optRadio->setText(platform::qtText(kRadioOption, l));
    m_optUpend->setText(platform::qtText(kUpendOption, l));
    m_optFactory->setText(platform::qtText(kFactoryOption, l));
    m_optSquelch2->setText(platform::qtText(kSquelch2Option, l));
    m_optRemoteAlarm->setText(platform::qtText(kRemoteAlarmOption, l));
    m_optStun->setText(platform::qtText(kStunOption, l));
    m_optKill->setText(platform::qtText(kKillOption, l));
    m_portLabel->setText(platform::qtText(kPortLabel, l));
    m_read->setText(platform::qtText(kReadButton, l));
    m_write->setText(platform::qtText(kWriteButton, l));
    m_exit->setText(platform::qtText(kExitButton, l));
    // Lists and boxes carry their caption as their accessible name.
    for (const auto& [label, element] : {std::pair<QLabel*, QWidget*>{m_radioTypeLabel, m_radioType},
                                         {m_frequencyLabel, m_frequency},
                                         {m_portLabel, m_portList}}) {
        // Runs after the captions are set, so each accessible name matches the current language.
        element->setAccessibleName(label->text());
    }
}

void TrimtabWindow::guarded(std::string_view label, const std::function<void()>& procedure)
{
    // Every handler passes its label and the window's prompts to runGuarded.
    platform::runGuarded(label, procedure, m_prompts);
}

// ---- the port list ------------------------------------------------------------------------------

void TrimtabWindow::fillPortList(const link::PortList& ports)
{
    // Besides equal ports, the combo's item count must match, so a list emptied from elsewhere
    // still gets refilled.
    if (ports == m_ports && m_portList->count() == static_cast<int>(ports.size())) {
        return; // unchanged: leave an open drop-down alone
    }
    // Signals are blocked while the list is rebuilt, so clearing and refilling it emit no index
    // changes.
    const QSignalBlocker blocker(m_portList);
    m_ports = ports;
    m_portList->clear();
    for (const link::PortEntry& entry : m_ports) {
        // The item text depends on the language; the item data holds the port id.
        m_portList->addItem(platform::qtText(link::portItemText(entry, m_language)), QString::fromStdString(entry.id));
    }
}

void TrimtabWindow::selectPort(const std::string& portId)
{
    // An index of -1 clears the selection, so an empty id or one not in m_ports leaves the list
    // blank.
    int index = -1;
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        if (!portId.empty() && m_ports[i].id == portId) {
            index = static_cast<int>(i);
            break;
        }
    }
    const QSignalBlocker blocker(m_portList);
    m_portList->setCurrentIndex(index);
}

void TrimtabWindow::refreshPorts()
{
    guarded("frmTrimtab_ReShowComPortTimer_Timer", [this] {
        fillPortList(m_lister.listPorts());
        // m_comPort takes whatever refreshedComPort returns without writing mysetup.ini; only
        // portChosen saves a choice.
        m_comPort = refreshedComPort(m_comPort, m_ports); // nothing is written
        selectPort(m_comPort);
    });
}

void TrimtabWindow::portChosen(int index)
{
    // Indexes outside m_ports are ignored.
    if (index < 0 || index >= static_cast<int>(m_ports.size())) {
        return;
    }
    m_comPort = m_ports[static_cast<std::size_t>(index)].id;
    // The choice is saved at once; the write's result is not checked.
    writeComPort(m_setupFile, m_comPort);
}

bool TrimtabWindow::checkPort()
{
    // A set id is accepted without checking it against the current list.
    if (!m_comPort.empty()) {
        return true;
    }
    // The list is filled again and its first port taken, though not selected, for the next try.
    fillPortList(m_lister.listPorts());
    selectPort({});
    // When this gives a port, the next Read or Write goes ahead with it and no message is shown
    // again.
    m_comPort = link::firstPort(m_ports);
    m_prompts.showMessage(std::string(texts::kNoComPort), model::MessageButtons::Ok, model::MessageIcon::None);
    return false;
}

// ---- commands -----------------------------------------------------------------------------------

void TrimtabWindow::readClicked()
{
    guarded("frmTrimtab_cmdRead_Click", [this] {
        // The read starts only when checkPort found a port.
        if (checkPort()) {
            m_link->startSetupRead();
        }
    });
}

void TrimtabWindow::writeClicked()
{
    guarded("frmTrimtab_cmdWrite_Click", [this] {
        if (checkPort()) {
            // The write starts under the same port check as Read.
            m_link->startSetupWrite();
        }
    });
}

void TrimtabWindow::closeEvent(QCloseEvent* event)
{
    // The timer stops before the link closes, so no refresh runs during or after the close.
    guarded("frmTrimtab_Form_Unload", [this] {
        m_refreshTimer->stop();
        m_link->closeSetupLink();
    });
    // The close is accepted even when the guarded steps fail.
    event->accept();
}

bool TrimtabWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_password && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, m_password, [field = m_password] { field->selectAll(); });
    }
    // Events are always passed on, so the focus change still takes place.
    return QWidget::eventFilter(watched, event);
}

void TrimtabWindow::settleWaitChanged(bool waiting)
{
    // Both commands are disabled for the length of the wait, so neither can be started while the
    // link is settling.
    m_read->setEnabled(!waiting);
    m_write->setEnabled(!waiting);
    if (waiting) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

// ---- values -------------------------------------------------------------------------------------

void TrimtabWindow::ShowByData(const SetupInfo& info)
{
    guarded("frmTrimtab_ShowByData", [&] {
        m_optRadio->setChecked(info.optRadio != 0);
        m_optUpend->setChecked(info.optUpend != 0);
        m_optFactory->setChecked(info.optFactory != 0);
        m_optSquelch2->setChecked(info.optSquelch2 != 0);
        m_optRemoteAlarm->setChecked(info.optRemoteAlarm != 0);
        m_optStun->setChecked(info.optStun != 0);
        m_optKill->setChecked(info.optKill != 0);
        // findText gives -1 for an unknown model name, and max with 0 falls back to the first
        // entry.
        m_radioType->setCurrentIndex(std::max(0, m_radioType->findText(shown(setupModelName(info.infoModelCode)))));
        // Band indexes outside 0..2 show the first band.
        m_frequency->setCurrentIndex(info.infoBandIndex >= 0 && info.infoBandIndex <= 2 ? info.infoBandIndex : 0);
        m_areaCode->setText(shown(info.infoSalesArea));
        m_version->setText(shown(info.infoVersion));
        // The serial number and the three fields below go through shownText before conversion;
        // area code and version do not.
        m_serialNumber->setText(shown(shownText(info.infoSerialNumber)));
        m_productionDate->setText(shown(shownText(info.infoProductionDate)));
        m_manufactureCode->setText(shown(shownText(info.infoBatchCode)));
        m_password->setText(shown(shownText(info.infoPassword)));
    });
}

void TrimtabWindow::GetDataByShow(SetupInfo& info)
{
    guarded("frmTrimtab_GetDataByShow", [&] {
        info.optRadio = checked(m_optRadio);
        info.optUpend = checked(m_optUpend);
        info.optFactory = checked(m_optFactory);
        info.optSquelch2 = checked(m_optSquelch2);
        info.optRemoteAlarm = checked(m_optRemoteAlarm);
        info.optStun = checked(m_optStun);
        info.optKill = checked(m_optKill);
        // Model and band are never read back from the lists; when a list no longer matches info,
        // it is set back to info's values.
        const QString modelName = shown(setupModelName(info.infoModelCode));
        const QString bandText = platform::qtText(GetFreStr(info.infoBandIndex));
        if (m_radioType->currentText() != modelName || m_frequency->currentText() != bandText) {
            m_radioType->setCurrentIndex(std::max(0, m_radioType->findText(modelName)));
            // Here too, a text that is not found falls back to index 0.
            m_frequency->setCurrentIndex(std::max(0, m_frequency->findText(bandText)));
        }
        info.infoSalesArea = fieldValue(m_areaCode);
        info.infoSerialNumber = fieldValue(m_serialNumber);
        info.infoProductionDate = fieldValue(m_productionDate);
        info.infoBatchCode = fieldValue(m_manufactureCode);
        std::string password = fieldValue(m_password);
        // The password is cut at its first zero byte; when there is none, find returns npos and
        // substr keeps the whole text.
        password = password.substr(0, password.find('\0'));
        info.infoPassword = password;
    });
}

} // namespace corvane::setuptool
