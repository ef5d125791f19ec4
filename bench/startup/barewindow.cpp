// The yardstick of the start-up benchmark: a bare Qt window showing one
// 800 x 600 widget, built with the same toolkit and options as the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
