// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/Categories.h"

#include "platform/NoCase.h"

#include <QCoreApplication>

namespace {

struct Category {
    const char* name;
    const char* patterns[3];  // in scan order; the unused ones null
};

// First match wins; no two patterns of one view match the same name.
const Category kCategories[] = {
    {QT_TRANSLATE_NOOP("FolderBox", "Sounds/Tones"), {"*.wav", "*.mp3", "*.wma"}},
    {QT_TRANSLATE_NOOP("FolderBox", "HTC Manila Files"), {"*_manila"}},
    {QT_TRANSLATE_NOOP("FolderBox", "VOL Files"), {"*.vol"}},
    {QT_TRANSLATE_NOOP("FolderBox", "HTML Files"), {"*.htm", "*.html"}},
    {QT_TRANSLATE_NOOP("FolderBox", "BMP Files"), {"*.2bp", "*.bmp"}},
    {QT_TRANSLATE_NOOP("FolderBox", "JPEG Files"), {"*.jpeg", "*.jpg", "*.jpe"}},
    {QT_TRANSLATE_NOOP("FolderBox", "GIF Files"), {"*.gif"}},
    {QT_TRANSLATE_NOOP("FolderBox", "PNG Files"), {"*.png"}},
    {QT_TRANSLATE_NOOP("FolderBox", "EXE Files"), {"*.exe"}},
    {QT_TRANSLATE_NOOP("FolderBox", "DLL Files"), {"*.dll"}},
    {QT_TRANSLATE_NOOP("FolderBox", "Shortcut Files"), {"*.lnk"}},
    {QT_TRANSLATE_NOOP("FolderBox", "Control Panel Applets"), {"*.cpl"}},
};

const Category* FindCategory(const QString& displayName)
{
    for (const Category& category : kCategories) {
        if (NoCase::Equal(displayName, QCoreApplication::translate("FolderBox", category.name)))
            return &category;
    }
    return nullptr;
}

}  // namespace

QStringList CategoryPatterns(const QString& displayName)
{
    const Category* category = FindCategory(displayName);
    if (!category)
        return {kWholeFolderPattern};
    QStringList patterns;
    for (const char* pattern : category->patterns) {
        if (pattern)
            patterns.append(QString::fromLatin1(pattern));
    }
    return patterns;
}
