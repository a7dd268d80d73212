/*
 * Builds the demo canvas in the test world, runs one frame and inspects the result: the texts
 * shown, the glyphs they need, the kinds of control present and the size of the draw list.
 */
#include "UiFixture.h"

#include "engine/core/Culture.h"

#include "engine/ui/Button.h"
#include "engine/ui/DemoCanvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace {

using namespace engine::ui;
using uitest::UiTest;

// The demo canvas is what the window test will show: every control, six languages, every
// letter drawn from the fonts (no boxes), and few draw calls.
TEST_F(UiTest, DemoCanvasShowsEveryControlAndAllSixLanguages) {
    // The fixture's own canvas is switched off so that the demo is the only one ui.canvases()
    // returns.
    canvasObject->setActive(false);
    buildDemoCanvas(engine.world());
    engine.runFrame(0.02);
    const std::vector<Canvas*> canvases = ui.canvases();
    ASSERT_EQ(canvases.size(), 1u);
    const Canvas& demo = *canvases.front();

    std::vector<std::string> texts;
    for (const VisibleText& shown : demo.visibleTexts()) texts.push_back(shown.text->displayedText());
    // The numbers are formatted by Culture itself, so the test does not spell out how each
    // language groups digits.
    const std::vector<std::string> words{"English", "Русский", "Türkçe", "Español", "Português", "Indonesia",
                                         engine::Culture("ru").formatN0(1250), engine::Culture("tr").formatN0(1250)};
    for (const std::string& word : words) {
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(word) != std::string::npos; })) << word;
    }
    for (const VisibleText& shown : demo.visibleTexts()) {
        // Goes by code points, not bytes, since a Cyrillic letter takes two bytes in UTF-8. A
        // glyph counts as present if the text's own style or the bold font has it.
        for (const char32_t cp : decodeUtf8(shown.text->displayedText())) {
            EXPECT_TRUE(ui.fonts().style(shown.text->bold).hasGlyph(cp) || ui.fonts().bold().hasGlyph(cp)) << shown.text->object().path();
        }
    }
    EXPECT_FALSE(engine.world().findComponents<Button>().empty());
    EXPECT_FALSE(engine.world().findComponents<Toggle>().empty());
    EXPECT_FALSE(engine.world().findComponents<Slider>().empty());
    EXPECT_FALSE(engine.world().findComponents<ScrollRect>().empty());
    EXPECT_FALSE(engine.world().findComponents<GridLayoutGroup>().empty());
    EXPECT_FALSE(engine.world().findComponents<VerticalLayoutGroup>().empty());
    // A lower bound, so that the small number of batches is not reached by drawing next to
    // nothing.
    EXPECT_GT(demo.drawList().indices.size(), 1000u);
    EXPECT_LE(demo.drawList().batches.size(), 4u);
}

} // namespace
