#pragma once
// The port dialog ("Set COM"): the ports the system lists, refreshed every second while it is
// open so an adapter plugged in or pulled out shows up or leaves within a second, with the
// user's choice kept selected while it exists. Each item shows what the system knows of the
// adapter; a device path can be typed in instead (a pseudo-terminal, a /dev/serial/by-id/ link),
// and stays as typed through the refreshes. OK stores the chosen port in `comPort` and in
// "comPort" of mysetup.ini; Cancel changes nothing. Test runs the connection test on the port
// chosen now (the caller's window). Updating the status bar is the caller's.

#include "link/port_list.h"
#include "model/text_pair.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace corvane::link {

inline constexpr model::TextPair kPortDialogTitle{"Set COM", "串口设置"};
inline constexpr model::TextPair kPortDialogLabel{"Comm Port", "串口"};
// The example path on a line of its own, so it is never broken at one of its slashes.
inline constexpr model::TextPair kPortDialogHint{
    "Choose a port, or type a device path such as\n/dev/serial/by-id/...",
    "请选择端口，或输入设备路径，例如\n/dev/serial/by-id/..."};
inline constexpr model::TextPair kTestButton{"&Test", "检测(&T)"};
inline constexpr int kPortRefreshIntervalMs = 1000;

class PortDialog : public QDialog
{
    Q_OBJECT

public:
    // `comPort` is the configured port (AppState::comPort); `setupFile` the user's mysetup.ini.
    // On NT 6.0 (`isVersion6_0`) the list is the fixed COM1..COM255 and never refreshed.
    PortDialog(const PortLister& lister, std::string& comPort, std::filesystem::path setupFile,
               model::Language language, bool isVersion6_0 = false, QWidget* parent = nullptr);

    // The port selected in the list or typed; empty when nothing is selected.
    const std::string& selectedPort() const { return m_selectedPort; }
    QComboBox* portList() const { return m_list; }
    QTimer* refreshTimer() const { return m_refreshTimer; }
    QPushButton* testButton() const { return m_test; }

    // What the Test button does with the port chosen now; the button shows only when it is set.
    using ConnectionTest = std::function<void(const std::string& portId, QWidget* parent)>;
    void setConnectionTest(ConnectionTest test);

public slots:
    // One refresh tick: lists the ports again and keeps the selection while its port exists.
    void refreshPorts();
    void accept() override;

private:
    // True when the list changed.
    bool fillList(const PortList& ports);
    void selectPort(const std::string& portId);
    void takeSelection();
    // The text in the field is the user's own, not the selected item's.
    bool isTyped() const;

    const PortLister& m_lister;
    std::string& m_comPort;
    std::filesystem::path m_setupFile;
    model::Language m_language;
    PortList m_ports;
    std::string m_selectedPort;
    ConnectionTest m_connectionTest;
    QLabel* m_label;
    QComboBox* m_list;
    QLabel* m_hint;
    QPushButton* m_test;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTimer* m_refreshTimer;
};

} // namespace corvane::link
