#include "platform/form.h"

#include "platform/app.h"
#include "platform/picture.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace vb {

QString Key(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

Form::Form(FormDesign design, QWidget *parent)
    : QWidget(parent)
    , m_design(std::move(design))
{
    build();
}

Form::~Form() = default;

void Form::build()
{
    setObjectName(m_design.name);
    setWindowTitle(m_design.caption);
    setFont(QtFont(m_design.font));
    QPalette p = palette();
    p.setColor(QPalette::Window, Color(m_design.backColor));
    setPalette(p);
    setAutoFillBackground(true);
    resize(Px(m_design.clientWidth), Px(m_design.clientHeight));

    // Frames first, so that the controls they hold find their container.
    for (const auto &control : m_design.controls)
        if (control.kind == Kind::Frame)
            m_controls.insert(Key(control.name, control.index), create(control));
    for (const auto &control : m_design.controls)
        if (control.kind != Kind::Frame)
            m_controls.insert(Key(control.name, control.index), create(control));

    for (const auto &item : m_design.menu) {
        auto *action = new QAction(item.caption, this);
        action->setObjectName(item.name);
        m_menu.append(action);
    }

    chainTabOrder();
    groupOptions();
}

// Option buttons form one group per container, the form or a frame. Qt's own
// grouping by parent also reaches into the frames, so each container gets a
// group of its own.
void Form::groupOptions()
{
    QHash<QWidget *, QButtonGroup *> groups;
    for (const auto &control : m_design.controls) {
        if (control.kind != Kind::OptionButton)
            continue;
        vb::OptionButton *option = Option(control.name, control.index);
        QButtonGroup *&group = groups[option->parentWidget()];
        if (!group)
            group = new QButtonGroup(this);
        group->addButton(option);
    }
}

namespace {
QButtonGroup *GroupOf(const QWidget *widget)
{
    const auto *option = qobject_cast<const QAbstractButton *>(widget);
    return option ? option->group() : nullptr;
}

bool Reachable(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}
} // namespace

// A group of options is one Tab stop: its selected option while that can be
// reached, otherwise its first reachable option in the keyboard order, and
// none at all while none can be reached. The arrow keys move within it.
// Worked out afresh at every Tab, so that it follows selection, hiding and
// disabling as they happen.
QWidget *Form::groupStop(const QButtonGroup *group) const
{
    QWidget *first = nullptr;
    for (const QString &key : m_design.tabOrder) {
        QWidget *widget = m_controls.value(key);
        if (GroupOf(widget) != group || !Reachable(widget))
            continue;
        if (static_cast<QAbstractButton *>(widget)->isChecked())
            return widget;
        if (!first)
            first = widget;
    }
    return first;
}

// Every control of the keyboard order takes the focus; an option only as
// its group's stop.
bool Form::isTabStop(QWidget *widget) const
{
    if (const QButtonGroup *group = GroupOf(widget))
        return widget == groupStop(group);
    return Reachable(widget);
}

void Form::chainTabOrder()
{
    if (m_design.tabOrder.isEmpty())
        return;
    // Qt skips a link whose target already follows through controls that take
    // no focus, so every stop takes the focus before the chain is laid; laid
    // from the form itself, the child window that wraps the form later joins
    // it at the form rather than between two stops.
    for (const QString &key : m_design.tabOrder) {
        QWidget *widget = m_controls.value(key);
        Q_ASSERT_X(widget, "Form", qPrintable(key));
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::StrongFocus);
    QWidget *previous = this;
    for (const QString &key : m_design.tabOrder) {
        QWidget *widget = m_controls.value(key);
        setTabOrder(previous, widget);
        previous = widget;
    }
    setFocusPolicy(own);
}

QWidget *Form::create(const vb::Control &c)
{
    QWidget *parent = c.container.isEmpty() ? static_cast<QWidget *>(this) : m_controls.value(c.container);
    Q_ASSERT_X(parent, "Form", qPrintable(c.container));

    QWidget *widget = nullptr;
    switch (c.kind) {
    case Kind::Label: {
        auto *label = new vb::Label(parent);
        label->setAlignment(c.alignment | Qt::AlignTop);
        label->setText(c.caption);
        if (c.backColor)
            label->SetBackColor(*c.backColor);
        if (c.foreColor)
            label->SetForeColor(*c.foreColor);
        widget = label;
        break;
    }
    case Kind::CommandButton: {
        auto *button = new QPushButton(c.caption, parent);
        // A button with the focus takes Enter for itself; elsewhere Enter
        // goes to the form's default button.
        button->setAutoDefault(true);
        widget = button;
        break;
    }
    case Kind::OptionButton: {
        auto *option = new vb::OptionButton(parent);
        option->setText(c.caption);
        option->setChecked(c.selected);
        // Its own colours only: a frame's caption colour does not run into
        // the options it holds.
        QPalette p = option->palette();
        p.setColor(QPalette::WindowText, Color(c.foreColor.value_or(WindowText)));
        if (c.backColor) {
            p.setColor(QPalette::Window, Color(*c.backColor));
            option->setBackgroundRole(QPalette::Window);
            option->setAutoFillBackground(true);
        }
        option->setPalette(p);
        widget = option;
        break;
    }
    case Kind::Frame: {
        auto *frame = new QGroupBox(c.caption, parent);
        QPalette p = frame->palette();
        if (c.backColor)
            p.setColor(QPalette::Window, Color(*c.backColor));
        if (c.foreColor)
            p.setColor(QPalette::WindowText, Color(*c.foreColor));
        frame->setPalette(p);
        frame->setAutoFillBackground(c.backColor.has_value());
        // An etched border with the caption set into its top edge, inside the
        // frame's own box; the inside keeps the frame's colour.
        frame->setStyleSheet(
            QStringLiteral("QGroupBox { border: 2px groove #c0c0c0; margin-top: 0.6em; }"
                           "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                           " left: 6px; padding: 0 2px; background-color: %1; color: %2; }")
                .arg(p.color(QPalette::Window).name(), p.color(QPalette::WindowText).name()));
        widget = frame;
        break;
    }
    case Kind::Image:
        widget = new ImageBox(parent);
        break;
    case Kind::PictureBox: {
        auto *box = new vb::PictureBox(parent);
        if (c.backColor)
            box->SetBackColor(*c.backColor);
        // The picture belongs to the design, not to what the program reads:
        // a missing or broken file leaves the box empty and ends nothing.
        if (!c.picture.isEmpty())
            box->SetPicture(LoadDesignPicture(App::Path() + u'/' + c.picture));
        widget = box;
        break;
    }
    case Kind::Line:
        widget = new vb::Line(QPoint(Px(c.left), Px(c.top)), QPoint(Px(c.width), Px(c.height)),
                              Color(c.foreColor.value_or(0)), c.lineWidth, parent);
        break;
    }

    widget->setObjectName(Key(c.name, c.index));
    if (c.kind != Kind::Line) {
        widget->setGeometry(PxRect(c.left, c.top, c.width, c.height));
        if (c.font)
            widget->setFont(QtFont(*c.font));
    }
    if (c.kind == Kind::CommandButton || c.kind == Kind::OptionButton)
        widget->setFocusPolicy(Qt::NoFocus); // the tab order names those that take it
    if (c.kind == Kind::Label && c.autoSize)
        static_cast<vb::Label *>(widget)->SetAutoSize(true);
    if (c.kind == Kind::PictureBox && c.autoSize)
        static_cast<vb::PictureBox *>(widget)->SetAutoSize(true);
    if (!c.accessibleName.isEmpty())
        widget->setAccessibleName(c.accessibleName);
    widget->setVisible(c.visible);
    widget->installEventFilter(this);
    return widget;
}

QWidget *Form::Control(const QString &name, int index) const
{
    return m_controls.value(Key(name, index));
}

vb::Label *Form::Label(const QString &name, int index) const
{
    return qobject_cast<vb::Label *>(Control(name, index));
}

QPushButton *Form::Button(const QString &name, int index) const
{
    return qobject_cast<QPushButton *>(Control(name, index));
}

vb::OptionButton *Form::Option(const QString &name, int index) const
{
    return qobject_cast<vb::OptionButton *>(Control(name, index));
}

QGroupBox *Form::Frame(const QString &name, int index) const
{
    return qobject_cast<QGroupBox *>(Control(name, index));
}

ImageBox *Form::Image(const QString &name, int index) const
{
    return qobject_cast<ImageBox *>(Control(name, index));
}

vb::PictureBox *Form::Picture(const QString &name, int index) const
{
    return qobject_cast<vb::PictureBox *>(Control(name, index));
}

vb::Line *Form::Line(const QString &name, int index) const
{
    return qobject_cast<vb::Line *>(Control(name, index));
}

QAction *Form::MenuItem(const QString &name) const
{
    for (QAction *action : m_menu)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

QSize Form::sizeHint() const
{
    return QSize(Px(m_design.clientWidth), Px(m_design.clientHeight));
}

QWidget *Form::FirstFocus() const
{
    const QString key = !m_design.firstFocus.isEmpty()  ? m_design.firstFocus
                        : !m_design.tabOrder.isEmpty() ? m_design.tabOrder.first()
                                                       : QString();
    return m_controls.value(key);
}

void Form::OnClick(const QString &name, std::function<void()> handler)
{
    QObject *sender = MenuItem(name);
    if (!sender)
        sender = Control(name);
    Q_ASSERT_X(sender, "Form::OnClick", qPrintable(name));
    connectClick(sender, std::move(handler));
}

void Form::OnClickArray(const QString &name, std::function<void(int)> handler)
{
    for (const auto &control : m_design.controls) {
        if (control.name == name && control.index >= 0) {
            const int index = control.index;
            connectClick(Control(name, index), [handler, index] { handler(index); });
        }
    }
}

void Form::connectClick(QObject *sender, std::function<void()> handler)
{
    auto guarded = platform::ClickHandler(std::move(handler));
    if (auto *action = qobject_cast<QAction *>(sender)) {
        connect(action, &QAction::triggered, this, [guarded] { guarded(); });
    } else if (auto *label = qobject_cast<vb::Label *>(sender)) {
        connect(label, &vb::Label::clicked, this, [guarded] { guarded(); });
        label->SetHasClick(true);
    } else if (auto *button = qobject_cast<QAbstractButton *>(sender)) {
        connect(button, &QAbstractButton::clicked, this, [guarded] { guarded(); });
    } else {
        Q_ASSERT_X(false, "Form::OnClick", "control has no Click");
    }
}

void Form::Unload()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void Form::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_unloaded) {
        m_unloaded = true;
        emit unloaded();
    }
}

