// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// A choice-only drop-down list whose open list keeps the template's height, with a scroll
// bar for the lines that do not fit, and stays inside the window: below the box where there
// is room, above it otherwise.
class DropDownList : public QComboBox {
    Q_OBJECT

public:
    explicit DropDownList(QWidget* parent = nullptr);

    // The template's height of box and open list together, in pixels.
    void SetDroppedHeight(int pixels) { m_droppedHeight = pixels; }

    void showPopup() override;

private:
    int m_droppedHeight = 0;
};
