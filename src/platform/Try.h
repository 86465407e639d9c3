// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <utility>

template <typename T>
T TakeTriedValue(Expected<T>&& result)
{
    return std::move(result).value();
}

inline void TakeTriedValue(Expected<void>&&) {}

// The value of a fallible expression; on failure the calling function returns its error.
// A statement expression (GCC and Clang), so that the return leaves the caller.
#define TRY(expression)                          \
    ({                                           \
        auto _tried = (expression);              \
        if (!_tried)                             \
            return _tried.error();               \
        TakeTriedValue(std::move(_tried));       \
    })
