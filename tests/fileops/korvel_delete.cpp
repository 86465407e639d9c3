// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one delete operation in a process of its own, so that a test can run it as another
// user, with the open-file limit lowered or under strace. Every question is answered Yes.
//   korvel_delete ROOT empty FOLDERPATH OPENFILELIMIT   prints "ok" when the folder is gone
//   korvel_delete ROOT remove PATH                      prints the result of the delete
//   korvel_delete ROOT item PATH NAME                   a file row's Delete: prints "deleted" or
//                                                       "kept", each message on its error output

#include "base/OperationOutcome.h"
#include "fileops/DeleteItem.h"
#include "fileops/EmptyFolderTree.h"
#include "fileops/RemoveFileConfirmed.h"
#include "platform/IMessageBox.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "support/OperationFakes.h"

#include <QCoreApplication>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

class AnswersYes : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest& request) override
    {
        std::fprintf(stderr, "shown %s\n", qPrintable(request.text));
        return MessageAnswer::Yes;
    }
};

const char* ResultName(const Expected<RemoveResult>& result)
{
    if (!result)
        return "error";
    switch (result.value()) {
    case RemoveResult::Deleted: return "deleted";
    case RemoveResult::Declined: return "declined";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: korvel_delete ROOT empty|remove|item PATH [OPENFILELIMIT|NAME]\n");
        return 2;
    }
    auto root = DeviceRoot::Open(args[1]);
    if (!root)
        return 2;
    LinuxFileSystem fileSystem(root.value());
    if (args[2] == u"empty" && args.size() == 5) {
        const rlim_t limit = args[4].toULong();
        const struct rlimit files{limit, limit};
        if (::setrlimit(RLIMIT_NOFILE, &files) != 0)
            return 2;
        EmptyFolderTree(fileSystem, args[3]);
        std::printf("%s\n", fileSystem.RemoveFolder(args[3]) ? "ok" : "left");
        return 0;
    }
    if (args[2] == u"item" && args.size() == 5) {
        AnswersYes messageBox;
        OperationFakes unused;
        const OperationContext context{fileSystem, unused.specialFolders, messageBox, unused.namePrompt,
                                       unused.filePicker, unused.progressDialog, unused.waitCursor, unused.shell,
                                       nullptr};
        const bool deleted = DeleteFileItem(context, args[3], args[4]).next == NextStep::ListAgain;
        std::printf("%s\n", deleted ? "deleted" : "kept");
        return 0;
    }
    if (args[2] == u"remove") {
        AnswersYes messageBox;
        std::printf("%s\n", ResultName(RemoveFileConfirmed(fileSystem, messageBox, args[3])));
        return 0;
    }
    return 2;
}
