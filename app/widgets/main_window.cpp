/*
 * The main window: builds its menus, toolbar, navigation tree, child-window area and status bar
 * from the entry tables in the texts namespace, then wires each menu, toolbar and tree entry to a
 * command closure made by command(). Document commands go to the model functions, and radio
 * commands go to the RadioCommands object in the services. That object reports when an operation
 * starts and ends, so updateCommandStates can disable the commands that must wait while the radio
 * is busy. Construction runs in a set order: build, wire, restore the stored geometry, apply the
 * language, then make the first document. Closing is refused while an operation runs; otherwise it
 * closes the children and writes the geometry and the setting record.
 */
#include "app/widgets/main_window.h"

#include "app/widgets/language_dialog.h"
#include "app/widgets/main_window_texts.h"
#include "app/widgets/toolbar_icons.h"
#include "model/document_files.h"
#include "model/language_choice.h"
#include "model/numbered_message.h"
#include "model/shared_texts.h"
#include "platform/data_file_folder.h"
#include "platform/native_path.h"
#include "platform/resource_paths.h"
#include "platform/widgets/editor_window.h"
#include "platform/widgets/error_guard.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/ui_text.h"
#include "platform/window_geometry_store.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace corvane::app {

namespace texts = mainwindow;
using platform::qtText;

namespace {

// Properties that openChild stores on each sub window: the child's kind, read back by childKindOf,
// and the editor's own size, read by fitToDesignedSize.
constexpr const char* kChildKindProperty = "corvaneChildKind";
constexpr const char* kDesignedSizeProperty = "corvaneDesignedSize";

// Gives the child's editor the size it designed for itself, the frame around it as the sub
// window needs. Only meaningful once the main window is laid out: before, the frame's layout
// has not placed the editor yet.
void fitToDesignedSize(QMdiSubWindow* sub)
{
    // An invalid size means the editor did not size itself, and then the frame is left as it is.
    const QSize designed = sub->property(kDesignedSizeProperty).toSize();
    if (designed.isValid() && sub->widget()) {
        // Grows or shrinks the frame by the gap between the designed and the actual editor size.
        // For example, a 420x320 frame holding a 400x290 editor designed as 500x300 becomes
        // 520x330.
        sub->resize(sub->size() + (designed - sub->widget()->size()));
    }
}
// Tree items keep their node key under this role; refreshTreeStates and treeNodeClicked match it
// against the keys in kTreeTable.
constexpr int kNodeKeyDataRole = Qt::UserRole + 1;

// Layout of the window, in twips.
constexpr int kTreePanelTwips = 3000;
// The splitter's children are not collapsible, so the tree panel never gets narrower than this.
constexpr int kTreePanelMinimumTwips = 300;

// Drops the access-key marks, so "&File" becomes "File", for toolbar texts, tree captions and the
// toolbar's title.
QString stripAccessKeys(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// Uses the explicit size because a string_view need not end in a null character.
QString nameOf(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Sub windows without the property, and a null window, have no kind; ShowCHInfo then hides the
// channel edit commands.
std::optional<ChildKind> childKindOf(const QMdiSubWindow* window)
{
    if (!window) {
        return std::nullopt;
    }
    const QVariant kind = window->property(kChildKindProperty);
    if (!kind.isValid()) {
        return std::nullopt;
    }
    return static_cast<ChildKind>(kind.toInt());
}

// Menu items that open a child editor; whether they are enabled depends only on the editor
// registry, never on a running operation.
std::optional<ChildKind> childKindForItem(std::string_view name)
{
    if (name == "mnuChannelInfo")
        return ChildKind::ChannelGrid;
    if (name == "mnuOptFeature")
        return ChildKind::OptionalFeatures;
    if (name == "mnuKeyAssignm")
        return ChildKind::KeyAssignment;
    if (name == "mnuScanInfo")
        return ChildKind::ScanInformation;
    if (name == "mnuDTMF")
        return ChildKind::Dtmf;
    if (name == "mnuEmbeddedMsg")
        return ChildKind::EmbeddedMessage;
    return std::nullopt;
}

// Menu items that run a registered dialog; these are disabled while an operation runs, and
// runDialog checks that again.
std::optional<DialogKind> dialogKindForItem(std::string_view name)
{
    if (name == "mnuModelInfo")
        return DialogKind::ModelInformation;
    if (name == "mnuFilePrint")
        return DialogKind::PrintSelection;
    if (name == "mnuTestData")
        return DialogKind::TestData;
    if (name == "mnuFileImportChannels")
        return DialogKind::ImportChannels;
    if (name == "mnuFileExportChannels")
        return DialogKind::ExportChannels;
    if (name == "mnuFileCompare")
        return DialogKind::CompareWithFile;
    if (name == "mnuProgramCompare")
        return DialogKind::CompareWithRadio;
    if (name == "mnuWriteOptions")
        return DialogKind::WriteOptions;
    return std::nullopt;
}

// Menu items that are radio operations; each is enabled only while the radio commands offer it and
// no operation runs.
std::optional<RadioCommand> radioCommandForItem(std::string_view name)
{
    if (name == "mnuReadFromRadio")
        return RadioCommand::Read;
    if (name == "mnuWriteToRadio")
        return RadioCommand::Write;
    if (name == "mnuEMG")
        return RadioCommand::RadioInfoRead;
    if (name == "MnuProPassWord")
        return RadioCommand::Password;
    if (name == "mnuComm")
        return RadioCommand::PortDialog;
    return std::nullopt;
}

// The document and language commands that wait while a radio operation runs (the radio
// commands and the dialogs wait too).
bool waitsForTheRadio(std::string_view name)
{
    // Save and Save As too: their file dialog would otherwise sit under the operation's questions,
    // and a read ending meanwhile would put the read document under the name chosen for this one.
    return name == "mnuFileNew" || name == "mnuFileOpen" || name == "mnuFileSave" || name == "mnuFileSaveAs" ||
           name == "mnuLanguage";
}

// The letter passed to the channel grid's SetCHEdit for cut, copy, paste and delete.
std::optional<char> channelEditLetter(std::string_view name)
{
    if (name == "MnuCHCut")
        return 'X';
    if (name == "MnuCHCopy")
        return 'C';
    if (name == "MnuCHPaste")
        return 'V';
    if (name == "MnuCHDelete")
        return 'D';
    return std::nullopt;
}

// Separator lines show only between visible items: none leading, trailing or doubled.
void tidySeparators(QMenu* menu)
{
    // Every separator starts hidden. The first one after a visible item is remembered and shown
    // only when another visible item follows. For [sep, A, sep, sep, B, sep], the second separator
    // ends up the only one shown. Hidden items neither count as an item nor release a pending
    // separator.
    QAction* pending = nullptr;
    bool itemBefore = false;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (itemBefore && !pending) {
                pending = action;
            }
        } else if (action->isVisible()) {
            if (pending) {
                pending->setVisible(true);
                pending = nullptr;
            }
            itemBefore = true;
        }
    }
}

bool isAllDigits(const std::string& text)
{
    // An empty port name is not all digits, so portPanelText handles it separately.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name part of a document's path: everything after its last separator.
QString fileNamePart(const std::string& path)
{
    // Works on the native form of the path, so names in either separator style are cut.
    const QString full = platform::toQString(std::filesystem::path(path));
    // lastIndexOf gives -1 when there is no separator, so cut + 1 is 0 and the whole text is kept;
    // "C:\data\a.dat" gives "a.dat".
    const qsizetype cut = std::max(full.lastIndexOf(QLatin1Char('/')), full.lastIndexOf(QLatin1Char('\\')));
    return full.mid(cut + 1);
}

} // namespace

QString mainWindowTitle(const AppState& state)
{
    const model::Language language = state.language.language;
    const model::CurrentModel& current = state.model.currentModel;
    return qtText(texts::kProgramTitle) + QLatin1Char('[') + qtText(current.currentModelName) +
           QLatin1Char(':') + qtText(current.currentBand) + QStringLiteral("][") +
           qtText(model::texts::kFileNameLabel, language) + QLatin1Char(':') +
           fileNamePart(state.model.documentFileName) + QLatin1Char(']');
}

// The model panel's text, for example "ZT740-16[400 - 480 MHz]".
QString modelPanelText(const AppState& state)
{
    const model::CurrentModel& current = state.model.currentModel;
    return qtText(current.currentModelName) + QLatin1Char('[') + qtText(current.currentBand) +
           QLatin1Char(']');
}

// No port shows as the label followed by "0". An all-digit name drops its leading zeros ("03"
// gives label + "3"). The virtual port shows its display name, and any other name shows as typed
// after a space.
QString portPanelText(const std::string& comPort, model::Language language)
{
    const QString label = qtText(model::texts::kPortLabel, language);
    if (comPort.empty()) {
        return label + QLatin1Char('0');
    }
    if (isAllDigits(comPort)) {
        return label + QString::number(QString::fromStdString(comPort).toInt());
    }
    if (comPort == texts::kVirtualPort) {
        return label + QLatin1Char(' ') + qtText(texts::kVirtualPortName, language);
    }
    return label + QLatin1Char(' ') + QString::fromStdString(comPort);
}

// The filter for the open and save dialogs: the translated label followed by " (*.dat)".
QString dataFileFilter(model::Language language)
{
    return qtText(model::texts::kDataFileLabel, language) + QStringLiteral(" (*.dat)");
}

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services))
{
    // The top-level object name, "frmMain", is also the prefix of the labels passed to guarded().
    setObjectName(QStringLiteral("frmMain"));
    // The builders run first because connectCommands and updateCommandStates look up the actions
    // they create. The tree is still empty here, so refreshTreeStates finds no root and does
    // nothing.
    buildMenus();
    buildToolbar();
    buildTreePanel();
    buildStatusBar();
    connectCommands();
    updateCommandStates();
    // While a radio operation runs, what would change the document or start another transfer is
    // disabled, not ignored: the radio commands say when one starts and ends.
    m_services.radio.setBusyChanged([this] { updateCommandStates(); });

    // F1 help: the first function says whether a help file is attached, and the second shows the
    // topic for the context id over the widget that asked, or over this window when there is none.
    auto* help = new platform::F1Help([this] { return m_services.state.language.helpFileAttached; },
                                      [this](int contextId, QWidget* from) {
                                          platform::showHelp(m_services.paths.resourceFolder,
                                                             m_services.state.language.language, contextId,
                                                             from ? from : this);
                                      },
                                      this);
    // Installed on the application, so F1 reaches it from any widget, dialogs included.
    qApp->installEventFilter(help);

    // The opening of the window.
    restoreStoredGeometry();
    // The channel edit menu and toolbar buttons stay hidden until a channel grid becomes the
    // active child.
    ShowCHInfo(false);
    applyVisibility();
    // Change_Language captions everything and builds the tree; LoadNewDoc then makes the first
    // document and opens its channel grid.
    Change_Language();
    LoadNewDoc();
}

