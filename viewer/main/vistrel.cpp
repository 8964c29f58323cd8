// Vistrel: the report viewer. Placeholder window until the viewer lands.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Vistrel");
    w.resize(640, 480);
    w.show();
    return app.exec();
}
