#include "platform/workstation.h"

#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

namespace platform {

QString workstationId(const QList<NetworkInterfaceInfo>& interfaces)
{
    static const QRegularExpression sixBytes(
        QStringLiteral("^[0-9A-F]{2}([:-][0-9A-F]{2}){5}$"), QRegularExpression::CaseInsensitiveOption);
    for (const NetworkInterfaceInfo& i : interfaces) {
        if (i.loopback || i.isVirtual)
            continue;
        // Only a six-byte address fits the id; an all-zero one is no address.
        if (!sixBytes.match(i.hardwareAddress).hasMatch())
            continue;
        QString id = i.hardwareAddress.toUpper();
        id.replace(QLatin1Char(':'), QLatin1Char('-'));
        if (id == QLatin1String("00-00-00-00-00-00"))
            continue;
        return id;
    }
    return {};
}

QString SystemWorkstation::computerName() const
{
    return QSysInfo::machineHostName();
}

QString SystemWorkstation::macAddress() const
{
    // The link layer's entries of the system's interface list, in its order
    // (read here rather than through the toolkit's network library, which the
    // program would otherwise load at start for this alone).
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return {};
    QList<NetworkInterfaceInfo> list;
    for (const ifaddrs* i = all; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
        QStringList bytes;
        for (int k = 0; k < std::min<int>(link->sll_halen, sizeof link->sll_addr); ++k)
            bytes << QStringLiteral("%1").arg(link->sll_addr[k], 2, 16, QLatin1Char('0'));
        NetworkInterfaceInfo info;
        info.hardwareAddress = bytes.join(QLatin1Char(':'));
        info.loopback = link->sll_hatype == ARPHRD_LOOPBACK || (i->ifa_flags & IFF_LOOPBACK);
        info.isVirtual = link->sll_hatype == ARPHRD_TUNNEL || link->sll_hatype == ARPHRD_TUNNEL6
                         || link->sll_hatype == ARPHRD_NONE || link->sll_hatype == ARPHRD_VOID;
        list.append(info);
    }
    freeifaddrs(all);
    return workstationId(list);
}

} // namespace platform
