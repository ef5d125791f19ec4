// A second yardstick of the start-up benchmark: a bare Qt window that shows
// only the login form as the program draws it (its two headings, two boxes,
// the database group with its two lists, two buttons, in the program's
// window font), built with the same toolkit and options. Timed against the
// bare window it says what drawing the login's text and boxes costs the
// toolkit itself:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_startup 25 build/bench/bench_loginformwindow
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QLabel* label(const QString& text, QWidget* parent, const QRect& at, int points = 0, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    if (points > 0) {
        QFont f = l->font();
        f.setPointSize(points);
        f.setBold(bold);
        l->setFont(f);
    }
    l->setGeometry(at);
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    QApplication::setFont(font);

    QWidget window;
    window.resize(800, 600);
    label(QStringLiteral("VLM"), &window, {300, 40, 200, 30}, 18, true);
    label(QStringLiteral("INTRANET"), &window, {300, 80, 200, 24}, 14);
    label(QStringLiteral("UserName"), &window, {300, 140, 80, 20});
    (new QLineEdit(&window))->setGeometry(390, 138, 200, 22);
    label(QStringLiteral("Password"), &window, {300, 172, 80, 20});
    auto* password = new QLineEdit(&window);
    password->setEchoMode(QLineEdit::Password);
    password->setGeometry(390, 170, 200, 22);
    auto* group = new QGroupBox(QStringLiteral("DataBase"), &window);
    group->setGeometry(300, 205, 290, 75);
    label(QStringLiteral("Database"), group, {10, 20, 70, 20});
    auto* database = new QComboBox(group);
    database->setEditable(true);
    database->setGeometry(90, 18, 190, 22);
    label(QStringLiteral("Host"), group, {10, 48, 70, 20});
    auto* host = new QComboBox(group);
    host->setEditable(true);
    host->setGeometry(90, 46, 190, 22);
    (new QPushButton(QStringLiteral("Enter"), &window))->setGeometry(390, 300, 95, 28);
    (new QPushButton(QStringLiteral("Exit"), &window))->setGeometry(495, 300, 95, 28);
    window.show();
    return app.exec();
}
