// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The on-screen keyboard that a phone shell offers as a service of its own on the session bus
// (sm.puri.OSK0, squeekboard's), for a toolkit that cannot ask for it through the compositor:
// Qt 6.4 has no text-input v3, which is how squeekboard is asked otherwise. UI thread only.
namespace ShellKeyboard {

// Whether a keyboard service is on the session bus now; false without a session bus.
bool IsThere();

// Asks the service to show or hide its keyboard, without waiting for it.
void SetVisible(bool visible);

}  // namespace ShellKeyboard
