#include "listing/Categories.h"

#include "platform/NoCase.h"

namespace {

struct Category {
    const char* name;
    const char* patterns[3];  // in scan order; the unused ones null
};

// First match wins; no two patterns of one view match the same name.
const Category kCategories[] = {
    {"Sounds/Tones", {"*.wav", "*.mp3", "*.wma"}},
    {"HTC Manila Files", {"*_manila"}},
    {"VOL Files", {"*.vol"}},
    {"HTML Files", {"*.htm", "*.html"}},
    {"BMP Files", {"*.2bp", "*.bmp"}},
    {"JPEG Files", {"*.jpeg", "*.jpg", "*.jpe"}},
    {"GIF Files", {"*.gif"}},
    {"PNG Files", {"*.png"}},
    {"EXE Files", {"*.exe"}},
    {"DLL Files", {"*.dll"}},
    {"Shortcut Files", {"*.lnk"}},
    {"Control Panel Applets", {"*.cpl"}},
};

const Category* FindCategory(const QString& displayName)
{
    for (const Category& category : kCategories) {
        if (NoCase::Equal(displayName, QString::fromLatin1(category.name)))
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
