#include "support/metafiledrawers.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The drawer of this build: the test programs are not beside it.
    testsupport::UseBuiltMetafileDrawer();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
