/*
 * Walks input and output in step to show that they differ only where the values marked changed
 * allow it. Put compares plain bytes up to the next mask, then either skips the number in each
 * text separately or expects an insertion's text in the output alone. State carries over between
 * Put calls, so pieces may split anywhere, and Same gives the verdict after the last one.
 */
#include "layout/self_check.h"

#include <algorithm>
#include <utility>

namespace layout {
namespace {

bool IsNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The largest size_t, so that with no mask left the gap in Put is bounded by the input's size
// alone.
constexpr std::size_t kNoMask = static_cast<std::size_t>(-1);

}  // namespace

MaskedComparison::MaskedComparison(std::string_view input, std::span<const Value> values)
    : input_(input), values_(values) {
  FindNextMask();
}

void MaskedComparison::FindNextMask() {
  while (next_value_ < values_.size() && !values_[next_value_].changed) ++next_value_;
  if (next_value_ == values_.size()) {
    mask_ = kNoMask;
    return;
  }
  mask_value_ = &values_[next_value_++];
  mask_ = mask_value_->offset;
  // Values must come in offset order: one that starts inside input already matched, such as within
  // the number just skipped, fails the comparison. Equal offsets pass, so several insertions can
  // share a place.
  if (mask_ < in_ || mask_ > input_.size()) same_ = false;
}

// `v` is an insertion (IsInsertion): stretch="1" or a position.
void MaskedComparison::StartInsertion(const Value& v) {
  if (v.attribute == Attribute::Stretch) {
    literal_ = kStretchText;
    return;
  }
  literal_ = InsertedPositionHead(v.attribute);
  number_follows_ = true;
  after_number_ = kInsertedPositionTail;
}

void MaskedComparison::Put(std::string_view piece) {
  while (same_ && !piece.empty()) {
    if (!literal_.empty()) {
      const std::size_t n = std::min(piece.size(), literal_.size());
      if (piece.substr(0, n) != literal_.substr(0, n)) {
        same_ = false;
        return;
      }
      literal_.remove_prefix(n);
      piece.remove_prefix(n);
      if (literal_.empty() && number_follows_) {
        number_follows_ = false;
        in_output_number_ = true;
        output_number_bytes_ = 0;
      }
      continue;
    }
    if (in_output_number_) {
      const auto end = std::find_if_not(piece.begin(), piece.end(), IsNumberByte);
      const auto skipped = static_cast<std::size_t>(end - piece.begin());
      output_number_bytes_ += skipped;
      piece.remove_prefix(skipped);
      if (piece.empty()) return;  // the number may go on in the next piece
      if (output_number_bytes_ == 0) same_ = false;
      in_output_number_ = false;
      literal_ = std::exchange(after_number_, std::string_view());
      continue;
    }
    // With input `x="10"` and a changed value at 3, output `x="7.5"` matches 3 bytes, in_ skips
    // `10` to 5, the output run takes `7.5`, and the closing quotes are compared next.
    const std::size_t gap = std::min(piece.size(), std::min(mask_, input_.size()) - in_);
    if (input_.substr(in_, gap) != piece.substr(0, gap)) {
      same_ = false;
      return;
    }
    in_ += gap;
    piece.remove_prefix(gap);
    if (in_ == mask_ && IsInsertion(*mask_value_)) {
      StartInsertion(*mask_value_);
      FindNextMask();
    } else if (in_ == mask_) {
      const std::size_t start = in_;
      while (in_ < input_.size() && IsNumberByte(input_[in_])) ++in_;
      if (in_ == start) same_ = false;
      in_output_number_ = true;
      output_number_bytes_ = 0;
      FindNextMask();
    } else if (!piece.empty()) {
      same_ = false;  // more output than input
    }
  }
}

// Output that stops early fails here: input unmatched, a mask not reached, or an insertion lacking
// its number or tail.
bool MaskedComparison::Same() const {
  const bool number_complete = !in_output_number_ || output_number_bytes_ > 0;
  return same_ && number_complete && literal_.empty() && !number_follows_ && after_number_.empty() &&
         mask_ == kNoMask && in_ == input_.size();
}

bool SameOutsideChangedNumbers(std::string_view input, std::string_view output, std::span<const Value> values) {
  MaskedComparison comparison(input, values);
  comparison.Put(output);
  return comparison.Same();
}

}  // namespace layout
