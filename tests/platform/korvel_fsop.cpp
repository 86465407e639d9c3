// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one device file-system service in a process of its own, so that a test can run it
// under strace fault injection or as another user. Prints "ok" or the error's kind and text.

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "platform/devicefs/RenameNoReplace.h"

#include "support/ErrorKindNames.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

Status Run(const DeviceRoot& root, LinuxFileSystem& fs, const QStringList& a)
{
    const QString& op = a[2];
    // The host rename alone, without the checks made before it: host names in the root folder.
    if (op == u"host-rename" && a.size() == 6)
        return RenameNoReplace(root.Descriptor(), a[3].toUtf8(), root.Descriptor(), a[4].toUtf8(),
                               a[5] == u"folder" ? EntryKind::Folder : EntryKind::File);
    if (op == u"copy" && (a.size() == 6 || a.size() == 7)) {
        CopyRequest request;
        request.ifExists = a[5] == u"replace" ? IfExists::Replace : IfExists::Fail;
        request.durability = a.size() == 7 && a[6] == u"onmedium" ? Durability::OnMedium : Durability::Cached;
        auto copied = fs.CopyFile(a[3], a[4], request);
        if (!copied)
            return copied.error();
        return {};
    }
    // A file's move: renamed where it can be, else copied and its source deleted.
    if (op == u"movefile" && a.size() == 6) {
        CopyRequest request;
        request.ifExists = a[5] == u"replace" ? IfExists::Replace : IfExists::Fail;
        request.purpose = CopyPurpose::Move;
        auto moved = fs.CopyFile(a[3], a[4], request);
        if (!moved)
            return moved.error();
        return {};
    }
    if (op == u"rename" && a.size() == 5)
        return fs.RenameFile(a[3], a[4]);
    if (op == u"move" && a.size() == 5)
        return fs.MoveFolder(a[3], a[4]);
    if (op == u"delete" && a.size() == 4)
        return fs.DeleteFile(a[3], std::nullopt);
    if (op == u"read" && a.size() == 4) {
        auto file = fs.OpenForReading(a[3]);
        if (!file)
            return file.error();
        auto bytes = file.value()->ReadToEnd();
        if (!bytes)
            return bytes.error();
        return {};
    }
    if (op == u"find" && a.size() == 4) {
        auto search = fs.FindFirst(a[3], SearchHint::Any);
        if (!search)
            return search.error();
        return {};
    }
    // The length the search of a name reports, against the one expected.
    if (op == u"length" && a.size() == 5) {
        auto search = fs.FindFirst(a[3], SearchHint::Any);
        if (!search)
            return search.error();
        const qint64 length = search.value()->CurrentFileLength();
        if (QString::number(length) != a[4])
            return Error{ErrorKind::Unsupported, QStringLiteral("length %1").arg(length)};
        return {};
    }
    // Every entry of a folder whose search length says "readable" otherwise than an open
    // for reading does.
    if (op == u"readable" && a.size() == 4) {
        auto search = fs.FindFirst(a[3] + QStringLiteral("*.*"), SearchHint::Any);
        if (!search)
            return search.error();
        QStringList disagree;
        do {
            const QString name = search.value()->Current().name;
            const bool listedReadable = search.value()->CurrentFileLength() >= 0;
            if (listedReadable != fs.OpenForReading(a[3] + name).ok())
                disagree.append(name);
        } while (search.value()->Next());
        if (!disagree.isEmpty())
            return Error{ErrorKind::Unsupported, QStringLiteral("disagree on ") + disagree.join(u' ')};
        return {};
    }
    return Error{ErrorKind::Unsupported,
                 QStringLiteral("usage: korvel_fsop ROOT copy [onmedium]|movefile|rename|move|delete|read|find|length|readable|host-rename ARGS")};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: korvel_fsop ROOT OPERATION ARGS\n");
        return 2;
    }
    auto root = DeviceRoot::Open(args[1]);
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(root.error().message));
        return 2;
    }
    LinuxFileSystem fs(root.value());
    const Status status = Run(*root.value(), fs, args);
    if (status) {
        std::printf("ok\n");
        std::fflush(stdout);
        return 0;
    }
    std::printf("%s: %s\n", ErrorKindName(status.error().kind), qPrintable(status.error().message));
    std::fflush(stdout);
    return 1;
}
