// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtOwnOptions.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// What Qt 6 (Gui, Widgets and the X11 platform) takes off argv; measured on Qt 6.4. The X11
// ones stay on the command line on other platforms, where Korvel then judges them itself.
constexpr std::array<QByteArrayView, 17> kWithValue = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",        "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "style",         "stylesheet",
    "qmljsdebugger",
    // X11's
    "display",      "geometry",           "title",         "icon",          "name",
    "visual",
};
constexpr std::array<QByteArrayView, 7> kFlags = {
    "reverse", "testability", "widgetcount", "qdebug", "qdevel",
    // X11's
    "nograb",  "dograb",
};
// These also take their value after "=", in the same argument.
constexpr std::array<QByteArrayView, 3> kWithJoinedValue = {"style", "stylesheet", "qmljsdebugger"};

template <std::size_t N>
bool IsOneOf(QByteArrayView name, const std::array<QByteArrayView, N>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

int QtOwnOptionLength(QByteArrayView argument)
{
    if (!argument.startsWith('-'))
        return 0;
    QByteArrayView name = argument.sliced(1);
    if (name.startsWith('-'))
        name = name.sliced(1);
    if (IsOneOf(name, kWithValue))
        return 2;
    if (IsOneOf(name, kFlags))
        return 1;
    const qsizetype equals = name.indexOf('=');
    if (equals > 0 && IsOneOf(name.first(equals), kWithJoinedValue))
        return 1;
    return 0;
}
