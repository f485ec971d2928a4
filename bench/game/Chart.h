// The chart of `make bench`: whole-frame times per screen, ours beside the baselines, for each
// run given as LABEL=rows.tsv. Drawn with cairo; nothing else is read from the rows.
#pragma once
#include <string>
#include <vector>

namespace bench {
bool drawFrameChart(const std::string& outPng, const std::vector<std::string>& labelledRuns);
}
