#include "support/metafiledrawers.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Fonts and the print queues need the GUI application (offscreen in tests).
    QGuiApplication app(argc, argv);
    // The drawer of this build: the test programs are not beside it.
    testsupport::UseBuiltMetafileDrawer();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
