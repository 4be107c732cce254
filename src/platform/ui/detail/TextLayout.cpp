/*
 * Works in two steps that share a pixel size: LayOut measures and places, Rasterise paints what
 * was placed. LayOut cuts the runs into atoms, sets them on lines from left to right and records
 * each piece's offset and width. Rasterise sizes an image from those totals plus the effect
 * margins, then walks the same lines once per layer. Both take fonts from the shared FontLibrary,
 * so they must be given the same size for the painted letters to match the measured places.
 */
#include "platform/ui/detail/TextLayout.h"

#include "platform/render/RenderContext.h"
#include "platform/ui/detail/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace moo::detail {

namespace {

// Icons sit in a square about as tall as capitals, with a little air on each side.
constexpr float iconScale = 0.95f;
// A share of the icon's size, added on both sides: an icon of 20 pixels advances the line by 20 *
// 1.16 = 23.2.
constexpr float iconGap = 0.08f;

/// A word with its trailing spaces, or an icon: what wrapping moves as a whole.
struct Atom {
    TextPiece piece;
    // The width without trailing spaces. Wrapping and line widths use it, while the full width in
    // the piece moves the next atom along.
    float trimmedWidth = 0.f;
    bool endsWithSpace = false;
    bool lineBreak = false;
};

// Measures with the font that has no outline, so adding an outline never changes where lines
// break. A missing font or a failed measurement counts as width 0.
float Measure(bool bold, int px, const std::string& s) {
    if (s.empty()) return 0.f;
    TTF_Font* font = FontLibrary::Instance().Get(bold, px);
    int w = 0;
    int h = 0;
    if (font == nullptr || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

// Appends the run's atoms in order: "ab  cd" followed by a newline becomes "ab  ", "cd" and a line
// break. Spaces at the start of a run form an atom of their own with a trimmed width of 0. An icon
// doesn't end with a space, so text right after it stays on its line.
void SplitRun(const RichRun& run, bool baseBold, Color baseColor, int px, float iconAdvance, std::vector<Atom>& out) {
    const bool bold = baseBold || run.bold;
    const Color color = run.color.value_or(baseColor);
    if (run.IsSprite()) {
        Atom atom;
        atom.piece = TextPiece{{}, run.sprite, bold, color, 0.f, iconAdvance};
        atom.trimmedWidth = iconAdvance;
        out.push_back(atom);
        return;
    }
    const std::string& s = run.text;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '\n') {
            Atom atom;
            atom.lineBreak = true;
            out.push_back(atom);
            ++i;
            continue;
        }
        // A word, then the spaces after it.
        std::size_t end = i;
        while (end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
        std::size_t spaces = end;
        while (spaces < s.size() && s[spaces] == ' ') ++spaces;
        Atom atom;
        atom.piece.text = s.substr(i, spaces - i);
        atom.piece.bold = bold;
        atom.piece.color = color;
        atom.piece.width = Measure(bold, px, atom.piece.text);
        atom.trimmedWidth = spaces > end ? Measure(bold, px, s.substr(i, end - i)) : atom.piece.width;
        atom.endsWithSpace = spaces > end;
        out.push_back(atom);
        i = spaces;
    }
}

/// Source over destination, both ARGB8888 with straight alpha.
void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int ox, int oy) {
    for (int y = 0; y < src.h; ++y) {
        const int dy = oy + y;
        // Rows and columns outside the target are skipped, since an outline or a shadow offset can
        // push part of a piece past the edge.
        if (dy < 0 || dy >= dst.h) continue;
        const auto* srow =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src.pixels) + y * src.pitch);
        auto* drow = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst.pixels) + dy * dst.pitch);
        for (int x = 0; x < src.w; ++x) {
            const int dx = ox + x;
            if (dx < 0 || dx >= dst.w) continue;
            const std::uint32_t s = srow[x];
            const std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            const std::uint32_t d = drow[dx];
            const std::uint32_t da = d >> 24;
            const std::uint32_t keep = da * (255 - sa) / 255;  // what shows of the destination
            // Not zero here, because fully transparent source pixels were skipped above, so the
            // division in channel is sound. Half-opaque white (alpha 128) over opaque black keeps
            // 127 of the destination, giving alpha 255 and channels of 255 * 128 / 255 = 128.
            const std::uint32_t oa = sa + keep;
            auto channel = [&](int shift) {
                const std::uint32_t sc = (s >> shift) & 0xFF;
                const std::uint32_t dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * keep) / oa) << shift;
            };
            drow[dx] = (oa << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

void PaintPiece(const TextPiece& piece, int px, int outline, Color color, SDL_Surface& target, int x, int y) {
    TTF_Font* font = FontLibrary::Instance().Get(piece.bold, px, outline);
    if (font == nullptr || piece.text.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), RenderContext::ToSdl(color));
    if (glyphs == nullptr) return;
    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs
                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != nullptr) {
        SDL_LockSurface(argb);
        // An outlined rendering is larger by the outline on every side.
        BlendOver(*argb, target, x - outline, y - outline);
        SDL_UnlockSurface(argb);
    }
    // The converted copy is freed only when it is a separate surface; otherwise both names point
    // at glyphs, which must be freed once.
    if (argb != glyphs && argb != nullptr) SDL_FreeSurface(argb);
    SDL_FreeSurface(glyphs);
}

}  // namespace

