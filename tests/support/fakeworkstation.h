#pragma once

#include "platform/workstation.h"

namespace testsupport {

/** A workstation of a test: the computer name and workstation id it is given. */
class FakeWorkstation final : public platform::Workstation
{
public:
    explicit FakeWorkstation(QString mac = QStringLiteral("0A-1B-2C-3D-4E-5F"), QString name = QStringLiteral("TESTPC"))
        : m_mac(std::move(mac))
        , m_name(std::move(name))
    {
    }
    QString computerName() const override { return m_name; }
    QString macAddress() const override { return m_mac; }
    void setMacAddress(const QString& mac) { m_mac = mac; }
    void setComputerName(const QString& name) { m_name = name; }

private:
    QString m_mac;
    QString m_name;
};

} // namespace testsupport
