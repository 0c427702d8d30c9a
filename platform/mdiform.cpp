#include "platform/mdiform.h"

#include "platform/accessibility.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

namespace vb {

namespace {
MdiForm *g_instance = nullptr;

Qt::WindowFlags FlagsFor(Border border)
{
    switch (border) {
    case Border::SizableNoButtons:
        // Shown only maximized, where its border is out of sight anyway; as a
        // window without a frame it takes no part in the title bar and the
        // buttons that maximized children hand over in the menu bar.
        return Qt::SubWindow | Qt::FramelessWindowHint;
    case Border::FixedDialog:
        return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case Border::Sizable:
        break;
    }
    return Qt::SubWindow;
}

bool HasButtons(Qt::WindowFlags flags)
{
    if (flags & Qt::FramelessWindowHint)
        return false;
    return !(flags & Qt::CustomizeWindowHint)
        || (flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
}

bool HasCloseButton(Qt::WindowFlags flags)
{
    if (flags & Qt::FramelessWindowHint)
        return false;
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
}

constexpr QKeyCombination CloseScreenKey = Qt::CTRL | Qt::Key_F4;

} // namespace

MdiForm::MdiForm(const QString &caption, OleColor workspace, const std::vector<vb::MenuItem> &menu,
                 int clientWidth, int clientHeight)
    : m_caption(caption)
    , m_area(new QMdiArea(this))
{
    g_instance = this;
    InstallAccessibleActions();
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(caption);
    m_area->setBackground(Color(workspace));
    // Each screen opens maximized or in normal size as its own design says;
    // activating one never maximizes it.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // When the active child closes, the child that now stands on top takes
    // its place, not the next one in the order the children were opened.
    m_area->setActivationOrder(QMdiArea::StackingOrder);
    setCentralWidget(m_area);
    addScreenKeys();

    for (const auto &item : menu) {
        auto *action = new QAction(item.caption, this);
        action->setObjectName(item.name);
        m_menu.append(action);
    }
    showMenuOf(nullptr);

    // The design's client area is the workspace below the menu bar: the
    // restored window is that much taller than the workspace.
    const int width = Px(clientWidth);
    const int menuHeight = menuBar()->heightForWidth(width);
    resize(width, Px(clientHeight) + (menuHeight > 0 ? menuHeight : menuBar()->sizeHint().height()));

    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // The workspace reports no active child while the whole program is in
        // the background (a message box is up, another program has the
        // focus); the menu follows the child that is still current.
        showMenuOf(window ? window : m_area->currentSubWindow());
        updateFrame();
        // Qt's child windows redo the title and the buttons they lend the
        // menu bar after this signal; put them right once Qt is done.
        QTimer::singleShot(0, this, &MdiForm::updateFrame);
    });
}

MdiForm::~MdiForm()
{
    // The children close with the main window; the menu and the title no
    // longer follow them on the way.
    m_area->disconnect(this);
    for (QMdiSubWindow *window : m_area->subWindowList())
        window->disconnect(this);
    for (const auto &form : std::as_const(m_open))
        if (form)
            form->disconnect(this);
    if (g_instance == this)
        g_instance = nullptr;
}

MdiForm *MdiForm::Instance()
{
    return g_instance;
}

void MdiForm::Start()
{
    platform::Guarded([this] { MDIForm_Load(); })();
    showMaximized();
}

void MdiForm::Register(const QString &formName, Factory factory)
{
    m_factories.insert(formName, std::move(factory));
}

Form *MdiForm::OpenForm(const QString &formName) const
{
    return m_open.value(formName).data();
}

