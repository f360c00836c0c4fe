#pragma once
// The connection test's window, opened by the port dialog's Test button: the port, then one row
// per check (its name, the verdict, what was found and, where it failed, the fix), filled in as
// the checks run. "Run Again" repeats the test (after plugging a cable in, switching the radio
// on); Close ends a running test and closes the port. All it shows comes from the report of
// link/connection_doctor.h, the same lines corvane-cli doctor prints.

#include "link/connection_doctor.h"
#include "model/text_pair.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace corvane::link {

inline constexpr model::TextPair kDoctorWindowTitle{"Connection Test", "连接检测"};
inline constexpr model::TextPair kRunAgainButton{"&Run Again", "重新检测(&R)"};
inline constexpr model::TextPair kFixPrefix{"Fix: ", "解决办法："};

class ConnectionDoctorWindow : public QDialog
{
    Q_OBJECT

public:
    // The test runs on `port` (not the operations' port: the window's own) and `clock`; it starts
    // as soon as the window is shown.
    ConnectionDoctorWindow(SerialPort& port, Clock& clock, const DeviceInspector& inspector, std::string portId,
                           model::Language language, QWidget* parent = nullptr);
    ~ConnectionDoctorWindow() override;

    const ConnectionDoctor& doctor() const { return m_doctor; }
    QPushButton* runAgainButton() const { return m_runAgain; }

public slots:
    void runTest();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row
    {
        QLabel* name;
        QLabel* verdict;
        QLabel* finding;
        QLabel* fix;
    };

    void showResult();

    ConnectionDoctor m_doctor;
    std::string m_portId;
    model::Language m_language;
    bool m_started = false;
    QLabel* m_portLine;
    std::array<Row, kDoctorChecks.size()> m_rows{};
    QPushButton* m_runAgain;
    QPushButton* m_close;
};

} // namespace corvane::link
