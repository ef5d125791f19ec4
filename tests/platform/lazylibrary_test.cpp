// Libraries opened on first use: a missing library or function is a clear
// error each time it is asked for, never a crash, and a found function is the
// library's own.

#include "platform/lazylibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Asks a library for a function and gives back the text of the error, or "(found)", so the tests
// can compare messages as plain strings. The tests open the system's maths library by short name
// and version or by its whole file name, compare what it returns with the standard functions, and
// ask for libraries and functions that do not exist. Exceptions other than std::runtime_error pass
// through and fail the test.
std::string failureOf(platform::LazyLibrary& library, const char* symbol)
{
    try {
        library.function(symbol);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(found)";
}

TEST(LazyLibrary, a_found_function_is_the_librarys_own)
{
    platform::LazyLibrary maths("m", 6, "The test");
    using Cos = double (*)(double);
    // The entry comes back untyped, so the cast must match the C signature of cos exactly.
    const auto cosine = reinterpret_cast<Cos>(maths.function("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_EQ(reinterpret_cast<Cos>(maths.function("cos")), cosine) << "asked again, the same function";
}

TEST(LazyLibrary, a_library_named_by_its_whole_file_name_is_opened_by_that_name)
{
    platform::LazyLibrary maths("libm.so.6", "The test");
    using Cos = double (*)(double);
    const auto cosine = reinterpret_cast<Cos>(maths.function("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
}

TEST(LazyLibrary, a_missing_library_or_function_says_what_cannot_start_and_why_every_time)
{
    platform::LazyLibrary absent("brannock-no-such-library", 1, "The test reader");
    platform::LazyLibrary absentFile("libbrannock-no-such-library-1.0.so", "The test printer");
    platform::LazyLibrary maths("m", 6, "The test writer");
    // The first case is repeated on the same object, so a failed opening must be reported again
    // and not remembered as done.
    const struct
    {
        platform::LazyLibrary* library;
        const char* symbol;
        const char* start;
        const char* names;
    } cases[] = {
        {&absent, "anything", "The test reader cannot start: the library ", "brannock-no-such-library"},
        {&absent, "anything", "The test reader cannot start: the library ", "brannock-no-such-library"}, // again
        {&absentFile, "anything", "The test printer cannot start: the library ", "libbrannock-no-such-library-1.0.so"},
        {&maths, "brannock_no_such_function", "The test writer cannot start: the library ", "brannock_no_such_function"},
    };
    for (const auto& c : cases) {
        const std::string message = failureOf(*c.library, c.symbol);
        // Searching backwards from position 0 can only match at the start, so this checks how the
        // message begins.
        EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
        EXPECT_NE(message.find(c.names), std::string::npos) << message;
    }
    // Asked of the same object that has just failed to find a function.
    EXPECT_NE(maths.function("sqrt"), nullptr) << "a missing function leaves the library usable";
}

} // namespace
