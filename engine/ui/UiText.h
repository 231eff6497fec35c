#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace fl {

class SpriteAtlas;

// A label of rich text (see RichText for the tags) laid out in its RectTransform with the DejaVu faces.
// Sprites are looked up in the icon atlas unless another is set; a name it lacks shows the tag as text
// and is logged once. The layout is kept until the text, the style or the rectangle's size changes.
// Not a touch target unless made one.
class UiText : public Graphic {
  public:
    UiText() { touchTarget_ = false; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return style_.fontSize; }
    void SetFontSize(float size);
    glm::vec2 Alignment() const { return style_.alignment; }
    void SetAlignment(glm::vec2 a);  // x: 0 left … 1 right; y: 0 bottom … 1 top
    void SetWrap(bool wrap);
    void SetBold(bool bold);
    void SetLineSpacing(float spacing);
    // A dark rim for text over the map.
    void SetOutline(bool outline, glm::vec4 color = {0.08f, 0.07f, 0.06f, 1.0f});
    void SetSpriteAtlas(std::shared_ptr<const SpriteAtlas> atlas);

    // The size the text takes on one line per line break (canvas units).
    glm::vec2 PreferredSize();
    // The laid-out text for the rectangle of the last layout.
    const TextLayout& Layout(glm::vec2 box);

    void Draw(DrawList2D& list, const RectTransform& rect, float alpha) override;

  private:
    void ReportMissing(const TextLayout& layout);

    std::string text_;
    std::vector<RichRun> runs_;
    TextStyle style_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    TextLayout layout_;
    glm::vec2 layoutBox_{-1.0f};
    glm::vec4 layoutColor_{-1.0f};
    bool dirty_ = true;
};

}  // namespace fl
