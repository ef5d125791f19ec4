#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The history print needs the GUI application's fonts and print queues (offscreen in tests).
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
