/*
 * Drives the radio's read, write, radio-information read and backup-write-check sequence as a step
 * machine on top of LinkSession, which sends the frames and reports back through the listener
 * calls frameReceived, replyTimeout, portFailed and writeProgress. A start method checks that
 * nothing is busy, sets the session's operation state and transfer plan, tests the port and asks
 * for confirmation, then opens the progress window; the first greeting goes out from the window's
 * opened callback. Each recognised frame advances the step held in the session's operation state,
 * and a timeout leads to a resent greeting, the retry question or failure. finish and fail close
 * the link, go idle before showing anything, and record the result. The safe write chains a backup
 * read, the write and a check read through beginPhase and phaseEnded while the progress window
 * stays open, restoring the document's test-data table after each read.
 */
#include "link/operations.h"

#include "channels/channel_rules.h"
#include "link/password.h"
#include "model/document_files.h"
#include "model/memory_image.h"
#include "model/model_band.h"
#include "model/shared_texts.h"
#include "model/test_data_block.h"
#include "model/version_table.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace corvane::link {

namespace {

using model::MessageAnswer;
using model::MessageButtons;
using model::MessageIcon;
namespace texts = model::texts;

// Only Read and Write have a completion text; finish looks it up for no other operation.
constexpr model::TextTable<LinkOperation, 2> kCompleted{{
    {LinkOperation::Read, texts::kReadCompleted},
    {LinkOperation::Write, texts::kWriteCompleted},
}};

// The identity check compares model codes trimmed, cut at NUL, with the earlier generation's
// code standing for this one.
std::string comparableModelCode(std::string_view code)
{
    std::string normalised = model::normaliseModelCode(code);
    return normalised == model::kEarlierModelCode ? std::string(model::kOwnModelCode) : normalised;
}

} // namespace

// Rounds address×100/endAddress to the nearest whole number, with halves going to the even
// neighbour. For example, 1 of 8 gives 12.5, which becomes 12; 3 of 8 gives 37.5, which becomes
// 38; 5 of 8 gives 62.5, which becomes 62. An end address of 0 yields 0 instead of dividing by
// zero.
int transferPercent(int address, int endAddress)
{
    if (endAddress == 0) {
        return 0;
    }
    const double exact = address * 100.0 / endAddress;
    const double below = std::floor(exact);
    const double fraction = exact - below;
    double rounded = fraction > 0.5 ? below + 1 : below;
    if (fraction == 0.5) {
        rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1;
    }
    return static_cast<int>(rounded);
}

// The deferred-write timer calls startDeferredWrite when it fires. The object registers as the
// session's listener here, and the destructor removes it again, so the session never calls into a
// destroyed object.
RadioOperations::RadioOperations(model::ModelState& model, const model::LanguageState& language,
                                 RadioLinkState& state, LinkSession& session, Clock& clock,
                                 OperationPrompts& prompts, OperationShell& shell)
    : m_model(model), m_language(language), m_state(state), m_session(session), m_prompts(prompts),
      m_shell(shell), m_deferredWrite(clock.createTimer([this] { startDeferredWrite(); }))
{
    m_session.setListener(this);
}

RadioOperations::~RadioOperations()
{
    m_session.setListener(nullptr);
}

bool RadioOperations::isBusy() const
{
    // Three sources of busy: an operation in the session, a write waiting on the deferred timer,
    // and a safe write between phases. finish clears the operation state before phaseEnded starts
    // the next phase, so the safe-write flag covers that gap.
    return operation() != LinkOperation::None || m_deferredWrite->isActive() || m_safe.active;
}

std::optional<WritePhase> RadioOperations::writePhase() const
{
    return m_safe.active ? std::optional<WritePhase>(m_safe.phase) : std::nullopt;
}

// The observer hears only transitions, so calling this repeatedly after every state change is
// harmless.
void RadioOperations::busyMayHaveChanged()
{
    const bool busy = isBusy();
    if (busy != m_reportedBusy) {
        m_reportedBusy = busy;
        if (m_busyObserver) {
            m_busyObserver(busy);
        }
    }
}

// Returns a reference into the session's operation state, so callers advance the step by assigning
// through it. Writes use writeStep; reads and radio-information reads use readStep.
std::int16_t& RadioOperations::step()
{
    OperationState& state = m_session.operationState();
    return state.operation == LinkOperation::Write ? state.writeStep : state.readStep;
}

void RadioOperations::say(std::string_view text, MessageIcon icon)
{
    m_prompts.showMessage(std::string(text), MessageButtons::Ok, icon);
}

// ---- starting ---------------------------------------------------------------------------------

