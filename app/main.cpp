#include "shell/mdiform1.h"

#include "platform/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InitialiseApplication(app);

    MDIForm1 main;
    main.Start();
    return app.exec();
}
