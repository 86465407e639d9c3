// SPDX-License-Identifier: GPL-3.0-or-later
#include "RivalActions.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <compare>
#include <ratio>
#include <thread>

namespace {

// Plays another program at work in the same folders: each call of Next makes at most one random
// save, create, rename, swap or delete. New content is written whole under a private name and
// renamed into place, and a file to be removed is first moved to a private name, so the bytes
// logged are those that came or went. Calls go through the folders' open descriptors, and m_log
// keeps what succeeded for a later comparison. Budgets limit how often content is written, names
// are moved and files are deleted.
bool WriteAll(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        // write may take fewer bytes than asked: if 100 of 300 go through, the next call starts at
        // offset 100 with 200 left. EINTR is retried, and a result of zero counts as failure, or
        // the loop might not end.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += size_t(wrote);
    }
    return true;
}

// The bytes of what stands under name, if it is a regular file; links are not followed.
bool ReadRegular(int folder, const std::string& name, std::string& bytes)
{
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO with no writer from
    // hanging it. The type is then read from the open descriptor, so the test and the reads
    // concern the same file even if the name changes hands.
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    bytes.clear();
    char buffer[65536];
    for (ssize_t got; regular && (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        // An interrupted read leaves regular true and is tried again; any other error makes it
        // false, which ends the loop and fails the call, with bytes perhaps partly filled.
        if (got < 0)
            regular = errno == EINTR;
        else
            bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    return regular;
}

// Swaps two existing entries in one atomic step, so neither name is missing at any moment. It
// fails if either does not exist, which Save relies on.
bool Exchange(int folder, const std::string& a, const std::string& b)
{
    return ::renameat2(folder, a.c_str(), folder, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Fails if the new name is taken, where a plain rename would silently replace the entry there and
// lose bytes that no log mentions.
bool MoveNoReplace(int folder, const std::string& from, const std::string& to)
{
    return ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0;
}

// Busy-waits, since a sleep of a few microseconds can last far longer than asked.
void SpinFor(std::chrono::nanoseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

}  // namespace

// Skips a name already listed, so that repeated use does not raise its share of AnyName's draws.
void RivalActions::AddName(RivalFolder& folder, const std::string& name)
{
    if (std::find(folder.names.begin(), folder.names.end(), name) == folder.names.end())
        folder.names.push_back(name);
}

// Draws 0 to 99, so 70 is met by the 70 values 0 to 69; 0 never succeeds and 100 always does.
bool RivalActions::Chance(int percent)
{
    return std::uniform_int_distribution<int>(0, 99)(m_random) < percent;
}

std::string RivalActions::Path(const RivalFolder& folder, const std::string& name) const
{
    return folder.path + '/' + name;
}

// Needs at least one folder, as size() - 1 would wrap around at zero. The uniform draw can pick a
// step's folder too: with one such folder among four, its share is 70 + 30 / 4, or 77.5 percent.
RivalFolder& RivalActions::AnyFolder()
{
    std::vector<RivalFolder*> named;
    for (RivalFolder& folder : m_folders) {
        if (!folder.stepNames.empty())
            named.push_back(&folder);
    }
    if (!named.empty() && Chance(70))
        return *named.at(std::uniform_int_distribution<size_t>(0, named.size() - 1)(m_random));
    return m_folders.at(std::uniform_int_distribution<size_t>(0, m_folders.size() - 1)(m_random));
}

const std::string& RivalActions::AnyName(const RivalFolder& folder)
{
    const std::vector<std::string>& from = !folder.stepNames.empty() && Chance(60) ? folder.stepNames : folder.names;
    return from.at(std::uniform_int_distribution<size_t>(0, from.size() - 1)(m_random));
}

// m_made also counts private names and writes, so numbers may skip but do not repeat within an
// object: step 3 with the count at 7 gives "rival-3-7.txt".
std::string RivalActions::FreshName()
{
    return "rival-" + std::to_string(m_step) + '-' + std::to_string(m_made++) + ".txt";
}

std::string RivalActions::PrivateName()
{
    return ".rival-" + std::to_string(::getpid()) + '-' + std::to_string(m_made++);
}

// Marked with the step and a count, so that no two writes of a run hold the same bytes.
std::string RivalActions::NewBytes()
{
    std::string bytes = "rival step " + std::to_string(m_step) + " write " + std::to_string(m_made++) + '\n';
    // The tail takes any byte value, zero included, so the content has to be handled by its length
    // and not as a C string.
    for (int n = std::uniform_int_distribution<int>(0, 200)(m_random); n > 0; --n)
        bytes += char(std::uniform_int_distribution<int>(0, 255)(m_random));
    return bytes;
}

// Mostly no pause or a few microseconds, at times up to two milliseconds: the moments a step's
// calls come are unknown, and most of a step is the window waiting for its worker.
void RivalActions::Pause()
{
    const int kind = std::uniform_int_distribution<int>(0, 99)(m_random);
    if (kind < 40)
        return;
    if (kind < 80)
        return SpinFor(std::chrono::nanoseconds(std::uniform_int_distribution<int>(0, 50000)(m_random)));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(100, 2000)(m_random)));
}

// Returns an entry taken under a private name. If its old name has been filled meanwhile, it goes
// to a fresh visible name, logged as a move and added to the names in play. Only if all that fails
// is a problem recorded.
void RivalActions::PutBack(RivalFolder& folder, const std::string& taken, const std::string& name)
{
    if (MoveNoReplace(folder.fd, taken, name))
        return;
    // The step deleted the folder, private names and all: there is nothing to put back, and
    // what stood there is judged by the name it was taken from.
    struct stat held {};
    if (::fstatat(folder.fd, taken.c_str(), &held, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
        return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string kept = FreshName();
        if (MoveNoReplace(folder.fd, taken, kept)) {
            m_log.moved.insert({Path(folder, name), Path(folder, kept)});
            AddName(folder, kept);
            return;
        }
    }
    m_log.problems.push_back("could not put back " + Path(folder, name) + " from " + taken);
}

void RivalActions::Save(RivalFolder& folder, const std::string& name)
{
    ++m_log.tried;
    --m_contentBudget;
    const std::string beside = PrivateName();
    const std::string bytes = NewBytes();
    const int fd = ::openat(folder.fd, beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) != 0 || !written) {
        ::unlinkat(folder.fd, beside.c_str(), 0);
        return;
    }
    // The exchange puts the new file in place and leaves the old entry under the private name. Its
    // bytes are read after that, so what is logged as removed is what was really replaced.
    if (Exchange(folder.fd, beside, name)) {
        m_log.wrote.emplace_back(Path(folder, name), bytes);
        std::string old;
        if (ReadRegular(folder.fd, beside, old) && ::unlinkat(folder.fd, beside.c_str(), 0) == 0) {
            m_log.removed.emplace_back(Path(folder, name), old);
        } else {
            // A folder or a link took the name meanwhile: it stays, beside the new file.
            PutBack(folder, beside, name);
        }
        ++m_log.done["save"];
        return;
    }
    // The exchange also fails when nothing stands at the name; the save then makes a new file. If
    // the name was filled in between, this fails too and the private file is dropped.
    if (MoveNoReplace(folder.fd, beside, name)) {
        m_log.wrote.emplace_back(Path(folder, name), bytes);
        ++m_log.done["save"];
        return;
    }
    ::unlinkat(folder.fd, beside.c_str(), 0);
}

void RivalActions::Create(RivalFolder& folder, const std::string& name)
{
    ++m_log.tried;
    --m_contentBudget;
    const std::string beside = PrivateName();
    const std::string bytes = NewBytes();
    const int fd = ::openat(folder.fd, beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const bool written = WriteAll(fd, bytes);
    // close comes first in the condition, so the descriptor is released even after a failed write.
    // A file that was not written whole does not reach its visible name.
    if (::close(fd) == 0 && written && MoveNoReplace(folder.fd, beside, name)) {
        m_log.wrote.emplace_back(Path(folder, name), bytes);
        ++m_log.done["create"];
        return;
    }
    ::unlinkat(folder.fd, beside.c_str(), 0);
}

void RivalActions::Rename(RivalFolder& folder, const std::string& from, const std::string& to)
{
    ++m_log.tried;
    if (from == to || !MoveNoReplace(folder.fd, from, to))
        return;
    m_log.moved.insert({Path(folder, from), Path(folder, to)});
    ++m_log.done["rename"];
}

void RivalActions::Swap(RivalFolder& folder, const std::string& a, const std::string& b)
{
    ++m_log.tried;
    if (a == b || !Exchange(folder.fd, a, b))
        return;
    // A single pair is logged, though both entries changed places.
    m_log.moved.insert({Path(folder, a), Path(folder, b)});
    ++m_log.done["swap"];
}

// Taken out of its name first, so that what goes is exactly what is logged.
void RivalActions::Delete(RivalFolder& folder, const std::string& name)
{
    ++m_log.tried;
    --m_deleteBudget;
    const std::string taken = PrivateName();
    if (!MoveNoReplace(folder.fd, name, taken))
        return;
    std::string bytes;
    // A folder or link fails the read and goes back to its name, so regular files are all that a
    // delete removes.
    if (ReadRegular(folder.fd, taken, bytes) && ::unlinkat(folder.fd, taken.c_str(), 0) == 0) {
        m_log.removed.emplace_back(Path(folder, name), bytes);
        ++m_log.done["delete"];
        return;
    }
    PutBack(folder, taken, name);
}

// Half the steps storm, most of them on the step's own file and a file beside it.
void RivalActions::ChooseStorm()
{
    // Set before the early returns, so that a decision against a storm stands as well and is not
    // drawn again at each call.
    m_stormChosen = true;
    if (!Chance(50))
        return;
    RivalFolder* folder = &AnyFolder();
    // A later candidate overrides an earlier one. With two of them the second is taken at 80
    // percent, the first at 16, and the folder drawn above stays at 4.
    for (RivalFolder& candidate : m_folders) {
        if (!candidate.mainName.empty() && Chance(80))
            folder = &candidate;
    }
    std::vector<std::string> others;
    for (const std::string& name : folder->names) {
        if (std::find(folder->stepNames.begin(), folder->stepNames.end(), name) == folder->stepNames.end())
            others.push_back(name);
    }
    if (others.empty())
        return;
    m_storm = true;
    m_stormFolder = folder;
    m_stormA = !folder->mainName.empty() ? folder->mainName : AnyName(*folder);
    m_stormB = others.at(std::uniform_int_distribution<size_t>(0, others.size() - 1)(m_random));
}

void RivalActions::Next()
{
    if (m_folders.empty())
        return;
    if (!m_stormChosen)
        ChooseStorm();
    // In a storm 95 of 100 calls swap the same pair at once, with no pause; the rest go on to the
    // ordinary choice.
    if (m_storm && !Chance(5))
        return Swap(*m_stormFolder, m_stormA, m_stormB);
    if (!m_storm)
        Pause();
    RivalFolder& folder = AnyFolder();
    if (folder.names.empty())
        return;
    const std::string name = AnyName(folder);
    // Below 25 is a save, below 40 a create, below 55 a rename, below 90 a swap, and the rest a
    // delete. A spent budget lets the draw fall through: a 10 with no content budget becomes a
    // rename, or a swap once renames are used up too.
    const int kind = std::uniform_int_distribution<int>(0, 99)(m_random);
    // A storm's names stay in place, but for a save over one of them.
    if (m_storm && &folder == m_stormFolder && (name == m_stormA || name == m_stormB) && kind >= 25)
        return Swap(folder, m_stormA, m_stormB);
    if (kind < 25 && m_contentBudget > 0)
        return Save(folder, name);
    if (kind < 40 && m_contentBudget > 0) {
        const std::string at = Chance(50) ? name : FreshName();
        Create(folder, at);
        AddName(folder, at);
        return;
    }
    if (kind < 55 && m_renameBudget-- > 0) {
        const std::string to = Chance(50) ? FreshName() : AnyName(folder);
        Rename(folder, name, to);
        AddName(folder, to);
        return;
    }
    if (kind < 90 || m_deleteBudget <= 0)
        return Swap(folder, name, AnyName(folder));
    Delete(folder, name);
}