void RadioOperations::enter(LinkOperation operation)
{
    // Both steps start at 0. The result and failure are reset here so that an earlier outcome
    // cannot be mistaken for this operation's.
    m_session.operationState() = {operation, 0, 0};
    if (operation == LinkOperation::RadioInfoRead) {
        m_session.setRadioInfoPlan();
    } else {
        m_session.setFullTransferPlan();
    }
    m_session.cursor().listening = false;
    m_state.lastPercent = 0;
    m_lastResult = OperationResult::NotStarted;
    m_lastFailure = OperationFailure::None;
    busyMayHaveChanged();
}

// Ends an operation before any attempt has begun. The result stays NotStarted from enter, only the
// reason is recorded, and an image kept for a delivered read is put back.
void RadioOperations::abandonStart(OperationFailure why)
{
    m_session.closeLink();
    m_session.operationState() = {};
    m_lastFailure = why;
    restoreAfterDeliveredRead();
    busyMayHaveChanged();
}

// True means the request was taken, even if the port then fails or the user declines; lastFailure
// tells which. Child windows close because a successful read replaces the document.
bool RadioOperations::startRead()
{
    if (isBusy()) {
        return false;
    }
    m_delivery = nullptr;
    m_shell.closeChildWindows();
    return beginRead();
}

// The document's image and test-data table are kept, because the read overwrites them in the
// model. finish hands the reading to `deliver` and puts the kept copies back, so the open document
// is untouched.
bool RadioOperations::startReadInto(ReadDelivery deliver)
{
    if (isBusy()) {
        return false;
    }
    m_delivery = std::move(deliver);
    m_keptImage = m_model.radioImage;
    m_keptTestData = m_model.testData;
    return beginRead();
}

void RadioOperations::restoreAfterDeliveredRead()
{
    if (m_delivery) {
        m_model.radioImage = m_keptImage;
        m_model.testData = m_keptTestData;
        m_delivery = nullptr;
    }
}

bool RadioOperations::beginRead()
{
    enter(LinkOperation::Read);
    // The port is tried before the question so that a missing cable shows up first; the
    // progress window opens it again.
    if (!m_session.openLink(m_shell.portId(), language())) {
        abandonStart(OperationFailure::PortNotOpened);
        return true;
    }
    // The port is closed again here, so nothing is held open while the confirmation waits.
    m_session.closeLink();
    if (m_prompts.showMessage(std::string(model::pick(texts::kReadConfirmation, language())),
                              MessageButtons::OkCancel, MessageIcon::Question) != MessageAnswer::Ok) {
        abandonStart(OperationFailure::Declined);
        return true;
    }
    model::fillImageForTransfer(m_model);
    openProgressWindow(LinkOperation::Read);
    return true;
}

// Nothing touches the port yet. Editors commit their focused values, so the timer-driven start
// sees them. The result, the backup path and the differences are cleared here because enter may
// never run, for example when the document has no channels.
bool RadioOperations::startWrite()
{
    if (isBusy()) {
        return false;
    }
    m_lastResult = OperationResult::NotStarted;
    m_lastFailure = OperationFailure::None;
    m_lastBackup.reset();
    m_lastDifferences.clear();
    m_shell.commitEditors();
    m_deferredWrite->start(kDeferredWriteStart);
    busyMayHaveChanged();
    return true;
}

void RadioOperations::startDeferredWrite()
{
    // The timer has fired, so busy is reported again before the message box's nested loop runs.
    if (m_model.document.channelCount <= 0) {
        m_lastFailure = OperationFailure::NoChannel;
        busyMayHaveChanged();
        say(model::pick(texts::kWriteNeedsChannel, language()));
        return;
    }
    // A document that cannot be packed is refused before the port is touched or the user is
    // asked: nothing of it could reach the radio anyway.
    if (const auto problem = model::checkPackable(m_model)) {
        m_lastFailure = OperationFailure::PackingRejected;
        busyMayHaveChanged();
        say(model::packProblemText(*problem, language()), MessageIcon::Exclamation);
        return;
    }
    enter(LinkOperation::Write);
    if (!m_session.openLink(m_shell.portId(), language())) {
        abandonStart(OperationFailure::PortNotOpened);
        return;
    }
    if (m_prompts.showMessage(std::string(model::pick(texts::kWriteConfirmation, language())),
                              MessageButtons::OkCancel, MessageIcon::Question) != MessageAnswer::Ok) {
        abandonStart(OperationFailure::Declined);
        return;
    }
    // The safe write packs only in its writing phase, after the backup read, so nothing is packed
    // here.
    if (safeWriteWanted()) {
        startSafeWrite();
        return;
    }
    // Cleared so that a failure before the first data frame does not report the radio's memory as
    // changed.
    m_writeFrameSent = false;
    model::fillImageForTransfer(m_model);
    const model::PackResult packed = model::packImage(m_model);
    if (!packed.ok()) {
        // checkPackable passed a moment ago; an editor's late commit could still change that.
        abandonStart(OperationFailure::PackingRejected);
        say(model::packProblemText(*packed.problem, language()), MessageIcon::Exclamation);
        return;
    }
    openProgressWindow(LinkOperation::Write);
}

