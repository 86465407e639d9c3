// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"

#include "platform/devicefs/StockLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <span>
#include <type_traits>
#include <utility>

void RecordingThreading::StartWorker(std::function<void()> work)
{
    ++workersStarted;
    ++workersRunning;
    m_threads.StartWorker([this, work = std::move(work)] {
        work();
        --workersRunning;
    });
}

bool RecordingThreading::RunOnUiThread(const std::function<void()>& request)
{
    return m_threads.RunOnUiThread(request);
}

void RecordingThreading::Shutdown()
{
    if (onShutdown)
        onShutdown();
    m_threads.Shutdown();
}

MainWindowRig::MainWindowRig()
{
    Prepare();
}

MainWindowRig::MainWindowRig(const QString& hostRoot) : m_device(hostRoot)
{
    Prepare();
}

void MainWindowRig::Prepare()
{
    if (!m_device.IsValid()) {
        m_problem = QStringLiteral("the device root could not be opened");
        return;
    }
    // A worker held in the busy cursor goes on once the window shuts the threads down, so a
    // test that stops early ends instead of waiting for it forever.
    threading.onShutdown = [this] { waitCursor.Release(); };
}

PlatformServices MainWindowRig::Services()
{
    return Services(m_device.Fs());
}

PlatformServices MainWindowRig::Services(IFileSystem& fileSystem)
{
    return PlatformServices{messageBox, screen,     systemInfo,     softKeyboard,
                            waitCursor, threading,  fileSystem,     specialFolders,
                            shell,      filePicker, progressDialog, namePrompt};
}

QString MainWindowRig::HostPath(const QString& devicePath) const
{
    QString relative = devicePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.endsWith(QLatin1Char('/')))
        relative.chop(1);
    return m_device.HostRoot() + relative;
}

bool MainWindowRig::MakeFolder(const QString& devicePath)
{
    return QDir().mkpath(HostPath(devicePath));
}

bool MainWindowRig::MakeFile(const QString& devicePath, qint64 length)
{
    const QString host = HostPath(devicePath);
    if (!QDir().mkpath(QFileInfo(host).path()))
        return false;
    QFile file(host);
    return file.open(QIODevice::WriteOnly) && file.resize(length);
}

bool MainWindowRig::WriteFile(const QString& devicePath, const QByteArray& content)
{
    if (!MakeFile(devicePath))
        return false;
    QFile file(HostPath(devicePath));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool MainWindowRig::Remove(const QString& devicePath)
{
    const QString host = HostPath(devicePath);
    if (QFileInfo(host).isDir())
        return QDir(host).removeRecursively();
    return QFile::remove(host);
}

bool MainWindowRig::MakeStockFolders()
{
    for (const StockFolder& folder : StockLayout()) {
        if (!MakeFolder(folder.devicePath))
            return false;
    }
    return true;
}