// Tab, and a focused control being hidden, move the focus along the form's
// own keyboard order and never out of the form: Qt would otherwise hand it to
// another child window, which the workspace then brings to the front. Tab
// leaves a group of options for the next stop outside it.
bool Form::focusNextPrevChild(bool next)
{
    const QStringList &order = m_design.tabOrder;
    if (order.isEmpty())
        return true;
    QWidget *focused = window()->focusWidget();
    const QButtonGroup *leaving = GroupOf(focused);
    const int count = int(order.size());
    const int current = int(order.indexOf(m_controls.key(focused)));
    for (int step = 1; step <= count; ++step) {
        const int start = current < 0 ? (next ? -1 : count) : current;
        const int at = ((start + (next ? step : -step)) % count + count) % count;
        QWidget *widget = m_controls.value(order[at]);
        if ((!leaving || GroupOf(widget) != leaving) && isTabStop(widget)) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

// A control hidden while it has the focus hands it on within the form, even
// while a message box has the program: when the main window comes back, Qt
// would otherwise look for the focus across all child windows. An option
// hands it to what is left of its own group, so that the keyboard stays
// among the options; once none is left, to the next stop.
bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() && watched == window()->focusWidget()) {
        const QButtonGroup *group = GroupOf(static_cast<QWidget *>(watched));
        if (QWidget *stop = group ? groupStop(group) : nullptr)
            stop->setFocus(Qt::TabFocusReason);
        else
            focusNextPrevChild(true);
    }
    return QWidget::eventFilter(watched, event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    QPushButton *target = enter ? Button(m_design.defaultButton) : escape ? Button(m_design.cancelButton) : nullptr;
    if (target && target->isVisible() && target->isEnabled() && event->modifiers() == Qt::NoModifier) {
        target->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vb
