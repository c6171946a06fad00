// The call frame of every exported function.
//
// The C library's exp, pow, log and friends store ERANGE in errno on overflow
// and underflow, even where the library uses the resulting infinity or zero on
// purpose. The caller must see exactly the last report of the call, or the
// errno it had before the call when nothing was reported. The frame makes that
// hold by construction: it saves errno on entry, the reports record their value
// in a per-thread slot, and on exit errno is set to that slot (or back to the
// saved value when the slot is empty). Cost: two errno accesses and two TLS
// accesses per call.
#ifndef MIREL_POLICIES_CALL_FRAME_HPP
#define MIREL_POLICIES_CALL_FRAME_HPP

#include <cerrno>

#include "policies/error_handling.hpp"

namespace mirel::math::policies {

class errno_frame {
 public:
  errno_frame() noexcept : saved_(errno) { detail::reported_errno = 0; }
  ~errno_frame() {
    const int reported = detail::reported_errno;
    errno = reported != 0 ? reported : saved_;
  }
  errno_frame(const errno_frame&) = delete;
  errno_frame& operator=(const errno_frame&) = delete;

 private:
  int saved_;
};

// Runs one exported evaluation inside an errno frame.
template <class F>
inline auto with_errno_frame(F&& evaluate) noexcept {
  errno_frame frame;
  return evaluate();
}

}  // namespace mirel::math::policies

// Marks the definitions of the exported C functions; everything else in the
// library has hidden visibility.
#define MIREL_EXPORT extern "C" __attribute__((visibility("default")))

#endif
