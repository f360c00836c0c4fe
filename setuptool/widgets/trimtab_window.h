#pragma once
// Trimtab's one window: the radio-information block in display-only fields, the editable stun
// and kill boxes and programming password, the port list (refreshed every second) and Read,
// Write and Exit. A thin shell over the set-up link (setuptool/setup_link.h): the window shows
// SetupInfo (ShowByData), hands its values back before a write packs them (GetDataByShow) and
// keeps the port in its own "mysetup.ini". It saves nothing else.
//
// While the link gives the radio its settle time after the final acknowledgement, Read and
// Write are disabled and the window shows a busy cursor; the event loop runs on.

#include "link/clock.h"
#include "link/port_list.h"
#include "link/serial_port.h"
#include "model/calendar.h"
#include "model/prompts.h"
#include "model/text_pair.h"
#include "setuptool/setup_link.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class QLocale;

namespace corvane::setuptool {

inline constexpr int kPortRefreshIntervalMs = 1000;

// What the window works with; the program passes the system's, tests their own.
struct TrimtabServices
{
    link::Clock& clock;
    link::SerialPort& port;
    const link::PortLister& ports;
    const model::DateSource& dates;
    std::filesystem::path setupFile; // the tool's mysetup.ini
    model::Language language = model::Language::English;
    model::Prompts* prompts = nullptr; // null: message boxes over the window
};

// Chinese exactly when the system locale is Chinese (PRC).
model::Language trimtabLanguage(const QLocale& systemLocale);

class TrimtabWindow : public QWidget, private SetupShell
{
    Q_OBJECT

public:
    explicit TrimtabWindow(const TrimtabServices& services, QWidget* parent = nullptr);
    ~TrimtabWindow() override;

    SetupLink& link() { return *m_link; }
    const std::string& comPort() const { return m_comPort; }
    QTimer* portRefreshTimer() const { return m_refreshTimer; }

public slots:
    void readClicked();
    void writeClicked();
    // One tick of ReShowComPortTimer: lists the ports again and keeps the port while it exists.
    void refreshPorts();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SetupShell
    std::string portId() override { return m_comPort; }
    model::Language language() override { return m_language; }
    void GetDataByShow(SetupInfo& info) override;
    void ShowByData(const SetupInfo& info) override;
    void settleWaitChanged(bool waiting) override;

    void buildControls();
    void setCaptions();
    void fillPortList(const link::PortList& ports);
    void selectPort(const std::string& portId);
    void portChosen(int index);
    bool checkPort();
    void guarded(std::string_view label, const std::function<void()>& procedure);

    model::Language m_language;
    const link::PortLister& m_lister;
    std::filesystem::path m_setupFile;
    std::unique_ptr<model::Prompts> m_ownPrompts;
    model::Prompts& m_prompts;
    std::unique_ptr<SetupLink> m_link;
    std::string m_comPort;
    link::PortList m_ports;

    QGroupBox* m_group = nullptr;
    QLabel* m_radioTypeLabel = nullptr;
    QComboBox* m_radioType = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    QComboBox* m_frequency = nullptr;
    QLabel* m_areaCodeLabel = nullptr;
    QLineEdit* m_areaCode = nullptr;
    QLabel* m_manufactureCodeLabel = nullptr;
    QLineEdit* m_manufactureCode = nullptr;
    QLabel* m_serialNumberLabel = nullptr;
    QLineEdit* m_serialNumber = nullptr;
    QLabel* m_productionDateLabel = nullptr;
    QLineEdit* m_productionDate = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLineEdit* m_version = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_optRadio = nullptr;
    QCheckBox* m_optUpend = nullptr;
    QCheckBox* m_optFactory = nullptr;
    QCheckBox* m_optSquelch2 = nullptr;
    QCheckBox* m_optRemoteAlarm = nullptr;
    QCheckBox* m_optStun = nullptr;
    QCheckBox* m_optKill = nullptr;
    QLabel* m_portLabel = nullptr;
    QComboBox* m_portList = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_write = nullptr;
    QPushButton* m_exit = nullptr;
    QTimer* m_refreshTimer = nullptr;
};

} // namespace corvane::setuptool
