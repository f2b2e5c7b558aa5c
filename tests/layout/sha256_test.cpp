#include "layout/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace layout {
namespace {

struct Vector {
  const char* what;
  std::string message;
  const char* digest;
};

// FIPS 180-4's examples, and runs of 'a' whose padding lands on each side of
// a block's end (checked with sha256sum): 55 bytes leave room for the 1 bit
// and the length in one block, 56 do not; 64 fill a block exactly.
TEST(Sha256, KnownVectors) {
  const Vector rows[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"55 a", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {"56 a", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {"63 a", std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {"64 a", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {"119 a", std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      {"120 a", std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
      {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Vector& row : rows) EXPECT_EQ(Sha256Hex(row.message), row.digest) << row.what;
}

// Put in two pieces split anywhere, the digest is the one of the whole: the
// partial block is carried across the split.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
  std::string message;
  for (int i = 0; i < 200; ++i) message += static_cast<char>(i * 37 + 11);
  const std::string whole = Sha256Hex(message);
  for (std::size_t split = 0; split <= message.size(); ++split) {
    Sha256 sha;
    sha.Put(std::string_view(message).substr(0, split));
    sha.Put(std::string_view(message).substr(split));
    EXPECT_EQ(HexOf(sha.Finish()), whole) << "split at " << split;
  }
}

}  // namespace
}  // namespace layout
