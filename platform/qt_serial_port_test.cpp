// The programming link through the real QSerialPort adapter, against radiosim on a
// pseudo-terminal, and against the in-process virtual radio on the Qt clock. Waits are bounded
// (QTRY_*), never fixed sleeps.

#include "link/port_list.h"
#include "link/protocol.h"
#include "platform/programming_port.h"
#include "platform/qt_clock.h"
#include "platform/qt_serial_port.h"
#include "testsupport/process/radiosim_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace corvane;

namespace {

// Bounds every QTRY wait and qWaitFor in this file, so a radio that never answers fails the test
// after 5000 ms instead of hanging it.
constexpr int kWaitMs = 5000;

// Stands in for the user: each message's text and icon are kept in order and the answer is always
// Ok, so a test can check that no message was shown (texts empty) or read the one that was.
class NotedPrompts : public model::Prompts
{
public:
    model::MessageAnswer showMessage(const std::string& text, model::MessageButtons, model::MessageIcon icon,
                                     const std::string&) override
    {
        texts.push_back(text);
        icons.push_back(icon);
        return model::MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
    std::vector<model::MessageIcon> icons;
};

// Records what the link reports. kinds and frames grow together, so kinds[i] is the kind of
// frames[i]; timeouts counts replyTimeout calls and failures keeps each portFailed cause in order.
class Recorder : public link::LinkListener
{
public:
    void frameReceived(link::FrameKind kind, const link::Frame& frame) override
    {
        kinds.push_back(kind);
        frames.push_back(frame);
    }
    void replyTimeout() override { ++timeouts; }
    void portFailed(link::PortFailure failure) override { failures.push_back(failure); }

    std::vector<link::FrameKind> kinds;
    std::vector<link::Frame> frames;
    int timeouts = 0;
    std::vector<link::PortFailure> failures;
};

// radiosim with the paces of a radio: the link's own timing is under test here.
struct Radiosim : testing::Radiosim
{
    explicit Radiosim(const QStringList& arguments) : testing::Radiosim(arguments, Pace::Radio) {}
};

// Builds the identity frame the simulator is expected to send: the leading byte, the model text,
// the band, a zero, the firmware text, the status byte and a closing zero. With a five-letter
// model and a four-letter firmware, the status lands at index 12.
link::Frame identityOf(std::string_view model, std::uint8_t band, std::string_view firmware, std::uint8_t status)
{
    link::Frame frame{0x50};
    frame.insert(frame.end(), model.begin(), model.end());
    frame.push_back(band);
    frame.push_back(0x00);
    frame.insert(frame.end(), firmware.begin(), firmware.end());
    frame.push_back(status);
    frame.push_back(0x00);
    return frame;
}

} // namespace

// QtTest runs each private slot below as one test case, in the order they are declared.
class QtSerialPortTest : public QObject
{
    Q_OBJECT

private slots:
    void portIdsNameDevices();
    void greetingIdentityAndBlockReadThroughAPseudoTerminal();
    void aPulledCableIsReportedAndTheOperationStillTimesOut();
    void aMissingDeviceCannotBeOpened();
    void openFailuresNameTheirCause();
    void theVirtualRadioAnswersInProcessAndKeepsItsMemory();
    void theVirtualRadioSeesWhatAnotherProgramWroteToItsMemory();
};

void QtSerialPortTest::portIdsNameDevices()
{
    // A bare number gets the "COM" prefix, and "12" shows that more than one digit is kept whole;
    // a device name or a path passes through unchanged.
    QCOMPARE(platform::QtSerialPort::deviceNameFor("3"), QStringLiteral("COM3"));
    QCOMPARE(platform::QtSerialPort::deviceNameFor("12"), QStringLiteral("COM12"));
    QCOMPARE(platform::QtSerialPort::deviceNameFor("ttyUSB0"), QStringLiteral("ttyUSB0"));
    QCOMPARE(platform::QtSerialPort::deviceNameFor("/dev/pts/7"), QStringLiteral("/dev/pts/7"));
}

void QtSerialPortTest::greetingIdentityAndBlockReadThroughAPseudoTerminal()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString memoryFile = folder.filePath(QStringLiteral("radio.bin"));
    std::string memory(1024, '\0');
    // Fills the 1024-byte memory with i * 3 + 1 cut to a byte, so almost no byte is zero and a
    // wrong address shows. For example, 0x390 = 912 gives 2737, stored as 2737 mod 256 = 177.
    for (std::size_t i = 0; i < memory.size(); ++i) {
        memory[i] = static_cast<char>(i * 3 + 1);
    }
    {
        QFile file(memoryFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(memory.data(), static_cast<qint64>(memory.size()));
    }
    // The model, band and firmware given here come back in the identity frame checked below, and
    // --stunned shows there as status 0x40.
    Radiosim radiosim({"--memory", memoryFile, "--model", "Z740F", "--band", "1", "--firmware", "V200", "--stunned",
                       "--chunk", "5"});
    // radiosim.path is only a /dev path when the pseudo-terminal came up; QVERIFY2 prints whatever
    // was reported instead.
    QVERIFY2(radiosim.path.startsWith(QStringLiteral("/dev/")), qPrintable(radiosim.path));

    platform::QtClock clock;
    platform::QtSerialPort port;
    model::RadioImage image{};
    NotedPrompts prompts;
    Recorder recorder;
    // The session drives the port, the clock and the image. The listener is set before the link
    // opens so that the first reply is recorded.
    link::LinkSession session(port, clock, image, prompts);
    session.setListener(&recorder);

    QVERIFY(session.openLink(radiosim.path.toStdString(), model::Language::English));
    session.sendGreeting();
    // QTRY keeps the event loop turning while it waits, which is the only time readyRead and the
    // port's buffered bytes reach the session.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{1}, kWaitMs);
    QCOMPARE(recorder.kinds[0], link::FrameKind::Ack);

    session.sendIdentityRequest();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{2}, kWaitMs);
    QCOMPARE(recorder.kinds[1], link::FrameKind::Identity);
    QCOMPARE(recorder.frames[1], identityOf("Z740F", 1, "V200", 0x40));

