// Pastes one file in a process of its own, answering every question Yes, and prints
// "progress" after each block it copied, then waits a little: a slow medium, so that a test
// can kill the process in the middle of the copy. Held, it waits instead for a line on its
// input after each block, so that the copy stays under way as long as the test needs.
//   korvel_paste ROOT FOLDER NAME CLIPPATH cut|copy [held]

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
    explicit SlowProgress(bool held) : m_held(held) {}

    void Run(const ProgressRequest&, const std::function<void(const ProgressChannel&)>& work) override
    {
        ProgressChannel channel;
        channel.report = [this](qint64, qint64) {
            std::printf("progress\n");
            std::fflush(stdout);
            if (!m_held) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return;
            }
            char line[16];
            static_cast<void>(std::fgets(line, sizeof line, stdin));
        };
        work(channel);
    }

private:
    bool m_held;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 && (args.size() != 7 || args[6] != u"held")) {
        std::fprintf(stderr, "usage: korvel_paste ROOT FOLDER NAME CLIPPATH cut|copy [held]\n");
        return 2;
    }
    auto root = DeviceRoot::Open(args[1]);
    if (!root)
        return 2;
    LinuxFileSystem fileSystem(root.value());
    AnswersYes messageBox;
    NoPicker picker;
    SlowProgress progress(args.size() == 7);
    const TransferServices services{fileSystem, messageBox, picker, progress, nullptr};
    const ClipKind kind = args[5] == u"cut" ? ClipKind::Cut : ClipKind::Copied;
    std::printf("%s\n", PasteFile(services, args[2], args[3], args[4], kind) ? "ok" : "failed");
    return 0;
}
