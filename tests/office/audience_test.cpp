// Who reads which documents of the two stores: the audience rule alone.

#include "office/audience.h"

#include <gtest/gtest.h>

namespace {

using office::ReadingStore;

TEST(ReaderAudiences, branch_staff_read_funeral_head_office_staff_admin_and_kdv_counts_only_for_procedures)
{
    const struct
    {
        ReadingStore store;
        const char* branch;
        const char* database;
        QStringList audiences;
    } cases[] = {
        {ReadingStore::Instructions, "Korvash", "qdm", {"Korvash", "All", "Funeral"}},
        {ReadingStore::Procedures, "Korvash", "qdm", {"Korvash", "All", "Funeral"}},
        {ReadingStore::Instructions, "Finance", "qdm", {"Finance", "All", "Admin"}},
        {ReadingStore::Procedures, "Head Office", "qdm", {"Head Office", "All", "Admin"}},
        {ReadingStore::Instructions, "Workshop", "qdm", {"Workshop", "All", "Admin"}},
        // The branch names compare exactly.
        {ReadingStore::Instructions, "head office", "qdm", {"head office", "All", "Funeral"}},
        {ReadingStore::Instructions, "HeadOffice", "qdm", {"HeadOffice", "All", "Funeral"}},
        // In the database "KDV" every operator reads the head-office procedures; the instructions are not affected.
        {ReadingStore::Procedures, "Korvash", "KDV", {"Korvash", "All", "Admin"}},
        {ReadingStore::Instructions, "Korvash", "KDV", {"Korvash", "All", "Funeral"}},
        {ReadingStore::Procedures, "Korvash", "kdv", {"Korvash", "All", "Funeral"}},
        {ReadingStore::Procedures, "Finance", "KDV", {"Finance", "All", "Admin"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(office::ReaderAudiences(c.store, QString::fromUtf8(c.branch), QString::fromUtf8(c.database)),
                  c.audiences)
            << c.branch << " in " << c.database;
}

} // namespace
