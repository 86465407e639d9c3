// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ShownText.h"

#include <QLabel>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

QString VisibleCharacters(const QString& text)
{
    QString visible;
    for (const QChar c : text) {
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            visible.append(c);
    }
    return visible;
}

QString LinesOutside(const QLabel& label)
{
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    QString text = label.text();
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    QStringList problems;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        height += line.height();
        if (line.naturalTextWidth() > room.width())
            problems << QStringLiteral("line \"%1\" is %2 px wide in %3")
                            .arg(text.mid(line.textStart(), line.textLength()))
                            .arg(line.naturalTextWidth())
                            .arg(room.width());
    }
    layout.endLayout();
    if (height > room.height())
        problems << QStringLiteral("%1 px of lines in %2 px").arg(height).arg(room.height());
    return problems.join(QStringLiteral("; "));
}
