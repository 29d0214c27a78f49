/*
 * Script steps that check which analytics events were sent by reading the back ends' report files.
 * Marking stores how many lines each file has; checking reads the file again and looks only at
 * lines past that number, so what earlier runs left is not counted. Both steps share one map of
 * line counts, kept alive by the shared pointer each lambda holds. With no mark made, the count is
 * zero and the whole file is examined.
 */
#include "app/runtime/AnalyticsScriptActions.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/SessionScript.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/serialization/Json.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

std::filesystem::path ReportFile(const std::string& backend) {
  return engine::Paths::StateDir() / "analytics" / ("backend-" + backend + ".jsonl");
}

// The lines of a report file, none when it does not exist yet.
std::vector<std::string> Lines(const std::string& backend) {
  std::vector<std::string> lines;
  std::ifstream in(ReportFile(backend));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether an event record carries what the step asks for beyond its name.
bool Matches(const Json& record, const Json& step) {
  // The record may carry more parameters than the step names, but each one named must be present
  // and equal.
  if (step.contains("parameters")) {
    if (!record.contains("parameters")) return false;
    for (const auto& [key, value] : step["parameters"].items())
      if (!record["parameters"].contains(key) || record["parameters"][key] != value) return false;
  }
  // Compared as text, not as parsed values, so key order and spacing matter.
  if (step.contains("json") && record.value("json", std::string()) != step["json"].get<std::string>()) return false;
  return true;
}

}  // namespace

void RegisterAnalyticsScriptActions() {
  // Lines of each back end's file written before the mark; reports of earlier runs stay there.
  auto marks = std::make_shared<std::map<std::string, size_t>>();
  SessionScript::RegisterAction("markAnalytics", [marks](const Json&, ScriptHost&) -> Status {
    for (const char* backend : {"a", "b"}) (*marks)[backend] = Lines(backend).size();
    return {};
  });
  SessionScript::RegisterAction("expectAnalytics", [marks](const Json& step, ScriptHost&) -> Status {
    const std::string backend = step.value("backend", std::string());
    if (backend != "a" && backend != "b") return Error{"\"backend\" is \"a\" or \"b\""};
    const std::string name = step.value("name", std::string());
    const std::vector<std::string> lines = Lines(backend);
    // A file rotated since the mark starts afresh.
    const size_t first = (*marks)[backend] <= lines.size() ? (*marks)[backend] : 0;
    int named = 0, matching = 0;
    // With a mark of 40, a file of 43 lines is read from index 40 to 42, and one of 12 lines from
    // index 0.
    for (size_t i = first; i < lines.size(); ++i) {
      // The last argument turns exceptions off: a line that is not valid JSON comes back discarded
      // and is skipped.
      const Json record = Json::parse(lines[i], nullptr, false);
      if (record.is_discarded() || record.value("call", std::string()) != "event" ||
          record.value("name", std::string()) != name)
        continue;
      ++named;
      if (Matches(record, step)) ++matching;
    }
    // The count covers events by name alone; "parameters" and "json" do not narrow it.
    if (step.contains("count") && named != step["count"].get<int>())
      return Error{"back end " + backend + " got \"" + name + "\" " + std::to_string(named) + " times, not " +
                   std::to_string(step["count"].get<int>())};
    // One matching event among those counted is enough.
    if (matching == 0) return Error{"back end " + backend + " got no \"" + name + "\" like " + step.dump()};
    engine::log::Info("[SCRIPT] Back end " + backend + " got \"" + name + "\" " + std::to_string(named) + " times");
    return {};
  });
}

}  // namespace bonebox::app
