// SPDX-License-Identifier: GPL-3.0-or-later
// share_mount DELAY_MS EXPORTED_FOLDER COMMAND [ARGUMENT...]: runs the command while
// EXPORTED_FOLDER is mounted as a network share (sshd on the loopback and sshfs, through a
// delay line of DELAY_MS each way unless it is 0), with SHARE set to the mount point.
// bench/share_bench.sh measures on it; a share mounted afresh is a cold one.

#include "support/SshShare.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        QTextStream(stderr) << "usage: share_mount DELAY_MS EXPORTED_FOLDER COMMAND [ARGUMENT...]\n";
        return 2;
    }
    SshShare share(arguments[1].toInt(), arguments[2]);
    if (!share.IsMounted()) {
        QTextStream(stderr) << "share_mount: " << share.Problem() << '\n';
        return 2;
    }
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SHARE"), share.MountPoint());
    command.setProcessEnvironment(environment);
    command.setProcessChannelMode(QProcess::ForwardedChannels);
    command.setInputChannelMode(QProcess::ForwardedInputChannel);
    command.start(arguments[3], arguments.mid(4));
    if (!command.waitForFinished(-1) || command.exitStatus() != QProcess::NormalExit)
        return 1;
    return command.exitCode();
}
