// SPDX-License-Identifier: GPL-3.0-or-later
#include "RivalProcess.h"

#include "RunNames.h"

#include <QStringList>

#include <numeric>
#include <type_traits>

namespace {

// The limit holds for each single wait, not for a whole step: the start, every pause between
// pieces of output and the exit each get the full time anew.
constexpr int kAnswerMilliseconds = 20000;

QByteArray Hex(const QByteArray& bytes)
{
    // A line is split at its blanks, so an empty value needs a mark to keep its field; toHex never
    // yields "-". Hex also lets names with blanks or line breaks through: "a b" travels as 612062.
    return bytes.isEmpty() ? QByteArray("-") : bytes.toHex();
}

QByteArray FromHex(const QByteArray& hex)
{
    return hex == "-" ? QByteArray() : QByteArray::fromHex(hex);
}

}  // namespace

qint64 RivalReport::Actions() const
{
    return std::accumulate(done.begin(), done.end(), qint64(0));
}

QString Describe(const RivalReport& report)
{
    QStringList did;
    for (auto it = report.done.begin(); it != report.done.end(); ++it)
        did << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    for (const auto& [path, bytes] : report.wrote)
        did << QStringLiteral("wrote %1 bytes at %2").arg(bytes.size()).arg(RunNames::Shown(path));
    for (const auto& [path, bytes] : report.removed)
        did << QStringLiteral("took %1 bytes from %2").arg(bytes.size()).arg(RunNames::Shown(path));
    for (const auto& [a, b] : report.moved)
        did << QStringLiteral("moved %1 <-> %2").arg(RunNames::Shown(a), RunNames::Shown(b));
    return did.join(", ");
}

RivalProcess::RivalProcess(const QString& root, unsigned seed)
{
    // The rival's error output goes to this program's own, so its standard output carries nothing
    // but answers for ReadLine.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(KORVEL_RIVAL), {root, QString::number(seed)});
    if (!m_process.waitForStarted(kAnswerMilliseconds))
        m_problem = "the rival did not start: " + m_process.errorString();
}

RivalProcess::~RivalProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The end of its input asks the rival to leave; it is killed only when it has not left in
    // time. The second wait lets the killed process end before m_process is destroyed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kAnswerMilliseconds)) {
        m_process.kill();
        m_process.waitForFinished(kAnswerMilliseconds);
    }
}

std::optional<QByteArray> RivalProcess::ReadLine()
{
    // Looks at the buffer before waiting, since one read may bring several lines, and never hands
    // out half a line. The wait also fails when the rival has exited.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kAnswerMilliseconds)) {
            m_problem = QStringLiteral("the rival stopped answering");
            return std::nullopt;
        }
    }
    return m_process.readLine().chopped(1);
}

bool RivalProcess::Begin(int step, const QList<RivalFolderNames>& folders)
{
    QByteArray order = "STEP " + QByteArray::number(step) + '\n';
    for (const RivalFolderNames& folder : folders)
        order += "FOLDER " + Hex(folder.folder) + '\n';
    // NAME lines refer to a folder by its place in the list, so every FOLDER line goes first. The
    // main name is usually among stepNames too and is therefore tested first: a.txt as the main
    // name of the first folder gives "NAME 0 612e747874 2".
    for (qsizetype index = 0; index < folders.size(); ++index) {
        for (const QByteArray& name : folders.at(index).names)
            order += "NAME " + QByteArray::number(index) + ' ' + Hex(name) + ' ' +
                     (folders.at(index).mainName == name          ? "2"
                      : folders.at(index).stepNames.contains(name) ? "1"
                                                                    : "0") +
                     '\n';
    }
    m_process.write(order + "GO\n");
    const std::optional<QByteArray> answer = ReadLine();
    if (answer && *answer != "GOING")
        m_problem = "the rival answered " + QString::fromUtf8(*answer);
    // An empty answer equals nothing, so silence is false as well, with the problem already set by
    // ReadLine.
    return answer == "GOING";
}

std::optional<RivalReport> RivalProcess::End()
{
    m_process.write("STOP\n");
    RivalReport report;
    // Only DONE yields a report. If the answers stop earlier, what was read so far is dropped and
    // the caller gets nullopt. A line of unknown form becomes a problem, which JudgeWithRival
    // counts as a fault.
    for (std::optional<QByteArray> line; (line = ReadLine());) {
        const QList<QByteArray> fields = line->split(' ');
        const QByteArray kind = fields.first();
        if (kind == "DONE")
            return report;
        if (fields.size() == 3 && kind == "WROTE")
            report.wrote.append({FromHex(fields[1]), FromHex(fields[2])});
        else if (fields.size() == 3 && kind == "REMOVED")
            report.removed.append({FromHex(fields[1]), FromHex(fields[2])});
        else if (fields.size() == 3 && kind == "MOVED")
            report.moved.append({FromHex(fields[1]), FromHex(fields[2])});
        else if (fields.size() == 3 && kind == "DONE-KIND")
            report.done.insert(QString::fromUtf8(fields[1]), fields[2].toLongLong());
        else if (fields.size() == 2 && kind == "TRIED")
            report.tried = fields[1].toLongLong();
        else if (fields.size() == 2 && kind == "PROBLEM")
            report.problems << QString::fromUtf8(FromHex(fields[1]));
        else
            report.problems << "the rival said " + QString::fromUtf8(*line);
    }
    return std::nullopt;
}
