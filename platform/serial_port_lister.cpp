/*
 * Turns each QSerialPortInfo port into a port entry with the adapter's details, appends the
 * virtual radio entry when the lister was made to offer it, and returns the list sorted by
 * link::orderedForChoice. It also tells whether the running system is exactly Windows NT 6.0.
 */
#include "platform/serial_port_lister.h"

#include <QOperatingSystemVersion>
#include <QSerialPortInfo>

namespace corvane::platform {

link::PortList SystemPortLister::listPorts() const
{
    link::PortList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        link::PortEntry entry =
            link::entryForDevice(info.portName().toStdString(), info.description().toStdString());
        entry.manufacturer = info.manufacturer().toStdString();
        entry.serialNumber = info.serialNumber().toStdString();
        // The USB ids are set only when the system reports them; otherwise the entry keeps its
        // defaults.
        if (info.hasVendorIdentifier()) {
            entry.vendorId = info.vendorIdentifier();
        }
        if (info.hasProductIdentifier()) {
            entry.productId = info.productIdentifier();
        }
        ports.push_back(std::move(entry));
    }
    if (m_offerVirtualRadio) {
        ports.push_back(link::virtualPortEntry());
    }
    return link::orderedForChoice(std::move(ports));
}

bool isWindowsVersion6_0()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    // The type check comes first, so a major 6 and minor 0 on another system still gives false.
    return current.type() == QOperatingSystemVersion::Windows && current.majorVersion() == 6 &&
           current.minorVersion() == 0;
}

} // namespace corvane::platform
