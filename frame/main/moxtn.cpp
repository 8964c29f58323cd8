// Moxtn: the main program. Placeholder window until the main window frame lands.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Moxtn");
    w.resize(800, 600);
    w.show();
    return app.exec();
}
