// Puts screenshots side by side, shrunk, into one PNG: the overview `make play` prints when it
// plays the demo without a display. Pictures that cannot be read leave a grey cell (and a log
// line) rather than stopping the sheet.
#pragma once
#include <string>
#include <vector>

// False (and a log line) when no picture could be read or the sheet cannot be written.
bool makeContactSheet(const std::string& outPath, const std::vector<std::string>& pictures, int columns = 4,
                      int cellWidth = 240);