QMdiSubWindow *MdiForm::Window(const QString &formName) const
{
    Form *form = OpenForm(formName);
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

Form *MdiForm::Load(const QString &formName)
{
    if (Form *open = OpenForm(formName))
        return open;

    const Factory factory = m_factories.value(formName);
    Q_ASSERT_X(factory, "MdiForm::Load", qPrintable(formName));
    std::unique_ptr<Form> form = factory();
    form->Form_Load(); // a failure here ends the program; the form is never shown

    Form *loaded = form.get();
    const FormDesign &design = loaded->Design();
    auto *window = m_area->addSubWindow(form.release(), FlagsFor(design.border));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A frame without a control menu offers none by any way in: Qt's child
    // windows would open theirs, with Move, Size and Stay on Top, on a
    // right-click on the title bar.
    if (design.border != Border::Sizable) {
        window->setSystemMenu(nullptr);
    } else {
        // The main window's Ctrl+F4 closes the active screen wherever the
        // focus is. Qt's window menu gives its Close item the same key (and
        // Ctrl+W) while the focus is inside the screen, and a key with two
        // owners does nothing; the item keeps showing the key.
        for (QAction *action : window->systemMenu()->actions()) {
            if (action->shortcuts() != QKeySequence::keyBindings(QKeySequence::Close))
                continue;
            action->setShortcuts({});
            action->setText(action->text() + u'\t' + QKeySequence(CloseScreenKey).toString(QKeySequence::NativeText));
        }
    }
    if (design.border == Border::FixedDialog) {
        window->setFixedSize(window->sizeHint());
        window->move(0, 0);
    }
    m_open.insert(formName, loaded);
    connect(loaded, &Form::unloaded, this, [this, formName, loaded] {
        if (m_open.value(formName) == loaded)
            m_open.remove(formName);
        QTimer::singleShot(0, this, &MdiForm::updateFrame);
    });
    connect(loaded, &QWidget::windowTitleChanged, this, &MdiForm::updateFrame);
    connect(window, &QMdiSubWindow::windowStateChanged, this,
            [this] { QTimer::singleShot(0, this, &MdiForm::updateFrame); });

    // A maximized child joins its caption to the title it finds, so it must
    // find the main caption alone, whatever the other children do to the
    // title while it is being shown.
    unwatchTitle();
    m_title = m_caption;
    setWindowTitle(m_title);
    m_showing = true;
    if (design.windowState == WindowState::Maximized)
        window->showMaximized();
    else
        window->showNormal();
    m_area->setActiveSubWindow(window);
    m_showing = false;
    if (QWidget *focus = loaded->FirstFocus())
        focus->setFocus();
    showMenuOf(window);
    updateFrame();
    return loaded;
}

void MdiForm::Unload(const QString &formName)
{
    if (Form *form = OpenForm(formName))
        form->Unload();
}

void MdiForm::closeEvent(QCloseEvent *event)
{
    // Closing the main window from its frame closes every screen with it;
    // the program then ends with its last window.
    m_area->closeAllSubWindows();
    QMainWindow::closeEvent(event);
}

// The keys every multiple-document window has: the next and the previous
// screen, closing the active one, and the menu bar.
void MdiForm::addScreenKeys()
{
    const struct
    {
        QKeyCombination keys;
        void (MdiForm::*act)();
    } keys[] = {
        {Qt::CTRL | Qt::Key_F6, &MdiForm::activateNextScreen},
        {Qt::CTRL | Qt::Key_Tab, &MdiForm::activateNextScreen},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, &MdiForm::activatePreviousScreen},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, &MdiForm::activatePreviousScreen},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, &MdiForm::activatePreviousScreen},
        {CloseScreenKey, &MdiForm::closeActiveScreen},
        {Qt::Key_F10, &MdiForm::enterMenuBar},
    };
    for (const auto &key : keys)
        connect(new QShortcut(QKeySequence(key.keys), this), &QShortcut::activated, this, key.act);
}

// The screen just behind the active one comes to the front and the active
// one goes behind all the others, so that each press reaches a screen that
// has not had its turn, and the first brings back the one active before.
void MdiForm::activateNextScreen()
{
    const QList<QMdiSubWindow *> stack = m_area->subWindowList(QMdiArea::StackingOrder); // topmost last
    QMdiSubWindow *active = m_area->currentSubWindow();
    if (stack.size() < 2 || !active)
        return;
    const qsizetype at = stack.indexOf(active);
    m_area->setActiveSubWindow(stack.at(at > 0 ? at - 1 : stack.size() - 1));
    active->lower();
}

