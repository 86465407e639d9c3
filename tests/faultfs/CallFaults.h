// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

// The kinds of call that can be made to fail, as the control file names them.
enum class CallKind { Open, Read, Write, Fsync, Rename, Link, Unlink, Mkdir, Rmdir, Readdir };
constexpr int kCallKinds = 10;
constexpr std::array<const char*, kCallKinds> kCallKindNames = {
    "open", "read", "write", "fsync", "rename", "link", "unlink", "mkdir", "rmdir", "readdir"};

// The one call of each kind that is to fail, counted from when it was asked for, and how many
// have failed so far.
class CallFaults {
public:
    bool Arm(const std::string& kind, int n, int error)
    {
        for (int k = 0; k < kCallKinds; ++k) {
            if (kind == kCallKindNames[k] && n > 0 && error > 0) {
                m_armed[k] = {n, error};
                return true;
            }
        }
        return false;
    }
    void Clear() { m_armed = {}; }
    // The error the call must fail with, or 0 to carry it out.
    int Next(CallKind kind)
    {
        Armed& armed = m_armed[static_cast<int>(kind)];
        if (armed.remaining == 0 || --armed.remaining > 0)
            return 0;
        ++m_fired;
        return armed.error;
    }
    int Fired() const { return m_fired; }

private:
    struct Armed {
        int remaining = 0;
        int error = 0;
    };
    std::array<Armed, kCallKinds> m_armed{};
    int m_fired = 0;
};
