// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/BuildFolderCatalog.h"

#include "base/FileExists.h"
#include "base/OperationContext.h"
#include "catalog/CatalogLists.h"
#include "catalog/PathQueries.h"
#include "catalog/Subfolders.h"
#include "platform/IFileSystem.h"
#include "platform/ISpecialFolders.h"
#include "platform/IWaitCursor.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

#include <future>
#include <initializer_list>
#include <map>
#include <system_error>
#include <utility>

namespace {

// A subfolder walk's entries, made apart from the catalogue so that both walks can run at once.
struct SubfolderEntries {
    QStringList paths;
    QStringList names;
    QStringList scratch;
};

// Every question the catalogue puts to the file system. Where a look-up is a round trip (a
// share), all are asked at once: one after another they cost most of a second before the first
// row there. Elsewhere each is asked when the build needs its answer, in the build's order, as
// threads would cost more than the look-ups. The special folders are looked up here, on the
// building thread; only the file system is asked from other threads.
class CatalogAnswers {
public:
    CatalogAnswers(IFileSystem& fileSystem, const ISpecialFolders& specialFolders, const std::stop_token& stop)
        : m_fileSystem(fileSystem),
          m_stop(stop),
          // Where no thread can be had, an answer is found when it is wanted.
          m_launch(fileSystem.LookupsAreRoundTrips() ? std::launch::async | std::launch::deferred : std::launch::deferred)
    {
        for (int id : {SpecialFolderId::Startup, SpecialFolderId::Fonts, SpecialFolderId::MyPictures,
                       SpecialFolderId::MyMusic, SpecialFolderId::Windows, SpecialFolderId::ApplicationData,
                       SpecialFolderId::Favorites, SpecialFolderId::StartMenu, SpecialFolderId::Programs})
            m_special.insert(id, GetSpecialFolder(specialFolders, id));
        const QString windows = Special(SpecialFolderId::Windows);
        for (const QString& path : m_special)
            Ask(path);
        if (!windows.isEmpty()) {
            Ask(windows + QStringLiteral("Rings\\"));
            Ask(windows + QStringLiteral("AppMgr\\"));
            m_manila = std::async(m_launch, [this, windows] {
                return FileExists(m_fileSystem, windows + QStringLiteral("*_manila"));
            });
        }
        m_favorites = Walk(Special(SpecialFolderId::Favorites));
        m_programs = Walk(Special(SpecialFolderId::Programs));
    }

    QString Special(int id) const { return m_special.value(id); }
    bool Exists(const QString& path) const
    {
        const auto asked = m_exists.find(path);
        return asked != m_exists.end() && asked->second.get();
    }
    bool HasManilaFiles() { return m_manila.valid() && m_manila.get(); }
    SubfolderEntries Favorites() { return m_favorites.get(); }
    SubfolderEntries Programs() { return m_programs.get(); }

private:
    void Ask(const QString& path)
    {
        if (path.isEmpty() || m_exists.contains(path))
            return;
        m_exists[path] = std::async(m_launch, [this, path] { return PathExists(m_fileSystem, path); }).share();
    }

    std::future<SubfolderEntries> Walk(const QString& base)
    {
        return std::async(m_launch, [this, base] {
            SubfolderEntries entries;
            if (!base.isEmpty()) {
                CatalogLists lists{entries.paths, entries.names, entries.scratch};
                AddSubfolderEntries(m_fileSystem, base, lists, m_stop);
            }
            return entries;
        });
    }

    IFileSystem& m_fileSystem;
    const std::stop_token& m_stop;
    const std::launch m_launch;
    QMap<int, QString> m_special;
    std::map<QString, std::shared_future<bool>> m_exists;
    std::future<bool> m_manila;
    std::future<SubfolderEntries> m_favorites;
    std::future<SubfolderEntries> m_programs;
};

class CatalogBuilder {
public:
    CatalogBuilder(CatalogAnswers& answers, CatalogLists& catalog, const std::stop_token& stop)
        : m_answers(answers), m_catalog(catalog), m_stop(stop)
    {
    }

