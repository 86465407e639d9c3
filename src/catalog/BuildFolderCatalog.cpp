// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/BuildFolderCatalog.h"

#include "base/FileExists.h"
#include "catalog/CatalogLists.h"
#include "catalog/PathQueries.h"
#include "catalog/Subfolders.h"
#include "platform/IFileSystem.h"
#include "platform/ISpecialFolders.h"
#include "platform/IWaitCursor.h"

#include <QCoreApplication>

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

        AppendSpecialFolder(SpecialFolderId::Startup, QCoreApplication::translate("FolderBox", "Startup"));
        AppendSpecialFolder(SpecialFolderId::Fonts, QCoreApplication::translate("FolderBox", "Fonts"));
        Append(QStringLiteral("\\"), QCoreApplication::translate("FolderBox", "VOL Files"));
        AppendSpecialFolder(SpecialFolderId::MyPictures, QCoreApplication::translate("FolderBox", "My Pictures"));
        AppendSpecialFolder(SpecialFolderId::MyMusic, QCoreApplication::translate("FolderBox", "My Music"));

        const QString windows = GetSpecialFolder(m_specialFolders, SpecialFolderId::Windows);
        AppendUnderWindows(windows, QStringLiteral("Rings\\"), QCoreApplication::translate("FolderBox", "Ringtones"));
        const QString applicationData = GetSpecialFolder(m_specialFolders, SpecialFolderId::ApplicationData);
        if (PathExists(m_fileSystem, applicationData))
            Append(applicationData, QCoreApplication::translate("FolderBox", "Application Data"));
        AppendUnderWindows(windows, QStringLiteral("AppMgr\\"), QCoreApplication::translate("FolderBox", "AppMgr"));
        // Stopped, the build searches no further folder: what it has is not used.
        if (m_stop.stop_requested())
            return;
        AppendWindowsSection(windows);

        const QString favorites = GetSpecialFolder(m_specialFolders, SpecialFolderId::Favorites);
        if (PathExists(m_fileSystem, favorites)) {
            Append(QString(), QCoreApplication::translate("FolderBox", "-----Bookmark Folders-----"));
            Append(favorites, QCoreApplication::translate("FolderBox", "<<Favorites>>"));
            AddSubfolderEntries(m_fileSystem, favorites, m_catalog, m_stop);
        }

        Append(QString(), QCoreApplication::translate("FolderBox", "-----Start Menu Folders-----"));
        AppendSpecialFolder(SpecialFolderId::StartMenu, QCoreApplication::translate("FolderBox", "<<Start Menu>>"));
        AppendSpecialFolder(SpecialFolderId::Programs, QCoreApplication::translate("FolderBox", "<<Programs>>"));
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
        Append(QString(), QCoreApplication::translate("FolderBox", "-----Windows Folder-----"));
        static const char* const kViews[] = {
            QT_TRANSLATE_NOOP("FolderBox", "Sounds/Tones"),
            QT_TRANSLATE_NOOP("FolderBox", "HTML Files"),
            QT_TRANSLATE_NOOP("FolderBox", "DLL Files"),
            QT_TRANSLATE_NOOP("FolderBox", "EXE Files"),
            QT_TRANSLATE_NOOP("FolderBox", "BMP Files"),
            QT_TRANSLATE_NOOP("FolderBox", "GIF Files"),
            QT_TRANSLATE_NOOP("FolderBox", "JPEG Files"),
            QT_TRANSLATE_NOOP("FolderBox", "PNG Files"),
            QT_TRANSLATE_NOOP("FolderBox", "Shortcut Files"),
            QT_TRANSLATE_NOOP("FolderBox", "Control Panel Applets"),
        };
        for (const char* view : kViews)
            Append(windows, QCoreApplication::translate("FolderBox", view));
        if (FileExists(m_fileSystem, windows + QStringLiteral("*_manila")))
            Append(windows, QCoreApplication::translate("FolderBox", "HTC Manila Files"));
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
