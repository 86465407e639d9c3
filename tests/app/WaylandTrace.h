// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

// What a Wayland client asked of its compositor and was told, read from the log that
// libwayland writes when WAYLAND_DEBUG is set: the client's windows and menus (xdg toplevels
// and popups), which of them has the keyboard, and where the pointer is over them. Object ids
// are reused once destroyed, so the log is read in order and the newest holder of an id is the
// one meant.
class WaylandTrace {
public:
    struct Shown {
        bool popup = false;
        QString title;
        QString parentTitle;  // the title of the toplevel it was made the child of, "" for none
        QString surface;      // the wl_surface, "wl_surface@16"
        QRect geometry;       // the window's part of the surface; a popup's: its positioner's size
        QSize offered;        // the size the compositor last offered a toplevel; empty: its choice
        bool mapped = false;  // a configure of the compositor's has been acknowledged
        bool gone = false;
    };

    // Takes the log's next part; a line cut off at its end waits for the rest.
    void Add(const QByteArray& text);

    // The newest toplevel with this title; nullptr if there is none.
    const Shown* LastToplevel(const QString& title) const;
    // The newest popup (a menu); nullptr if there is none.
    const Shown* LastPopup() const;
    int PopupCount() const;

    // The surface that has the keyboard ("" for none): keys pressed while none has it are lost.
    QString KeyboardSurface() const { return m_keyboardSurface; }

    // The surface the pointer is over ("" for none) and where, in that surface's coordinates.
    QString PointerSurface() const { return m_pointerSurface; }
    QPointF PointerPosition() const { return m_pointerPosition; }
    // How many times the compositor has told where the pointer is.
    int PointerEvents() const { return m_pointerEvents; }

private:
    struct Entry {
        QString xdgSurface;
        QString role;  // "xdg_toplevel@19", "xdg_popup@39"
        Shown shown;
    };

    void AddLine(const QString& line);
    Entry* Newest(QString Entry::*key, const QString& value);

    QByteArray m_partial;
    QList<QPair<QString, QString>> m_xdgSurfaces;  // xdg_surface and its wl_surface
    QList<QPair<QString, QSize>> m_positionerSizes;  // xdg_positioner and the size it was given
    QList<Entry> m_entries;
    QString m_keyboardSurface;
    QString m_pointerSurface;
    QPointF m_pointerPosition;
    int m_pointerEvents = 0;
};
