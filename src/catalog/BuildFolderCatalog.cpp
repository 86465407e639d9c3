#include "catalog/BuildFolderCatalog.h"

#include "base/FileExists.h"
#include "catalog/CatalogLists.h"
#include "catalog/PathQueries.h"
#include "catalog/Subfolders.h"
#include "platform/IFileSystem.h"
#include "platform/ISpecialFolders.h"
#include "platform/IWaitCursor.h"

namespace {

class CatalogBuilder {
public:
    CatalogBuilder(IFileSystem& fileSystem, const ISpecialFolders& specialFolders, CatalogLists& catalog,
                   const std::stop_token& stop)
        : m_fileSystem(fileSystem), m_specialFolders(specialFolders), m_catalog(catalog), m_stop(stop)
    {
    }

    void Build()
    {
        m_catalog.names.clear();
        m_catalog.paths.clear();

        AppendSpecialFolder(SpecialFolderId::Startup, QStringLiteral("Startup"));
        AppendSpecialFolder(SpecialFolderId::Fonts, QStringLiteral("Fonts"));
        Append(QStringLiteral("\\"), QStringLiteral("VOL Files"));
        AppendSpecialFolder(SpecialFolderId::MyPictures, QStringLiteral("My Pictures"));
        AppendSpecialFolder(SpecialFolderId::MyMusic, QStringLiteral("My Music"));

        const QString windows = GetSpecialFolder(m_specialFolders, SpecialFolderId::Windows);
        AppendUnderWindows(windows, QStringLiteral("Rings\\"), QStringLiteral("Ringtones"));
        const QString applicationData = GetSpecialFolder(m_specialFolders, SpecialFolderId::ApplicationData);
        if (PathExists(m_fileSystem, applicationData))
            Append(applicationData, QStringLiteral("Application Data"));
        AppendUnderWindows(windows, QStringLiteral("AppMgr\\"), QStringLiteral("AppMgr"));
        // Stopped, the build searches no further folder: what it has is not used.
        if (m_stop.stop_requested())
            return;
        AppendWindowsSection(windows);

        const QString favorites = GetSpecialFolder(m_specialFolders, SpecialFolderId::Favorites);
        if (PathExists(m_fileSystem, favorites)) {
            Append(QString(), QStringLiteral("-----Bookmark Folders-----"));
            Append(favorites, QStringLiteral("<<Favorites>>"));
            AddSubfolderEntries(m_fileSystem, favorites, m_catalog, m_stop);
        }

        Append(QString(), QStringLiteral("-----Start Menu Folders-----"));
        AppendSpecialFolder(SpecialFolderId::StartMenu, QStringLiteral("<<Start Menu>>"));
        AppendSpecialFolder(SpecialFolderId::Programs, QStringLiteral("<<Programs>>"));
        const QString programs = GetSpecialFolder(m_specialFolders, SpecialFolderId::Programs);
        if (!m_stop.stop_requested() && PathExists(m_fileSystem, programs))
            AddSubfolderEntries(m_fileSystem, programs, m_catalog, m_stop);
    }

private:
    void Append(const QString& path, const QString& name)
    {
        m_catalog.paths.append(path);
        m_catalog.names.append(name);
    }

    void AppendSpecialFolder(int folderId, const QString& name)
    {
        const QString path = GetSpecialFolder(m_specialFolders, folderId);
        if (PathExists(m_fileSystem, path))
            Append(path, name);
    }

    void AppendUnderWindows(const QString& windows, const QString& relative, const QString& name)
    {
        if (windows.isEmpty())
            return;
        const QString path = windows + relative;
        if (PathExists(m_fileSystem, path))
            Append(path, name);
    }

    void AppendWindowsSection(const QString& windows)
    {
        if (!PathExists(m_fileSystem, windows))
            return;
        Append(QString(), QStringLiteral("-----Windows Folder-----"));
        static const char* const kViews[] = {
            "Sounds/Tones", "HTML Files", "DLL Files", "EXE Files", "BMP Files",
            "GIF Files", "JPEG Files", "PNG Files", "Shortcut Files", "Control Panel Applets",
        };
        for (const char* view : kViews)
            Append(windows, QString::fromLatin1(view));
        if (FileExists(m_fileSystem, windows + QStringLiteral("*_manila")))
            Append(windows, QStringLiteral("HTC Manila Files"));
    }

    IFileSystem& m_fileSystem;
    const ISpecialFolders& m_specialFolders;
    CatalogLists& m_catalog;
    const std::stop_token& m_stop;
};

}  // namespace

void BuildFolderCatalog(IFileSystem& fileSystem, const ISpecialFolders& specialFolders,
                        IWaitCursor& waitCursor, CatalogLists& catalog, const std::stop_token& stop)
{
    const WaitCursorScope waitCursorShown(waitCursor);
    CatalogBuilder(fileSystem, specialFolders, catalog, stop).Build();
}
