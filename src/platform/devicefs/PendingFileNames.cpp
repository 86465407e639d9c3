// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/PendingFileNames.h"

#include "platform/devicefs/HostDirectoryReader.h"
#include "platform/devicefs/TakenAside.h"
#include "platform/devicefs/UniqueFd.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr char kPrefix[] = ".korvel-partial-";
constexpr char kSuffix[] = ".tmp";
constexpr char kAsidePrefix[] = ".korvel-aside-";
constexpr qsizetype kIdDigits = 16;
constexpr qsizetype kAsideRandomDigits = 8;
constexpr qsizetype kLongestName = 255;

struct timespec Now()
{
    struct timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Taken as the program is loaded: a file changed later may belong to a run that is still
// going, of this program or another.
const struct timespec kRunStart = Now();

bool IsLowerHex(const QByteArray& text, qsizetype digits)
{
    if (text.size() != digits)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::optional<qulonglong> PlainNumber(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > 20 || text[0] == '0')
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok ? std::optional<qulonglong>(value) : std::nullopt;
}

// The first 16 hex digits of an id file, or nothing when it holds no such id.
QByteArray IdPrefix(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray id = file.readAll().trimmed().replace('-', QByteArray()).toLower().left(kIdDigits);
    return IsLowerHex(id, kIdDigits) ? id : QByteArray();
}

// A process's start in clock ticks since boot; nullopt when it cannot be read.
std::optional<qulonglong> ProcessStart(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The command name in parentheses may hold anything; the fields after it are plain.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    constexpr qsizetype kStartField = 22 - 3;  // field 22 of stat(5), counted from field 3
    if (fields.size() <= kStartField)
        return std::nullopt;
    return PlainNumber(fields[kStartField]);
}

struct Writer {
    QByteArray machine;
    QByteArray boot;
    qulonglong pid = 0;
    qulonglong start = 0;
};

const Writer& ThisProcess()
{
    static const Writer self = [] {
        Writer writer;
        writer.machine = IdPrefix("/etc/machine-id");
        writer.boot = IdPrefix("/proc/sys/kernel/random/boot_id");
        writer.pid = qulonglong(::getpid());
        writer.start = ProcessStart(::getpid()).value_or(0);
        return writer;
    }();
    return self;
}

// The writer that the four fields MACHINE-BOOT-PID-START name.
std::optional<Writer> ParseWriter(const QList<QByteArray>& fields)
{
    if (fields.size() != 4 || !IsLowerHex(fields[0], kIdDigits) || !IsLowerHex(fields[1], kIdDigits))
        return std::nullopt;
    const auto pid = PlainNumber(fields[2]);
    const auto start = PlainNumber(fields[3]);
    if (!pid || !start || *pid > qulonglong(INT_MAX))
        return std::nullopt;
    return Writer{fields[0], fields[1], *pid, *start};
}

std::optional<Writer> ParseName(const QByteArray& name)
{
    if (!name.startsWith(kPrefix) || !name.endsWith(kSuffix))
        return std::nullopt;
    const qsizetype prefix = qsizetype(sizeof kPrefix) - 1;
    const qsizetype suffix = qsizetype(sizeof kSuffix) - 1;
    const QList<QByteArray> fields = name.mid(prefix, name.size() - prefix - suffix).split('-');
    if (fields.size() != 5 || !IsLowerHex(fields[4], kIdDigits))
        return std::nullopt;
    return ParseWriter(fields.mid(0, 4));
}

// An entry held aside: who holds it, and the name it stands for.
struct Held {
    Writer writer;
    QByteArray name;
    bool whole = true;  // else the start and the extension of a longer name
};

std::optional<Held> ParseAside(const QByteArray& name)
{
    if (!name.startsWith(kAsidePrefix))
        return std::nullopt;
    QList<QByteArray> fields;
    qsizetype from = qsizetype(sizeof kAsidePrefix) - 1;
    for (int field = 0; field < 4; ++field) {
        const qsizetype dash = name.indexOf('-', from);
        if (dash < 0)
            return std::nullopt;
        fields.append(name.mid(from, dash - from));
        from = dash + 1;
    }
    const auto writer = ParseWriter(fields);
    const qsizetype marker = from + kAsideRandomDigits;
    if (!writer || name.size() <= marker + 1 || !IsLowerHex(name.mid(from, kAsideRandomDigits), kAsideRandomDigits)
        || (name[marker] != '=' && name[marker] != '~'))
        return std::nullopt;
    return Held{*writer, name.mid(marker + 1), name[marker] == '='};
}

// As much of a name's start and its extension as fits in room bytes, cut between characters.
QByteArray Shortened(const QByteArray& name, qsizetype room)
{
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray extension = dot > 0 && name.size() - dot <= room / 2 ? name.mid(dot) : QByteArray();
    qsizetype cut = room - extension.size();
    while (cut > 0 && (uchar(name[cut]) & 0xc0) == 0x80)
        --cut;
    return name.left(cut) + extension;
}

QByteArray WriterFields()
{
    const Writer& self = ThisProcess();
    const QByteArray unknown(kIdDigits, '0');
    return (self.machine.isEmpty() ? unknown : self.machine) + '-' + (self.boot.isEmpty() ? unknown : self.boot) + '-'
           + QByteArray::number(self.pid) + '-' + QByteArray::number(self.start);
}

QByteArray RandomHex(qsizetype digits)
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(kIdDigits, '0').left(digits);
}

// Whether the process that wrote a file is gone. Unsure answers keep the file.
bool WriterIsGone(const Writer& writer)
{
    const Writer& self = ThisProcess();
    // Another machine's processes cannot be seen from here.
    if (self.boot.isEmpty() || self.machine.isEmpty() || writer.machine != self.machine)
        return false;
    if (writer.boot != self.boot)
        return true;  // an earlier boot of this machine
    const pid_t pid = pid_t(writer.pid);
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    // A process of that id runs: the writer, unless it started at another time.
    const auto start = ProcessStart(pid);
    return start && *start != writer.start;
}

bool Before(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

QByteArray PendingFileNames::New()
{
    return kPrefix + WriterFields() + '-' + RandomHex(kIdDigits) + kSuffix;
}

QByteArray PendingFileNames::NewAside(const QByteArray& name)
{
    const QByteArray head = kAsidePrefix + WriterFields() + '-' + RandomHex(kAsideRandomDigits);
    const qsizetype room = kLongestName - head.size() - 1;
    if (name.size() <= room)
        return head + '=' + name;
    return head + '~' + Shortened(name, room);
}

void PendingFileNames::RemoveLeftovers(int folderFd)
{
    UniqueFd readable(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable.Valid())
        return;
    HostDirectoryReader reader(std::move(readable));
    HostDirectoryReader::Entry entry;
    while (reader.Next(entry)) {
        const QByteArray name(entry.name.data(), qsizetype(entry.name.size()));
        const auto partial = ParseName(name);
        const auto held = partial ? std::nullopt : ParseAside(name);
        if (!(partial && WriterIsGone(*partial)) && !(held && WriterIsGone(held->writer)))
            continue;
        struct stat st;
        if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !Before(st.st_mtim, kRunStart)
            || !Before(st.st_ctim, kRunStart))
            continue;
        if (partial && S_ISREG(st.st_mode) && st.st_nlink == 1)
            ::unlinkat(folderFd, name.constData(), 0);
        else if (held)
            static_cast<void>(held->whole ? PutBack(folderFd, name, held->name) : KeepBeside(folderFd, name, held->name));
    }
}
