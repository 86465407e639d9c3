#include "launch/PickerFilters.h"

namespace {

const FileFilter kPrograms{QStringLiteral("Executable Files (*.exe)"), QStringLiteral("*.exe")};
const FileFilter kApplets{QStringLiteral("Control Panel Applets (*.cpl)"), QStringLiteral("*.cpl")};
const FileFilter kEverything{QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")};

}  // namespace

namespace PickerFilters {

QList<FileFilter> Programs() { return {kPrograms}; }
QList<FileFilter> TargetsProgramsFirst() { return {kPrograms, kApplets, kEverything}; }
QList<FileFilter> TargetsAppletsFirst() { return {kApplets, kPrograms, kEverything}; }
QList<FileFilter> AllFiles() { return {kEverything}; }

}  // namespace PickerFilters
