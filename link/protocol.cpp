/*
 * Drives the programming link over one serial port. It opens the port with fresh link settings,
 * and sends every frame through one routine that arms the reply timer, sets the receive threshold
 * and clears both buffers. It steps the transfer cursor through read and write address plans, and
 * classifies received bytes against the current operation and step before handing them to the
 * listener. A port failure closes the port and marks it lost, and the next greeting tries to
 * reopen it. Line activity records what was heard, so a missing reply can later be told apart.
 */
#include "link/protocol.h"

#include "model/shared_texts.h"

namespace corvane::link {

// The session registers itself as the port's listener here and removes itself in the destructor.
// The timer's callback calls `onReplyTimeout` on this session.
LinkSession::LinkSession(SerialPort& port, Clock& clock, model::RadioImage& image, model::Prompts& prompts)
    : m_port(port), m_image(image), m_prompts(prompts), m_replyTimer(clock.createTimer([this] { onReplyTimeout(); }))
{
    m_port.setListener(this);
}

LinkSession::~LinkSession()
{
    m_port.setListener(nullptr);
}

// For a Write the write step is used, otherwise the read step. So classification sees only the
// step of the operation that is running, even if the other step variable holds something else.
ClassificationFacts LinkSession::classificationFacts() const
{
    ClassificationFacts facts;
    facts.operation = m_operation.operation;
    facts.step = m_operation.operation == LinkOperation::Write ? m_operation.writeStep : m_operation.readStep;
    facts.currentAddress = m_cursor.currentAddress;
    facts.blockLength = m_cursor.blockLength;
    return facts;
}

// The cursor starts one block early, so the first `sendNextReadRequest` advances to address 0.
// With the end at 0x3A0, a full read sends 58 requests, 0x000 through 0x390.
void LinkSession::setFullTransferPlan()
{
    m_cursor.blockLength = kBlockLength;
    m_cursor.currentAddress = static_cast<std::int16_t>(-kBlockLength);
    m_cursor.endAddress = kFullTransferEndAddress;
}

// The first advance takes the cursor from 0x1A0 to 0x1B0. Requests follow for 0x1B0, 0x1C0, 0x1D0
// and 0x1E0 until 0x1F0 ends the plan.
void LinkSession::setRadioInfoPlan()
{
    m_cursor.blockLength = kBlockLength;
    m_cursor.currentAddress = kRadioInfoStartCursor;
    m_cursor.endAddress = kRadioInfoEndAddress;
}

bool LinkSession::openLink(const std::string& portId, model::Language language)
{
    if (const auto failure = tryOpenLink(portId)) {
        m_prompts.showMessage(cannotOpenPortMessage(*failure, language), model::MessageButtons::Ok,
                              model::MessageIcon::Error);
        return false;
    }
    return true;
}

// An open port is closed first, and the settings are reset to their defaults before the port id is
// set, so nothing carries over from a previous link. On success, the port's receive threshold
// becomes the settings' value, and the cursor records that value as the awaited reply length.
std::optional<PortOpenFailure> LinkSession::tryOpenLink(const std::string& portId)
{
    if (m_port.isOpen()) {
        m_port.close();
    }
    m_settings = LinkSettings{};
    m_settings.portId = portId;
    m_portLost = false;
    // This check comes after the close, so choosing no port still closes a port that was open
    // before. The port is not touched again.
    if (portId.empty()) {
        return PortOpenFailure{PortOpenCause::NoPortChosen, {}, {}};
    }
    if (!m_port.open(m_settings)) {
        return m_port.lastOpenFailure();
    }
    m_port.setReceiveThreshold(m_settings.receiveThreshold);
    m_cursor.expectedReplyLength = static_cast<std::uint16_t>(m_settings.receiveThreshold);
    return std::nullopt;
}

void LinkSession::closeLink()
{
    if (m_port.isOpen()) {
        m_port.close();
    }
    m_portLost = false;
}

// The timer restarts with every frame, so the 1500 ms count runs from the latest send. Input is
// cleared just before the write, dropping bytes left from earlier frames; bytes that arrive after
// this still land ahead of the reply. Only a greeting turns listening on, and no send turns it
// off.
void LinkSession::send(const Frame& frame, std::size_t replyLength, bool isGreeting)
{
    m_replyTimer->start(kReplyTimeout);
    m_cursor.expectedReplyLength = static_cast<std::uint16_t>(replyLength);
    m_port.setReceiveThreshold(replyLength);
    m_port.clearOutput();
    m_port.clearInput();
    if (isGreeting) {
        m_cursor.listening = true;
    }
    m_port.write(frame);
}

// The port is reopened only when it was lost, is closed, has a port id and opens again. If it
// stays lost, the attempt's activity records the loss, and the greeting is still passed to the
// port.
void LinkSession::sendGreeting()
{
    // A port lost to an unplugged adapter is opened again at the start of each attempt, so a
    // retry after plugging it back in goes through.
    if (m_portLost && !m_port.isOpen() && !m_settings.portId.empty() && m_port.open(m_settings)) {
        m_portLost = false;
    }
    if (m_portLost) {
        m_activity.portLost = true;
    }
    send(greetingFrame(), kAckReplyLength, true);
}

void LinkSession::sendIdentityRequest()
{
    send(identityRequest(), kIdentityReplyLength);
}

void LinkSession::sendAck()
{
    send(ackFrame(), kAckReplyLength);
}

void LinkSession::sendEndFrame()
{
    send(endFrame(), kAckReplyLength);
}

void LinkSession::sendSectionEnd(int section)
{
    send(sectionEndFrame(section), kAckReplyLength);
}

// The cursor advances before it is tested. In the full plan, the call after the 0x390 request
// reaches 0x3A0, which is at least the end, so EndReached comes back and nothing is sent.
ReadStepResult LinkSession::sendNextReadRequest()
{
    m_cursor.currentAddress = static_cast<std::int16_t>(m_cursor.currentAddress + m_cursor.blockLength);
    if (m_cursor.currentAddress >= m_cursor.endAddress) {
        return ReadStepResult::EndReached;
    }
    send(readRequest(m_cursor.currentAddress, m_cursor.blockLength), dataReplyLength(m_cursor.blockLength));
    return ReadStepResult::RequestSent;
}

// In the full plan, 0x1A0 is the last block of the first section. The next call reaches 0x1B0 and
// sends section end 1 with no data. The call after that reaches 0x1C0, which moves the cursor to
// 0x200, so 0x1B0 through 0x1FF is never written. After 0x390, the cursor reaches 0x3A0, the end,
// and section end 2 goes out. The next call then returns EndReached. The listener hears each write
// address before its frame goes out.
WriteStepResult LinkSession::sendNextWriteStep()
{
    m_cursor.currentAddress = static_cast<std::int16_t>(m_cursor.currentAddress + m_cursor.blockLength);
    if (m_cursor.currentAddress == kSectionOneEndAddress) {
        sendSectionEnd(1);
        return WriteStepResult::SectionEndSent;
    }
    if (m_cursor.currentAddress == kSectionTwoStartTrigger) {
        m_cursor.currentAddress = kSectionTwoStartAddress;
    } else if (m_cursor.currentAddress == m_cursor.endAddress) {
        sendSectionEnd(2);
        return WriteStepResult::SectionEndSent;
    }
    if (m_cursor.currentAddress >= m_cursor.endAddress) {
        return WriteStepResult::EndReached;
    }
    if (m_listener != nullptr) {
        m_listener->writeProgress(m_cursor.currentAddress);
    }
    send(writeFrame(m_cursor.currentAddress, m_cursor.blockLength, m_image), kAckReplyLength);
    return WriteStepResult::WriteFrameSent;
}

void LinkSession::sendPasswordBlockRequest()
{
    send(readRequest(kPasswordBlockAddress, kBlockLength), dataReplyLength(kBlockLength));
}

void LinkSession::sendResetAllowedBlockRequest()
{
    send(readRequest(kResetAllowedBlockAddress, kBlockLength), dataReplyLength(kBlockLength));
}

void LinkSession::sendTestDataRequest()
{
    send(testDataRequest(m_cursor.blockLength), dataReplyLength(m_cursor.blockLength));
}

void LinkSession::sendTestDataFrame(std::span<const std::uint8_t, kBlockLength> block)
{
    send(testDataFrame(block), kAckReplyLength);
}

// Frames shorter than the header are ignored. The count comes from byte 3 but is capped at the
// data bytes actually present. Addresses below 0, such as a cursor still at -16, and addresses
// past the last image byte are skipped. With the cursor at 0x3F8 and 16 bytes, only 8 are stored.
void LinkSession::storeDataReply(const Frame& frame)
{
    if (frame.size() < kDataHeaderLength) {
        return;
    }
    const auto data = dataBytes(frame);
    const std::size_t length = std::min<std::size_t>(frame[3], data.size());
    for (std::size_t i = 0; i < length; ++i) {
        const int address = m_cursor.currentAddress + static_cast<int>(i);
        if (address >= 0 && address <= kLastImageAddress) {
            m_image[static_cast<std::size_t>(address)] = data[i];
        }
    }
}

void LinkSession::stopReplyTimer()
{
    m_replyTimer->stop();
}

// All waiting bytes are read even when they are ignored, so the port never keeps them. Only the
// first `expectedReplyLength` bytes are classified, and the rest are dropped. An unrecognised
// frame leaves the timer running, so the listener still gets its timeout. A recognised frame stops
// the timer before the listener is called.
void LinkSession::portDataReceived()
{
    const Frame received = m_port.readAll();
    if (!m_cursor.listening || m_listener == nullptr) {
        return;
    }
    Frame bytes = received;
    if (bytes.size() > m_cursor.expectedReplyLength) {
        bytes.resize(m_cursor.expectedReplyLength);
    }
    const auto kind = classifyFrame(bytes, classificationFacts());
    if (!kind) {
        m_activity.heardStray(received);
        return; // the reply timer keeps running
    }
    m_activity.heardFrame();
    m_replyTimer->stop();
    m_listener->frameReceived(*kind, bytes);
}

// The reply timer is not stopped here, so an operation waiting on a reply still gets
// `replyTimeout`.
void LinkSession::portFailed(PortFailure failure)
{
    if (m_port.isOpen()) {
        m_port.close();
    }
    m_portLost = true;
    m_activity.portLost = true;
    if (m_listener != nullptr) {
        m_listener->portFailed(failure);
    }
}

void LinkSession::resetLineActivity()
{
    m_activity = {};
}

// Bytes that never reached the receive threshold are read and counted as stray before the timeout
// is reported. This lets a cut-short reply read as garbled rather than silent. A closed port is
// not read.
void LinkSession::onReplyTimeout()
{
    // A reply cut short never reached the receive threshold: its bytes still count as heard.
    if (m_cursor.listening && m_port.isOpen() && m_port.bytesWaiting() > 0) {
        m_activity.heardStray(m_port.readAll());
    }
    if (m_listener != nullptr) {
        m_listener->replyTimeout();
    }
}

} // namespace corvane::link
