// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/SizeText.h"

#include "listing/RowBuffers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace {
constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * 1024;
// The byte texts come first among the small ones, from 0 to 1024 Bytes, then the kilobytes'
// by their tenths.
constexpr size_t kByteTexts = kKilobyte + 1;

// The length rounded to single precision and scaled by an exact power of two, as the
// device's size column always showed it.
double ScaledLength(qint64 length, float scale)
{
    const float scaled = static_cast<float>(length) * scale;
    return static_cast<double>(scaled);
}

// A number and a unit as the size column spells them; std::to_chars writes the same digits
// whatever the process locale is. Only the decimal point is the user's.
class SizeSpelling {
public:
    SizeSpelling& Number(qint64 value)
    {
        m_end = std::to_chars(m_end, m_text + sizeof m_text, value).ptr;
        return *this;
    }
    SizeSpelling& Text(std::string_view text)
    {
        m_end = std::copy(text.begin(), text.end(), m_end);
        return *this;
    }
    QString ToString() const { return QString::fromLatin1(m_text, m_end - m_text); }

private:
    char m_text[40];
    char* m_end = m_text;
};

enum class Unit { Bytes, Kilobytes, Megabytes };

// What the size column shows of a length that is not negative: the unit, and the bytes or
// the tenths of the unit.
struct Spelled {
    Unit unit;
    qint64 value;
};

// The value rounded to tenths, an exact half away from zero, which is what "%0.1lf" makes
// of it. The product and its tenths are exact in double precision (a float's 24 bits times
// ten), so the rounding sees the true value.
qint64 Tenths(double scaled)
{
    return static_cast<qint64>(std::floor(scaled * 10.0 + 0.5));
}

Spelled Spell(qint64 length)
{
    if (length > kMegabyte)
        return {Unit::Megabytes, Tenths(ScaledLength(length, 1.0f / 1048576.0f))};
    if (length > kKilobyte)
        return {Unit::Kilobytes, Tenths(ScaledLength(length, 1.0f / 1024.0f))};
    return {Unit::Bytes, length};
}

QString ToText(Spelled spelled, const QString& decimalPoint)
{
    if (spelled.unit == Unit::Bytes)
        return SizeSpelling().Number(spelled.value).Text(" Bytes").ToString();
    const std::string_view unit = spelled.unit == Unit::Kilobytes ? " KB" : " MB";
    return SizeSpelling().Number(spelled.value / 10).ToString() + decimalPoint +
           SizeSpelling().Number(spelled.value % 10).Text(unit).ToString();
}

}  // namespace

SizeTextCache::SizeTextCache() : m_decimalPoint(QLocale().decimalPoint()) {}

QString SizeTextCache::Text(qint64 length)
{
    if (length < 0)
        return kReadOnlyMarker;
    const Spelled spelled = Spell(length);
    if (spelled.unit != Unit::Megabytes) {
        const size_t index = static_cast<size_t>(spelled.value) + (spelled.unit == Unit::Bytes ? 0 : kByteTexts);
        if (index >= m_small.size())
            m_small.resize(index + 1);
        QString& text = m_small[index];
        if (text.isNull())
            text = ToText(spelled, m_decimalPoint);
        return text;
    }
    auto known = m_megabytes.constFind(spelled.value);
    if (known != m_megabytes.constEnd())
        return *known;
    return *m_megabytes.insert(spelled.value, ToText(spelled, m_decimalPoint));
}

QString SizeText(qint64 length)
{
    return SizeTextCache().Text(length);
}