// No confirmation and no progress window: the port stays open and the greeting goes out at once.
bool RadioOperations::startRadioInfoRead()
{
    if (isBusy()) {
        return false;
    }
    enter(LinkOperation::RadioInfoRead);
    if (!m_session.openLink(m_shell.portId(), language())) {
        abandonStart(OperationFailure::PortNotOpened);
        return true;
    }
    model::fillImageForTransfer(m_model);
    beginAttempt();
    return true;
}

// The flag is set before openProgress, because a windowed shell blocks inside it and runs the
// opened callback from its nested loop; progressOpened acts only while the flag is set.
void RadioOperations::openProgressWindow(LinkOperation operation)
{
    m_progressOpen = true;
    m_shownPercent = 0;
    m_prompts.openProgress(operation, language(), [this] { progressOpened(); });
}

// A callback arriving after the window was closed does nothing. A read reopens the port closed in
// beginRead; a write still holds it from startDeferredWrite, so isLinkOpen skips the second open.
void RadioOperations::progressOpened()
{
    if (!m_progressOpen) {
        return;
    }
    if (m_safe.active) {
        beginPhase(m_safe.phase);
        return;
    }
    if (!m_session.isLinkOpen() && !m_session.openLink(m_shell.portId(), language())) {
        fail(OperationFailure::PortNotOpened);
        return;
    }
    beginAttempt();
}

// Each attempt starts from the greeting with a zero greeting count and fresh line activity, so a
// retry question describes only this attempt. A write also clears readStep, leaving a single live
// step.
void RadioOperations::beginAttempt()
{
    m_session.cursor().greetingCount = 0;
    m_session.resetLineActivity();
    OperationState& state = m_session.operationState();
    if (state.operation == LinkOperation::Write) {
        state.writeStep = step::Greeting;
        state.readStep = 0;
    } else {
        state.readStep = step::Greeting;
    }
    m_session.sendGreeting();
}

// The plan is reset so the transfer starts again from its first block. The bar is forced to 0 even
// when 0 is already shown.
void RadioOperations::restartAttempt()
{
    if (operation() == LinkOperation::RadioInfoRead) {
        m_session.setRadioInfoPlan();
    } else {
        m_session.setFullTransferPlan();
    }
    m_state.lastPercent = 0;
    if (m_progressOpen) {
        showPercent(0, true);
    }
    beginAttempt();
}

// The text is chosen from what the line did during this attempt. OK restarts from the greeting;
// Cancel ends the operation with NoAnswer.
void RadioOperations::askRetry()
{
    m_session.cursor().listening = false;
    const MessageAnswer answer = m_prompts.showMessage(retryQuestionText(m_session.lineActivity(), language()),
                                                       MessageButtons::OkCancel, MessageIcon::Question);
    if (answer == MessageAnswer::Ok) {
        restartAttempt();
    } else {
        fail(OperationFailure::NoAnswer);
    }
}

// Cancel leaves the stored password as it was.
void RadioOperations::showPasswordDialog()
{
    if (const auto entry = m_prompts.askPassword(m_state.enteredPassword, language())) {
        m_state.enteredPassword = passwordFromEntry(*entry);
    }
}

// Stops everything without recording a result, and puts back the delivered-read image and the
// document's test-data table. closeProgress comes last, after the flag is cleared, because closing
// ends the window's modal loop.
void RadioOperations::resetToIdle()
{
    m_deferredWrite->stop();
    m_session.stopReplyTimer();
    m_session.closeLink();
    m_session.cursor().listening = false;
    const bool progressOpen = m_progressOpen;
    m_progressOpen = false;
    m_session.operationState() = {};
    restoreAfterDeliveredRead();
    if (m_safe.active) {
        m_model.testData = m_safe.documentTestData; // a read of the sequence may have replaced it
        m_safe.active = false;
    }
    busyMayHaveChanged();
    if (progressOpen) {
        m_prompts.closeProgress();
    }
}

// ---- finishing --------------------------------------------------------------------------------

