// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QMetaType>
#include <QtGlobal>

#include <cstring>

// The names of the error kinds, for test output.
inline const char* ErrorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::NotFound: return "NotFound";
    case ErrorKind::AlreadyExists: return "AlreadyExists";
    case ErrorKind::ReadOnly: return "ReadOnly";
    case ErrorKind::BadName: return "BadName";
    case ErrorKind::Ambiguous: return "Ambiguous";
    case ErrorKind::SameFile: return "SameFile";
    case ErrorKind::Changed: return "Changed";
    case ErrorKind::Kept: return "Kept";
    case ErrorKind::NotEmpty: return "NotEmpty";
    case ErrorKind::NotAFile: return "NotAFile";
    case ErrorKind::NotAFolder: return "NotAFolder";
    case ErrorKind::NoSpace: return "NoSpace";
    case ErrorKind::Unsupported: return "Unsupported";
    case ErrorKind::Cancelled: return "Cancelled";
    case ErrorKind::NotOnMedium: return "NotOnMedium";
    case ErrorKind::Io: return "Io";
    }
    return "?";
}

// Found by QCOMPARE through argument-dependent lookup.
inline char* toString(const ErrorKind& kind)
{
    return qstrdup(ErrorKindName(kind));
}

Q_DECLARE_METATYPE(ErrorKind)
