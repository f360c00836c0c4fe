#pragma once
// The system's port list as a test sets it: the named devices, then (unless told otherwise) the
// virtual radio, as the system's lister orders them. A test may change it between two looks.

#include "link/port_list.h"

#include <initializer_list>

namespace corvane::testing {

class ListedPorts : public link::PortLister
{
public:
    link::PortList listPorts() const override { return ports; }

    void set(std::initializer_list<const char*> names, bool withVirtual = true)
    {
        ports.clear();
        for (const char* name : names) {
            ports.push_back(link::entryForDevice(name));
        }
        if (withVirtual) {
            ports.push_back(link::virtualPortEntry());
        }
    }

    link::PortList ports;
};

} // namespace corvane::testing