void RadioOperations::finish(bool success)
{
    // The operation is captured before the state is cleared below.
    const LinkOperation finished = operation();
    m_session.closeLink();
    m_session.stopReplyTimer();
    m_session.cursor().listening = false;
    // Idle before anything is shown: the message boxes and windows below run nested loops, and a
    // late port event or timer must find nothing to act on.
    m_session.operationState() = {};
    // Within a safe write, the result is recorded by endSafeWrite when the whole sequence ends,
    // not here.
    if (m_safe.active) {
        phaseEnded(success);
        return;
    }
    m_lastResult = success ? OperationResult::Succeeded : OperationResult::Failed;
    if (success) {
        m_lastFailure = OperationFailure::None;
    }
    busyMayHaveChanged();
    if (m_progressOpen) {
        m_progressOpen = false;
        m_prompts.closeProgress();
    }
    // On failure the earlier reason is kept; fail sets it before calling finish.
    if (!success) {
        restoreAfterDeliveredRead();
        // Once a data frame has gone out, the radio's memory may be partly rewritten, so the user
        // is warned; no backup path exists outside a safe write.
        if (finished == LinkOperation::Write && m_writeFrameSent) {
            say(mixedMessage(std::nullopt, language()), MessageIcon::Exclamation);
        }
        return;
    }
    // The reading is copied from the model first, then the document's copies are restored, and
    // only then is the delivery called. A local copy of the callback is needed because restoring
    // clears m_delivery. Test data goes with the reading only in test mode.
    if (finished == LinkOperation::Read && m_delivery) {
        RadioReading reading{m_model.radioImage, m_state.radioModelCode, m_state.radioBandCode, std::nullopt};
        if (m_model.testModeOn) {
            reading.testData = m_model.testData;
        }
        const ReadDelivery deliver = m_delivery;
        restoreAfterDeliveredRead();
        deliver(reading);
        return;
    }
    if (finished == LinkOperation::Read) {
        // The guard keeps range warnings quiet for the rest of this block, while the read image is
        // unpacked and shown.
        const channels::RangeWarningsSuppressed quiet(m_model);
        m_shell.closeChildWindows();
        model::unpackImage(m_model, m_state.radioModelCode, m_state.radioBandCode);
        model::markUntitled(m_model);
        m_shell.showReadDocument();
    } else if (finished == LinkOperation::RadioInfoRead) {
        model::unpackRadioInfo(m_model);
        m_shell.showRadioInformation();
    }
    // A radio-information read has its own window and gets no completion message.
    if (finished == LinkOperation::Read || finished == LinkOperation::Write) {
        say(model::pick(kCompleted, finished, language()));
    }
}

// The reason is stored first; finish(false) keeps it, since finish clears the failure only on
// success.
void RadioOperations::fail(OperationFailure why)
{
    m_lastFailure = why;
    finish(false);
}

// ---- frames -------------------------------------------------------------------------------------

void RadioOperations::frameReceived(FrameKind kind, const Frame& frame)
{
    // Safe-write phases run as plain Read or Write sessions, so they are dispatched here like any
    // other operation.
    switch (operation()) {
    case LinkOperation::Read:
        readFrame(kind, frame);
        break;
    case LinkOperation::Write:
        writeFrame(kind, frame);
        break;
    case LinkOperation::RadioInfoRead:
        radioInfoFrame(kind, frame);
        break;
    case LinkOperation::None:
        break; // a reply after the end: nothing awaits it
    }
}

// The identity values are kept for identityChecks, and the raw reply also goes into the image.
void RadioOperations::keepIdentity(const Frame& frame)
{
    const IdentityValues identity = parseIdentityReply(frame);
    m_state.radioModelCode = identity.modelCode;
    m_state.radioBandCode = identity.bandCode;
    m_state.radioVersion = identity.firmwareVersion;
    m_state.radioKilled = identity.killed;
    m_state.radioStunned = identity.stunned;
    storeIdentityReply(frame, m_model.radioImage);
}

// The steps a read and a write share: greeting, identity, password gate and closing. True when
// the frame was one of them.
bool RadioOperations::sharedStep(FrameKind kind, const Frame& frame)
{
    // Greeting ack → identity request, identity reply → ack, ack → password block request, and an
    // ack in Closing finishes. Any other pair returns false, so the caller can try its own steps.
    std::int16_t& s = step();
    if (s == step::Greeting && kind == FrameKind::Ack) {
        s = step::Identify;
        m_session.sendIdentityRequest();
    } else if (s == step::Identify && kind == FrameKind::Identity) {
        keepIdentity(frame);
        s = step::PasswordGate;
        m_session.sendAck();
    } else if (s == step::PasswordGate && kind == FrameKind::Ack) {
        s = step::PasswordRead;
        m_session.sendPasswordBlockRequest();
    } else if (s == step::Closing && kind == FrameKind::Ack) {
        finish(true);
    } else {
        return false;
    }
    return true;
}

