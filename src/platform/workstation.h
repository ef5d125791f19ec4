#pragma once

#include <QList>
#include <QString>

namespace platform {

/**
 * The workstation the program runs on: its computer name and its workstation
 * id. An interface, so that tests give a workstation of their own.
 */
class Workstation
{
public:
    virtual ~Workstation() = default;

    /** The computer name (the host name), or empty when the system gives none. */
    virtual QString computerName() const = 0;

    /**
     * The workstation id: the hardware address of the first network interface
     * that is not a loopback, as six two-digit upper-case hexadecimal numbers
     * joined by "-" ("00-1A-2B-3C-4D-5E"), or empty when there is none.
     */
    virtual QString macAddress() const = 0;
};

/** What macAddress() needs to know of one network interface. */
struct NetworkInterfaceInfo {
    QString hardwareAddress; ///< as the system gives it, "00:1a:2b:3c:4d:5e"
    bool loopback = false;
    bool isVirtual = false;  ///< a tunnel or other interface without a card
};

/** The workstation id chosen from interfaces in the system's order, as macAddress() describes it. */
QString workstationId(const QList<NetworkInterfaceInfo>& interfaces);

/** The machine the program runs on. */
class SystemWorkstation final : public Workstation
{
public:
    QString computerName() const override;
    QString macAddress() const override;
};

} // namespace platform
