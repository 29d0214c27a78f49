// The drawing layer in a headless ImGui frame: no window and no GPU, only the draw lists.
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/VertexGradient.h"
#include "engine/ui/imgui/UiImGuiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class ImGuiRendererTest : public UiTest {
 protected:
  // Does by hand what a platform and renderer backend would do before the first frame: display
  // size, frame time and a built font atlas.
  ImGuiRendererTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    // Without a file name ImGui neither reads nor writes its settings file, so runs do not affect
    // one another.
    io.IniFilename = nullptr;
    unsigned char* pixels;
    int w, h;
    // Asking for the pixels is what builds the atlas, which NewFrame and text drawing need; the
    // pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~ImGuiRendererTest() override { ImGui::DestroyContext(); }

  const ImDrawList* DrawFrame() { return DrawFrameWith(renderer); }
  // Runs one whole frame and returns the first draw list holding vertices, or null when nothing
  // was drawn. The list belongs to ImGui and is good only until the next frame begins.
  const ImDrawList* DrawFrameWith(UiImGuiRenderer& drawing) {
    ImGui::NewFrame();
    drawing.Draw();
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; i < data->CmdListsCount; ++i)
      if (data->CmdLists[i]->VtxBuffer.Size > 0) return data->CmdLists[i];
    return nullptr;
  }

  // As a member it is built before the constructor body creates the ImGui context and destroyed
  // after the context is gone, so its own construction and destruction must not need one.
  UiImGuiRenderer renderer{events};
};

TEST_F(ImGuiRendererTest, DrawsImagesInScreenSpaceWithYDown) {
  Image* image = Add("panel", Vector2(100, 100), Vector2(200, 50));
  image->SetColor(Color::red);
  const ImDrawList* list = DrawFrame();
  ASSERT_NE(list, nullptr);
  // A filled rectangle is four vertices; its corners land at y = 600 - 150 and 600 - 100.
  ImVec2 min(1e9f, 1e9f), max(-1e9f, -1e9f);
  // Takes the bounds of all vertices in the list, which works because the image is the only thing
  // drawn.
  for (const ImDrawVert& v : list->VtxBuffer) {
    min = ImVec2(std::min(min.x, v.pos.x), std::min(min.y, v.pos.y));
    max = ImVec2(std::max(max.x, v.pos.x), std::max(max.y, v.pos.y));
  }
  EXPECT_FLOAT_EQ(min.x, 100);
  EXPECT_FLOAT_EQ(min.y, 450);
  EXPECT_FLOAT_EQ(max.x, 300);
  EXPECT_FLOAT_EQ(max.y, 500);
}

TEST_F(ImGuiRendererTest, ImagesNamingASpriteDrawItsRectangleOfItsTexture) {
  // The v coordinate grows upwards here: the top edge of the sprite is at 1.0 and the bottom edge
  // at 0.5.
  const SpriteView atlasPart{42, Vector2(0.25f, 0.5f), Vector2(0.75f, 1.0f)};
  std::vector<std::string> asked;
  // Hands out a pointer to the local above, which is declared first and so outlives the renderer.
  // Null means there is no such sprite.
  UiImGuiRenderer withSprites(events, [&](const std::string& address) -> const SpriteView* {
    asked.push_back(address);
    return address == "UI/Icon" ? &atlasPart : nullptr;
  });
  const struct {
    const char* sprite;
    FillMethod fill;
    float amount;
    bool textured;
    // A partial fill cuts the texture along with the rectangle instead of squeezing it. Half of u
    // 0.25 to 0.75 ends at 0.5, and the bottom half of v 0.5 to 1.0 has its top at 0.75.
    ImVec2 uvTopLeft, uvBottomRight;
  } cases[] = {
      {"UI/Icon", FillMethod::Horizontal, 1.0f, true, {0.25f, 1.0f}, {0.75f, 0.5f}},
      {"UI/Icon", FillMethod::Horizontal, 0.5f, true, {0.25f, 1.0f}, {0.5f, 0.5f}},
      {"UI/Icon", FillMethod::Vertical, 0.5f, true, {0.25f, 0.75f}, {0.75f, 0.5f}},  // the bottom half
      {"UI/Missing", FillMethod::Horizontal, 1.0f, false, {}, {}},  // a plain rectangle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " fill " + std::to_string(c.amount));
    Image* image = Add("icon", Vector2(10, 10), Vector2(40, 40));
    image->SetSprite(c.sprite);
    image->SetFillMethod(c.fill);
    image->SetFillAmount(c.amount);
    const ImDrawList* list = DrawFrameWith(withSprites);
    ASSERT_NE(list, nullptr);
    // ImGui starts a new command when the texture changes, so the command drawn last carries the
    // icon's texture.
    const ImDrawCmd& last = list->CmdBuffer.back();
    const bool textured = last.TextureId == reinterpret_cast<ImTextureID>(static_cast<intptr_t>(42));
    EXPECT_EQ(textured, c.textured);
    if (c.textured) {
      // AddImage writes the corners top left, top right, bottom right, bottom left.
      const ImDrawVert* quad = &list->VtxBuffer[list->VtxBuffer.Size - 4];
      EXPECT_FLOAT_EQ(quad[0].uv.x, c.uvTopLeft.x);
      EXPECT_FLOAT_EQ(quad[0].uv.y, c.uvTopLeft.y);
      EXPECT_FLOAT_EQ(quad[2].uv.x, c.uvBottomRight.x);
      EXPECT_FLOAT_EQ(quad[2].uv.y, c.uvBottomRight.y);
    }
    // Removes the icon so that the next case draws only its own, and the step lets the destruction
    // take effect.
    engine.Destroy(&image->gameObject());
    engine.Step(0.02f);
  }
}

