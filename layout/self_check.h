#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "layout/byte_sink.h"
#include "layout/result.h"

namespace layout {

// The check made before anything is written: with every changed number masked
// in both, the input and the output are the same bytes, but for exactly the
// insertions the values name, each at its place and of its one form: the
// text kStretchText, or an inserted position's head (` x="`), a number and
// its closing quote. Any other inserted byte is a difference. The masks are
// found in each text on its own (the run of number characters at a changed
// value's place), so a misplaced or overlong edit shows as a difference. The
// output is checked as it is put, piece by piece.
class MaskedComparison : public ByteSink {
 public:
  MaskedComparison(std::string_view input, std::span<const Value> values);
  void Put(std::string_view piece) override;
  // After the last piece.
  bool Same() const;

 private:
  void FindNextMask();
  void StartInsertion(const Value& v);

  std::string_view input_;
  std::span<const Value> values_;
  std::size_t next_value_ = 0;
  std::size_t mask_ = 0;  // input offset of the next changed number or insertion
  const Value* mask_value_ = nullptr;
  // What the output must hold next, taking no input: the rest of an
  // insertion's text before its number (or all of it), whether a number
  // follows, and what follows that number.
  std::string_view literal_;
  bool number_follows_ = false;
  std::string_view after_number_;
  std::size_t in_ = 0;    // input bytes matched so far
  bool in_output_number_ = false;
  std::size_t output_number_bytes_ = 0;
  bool same_ = true;
};

bool SameOutsideChangedNumbers(std::string_view input, std::string_view output, std::span<const Value> values);

}  // namespace layout
