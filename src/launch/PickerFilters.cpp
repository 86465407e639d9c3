// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/PickerFilters.h"

#include <QCoreApplication>

namespace {

const FileFilter kPrograms{QString::fromLatin1(QT_TRANSLATE_NOOP("FilePicker", "Executable Files (*.exe)")), QStringLiteral("*.exe")};
const FileFilter kApplets{QString::fromLatin1(QT_TRANSLATE_NOOP("FilePicker", "Control Panel Applets (*.cpl)")), QStringLiteral("*.cpl")};
const FileFilter kEverything{QString::fromLatin1(QT_TRANSLATE_NOOP("FilePicker", "All Files (*.*)")), QStringLiteral("*.*")};

}  // namespace

namespace PickerFilters {

QList<FileFilter> Programs() { return {kPrograms}; }
QList<FileFilter> TargetsProgramsFirst() { return {kPrograms, kApplets, kEverything}; }
QList<FileFilter> TargetsAppletsFirst() { return {kApplets, kPrograms, kEverything}; }
QList<FileFilter> AllFiles() { return {kEverything}; }

}  // namespace PickerFilters
