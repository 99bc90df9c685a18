#pragma once
// Failures travel by value: a message that names the file, record or field, and a kind
// that lets a window pick the right message box.
#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace voxa {

enum class ErrorKind {
  Other,             // anything not listed below
  NotFound,          // missing folder or file, bad path, device not ready
  PermissionDenied,  // write-protected medium, no access
  BadData,           // a file is there but its content is damaged or malformed
};

struct Error {
  ErrorKind kind = ErrorKind::Other;
  QString message;
  int code = 0;  // errno or another number worth showing; 0 when none
};

inline Error MakeError(QString message, ErrorKind kind = ErrorKind::Other, int code = 0) {
  return Error{kind, std::move(message), code};
}

// Maps errno to the kinds the data-folder selection distinguishes.
ErrorKind ErrorKindFromErrno(int err);
// "<what> '<path>': <strerror>" with the kind and code of errno.
Error ErrnoError(const QString& what, const QString& path, int err);

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// Success or an Error, for operations with no value to return.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}
  static Status Ok() { return {}; }
  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace voxa
