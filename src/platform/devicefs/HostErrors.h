// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QString>

#include <cerrno>

// An Error for a failed host call: its kind from errno, its message naming what was tried.
Error HostError(int errnoValue, const QString& what);

Error MakeError(ErrorKind kind, const QString& message);

// A folder where a file was needed; shownName as the device spells it.
Error IsAFolder(const QString& shownName);

// An entry where a folder was needed; shownName as the device spells it.
Error IsNotAFolder(const QString& shownName);

// A folder, link or special file where a regular file was needed.
Error IsNotAFile(const QString& shownName);

// A file whose read-only attribute refuses the change.
Error IsReadOnly(const QString& shownName);

// A name that no longer names the file it named when the operation began.
Error NoLongerTheFile(const QString& shownName);

// The result of a host call that fails with -1 and errno; on failure the calling function
// returns HostError(errno, what). errno is read before what is built, which may change it.
#define TRY_HOST(call, what)                        \
    ({                                              \
        const auto _hostResult = (call);            \
        if (_hostResult == -1) {                    \
            const int _hostErrno = errno;           \
            return HostError(_hostErrno, (what));   \
        }                                           \
        _hostResult;                                \
    })
