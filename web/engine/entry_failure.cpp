#include "entry_failure.h"

#include <string>

namespace hakohige::web {

namespace {

struct KeptFailure {
  bool kept = false;
  std::string message;  // empty: no memory was left to write it
};

KeptFailure& kept_failure() {
  static KeptFailure failure;
  return failure;
}

}  // namespace

const char* quiet_failure() noexcept { return quiet_failure(std::current_exception()); }

const char* quiet_failure(const std::exception_ptr& failure) noexcept {
  KeptFailure& kept = kept_failure();
  kept.kept = true;
  try {
    kept.message = failure_text(failure);
  } catch (...) {
    kept.message.clear();
  }
  return "";
}

const char* take_failure() noexcept {
  KeptFailure& kept = kept_failure();
  if (!kept.kept) return "";
  kept.kept = false;
  return kept.message.empty() ? kOutOfMemoryText : kept.message.c_str();
}

}  // namespace hakohige::web