// Each step awaits one kind of frame (the reply length the session waits for follows from the
// step). A recognised frame of another kind means the radio and the program disagree about
// where they are: the operation ends, as after an acknowledgement in a step that awaits none.
void RadioOperations::readFrame(FrameKind kind, const Frame& frame)
{
    if (sharedStep(kind, frame)) {
        return;
    }
    std::int16_t& s = step();
    if (s == step::PasswordRead && kind == FrameKind::PasswordBlock) {
        // When this fails, passwordCheck has already failed the operation or restarted the
        // attempt, so the step must not advance.
        if (passwordCheck(frame)) {
            s = step::CheckGate;
            m_session.sendAck();
        }
    } else if (s == step::CheckGate && kind == FrameKind::Ack) {
        // For a read, only a model or version mismatch stops it; a band mismatch, a killed radio
        // and a stunned radio stop only a write.
        if (const OperationFailure why = identityChecks(false); why != OperationFailure::None) {
            fail(why);
            return;
        }
        s = step::Transfer;
        if (m_model.testModeOn) {
            m_session.sendTestDataRequest(); // the cursor stays before the first block
        } else if (m_session.sendNextReadRequest() == ReadStepResult::EndReached) {
            s = step::Closing;
            m_session.sendEndFrame();
        }
    } else if (s == step::Transfer && kind == FrameKind::Data) {
        m_session.storeDataReply(frame);
        // The bar follows the cursor's address after the block is stored.
        updateProgress(m_session.cursor().currentAddress);
        s = step::TransferAck;
        m_session.sendAck();
    } else if (s == step::Transfer && kind == FrameKind::TestDataBlock) {
        // The block at 0x1F0 belongs to the test-data table, never to the image.
        m_model.testData = model::decodeTestDataBlock(dataBytes(frame));
        s = step::TransferAck;
        m_session.sendAck();
    } else if (s == step::TransferAck && kind == FrameKind::Ack) {
        if (m_session.sendNextReadRequest() == ReadStepResult::EndReached) {
            s = step::Closing;
            m_session.sendEndFrame();
        } else {
            s = step::Transfer;
        }
    } else {
        fail(OperationFailure::UnexpectedReply);
    }
}

void RadioOperations::writeFrame(FrameKind kind, const Frame& frame)
{
    if (sharedStep(kind, frame)) {
        return;
    }
    std::int16_t& s = step();
    // Unlike a read, a write reads the radio's reset-allowed block into the model before the
    // identity checks.
    if (s == step::PasswordRead && kind == FrameKind::PasswordBlock) {
        if (passwordCheck(frame)) {
            s = step::ResetGate;
            m_session.sendAck();
        }
    } else if (s == step::ResetGate && kind == FrameKind::Ack) {
        s = step::ResetAllowedRead;
        m_session.sendResetAllowedBlockRequest();
    } else if (s == step::ResetAllowedRead && kind == FrameKind::ResetAllowedBlock) {
        model::takeResetAllowedFromRadio(m_model, frame);
        s = step::CheckGate;
        m_session.sendAck();
    } else if (s == step::CheckGate && kind == FrameKind::Ack) {
        if (const OperationFailure why = identityChecks(true); why != OperationFailure::None) {
            fail(why);
            return;
        }
        s = step::Transfer;
        m_writeFrameSent = true; // from here on the radio's memory changes
        if (m_model.testModeOn) {
            const model::TestDataBlock block = model::encodeTestDataBlock(m_model.testData);
            // The test-data frame goes first; its acknowledgement arrives in Transfer and starts
            // the image's write steps.
            m_session.sendTestDataFrame(block);
        } else if (m_session.sendNextWriteStep() == WriteStepResult::EndReached) {
            s = step::Closing;
            m_session.sendEndFrame();
        }
    } else if (s == step::Transfer && kind == FrameKind::Ack) {
        if (m_session.sendNextWriteStep() == WriteStepResult::EndReached) {
            s = step::Closing;
            m_session.sendEndFrame();
        }
    } else {
        fail(OperationFailure::UnexpectedReply);
    }
}

// Neither password nor reset steps apply here. CheckGate and TransferAck both request the next
// block, and no progress is shown.
void RadioOperations::radioInfoFrame(FrameKind kind, const Frame& frame)
{
    std::int16_t& s = step();
    if (s == step::Greeting && kind == FrameKind::Ack) {
        s = step::Identify;
        m_session.sendIdentityRequest();
    } else if (s == step::Identify && kind == FrameKind::Identity) {
        s = step::CheckGate; // the identity is neither kept nor copied into the image
        m_session.sendAck();
    } else if ((s == step::CheckGate || s == step::TransferAck) && kind == FrameKind::Ack) {
        if (m_session.sendNextReadRequest() == ReadStepResult::EndReached) {
            s = step::Closing;
            m_session.sendEndFrame();
        } else {
            s = step::Transfer;
        }
    } else if (s == step::Transfer && kind == FrameKind::Data) {
        m_session.storeDataReply(frame);
        s = step::TransferAck;
        m_session.sendAck();
    } else if (s == step::Closing && kind == FrameKind::Ack) {
        finish(true);
    } else {
        fail(OperationFailure::UnexpectedReply);
    }
}

// ---- timeouts -----------------------------------------------------------------------------------

