#include "platform/mdiform.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace vb {

namespace {
MdiForm *g_instance = nullptr;

Qt::WindowFlags FlagsFor(Border border)
{
    switch (border) {
    case Border::SizableNoButtons:
    case Border::FixedDialog:
        return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case Border::Sizable:
        break;
    }
    return Qt::SubWindow;
}
} // namespace

MdiForm::MdiForm(const QString &caption, OleColor workspace, const std::vector<vb::MenuItem> &menu,
                 int clientWidth, int clientHeight)
    : m_caption(caption)
    , m_area(new QMdiArea(this))
{
    g_instance = this;
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(caption);
    m_area->setBackground(Color(workspace));
    // Each screen opens maximized or in normal size as its own design says;
    // activating one never maximizes it.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_area);
    resize(Px(clientWidth), Px(clientHeight));

    for (const auto &item : menu) {
        auto *action = new QAction(item.caption, this);
        action->setObjectName(item.name);
        m_menu.append(action);
    }
    showMenuOf(nullptr);

    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // The workspace reports no active child while the whole program is in
        // the background (a message box is up, another program has the
        // focus); the menu follows the child that is still current.
        showMenuOf(window ? window : m_area->currentSubWindow());
        updateTitle();
    });
}

MdiForm::~MdiForm()
{
    // The children close with the main window; the menu and the title no
    // longer follow them on the way.
    m_area->disconnect(this);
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
    if (design.border == Border::FixedDialog) {
        window->setFixedSize(window->sizeHint());
        window->move(0, 0);
    }
    m_open.insert(formName, loaded);
    connect(loaded, &Form::unloaded, this, [this, formName, loaded] {
        if (m_open.value(formName) == loaded)
            m_open.remove(formName);
    });
    connect(loaded, &QWidget::windowTitleChanged, this, [this] { updateTitle(); });

    if (design.windowState == WindowState::Maximized)
        window->showMaximized();
    else
        window->showNormal();
    m_area->setActiveSubWindow(window);
    if (QWidget *focus = loaded->FirstFocus())
        focus->setFocus();
    showMenuOf(window);
    updateTitle();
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
    connect(action, &QAction::triggered, this, [guarded = platform::Guarded(std::move(handler))] { guarded(); });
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

void MdiForm::updateTitle()
{
    // As the platform does: the active maximized child's caption joins the
    // main caption in the title bar; the main caption itself never changes.
    QMdiSubWindow *active = m_area->currentSubWindow();
    if (active && active->isMaximized() && active->widget())
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(m_caption, active->widget()->windowTitle()));
    else
        setWindowTitle(m_caption);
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
