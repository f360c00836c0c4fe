/*
 * Builds the connection test dialog and keeps it in step with the ConnectionDoctor it owns. The
 * constructor lays out two grid rows per check, names each label after the check's key and paints
 * the report once before anything has run. The first showEvent queues runTest, which starts the
 * doctor with a callback that repaints through showResult. Every repaint rewrites all rows from
 * the doctor's whole result, so the labels hold no state of their own. Both done() and the
 * destructor call stop() on the doctor.
 */
#include "link/widgets/connection_doctor_window.h"

#include "model/shared_texts.h"
#include "platform/widgets/ui_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::link {

namespace {

// The verdict's colour beside its word: the word alone says it for those who cannot see colour.
QString verdictStyle(Verdict verdict)
{
    // Pending and NotRun fall through to the shared plain style below, without bold.
    switch (verdict) {
    case Verdict::Passed:
        return QStringLiteral("color: #1b7f2a; font-weight: bold;");
    case Verdict::Note:
        return QStringLiteral("color: #a35d00; font-weight: bold;");
    case Verdict::Failed:
        return QStringLiteral("color: #c0261b; font-weight: bold;");
    case Verdict::Running:
        return QStringLiteral("color: #1f5fa8; font-weight: bold;");
    case Verdict::Pending:
    case Verdict::NotRun:
        break;
    }
    return QStringLiteral("color: #6b6b6b;");
}

// The key builds object names such as "verdictAnswer", which the window test looks labels up by. A
// value outside the four cases gives an empty key.
const char* checkKey(DoctorCheck check)
{
    switch (check) {
    case DoctorCheck::Device:
        return "Device";
    case DoctorCheck::Access:
        return "Access";
    case DoctorCheck::Open:
        return "Open";
    case DoctorCheck::Answer:
        return "Answer";
    }
    return "";
}

} // namespace

ConnectionDoctorWindow::ConnectionDoctorWindow(SerialPort& port, Clock& clock, const DeviceInspector& inspector,
                                               std::string portId, model::Language language, QWidget* parent)
    : QDialog(parent), m_doctor(port, clock, inspector), m_portId(std::move(portId)), m_language(language),
      m_portLine(new QLabel(this)), m_runAgain(new QPushButton(this)), m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("ConnectionDoctorWindow"));
    setWindowTitle(platform::qtText(kDoctorWindowTitle, language));
    m_portLine->setObjectName(QStringLiteral("portLine"));
    m_portLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont portFont = m_portLine->font();
    portFont.setBold(true);
    m_portLine->setFont(portFont);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(2, 1);
    int gridRow = 0;
    // Rows are indexed by the check's enum value, so each check's value must be below
    // kDoctorChecks.size(). Each check takes two grid rows, for example the third check uses rows
    // 4 and 5.
    for (const DoctorCheck check : kDoctorChecks) {
        const QString key = QString::fromLatin1(checkKey(check));
        Row& row = m_rows[static_cast<std::size_t>(check)];
        row.name = new QLabel(platform::qtText(doctorCheckName(check, language)), this);
        row.verdict = new QLabel(this);
        row.finding = new QLabel(this);
        row.fix = new QLabel(this);
        row.name->setObjectName(QStringLiteral("check") + key);
        row.verdict->setObjectName(QStringLiteral("verdict") + key);
        row.finding->setObjectName(QStringLiteral("finding") + key);
        row.fix->setObjectName(QStringLiteral("fix") + key);
        // The verdict and finding labels carry the check's name, so a screen reader says which
        // check a verdict belongs to.
        row.verdict->setAccessibleName(row.name->text());
        row.finding->setAccessibleName(row.name->text());
        // Sized to the widest verdict word plus slack, so the column does not jump as verdicts
        // change.
        row.verdict->setMinimumWidth(row.verdict->fontMetrics().horizontalAdvance(QStringLiteral("SKIPPED__")));
        for (QLabel* wrapped : {row.finding, row.fix}) {
            wrapped->setWordWrap(true);
            wrapped->setTextInteractionFlags(Qt::TextSelectableByMouse); // the fix is a command to copy
            wrapped->setMinimumWidth(480);
        }
        grid->addWidget(row.name, gridRow, 0, Qt::AlignTop);
        grid->addWidget(row.verdict, gridRow, 1, Qt::AlignTop);
        grid->addWidget(row.finding, gridRow, 2);
        // The fix sits under the finding in the stretching column 2 and is hidden while there is
        // no fix.
        grid->addWidget(row.fix, gridRow + 1, 2);
        gridRow += 2;
    }

    m_runAgain->setObjectName(QStringLiteral("runAgain"));
    m_runAgain->setText(platform::qtText(kRunAgainButton, language));
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setText(platform::qtText(model::texts::kCloseButton, language));
    m_close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_runAgain);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_portLine);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_runAgain, &QPushButton::clicked, this, &ConnectionDoctorWindow::runTest);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Fills every row before the test starts, which is why the Answer row already reads "waiting"
    // before the window is shown.
    showResult();
}

ConnectionDoctorWindow::~ConnectionDoctorWindow()
{
    // The doctor's callback captures this, so a test still running is stopped here.
    m_doctor.stop();
}

void ConnectionDoctorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing starts a test automatically. Hiding and showing again does not
    // restart it.
    if (!m_started) {
        m_started = true;
        // From the event loop, once the window is up: the checks fill it in as they go.
        QTimer::singleShot(0, this, &ConnectionDoctorWindow::runTest);
    }
}

void ConnectionDoctorWindow::runTest()
{
    // Setting the flag here means a runTest called before the window is shown is not followed by a
    // second start from showEvent.
    m_started = true;
    m_doctor.start(m_portId, [this] { showResult(); });
    // Repaints at once with the state start() has set, so the button is disabled and the rows read
    // "checking" without waiting for the callback.
    showResult();
}

void ConnectionDoctorWindow::done(int result)
{
    m_doctor.stop(); // the port is free again before the port dialog comes back
    QDialog::done(result);
}

void ConnectionDoctorWindow::showResult()
{
    const DoctorResult& result = m_doctor.result();
    // The shown copy carries the window's port id, so the port line names the port even before the
    // doctor has filled its result.
    DoctorResult shown = result;
    shown.portId = m_portId;
    m_portLine->setText(platform::qtText(doctorPortLine(shown, m_language)));
    for (const DoctorLine& line : doctorReport(result, m_language)) {
        Row& row = m_rows[static_cast<std::size_t>(line.check)];
        row.verdict->setText(platform::qtText(line.label));
        row.verdict->setStyleSheet(verdictStyle(line.verdict));
        row.finding->setText(platform::qtText(line.finding));
        row.fix->setText(line.fix.empty() ? QString()
                                          : platform::qtText(kFixPrefix, m_language) + platform::qtText(line.fix));
        row.fix->setVisible(!line.fix.empty());
    }
    m_runAgain->setEnabled(!m_doctor.isRunning());
    // Findings wrap: the window grows to show them whole, and never shrinks under the user.
    if (layout() != nullptr) {
        layout()->activate();
        // Word-wrapped labels make the layout height-for-width, so the height is worked out for
        // the current width. If 520 is needed and the window is 400 high, it grows to 520. If only
        // 300 is needed, it stays at 400.
        const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                         : layout()->totalSizeHint().height();
        if (needed > height()) {
            resize(width(), needed);
        }
    }
}

} // namespace corvane::link
