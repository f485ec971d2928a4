// Figures of one benchmark run: medians of repeated samples, written as tab-separated rows
// (figure, value, unit, baseline, baseline value, target) for bench/report.py.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

inline double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread: waits for llvmpipe's threads (a futex) do not count.
inline double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Row {
  std::string figure, unit, baseline, target;
  double value = 0, baselineValue = 0;
};

class Results {
 public:
  void add(const std::string& figure, double value, const std::string& unit, const std::string& baseline = "",
           double baselineValue = 0, const std::string& target = "") {
    rows_.push_back({figure, unit, baseline, target, value, baselineValue});
    std::fprintf(stderr, "%-58s %10.3f %s", figure.c_str(), value, unit.c_str());
    if (!baseline.empty()) std::fprintf(stderr, "   | %s %.3f", baseline.c_str(), baselineValue);
    std::fprintf(stderr, "\n");
  }
  bool write(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    for (auto& r : rows_)
      std::fprintf(f, "%s\t%.4f\t%s\t%s\t%.4f\t%s\n", r.figure.c_str(), r.value, r.unit.c_str(), r.baseline.c_str(),
                   r.baselineValue, r.target.c_str());
    return std::fclose(f) == 0;
  }

 private:
  std::vector<Row> rows_;
};

}  // namespace bench
