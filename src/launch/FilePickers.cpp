// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/FilePickers.h"

#include "base/ActivationRefreshPause.h"
#include "base/Globals.h"
#include "base/OperationContext.h"
#include "launch/PickerFilters.h"
#include "platform/DevicePathText.h"
#include "platform/IFilePicker.h"
#include "platform/NoCase.h"

#include <QCoreApplication>

#include <optional>
#include <utility>

namespace {

// The picker writes its answer into a buffer of this many characters, the terminating zero
// included; what goes in or comes out must fit.
constexpr int kFileBufferChars = 260;
constexpr int kLongestPath = kFileBufferChars - 1;
constexpr int kExtensionChars = 3;

const char* const kOpenTitle = QT_TRANSLATE_NOOP("FilePicker", "Select File");

FilePickRequest OpenRequest(const OperationContext& context, const QString& title, QList<FileFilter> filters,
                            const QString& startFolder)
{
    FilePickRequest request;
    request.owner = context.owner;
    request.title = title;
    request.filters = std::move(filters);
    request.startFolder = startFolder;
    request.hideReadOnlyBox = true;
    request.maxPathLength = kLongestPath;
    return request;
}

// A confirmed pick, taken apart at its last backslash.
struct Picked {
    QString path;
    QString name;
};

// Shows the picker and, on a confirmed pick, moves the remembered folder to the pick's folder
// (empty when the path has no backslash), even when the name turns out empty.
std::optional<Picked> RunPicker(IFilePicker& picker, PickMode mode, const FilePickRequest& request,
                                QString& rememberedFolder)
{
    std::optional<QString> answer;
    {
        const ActivationRefreshPause pause;
        answer = picker.Pick(mode, request);
    }
    if (!answer)
        return std::nullopt;
    rememberedFolder = FolderPartOf(*answer);
    Picked picked{*answer, LastNameOf(*answer)};
    if (picked.name.isEmpty())
        return std::nullopt;
    return picked;
}

// At most kLongestPath characters, never half a surrogate pair.
QString FitToBuffer(const QString& text)
{
    QString fitted = text.left(kLongestPath);
    if (fitted.size() < text.size() && !fitted.isEmpty() && fitted.back().isHighSurrogate())
        fitted.chop(1);
    return fitted;
}

QString PathOf(const std::optional<Picked>& picked)
{
    return picked ? picked->path : QString();
}

}  // namespace

QString PickProgramFile(const OperationContext& context)
{
    const FilePickRequest request = OpenRequest(context, QCoreApplication::translate("FilePicker", "Select Executable File"),
                                                PickerFilters::Programs(), g_lastProgramDir);
    return PathOf(RunPicker(context.filePicker, PickMode::Open, request, g_lastProgramDir));
}

QString PickShortcutTarget(const OperationContext& context)
{
    const bool appletsFirst = NoCase::Equal(g_lastTargetExt, QStringLiteral("cpl"));
    const FilePickRequest request =
        OpenRequest(context, QCoreApplication::translate("FilePicker", kOpenTitle),
                    appletsFirst ? PickerFilters::TargetsAppletsFirst() : PickerFilters::TargetsProgramsFirst(), g_lastOpenDir);
    const std::optional<Picked> picked = RunPicker(context.filePicker, PickMode::Open, request, g_lastOpenDir);
    if (picked)
        g_lastTargetExt = picked->name.right(kExtensionChars);
    return PathOf(picked);
}

QString PickSourceFile(const OperationContext& context)
{
    const FilePickRequest request = OpenRequest(context, QCoreApplication::translate("FilePicker", kOpenTitle),
                                                PickerFilters::AllFiles(), g_lastOpenDir);
    return PathOf(RunPicker(context.filePicker, PickMode::Open, request, g_lastOpenDir));
}

QString PickSaveFile(const OperationContext& context, const QString& suggestedName)
{
    FilePickRequest request;
    request.owner = context.owner;
    request.title = QCoreApplication::translate("FilePicker", "Save File");
    request.filters = PickerFilters::AllFiles();
    request.startFolder = g_lastSaveDir;
    // A longer name is cut to what the buffer holds.
    request.suggestedName = FitToBuffer(suggestedName);
    request.overwritePrompt = true;
    request.hideReadOnlyBox = true;
    request.pathMustExist = true;
    request.maxPathLength = kLongestPath;
    return PathOf(RunPicker(context.filePicker, PickMode::Save, request, g_lastSaveDir));
}
