// A text's lines and the size they fit at, measured with its world's fonts.
#include <algorithm>
#include <cmath>

#include "engine/ui/Fonts.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// Widths and heights are compared with a little slack, so text measured to exactly fit fits.
constexpr float kFitSlack = 0.01f;

// The fonts its world was handed; a world without them measures by estimate.
const Fonts& FontsOf(const Component& text) {
    if (const Fonts* fonts = text.world().Service<Fonts>()) return *fonts;
    // Static because a reference to it is returned and must outlive the call.
    static const EstimatedFonts estimate;
    return estimate;
}

// Breaks at newlines and, when wrapping, greedily at spaces. With the estimated fonts at size 10 a
// character is 5.8 wide, so in a width of 41 "one two three" becomes "one two" (40.6) and "three".
// A word wider than the box gets a line of its own and is not split. Wrapping collapses runs of
// spaces; without it they are kept.
std::vector<std::string> BreakLines(const std::string& text, float size, float width, bool wrap,
                                    bool bold, const Fonts& fonts) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph(text.data() + start, end - start);
        if (!wrap) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            std::size_t at = 0;
            while (at < paragraph.size()) {
                const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
                const std::string_view word = paragraph.substr(at, space - at);
                at = space + 1;
                if (word.empty()) continue;
                if (line.empty()) {
                    line = word;
                } else {
                    std::string longer = line + ' ';
                    longer += word;
                    if (fonts.LineWidth(longer, size, bold) <= width + kFitSlack) {
                        line = std::move(longer);
                    } else {
                        lines.push_back(std::move(line));
                        line = word;
                    }
                }
            }
            // Pushed even when empty, so a blank line in the text keeps its height.
            lines.push_back(std::move(line));
        }
        // The test comes after the push, so text ending in a newline goes round once more and
        // gains an empty last line.
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

// Widths are checked even for wrapped lines, since a single long word can still stick out of the
// box.
bool Fits(const std::vector<std::string>& lines, float size, Vec2 box, bool bold,
          const Fonts& fonts) {
    if (static_cast<float>(lines.size()) * fonts.LineHeight(size) > box.y + kFitSlack) return false;
    for (const auto& line : lines)
        if (fonts.LineWidth(line, size, bold) > box.x + kFitSlack) return false;
    return true;
}

// Takes the running hash and returns the new one, so calls can be chained over several pieces; the
// order of the bytes matters.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

// Does nothing while the inputs equal those of the last layout.
void Text::ForceLayout() {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect area = rt ? rt->rect() : UISystem::CanvasRect();
    const Vec2 box{area.width, area.height};
    const int flags = (autoSize ? 1 : 0) | (wrap ? 2 : 0) | (bold ? 4 : 0);
    // Without autoSize the range is not read, so a change to it needs no new layout.
    const bool sameRange = !autoSize || (fontSizeMin == laidOutMin_ && fontSizeMax == laidOutMax_);
    if (text == laidOutText_ && box == laidOutBox_ && flags == laidOutFlags_ && sameRange &&
        fontSize == laidOutSize_)
        return;

    const Fonts& fonts = FontsOf(*this);
    if (autoSize) {
        const auto fitsAt = [&](float size) {
            return Fits(BreakLines(text, size, box.x, wrap, bold, fonts), size, box, bold, fonts);
        };
        const float low = fontSizeMin, high = std::max(fontSizeMin, fontSizeMax);
        // Also the result when no size fits: the text then stays at the minimum and overflows.
        float best = low;
        if (fitsAt(high)) {
            best = high;
        } else {
            // Whole steps up from the minimum; fitting only gets harder as the size grows.
            int lo = 0, hi = static_cast<int>(std::floor(high - low));
            // The top size has just failed, so it is not tried again: from 10 to 20, hi drops from
            // 10 to 9, while from 10 to 20.5 it stays 10 and size 20 is still tried.
            if (low + static_cast<float>(hi) >= high) --hi;
            // Binary search for the largest step that fits. From 10 to 20 with 14 the largest fit:
            // 14 fits, 17 and 15 do not, and best stays 14.
            while (lo <= hi) {
                const int mid = lo + (hi - lo) / 2;
                if (fitsAt(low + static_cast<float>(mid))) {
                    best = low + static_cast<float>(mid);
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        fontSize = best;
    }
    lines_ = BreakLines(text, fontSize, box.x, wrap, bold, fonts);
    laidOutText_ = text;
    laidOutBox_ = box;
    laidOutFlags_ = flags;
    laidOutMin_ = fontSizeMin;
    laidOutMax_ = fontSizeMax;
    // Stored after fitting, so the size chosen by autoSize counts as unchanged on the next call,
    // while a fontSize set from outside causes a new fit.
    laidOutSize_ = fontSize;
}

// A hash of what is listed here, with lines_ as the last ForceLayout left them.
std::uint64_t Text::version() const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    hash = Mix(hash, text.data(), text.size());
    const float fields[] = {fontSize, color.r, color.g, color.b, color.a};
    hash = Mix(hash, fields, sizeof fields);
    const int styles[] = {static_cast<int>(alignment), bold ? 1 : 0};
    hash = Mix(hash, styles, sizeof styles);
    // A new box can break the same text into other lines.
    for (const auto& line : lines_) {
        // The newline after each line marks where it ends, so "ab", "c" and "a", "bc" feed
        // different bytes.
        hash = Mix(hash, line.data(), line.size());
        hash = Mix(hash, "\n", 1);
    }
    return hash;
}

}  // namespace engine
