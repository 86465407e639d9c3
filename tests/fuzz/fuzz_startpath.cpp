// SPDX-License-Identifier: GPL-3.0-or-later
// The platform options and the start-path rule on arbitrary command lines (arguments split at
// NUL bytes, as the kernel hands them over). The rule is checked against a plain reference
// that follows its steps one by one.
#include "FuzzCheck.h"

#include "app/PlatformOptions.h"
#include "app/QtOwnOptions.h"
#include "app/StartPath.h"

#include <QByteArrayList>
#include <QChar>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace {

// The rule's steps, done separately on purpose.
std::optional<QString> ReferenceStartPath(const QString& argumentText)
{
    if (argumentText.isEmpty())
        return std::nullopt;
    QString lower;
    for (QChar c : argumentText) {
        const char32_t folded = QChar::toLower(char32_t(c.unicode()));
        lower.append(folded > 0xFFFF ? c : QChar(char16_t(folded)));
    }
    const QString sw = QStringLiteral("-p ");
    if (lower.left(3) != sw)
        return std::nullopt;
    QString removed;
    for (qsizetype i = 0; i < lower.size();) {
        if (lower.mid(i, 3) == sw) {
            i += 3;
        } else {
            removed.append(lower[i]);
            ++i;
        }
    }
    if (removed.isEmpty() || removed[0] != u'"' || removed.lastIndexOf(u'"') != removed.size() - 1)
        return std::nullopt;
    if (removed.size() < 2)
        return std::nullopt;
    const QString path = removed.mid(1, removed.size() - 2);
    if (path.contains(u'"') || !path.contains(u'\\') || path.lastIndexOf(u'\\') != path.size() - 1)
        return std::nullopt;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayList arguments = size == 0 ? QByteArrayList() : bytes.split('\0');

    for (const QtOptions qtOptions : {QtOptions::StillOnTheLine, QtOptions::TakenOff}) {
        const Expected<PlatformOptions> options = ParsePlatformOptions(arguments, qtOptions);
        if (!options)
            continue;
        const PlatformOptions& o = options.value();
        FUZZ_CHECK(o.screenSize.width >= 1 && o.screenSize.height >= 1);
        FUZZ_CHECK(o.screenSize.width <= 16384 && o.screenSize.height <= 16384);
        // The root is kept as the bytes given, whatever they are.
        QByteArray lastRoot;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QByteArray& argument = arguments.at(i);
            // Qt's own options and their values, while still there, are Qt's to judge.
            if (qtOptions == QtOptions::StillOnTheLine && QtOwnOptionLength(argument) > 0) {
                i += QtOwnOptionLength(argument) - 1;
                continue;
            }
            if (argument.startsWith("--device-root="))
                lastRoot = argument.mid(14);
            // An option nobody knows never gets through.
            const bool known = argument == "--help" || argument == "--version"
                               || argument.startsWith("--device-root=") || argument.startsWith("--screen=");
            FUZZ_CHECK(!argument.startsWith("--") || known);
        }
        FUZZ_CHECK(o.deviceRoot == lastRoot);
        FUZZ_CHECK(ReadStartPath(o.argumentText) == ReferenceStartPath(o.argumentText));
    }

    const QString text = QString::fromUtf8(bytes);
    FUZZ_CHECK(ReadStartPath(text) == ReferenceStartPath(text));
    return 0;
}
