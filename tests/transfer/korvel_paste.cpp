// Pastes one file in a process of its own, answering every question Yes, and prints
// "progress" after each block it copied, then waits a little: a slow medium, so that a test
// can kill the process in the middle of the copy.
//   korvel_paste ROOT FOLDER NAME CLIPPATH cut|copy

#include "platform/IFilePicker.h"
#include "platform/IMessageBox.h"
#include "platform/IProgressDialog.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "transfer/PasteFile.h"
#include "transfer/TransferServices.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

class AnswersYes : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest&) override { return MessageAnswer::Yes; }
};

class NoPicker : public IFilePicker {
public:
    std::optional<QString> Pick(PickMode, const FilePickRequest&) override { return std::nullopt; }
};

class SlowProgress : public IProgressDialog {
public:
    void Run(const ProgressRequest&, const std::function<void(const ProgressChannel&)>& work) override
    {
        ProgressChannel channel;
        channel.report = [](qint64, qint64) {
            std::printf("progress\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        };
        work(channel);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: korvel_paste ROOT FOLDER NAME CLIPPATH cut|copy\n");
        return 2;
    }
    auto root = DeviceRoot::Open(args[1]);
    if (!root)
        return 2;
    LinuxFileSystem fileSystem(root.value());
    AnswersYes messageBox;
    NoPicker picker;
    SlowProgress progress;
    const TransferServices services{fileSystem, messageBox, picker, progress, nullptr};
    const ClipKind kind = args[5] == u"cut" ? ClipKind::Cut : ClipKind::Copied;
    std::printf("%s\n", PasteFile(services, args[2], args[3], args[4], kind) ? "ok" : "failed");
    return 0;
}
