#include "platform/msgbox.h"

#include "platform/app.h"

#include <QApplication>
#include <QMessageBox>

void MsgBox(const QString &prompt)
{
    QMessageBox box(QMessageBox::NoIcon, App::Title(), prompt, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
