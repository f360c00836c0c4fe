#pragma once
// The set-up link: the step machine of the set-up tool's read and write over the set-up dialect
// (setup_frames.h), on the programming link's port and clock interfaces, so it runs on the event
// loop in Trimtab and corvane-cli and on a ManualClock in tests.
//
// Timing: every frame starts the 500 ms reply timer. An unanswered greeting is sent five times
// 500 ms apart, then the port is closed and reopened and the round repeated, four rounds in all:
// twenty greetings and "Communication Error!" 10 s after the first. Silence after any later
// frame is reported after 500 ms. After the radio acknowledges "END" the port is closed and the
// radio given 3000 ms to settle before the result is shown; that wait runs on a timer, never
// blocking the caller's event loop, and isBusy() stays true through it.
//
// What never reaches the radio: a data reply whose checksum does not match is not taken (the
// reply timer then ends the operation), so a line corrupted on the cable is never written back.
// A write sends only the lines 0x1B0 and 0x1E0, just read from the same radio, changing only the
// stun and kill bits and the password (packBlock); serial number and production date are never
// written.

#include "link/clock.h"
#include "link/serial_port.h"
#include "model/prompts.h"
#include "model/text_pair.h"
#include "setuptool/setup_block.h"
#include "setuptool/setup_frames.h"

#include <cstdint>
#include <memory>
#include <string>

namespace corvane::setuptool {

inline constexpr link::Milliseconds kSetupReplyTimeout{500};
inline constexpr link::Milliseconds kSettleTime{3000};
inline constexpr int kGreetingsPerRound = 5;
inline constexpr int kGreetingRetries = 3; // fresh greetings after the first round
inline constexpr std::size_t kRxBufferSize = 101;
inline constexpr int kFirstRequestCursor = 0x1A0; // one line before the block
inline constexpr int kLastLineAddress = 0x1E0;

enum class SetupOperation : std::int16_t { Idle = 0, Read = 1, Write = 2 };

enum class SetupStep : std::int16_t {
    None,
    AwaitGreeting,
    AwaitIdentityBlock, // the line 0x1B0
    AwaitBlock,         // read: the lines 0x1C0 .. 0x1E0
    AwaitTailBlock,     // write: the line 0x1E0
    Writing,
    Finishing,
    AwaitModelError,
};

// How the last operation ended (for corvane-cli's exit codes).
enum class SetupOutcome { None, Completed, PortNotOpened, NoAnswer, ModelError };

// The window's side of the link.
class SetupShell
{
public:
    virtual ~SetupShell() = default;
    // The port an operation opens (a port id of link/port_list.h); empty: none.
    virtual std::string portId() = 0;
    virtual model::Language language() = 0;
    // Copies the window's values into `info` before a write packs them; the model and band lists
    // are first set back to info's model and band.
    virtual void GetDataByShow(SetupInfo& info) = 0;
    // Shows `info` in the window.
    virtual void ShowByData(const SetupInfo& info) = 0;
    // The settle wait after the final acknowledgement began (true) or ended (false).
    virtual void settleWaitChanged(bool waiting) { (void)waiting; }
};

class SetupLink : private link::SerialPortListener
{
public:
    SetupLink(link::SerialPort& port, link::Clock& clock, model::Prompts& prompts, SetupShell& shell,
              SetupInfo startValues);
    ~SetupLink() override;
    SetupLink(const SetupLink&) = delete;
    SetupLink& operator=(const SetupLink&) = delete;

    // Begin an operation from its start, abandoning one that runs. False when the port cannot be
    // opened ("Cannot Open Communication Port." has been shown).
    bool startSetupRead();
    bool startSetupWrite();
    // Closes the port and abandons a running operation without a message (the window closes).
    void closeSetupLink();

    // An operation runs, or its settle wait does.
    bool isBusy() const { return m_operation != SetupOperation::Idle || m_settling; }
    bool isSettling() const { return m_settling; }
    SetupOutcome lastOutcome() const { return m_lastOutcome; }

    SetupOperation operation() const { return m_operation; }
    SetupStep step() const { return m_step; }
    int blockAddress() const { return m_blockAddress; }
    const SetupBlock& block() const { return m_block; }
    SetupBlock& block() { return m_block; }
    const SetupInfo& info() const { return m_info; }
    SetupInfo& info() { return m_info; }
    const Frame& lastFrame() const { return m_lastFrame; }
    const Bytes& rxBuffer() const { return m_rxBuffer; }
    bool finishPending() const { return m_finishPending; }

private:
    bool start(SetupOperation operation);
    bool openSetupLink();
    void reopenPort();
    void abandon();
    void send(const Frame& frame, std::size_t receiveThreshold);
    void freshGreeting();
    void sendReadRequest(int address);
    void sendNextReadRequest();
    void sendFinishFrame();
    void sendWriteFrame(int address);
    void storeReply(const Bytes& reply);
    void advance();
    void afterSettling();
    void finishRead();
    void finishWrite();
    void modelError();
    void communicationError();
    void end(SetupOutcome outcome);

    void portDataReceived() override;
    void portFailed(link::PortFailure failure) override;
    void onReplyTimeout();

    link::SerialPort& m_port;
    model::Prompts& m_prompts;
    SetupShell& m_shell;
    std::unique_ptr<link::Timer> m_replyTimer;  // WaitTimer
    std::unique_ptr<link::Timer> m_settleTimer;
    link::LinkSettings m_settings;

    SetupBlock m_block{};
    SetupInfo m_info;

    SetupOperation m_operation = SetupOperation::Idle;
    SetupStep m_step = SetupStep::None;
    int m_blockAddress = kFirstRequestCursor;
    Frame m_lastFrame;
    Bytes m_rxBuffer; // at most kRxBufferSize bytes: the newest ones
    bool m_finishPending = false;
    int m_greetTicks = 0;
    int m_retriesLeft = kGreetingRetries;
    bool m_settling = false;
    SetupOutcome m_lastOutcome = SetupOutcome::None;
};

} // namespace corvane::setuptool
