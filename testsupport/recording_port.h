#pragma once
// What the PC sent over the programming link, for the link's tests and those of the set-up link:
// a port in front of the real one of the test (the virtual radio on a simulated cable, a scripted
// port) that notes every write made while it is open, with the clock's time, and every opening;
// and the frames of the programming dialect by short names, with the whole read and write
// sessions as the step machine sends them.

#include "link/clock.h"
#include "link/serial_port.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane::testing {

class RecordingPort : public link::SerialPort
{
public:
    struct Sent
    {
        link::Milliseconds at;
        link::Bytes bytes;
    };

    RecordingPort(link::SerialPort& inner, const link::Clock& clock) : m_inner(inner), m_clock(clock) {}

    bool open(const link::LinkSettings& settings) override;
    link::PortOpenFailure lastOpenFailure() const override { return m_inner.lastOpenFailure(); }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    void write(std::span<const std::uint8_t> bytes) override;
    void clearInput() override { m_inner.clearInput(); }
    void clearOutput() override { m_inner.clearOutput(); }
    std::size_t bytesWaiting() const override { return m_inner.bytesWaiting(); }
    link::Bytes readAll() override { return m_inner.readAll(); }
    void setReceiveThreshold(std::size_t threshold) override { m_inner.setReceiveThreshold(threshold); }
    std::size_t receiveThreshold() const override { return m_inner.receiveThreshold(); }
    void setListener(link::SerialPortListener* listener) override { m_inner.setListener(listener); }

    // The frames sent so far, by their names (frameName).
    std::vector<std::string> sentNames() const;

    std::vector<Sent> sent;
    std::vector<link::Milliseconds> opens;
    // Sees each frame before it goes out (while the port is open).
    std::function<void(const link::Bytes&)> beforeSending;

private:
    link::SerialPort& m_inner;
    const link::Clock& m_clock;
};

// A frame the PC sends in the programming dialect, by a short name: "PROGRAM" (the greeting),
// "02", "06", "E", "R1E0", "W1A0", "S1"; "?" for anything else.
std::string frameName(const link::Bytes& frame);

// The frames of a whole read or write session, from the greeting to "E"; in test mode with the
// test-data block.
std::vector<std::string> readSessionFrames(bool testMode = false);
std::vector<std::string> writeSessionFrames(bool testMode = false);

} // namespace corvane::testing
