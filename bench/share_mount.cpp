// SPDX-License-Identifier: GPL-3.0-or-later
// share_mount DELAY_MS EXPORTED_FOLDER COMMAND [ARGUMENT...]: runs the command while
// EXPORTED_FOLDER ("-" for an empty one of the share's own) is mounted as a network share
// (sshd on the loopback and sshfs, through a delay line of DELAY_MS each way unless it is 0),
// with SHARE set to the mount point, and KORVEL_TEST_DEVICE_PARENT too, where the tests make
// their devices. bench/share_bench.sh measures on it; a share mounted afresh is a cold one.
// Exits 77, the suite's skip, where no share can be mounted here.

#include "support/SshShare.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

namespace {

// Long enough for a test program's whole run; a hang on the share still ends.
constexpr int kLifetimeSeconds = 900;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        QTextStream(stderr) << "usage: share_mount DELAY_MS EXPORTED_FOLDER COMMAND [ARGUMENT...]\n";
        return 2;
    }
    SshShare share(arguments[1].toInt(), arguments[2] == QStringLiteral("-") ? QString() : arguments[2], kLifetimeSeconds);
    if (!share.IsMounted()) {
        QTextStream(stdout) << "SKIP: no share can be mounted here: " << share.Problem() << '\n';
        return 77;
    }
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SHARE"), share.MountPoint());
    environment.insert(QStringLiteral("KORVEL_TEST_DEVICE_PARENT"), share.MountPoint());
    command.setProcessEnvironment(environment);
    command.setProcessChannelMode(QProcess::ForwardedChannels);
    command.setInputChannelMode(QProcess::ForwardedInputChannel);
    command.start(arguments[3], arguments.mid(4));
    if (!command.waitForFinished(-1) || command.exitStatus() != QProcess::NormalExit)
        return 1;
    return command.exitCode();
}