MainWindow::~MainWindow()
{
    // The children go after this object's own parts: nothing of theirs may call back into it.
    m_services.radio.setBusyChanged({});
    // Sub-window activation signals sent while the MDI area tears down its children must not reach
    // this half-destroyed window.
    disconnect(m_mdi, nullptr, this, nullptr);
    // The application keeps a pointer to the translator, which is a member, so it is removed
    // before the member goes.
    if (m_qtTranslatorInstalled) {
        QCoreApplication::removeTranslator(&m_qtTranslator);
    }
}

void MainWindow::buildMenus()
{
    // Table order matters: an entry with no parent makes a top-level menu, and later entries find
    // their parent menu by name in m_menus.
    for (const texts::MenuEntry& entry : texts::kMenuTable) {
        const QString name = nameOf(entry.name);
        if (entry.parent.empty()) {
            QMenu* menu = menuBar()->addMenu(QString());
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            platform::setHelpContext(menu->menuAction(), entry.helpContext);
            m_menus.insert(name, menu);
            m_actions.insert(name, menu->menuAction());
            continue;
        }
        // The parent menu must come earlier in the table than this entry, or the lookup finds
        // nothing.
        QMenu* menu = m_menus.value(nameOf(entry.parent));
        if (entry.name == texts::kSeparator) {
            menu->addSeparator();
            continue;
        }
        if (entry.name == texts::kWindowList) {
            // The window list is the place refreshWindowList fills with one numbered entry per
            // visible child.
            continue; // filled each time the menu opens
        }
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        if (!entry.shortcut.empty()) {
            action->setShortcut(QKeySequence(nameOf(entry.shortcut)));
        }
        action->setCheckable(entry.checkable);
        // Checkable entries (the view toggles) start checked, matching the panels, which start
        // shown.
        action->setChecked(entry.checkable);
        platform::setHelpContext(action, entry.helpContext);
        m_actions.insert(name, action);
    }
    // The window list is rebuilt each time the Window menu is about to open.
    connect(m_menus.value(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this,
            &MainWindow::refreshWindowList);
}

void MainWindow::buildToolbar()
{
    m_toolbar = addToolBar(QString());
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const texts::ToolbarEntry& entry : texts::kToolbarTable) {
        QAction* action = nullptr;
        // An empty key is a separator. Entries marked withChannelEdit are collected, separators
        // included, so ShowCHInfo hides and shows them together.
        if (entry.key.empty()) {
            action = m_toolbar->addSeparator();
        } else {
            const QString key = nameOf(entry.key);
            action = m_toolbar->addAction(toolbarIcon(key), QString());
            action->setObjectName(key);
            m_toolbarActions.insert(key, action);
        }
        if (entry.withChannelEdit) {
            m_channelEditToolbar.push_back(action);
        }
    }
}

