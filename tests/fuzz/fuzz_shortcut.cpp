// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcut reader and the shell's following of shortcuts, on arbitrary shortcut bytes
// reached through a chain of two shortcuts and able to point back into it or into a loop.
// A target text read back is the one written; the shell answers every request once and
// never hangs. The shell's opener is empty, so no program is ever started.
#include "FuzzCheck.h"

#include "platform/shell/LinuxShell.h"
#include "support/FakeMessageBox.h"
#include "support/TempDevice.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

struct Fixture {
    TempDevice device;
    FakeMessageBox messageBox;
    LinuxShell shell{device.Root(), device.Fs(), messageBox, QString()};

    Fixture()
    {
        TempDevice& d = device;
        const bool made = d.IsValid() && d.MakeFolder("Windows") && d.MakeFile("Windows/Readme.TXT", "text")
                          && d.MakeFile("chain1.lnk", "11#\\chain2.lnk") && d.MakeFile("chain2.lnk", "9#\\fuzz.lnk")
                          && d.MakeFile("loop.lnk", "9#\\loop.lnk") && d.MakeFifo("Windows/pipe")
                          && d.MakeLink("Outside", "..") && d.MakeFile("fuzz.lnk");
        FUZZ_CHECK(made);
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void CheckRoundTrip(LinuxFileSystem& fs, const QString& target)
{
    const QString shortcut = QStringLiteral("\\roundtrip.lnk");
    FUZZ_CHECK(fs.CreateShortcut(shortcut, target, IfExists::Fail));
    const Expected<QString> read = fs.ReadShortcutTarget(shortcut);
    FUZZ_CHECK(read && read.value() == target);
    FUZZ_CHECK(fs.DeleteFile(shortcut, std::nullopt));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fixture& f = TheFixture();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile file(f.device.HostPath("fuzz.lnk"));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();

    const Expected<QString> target = f.device.Fs().ReadShortcutTarget(QStringLiteral("\\fuzz.lnk"));
    if (target)
        CheckRoundTrip(f.device.Fs(), target.value());
    CheckRoundTrip(f.device.Fs(), QString::fromUtf8(bytes));

    f.messageBox.shown.clear();
    (void)f.shell.Execute(ShellRequest{QStringLiteral("\\chain1.lnk"), QString()});
    FUZZ_CHECK(f.messageBox.shown.size() <= 1);
    return 0;
}