void RadioOperations::greetingTimedOut()
{
    TransferCursor& cursor = m_session.cursor();
    ++cursor.greetingCount;
    if (cursor.greetingCount < kGreetingsPerAttempt) {
        m_session.sendGreeting();
    } else {
        askRetry();
    }
}

void RadioOperations::replyTimeout()
{
    const LinkOperation current = operation();
    const std::int16_t s = step();
    // A timer expiring after the operation ended finds nothing to do.
    if (current == LinkOperation::None) {
        return;
    }
    if (s == step::Closing) {
        finish(true); // a lost acknowledgement of the end frame is no error
        return;
    }
    // Steps not listed here end the radio-information read with NoAnswer and no question.
    if (current == LinkOperation::RadioInfoRead) {
        // Like a read: a radio that stops answering is asked about, and OK starts again from
        // the greeting.
        switch (s) {
        case step::Greeting:
            greetingTimedOut();
            return;
        case step::Identify:
        case step::CheckGate:
        case step::Transfer:
        case step::TransferAck:
            askRetry();
            return;
        default:
            fail(OperationFailure::NoAnswer);
            return;
        }
    }
    switch (s) {
    case step::Greeting:
        greetingTimedOut();
        return;
    case step::Identify:
    case step::CheckGate:
    case step::Transfer:
    case step::PasswordGate:
    case step::PasswordRead:
        askRetry();
        return;
    // TransferAck is a read step only, so a write reaching it falls through to failure.
    case step::TransferAck:
        if (current == LinkOperation::Read) {
            askRetry();
            return;
        }
        break;
    // The reset steps exist only in a write.
    case step::ResetGate:
    case step::ResetAllowedRead:
        if (current == LinkOperation::Write) {
            askRetry();
            return;
        }
        break;
    default:
        break;
    }
    // Any step not given a question ends with NoAnswer directly.
    fail(OperationFailure::NoAnswer);
}

void RadioOperations::portFailed(PortFailure failure)
{
    // The session has closed the port; the reply timer still runs, so the step's timeout leads
    // to the retry question, and the next greeting opens the port again.
    (void)failure;
}

// ---- checks and progress ------------------------------------------------------------------------

bool RadioOperations::passwordCheck(const Frame& frame)
{
    if (passwordAccepted(frame, m_state.enteredPassword)) {
        return true;
    }
    // The reply timer is stopped so it cannot expire while the modal dialog is open.
    m_session.stopReplyTimer();
    const auto entry = m_prompts.askPassword(m_state.enteredPassword, language());
    if (!entry) {
        // The user chose to stop: end without telling them what they already know.
        fail(OperationFailure::PasswordRefused);
        return false;
    }
    m_state.enteredPassword = passwordFromEntry(*entry);
    // A newly accepted password restarts the whole attempt from the greeting instead of continuing
    // from the password step.
    if (passwordAccepted(frame, m_state.enteredPassword)) {
        restartAttempt();
        return false;
    }
    // Only a second wrong password is reported; Cancel, handled above, ends silently.
    say(texts::kPasswordFailure);
    fail(OperationFailure::PasswordRefused);
    return false;
}

OperationFailure RadioOperations::identityChecks(bool forWrite)
{
    const std::string documentCode = m_model.document.radioType.modelCode.value();
    const bool modelDiffers = comparableModelCode(m_state.radioModelCode) != comparableModelCode(documentCode);
    const bool bandDiffers = model::bandCodeForText(m_model.currentModel.currentBand) != m_state.radioBandCode;
    model::HandOverContext context = m_shell.handOverContext();
    // Lets a hand-over close this session's port before another program takes it.
    context.closeSerialPort = [this] { m_session.closeLink(); };
    const std::string& programVersion = m_model.currentModel.programVersion;
    const bool versionOk = model::versionsCompatible(context.versions, programVersion, m_state.radioVersion);

    // The checks run in a fixed order: model, then band and version, then killed, then stunned.
    // The first failure is the only one reported.
    if (modelDiffers) {
        say(std::string(model::pick(texts::kModelMismatch, language())) + "\r\nPC is " +
            model::modelNameForCode(documentCode) + "\r\nRadio is " + model::modelNameForCode(m_state.radioModelCode));
        return OperationFailure::ModelMismatch;
    }
    // A band mismatch with compatible versions stops only a write; a read continues past it.
    // Incompatible versions offer the hand-over whatever the band, with the reply timer stopped
    // while that runs.
    if (bandDiffers && versionOk) {
        if (forWrite) {
            say(model::pick(texts::kBandMismatch, language()), MessageIcon::Exclamation);
            return OperationFailure::BandMismatch;
        }
    } else if (!versionOk) {
        m_session.stopReplyTimer();
        model::offerHandOver(programVersion, m_state.radioVersion, m_model, context);
        return OperationFailure::VersionMismatch;
    }
    if (forWrite && m_state.radioKilled) {
        say(model::pick(texts::kRadioKilled, language()));
        return OperationFailure::RadioKilled;
    }
    if (forWrite && m_state.radioStunned) {
        say(model::pick(texts::kRadioStunned, language()));
        return OperationFailure::RadioStunned;
    }
    return OperationFailure::None;
}

