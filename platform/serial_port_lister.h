#pragma once
// The serial ports of this machine as QSerialPortInfo reports them, each as a port entry
// (link/port_list.h): "COM" + number on Windows, device names such as "ttyUSB0" on Linux, with
// what the system knows of the adapter (description, manufacturer, USB ids, serial number). USB
// adapters come first, then the other ports, each in the system's order; the virtual radio last.

#include "link/port_list.h"

namespace corvane::platform {

class SystemPortLister : public link::PortLister
{
public:
    explicit SystemPortLister(bool offerVirtualRadio = true) : m_offerVirtualRadio(offerVirtualRadio) {}
    link::PortList listPorts() const override;

private:
    bool m_offerVirtualRadio;
};

// NT version 6.0 exactly (Windows Vista / Server 2008), where the port list is the fixed
// COM1..COM255 and is never refreshed. Always false on other systems.
bool isWindowsVersion6_0();

} // namespace corvane::platform
