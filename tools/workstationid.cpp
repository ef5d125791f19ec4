// Prints this workstation's id as login works it out (the hardware address
// of the first network interface that is not a loopback,
// "00-1A-2B-3C-4D-5E"), or an empty line when there is none:
//   brannock-workstation-id
// scripts/run writes it into a program folder's "vlm2.ini", so that the file
// and the login name the workstation alike.
#include "platform/workstation.h"

#include <cstdio>

int main()
{
    const platform::SystemWorkstation workstation;
    std::printf("%s\n", workstation.macAddress().toStdString().c_str());
    return 0;
}
