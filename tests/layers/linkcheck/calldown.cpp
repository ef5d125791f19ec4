// The same as callup.cpp, calling data, a folder below members: the members'
// link check takes it.
#include <data/daytext.h>

QString membersCallingData()
{
    return data::DateYmd(QDate(2026, 1, 30));
}
