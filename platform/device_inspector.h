#pragma once
// What the operating system says about a serial port's device file, for telling why it cannot be
// opened: does it exist, may this user read and write it, which group owns it and is the user in
// that group (in the database, and in this login), and which other programs hold it open. It only
// looks (stat, access, the user and group databases, /proc); it never opens the device, except to
// ask a file the serial-port library could not set up whether it is a terminal at all.

#include "link/port_diagnosis.h"

#include <QSerialPort>
#include <QString>

#include <string>
#include <vector>

namespace corvane::platform {

// The device file a port id names: a path as it is, "3" as the device COM3, any other name in
// /dev ("ttyUSB0" -> "/dev/ttyUSB0"), as QSerialPort resolves it. Empty for the virtual radio.
std::string devicePathFor(const std::string& portId);

class SystemDeviceInspector : public link::DeviceInspector
{
public:
    link::DeviceFacts inspect(const std::string& portId) const override;
};

// The other programs that have the device open, as "name (pid N)"; only those this user may see.
std::vector<std::string> holdersOf(const std::string& devicePath);

link::OpenErrorKind openErrorKindFor(QSerialPort::SerialPortError error);

// Why QSerialPort could not open the port: its error and the device file's facts, with the
// programs that hold a busy port.
link::PortOpenFailure openFailureFor(const std::string& portId, QSerialPort::SerialPortError error,
                                     const QString& errorText);

} // namespace corvane::platform
