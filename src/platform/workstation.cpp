#include "platform/workstation.h"

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSysInfo>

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
    QList<NetworkInterfaceInfo> list;
    for (const QNetworkInterface& n : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceInfo info;
        info.hardwareAddress = n.hardwareAddress();
        info.loopback = n.type() == QNetworkInterface::Loopback
                        || n.flags().testFlag(QNetworkInterface::IsLoopBack);
        info.isVirtual = n.type() == QNetworkInterface::Virtual;
        list.append(info);
    }
    return workstationId(list);
}

} // namespace platform
