// The bonebox executable: windowed when a display is there, headless otherwise.
#include "app/runtime/Application.h"
#include "app/runtime/CommandLine.h"

int main(int argc, char** argv) {
  auto parsed = bonebox::app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  bonebox::app::Application application(*parsed.options);
  return application.Run();
}