TextLayout LayOut(const std::vector<RichRun>& runs, int pixelSize, bool bold, Color color, float maxWidth,
                  float lineSpacing) {
    TextLayout layout;
    TTF_Font* font = FontLibrary::Instance().Get(bold, pixelSize);
    if (font == nullptr) {
        layout.fontMissing = true;
        return layout;
    }
    layout.fontHeight = static_cast<float>(TTF_FontHeight(font));
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing;
    layout.iconSize = static_cast<float>(TTF_FontAscent(font)) * iconScale;
    const float iconAdvance = layout.iconSize * (1.f + 2.f * iconGap);

    std::vector<Atom> atoms;
    for (const RichRun& run : runs) SplitRun(run, bold, color, pixelSize, iconAdvance, atoms);

    // There is a first line even for empty input, so the height is then one font height and the
    // width 0. A line break likewise opens a new line at once, which keeps blank lines.
    layout.lines.emplace_back();
    float x = 0.f;
    bool canBreak = false;  // the previous atom ended with a space
    for (Atom& atom : atoms) {
        if (atom.lineBreak) {
            layout.lines.emplace_back();
            x = 0.f;
            canBreak = false;
            continue;
        }
        TextLine* line = &layout.lines.back();
        // A break needs a space before the atom, so a word split over two runs by a style change
        // stays together, and a word wider than maxWidth overruns its line. With maxWidth 100 and
        // x at 60, an atom of 40 plus a space of 5 still fits; x is then 105 and the next word
        // wraps.
        if (maxWidth > 0.f && canBreak && !line->pieces.empty() && x + atom.trimmedWidth > maxWidth) {
            layout.lines.emplace_back();
            line = &layout.lines.back();
            x = 0.f;
        }
        atom.piece.x = x;
        line->width = x + atom.trimmedWidth;
        x += atom.piece.width;
        canBreak = atom.endsWithSpace;
        line->pieces.push_back(std::move(atom.piece));
    }
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    const auto count = static_cast<float>(layout.lines.size());
    // The last line counts its font height instead of a full line step: three lines with a step of
    // 20 and a font height of 18 make 58.
    layout.height = count > 0.f ? layout.lineHeight * (count - 1.f) + layout.fontHeight : 0.f;
    return layout;
}

RasterisedText Rasterise(const TextLayout& layout, int pixelSize, EHorizontalAlignment alignment,
                         const TextEffects& effects) {
    RasterisedText out;
    if (layout.fontMissing || layout.width <= 0.f) return out;
    const int o = std::max(0, effects.outlinePx);
    const int sx = effects.shadowPx.x;
    const int sy = effects.shadowPx.y;
    // The left and top margins grow only for a shadow that goes that way. Outline 2 with shadow
    // (3, -1) puts the origin at (2, 3), while the image gains 4 + 3 pixels in width and 4 + 1 in
    // height.
    out.origin = {o + std::max(0, -sx), o + std::max(0, -sy)};
    const int w = static_cast<int>(std::ceil(layout.width)) + 2 * o + std::abs(sx);
    const int h = static_cast<int>(std::ceil(layout.height)) + 2 * o + std::abs(sy);
    out.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out.surface) return out;
    SDL_Surface& target = *out.surface;
    SDL_FillRect(&target, nullptr, 0);
    SDL_LockSurface(&target);

    // The part of a line's spare width that goes to its left. A line of 60 in a block of 100
    // starts at 0, 20 or 40.
    const float share = alignment == EHorizontalAlignment::Left     ? 0.f
                        : alignment == EHorizontalAlignment::Center ? 0.5f
                                                                    : 1.f;
    const bool shadow = (sx != 0 || sy != 0) && effects.shadowColor.a > 0.f;
    const bool outline = o > 0 && effects.outlineColor.a > 0.f;
    // Back to front: shadow, outline, then the letters.
    for (int pass = 0; pass < 3; ++pass) {
        if ((pass == 0 && !shadow) || (pass == 1 && !outline)) continue;
        for (std::size_t li = 0; li < layout.lines.size(); ++li) {
            const TextLine& line = layout.lines[li];
            const float lineX = (layout.width - line.width) * share;
            const float lineY = layout.lineHeight * static_cast<float>(li);
            for (const TextPiece& piece : line.pieces) {
                const int x = out.origin.x + static_cast<int>(std::lround(lineX + piece.x));
                const int y = out.origin.y + static_cast<int>(std::lround(lineY));
                if (piece.sprite >= 0) {
                    // Icons are recorded in the last pass only, which runs whatever the effects
                    // are, so each appears once in the list. They get no shadow or outline.
                    if (pass != 2) continue;
                    const float gap = layout.iconSize * iconGap;
                    out.icons.push_back(
                        {piece.sprite, SDL_FRect{static_cast<float>(x) + gap,
                                                 static_cast<float>(y) + (layout.fontHeight - layout.iconSize) * 0.5f,
                                                 layout.iconSize, layout.iconSize}});
                    continue;
                }
                if (pass == 0)
                    PaintPiece(piece, pixelSize, 0, effects.shadowColor, target, x + sx, y + sy);
                else if (pass == 1)
                    PaintPiece(piece, pixelSize, o, effects.outlineColor, target, x, y);
                else
                    PaintPiece(piece, pixelSize, 0, piece.color, target, x, y);
            }
        }
    }
    SDL_UnlockSurface(&target);
    return out;
}

}  // namespace moo::detail
