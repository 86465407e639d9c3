// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks share: a large file of known content, and a peer tool run to its end.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// A file of mib MiB whose blocks differ, so that no layer can fold them together.
inline bool MakeBigFile(const QString& path, qint64 mib)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 31 + 7);
    for (qint64 i = 0; i < mib; ++i) {
        block[0] = char(i);
        if (file.write(block) != block.size())
            return false;
    }
    return file.flush();
}

// Runs a program with its output dropped; true when it ran and exited with 0.
inline bool RunQuietly(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
