#pragma once

#include <cstddef>
#include <cstdint>

namespace hakohige {

// Bounds far above anything a real workbook needs, so that a hostile or
// broken file ends in an error instead of a hang or a huge allocation.
// Tests lower them to reach the error paths with small files.
struct ReadLimits {
  std::size_t max_entries = 20000;                        // archive entries
  std::uint64_t max_part_bytes = 256ull << 20;            // inflated, per part
  std::uint64_t max_total_bytes = 1ull << 30;             // inflated, per open workbook
  std::uint64_t ratio_grace_bytes = 16ull << 20;          // inflated before the ratio counts
  std::uint64_t max_ratio = 250;                          // inflated : compressed
  int max_xml_depth = 256;
  std::size_t max_attribute_bytes = 64u << 10;
  std::size_t max_markup_bytes = 8u << 20;                // input without any parse event
  std::size_t max_shared_strings = 2u << 20;
  std::size_t max_string_bytes = 1u << 20;                // one shared, inline or formula string
  std::size_t max_number_chars = 256;                     // one <v> of a number cell
  std::size_t max_sheets = 65535;
  std::uint64_t max_scanned_text_bytes = 64ull << 20;     // a text file or paste, read up to its last row needed
  // Text one load keeps: the cells of the window as written and the shared
  // strings read for them. Cells that use one string share it, so what a
  // real data sheet keeps is far below this. Its notes add at most
  // kNotedTextBytes (import_note.h) of text per value cell, never a whole
  // text, so that they stay within the same bound.
  std::size_t max_text_bytes = 64u << 20;
};

}  // namespace hakohige
