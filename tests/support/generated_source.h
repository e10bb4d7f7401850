#pragma once

// Bytes made on demand, for inputs far larger than a test should store:
// a gibibyte of commas costs nothing until it is read, and what was read
// is counted.

#include <algorithm>
#include <cstdint>
#include <string>

#include "workbook/package/byte_source.h"

namespace hakohige::test_support {

class GeneratedSource final : public ByteSource {
 public:
  // `pattern` repeats to `size` bytes after `head`.
  GeneratedSource(std::string head, std::string pattern, std::uint64_t size)
      : head_(std::move(head)), pattern_(std::move(pattern)), size_(size) {}

  std::uint64_t size() const override { return size_; }
  std::size_t read_at(std::uint64_t offset, std::span<char> out) override {
    if (offset >= size_) return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size_ - offset));
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t at = offset + i;
      out[i] = at < head_.size() ? head_[at] : pattern_[(at - head_.size()) % pattern_.size()];
    }
    bytes_read_ += n;
    return n;
  }
  std::uint64_t bytes_read() const { return bytes_read_; }

 private:
  std::string head_;
  std::string pattern_;
  std::uint64_t size_;
  std::uint64_t bytes_read_ = 0;
};

}  // namespace hakohige::test_support
