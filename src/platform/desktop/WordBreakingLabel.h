// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text that wraps at blanks and, where a word is wider than a line, inside the
// word, between the characters as a person sees them. It asks for the room its lines take at
// any width, so a layout can give it all of them; QLabel wraps at blanks only and lets a long
// word run out of sight. Its text stays the text, for a screen reader too.
class WordBreakingLabel : public QLabel {
public:
    explicit WordBreakingLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text laid out in lines at most lineWidth wide (none when negative); returns its size.
    QSizeF LayOut(QTextLayout& layout, qreal lineWidth) const;
    QSize Margins() const;
};
