#include "platform/desktop/DeviceFilePicker.h"

#include "platform/desktop/DevicePickerDialog.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// How long the owner may take to become active again once the picker has closed.
constexpr int kReturnWaitMs = 500;

// The window system gives the owner its activation back only some time after the picker has
// closed. Waiting for it here lets the owner see it as a return from its own picker, not from
// another program, while the caller still holds off what such a return would start.
void ReturnTo(QWidget* owner)
{
    if (!owner || !owner->isVisible())
        return;
    QEventLoop loop;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop, [&loop, owner] {
        if (owner->isActiveWindow())
            loop.quit();
    });
    QTimer::singleShot(kReturnWaitMs, &loop, &QEventLoop::quit);
    owner->activateWindow();
    if (!owner->isActiveWindow())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

DeviceFilePicker::DeviceFilePicker(IFileSystem& fileSystem, IMessageBox& messageBox)
    : m_fileSystem(fileSystem), m_messageBox(messageBox)
{
}

std::optional<QString> DeviceFilePicker::Pick(PickMode mode, const FilePickRequest& request)
{
    std::optional<QString> picked;
    {
        DevicePickerDialog dialog(m_fileSystem, m_messageBox, mode, request, request.owner.data());
        if (dialog.exec() == QDialog::Accepted)
            picked = dialog.Picked();
    }
    ReturnTo(request.owner.data() ? request.owner->window() : nullptr);
    return picked;
}