void MainWindow::buildTreePanel()
{
    m_treePanel = new QFrame;
    m_treePanel->setObjectName(QStringLiteral("treePanel"));
    auto* panelLayout = new QVBoxLayout(m_treePanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    auto* panelBar = new QToolBar(m_treePanel);
    panelBar->setObjectName(QStringLiteral("treeToolbar"));
    panelBar->setIconSize(QSize(14, 14));
    panelBar->setMovable(false);
    auto* spacer = new QWidget(panelBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    panelBar->addWidget(spacer);
    // The panel's own close action; connectCommands makes it hide the tree as the menu toggle
    // does.
    m_treeClose = panelBar->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString());
    m_treeClose->setObjectName(nameOf(texts::kTreeCloseKey));
    panelLayout->addWidget(panelBar);

    m_tree = new QTreeWidget(m_treePanel);
    m_tree->setObjectName(QStringLiteral("navigationTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(18);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setFrameShape(QFrame::NoFrame);
    // Return and Enter in the tree act as a click; see eventFilter.
    m_tree->installEventFilter(this);
    panelLayout->addWidget(m_tree, 1);
    platform::setHelpContext(m_tree, 300);

    m_mdi = new QMdiArea;
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setBackground(QColor(0x9a, 0xa6, 0xb6));

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Non-collapsible children keep the tree panel at its minimum width rather than letting it
    // vanish.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(5);
    m_splitter->addWidget(m_treePanel);
    m_splitter->addWidget(m_mdi);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_treePanel->setMinimumWidth(platform::pixelsFromTwipsX(kTreePanelMinimumTwips, this));
    m_mdi->setMinimumWidth(0);
    setCentralWidget(m_splitter);
    const int panel = platform::pixelsFromTwipsX(kTreePanelTwips, this);
    // A first split for the current width; restoreStoredGeometry sets it again from the stored
    // width. The max keeps the area's share at least 1 pixel.
    m_splitter->setSizes({panel, std::max(1, width() - panel)});

    // Activation decides whether the channel edit commands show (subWindowActivated).
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { treeNodeClicked(item); });
}

void MainWindow::buildStatusBar()
{
    // The message panel takes the spare width; the model and port panels stay at the right.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_messagePanel = new QLabel(bar);
    m_messagePanel->setObjectName(QStringLiteral("statusPanel1"));
    m_modelPanel = new QLabel(bar);
    m_modelPanel->setObjectName(QStringLiteral("statusPanel2"));
    m_portPanel = new QLabel(bar);
    m_portPanel->setObjectName(QStringLiteral("statusPanel3"));
    for (QLabel* panel : {m_modelPanel, m_portPanel}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(6, 0, 6, 0);
        panel->setMinimumWidth(platform::pixelsFromTwipsX(1800, this));
    }
    // Overrides the 1800-twip minimum the loop gave the model panel.
    m_modelPanel->setMinimumWidth(platform::pixelsFromTwipsX(3000, this));
    bar->addWidget(m_messagePanel, 1);
    bar->addPermanentWidget(m_modelPanel);
    bar->addPermanentWidget(m_portPanel);
}

// Returns the closure for a menu item name: child editors first, then dialogs, then channel edit
// letters, then the named commands. An unknown name gives an empty function, which connectCommands
// leaves unconnected and treeNodeClicked skips.
std::function<void()> MainWindow::command(std::string_view name)
{
    MainWindow* self = this;
    if (const auto kind = childKindForItem(name)) {
        return [self, k = *kind] { self->openChild(k); };
    }
    if (const auto kind = dialogKindForItem(name)) {
        return [self, k = *kind] { self->runDialog(k); };
    }
    if (const auto letter = channelEditLetter(name)) {
        return [self, l = *letter] { self->channelEdit(l); };
    }
    RadioCommands& radio = m_services.radio;
    if (name == "mnuFileNew")
        return [self] { self->newDocumentCommand(); };
    if (name == "mnuFileOpen")
        return [self] { self->openCommand(); };
    if (name == "mnuFileSave")
        return [self] { self->saveCommand(); };
    if (name == "mnuFileSaveAs")
        return [self] { self->saveAsCommand(); };
    if (name == "mnuFileExit")
        return [self] { self->close(); };
    if (name == "mnuEMG")
        return [self] { self->ReadRMGDataFromRadio(); };
    if (name == "mnuReadFromRadio")
        return [self] { self->readCommand(); };
    if (name == "mnuWriteToRadio")
        return [self] { self->writeCommand(); };
    if (name == "MnuProPassWord") {
        return [self, &radio] {
            // The busy check is repeated at run time, so a call during an operation does nothing,
            // whatever state the action is in.
            if (!radio.isBusy()) {
                radio.showPasswordDialog(*self);
            }
        };
    }
    if (name == "mnuComm") {
        return [self, &radio] {
            if (!radio.isBusy()) {
                radio.showPortDialog(*self);
                // A port chosen in the dialog shows at once in the port panel.
                self->refreshStatusBar();
            }
        };
    }
    if (name == "mnuLanguage")
        return [self] { self->languageCommand(); };
    if (name == "mnuWindowCascade")
        return [self] { self->cascade(); };
    if (name == "mnuCloseAll")
        return [self] { self->CloseCurAllWindows(); };
    if (name == "mnuHelpTopic")
        return [self] { self->showHelpTopic(platform::kDefaultHelpTopic); };
    if (name == "mnuHelpAbout") {
        return [self] {
            // The About box gets the language, the prompts and the start-system-info function from
            // the services.
            showAboutBox(self->state().language.language, self->prompts(), self,
                         self->m_services.startSystemInfo);
        };
    }
    return {};
}

void MainWindow::connectCommands()
{
    // Each menu item's label is "frmMain_<name>_Click", for example "frmMain_mnuFileSave_Click",
    // and runGuarded receives it with the command. Top-level menus get no command.
    for (const texts::MenuEntry& entry : texts::kMenuTable) {
        QAction* action = m_actions.value(nameOf(entry.name));
        if (!action || entry.parent.empty()) {
            continue;
        }
        const std::string label = "frmMain_" + std::string(entry.name) + "_Click";
        // The view toggles receive the new checked state and show or hide their panel to match.
        if (entry.name == "mnuTreeView") {
            connect(action, &QAction::triggered, this,
                    [this, label](bool checked) { guarded(label, [&] { setTreeVisible(checked); }); });
        } else if (entry.name == "mnuViewToolbar") {
            connect(action, &QAction::triggered, this,
                    [this, label](bool checked) { guarded(label, [&] { m_toolbar->setVisible(checked); }); });
        } else if (entry.name == "mnuViewStatusBar") {
            connect(action, &QAction::triggered, this, [this, label](bool checked) {
                guarded(label, [&] { statusBar()->setVisible(checked); });
            });
        } else if (auto run = command(entry.name)) {
            connect(action, &QAction::triggered, this, [this, label, run] { guarded(label, run); });
        }
    }
    for (const texts::ToolbarEntry& entry : texts::kToolbarTable) {
        QAction* action = m_toolbarActions.value(nameOf(entry.key));
        if (!action) {
            continue;
        }
        // The toolbar's New asks only when there is something to lose.
        auto run = entry.key == "新建" ? std::function<void()>([this] { newDocumentButton(); })
                                       : command(entry.menuItem);
        connect(action, &QAction::triggered, this,
                [this, run] { guarded("frmMain_Toolbar1_ButtonClick", run); });
    }
    connect(m_treeClose, &QAction::triggered, this,
            [this] { guarded("frmMain_TreeToolbar_ButtonClick", [this] { setTreeVisible(false); }); });
}

void MainWindow::updateCommandStates()
{
    const EditorRegistry& editors = m_services.editors;
    // One busy flag decides every waiting command in this pass; the radio commands call this again
    // when it changes.
    const bool busy = m_services.radio.isBusy();
    for (const texts::MenuEntry& entry : texts::kMenuTable) {
        QAction* action = m_actions.value(nameOf(entry.name));
        if (!action || entry.parent.empty()) {
            continue;
        }
        // Items in none of the groups, such as Help About, stay enabled during an operation.
        bool enabled = true;
        if (const auto kind = childKindForItem(entry.name)) {
            enabled = editors.has(*kind);
        } else if (const auto dialog = dialogKindForItem(entry.name)) {
            enabled = editors.has(*dialog) && !busy;
        } else if (const auto radio = radioCommandForItem(entry.name)) {
            enabled = m_services.radio.offers(*radio) && !busy;
        } else if (channelEditLetter(entry.name)) {
            enabled = editors.has(ChildKind::ChannelGrid);
        } else if (waitsForTheRadio(entry.name)) {
            enabled = !busy;
        }
        action->setEnabled(enabled);
    }
    // A toolbar button follows its menu item's state; a button whose menu item is missing is
    // disabled.
    for (const texts::ToolbarEntry& entry : texts::kToolbarTable) {
        if (QAction* action = m_toolbarActions.value(nameOf(entry.key))) {
            const QAction* item = m_actions.value(nameOf(entry.menuItem));
            action->setEnabled(item && item->isEnabled());
        }
    }
    refreshTreeStates();
}

void MainWindow::refreshTreeStates()
{
    // Only the root's children carry menu items. A node whose menu item has no action stays
    // enabled.
    const QTreeWidgetItem* root = m_tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem* item = root->child(i);
        const std::string key = item->data(0, kNodeKeyDataRole).toString().toStdString();
        for (const texts::TreeNode& node : texts::kTreeTable) {
            if (node.key == key) {
                const QAction* action = m_actions.value(nameOf(node.menuItem));
                const bool enabled = !action || action->isEnabled();
                item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
            }
        }
    }
}

void MainWindow::buildTree()
{
    // Clearing and refilling the tree drops its selection and expansion; the root is expanded
    // again below.
    m_tree->clear();
    const model::Language language = m_services.state.language.language;
    auto* root = new QTreeWidgetItem(m_tree, {qtText(texts::kTreeRootText)});
    root->setData(0, kNodeKeyDataRole, nameOf(texts::kTreeRootKey));
    root->setIcon(0, toolbarIcon(QStringLiteral("ReadRadio")));
    for (const texts::TreeNode& node : texts::kTreeTable) {
        // Nodes marked for test mode appear only while test mode is on.
        if (node.shown == texts::Shown::InTestMode && !m_services.state.model.testModeOn) {
            continue;
        }
        const texts::MenuEntry* entry = texts::menuEntry(node.menuItem);
        // The node's caption is its menu item's caption without access keys, in the current
        // language.
        auto* item = new QTreeWidgetItem(root, {stripAccessKeys(qtText(entry->caption, language))});
        item->setData(0, kNodeKeyDataRole, nameOf(node.key));
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        const QAction* action = m_actions.value(nameOf(node.menuItem));
        // A node starts disabled when its menu item is disabled at the time the tree is built.
        if (action && !action->isEnabled()) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
    root->setExpanded(true);
}

void MainWindow::applyVisibility()
{
    // Test Data shows only in test mode, and the help topics item only when the language state
    // allows it.
    m_actions.value(QStringLiteral("mnuTestData"))->setVisible(m_services.state.model.testModeOn);
    m_actions.value(QStringLiteral("mnuHelpTopic"))
        ->setVisible(model::helpTopicsVisible(m_services.state.language));
    // Hiding items can leave separators leading, trailing or doubled, so every menu is tidied
    // again.
    for (QMenu* menu : std::as_const(m_menus)) {
        tidySeparators(menu);
    }
}

// Recaptions the title, the status panels, the menus and the toolbar from the tables in the
// current language; the tree is rebuilt only when asked.
void MainWindow::rebuildTexts(bool withTree)
{
    const model::Language language = m_services.state.language.language;
    setTitle();
    refreshStatusBar();
    for (const texts::MenuEntry& entry : texts::kMenuTable) {
        if (entry.name == texts::kSeparator || entry.name == texts::kWindowList) {
            continue;
        }
        const QString caption = qtText(entry.caption, language);
        if (entry.parent.empty()) {
            m_menus.value(nameOf(entry.name))->setTitle(caption);
        } else {
            m_actions.value(nameOf(entry.name))->setText(caption);
        }
    }
    for (const texts::ToolbarEntry& entry : texts::kToolbarTable) {
        if (QAction* action = m_toolbarActions.value(nameOf(entry.key))) {
            const QString caption = qtText(texts::menuEntry(entry.menuItem)->caption, language);
            // Toolbar texts drop the access keys; the tooltip keeps the caption as the menu has
            // it.
            action->setText(stripAccessKeys(caption));
            action->setToolTip(caption);
        }
    }
    m_toolbar->setWindowTitle(stripAccessKeys(qtText(texts::menuEntry("mnuViewToolbar")->caption, language)));
    m_treeClose->setToolTip(qtText(texts::kTreeCloseTip, language));
    if (withTree) {
        buildTree();
    }
}

void MainWindow::setTitle()
{
    setWindowTitle(mainWindowTitle(m_services.state));
}

void MainWindow::refreshStatusBar()
{
    m_modelPanel->setText(modelPanelText(m_services.state));
    m_portPanel->setText(portPanelText(m_services.state.comPort, m_services.state.language.language));
}

void MainWindow::Change_Language()
{
    rebuildTexts(true);
    // Qt's own dialogs (the file dialog, the standard context menus) follow the language too.
    if (m_services.state.language.language == model::Language::Chinese) {
        // A load is tried only while no translator is installed. If the load or the install fails,
        // nothing is installed and Qt's dialogs keep their default texts.
        if (!m_qtTranslatorInstalled &&
            m_qtTranslator.load(QStringLiteral("qtbase_zh_CN"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            m_qtTranslatorInstalled = QCoreApplication::installTranslator(&m_qtTranslator);
        }
    } else if (m_qtTranslatorInstalled) {
        // Any other language removes the Chinese translator again.
        QCoreApplication::removeTranslator(&m_qtTranslator);
        m_qtTranslatorInstalled = false;
    }
    applyVisibility();
}

void MainWindow::ShowCHInfo(bool show)
{
    // Shows or hides the Channel Edit menu together with its toolbar buttons.
    m_actions.value(QStringLiteral("mnuCHEdit"))->setVisible(show);
    for (QAction* action : m_channelEditToolbar) {
        action->setVisible(show);
    }
}

std::vector<QWidget*> MainWindow::openEditorWindows() const
{
    // The widgets of the visible MDI children, plus visible, non-modal top-level windows that are
    // direct children of this window, leaving out menus and help windows.
    std::vector<QWidget*> windows;
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (!sub->isHidden() && sub->widget()) {
            windows.push_back(sub->widget());
        }
    }
    // Modeless editor windows of their own (the channel dialog) belong to the main window too.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && !child->isHidden() && !qobject_cast<QMenu*>(child) &&
            !qobject_cast<platform::HelpWindow*>(child) && child->windowModality() == Qt::NonModal) {
            windows.push_back(child);
        }
    }
    return windows;
}

void MainWindow::CloseCurAllWindows()
{
    // The list is taken before anything closes. MDI children close through their frame, which
    // deletes itself on close (see openChild); other windows close themselves.
    for (QWidget* window : openEditorWindows()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
            sub->close();
        } else {
            window->close();
        }
    }
}

