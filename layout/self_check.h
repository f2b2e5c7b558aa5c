#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "layout/byte_sink.h"
#include "layout/result.h"

namespace layout {

// The check made before anything is written: with every changed number masked
// in both, the input and the output are the same bytes, but for exactly the
// stretch="1" insertions the values name. The masks are found
// in each text on its own (the run of number characters at a changed value's
// place), so a misplaced or overlong edit shows as a difference. The output
// is checked as it is put, piece by piece.
class MaskedComparison : public ByteSink {
 public:
  MaskedComparison(std::string_view input, std::span<const Value> values);
  void Put(std::string_view piece) override;
  // After the last piece.
  bool Same() const;

 private:
  void FindNextMask();

  std::string_view input_;
  std::span<const Value> values_;
  std::size_t next_value_ = 0;
  std::size_t mask_ = 0;  // input offset of the next changed number
  bool mask_inserts_ = false;  // the next change inserts kStretchText there
  std::size_t inserted_ = kNotInserting;  // bytes of kStretchText matched so far
  static constexpr std::size_t kNotInserting = static_cast<std::size_t>(-1);
  std::size_t in_ = 0;    // input bytes matched so far
  bool in_output_number_ = false;
  std::size_t output_number_bytes_ = 0;
  bool same_ = true;
};

bool SameOutsideChangedNumbers(std::string_view input, std::string_view output, std::span<const Value> values);

}  // namespace layout
