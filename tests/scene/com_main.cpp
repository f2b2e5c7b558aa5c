// The scene and presenter tests on Windows: WIC decodes the textures there,
// and it needs COM on the thread, which the program starts once on its
// window's thread.
#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return 1;
  return RUN_ALL_TESTS();
}