QMdiSubWindow* MainWindow::childWindow(ChildKind kind) const
{
    // The first visible child of that kind; hidden ones do not count.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (!sub->isHidden() && childKindOf(sub) == kind) {
            return sub;
        }
    }
    return nullptr;
}

void MainWindow::openChild(ChildKind kind)
{
    // At most one child of each kind: an open one is activated and focused instead of being made
    // again.
    if (QMdiSubWindow* open = childWindow(kind)) {
        m_mdi->setActiveSubWindow(open);
        if (open->widget()) {
            open->widget()->setFocus();
        }
        return;
    }
    // Kinds without a registered factory, and factories that return null, open nothing.
    const auto factory = m_services.editors.children.find(kind);
    if (factory == m_services.editors.children.end()) {
        return;
    }
    QWidget* editor = factory->second(*this);
    if (!editor) {
        return;
    }
    // An editor that gave itself a size keeps it; others take their layout's size.
    const QSize designed = editor->testAttribute(Qt::WA_Resized) ? editor->size() : QSize();
    QMdiSubWindow* sub = m_mdi->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setProperty(kChildKindProperty, static_cast<int>(kind));
    sub->setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Ctrl+W is "Write to Radio" here, not the child frame's Close.
    for (QAction* action : sub->systemMenu() ? sub->systemMenu()->actions() : QList<QAction*>{}) {
        QList<QKeySequence> keys = action->shortcuts();
        keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W));
        action->setShortcuts(keys);
    }
    // The designed size is stored before show so that showEvent can fit it again once the main
    // window is laid out.
    sub->setProperty(kDesignedSizeProperty, designed);
    sub->show();
    // Fitting runs after show because the frame places the editor only then.
    fitToDesignedSize(sub);
    m_mdi->setActiveSubWindow(sub);
    cascade();
}