    session.sendAck();
    // The reply to the ack is waited for but not checked; only the count must reach three before
    // the next request goes out.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{3}, kWaitMs);

    // One block of a full read: the last one, 0x390.
    session.operationState() = {link::LinkOperation::Read, link::step::Transfer, 0};
    // The request sent from here is for the block at 0x390, and the check below reads image bytes
    // 0x390 through 0x39F.
    session.cursor().currentAddress = 0x380;
    session.cursor().endAddress = link::kFullTransferEndAddress;
    QCOMPARE(session.sendNextReadRequest(), link::ReadStepResult::RequestSent);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{4}, kWaitMs);
    QCOMPARE(recorder.kinds[3], link::FrameKind::Data);
    // storeDataReply copies the data frame's bytes into the image. Each one must then equal the
    // file's byte at the same address.
    session.storeDataReply(recorder.frames[3]);
    for (std::size_t a = 0x390; a < 0x3A0; ++a) {
        QCOMPARE(image[a], static_cast<std::uint8_t>(memory[a]));
    }

    session.sendEndFrame();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{5}, kWaitMs);
    QCOMPARE(recorder.kinds[4], link::FrameKind::Ack);
    // The reply timer is stopped before the link closes, so nothing is left to fire after this
    // test's last frame.
    session.stopReplyTimer();
    session.closeLink();
    // No check on the reply timer here: on a loaded machine a reply through the pseudo-terminal
    // may take longer than 1500 ms of real time; the frames above are what this test is about.
    QVERIFY(prompts.texts.empty());
}

void QtSerialPortTest::aPulledCableIsReportedAndTheOperationStillTimesOut()
{
    // radiosim drops the device at its third frame. The greeting and the identity request are
    // frames one and two, so the ack below is the third.
    Radiosim radiosim({"--pull-cable", "3"});
    QVERIFY2(radiosim.path.startsWith(QStringLiteral("/dev/")), qPrintable(radiosim.path));

    platform::QtClock clock;
    platform::QtSerialPort port;
    model::RadioImage image{};
    NotedPrompts prompts;
    Recorder recorder;
    link::LinkSession session(port, clock, image, prompts);
    session.setListener(&recorder);
    QVERIFY(session.openLink(radiosim.path.toStdString(), model::Language::English));
    session.sendGreeting();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{1}, kWaitMs);
    session.sendIdentityRequest();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{2}, kWaitMs);

    session.sendAck(); // frame 3: the cable comes out
    // The failure reaches the listener from the event loop, not from inside sendAck, so it has to
    // be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.failures.size(), std::size_t{1}, kWaitMs);
    QCOMPARE(recorder.failures[0], link::PortFailure::DeviceVanished);
    // Reporting DeviceVanished has already closed the link.
    QVERIFY(!session.isLinkOpen());
    // The reply timer started by the ack still runs out, so the operation sees exactly one timeout
    // even though the port is gone.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.timeouts, 1, kWaitMs);
    // The simulator exits once its cable is pulled.
    QTRY_VERIFY_WITH_TIMEOUT(!radiosim.running(), kWaitMs);

    // The operation's retry greets on a device that is gone: nothing opens, nothing hangs.
    session.sendGreeting();
    // The greeting does not reopen the vanished device.
    QVERIFY(!session.isLinkOpen());
    // With nothing there to answer, the greeting's reply timer runs out as well, bringing the
    // count to two.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.timeouts, 2, kWaitMs);
    // No frame arrived after the cable came out: only the ack and the identity reply were
    // recorded.
    QCOMPARE(recorder.kinds.size(), std::size_t{2});
}

