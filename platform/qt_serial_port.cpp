/*
 * Drives a serial port through QSerialPort for the link. open applies the LinkSettings and, when
 * the port will not open, keeps a PortOpenFailure built by openFailureFor; data from readyRead
 * goes into the base class's buffer through received. onError filters runtime errors and turns the
 * first one of a session into a single queued close and failure report, with m_failurePending
 * shared between open, onError and the queued call.
 */
#include "platform/qt_serial_port.h"

#include "platform/device_inspector.h"

#include <QMetaObject>

#include <algorithm>

namespace corvane::platform {

namespace {

QSerialPort::Parity parityFor(link::Parity parity)
{
    switch (parity) {
    case link::Parity::Even:
        return QSerialPort::EvenParity;
    case link::Parity::Odd:
        return QSerialPort::OddParity;
    case link::Parity::None:
        // None leaves the switch, so the return after it serves None and any value outside the
        // enumeration.
        break;
    }
    return QSerialPort::NoParity;
}

} // namespace

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort()
{
    // The signals are cut first so that closing the port here cannot reach onReadyRead or onError.
    m_port.disconnect(this);
    if (m_port.isOpen()) {
        m_port.close();
    }
}

QString QtSerialPort::deviceNameFor(const std::string& portId)
{
    const QString id = QString::fromStdString(portId);
    // An id made only of digits names a COM port, e.g. "3" becomes "COM3"; an empty id is not a
    // number and stays empty.
    const bool number = !portId.empty() && std::all_of(portId.begin(), portId.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) {
        return QStringLiteral("COM") + id;
    }
    return id;
}

bool QtSerialPort::open(const link::LinkSettings& settings)
{
    if (m_port.isOpen()) {
        m_port.close();
    }
    // Clearing the flag makes a report still queued from an earlier session return without closing
    // this one.
    m_failurePending = false;
    resetInput();
    m_port.setPortName(deviceNameFor(settings.portId));
    m_port.setBaudRate(settings.baudRate);
    m_port.setDataBits(settings.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    m_port.setParity(parityFor(settings.parity));
    m_port.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    m_port.setFlowControl(settings.handshaking ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    setReceiveThreshold(settings.receiveThreshold);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_lastError = m_port.errorString();
        m_openFailure = openFailureFor(settings.portId, m_port.error(), m_lastError);
        // onError ignores open failures, so the false return and m_openFailure are the only
        // report; the error is cleared so it does not stay on the port.
        m_port.clearError();
        return false;
    }
    m_openFailure = {};
    // Drops whatever the driver buffered before this session.
    m_port.clear(QSerialPort::AllDirections);
    return true;
}

void QtSerialPort::close()
{
    if (m_port.isOpen()) {
        m_port.close();
    }
    resetInput();
}

void QtSerialPort::write(std::span<const std::uint8_t> bytes)
{
    // Writes to a closed port and empty writes are dropped without a report.
    if (!m_port.isOpen() || bytes.empty()) {
        return;
    }
    m_port.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void QtSerialPort::clearInput()
{
    // Empties the base class's buffer and, when open, the driver's unread input as well.
    BufferedSerialPort::clearInput();
    if (m_port.isOpen()) {
        m_port.clear(QSerialPort::Input);
    }
}

void QtSerialPort::clearOutput()
{
    if (m_port.isOpen()) {
        m_port.clear(QSerialPort::Output);
    }
}

void QtSerialPort::onReadyRead()
{
    const QByteArray data = m_port.readAll();
    received(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                           static_cast<std::size_t>(data.size())));
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::NotOpenError:
    // Failures to open are answered by open() itself.
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
        return;
    default:
        break;
    }
    // Only one failure per session: errors that arrive before the queued report runs are dropped.
    if (!m_port.isOpen() || m_failurePending) {
        return;
    }
    m_lastError = m_port.errorString();
    m_failurePending = true;
    // A device that goes away shows as a resource error, or as a read that finds the line hung up
    // (a read error: this Qt reports no line errors such as parity under that name).
    const link::PortFailure failure = error == QSerialPort::ResourceError || error == QSerialPort::ReadError
                                          ? link::PortFailure::DeviceVanished
                                          : link::PortFailure::Other;
    // Closed and reported from the event loop: QSerialPort is still inside its notifier here.
    QMetaObject::invokeMethod(
        this,
        [this, failure] {
            // A new open clears the flag, so a report queued for the previous session does
            // nothing.
            if (!m_failurePending) {
                return;
            }
            m_failurePending = false;
            if (m_port.isOpen()) {
                m_port.close();
            }
            m_port.clearError();
            resetInput();
            // The listener hears of the failure only once the port is closed and its buffered
            // input reset.
            failed(failure);
        },
        Qt::QueuedConnection);
}

} // namespace corvane::platform