    void Build()
    {
        m_catalog.names.clear();
        m_catalog.paths.clear();
        m_catalog.subfolderPaths.clear();

        AppendSpecialFolder(SpecialFolderId::Startup, QCoreApplication::translate("FolderBox", "Startup"));
        AppendSpecialFolder(SpecialFolderId::Fonts, QCoreApplication::translate("FolderBox", "Fonts"));
        Append(QStringLiteral("\\"), QCoreApplication::translate("FolderBox", "VOL Files"));
        AppendSpecialFolder(SpecialFolderId::MyPictures, QCoreApplication::translate("FolderBox", "My Pictures"));
        AppendSpecialFolder(SpecialFolderId::MyMusic, QCoreApplication::translate("FolderBox", "My Music"));

        const QString windows = m_answers.Special(SpecialFolderId::Windows);
        AppendUnderWindows(windows, QStringLiteral("Rings\\"), QCoreApplication::translate("FolderBox", "Ringtones"));
        const QString applicationData = m_answers.Special(SpecialFolderId::ApplicationData);
        if (m_answers.Exists(applicationData))
            Append(applicationData, QCoreApplication::translate("FolderBox", "Application Data"));
        AppendUnderWindows(windows, QStringLiteral("AppMgr\\"), QCoreApplication::translate("FolderBox", "AppMgr"));
        // Stopped, the build searches no further folder: what it has is not used.
        if (m_stop.stop_requested())
            return;
        AppendWindowsSection(windows);

        const QString favorites = m_answers.Special(SpecialFolderId::Favorites);
        if (m_answers.Exists(favorites)) {
            Append(QString(), QCoreApplication::translate("FolderBox", "-----Bookmark Folders-----"));
            Append(favorites, QCoreApplication::translate("FolderBox", "<<Favorites>>"));
            AppendSubfolders(m_answers.Favorites());
        }

        Append(QString(), QCoreApplication::translate("FolderBox", "-----Start Menu Folders-----"));
        AppendSpecialFolder(SpecialFolderId::StartMenu, QCoreApplication::translate("FolderBox", "<<Start Menu>>"));
        AppendSpecialFolder(SpecialFolderId::Programs, QCoreApplication::translate("FolderBox", "<<Programs>>"));
        const QString programs = m_answers.Special(SpecialFolderId::Programs);
        if (!m_stop.stop_requested() && m_answers.Exists(programs))
            AppendSubfolders(m_answers.Programs());
    }

private:
    void Append(const QString& path, const QString& name)
    {
        m_catalog.paths.append(path);
        m_catalog.names.append(name);
    }

    void AppendSubfolders(SubfolderEntries entries)
    {
        m_catalog.paths.append(entries.paths);
        m_catalog.names.append(entries.names);
        m_catalog.subfolderPaths = std::move(entries.scratch);
    }

    void AppendSpecialFolder(int folderId, const QString& name)
    {
        const QString path = m_answers.Special(folderId);
        if (m_answers.Exists(path))
            Append(path, name);
    }

    void AppendUnderWindows(const QString& windows, const QString& relative, const QString& name)
    {
        if (windows.isEmpty())
            return;
        const QString path = windows + relative;
        if (m_answers.Exists(path))
            Append(path, name);
    }

    void AppendWindowsSection(const QString& windows)
    {
        if (!m_answers.Exists(windows))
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
        if (m_answers.HasManilaFiles())
            Append(windows, QCoreApplication::translate("FolderBox", "HTC Manila Files"));
    }

    CatalogAnswers& m_answers;
    CatalogLists& m_catalog;
    const std::stop_token& m_stop;
};

}  // namespace

void BuildFolderCatalog(const OperationContext& context, CatalogLists& catalog, const std::stop_token& stop)
{
    const WaitCursorScope waitCursorShown(context.waitCursor);
    CatalogAnswers answers(context.fileSystem, context.specialFolders, stop);
    CatalogBuilder(answers, catalog, stop).Build();
}
