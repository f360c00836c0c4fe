/*
 * Runs a set-up read or write as a step machine that moves on only when it recognises a reply and
 * gives up when the reply timer expires. start opens the port and greets the radio.
 * portDataReceived collects the bytes and sorts each chunk into a checked data reply, a greeting
 * reply, an acknowledgement or a NAK; it stores data through storeReply and calls advance, which
 * picks the next frame from m_step. Every frame leaves through send, which restarts the reply
 * timer and keeps the frame so a NAK can resend it. An acknowledged END frame starts the settle
 * timer, and only afterSettling reports the result.
 */
#include "setuptool/setup_link.h"

#include "setuptool/setup_texts.h"

#include <algorithm>

namespace corvane::setuptool {

namespace {

constexpr std::size_t kGreetingThreshold = 1;
constexpr std::size_t kAckThreshold = 1;

bool isSingleByte(const Bytes& chunk, std::uint8_t byte)
{
    return chunk.size() == 1 && chunk[0] == byte;
}

} // namespace

SetupLink::SetupLink(link::SerialPort& port, link::Clock& clock, model::Prompts& prompts, SetupShell& shell,
                     SetupInfo startValues)
    : m_port(port), m_prompts(prompts), m_shell(shell),
      m_replyTimer(clock.createTimer([this] { onReplyTimeout(); })),
      m_settleTimer(clock.createTimer([this] { afterSettling(); })), m_info(std::move(startValues))
{
    // The destructor clears this registration again, so the port stops calling into the link once
    // it is gone.
    m_port.setListener(this);
}

SetupLink::~SetupLink()
{
    m_port.setListener(nullptr);
}

bool SetupLink::startSetupRead()
{
    return start(SetupOperation::Read);
}

bool SetupLink::startSetupWrite()
{
    return start(SetupOperation::Write);
}

bool SetupLink::start(SetupOperation operation)
{
    // Stops anything still running, including a settle wait, so old timers or buffered bytes
    // cannot act on the new operation.
    abandon();
    m_lastOutcome = SetupOutcome::None;
    m_operation = operation;
    m_retriesLeft = kGreetingRetries;
    if (!openSetupLink()) {
        m_operation = SetupOperation::Idle;
        m_lastOutcome = SetupOutcome::PortNotOpened;
        m_prompts.showMessage(std::string(texts::kCannotOpenPort), model::MessageButtons::Ok,
                              model::MessageIcon::Error);
        return false;
    }
    // A read starts one line before the block. The first sendNextReadRequest adds 16 and asks for
    // 0x1B0.
    m_blockAddress = kFirstRequestCursor;
    m_step = SetupStep::AwaitGreeting;
    freshGreeting();
    return true;
}

void SetupLink::closeSetupLink()
{
    abandon();
    if (m_port.isOpen()) {
        m_port.close();
    }
}

bool SetupLink::openSetupLink()
{
    if (m_port.isOpen()) {
        m_port.close();
    }
    // The settings are rebuilt on every start; reopenPort and freshGreeting reuse them later to
    // open the port again.
    m_settings = link::LinkSettings{};
    m_settings.portId = m_shell.portId();
    m_settings.receiveThreshold = kGreetingThreshold;
    // An empty port id fails without any attempt to open the port.
    if (m_settings.portId.empty() || !m_port.open(m_settings)) {
        return false;
    }
    m_port.setReceiveThreshold(m_settings.receiveThreshold);
    return true;
}

void SetupLink::reopenPort()
{
    // A port that cannot be opened again stays closed; the reply timer then ends the operation.
    if (m_port.isOpen()) {
        m_port.close();
    }
    if (m_port.open(m_settings)) {
        m_port.setReceiveThreshold(m_settings.receiveThreshold);
        m_port.clearInput();
    }
}

void SetupLink::abandon()
{
    m_replyTimer->stop();
    m_settleTimer->stop();
    m_operation = SetupOperation::Idle;
    m_step = SetupStep::None;
    m_finishPending = false;
    m_rxBuffer.clear();
    // Reports the end of a settle wait only if one had begun, so the shell always sees true and
    // false in pairs.
    if (m_settling) {
        m_settling = false;
        m_shell.settleWaitChanged(false);
    }
}

void SetupLink::send(const Frame& frame, std::size_t receiveThreshold)
{
    // Discards earlier bytes on both sides, so a reply is judged only on what arrives after this
    // frame.
    m_rxBuffer.clear();
    m_replyTimer->start(kSetupReplyTimeout);
    m_port.setReceiveThreshold(receiveThreshold);
    m_port.clearOutput();
    m_port.clearInput();
    m_port.write(frame);
    // Kept so that a NAK can send exactly this frame again.
    m_lastFrame = frame;
}

void SetupLink::freshGreeting()
{
    m_greetTicks = 0;
    m_finishPending = false;
    // The port is opened again after onReplyTimeout has closed it. If it does not open, the timer
    // started by send still ends the round.
    if (!m_port.isOpen() && m_port.open(m_settings)) {
        m_port.setReceiveThreshold(m_settings.receiveThreshold);
    }
    send(factoryGreeting(), kGreetingThreshold);
}

void SetupLink::sendReadRequest(int address)
{
    m_blockAddress = address;
    send(link::readRequest(address, static_cast<int>(kLineLength)), kCheckedBlockReplyLength);
}

void SetupLink::sendNextReadRequest()
{
    // Example: a cursor of 0x1D0 gives 0x1E0, which is still requested. A cursor of 0x1E0 gives
    // 0x1F0, which is past the last line, so END is sent instead.
    const int next = m_blockAddress + static_cast<int>(kLineLength);
    if (next > kLastLineAddress) {
        m_blockAddress = next;
        sendFinishFrame();
        m_step = SetupStep::Finishing;
        return;
    }
    sendReadRequest(next);
}

void SetupLink::sendFinishFrame()
{
    send(finishFrame(), kAckThreshold);
    m_finishPending = true;
}

void SetupLink::sendWriteFrame(int address)
{
    m_blockAddress = address;
    // The line's offset in m_block is its address minus kBlockStartAddress. first<kLineLength>
    // makes the fixed-size span that checkedWriteFrame requires.
    const auto line = std::span<const std::uint8_t>(m_block).subspan(static_cast<std::size_t>(address - kBlockStartAddress))
                          .first<kLineLength>();
    send(checkedWriteFrame(address, line), kAckThreshold);
}

void SetupLink::storeReply(const Bytes& reply)
{
    // At most one line of payload is copied.
    const auto data = replyData(reply).first(kLineLength);
    int address = 0;
    if (m_operation == SetupOperation::Read) {
        address = replyAddress(reply);
        // A read trusts the reply's own address, so a line sent out of order still lands in its
        // own place. A line outside the block is dropped, but the caller still advances.
        if (address < kBlockStartAddress || address > kLastLineAddress) {
            return; // not a line of the block
        }
    } else if (m_operation == SetupOperation::Write) {
        // In a write the reply's address is not checked; the data is stored at the line that was
        // just requested.
        address = m_blockAddress;
    } else {
        return;
    }
    std::copy(data.begin(), data.end(), m_block.begin() + (address - kBlockStartAddress));
    // After the write's first read, the radio's model code and band go into m_info before
    // GetDataByShow and packBlock use it.
    if (m_operation == SetupOperation::Write && address == kBlockStartAddress) {
        m_info.infoModelCode = blockText(std::span<const std::uint8_t>(m_block).subspan(offset::kModelCode, 5));
        m_info.infoBandIndex = m_block[offset::kBandCode];
    }
}

void SetupLink::portDataReceived()
{
    const Bytes chunk = m_port.readAll();
    // Bytes are read but ignored while idle or settling.
    if (m_operation == SetupOperation::Idle || m_settling) {
        return;
    }
    m_rxBuffer.insert(m_rxBuffer.end(), chunk.begin(), chunk.end());
    if (m_rxBuffer.size() > kRxBufferSize) {
        // Noise longer than the buffer: keep the newest bytes, where a greeting reply would end.
        m_rxBuffer.erase(m_rxBuffer.begin(), m_rxBuffer.end() - static_cast<std::ptrdiff_t>(kRxBufferSize));
    }

    // A whole data reply is judged first, by its checksum: one that does not add up is not taken
    // (the reply timer keeps running), and one that does is data even when its last bytes happen
    // to read 'Z', 'T', 0x06.
    if (hasCheckedDataReplyShape(chunk)) {
        // The shape test looks at this chunk alone, not at m_rxBuffer, so a data reply is
        // recognised only when it arrives in a single receive event.
        if (!isIntactCheckedDataReply(chunk)) {
            return;
        }
        storeReply(chunk);
    } else if (!endsWithGreetingReply(m_rxBuffer) && !isSingleByte(chunk, link::kAckByte)) {
        if (isSingleByte(chunk, kNakByte)) {
            // The radio asks for the last frame again, unchanged, as often as it likes.
            m_replyTimer->stop();
            const Frame again = m_lastFrame;
            // The resend keeps the receive threshold the original frame set.
            send(again, m_port.receiveThreshold());
        }
        return; // otherwise nothing recognised yet; the reply timer keeps running
    }

    m_replyTimer->stop();
    if (m_finishPending) {
        // The radio acknowledged "END": give it time to settle, then finish.
        m_finishPending = false;
        // The port is closed for the whole settle wait. portDataReceived also ignores anything
        // that arrives while m_settling is set.
        if (m_port.isOpen()) {
            m_port.close();
        }
        m_settling = true;
        m_settleTimer->start(kSettleTime);
        m_shell.settleWaitChanged(true);
        return;
    }
    advance();
}

void SetupLink::afterSettling()
{
    m_settling = false;
    m_shell.settleWaitChanged(false);
    advance();
}

void SetupLink::advance()
{
    m_replyTimer->stop();
    const bool read = m_operation == SetupOperation::Read;
    switch (m_step) {
    // A read asks for the first line through the cursor; a write asks for 0x1B0 directly.
    case SetupStep::AwaitGreeting:
        if (read) {
            sendNextReadRequest(); // 0x1B0
        } else {
            sendReadRequest(kBlockStartAddress);
        }
        m_step = SetupStep::AwaitIdentityBlock;
        break;
    case SetupStep::AwaitIdentityBlock:
        if (!read) {
            sendReadRequest(kLastLineAddress);
            m_step = SetupStep::AwaitTailBlock;
        } else if (!modelCheckPasses(m_block)) {
            sendFinishFrame();
            m_step = SetupStep::AwaitModelError;
        } else {
            sendNextReadRequest(); // 0x1C0
            m_step = SetupStep::AwaitBlock;
        }
        break;
    case SetupStep::AwaitBlock:
        sendNextReadRequest(); // 0x1D0, 0x1E0, then "END" (step Finishing)
        break;
    case SetupStep::AwaitTailBlock:
        if (!modelCheckPasses(m_block)) {
            sendFinishFrame();
            m_step = SetupStep::AwaitModelError;
            break;
        }
        // The window's values are merged into the block just read from the radio, so only what
        // packBlock changes differs from the radio's own bytes.
        m_shell.GetDataByShow(m_info);
        packBlock(m_info, m_block);
        // The port is closed, reopened and its input cleared before the first write frame.
        reopenPort();
        sendWriteFrame(kBlockStartAddress);
        m_step = SetupStep::Writing;
        break;
    case SetupStep::Writing:
        // m_blockAddress still names the line just written: 0x1E0 follows 0x1B0, and END follows
        // 0x1E0.
        if (m_blockAddress == kBlockStartAddress) {
            sendWriteFrame(kLastLineAddress);
        } else {
            sendFinishFrame();
            m_step = SetupStep::Finishing;
        }
        break;
    case SetupStep::Finishing:
        // This step is reached only through afterSettling, once END has been acknowledged and the
        // radio has settled.
        read ? finishRead() : finishWrite();
        break;
    case SetupStep::AwaitModelError:
        modelError();
        break;
    case SetupStep::None:
        break;
    }
}

void SetupLink::end(SetupOutcome outcome)
{
    // The state is settled before any message: a message box runs the event loop, and a new
    // operation may be started from it.
    m_replyTimer->stop();
    if (m_port.isOpen()) {
        m_port.close();
    }
    m_operation = SetupOperation::Idle;
    m_step = SetupStep::None;
    m_blockAddress = kFirstRequestCursor;
    m_finishPending = false;
    m_lastOutcome = outcome;
}

void SetupLink::finishRead()
{
    end(SetupOutcome::Completed);
    // The block is unpacked and shown only after end, so a read that fails before this point
    // leaves m_info as it was.
    unpackBlock(m_block, m_info);
    m_shell.ShowByData(m_info);
    m_prompts.showMessage(std::string(texts::kReadComplete), model::MessageButtons::Ok, model::MessageIcon::None);
}

void SetupLink::finishWrite()
{
    end(SetupOutcome::Completed);
    // The shown serial number moves on only after a completed write.
    advanceSerialNumber(m_info.infoSerialNumber);
    m_shell.ShowByData(m_info);
    m_prompts.showMessage(std::string(texts::kWriteComplete), model::MessageButtons::Ok, model::MessageIcon::None);
}

void SetupLink::modelError()
{
    end(SetupOutcome::ModelError);
    m_prompts.showMessage(std::string(model::pick(texts::kModelTypeError, m_shell.language())),
                          model::MessageButtons::Ok, model::MessageIcon::None);
}

void SetupLink::communicationError()
{
    end(SetupOutcome::NoAnswer);
    m_prompts.showMessage(std::string(texts::kCommunicationError), model::MessageButtons::Ok,
                          model::MessageIcon::None);
}

void SetupLink::portFailed(link::PortFailure failure)
{
    // The port is closed already; the reply timer decides, and a fresh greeting opens it again.
    (void)failure;
}

void SetupLink::onReplyTimeout()
{
    // A timer that fires after the operation has ended only closes the port.
    if (m_operation == SetupOperation::Idle) {
        if (m_port.isOpen()) {
            m_port.close();
        }
        return;
    }
    const bool greeting = m_step == SetupStep::AwaitGreeting;
    // Example: m_greetTicks counts resends 1 to 4 within a round, giving five greetings 500 ms
    // apart. The fifth timeout closes the port and starts a fresh round while m_retriesLeft drops
    // to 2, 1 and 0. When it drops to -1 the error is reported: 20 greetings in all.
    if (greeting && ++m_greetTicks < kGreetingsPerRound) {
        send(factoryGreeting(), kGreetingThreshold);
        return;
    }
    if (m_port.isOpen()) {
        m_port.close();
    }
    // Any step other than the greeting goes straight to the error after a single timeout.
    if (greeting && --m_retriesLeft >= 0) {
        freshGreeting();
        return;
    }
    communicationError();
}

} // namespace corvane::setuptool
