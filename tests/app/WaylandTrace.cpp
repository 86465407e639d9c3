// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaylandTrace.h"

#include <QPoint>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <utility>

void WaylandTrace::Add(const QByteArray& text)
{
    m_partial += text;
    qsizetype start = 0;
    for (qsizetype end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n', start)) {
        AddLine(QString::fromUtf8(m_partial.mid(start, end - start)));
        start = end + 1;
    }
    m_partial.remove(0, start);
}

const WaylandTrace::Shown* WaylandTrace::LastToplevel(const QString& title) const
{
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(), [&](const Entry& entry) {
        return !entry.shown.popup && entry.shown.title == title;
    });
    return found == m_entries.rend() ? nullptr : &found->shown;
}

const WaylandTrace::Shown* WaylandTrace::LastPopup() const
{
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [](const Entry& entry) { return entry.shown.popup; });
    return found == m_entries.rend() ? nullptr : &found->shown;
}

int WaylandTrace::PopupCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const Entry& entry) { return entry.shown.popup; }));
}

WaylandTrace::Entry* WaylandTrace::Newest(QString Entry::*key, const QString& value)
{
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(), [&](const Entry& entry) {
        return entry.*key == value && !entry.shown.gone;
    });
    return found == m_entries.rend() ? nullptr : &*found;
}

void WaylandTrace::AddLine(const QString& line)
{
    static const QRegularExpression xdgSurface(
        QStringLiteral("-> xdg_wm_base@\\d+\\.get_xdg_surface\\(new id (xdg_surface@\\d+), (wl_surface@\\d+)\\)"));
    static const QRegularExpression role(QStringLiteral(
        "-> (xdg_surface@\\d+)\\.get_(toplevel|popup)\\(new id (xdg_\\w+@\\d+)(?:, xdg_surface@\\d+, (xdg_positioner@\\d+))?"));
    static const QRegularExpression positionerSize(
        QStringLiteral("-> (xdg_positioner@\\d+)\\.set_size\\((\\d+), (\\d+)\\)"));
    static const QRegularExpression title(QStringLiteral("-> (xdg_toplevel@\\d+)\\.set_title\\(\"(.*)\"\\)"));
    static const QRegularExpression parent(
        QStringLiteral("-> (xdg_toplevel@\\d+)\\.set_parent\\((xdg_toplevel@\\d+|nil)\\)"));
    static const QRegularExpression geometry(
        QStringLiteral("-> (xdg_surface@\\d+)\\.set_window_geometry\\((-?\\d+), (-?\\d+), (\\d+), (\\d+)\\)"));
    static const QRegularExpression offered(QStringLiteral("\\] (xdg_toplevel@\\d+)\\.configure\\((\\d+), (\\d+),"));
    static const QRegularExpression acknowledged(QStringLiteral("-> (xdg_surface@\\d+)\\.ack_configure\\("));
    static const QRegularExpression destroyed(QStringLiteral("-> (xdg_(?:toplevel|popup)@\\d+)\\.destroy\\(\\)"));
    static const QRegularExpression keyboardEnter(QStringLiteral("\\] wl_keyboard@\\d+\\.enter\\(\\d+, (wl_surface@\\d+),"));
    static const QRegularExpression keyboardLeave(QStringLiteral("\\] wl_keyboard@\\d+\\.leave\\("));
    static const QRegularExpression enter(
        QStringLiteral("\\] wl_pointer@\\d+\\.enter\\(\\d+, (wl_surface@\\d+), ([-\\d.]+), ([-\\d.]+)\\)"));
    static const QRegularExpression motion(QStringLiteral("\\] wl_pointer@\\d+\\.motion\\(\\d+, ([-\\d.]+), ([-\\d.]+)\\)"));
    static const QRegularExpression leave(QStringLiteral("\\] wl_pointer@\\d+\\.leave\\("));

    QRegularExpressionMatch match;
    if ((match = xdgSurface.match(line)).hasMatch()) {
        m_xdgSurfaces.append({match.captured(1), match.captured(2)});
    } else if ((match = role.match(line)).hasMatch()) {
        Entry entry{match.captured(1), match.captured(3), {}};
        entry.shown.popup = match.captured(2) == QLatin1String("popup");
        const auto surface = std::find_if(m_xdgSurfaces.rbegin(), m_xdgSurfaces.rend(),
                                          [&](const auto& pair) { return pair.first == entry.xdgSurface; });
        if (surface != m_xdgSurfaces.rend())
            entry.shown.surface = surface->second;
        const auto size = std::find_if(m_positionerSizes.rbegin(), m_positionerSizes.rend(),
                                       [&](const auto& pair) { return pair.first == match.captured(4); });
        if (entry.shown.popup && size != m_positionerSizes.rend())
            entry.shown.geometry = QRect(QPoint(), size->second);
        m_entries.append(entry);
    } else if ((match = positionerSize.match(line)).hasMatch()) {
        m_positionerSizes.append({match.captured(1), QSize(match.captured(2).toInt(), match.captured(3).toInt())});
    } else if ((match = title.match(line)).hasMatch()) {
        if (Entry* entry = Newest(&Entry::role, match.captured(1)))
            entry->shown.title = match.captured(2);
    } else if ((match = parent.match(line)).hasMatch()) {
        if (Entry* entry = Newest(&Entry::role, match.captured(1))) {
            const Entry* owner = Newest(&Entry::role, match.captured(2));
            entry->shown.parentTitle = owner ? owner->shown.title : QString();
        }
    } else if ((match = geometry.match(line)).hasMatch()) {
        if (Entry* entry = Newest(&Entry::xdgSurface, match.captured(1)))
            entry->shown.geometry = QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                                          match.captured(4).toInt(), match.captured(5).toInt());
    } else if ((match = offered.match(line)).hasMatch()) {
        if (Entry* entry = Newest(&Entry::role, match.captured(1)))
            entry->shown.offered = QSize(match.captured(2).toInt(), match.captured(3).toInt());
    } else if ((match = acknowledged.match(line)).hasMatch()) {
        if (Entry* entry = Newest(&Entry::xdgSurface, match.captured(1)))
            entry->shown.mapped = true;
    } else if ((match = destroyed.match(line)).hasMatch()) {
        if (Entry* entry = Newest(&Entry::role, match.captured(1)))
            entry->shown.gone = true;
    } else if ((match = keyboardEnter.match(line)).hasMatch()) {
        m_keyboardSurface = match.captured(1);
    } else if (keyboardLeave.match(line).hasMatch()) {
        m_keyboardSurface.clear();
    } else if ((match = enter.match(line)).hasMatch()) {
        m_pointerSurface = match.captured(1);
        m_pointerPosition = QPointF(match.captured(2).toDouble(), match.captured(3).toDouble());
        ++m_pointerEvents;
    } else if ((match = motion.match(line)).hasMatch()) {
        m_pointerPosition = QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
        ++m_pointerEvents;
    } else if (leave.match(line).hasMatch()) {
        m_pointerSurface.clear();
    }
}
