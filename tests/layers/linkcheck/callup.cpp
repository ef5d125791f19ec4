// Added to the members' link check by tests/layers/linkcheck_test.py, as if
// it were a file of src/members/: a call of fleet, a folder above members.
// The compiler takes it (the include folder holds every folder); the check's
// link must not.
#include <fleet/fleetdates.h>

QDate membersCallingFleet()
{
    return fleet::NextCheckDate(QDate(2026, 1, 30));
}
