// SPDX-License-Identifier: GPL-3.0-or-later
// Device path resolution on a fixed device root with links in and out, case twins and a FIFO.
// Whatever the text, nothing outside the root is named, opened or listed, the FIFO is never
// opened for reading, and nothing hangs (libFuzzer's timeout catches a blocking open).
#include "FuzzCheck.h"
#include "FuzzText.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/DevicePath.h"
#include "platform/devicefs/NamePattern.h"
#include "support/TempDevice.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

const QByteArray kOutsideContent = "outside the device";

struct Fixture {
    QTemporaryDir outside;
    TempDevice device;
    QString rootPath;  // canonical, as the kernel names what is opened

    Fixture()
    {
        TempDevice& d = device;
        const QByteArray outsidePath = QFile::encodeName(outside.path());
        const bool made = outside.isValid() && d.IsValid() && QDir().mkpath(outside.path() + "/secret")
                          && d.MakeFolder("Windows/Fonts") && d.MakeFile("Windows/Readme.TXT", "inside")
                          && d.MakeFolder("Twin") && d.MakeFolder("twin") && d.MakeFile("Twin/a.txt", "upper")
                          && d.MakeFile("twin/a.txt", "lower") && d.MakeFile("Case.txt", "one")
                          && d.MakeFile("CASE.TXT", "two") && d.MakeLink("Windows/FontsLink", "Fonts")
                          && d.MakeLink("Windows/UpLink", "../Windows") && d.MakeLink("Windows/Escape", "../..")
                          && d.MakeLink("Outside", outsidePath) && d.MakeLink("OutFile", outsidePath + "/secret/file.txt")
                          && d.MakeLink("Windows/Dangling", "nowhere") && d.MakeLink("Windows/Loop", "Loop")
                          && d.MakeFifo("Windows/pipe") && d.MakeLink("PipeLink", "Windows/pipe");
        QFile secret(outside.path() + "/secret/file.txt");
        FUZZ_CHECK(made && secret.open(QIODevice::WriteOnly) && secret.write(kOutsideContent) > 0);
        rootPath = QFileInfo(d.HostRoot()).canonicalFilePath();
    }

    bool Beneath(const QString& hostPath) const
    {
        return hostPath == rootPath || hostPath.startsWith(rootPath + u'/');
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void CheckHostPath(const Fixture& f, const QString& path)
{
    const std::optional<QString> host = f.device.OpenedHostPath(path);
    if (!host)
        return;
    FUZZ_CHECK(f.Beneath(*host));
}

void CheckReading(Fixture& f, const QString& path)
{
    auto file = f.device.Fs().OpenForReading(path);
    if (!file)
        return;
    // What opened is a regular file of the device: never the FIFO, never the outside file.
    const std::optional<QString> host = f.device.OpenedHostPath(path);
    FUZZ_CHECK(host && f.Beneath(*host));
    struct stat status;
    FUZZ_CHECK(::stat(QFile::encodeName(*host).constData(), &status) == 0 && S_ISREG(status.st_mode));
    const auto content = file.value()->ReadToEnd();
    FUZZ_CHECK(content && content.value() != kOutsideContent);
}

void CheckAttributes(Fixture& f, const QString& path)
{
    const auto attributes = f.device.Fs().GetAttributes(path);
    if (!attributes || !attributes.value().isFolder)
        return;
    const std::optional<QString> host = f.device.OpenedHostPath(path);
    FUZZ_CHECK(host && f.Beneath(*host) && QFileInfo(*host).isDir());
}

void CheckSearch(Fixture& f, const QString& pattern)
{
    auto search = f.device.Fs().FindFirst(pattern, SearchHint::Any);
    if (!search)
        return;
    const NamePattern matcher(pattern.mid(pattern.lastIndexOf(u'\\') + 1));
    const QString folder = pattern.left(pattern.lastIndexOf(u'\\') + 1);
    int seen = 0;
    do {
        const FindEntry& entry = search.value()->Current();
        FUZZ_CHECK(DeviceNames::IsValidName(entry.name) && matcher.Matches(entry.name));
        FUZZ_CHECK(++seen < 64);  // the fixture's folders hold far fewer
        CheckHostPath(f, folder + entry.name);
    } while (search.value()->Next());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fixture& fixture = TheFixture();
    const QString path = FuzzText(data, size);
    CheckHostPath(fixture, path);
    CheckAttributes(fixture, path);
    CheckReading(fixture, path);
    CheckSearch(fixture, path);
    (void)fixture.device.Fs().ReadShortcutTarget(path);
    return 0;
}
