#pragma once

#include "platform/Expected.h"

#include <QString>

#include <memory>

// An opened device root: the host folder that stands for the device's file system, held by
// a descriptor so that every later lookup is made beneath it and cannot leave it.
class DeviceRoot {
public:
    // Fails with a message a person can read when hostFolder is missing or not a folder.
    static Expected<std::shared_ptr<DeviceRoot>> Open(const QString& hostFolder);

    ~DeviceRoot();
    DeviceRoot(const DeviceRoot&) = delete;
    DeviceRoot& operator=(const DeviceRoot&) = delete;

    const QString& HostFolder() const { return m_hostFolder; }
    // An O_PATH descriptor of the root folder, valid as long as this object lives.
    int Descriptor() const { return m_fd; }

    // The host path of an existing device path, resolved case-insensitively, never outside
    // the root.
    Expected<QString> HostPath(const QString& devicePath) const;

private:
    DeviceRoot(QString hostFolder, int fd);

    QString m_hostFolder;
    int m_fd = -1;
};
