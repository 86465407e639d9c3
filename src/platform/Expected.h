// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <utility>
#include <variant>

// Why a platform operation failed, in terms a caller can act on.
enum class ErrorKind {
    NotFound,       // no such entry (or a parent is missing)
    AlreadyExists,  // the name is taken, in any letter case
    ReadOnly,       // the entry's read-only attribute refuses the change
    BadName,        // a name or path the device cannot hold or that leaves the device
    Ambiguous,      // two host entries differ only in case and the path names neither exactly
    SameFile,       // source and destination are one file
    Changed,        // the name no longer names the file it named before
    Kept,           // as Changed, and what was found under the name is kept beside it (the message says where)
    NotEmpty,       // a folder still holds entries
    NotAFile,       // a folder, link or special file where a regular file was needed
    NotAFolder,     // a file where a folder was needed
    NoSpace,        // the medium is full
    Unsupported,    // the host cannot do this here
    Cancelled,      // the person stopped it
    NotOnMedium,    // done, but the medium did not confirm that it keeps the change
    Io,             // any other failure of the host
};

// A failure a person can read: what went wrong and, for callers, its kind.
struct Error {
    ErrorKind kind = ErrorKind::Io;
    QString message;
};

// The value of a fallible operation, or the reason it failed.
template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : m_state(std::move(value)) {}
    Expected(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// The outcome of a fallible operation that has no value: success or the reason it failed.
template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Error error) : m_error(std::move(error)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return m_error; }

private:
    Error m_error;
    bool m_failed = false;
};

using Status = Expected<void>;