// The screen at the back comes to the front: the next screen's way back.
void MdiForm::activatePreviousScreen()
{
    const QList<QMdiSubWindow *> stack = m_area->subWindowList(QMdiArea::StackingOrder);
    if (stack.size() < 2)
        return;
    m_area->setActiveSubWindow(stack.first());
}

// The active screen closes as its close button closes it, where its frame
// has one.
void MdiForm::closeActiveScreen()
{
    QMdiSubWindow *active = m_area->currentSubWindow();
    if (active && HasCloseButton(active->windowFlags()))
        active->close();
}

// F10 enters the menu bar as Alt does. Qt's menu bar takes Alt pressed and
// let go on its own as the way in (and, in the bar, as the way out); F10
// hands it the same two events.
void MdiForm::enterMenuBar()
{
    // Built as the window system delivers Alt: Qt reads a modifier key's
    // event as changing its own modifier, down on the press, up on the release.
    QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altPressed);
    QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &altReleased);
}

QAction *MdiForm::MenuItem(const QString &name) const
{
    for (QAction *action : m_menu)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void MdiForm::OnClick(const QString &menuItem, std::function<void()> handler)
{
    QAction *action = MenuItem(menuItem);
    Q_ASSERT_X(action, "MdiForm::OnClick", qPrintable(menuItem));
    connect(action, &QAction::triggered, this, [guarded = platform::ClickHandler(std::move(handler))] { guarded(); });
}

void MdiForm::showMenuOf(QMdiSubWindow *window)
{
    const auto *form = window ? qobject_cast<Form *>(window->widget()) : nullptr;
    const QList<QAction *> *wanted = (form && !form->MenuBar().isEmpty()) ? &form->MenuBar() : &m_menu;
    QMenuBar *bar = menuBar();
    if (bar->actions() == *wanted)
        return;
    for (QAction *action : bar->actions())
        bar->removeAction(action);
    bar->addActions(*wanted);
}

QString MdiForm::wantedTitle() const
{
    // The active maximized child's caption joins the main caption in the
    // title bar; the main caption itself never changes.
    QMdiSubWindow *active = m_area->currentSubWindow();
    if (active && active->isMaximized() && active->widget())
        return QStringLiteral("%1 - [%2]").arg(m_caption, active->widget()->windowTitle());
    return m_caption;
}

// Qt's maximized children with buttons watch the title bar and put their
// caption in it, joined to whatever title they found when first maximized,
// which need not be the main caption alone. Qt sets up the watch again each
// time such a child is activated; the title is put right after that.
void MdiForm::unwatchTitle()
{
    for (QMdiSubWindow *window : m_area->subWindowList())
        removeEventFilter(window);
}

void MdiForm::updateFrame()
{
    if (m_showing)
        return;
    m_title = wantedTitle();

    // A maximized child lends the menu bar its window buttons, and Qt takes
    // them back only when another maximized child with buttons follows it.
    // Taken back here, they no longer act for a child that is not the active
    // one; the next child with buttons puts its own there again.
    QMdiSubWindow *active = m_area->currentSubWindow();
    if (!active || !active->isMaximized() || !HasButtons(active->windowFlags())) {
        for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
            if (QWidget *controls = menuBar()->cornerWidget(corner)) {
                controls->hide();
                menuBar()->setCornerWidget(nullptr, corner);
            }
        }
    }
    // The title bar is kept here alone.
    unwatchTitle();
    if (windowTitle() != m_title)
        setWindowTitle(m_title);
}

void MdiForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt's child windows also rewrite the title bar as they come and go (one
    // going away puts back the title it found when first maximized); the
    // title worked out last for the active child stands.
    if (event->type() == QEvent::WindowTitleChange && !m_showing && !m_title.isEmpty()
        && windowTitle() != m_title) {
        unwatchTitle();
        setWindowTitle(m_title);
    }
}

Form *Load(const QString &formName)
{
    return MdiForm::Instance()->Load(formName);
}

void Unload(const QString &formName)
{
    MdiForm::Instance()->Unload(formName);
}

} // namespace vb
