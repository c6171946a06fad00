// Exceptions raised by evaluations under throwing_policy.
//
// raise_error builds the text "Error in function F: M", where every "%1%" in
// the function text F becomes the name of the evaluation type ("double",
// "long double") and every "%1%" in the message M the offending value written
// by prec_format (enough significant digits to read the value back exactly:
// 17 for double, 21 for long double, general notation, classic locale). The
// standard exception E built from that text is thrown by throw_exception,
// wrapped as
//
//   wrapexcept<E>
//     clone_impl<error_info_injector<E>>      (virtual base clone_base)
//       error_info_injector<E>                (bases E, then mirel::exception)
//
// so a handler can catch it as E or any standard base of E, as
// mirel::exception, or as clone_base (which copies or rethrows it without
// knowing E). E is std::domain_error, std::overflow_error or rounding_error.
//
// Building the text allocates; an allocation failure propagates as
// std::bad_alloc in place of E.
#ifndef MIREL_POLICIES_EXCEPTIONS_HPP
#define MIREL_POLICIES_EXCEPTIONS_HPP

#include <cstring>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace mirel {

// Optional error information carried by every exception the library throws.
// Nothing is attached by the library: no container, no source location.
class exception {
 public:
  const char* throw_function() const noexcept { return throw_function_; }
  const char* throw_file() const noexcept { return throw_file_; }
  int throw_line() const noexcept { return throw_line_; }
  bool has_error_info() const noexcept { return data_ != nullptr; }

 protected:
  exception() noexcept = default;
  exception(const exception&) = default;
  exception& operator=(const exception&) = default;
  virtual ~exception() noexcept = default;

 private:
  struct error_info_container;
  std::shared_ptr<error_info_container> data_;
  const char* throw_function_ = nullptr;
  const char* throw_file_ = nullptr;
  int throw_line_ = -1;
};

namespace exception_detail {

// Copies or rethrows the exception object without knowing its type.
class clone_base {
 public:
  // A heap copy of the object, owned by the caller.
  virtual const clone_base* clone() const = 0;
  [[noreturn]] virtual void rethrow() const = 0;
  virtual ~clone_base() noexcept = default;

 protected:
  clone_base() noexcept = default;
  clone_base(const clone_base&) = default;
  clone_base& operator=(const clone_base&) = default;
};

template <class E>
struct error_info_injector : public E, public mirel::exception {
  explicit error_info_injector(const E& e) : E(e) {}
};

template <class T>
class clone_impl : public T, public virtual clone_base {
 public:
  explicit clone_impl(const T& t) : T(t) {}

  const clone_base* clone() const override { return new clone_impl(*this); }
  [[noreturn]] void rethrow() const override { throw *this; }
};

}  // namespace exception_detail

template <class E>
class wrapexcept : public exception_detail::clone_impl<exception_detail::error_info_injector<E>> {
  using injector = exception_detail::error_info_injector<E>;

 public:
  explicit wrapexcept(const E& e) : exception_detail::clone_impl<injector>(injector(e)) {}
};

template <class E>
[[noreturn]] inline void throw_exception(const E& e) {
  throw wrapexcept<E>(e);
}

namespace math {

// A floating value that cannot be converted to the requested integer type.
class rounding_error : public std::runtime_error {
 public:
  explicit rounding_error(const std::string& what) : std::runtime_error(what) {}
};

namespace policies::detail {

template <class T>
inline constexpr const char* type_name() {
  static_assert(std::is_floating_point_v<T>, "errors are raised on floating values only");
  if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else {
    return "long double";
  }
}

// The value in decimal, in the general format of the C library's %g, with
// enough digits to identify it; the classic locale keeps the text free of
// digit grouping whatever the program's global locale.
template <class T>
inline std::string prec_format(const T& value) {
  std::ostringstream ss;
  ss.imbue(std::locale::classic());
  ss.precision(std::numeric_limits<T>::max_digits10);
  ss << value;
  return ss.str();
}

// Replaces every occurrence of what in s; the search resumes after the
// inserted text, which is never searched again. An empty pattern matches
// nothing.
inline void replace_all_in_string(std::string& s, const char* what, const char* with) {
  const std::size_t what_len = std::strlen(what);
  if (what_len == 0) return;
  const std::size_t with_len = std::strlen(with);
  std::string::size_type pos = 0;
  while ((pos = s.find(what, pos, what_len)) != std::string::npos) {
    s.replace(pos, what_len, with, with_len);
    pos += with_len;
  }
}

template <class T>
inline std::string function_text(const char* function) {
  std::string text(function != nullptr ? function : "Unknown function operating on type %1%");
  replace_all_in_string(text, "%1%", type_name<T>());
  return text;
}

template <class E, class T>
[[noreturn]] inline void raise_error(const char* function, const char* message, const T& value) {
  std::string text = "Error in function " + function_text<T>(function) + ": ";
  std::string msg(message != nullptr ? message
                                     : "Cause unknown: error caused by bad argument with value %1%");
  replace_all_in_string(msg, "%1%", prec_format(value).c_str());
  text += msg;
  mirel::throw_exception(E(text));
}

template <class E, class T>
[[noreturn]] inline void raise_error(const char* function, const char* message) {
  std::string text = "Error in function " + function_text<T>(function) + ": ";
  text += message != nullptr ? message : "Cause unknown";
  mirel::throw_exception(E(text));
}

}  // namespace policies::detail
}  // namespace math
}  // namespace mirel

#endif
