/*
 * Checks how workstationId turns a list of network interfaces into one address, with hand-made
 * lists, so the result does not depend on the computer running the test. The first interface that
 * is no loopback and has a six-byte address other than zero wins, written in upper case with
 * dashes. Without such an interface the result is empty.
 */
#include "platform/workstation.h"

namespace {

using platform::NetworkInterfaceInfo;

NetworkInterfaceInfo iface(const char* hw, bool loopback = false, bool isVirtual = false)
{
    return NetworkInterfaceInfo{QString::fromLatin1(hw), loopback, isVirtual};
}

TEST(WorkstationId, FirstCardWithASixByteAddressInUpperCaseHex)
{
    struct Case {
        const char* name;
        QList<NetworkInterfaceInfo> interfaces;
        const char* id;
    };
    // In the third case 02:00:00:00:00:01 has six bytes and is not zero, so only the loopback flag
    // can rule it out.
    const Case cases[] = {
        {"one card", {iface("00:1a:2b:3c:4d:5e")}, "00-1A-2B-3C-4D-5E"},
        {"loopback skipped", {iface("00:00:00:00:00:00", true), iface("aa:bb:cc:dd:ee:ff")}, "AA-BB-CC-DD-EE-FF"},
        {"loopback with an address skipped", {iface("02:00:00:00:00:01", true), iface("aa:bb:cc:dd:ee:01")},
         "AA-BB-CC-DD-EE-01"},
        {"tunnel without a card skipped", {iface("", false, true), iface("10:20:30:40:50:60")}, "10-20-30-40-50-60"},
        {"all-zero and odd-sized addresses skipped",
         {iface("00:00:00:00:00:00"), iface("00:11:22:33:44:55:66:77"), iface("01:02:03:04:05:06")},
         "01-02-03-04-05-06"},
        {"the first of two cards", {iface("01:02:03:04:05:06"), iface("0a:0b:0c:0d:0e:0f")}, "01-02-03-04-05-06"},
        {"no card", {iface("00:00:00:00:00:00", true), iface("")}, ""},
        {"no interface", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::workstationId(c.interfaces), QString::fromLatin1(c.id)) << c.name;
}

} // namespace