void MainWindow::cascade()
{
    // Each child keeps its own size (the editors have a designed size); they are laid out one
    // title bar apart, the active one in front, and shrunk only where they would leave the area.
    // Before the window is shown its client area has no size of its own yet: the children are
    // placed then, and sized when it appears (showEvent).
    QList<QMdiSubWindow*> windows;
    // Stacking order lists the bottom window first, so the front windows get the larger offsets;
    // minimized and hidden children keep their place.
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->isHidden() && !sub->isMinimized()) {
            windows.push_back(sub);
        }
    }
    // One title bar's height plus 4 pixels between children.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4;
    const QSize area = m_mdi->viewport()->size();
    int offset = 0;
    for (QMdiSubWindow* sub : windows) {
        if (sub->isMaximized()) {
            sub->showNormal();
        }
        const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
        QSize size = sub->size();
        if (isVisible()) {
            // Sizes are clamped only once the window shows. Each side is at most the area minus
            // the offset, but never under the child's least size. With an 800x600 area, offset 26,
            // size 900x300 and least 200x100, the result is 774x300.
            size.setWidth(std::max(least.width(), std::min(size.width(), area.width() - offset)));
            size.setHeight(std::max(least.height(), std::min(size.height(), area.height() - offset)));
        }
        sub->setGeometry(QRect(QPoint(offset, offset), size));
        offset += step;
        // Checked after each step, so with a step of 26 and a 800x600 area, the offsets run 0, 26,
        // up to 494 for twenty children; at 520, 520 + 104 exceeds 600, and the next child goes
        // back to 0.
        if (offset + step * 4 > std::min(area.width(), area.height())) {
            offset = 0; // start again at the top left rather than walk out of the area
        }
    }
    if (QMdiSubWindow* active = m_mdi->activeSubWindow()) {
        // setGeometry keeps the stacking, so the active child is raised to the front here.
        active->raise();
    }
}

