/*
 * Raises check failures as exceptions and logs reported ones without repeats. The lines already
 * logged sit in one mutex-guarded set shared by all threads, which grows until it is cleared.
 */
#include "engine/core/CheckFailure.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Reported {
  std::mutex mutex;
  std::set<std::string, std::less<>> lines;
};

Reported& ReportedFailures() {
  static Reported reported;
  return reported;
}

}  // namespace

void Fail(const std::string& what) { throw CheckFailure(what); }

void ReportFailureOnce(std::string_view site, std::string_view message) {
  std::string line;
  line.reserve(site.size() + message.size() + 2);
  line.append(site).append(": ").append(message);
  Reported& reported = ReportedFailures();
  {
    std::lock_guard lock(reported.mutex);
    // The whole line is the key, so one site with a new message is logged again. Logging happens
    // after the lock is released, so a slow log does not hold up other reporters.
    if (!reported.lines.insert(line).second) return;
  }
  Log::Error(line);
}

void ForgetReportedFailures() {
  Reported& reported = ReportedFailures();
  std::lock_guard lock(reported.mutex);
  reported.lines.clear();
}

}  // namespace engine
