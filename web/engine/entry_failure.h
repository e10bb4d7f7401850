#pragma once

// What an entry of the engine answers when its body threw. Every entry is a
// function-try-block whose catch (...) answers through these: an exception
// that left an entry would reach the page as a JavaScript error, past every
// message, with the engine's state unknown. The message is the desktop's
// (failure_text).

#include <exception>

#include "workbook/failure_text.h"

namespace hakohige::web {

// The empty answer, the failure kept for hk_failure: for an answer with no
// room for a message (a text, an SVG), or when the answer that has room
// could not be written either. Call in a catch block.
const char* quiet_failure() noexcept;
const char* quiet_failure(const std::exception_ptr& failure) noexcept;

// with_message(the message) for the exception being handled, or
// quiet_failure() should that throw too. Call in a catch block.
template <class WithMessage>
const char* failure_answer(WithMessage with_message) noexcept {
  const std::exception_ptr failure = std::current_exception();
  try {
    return with_message(failure_text(failure));
  } catch (...) {
    return quiet_failure(failure);
  }
}

// The message of the failure kept last, once; empty when none was.
const char* take_failure() noexcept;

}  // namespace hakohige::web
