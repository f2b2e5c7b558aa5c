#pragma once

#include <string>
#include <string_view>

namespace layout {

// Where an adapted file's bytes go, piece by piece: a file being written, a
// check, a string.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Put(std::string_view bytes) = 0;
};

class StringSink : public ByteSink {
 public:
  void Put(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace layout
