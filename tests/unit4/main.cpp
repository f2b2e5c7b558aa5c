// Widget tests need one QApplication for the whole run. Headless unless the
// caller picked a platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/window_font.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(ui::WindowFont());  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
