// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Installed, the files are in share/korvel/translations beside bin/; in the build tree, in
// translations/ beside the program.
QStringList TranslationFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + QStringLiteral("/../share/korvel/translations"),
            programFolder + QStringLiteral("/translations")};
}

bool Install(QCoreApplication& app, const QString& name, const QStringList& folders)
{
    auto* translator = new QTranslator(&app);
    for (const QString& folder : folders) {
        if (translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

}  // namespace

void LoadTranslations(QCoreApplication& app)
{
    // English is the source language: nothing to load, and Qt's buttons stay English with it.
    if (!Install(app, QStringLiteral("korvel"), TranslationFolders()))
        return;
    Install(app, QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}
