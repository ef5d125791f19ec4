#include "gui/mainwindowhost.h"
#include "support/metafiledrawers.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gui::setupApplication(app); // the program's font, which the layout checks measure
    // The drawer of this build: the test programs are not beside it.
    testsupport::UseBuiltMetafileDrawer();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
