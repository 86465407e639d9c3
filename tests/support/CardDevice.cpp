// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardDevice.h"

#include "platform/devicefs/DeviceRoot.h"

#include <QDir>
#include <QFile>

QString CardDevice::OpenRoot(const QStringList& folders)
{
    m_root = m_card.MountPoint() + QStringLiteral("/device");
    if (!QDir().mkpath(m_root))
        return QStringLiteral("cannot make the device root on the card");
    for (const QString& folder : folders) {
        if (!QDir().mkpath(m_root + u'/' + folder))
            return QStringLiteral("cannot make the folder ") + folder;
    }
    auto root = DeviceRoot::Open(m_root);
    if (!root)
        return root.error().message;
    m_fs = std::make_unique<LinuxFileSystem>(root.value());
    return {};
}

QString CardDevice::Close()
{
    m_fs.reset();
    return m_card.UnmountAfterTest();
}

bool CardDevice::MakeFile(const QString& relative, const QByteArray& content) const
{
    QFile file(m_root + u'/' + relative);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray CardDevice::Content(const QString& relative) const
{
    QFile file(m_root + u'/' + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList CardDevice::Entries(const QString& relative) const
{
    QStringList names = QDir(m_root + u'/' + relative).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}
