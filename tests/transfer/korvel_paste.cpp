// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes one file in a process of its own, answering every question Yes and printing each
// message it is shown on its error output ("told" and its text), and prints "progress" after each block it copied,
// then waits a little: a slow medium, so that a test can kill the process in the middle of the
// copy. With "hold" it waits for a line on its input after each block instead, so that a test
// can change the source at a known point of the copy.
//   korvel_paste ROOT FOLDER NAME CLIPPATH cut|copy [hold]

#include "base/OperationOutcome.h"
#include "platform/IFilePicker.h"
#include "platform/IMessageBox.h"
#include "platform/IProgressDialog.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "support/OperationFakes.h"
#include "transfer/PasteFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

class AnswersYes : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest& request) override
    {
        std::fprintf(stderr, "told %s\n", qPrintable(request.text));
        return MessageAnswer::Yes;
    }
};

class NoPicker : public IFilePicker {
public:
    std::optional<QString> Pick(PickMode, const FilePickRequest&) override { return std::nullopt; }
};

class SlowProgress : public IProgressDialog {
public:
    explicit SlowProgress(bool hold) : m_hold(hold) {}

    void Run(const ProgressRequest&, const std::function<void(const ProgressChannel&)>& work) override
    {
        ProgressChannel channel;
        channel.report = [this](qint64, qint64) {
            std::printf("progress\n");
            std::fflush(stdout);
            if (!m_hold) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return;
            }
            char line[16];
            // End of input goes on as a line would.
            if (std::fgets(line, sizeof line, stdin) == nullptr)
                return;
        };
        work(channel);
    }

private:
    bool m_hold;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 && !(args.size() == 7 && args[6] == u"hold")) {
        std::fprintf(stderr, "usage: korvel_paste ROOT FOLDER NAME CLIPPATH cut|copy [hold]\n");
        return 2;
    }
    auto root = DeviceRoot::Open(args[1]);
    if (!root)
        return 2;
    LinuxFileSystem fileSystem(root.value());
    AnswersYes messageBox;
    NoPicker picker;
    SlowProgress progress(args.size() == 7);
    OperationFakes unused;
    const OperationContext services{fileSystem, unused.specialFolders, messageBox, unused.namePrompt, picker,
                                    progress, unused.waitCursor, unused.shell, nullptr};
    const ClipKind kind = args[5] == u"cut" ? ClipKind::Cut : ClipKind::Copied;
    std::printf("%s\n", PasteFile(services, args[2], args[3], args[4], kind).next == NextStep::ListAgain ? "ok" : "failed");
    return 0;
}
