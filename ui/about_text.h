#pragma once

#include <QString>

// The About window's text, 51 lines joined by line breaks. Trailing spaces and
// runs of spaces inside lines are part of the text.
QString AboutText();
