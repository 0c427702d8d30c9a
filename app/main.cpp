#include "shell/mdiform1.h"

#include "platform/app.h"
#include "platform/picture.h"
#include "platform/startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app);
    if (!platform::ProgramFolderFound())
        return 1;
    // The maker's logo marks the program's windows, as it marks its screens.
    app.setWindowIcon(QIcon(LoadDesignPicture(App::Path() + QStringLiteral("/LogoSmall.bmp"))));

    MDIForm1 main;
    main.Start();
    return app.exec();
}
