/*
 * Keeps the mark in one unsynchronised variable; setting it affects later reads, not text already
 * written.
 */
#include "core/decimal_mark.h"

namespace core {
namespace {
char16_t current_mark = u'.';
}  // namespace

char16_t DecimalMark() noexcept { return current_mark; }

void SetDecimalMark(char16_t mark) noexcept { current_mark = mark; }

}  // namespace core
