// The printers every test has (tests/support/qtprint.h, in the tests'
// precompiled header): found for the Qt values themselves and inside the
// framework's own containers and parameters, never the byte dumps the
// framework falls back to.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(QtPrint, texts_sizes_dates_and_bytes_print_as_what_they_are)
{
    using testing::PrintToString;
    EXPECT_EQ(PrintToString(QStringLiteral("Zo\u00eb \"TJ\" 7\r\n0\t\u0001")), "\"Zo\u00eb \\\"TJ\\\" 7\\r\\n0\\t\\x01\"");
    EXPECT_EQ(PrintToString(QStringList{"a", "b, c"}), "{\n  \"a\"\n  \"b, c\"\n}");
    EXPECT_EQ(PrintToString(QByteArray("MU\xD1OZ\r\n")), "\"MU\\xD1OZ\\r\\n\"");
    EXPECT_EQ(PrintToString(QSize(1024, 768)), "1024x768");
    EXPECT_EQ(PrintToString(QDate(2024, 2, 29)), "2024-02-29");
    EXPECT_EQ(PrintToString(QDate()), "(no date)");
    EXPECT_EQ(PrintToString(QDateTime(QDate(2024, 3, 15), QTime(9, 7, 3))), "2024-03-15T09:07:03.000");
    // Inside the framework's containers, as a parameter list or a pair prints them.
    EXPECT_EQ(PrintToString(std::vector<QSize>{{800, 600}}), "{ 800x600 }");
    EXPECT_EQ(PrintToString(std::pair{QStringLiteral("x"), QSize(1, 2)}), "(\"x\", 1x2)");
}

} // namespace
