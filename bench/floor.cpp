// The floor of the whole-process benchmarks: a bare Qt 6 Widgets program that
// shows one bitmap in a maximized child of a maximized multiple-document
// workspace, and nothing else. Quillmere's start-up time and memory are
// compared with this program's.
//
//     quillmere_floor <bitmap> [text]
//
// The picture sits in the bottom-right corner of the child, so the corner of
// the screen shows the bitmap's own bottom-right colour once the window is
// first painted. With a text, the child also shows it as one line above the
// picture: a window with text has to start Qt's font system, which one with
// only a picture never does.

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: quillmere_floor <bitmap> [text]\n");
        return 2;
    }

    QMdiArea area;
    auto *picture = new QLabel;
    picture->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    picture->setPixmap(QPixmap::fromImage(QImageReader(QString::fromLocal8Bit(argv[1]), "bmp").read()));
    QWidget *content = picture;
    if (argc == 3) {
        content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QString::fromLocal8Bit(argv[2])));
        layout->addWidget(picture, 1);
    }
    QMdiSubWindow *child = area.addSubWindow(content);
    child->showMaximized();
    area.showMaximized();
    return app.exec();
}
