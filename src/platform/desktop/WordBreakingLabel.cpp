// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/WordBreakingLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

// Wider than any line the label could be given: the text laid out without wrapping.
constexpr qreal kUnbounded = 1e6;

}  // namespace

WordBreakingLabel::WordBreakingLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

QSizeF WordBreakingLabel::LayOut(QTextLayout& layout, qreal lineWidth) const
{
    QString text = this->text();
    // QTextLayout takes a line feed for an ordinary character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(font());
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal width = lineWidth < 0 ? kUnbounded : lineWidth;
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, height};
}

QSize WordBreakingLabel::Margins() const
{
    const QMargins contents = contentsMargins();
    return {contents.left() + contents.right() + 2 * margin(), contents.top() + contents.bottom() + 2 * margin()};
}

QSize WordBreakingLabel::sizeHint() const
{
    QTextLayout layout;
    const QSizeF text = LayOut(layout, -1);
    return QSize(int(std::ceil(text.width())), int(std::ceil(text.height()))) + Margins();
}

QSize WordBreakingLabel::minimumSizeHint() const
{
    // At no width each line holds one character: the widest of them.
    QTextLayout layout;
    const qreal widest = LayOut(layout, 0).width();
    return QSize(int(std::ceil(widest)), fontMetrics().height()) + Margins();
}

int WordBreakingLabel::heightForWidth(int width) const
{
    QTextLayout layout;
    return int(std::ceil(LayOut(layout, qMax(0, width - Margins().width())).height())) + Margins().height();
}

void WordBreakingLabel::paintEvent(QPaintEvent*)
{
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextLayout layout;
    const QSizeF text = LayOut(layout, room.width());
    qreal top = room.top();
    if (alignment() & Qt::AlignVCenter)
        top += qMax(0.0, (room.height() - text.height()) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += qMax(0.0, room.height() - text.height());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(room.left(), top));
}
