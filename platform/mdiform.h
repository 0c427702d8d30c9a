#pragma once

#include "platform/design.h"
#include "platform/form.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace vb {

// The multiple-document main window: its workspace holds every screen as a
// child window, and its menu bar gives way to the active child's own.
class MdiForm : public QMainWindow
{
    Q_OBJECT
public:
    MdiForm(const QString &caption, OleColor workspace, const std::vector<vb::MenuItem> &menu,
            int clientWidth, int clientHeight);
    ~MdiForm() override;

    // The one main window of the program, which Load and Unload act on.
    static MdiForm *Instance();

    // The main window's own caption, whatever the title bar adds to it.
    QString Caption() const { return m_caption; }

    // Runs the main window's Load and shows it maximized.
    void Start();
    virtual void MDIForm_Load() {}

    using Factory = std::function<std::unique_ptr<Form>()>;
    void Register(const QString &formName, Factory factory);

    // A form that is not open is built from its design, loaded, shown as the
    // design says and made the active child. A form already open is left
    // alone: no Load, no activation, no raise.
    Form *Load(const QString &formName);
    void Unload(const QString &formName);
    Form *OpenForm(const QString &formName) const;
    QMdiSubWindow *Window(const QString &formName) const;

    QMdiArea *Workspace() const { return m_area; }
    QAction *MenuItem(const QString &name) const;
    const QList<QAction *> &MainMenu() const { return m_menu; }

protected:
    void OnClick(const QString &menuItem, std::function<void()> handler);
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void addScreenKeys();
    void activateNextScreen();
    void activatePreviousScreen();
    void closeActiveScreen();
    void enterMenuBar();
    void showMenuOf(QMdiSubWindow *window);
    QString wantedTitle() const;
    void updateFrame();
    void unwatchTitle();

    QString m_caption;
    QString m_title;
    bool m_showing = false;
    QMdiArea *m_area;
    QList<QAction *> m_menu;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<Form>> m_open;
};

// Load and unload a screen by its form name, as the screens' handlers do.
Form *Load(const QString &formName);
void Unload(const QString &formName);

} // namespace vb