void RadioOperations::updateProgress(int address)
{
    const int percent = transferPercent(address, m_session.cursor().endAddress);
    // The percent only ever rises within an attempt: equal or lower values are dropped.
    // lastPercent returns to 0 with each attempt.
    if (percent - m_state.lastPercent < 1) {
        return;
    }
    m_state.lastPercent = static_cast<std::int16_t>(percent);
    if (m_progressOpen) {
        showPercent(percent);
    }
}

void RadioOperations::showPercent(int sessionPercent, bool always)
{
    int shown = sessionPercent;
    if (m_safe.active) {
        // The phases share the bar in proportion to their time on the wire.
        int before = 0;
        int total = 0;
        // The comparison below relies on the phase order BackingUp, Writing, Checking; disabled
        // phases count neither before nor in the total.
        for (const WritePhase phase : {WritePhase::BackingUp, WritePhase::Writing, WritePhase::Checking}) {
            if ((phase == WritePhase::BackingUp && !m_safe.backup) ||
                (phase == WritePhase::Checking && !m_safe.verify)) {
                continue;
            }
            if (static_cast<int>(phase) < static_cast<int>(m_safe.phase)) {
                before += phaseWeight(phase);
            }
            total += phaseWeight(phase);
        }
        const int scaled = before * 100 + phaseWeight(m_safe.phase) * sessionPercent;
        // Rounds half up. With weights of, say, 1, 2 and 1 and the writing phase at 50%: before =
        // 1, total = 4, scaled = 100 + 2×50 = 200, and (400 + 4) / 8 = 50.
        shown = (2 * scaled + total) / (2 * total);
    }
    // `always` forces a redraw even when the number is unchanged, as at the start of a phase or an
    // attempt.
    if (shown == m_shownPercent && !always) {
        return;
    }
    m_shownPercent = shown;
    m_prompts.updateProgress(shown);
}

// ---- the safe write -----------------------------------------------------------------------------

void RadioOperations::startSafeWrite()
{
    // The options are copied at the start, so a change made during the run has no effect on it.
    // The document's test-data table is saved because the read phases overwrite it.
    m_safe = SafeWriteRun{};
    m_safe.active = true;
    m_safe.backup = m_writeOptions.backup;
    m_safe.verify = m_writeOptions.verify;
    m_safe.phase = m_safe.backup ? WritePhase::BackingUp : WritePhase::Writing;
    m_safe.documentTestData = m_model.testData;
    openProgressWindow(LinkOperation::Write); // its opening begins the first phase
}

// One session of the sequence, from its greeting: a full read for the backup and the check, the
// full write in between. The progress window stays open across them.
void RadioOperations::beginPhase(WritePhase phase)
{
    m_safe.phase = phase;
    // The backup and the check run as read sessions; only the writing phase runs as a write
    // session.
    const LinkOperation session = phase == WritePhase::Writing ? LinkOperation::Write : LinkOperation::Read;
    m_session.operationState() = {session, 0, 0};
    m_session.setFullTransferPlan();
    m_session.cursor().listening = false;
    m_state.lastPercent = 0;
    model::fillImageForTransfer(m_model);
    if (phase == WritePhase::Writing) {
        // Packed now, after the backup read: the image then carries the radio's own bytes where
        // the document has none, as after Read from Radio.
        m_writeFrameSent = false;
        const model::PackResult packed = model::packImage(m_model);
        // A pack failure ends the sequence before anything is sent, so the radio is unchanged.
        if (!packed.ok()) {
            m_session.closeLink();
            m_session.operationState() = {};
            m_lastFailure = OperationFailure::PackingRejected;
            endSafeWrite(false, model::packProblemText(*packed.problem, language()));
            return;
        }
    }
    // For example, with backup and check both on, the check is phase 1+1+1 = 3 of 3; with backup
    // off, writing is phase 1.
    const int number = 1 + (phase != WritePhase::BackingUp && m_safe.backup ? 1 : 0) +
                       (phase == WritePhase::Checking ? 1 : 0);
    const int count = 1 + (m_safe.backup ? 1 : 0) + (m_safe.verify ? 1 : 0);
    m_prompts.showPhase(phase, number, count, language());
    showPercent(0, true);
    // finish closed the port when the previous phase ended, so each phase opens it again.
    if (!m_session.isLinkOpen() && !m_session.openLink(m_shell.portId(), language())) {
        fail(OperationFailure::PortNotOpened);
        return;
    }
    beginAttempt();
}

