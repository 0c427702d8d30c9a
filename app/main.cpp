#include "shell/mdiform1.h"

#include "platform/app.h"
#include "platform/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app);
    if (!platform::ProgramFolderFound())
        return 1;
    // The maker's logo marks the program's windows, as it marks its screens.
    // Anything but a regular file in its place (a pipe would hold the start
    // for good) leaves the windows without it.
    const QString logo = App::Path() + QStringLiteral("/LogoSmall.bmp");
    if (QFileInfo(logo).isFile())
        app.setWindowIcon(QIcon(logo));

    MDIForm1 main;
    main.Start();
    return app.exec();
}
