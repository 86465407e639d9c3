// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/DeviceNames.h"

#include "platform/NameRules.h"

#include <QStringDecoder>

#include <array>
#include <string_view>

namespace DeviceNames {

namespace {

// Qt's UTF-8 decoders drop a byte order mark at the start unless told to keep it, and a name
// that starts with U+FEFF would become its twin without it.
QStringDecoder Decoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
}

// Every name a listing reads is checked byte by byte: one look-up a byte, not a search of
// the list.
constexpr std::array<bool, 0x80> kRefusedAscii = [] {
    std::array<bool, 0x80> refused{};
    for (char16_t unit = 0; unit < 0x20; ++unit)
        refused[unit] = true;
    for (const char16_t unit : kRefusedNameCharacters)
        refused[unit] = true;
    return refused;
}();

}  // namespace

bool IsRefusedCharacter(char16_t unit)
{
    return unit < 0x80 ? kRefusedAscii[unit] : kRefusedNameCharacters.find(unit) != std::u16string_view::npos;
}

bool IsValidName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (IsRefusedCharacter(c.unicode()))
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 == name.size() || !name[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

bool FromHost(const char* bytes, qsizetype length, QString& name)
{
    bool ascii = true;
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            ascii = false;
            break;
        }
        if (IsRefusedCharacter(byte))
            return false;
    }
    if (ascii) {
        name = QString::fromLatin1(bytes, length);
        return name != u"." && name != u"..";
    }
    const QByteArrayView host(bytes, length);
    QStringDecoder decoder = Decoder();
    name = decoder.decode(host);
    // The round trip is the promise itself, whatever else the decoder lets through.
    return !decoder.hasError() && IsValidName(name) && ToHost(name) == host;
}

QByteArray ToHost(const QString& name)
{
    return name.toUtf8();
}

QString Shown(QByteArrayView host)
{
    return Decoder().decode(host);
}

}  // namespace DeviceNames