void MainWindow::subWindowActivated(QMdiSubWindow* window)
{
    // A null window means the main window lost the activation.
    if (!window) {
        // The main window lost the activation; the child that was active stays current.
        window = m_mdi->currentSubWindow();
        if (window && window->isHidden()) {
            window = nullptr;
        }
    }
    // The channel edit commands show only while the current child is the channel grid.
    ShowCHInfo(childKindOf(window) == ChildKind::ChannelGrid);
}

void MainWindow::channelEdit(char command)
{
    QMdiSubWindow* grid = childWindow(ChildKind::ChannelGrid);
    // Edits go only to a channel grid that is the current child; otherwise the command does
    // nothing.
    if (!grid || grid != m_mdi->currentSubWindow()) {
        return;
    }
    // A grid widget that does not implement ChannelEditTarget ignores the command.
    if (auto* target = dynamic_cast<platform::ChannelEditTarget*>(grid->widget())) {
        target->SetCHEdit(command);
    }
}

void MainWindow::runDialog(DialogKind kind)
{
    const auto dialog = m_services.editors.dialogs.find(kind);
    // No dialog opens while a radio operation runs, even from a caller that bypasses the disabled
    // action.
    if (dialog != m_services.editors.dialogs.end() && !m_services.radio.isBusy()) {
        dialog->second(*this);
    }
}

void MainWindow::refreshWindowList()
{
    QMenu* windowMenu = m_menus.value(QStringLiteral("mnuWindow"));
    // The previous entries are removed and deleted later, since this runs from the menu's
    // aboutToShow.
    for (QAction* action : m_windowListActions) {
        windowMenu->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();
    int number = 0;
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->isHidden()) {
            continue;
        }
        ++number;
        // Numbered from 1 among visible children, so "&1" gives the first one its access key; the
        // active one is checked.
        QAction* action = windowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(sub->windowTitle()));
        action->setCheckable(true);
        action->setChecked(sub == m_mdi->activeSubWindow());
        // QPointer makes the entry do nothing if its child closed in the meantime.
        QPointer<QMdiSubWindow> target(sub);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) {
                m_mdi->setActiveSubWindow(target);
            }
        });
        m_windowListActions.push_back(action);
    }
    // The new entries can change where the separators fall, so the menu is tidied again.
    tidySeparators(windowMenu);
}

void MainWindow::setTreeVisible(bool visible)
{
    // Keeps the menu's check mark in step when the panel's close button hides the tree.
    m_treePanel->setVisible(visible);
    m_actions.value(QStringLiteral("mnuTreeView"))->setChecked(visible);
}

void MainWindow::treeNodeClicked(QTreeWidgetItem* item)
{
    // Disabled nodes ignore clicks and Enter, matching their disabled menu item.
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) {
        return;
    }
    // The node's key selects the command of its menu item, run under the tree's label.
    const std::string key = item->data(0, kNodeKeyDataRole).toString().toStdString();
    guarded("frmMain_TreeView1_NodeClick", [&] {
        for (const texts::TreeNode& node : texts::kTreeTable) {
            if (node.key == key) {
                if (auto run = command(node.menuItem)) {
                    run();
                }
                return;
            }
        }
        // The root does nothing.
    });
}

void MainWindow::showHelpTopic(int contextId)
{
    platform::showHelp(m_services.paths.resourceFolder, m_services.state.language.language, contextId, this);
}

QWidget* MainWindow::dialogParent()
{
    // Dialogs go over the topmost modal window when one is open, so they are not hidden under it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return this;
}

void MainWindow::guarded(std::string_view label, const std::function<void()>& procedure)
{
    // Every command runs through runGuarded with its label and the prompts.
    platform::runGuarded(label, procedure, m_services.prompts);
}

// --- document lifecycle -------------------------------------------------------------------------

void MainWindow::LoadNewDoc()
{
    // Replaces the document: closes every editor, recaptions everything but the tree, and lets the
    // model make a new document from the template. It then sets the radio link back to idle,
    // ending an information read that is still running, and shows the new document in a channel
    // grid.
    AppState& state = m_services.state;
    CloseCurAllWindows();
    rebuildTexts(false);
    const model::TemplateLoader loader =
        model::makeTemplateLoader(m_services.paths.resourceFolder, m_services.prompts, state.language);
    model::newDocument(state.model, {m_services.dates, state.language.startupLanguage, loader});
    m_services.radio.resetToIdle();
    openChild(ChildKind::ChannelGrid);
    setTitle();
    cascade();
}

