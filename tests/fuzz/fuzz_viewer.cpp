// SPDX-License-Identifier: GPL-3.0-or-later
// The Quick View loaders and views on arbitrary file bytes, against the plain way of building
// the whole text as one string; then the file shrinks under the open view, which must still
// answer without a crash. The first two bytes choose the window of lines read and how much
// of the file is left (the first also how short lines are cut); the rest is the file.
#include "FuzzCheck.h"

#include "support/FakeMessageBox.h"
#include "support/FakeWaitCursor.h"
#include "support/PlainViewerText.h"
#include "support/TempDevice.h"
#include "viewer/QuickView.h"
#include "viewer/ViewerText.h"

#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

const QString kDevicePath = QStringLiteral("\\file.bin");

struct Fixture {
    TempDevice device;
    FakeMessageBox messageBox;
    FakeWaitCursor waitCursor;
    Fixture() { FUZZ_CHECK(device.IsValid()); }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

bool SameLines(const QList<ShownLine>& a, const QList<ShownLine>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].end != b[i].end)
            return false;
    return true;
}

void CheckView(Fixture& f, const Expected<ViewerText>& view, const QString& plain, bool compare, qint64 first,
               qint64 count, qint64 shrunk)
{
    if (!view)
        return;
    const ViewerText& text = view.value();
    const qint64 lines = text.LineCount();
    FUZZ_CHECK(lines >= 0);
    const QList<ShownLine> all = text.Lines(0, lines);
    if (compare) {
        FUZZ_CHECK(JoinedText(text) == plain);
        FUZZ_CHECK(text.IsEmpty() == plain.isEmpty());
    }
    if (lines > 0) {
        FUZZ_CHECK(text.SizeBound(0, lines - 1) >= JoinedText(text).size());
        const qint64 from = first % lines;
        FUZZ_CHECK(SameLines(text.Lines(from, count), all.mid(from, count)));
        // Lines cut after a few units keep a start of the whole text and know its length.
        const QList<ShownLine> cut = text.Lines(from, count, count % 9 + 1);
        FUZZ_CHECK(cut.size() == std::min(count, lines - from));
        for (qsizetype i = 0; i < cut.size(); ++i) {
            const ShownLine& whole = all[from + i];
            FUZZ_CHECK(whole.text.startsWith(cut[i].text) && cut[i].end == whole.end);
            FUZZ_CHECK(cut[i].cut == (cut[i].text.size() < whole.text.size()));
            FUZZ_CHECK(text.LineLength(from + i) == whole.text.size());
        }
    }
    // The file shrinks while it is shown.
    FUZZ_CHECK(::truncate(QFile::encodeName(f.device.HostPath("file.bin")).constData(), shrunk) == 0);
    const QList<ShownLine> after = text.Lines(0, lines + 1);
    FUZZ_CHECK(after.size() <= lines);
    (void)text.Lines(first, count, count);
    (void)text.LineLength(first % (lines + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    Fixture& f = TheFixture();
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const qint64 first = data[0];
    const qint64 count = data[0] % 17 + 1;
    const qint64 shrunk = bytes.size() * data[1] / 255;

    const auto write = [&] {
        QFile file(f.device.HostPath("file.bin"));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    };
    write();
    CheckView(f, ViewerText::LoadUtf8TextOrHexDump(f.device.Fs(), kDevicePath),
              bytes.contains('\0') ? PlainHexDump(bytes) : PlainUtf8Text(bytes), true, first, count, shrunk);
    write();
    CheckView(f, ViewerText::LoadUtf16Text(f.device.Fs(), kDevicePath), PlainUtf16Text(bytes),
              bytes.startsWith("\xFF\xFE"), first, count, shrunk);

    // The way the window loads a file: which view, or nothing, and never a crash.
    write();
    const auto shown = LoadQuickView(f.device.Fs(), f.messageBox, f.waitCursor, kDevicePath);
    if (shown)
        FUZZ_CHECK(JoinedText(*shown) == PlainViewerText(f.device.Fs(), kDevicePath));
    f.messageBox.shown.clear();
    return 0;
}