TEST_F(ImGuiRendererTest, TextIsDrawnAsItIsAndInvisibleElementsAreSkipped) {
  Image* hidden = Add("hidden", Vector2(0), Vector2(10));
  hidden->SetAlpha(0);
  // Zero alpha must leave no vertices at all, not transparent ones, or a list would come back.
  EXPECT_EQ(DrawFrame(), nullptr);
  Text* label = Add<Text>("label", Vector2(10, 10), Vector2(300, 40));
  label->SetText("100% %s %n {}");  // format directives are only characters here
  const ImDrawList* list = DrawFrame();
  ASSERT_NE(list, nullptr);
  // The string has ten visible characters, so 40 vertices when each is drawn, against a bound of
  // 32.
  EXPECT_GT(list->VtxBuffer.Size, 4 * 8);  // a quad per visible glyph
}

// Lines break at spaces to stay inside the rectangle; left unwrapped, the same text is one line
// that the rectangle's clip cuts.
TEST_F(ImGuiRendererTest, WrappedTextBreaksIntoLinesInsideItsRectangle) {
  // Spans x 100 to 220, the limits checked below for the wrapped text.
  Text* body = Add<Text>("body", Vector2(100, 100), Vector2(120, 200));
  body->SetText("nothing is sent unless you accept");
  body->SetAlignment(TextAnchor::MiddleCenter);
  struct Case {
    bool wrap;
    float minHeight, maxHeight;
  };
  // The first range fits a single line. The second starts at 3 * 14 - 4 = 38, more than two rows
  // of 14 would reach.
  for (const Case c : {Case{false, 10, 16}, Case{true, 3 * 14 - 4, 200}}) {
    body->SetWrap(c.wrap);
    const ImDrawList* list = DrawFrame();
    ASSERT_NE(list, nullptr);
    // Start inverted so that the first vertex replaces all four.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const ImDrawVert& v : list->VtxBuffer) {
      left = std::min(left, v.pos.x);
      right = std::max(right, v.pos.x);
      top = std::min(top, v.pos.y);
      bottom = std::max(bottom, v.pos.y);
    }
    if (c.wrap) {  // unwrapped, the glyphs across the edges are left to the clip
      EXPECT_GE(left, 100.0f);
      EXPECT_LE(right, 220.0f);
    }
    EXPECT_GE(bottom - top, c.minHeight) << c.wrap;
    EXPECT_LE(bottom - top, c.maxHeight) << c.wrap;
    if (c.wrap) {
      // Text set flush left would have its first glyph at about 100, so the margin of 1 tells the
      // two alignments apart.
      EXPECT_GT(left, 100.0f + 1) << "the lines are centred, not flush left";
    }
  }
}

// The bar is created first and fills the first four vertices; the title's glyphs follow from index
// 4.
TEST_F(ImGuiRendererTest, GradientRecoloursTheVerticesTheGraphicDrew) {
  Image* bar = Add("bar", Vector2(100, 100), Vector2(200, 50));
  bar->gameObject().AddComponent<VertexGradient>()->SetColors(Color::red, Color::blue);
  bar->gameObject().GetComponent<VertexGradient>()->SetDirection(GradientDirection::Horizontal);
  Text* title = Add<Text>("title", Vector2(100, 300), Vector2(400, 60));
  title->SetText("GRADIENT");
  title->SetFontSize(40);
  title->gameObject().AddComponent<VertexGradient>()->SetColors(Color(1, 1, 0, 1), Color(0, 1, 0, 1));
  const ImDrawList* list = DrawFrame();
  ASSERT_NE(list, nullptr);

  // The bar's four corners: red on the left, blue on the right.
  for (int i = 0; i < 4; ++i) {
    const ImDrawVert& v = list->VtxBuffer[i];
    // The corners lie at x 100 and 300, so the middle at 200 separates left from right.
    EXPECT_EQ(v.col, v.pos.x < 200 ? IM_COL32(255, 0, 0, 255) : IM_COL32(0, 0, 255, 255)) << "corner " << i;
  }
  // The lettering: yellow along its top, shading to green down the rect (red falls away).
  const ImDrawVert *top = nullptr, *bottom = nullptr;
  // Finds the highest and lowest vertices of the lettering; y grows downwards, so the smallest y
  // is the top.
  for (int i = 4; i < list->VtxBuffer.Size; ++i) {
    const ImDrawVert& v = list->VtxBuffer[i];
    if (!top || v.pos.y < top->pos.y) top = &v;
    if (!bottom || v.pos.y > bottom->pos.y) bottom = &v;
  }
  // The loop sets both pointers at its first vertex, so checking one covers the other.
  ASSERT_NE(top, nullptr);
  const ImVec4 high = ImGui::ColorConvertU32ToFloat4(top->col), low = ImGui::ColorConvertU32ToFloat4(bottom->col);
  // Only red differs between the two colours. The letters need not fill the whole rectangle, so
  // the test asks for a clear difference instead of the pure end colours.
  EXPECT_GT(high.x, low.x + 0.2f);
  EXPECT_FLOAT_EQ(high.y, 1);
  EXPECT_FLOAT_EQ(low.y, 1);
  EXPECT_FLOAT_EQ(high.z, 0);
}

// Of three clicks the first falls while the pointer is captured elsewhere and does not reach the
// button, so the counts are 1 and then 2.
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
