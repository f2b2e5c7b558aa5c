#pragma once

#include <string>

// A layout file in the shape of a game's: a full-screen wrapper, an #include
// line, a comment holding geometry, and `panels` panels of four elements
// (12 + 16 × panels values). With `alignments`, two panels in three are
// placed by their centre or their right edge.
inline std::string LayoutFile(int panels, bool alignments = false) {
  std::string file =
      "<w>\r\n"
      "\t<!-- <old x=\"30\" y=\"40\" width=\"100\" height=\"200\"/> -->\r\n"
      "\t<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\r\n"
      "\t\t#include \"ui\\common.xml\"\r\n";
  for (int i = 0; i < panels; ++i) {
    const std::string n = std::to_string(i);
    const std::string x = std::to_string(37 + (i * 53) % 900);
    const std::string y = std::to_string(11 + (i * 29) % 700);
    const char* alignment = !alignments || i % 3 == 0 ? "" : i % 3 == 1 ? " alignment=\"c\"" : " alignment=\"r\"";
    file += "\t\t<panel_" + n + " x=\"" + x + "\" y=\"" + y + "\" width=\"321\" height=\"30\"" + alignment +
            " stretch=\"1\">\r\n" +
            "\t\t\t<texture x=\"0\" y=\"0\" width=\"321\" height=\"30\">ui_button_main</texture>\r\n" +
            "\t\t\t<text x=\"14\" y=\"4\" font=\"letterica18\">ui_caption_" + n + "</text>\r\n" +
            "\t\t\t<icon x=\"" + std::to_string(i % 40) + "\" y=\"2\"  width=\"24.5\" height=\"-24\"/>\r\n" +
            "\t\t</panel_" + n + ">\r\n";
  }
  file +=
      "\t\t<list x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>\r\n"
      "\t</main>\r\n"
      "</w>\r\n";
  return file;
}
