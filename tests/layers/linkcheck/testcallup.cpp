// Added to the link check of the members' test program by
// tests/layers/linkcheck_test.py, as if it were a test of tests/members/: a
// call of fleet, a folder above members, through a declaration of its own.
// No #include names fleet, so the include check passes it; the check's link
// must not.
#include <QDate>

namespace fleet {
QDate NextCheckDate(const QDate& done);
}

QDate membersTestCallingFleet()
{
    return fleet::NextCheckDate(QDate(2026, 1, 30));
}
