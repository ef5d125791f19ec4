#include "app/loginpanel.h"
#include "program/program.h"
#include "gui/guidesktop.h"
#include "gui/mainwindowhost.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/** The program started as its entry starts it, in the default edition, on the Qt desktop. */
class LoginWindow : public testing::Test, protected testsupport::MainWindowParts
{
protected:
    LoginWindow()
    {
        QDir().mkpath(paths.programDir());
        program = std::make_unique<program::Program>(services(desktop), 96);
        host = std::make_unique<gui::MainWindowHost>(program->mainWindow());
        host->show();
    }

    gui::GuiDesktop desktop;
    std::unique_ptr<program::Program> program;
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(LoginWindow, ShowsTheLoginPanelOfTheDefaultEditionAndIgnoresTheCloseBox)
{
    EXPECT_EQ(host->windowTitle(), QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5"));
    for (const char* name : {"Login", "UsersName1", "Password", "DataName", "DataHost", "GoIn", "ExitProg"}) {
        QWidget* w = host->widgetOf(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
    }
    EXPECT_FALSE(host->widgetOf(QStringLiteral("Button220"))->isVisible());

    EXPECT_FALSE(host->close());
    EXPECT_TRUE(host->isVisible());

    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/login-panel.png");
    EXPECT_TRUE(host->grab().save(png));
}

TEST_F(LoginWindow, ExitEndsTheEventLoop)
{
    auto* exitButton = qobject_cast<QPushButton*>(host->widgetOf(QStringLiteral("ExitProg")));
    ASSERT_NE(exitButton, nullptr);
    // The fall-back below ends the loop if Exit did not; it goes with `guard`,
    // so nothing of it is left for the loops of later tests.
    QObject guard;
    bool loopStillRan = false;
    QMetaObject::invokeMethod(
        &guard,
        [&] {
            QTest::mouseClick(exitButton, Qt::LeftButton);
            QMetaObject::invokeMethod(
                &guard,
                [&] {
                    QMetaObject::invokeMethod(
                        &guard,
                        [&] {
                            loopStillRan = true;
                            QCoreApplication::exit(7);
                        },
                        Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    const int rc = QCoreApplication::exec();
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(loopStillRan);

    // An exit that arrives when no application loop runs would leave every
    // later event loop of this program ending at once; deliver anything left
    // and run one more loop, which clears that state.
    QCoreApplication::sendPostedEvents();
    QObject again;
    QMetaObject::invokeMethod(&again, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
}

TEST_F(LoginWindow, TabGoesFromNameAndPasswordToTheDatabaseBoxesThenTheButtons)
{
    host->activateWindow();
    QCoreApplication::processEvents();
    QWidget* name = host->widgetOf(QStringLiteral("UsersName1"));
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), name);
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        while (w && host->widgetOf(w->objectName()) != w)
            w = w->parentWidget(); // the box of a drop-down's text
        order << (w ? w->objectName() : QStringLiteral("(none)"));
    }
    EXPECT_EQ(order.join(' ').toStdString(), "Password DataName DataHost GoIn ExitProg UsersName1 Password");
}

TEST_F(LoginWindow, AClickOnTheHostBoxWhileTheDatabaseListIsOpenReachesTheHostBox)
{
    host->activateWindow();
    QCoreApplication::processEvents();
    auto* database = qobject_cast<QComboBox*>(host->widgetOf(QStringLiteral("DataName")));
    QWidget* hostBox = host->widgetOf(QStringLiteral("DataHost"));
    ASSERT_NE(database, nullptr);
    // The operator opens the list by its arrow.
    QTest::mouseClick(database, Qt::LeftButton, {}, QPoint(database->width() - 8, database->height() / 2));
    QCoreApplication::processEvents();
    QWidget* list = database->view()->window();
    ASSERT_TRUE(list->isVisible());
    // The next click, on the host box, lands on the open list, which holds the mouse.
    const QPoint onHost = hostBox->mapToGlobal(QPoint(20, hostBox->height() / 2));
    ASSERT_FALSE(QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).contains(onHost));
    QTest::mouseClick(list, Qt::LeftButton, {}, list->mapFromGlobal(onHost));
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == hostBox || hostBox->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "none");
}

} // namespace
