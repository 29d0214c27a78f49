// The drawing layer in a headless ImGui frame: no window and no GPU, only the draw lists.
#include <imgui.h>

#include "engine/ui/Button.h"
#include "engine/ui/imgui/UiImGuiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class ImGuiRendererTest : public UiTest {
 protected:
  ImGuiRendererTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~ImGuiRendererTest() override { ImGui::DestroyContext(); }

  const ImDrawList* DrawFrame() {
    ImGui::NewFrame();
    renderer.Draw();
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; i < data->CmdListsCount; ++i)
      if (data->CmdLists[i]->VtxBuffer.Size > 0) return data->CmdLists[i];
    return nullptr;
  }

  UiImGuiRenderer renderer{events};
};

TEST_F(ImGuiRendererTest, DrawsImagesInScreenSpaceWithYDown) {
  Image* image = Add("panel", Vector2(100, 100), Vector2(200, 50));
  image->SetColor(Color::red);
  const ImDrawList* list = DrawFrame();
  ASSERT_NE(list, nullptr);
  // A filled rectangle is four vertices; its corners land at y = 600 - 150 and 600 - 100.
  ImVec2 min(1e9f, 1e9f), max(-1e9f, -1e9f);
  for (const ImDrawVert& v : list->VtxBuffer) {
    min = ImVec2(std::min(min.x, v.pos.x), std::min(min.y, v.pos.y));
    max = ImVec2(std::max(max.x, v.pos.x), std::max(max.y, v.pos.y));
  }
  EXPECT_FLOAT_EQ(min.x, 100);
  EXPECT_FLOAT_EQ(min.y, 450);
  EXPECT_FLOAT_EQ(max.x, 300);
  EXPECT_FLOAT_EQ(max.y, 500);
}

TEST_F(ImGuiRendererTest, TextIsDrawnAsItIsAndInvisibleElementsAreSkipped) {
  Image* hidden = Add("hidden", Vector2(0), Vector2(10));
  hidden->SetAlpha(0);
  EXPECT_EQ(DrawFrame(), nullptr);
  Text* label = Add<Text>("label", Vector2(10, 10), Vector2(300, 40));
  label->SetText("100% %s %n {}");  // format directives are only characters here
  const ImDrawList* list = DrawFrame();
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->VtxBuffer.Size, 4 * 8);  // a quad per visible glyph
}

TEST_F(ImGuiRendererTest, AnotherWindowWantingTheMouseKeepsPointersFromWidgets) {
  Button* button = Add<Button>("b", Vector2(0), Vector2(100));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  events.SetPointerCapturedElsewhere(true);
  Click(kMousePointer, Vector2(50));
  events.SetPointerCapturedElsewhere(false);
  Click(kMousePointer, Vector2(50));
  EXPECT_EQ(clicks, 1);
  DrawFrame();  // with no ImGui window under the mouse, nothing is captured
  Click(kMousePointer, Vector2(50));
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