void QtSerialPortTest::aMissingDeviceCannotBeOpened()
{
    platform::QtClock clock;
    platform::QtSerialPort port;
    model::RadioImage image{};
    NotedPrompts prompts;
    link::LinkSession session(port, clock, image, prompts);
    // The id has no slash, so it names /dev/ttyCorvaneNoSuchDevice, the path quoted in the
    // message. Chinese selects the language of the message checked below.
    QVERIFY(!session.openLink("ttyCorvaneNoSuchDevice", model::Language::Chinese));
    // The original message first, the cause and the fix below it.
    QCOMPARE(prompts.texts, std::vector<std::string>{"无法打开通信端口。\r\n不存在设备 /dev/ttyCorvaneNoSuchDevice。\r\n"
                                                     "请插上编程线并重新选择其端口。/dev/serial/by-id/... 下的名称在重新"
                                                     "插拔后保持不变。"});
    // Exactly one message was shown, and it carries the error icon.
    QCOMPARE(prompts.icons[0], model::MessageIcon::Error);
}

void QtSerialPortTest::openFailuresNameTheirCause()
{
    // A radiosim with no arguments only has to provide a real pseudo-terminal for the holder to
    // take.
    Radiosim radiosim({});
    QVERIFY2(radiosim.running() && radiosim.path.startsWith(QStringLiteral("/dev/")), qPrintable(radiosim.path));
    QTemporaryDir folder;
    const QString plainFile = folder.filePath(QStringLiteral("not-a-port"));
    {
        QFile file(plainFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The port as Corvane holds it while an operation runs: exclusive, with its lock file.
    platform::QtSerialPort holder;
    link::LinkSettings settings;
    settings.portId = radiosim.path.toStdString();
    // The holder opens the pseudo-terminal first, so the last case in the table finds it taken and
    // reports Busy.
    QVERIFY(holder.open(settings));

    // Each case pairs a port id with the cause its failed open must report; the name is printed
    // when a check fails.
    const struct
    {
        const char* name;
        std::string portId;
        link::PortOpenCause cause;
    } cases[] = {
        {"nothing at the path", "/dev/serial/by-id/usb-corvane-no-such-adapter", link::PortOpenCause::NoSuchDevice},
        {"a device name that does not exist", "ttyCorvaneNoSuchDevice", link::PortOpenCause::NoSuchDevice},
        {"a file that is no device", plainFile.toStdString(), link::PortOpenCause::NotASerialPort},
        {"a device that is no terminal", "/dev/null", link::PortOpenCause::NotASerialPort},
        {"a port another holder has", radiosim.path.toStdString(), link::PortOpenCause::Busy},
    };
    // Every case uses a fresh port, so no earlier failure carries over into lastOpenFailure.
    for (const auto& c : cases) {
        platform::QtSerialPort port;
        link::LinkSettings tried;
        tried.portId = c.portId;
        QVERIFY2(!port.open(tried), c.name);
        const link::PortOpenFailure failure = port.lastOpenFailure();
        QVERIFY2(failure.cause == c.cause, c.name);
        // The failure names the device path: an id starting with '/' as it is, any other under
        // /dev. For example, "ttyCorvaneNoSuchDevice" becomes "/dev/ttyCorvaneNoSuchDevice".
        QVERIFY2(failure.device.path == (c.portId.starts_with('/') ? c.portId : "/dev/" + c.portId), c.name);
    }
    // Once it is free, the same port opens, and the failure is forgotten.
    holder.close();
    platform::QtSerialPort port;
    // After the holder closes, the same settings open successfully, and a successful open leaves a
    // default-constructed failure.
    QVERIFY(port.open(settings));
    QVERIFY(port.lastOpenFailure() == link::PortOpenFailure{});
}

void QtSerialPortTest::theVirtualRadioAnswersInProcessAndKeepsItsMemory()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The memory file lives in a temporary folder, so every run starts without one.
    const std::filesystem::path memoryFile = folder.filePath(QStringLiteral("virtual-radio.bin")).toStdString();

    platform::QtClock clock;
    model::RadioImage image{};
    // Filling the image with 0x3C makes the written block easy to recognise in the saved memory.
    image.fill(0x3C);
    NotedPrompts prompts;
    Recorder recorder;
    {
        // The ProgrammingPort is scoped to this block, so it and the session are gone before the
        // file is read back.
        platform::ProgrammingPort port(clock, memoryFile);
        link::LinkSession session(port, clock, image, prompts);
        session.setListener(&recorder);
        // kVirtualPortId sends the link to the in-process virtual radio rather than to a device.
        QVERIFY(session.openLink(std::string(link::kVirtualPortId), model::Language::English));
        session.sendGreeting();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{1}, kWaitMs);
        session.sendIdentityRequest();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{2}, kWaitMs);
        QCOMPARE(recorder.kinds[1], link::FrameKind::Identity);

        session.operationState() = {link::LinkOperation::Write, 0, link::step::Transfer};
        // The write uses the full transfer plan, and its first step is the block at 0x000.
        session.setFullTransferPlan();
        QCOMPARE(session.sendNextWriteStep(), link::WriteStepResult::WriteFrameSent); // block 0x000
        QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{3}, kWaitMs);
        session.sendEndFrame();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.kinds.size(), std::size_t{4}, kWaitMs);
        session.closeLink();
    }
    // The memory file exists once the port has been destroyed, with the written block in it.
    QVERIFY(std::filesystem::exists(memoryFile));
    sim::VirtualRadio reloaded;
    QVERIFY(reloaded.loadMemory(memoryFile));
    // Both ends of the first sixteen bytes hold the image's 0x3C.
    QCOMPARE(reloaded.memory()[0x000], std::uint8_t{0x3C});
    QCOMPARE(reloaded.memory()[0x00F], std::uint8_t{0x3C});
    // The whole exchange ran on QtClock without a single reply timeout.
    QCOMPARE(recorder.timeouts, 0);
    QVERIFY(prompts.texts.empty());
}