// A session of the sequence has ended (the link is idle and closed): the next one, or the end.
void RadioOperations::phaseEnded(bool success)
{
    switch (m_safe.phase) {
    case WritePhase::BackingUp: {
        // The read replaced the document's test-data table with the radio's (test mode).
        const model::TestDataTable radioTestData = m_model.testData;
        // The radio's table goes into the backup; the document's table is put back before the
        // write packs it.
        m_model.testData = m_safe.documentTestData;
        if (!success) {
            // A refused password, model or version has said why already.
            const bool linkFailed = m_lastFailure == OperationFailure::NoAnswer ||
                                    m_lastFailure == OperationFailure::UnexpectedReply ||
                                    m_lastFailure == OperationFailure::PortNotOpened;
            endSafeWrite(
                false, linkFailed ? std::string(model::pick(safewrite::kBackupReadFailed, language())) : "");
            return;
        }
        // The backup holds the radio's own image, its test data and its identity codes.
        const model::DocumentFileContents contents = backupContents(
            m_model, m_model.radioImage, radioTestData, m_state.radioModelCode, m_state.radioBandCode);
        const auto saved = saveBackup(m_writeOptions.backupFolder,
                                      m_writeOptions.now ? m_writeOptions.now() : systemLocalTime(), contents,
                                      m_state.radioModelCode, m_state.radioBandCode);
        // A failed save stops the sequence before any write, so the radio keeps its contents.
        if (const auto* failure = std::get_if<model::FileFailure>(&saved)) {
            m_lastFailure = OperationFailure::BackupNotSaved;
            endSafeWrite(false, model::fileErrorText(*failure, language()) + "\r\n" +
                                    std::string(model::pick(safewrite::kBackupNotSaved, language())));
            return;
        }
        m_lastBackup = std::get<std::filesystem::path>(saved);
        beginPhase(WritePhase::Writing);
        return;
    }
    case WritePhase::Writing:
        if (!success) {
            // The warning names the backup only if a data frame had gone out; a failure before
            // that shows nothing.
            endSafeWrite(false, m_writeFrameSent ? mixedMessage(m_lastBackup, language()) : std::string());
            return;
        }
        m_safe.sentImage = m_model.radioImage;
        m_safe.sentTestData = m_model.testData;
        if (m_safe.verify) {
            beginPhase(WritePhase::Checking);
            return;
        }
        endSafeWrite(true, completedMessage(m_lastBackup, language()));
        return;
    case WritePhase::Checking: {
        // The read-back is taken before the image is reset to what was sent.
        const model::RadioImage readBack = m_model.radioImage;
        const model::TestDataTable radioTestData = m_model.testData;
        // Afterwards the image and the table are as the write left them.
        m_model.radioImage = m_safe.sentImage;
        m_model.testData = m_safe.documentTestData;
        if (!success) {
            m_lastFailure = OperationFailure::CheckNotRead;
            endSafeWrite(false, checkNotReadMessage(m_lastBackup, language()));
            return;
        }
        m_lastDifferences = compareWrittenImage(m_safe.sentImage, readBack);
        if (m_model.testModeOn) {
            const model::TestDataBlock sent = model::encodeTestDataBlock(m_safe.sentTestData);
            const model::TestDataBlock read = model::encodeTestDataBlock(radioTestData);
            if (sent != read) {
                // Only the first differing byte of the test-data block is reported, at the block's
                // base address plus its offset.
                const auto at = static_cast<std::size_t>(
                    std::mismatch(sent.begin(), sent.end(), read.begin()).first - sent.begin());
                m_lastDifferences.push_back(
                    {{ImageFieldKind::TestData}, model::image::kTestDataBlock + at, sent[at], read[at]});
            }
        }
        if (m_lastDifferences.empty()) {
            endSafeWrite(true, completedMessage(m_lastBackup, language()));
        } else {
            m_lastFailure = OperationFailure::CheckFailed;
            endSafeWrite(false, checkFailedMessage(m_lastDifferences, m_lastBackup, language()));
        }
        return;
    }
    }
}

// An empty message shows nothing, as after a refused password that has already been reported; on
// failure the reason set earlier stays.
void RadioOperations::endSafeWrite(bool success, const std::string& message)
{
    m_safe.active = false;
    m_lastResult = success ? OperationResult::Succeeded : OperationResult::Failed;
    if (success) {
        m_lastFailure = OperationFailure::None;
    }
    busyMayHaveChanged();
    if (m_progressOpen) {
        m_progressOpen = false;
        m_prompts.closeProgress();
    }
    if (!message.empty()) {
        say(message, success ? MessageIcon::None : MessageIcon::Exclamation);
    }
}

void RadioOperations::writeProgress(std::int16_t address)
{
    // Write progress counts only during a write session; the read phases of a safe write take
    // their progress from data replies instead.
    if (operation() == LinkOperation::Write) {
        updateProgress(address);
    }
}

} // namespace corvane::link
