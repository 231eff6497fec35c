/*
 * Turns a string into styled runs and the runs into textured quads, and caches both. SetText
 * parses the runs; the setters only mark the layout dirty, and Layout rebuilds it on the next
 * request. Draw asks for the layout at the rectangle's size, then moves and tints its quads.
 */
#include "engine/ui/UiText.h"

#include <cmath>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace fl {

void UiText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runs_ = RichText::Parse(text_);
    dirty_ = true;
}

void UiText::SetFontSize(float size) {
    // Negative, infinite and not-a-number sizes all become 0.
    size = std::isfinite(size) ? std::max(0.0f, size) : 0.0f;
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    dirty_ = true;
}

void UiText::SetAlignment(glm::vec2 a) {
    style_.alignment = glm::clamp(a, glm::vec2(0.0f), glm::vec2(1.0f));
    // Marked even when the value is unchanged, unlike in SetText and SetFontSize, so calling this
    // every frame rebuilds the layout every frame.
    dirty_ = true;
}

void UiText::SetWrap(bool wrap) {
    style_.wrap = wrap;
    dirty_ = true;
}

void UiText::SetBold(bool bold) {
    style_.bold = bold;
    dirty_ = true;
}

void UiText::SetLineSpacing(float spacing) {
    style_.lineSpacing = std::isfinite(spacing) ? std::max(0.0f, spacing) : 1.0f;
    dirty_ = true;
}

void UiText::SetOutline(bool outline, glm::vec4 color) {
    style_.outline = outline;
    style_.outlineColor = color;
    dirty_ = true;
}

void UiText::SetSpriteAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
    // After a null, Layout or PreferredSize picks the default atlas at its next build.
    atlas_ = std::move(atlas);
    dirty_ = true;
}

void UiText::ReportMissing(const TextLayout& layout) {
    static std::mutex lock;
    // Shared by all labels and keyed by sprite name alone, so only the first label lacking a name
    // is logged.
    static std::set<std::string> reported;
    for (const std::string& name : layout.MissingSprites()) {
        std::lock_guard<std::mutex> guard(lock);
        if (reported.insert(name).second)
            Log::Warning("[UiText] \"" + Name() + "\": no sprite named \"" + name + "\" (text \"" + text_ +
                         "\"); the tag is shown as text");
    }
}

// The reference is to the cached member, so a later call may change its contents.
const TextLayout& UiText::Layout(glm::vec2 box) {
    // Colours are baked into the layout; the fade of canvas groups is applied when drawing.
    if (dirty_ || box != layoutBox_ || color_ != layoutColor_) {
        style_.color = color_;
        if (!atlas_) atlas_ = IconAtlas::Default();
        layout_.Build(runs_, style_, box, atlas_.get());
        layoutBox_ = box;
        layoutColor_ = color_;
        dirty_ = false;
        ReportMissing(layout_);
    }
    return layout_;
}

// Measures with a separate layout, leaving the cached one and dirty_ untouched. Wrapping is off,
// so the zero box does not break lines.
glm::vec2 UiText::PreferredSize() {
    TextStyle oneLine = style_;
    oneLine.wrap = false;
    oneLine.color = color_;
    TextLayout probe;
    if (!atlas_) atlas_ = IconAtlas::Default();
    probe.Build(runs_, oneLine, glm::vec2(0.0f), atlas_.get());
    return probe.ContentSize();
}

void UiText::Draw(DrawList2D& list, const RectTransform& rect, float alpha) {
    const RectTransform::Rect& r = rect.GetRect();
    const TextLayout& layout = Layout(r.size);
    glm::vec4 mul = tint_;
    mul.w *= alpha;
    if (mul.w <= 0.0f) return;
    // With min (0, 0) and size (200, 50) the origin is (0, 50), and a quad corner at (10, -20)
    // lands at (10, 30).
    glm::vec2 origin{r.min.x, r.Max().y};  // the layout runs from the top-left corner
    const glm::mat3& m = rect.LocalToScreen();
    for (const TextLayout::Quad& q : layout.Quads())
        UiDraw::Quad(list, m, origin + q.min, origin + q.max, q.color * mul, layout.Textures()[q.texture],
                     q.uvMin, q.uvMax);
}

}  // namespace fl
