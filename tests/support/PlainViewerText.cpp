// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainViewerText.h"

#include "platform/IFileSystem.h"

#include <QStringDecoder>

#include <memory>

QString PlainUtf16Text(const QByteArray& bytes)
{
    QString text;
    for (qsizetype i = 2; i < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const auto unit = static_cast<char16_t>(low | (high << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

QString PlainUtf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString PlainHexDump(const QByteArray& bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 8 == 0)
            text += QStringLiteral("0x") + QStringLiteral("%1 ").arg(i, 8, 16, QLatin1Char('0')).toUpper();
        text += QStringLiteral("%1 ").arg(static_cast<unsigned char>(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
        if ((i + 1) % 8 == 0)
            text += QStringLiteral("\r\n");
    }
    return text;
}

QString PlainViewerText(IFileSystem& fs, const QString& path)
{
    auto file = fs.OpenForReading(path);
    if (!file)
        return QString();
    const Expected<QByteArray> bytes = file.value()->ReadToEnd();
    if (!bytes)
        return QString();
    const QByteArray& data = bytes.value();
    if (data.startsWith("\xFF\xFE"))
        return PlainUtf16Text(data);
    if (data.contains('\0'))
        return PlainHexDump(data);
    return PlainUtf8Text(data);
}

QString JoinedText(const ViewerText& text)
{
    QString joined;
    for (const ShownLine& line : text.Lines(0, text.LineCount()))
        joined += line.text + LineEndText(line.end);
    return joined;
}
