#pragma once

#include <QString>
#include <ostream>

// Readable Qt strings in failure messages (QStringList prints as a list of them).
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