void MainWindow::newDocumentCommand()
{
    // Menu New always asks; only OK replaces the document.
    const model::Language language = m_services.state.language.language;
    const model::MessageAnswer answer =
        m_services.prompts.showMessage(std::string(model::pick(model::texts::kNewDocumentQuestion, language)),
                                       model::MessageButtons::OkCancel, model::MessageIcon::Exclamation);
    if (answer == model::MessageAnswer::Ok) {
        LoadNewDoc();
    }
}

void MainWindow::newDocumentButton()
{
    // Pending edits in the focused control count as changes only once committed.
    commitOpenEditors();
    if (model::documentChanged(m_services.state.model)) {
        newDocumentCommand();
    } else {
        LoadNewDoc();
    }
}

bool MainWindow::confirmUnsavedChanges()
{
    // Returns true when the caller may replace the document: nothing changed, No, or a Yes whose
    // save succeeded.
    commitOpenEditors();
    if (!model::documentChanged(m_services.state.model)) {
        return true;
    }
    const model::Language language = m_services.state.language.language;
    const model::MessageAnswer answer =
        m_services.prompts.showMessage(std::string(model::pick(model::texts::kUnsavedChanges, language)),
                                       model::MessageButtons::YesNoCancel, model::MessageIcon::Exclamation);
    if (answer == model::MessageAnswer::Cancel) {
        return false;
    }
    // A Yes whose save did not happen keeps the changes where they are.
    return answer == model::MessageAnswer::No || saveForQuestion();
}

void MainWindow::openCommand()
{
    // A Cancel, or a save that did not happen, leaves the document open and shows no file dialog.
    if (!confirmUnsavedChanges()) {
        return;
    }
    AppState& state = m_services.state;
    const model::Language language = state.language.language;
    // The dialog starts in the folder remembered from the last data file.
    const QString folder = platform::toQString(platform::dataFileStartFolder());
    const auto chosen = m_services.files.chooseFileToOpen(
        this, {qtText(texts::kOpenDialogTitle, language), dataFileFilter(language), {}}, folder);
    if (!chosen) {
        return;
    }
    // The name as the disk has it, also when it is not UTF-8.
    openChosenFile(platform::nativePath(*chosen));
}

void MainWindow::openFileCommand(const std::filesystem::path& path)
{
    // Opens a path given from outside the file dialog, under the same label as menu Open.
    guarded("frmMain_mnuFileOpen_Click", [this, path] {
        if (confirmUnsavedChanges()) {
            // The document keeps a full path, as the file dialog gives it.
            std::error_code error;
            // A path that cannot be made absolute is used as given.
            const std::filesystem::path full = std::filesystem::absolute(path, error);
            openChosenFile(error ? path : full);
        }
    });
}

void MainWindow::openChosenFile(const std::filesystem::path& file)
{
    AppState& state = m_services.state;
    // The editors close before the model reads the file; the model calls back to show the opened
    // document.
    CloseCurAllWindows();
    model::HandOverContext context = handOverContext();
    const model::OpenResult result = model::openDocumentFile(state.model, file, context, [this] {
        openChild(ChildKind::ChannelGrid);
        rebuildTexts(false);
        cascade();
    });
    if (result == model::OpenResult::Opened) {
        // Only a file that was actually opened becomes the start folder of later dialogs.
        platform::rememberDataFileFolder(file.parent_path());
    }
    if (result == model::OpenResult::Refused) {
        // The document is as it was: show it again.
        openChild(ChildKind::ChannelGrid);
        cascade();
    }
}

model::HandOverContext MainWindow::handOverContext()
{
    // What the model's open needs from the window: the prompts, the language, the versions,
    // numbered message lookup from the language file, the launcher, this program's file, a way to
    // close the radio port, and a way to save the current document.
    return {
        m_services.prompts,
        m_services.state.language.language,
        m_services.versions,
        [this](int number) {
            return model::numberedMessage(m_services.paths.languageFolder(),
                                          m_services.state.language.languageFile, number);
        },
        m_services.launcher,
        m_services.thisProgramFile,
        [this] { m_services.radio.closePort(); },
        [this] { return saveForQuestion(); },
    };
}

bool MainWindow::saveTo(const std::filesystem::path& path)
{
    // The file holds what the windows show, the edit in the focused control included.
    commitOpenEditors();
    AppState& state = m_services.state;
    // The folder is remembered only after a successful save, but the title is refreshed either
    // way.
    const bool saved = model::saveDocumentFile(state.model, path, m_services.prompts, state.language.language);
    if (saved) {
        platform::rememberDataFileFolder(path.parent_path());
    }
    setTitle();
    return saved;
}

bool MainWindow::saveCommand()
{
    AppState& state = m_services.state;
    // An untitled document, such as one just read from the radio, asks for a name instead of
    // overwriting.
    if (state.model.isUntitled) {
        return saveAsCommand();
    }
    // The question names the file, for example "\"a.dat\"" followed by the translated overwrite
    // text; anything but OK saves nothing.
    const std::string question = "\"" + fileNamePart(state.model.documentFileName).toStdString() + "\"" +
                                 std::string(model::pick(model::texts::kOverwrite, state.language.language));
    if (m_services.prompts.showMessage(question, model::MessageButtons::OkCancel,
                                       model::MessageIcon::Question) != model::MessageAnswer::Ok) {
        return false;
    }
    return saveTo(std::filesystem::path(state.model.documentFileName));
}

bool MainWindow::saveAsCommand()
{
    AppState& state = m_services.state;
    const model::Language language = state.language.language;
    // The document's name in the folder the dialogs start in (the last one used for a data file).
    const QString preset = QDir(platform::toQString(platform::dataFileStartFolder()))
                               .filePath(fileNamePart(state.model.documentFileName));
    const auto chosen = m_services.files.chooseFileToSave(
        this, {qtText(texts::kSaveDialogTitle, language), dataFileFilter(language), QStringLiteral("dat")},
        preset);
    if (!chosen) {
        return false;
    }
    return saveTo(platform::nativePath(*chosen));
}

bool MainWindow::saveForQuestion()
{
    // The save behind a Yes to the unsaved-changes question asks no overwrite question.
    AppState& state = m_services.state;
    if (state.model.isUntitled) {
        return saveAsCommand();
    }
    return saveTo(std::filesystem::path(state.model.documentFileName));
}

