// The host renderer is chosen once from the setting, else from whether GL would run on a GPU.
#include <gtest/gtest.h>

#include "platform/backend/sdl/host_renderer.h"

namespace platform::backend {
namespace {

TEST(HostRenderer, TheSettingWinsElseTheSurfaceUnlessTheGpuIsReal) {
  using R = HostRenderer;
  struct Case {
    const char* setting;
    bool realGpu;
    R chosen;
  };
  const Case cases[] = {
      {"", false, R::kSurface},
      {"", true, R::kAccelerated},
      {"auto", true, R::kAccelerated},
      {"auto", false, R::kSurface},
      {"surface", true, R::kSurface},
      {"Software", true, R::kSoftware},
      {"ACCELERATED", false, R::kAccelerated},
      {"opengl", false, R::kSurface},
      {"opengl", true, R::kAccelerated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(ChooseHostRenderer(ParseHostRenderer(c.setting), c.realGpu), c.chosen);
  }
  for (R r : {R::kAccelerated, R::kSoftware, R::kSurface}) {
    EXPECT_EQ(ParseHostRenderer(HostRendererName(r)), r);
  }
}

}  // namespace
}  // namespace platform::backend
