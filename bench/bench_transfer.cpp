// SPDX-License-Identifier: GPL-3.0-or-later
// Times Korvel's transfers against the shell's tools in one run on the same files, and prints
// each pair with its ratio (medians; the two sides take turns):
//   Paste File of a copied file through the main window    against cp
//   deleting a folder tree (100,000 files in 1,000 folders) against rm -rf
// (bench_moves times the moves.)
//
//   bench_transfer [--dir=PARENT] [--runs=N] [--copy-mib=N] [--folders=N] [--files-per-folder=N]

#include "BenchFiles.h"
#include "BenchTiming.h"
#include "app/RealPlatform.h"
#include "base/Globals.h"
#include "base/OperationContext.h"
#include "base/OperationOutcome.h"
#include "fileops/DeleteItem.h"
#include "platform/IMessageBox.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Options {
    QString parent = QDir::tempPath();
    int runs = 5;
    qint64 copyMiB = 1024;
    int folders = 1000;
    int filesPerFolder = 100;
};

Options ParseOptions(const QStringList& arguments)
{
    Options options;
    for (const QString& argument : arguments.mid(1)) {
        const QString value = argument.section(u'=', 1);
        if (argument.startsWith(u"--dir="))
            options.parent = value;
        else if (argument.startsWith(u"--runs="))
            options.runs = std::max(1, value.toInt());
        else if (argument.startsWith(u"--copy-mib="))
            options.copyMiB = std::max(1, value.toInt());
        else if (argument.startsWith(u"--folders="))
            options.folders = std::max(1, value.toInt());
        else if (argument.startsWith(u"--files-per-folder="))
            options.filesPerFolder = std::max(1, value.toInt());
    }
    return options;
}

class AnswersYes : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest&) override { return MessageAnswer::Yes; }
};


bool MakeTree(const QString& tree, int folders, int filesPerFolder)
{
    if (!QDir().mkpath(tree))
        return false;
    for (int f = 0; f < folders; ++f) {
        const QByteArray folder = QFile::encodeName(tree) + "/folder" + QByteArray::number(f);
        if (::mkdir(folder.constData(), 0755) != 0)
            return false;
        for (int i = 0; i < filesPerFolder; ++i) {
            const QByteArray name = folder + "/file" + QByteArray::number(i) + ".txt";
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0)
                return false;
            ::close(fd);
        }
    }
    return true;
}

// Lets the listing a paste asks for run out, so that the next paste starts with the window idle.
void SettleWindow()
{
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (g_listingBusy);
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    QTemporaryDir work(options.parent + QStringLiteral("/korvel-bench-XXXXXX"));
    const QString host = work.path();
    if (!work.isValid() || !QDir(host).mkpath("Src") || !QDir(host).mkpath("Dst")
        || !MakeBigFile(host + "/Src/big.bin", options.copyMiB)) {
        std::fprintf(stderr, "cannot make a %lld MiB file under %s\n", options.copyMiB, qPrintable(options.parent));
        return 1;
    }
    auto root = DeviceRoot::Open(host);
    if (!root)
        return 1;
    RealPlatform platform(root.value(), ScreenSize{480, 640}, QtThreading::LeftBehind::Detach);
    AnswersYes messageBox;
    const PlatformServices services = platform.Services(messageBox, platform.softKeyboard);
    CMainDlg window(services);
    window.show();
    SettleWindow();
    window.PathBox().setText(QStringLiteral("\\Dst\\"));
    window.FileList().m_clipName = QStringLiteral("big.bin");
    window.FileList().m_clipPath = QStringLiteral("\\Src\\big.bin");

    const QString source = host + "/Src/big.bin";
    const QString copy = host + "/Dst/big.bin";
    std::printf("%d runs each, medians, sides in turns; files under %s\n", options.runs, qPrintable(options.parent));
    bool ok = true;
    const auto freshDestination = [&] {
        QFile::remove(copy);
        return QFile::exists(source);
    };
    const auto paste = [&] {
        window.OnPasteFile();
        SettleWindow();
        return QFile(copy).size() == options.copyMiB << 20;
    };
    window.FileList().m_clipIsCut = 0;
    const Pair pasted =
        TimeInTurns(options.runs, freshDestination, paste, [&] { return RunQuietly("cp", {source, copy}); }, ok);

    if (!ok) {
        std::fprintf(stderr, "a copy failed\n");
        return 1;
    }
    const QByteArray size = QByteArray::number(options.copyMiB) + " MiB";
    PrintPair("Paste File " + size, "cp", pasted);
    QFile::remove(source);
    QFile::remove(copy);

    const QString tree = host + "/Tree";
    const auto freshTree = [&] { return MakeTree(tree, options.folders, options.filesPerFolder); };
    const Pair deleted = TimeInTurns(
        options.runs, freshTree,
        [&] { return DeleteFolderItem(MakeOperationContext(services, nullptr), "\\Tree", "Tree").next ==
                       NextStep::ListAgainThenRefreshAll; },
        [&] { return RunQuietly("rm", {"-rf", tree}); }, ok);
    if (!ok) {
        std::fprintf(stderr, "a delete failed\n");
        return 1;
    }
    PrintPair("delete " + QByteArray::number(options.folders * options.filesPerFolder) + " files in " +
                  QByteArray::number(options.folders) + " folders",
              "rm -rf", deleted);
    platform.threading.Shutdown();
    return 0;
}
