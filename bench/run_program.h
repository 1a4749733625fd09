// The program run headless under a benchmark: its steps already queued on the backend, the
// drive table read, the desktop started and WinMain called until the program ends. A script
// failure is printed and sets *failed.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/runtime/run.h"
#include "platform/win16.h"

inline bool RunProgramHeadless(std::unique_ptr<platform::backend::HeadlessBackend> headless,
                               bool* failed) {
  headless->SetFailureHook([failed](const std::string& message) {
    std::fprintf(stderr, "headless: %s\n", message.c_str());
    *failed = true;
  });
  platform::runtime::LoadDriveTable();
  if (!headless->Open(1024, 768)) return false;
  platform::SetActiveBackend(std::move(headless));
  platform::runtime::HookPlatformModules();
  platform::runtime::StartDesktop(1024, 768);
  platform::runtime::CallEntry(&WinMain, "");
  platform::SetActiveBackend(nullptr);
  return true;
}
