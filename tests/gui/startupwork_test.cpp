// The font set-up that start-up runs on a thread of its own.
#include "gui/startupwork.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

TEST(FontSetUp, ends_cleanly_whether_or_not_the_application_was_told_of)
{
    { gui::FontSetUp untold; } // the program ended before its application was made
    {
        gui::FontSetUp told;
        told.applicationStarted();
        told.wait();
        told.wait(); // a second wait, and the destructor's, find the thread ended
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

} // namespace