// --- radio commands ------------------------------------------------------------------------------

void MainWindow::commitOpenEditors()
{
    // Commits the value being edited in each editor's focused control, so that a save or write
    // uses what the windows show.
    for (QWidget* editor : openEditorWindows()) {
        platform::commitFocusedControl(editor);
    }
}

void MainWindow::readCommand()
{
    // Read, Write and the information read each start only while no operation runs.
    if (!m_services.radio.isBusy()) {
        m_services.radio.startRead(*this);
    }
}

void MainWindow::writeCommand()
{
    if (m_services.radio.isBusy()) {
        return;
    }
    // The write sends what the windows show, the edit in the focused control included.
    commitOpenEditors();
    m_services.radio.startWrite(*this);
}

void MainWindow::ReadRMGDataFromRadio()
{
    if (!m_services.radio.isBusy()) {
        m_services.radio.startRadioInfoRead(*this);
    }
}

void MainWindow::showReadDocument()
{
    // Shows the model's current document in a channel grid with updated texts and title.
    rebuildTexts(false);
    openChild(ChildKind::ChannelGrid);
    setTitle();
    cascade();
}

// --- language ------------------------------------------------------------------------------------

void MainWindow::languageCommand()
{
    // The choice takes effect in applyLanguageIfChanged, once the dialog has closed and this
    // window is active again.
    if (showLanguageDialog(m_services.state.language, this)) {
        applyVisibility();
        // The window is active again once the dialog has closed: that is when the language applies.
        applyLanguageIfChanged();
    }
}

bool MainWindow::applyLanguageIfChanged()
{
    // appliedLanguage records the language the windows were last built in; nothing happens while
    // the two match.
    model::LanguageState& language = m_services.state.language;
    if (language.language == language.appliedLanguage) {
        return false;
    }
    language.appliedLanguage = language.language;
    Change_Language();
    // The editors are reopened so they are made again in the new language.
    CloseCurAllWindows();
    openChild(ChildKind::ChannelGrid);
    cascade();
    return true;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first non-spontaneous show fits the children; shows from the window system, such as
    // a restore, change nothing.
    if (event->spontaneous() || m_childrenFittedOnShow) {
        return;
    }
    // The children opened at start (the channel grid) get their designed size in the client
    // area as it really is.
    m_childrenFittedOnShow = true;
    guarded("frmMain_Form_Resize", [this] {
        for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
            fitToDesignedSize(sub);
        }
        cascade();
    });
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Each time this window becomes active, a language chosen meanwhile is applied.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        guarded("frmMain_Activate", [this] { applyLanguageIfChanged(); });
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter run the current node, as a click does, and are consumed; other keys go
        // on to the tree.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            treeNodeClicked(m_tree->currentItem());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- window position and shutdown ---------------------------------------------------------------

QAction* MainWindow::menuAction(std::string_view name) const
{
    // Returns null for a name that is not in the menu table, or for separator and window-list
    // entries.
    return m_actions.value(nameOf(name));
}

QMenu* MainWindow::menu(std::string_view name) const
{
    // The top-level menu with that name, or null.
    return m_menus.value(nameOf(name));
}

QAction* MainWindow::toolbarAction(std::string_view key) const
{
    // Looks up by the toolbar table's key, for example "新建" for New.
    return m_toolbarActions.value(nameOf(key));
}

void MainWindow::restoreStoredGeometry()
{
    // The stored geometry is in twips; each side becomes at least 1 pixel.
    const platform::WindowGeometryTwips stored = platform::readMainWindowGeometry();
    QRect frame(platform::pixelsFromTwipsX(stored.left, this), platform::pixelsFromTwipsY(stored.top, this),
                std::max(1, platform::pixelsFromTwipsX(stored.width, this)),
                std::max(1, platform::pixelsFromTwipsY(stored.height, this)));
    // A window stored on a screen that is gone comes back at the default place.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A window counts as visible when at least 100x50 pixels of it lie in some screen's available
    // area.
    const bool visibleSomewhere = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        const QRect common = screen->availableGeometry().intersected(frame);
        return common.width() >= 100 && common.height() >= 50;
    });
    // Otherwise it keeps its size but moves to the default position; with no screens listed, it
    // stays where it was stored.
    if (!visibleSomewhere && !screens.isEmpty()) {
        const platform::WindowGeometryTwips defaults;
        frame.moveTopLeft({platform::pixelsFromTwipsX(defaults.left, this),
                           platform::pixelsFromTwipsY(defaults.top, this)});
    }
    move(frame.topLeft());
    resize(frame.size());
    const int panel = platform::pixelsFromTwipsX(kTreePanelTwips, this);
    // The splitter is set again for the restored width, keeping the tree panel's default width.
    m_splitter->setSizes({panel, std::max(1, frame.width() - panel)});
}

void MainWindow::shutdownSettings()
{
    // Geometry is not stored while minimized. The setting record gets the radio information flags
    // and the stunned and killed bits from the last identity reply; a radio reported stunned
    // leaves 1 in the record's last four bytes.
    platform::runSilently([this] {
        if (!isMinimized()) {
            platform::writeMainWindowGeometry(
                {platform::twipsFromPixelsX(pos().x(), this), platform::twipsFromPixelsY(pos().y(), this),
                 platform::twipsFromPixelsX(width(), this), platform::twipsFromPixelsY(height(), this)});
        }
        const IdentityStatus status = m_services.radio.lastIdentityStatus();
        writeSettingRecord(m_services.paths.settingRecordFile(), m_services.state.model.radioInfo.infoFlags,
                           status.radioStunned, status.radioKilled);
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close after a successful one is accepted at once, without asking or writing again.
    if (m_closing) {
        event->accept();
        return;
    }
    bool leave = false;
    // The close is refused while an operation runs, and on Cancel or a failed save at the
    // unsaved-changes question.
    guarded("frmMain_QueryUnload", [&] { leave = !m_services.radio.isBusy() && confirmUnsavedChanges(); });
    if (!leave) {
        event->ignore();
        return;
    }
    m_closing = true;
    // The children close before the settings are written; the flag keeps their closing from asking
    // again.
    CloseCurAllWindows();
    shutdownSettings();
    event->accept();
}

} // namespace corvane::app
