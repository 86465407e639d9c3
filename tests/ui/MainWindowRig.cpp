#include "MainWindowRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void RecordingThreading::StartWorker(std::function<void()> work)
{
    ++workersStarted;
    m_threads.StartWorker(std::move(work));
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
    if (!m_deviceDir.isValid()) {
        m_problem = QStringLiteral("no temporary folder: ") + m_deviceDir.errorString();
        return;
    }
    auto root = DeviceRoot::Open(m_deviceDir.path());
    if (!root) {
        m_problem = root.error().message;
        return;
    }
    m_root = root.value();
    m_fileSystem = std::make_unique<LinuxFileSystem>(m_root);
    // A worker held in the busy cursor goes on once the window shuts the threads down, so a
    // test that stops early ends instead of waiting for it forever.
    threading.onShutdown = [this] { waitCursor.Release(); };
}

PlatformServices MainWindowRig::Services()
{
    return Services(*m_fileSystem);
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
    return m_deviceDir.path() + relative;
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
    for (const char* folder :
         {"\\Windows\\StartUp", "\\Windows\\Fonts", "\\My Documents\\My Pictures",
          "\\My Documents\\My Music", "\\Application Data", "\\Windows\\Favorites",
          "\\Windows\\Start Menu\\Programs", "\\Windows\\Rings", "\\Windows\\AppMgr"}) {
        if (!MakeFolder(QString::fromLatin1(folder)))
            return false;
    }
    return true;
}