// Trimtab stuns the virtual radio (or corvane-cli writes to it) while Corvane runs: Corvane's next
// session must meet the stunned radio, and must not put its older copy of the memory back.
void QtSerialPortTest::theVirtualRadioSeesWhatAnotherProgramWroteToItsMemory()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path memoryFile =
        folder.filePath(QStringLiteral("virtual-radio.bin")).toStdString();
    // kOptionByte and kStunBit are the memory location and bit this test sets directly in the
    // file, standing in for another program.
    constexpr std::size_t kOptionByte = 0x1B0;
    constexpr std::uint8_t kStunBit = 0x40;
    // Index 12 of the identity frame is its status byte: 1 leading byte, 5 model bytes, the band,
    // a zero and 4 firmware bytes come first.
    constexpr std::size_t kIdentityStatus = 12;

    platform::QtClock clock;
    model::RadioImage image{};
    NotedPrompts prompts;
    Recorder recorder;
    // One port and one session serve both identity checks, so the second check shows that the same
    // virtual radio picks up the file's new contents.
    platform::ProgrammingPort port(clock, memoryFile);
    link::LinkSession session(port, clock, image, prompts);
    session.setListener(&recorder);
    // Runs one short session: it clears the recorder, opens, greets, asks for the identity,
    // closes, and returns the identity's status byte. Any open or wait that fails gives -1.
    const auto identityStatus = [&]() -> int {
        recorder.kinds.clear();
        recorder.frames.clear();
        if (!session.openLink(std::string(link::kVirtualPortId), model::Language::English)) {
            return -1;
        }
        session.sendGreeting();
        if (!QTest::qWaitFor([&] { return recorder.kinds.size() == 1; }, kWaitMs)) {
            return -1;
        }
        session.sendIdentityRequest();
        if (!QTest::qWaitFor([&] { return recorder.kinds.size() == 2; }, kWaitMs)) {
            return -1;
        }
        session.closeLink();
        // at() checks the bounds, so a short identity frame throws instead of reading past its
        // end.
        return recorder.frames[1].at(kIdentityStatus);
    };

    const int before = identityStatus();
    QVERIFY(before >= 0);
    QCOMPARE(before & kStunBit, 0);
    // Saves the radio's memory so that the other program has a file to load.
    port.virtualRadio().saveMemory(memoryFile);

    // Another program's session: the radio is stunned in the shared memory file.
    sim::VirtualRadio elsewhere;
    QVERIFY(elsewhere.loadMemory(memoryFile));
    // The other program sets the stun bit in the shared file and writes it back.
    elsewhere.memory()[kOptionByte] |= kStunBit;
    QVERIFY(elsewhere.saveMemory(memoryFile));

    const int after = identityStatus();
    QVERIFY(after >= 0);
    // The second session reports the stun, so the virtual radio read the file again rather than
    // keep its own copy.
    QCOMPARE(after & kStunBit, int{kStunBit});
    sim::VirtualRadio reloaded;
    QVERIFY(reloaded.loadMemory(memoryFile));
    // Closing the second session did not write the unstunned memory back over the file.
    QCOMPARE(reloaded.memory()[kOptionByte] & kStunBit, int{kStunBit});
    QVERIFY(prompts.texts.empty());
}

QTEST_GUILESS_MAIN(QtSerialPortTest)
#include "qt_serial_port_test.moc"
