// Text with a font: glyph quads and their mesh, the start of a text aligned
// in a rectangle, sizes, the caret, hit tests, wrapping and shortening.
#include "Common/Render/Text/xFont.h"

#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Text/xTextDrawRectModifier.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Layout's scratch: the decoded text and, for wrapping, each quad's glyph and
// the line's runs of breakable characters. Shared per thread and never
// shrunk, so a draw allocates nothing once warm; a layout started from inside
// another (by a modifier) takes arrays of its own.
struct xSFontLayoutScratch
{
    // A run of breakable characters by its quads: the first character's
    // [first, still), which justifying moves, the others' [still, word),
    // which stay, and the word after it from word on, which moves. Still is
    // open until a second character joins the run.
    struct xSRun
    {
        unsigned m_uFirst;
        unsigned m_uStill;
        unsigned m_uWord;
    };
    static constexpr unsigned c_uOpen = ~0u;

    xCTVector<unsigned> m_vuCodePoints;
    xCTVector<xCBmFontChar const*> m_vpCharOf;
    xCTVector<xSRun> m_voRuns;
    bool m_bBusy = false;

    template <class T>
    static T* Grow(xCTVector<T>& v, unsigned n)
    {
        if (v.GetCount() < n)
            v.SetLength(n, false);
        return v.GetData();
    }
};

namespace
{

unsigned CodeOf(char c) { return static_cast<unsigned char>(c); }
unsigned CodeOf(wchar_t c) { return static_cast<unsigned>(c); }
unsigned CodeOf(unsigned c) { return c; }

thread_local xSFontLayoutScratch t_oLayoutScratch;

class xCLayoutScratchLease
{
public:
    xCLayoutScratchLease() : m_rScratch(t_oLayoutScratch.m_bBusy ? m_oOwn : t_oLayoutScratch)
    {
        m_rScratch.m_bBusy = true;
    }
    ~xCLayoutScratchLease() { m_rScratch.m_bBusy = false; }
    xCLayoutScratchLease(xCLayoutScratchLease const&) = delete;
    xCLayoutScratchLease& operator=(xCLayoutScratchLease const&) = delete;

    xSFontLayoutScratch& Get() { return m_rScratch; }

private:
    xSFontLayoutScratch m_oOwn;
    xSFontLayoutScratch& m_rScratch;
};

// The shared quads of BuildMesh and DrawString, leased the same way.
class xCFontQuadsLease
{
public:
    explicit xCFontQuadsLease(unsigned count) : m_rQuads(ms_bBusy ? m_vOwn : g_voFontQuads), m_bShared(!ms_bBusy)
    {
        ms_bBusy = true;
        if (m_rQuads.GetCount() < count)
            m_rQuads.SetLength(count, false);
        m_oBuffer = xCTBuffer<xC2dUvRect>(m_rQuads.GetData(), count);
    }
    ~xCFontQuadsLease()
    {
        if (m_bShared)
            ms_bBusy = false;
    }
    xCFontQuadsLease(xCFontQuadsLease const&) = delete;
    xCFontQuadsLease& operator=(xCFontQuadsLease const&) = delete;

    xCTBuffer<xC2dUvRect>& Get() { return m_oBuffer; }

private:
    static inline bool ms_bBusy = false;
    xCTVector<xC2dUvRect> m_vOwn;
    xCTVector<xC2dUvRect>& m_rQuads;
    bool m_bShared;
    xCTBuffer<xC2dUvRect> m_oBuffer;
};

struct xSDecodeTarget
{
    unsigned* m_pOut;
    unsigned m_uCapacity;
    unsigned m_uCount;
};

void _StoreCodePoint(unsigned codePoint, void* user)
{
    xSDecodeTarget& rTarget = *static_cast<xSDecodeTarget*>(user);
    if (rTarget.m_uCount < rTarget.m_uCapacity)
        rTarget.m_pOut[rTarget.m_uCount++] = codePoint;
}

// The code points of the UTF-8 text into out (room for length). ASCII and
// two-byte sequences (accented Latin) are decoded here without a call per
// character; from the first other byte on, the full decoder takes the rest,
// so longer sequences and errors end as they do there.
unsigned DecodeForLayout(char const* text, unsigned length, unsigned* out)
{
    unsigned char const* const pBytes = reinterpret_cast<unsigned char const*>(text);
    unsigned uCount = 0;
    unsigned i = 0;
    while (i < length)
    {
        unsigned const uLead = pBytes[i];
        if (uLead - 1u < 0x7Fu)
        {
            out[uCount++] = uLead;
            ++i;
            continue;
        }
        if (uLead == 0)
            return uCount;
        if (uLead - 0xC2u > 0xDFu - 0xC2u || i + 1 == length || (pBytes[i + 1] & 0xC0u) != 0x80u)
            break;
        out[uCount++] = ((uLead & 0x1Fu) << 6) | (pBytes[i + 1] & 0x3Fu);
        i += 2;
    }
    if (i == length)
        return uCount;
    xSDecodeTarget oTarget{out, length, uCount};
    xSUnicode::DecodeFromUtf8(text + i, &_StoreCodePoint, &oTarget);
    return oTarget.m_uCount;
}

// A glyph's quad with its pen at (penX, y): the same float steps either way,
// four 16-byte stores where vectors are at hand.
[[gnu::always_inline]] inline void WriteQuad(xC2dUvRect& rect, xCBmFontChar const& glyph, float penX, float y,
                                             float scale, xCColor const& color)
{
#if defined(__SSE2__)
    static_assert(sizeof(xC2dUvRect) == 64 && offsetof(xC2dUvRect, m_v2Min) == 32 &&
                      offsetof(xC2dUvRect, m_v2Max) == 40 && offsetof(xC2dUvRect, m_oColor) == 48,
                  "a quad is its UVs, its corners and its colour, packed");
    static_assert(offsetof(xCBmFontCharRaw, m_fHeight) == offsetof(xCBmFontCharRaw, m_fWidth) + 4 &&
                      offsetof(xCBmFontCharRaw, m_fXOffset) == offsetof(xCBmFontCharRaw, m_fWidth) + 8 &&
                      offsetof(xCBmFontCharRaw, m_fYOffset) == offsetof(xCBmFontCharRaw, m_fWidth) + 12,
                  "a glyph's size and offset follow each other");
    static_assert(sizeof(xCColor) == 16, "a colour is four floats");
    float* const pOut = reinterpret_cast<float*>(&rect);
    // (u0, v0, u1, v1) into (u0, v0, u1, v0) and (u1, v1, u0, v1).
    __m128 const uv = _mm_loadh_pi(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<double const*>(&glyph.m_v2UvMin))),
                                   reinterpret_cast<__m64 const*>(&glyph.m_v2UvMax));
    _mm_storeu_ps(pOut, _mm_shuffle_ps(uv, uv, _MM_SHUFFLE(1, 2, 1, 0)));
    _mm_storeu_ps(pOut + 4, _mm_shuffle_ps(uv, uv, _MM_SHUFFLE(3, 0, 3, 2)));
    // (w, h, dx, dy) × scale; min = pen + (dx, dy) × scale, max = min + (w, h) × scale.
    __m128 const size = _mm_mul_ps(_mm_loadu_ps(&glyph.m_fWidth), _mm_set1_ps(scale));
    __m128 const pen = _mm_setr_ps(penX, y, 0.0f, 0.0f);
    __m128 const min = _mm_add_ps(pen, _mm_movehl_ps(size, size));
    // -0 added leaves min as it is, sign included.
    __m128 const max = _mm_add_ps(_mm_movelh_ps(min, min), _mm_movelh_ps(_mm_set1_ps(-0.0f), size));
    _mm_storeu_ps(pOut + 8, max);
    _mm_storeu_ps(pOut + 12, _mm_loadu_ps(&color.m_fR));
#else
    rect.m_av2Uv[0] = glyph.m_v2UvMin;
    rect.m_av2Uv[1] = xCVec2(glyph.m_v2UvMax.m_fX, glyph.m_v2UvMin.m_fY);
    rect.m_av2Uv[2] = glyph.m_v2UvMax;
    rect.m_av2Uv[3] = xCVec2(glyph.m_v2UvMin.m_fX, glyph.m_v2UvMax.m_fY);
    rect.m_v2Min = xCVec2(penX + scale * glyph.m_fXOffset, y + scale * glyph.m_fYOffset);
    rect.m_v2Max = rect.m_v2Min + xCVec2(glyph.m_fWidth, glyph.m_fHeight) * scale;
    rect.m_oColor = color;
#endif
}

// Moves the corners of the quads [first, end) right by shift: the same sums
// as adding it to each x.
[[gnu::always_inline]] inline void ShiftQuadsX(xC2dUvRect* rects, unsigned first, unsigned end, float shift)
{
#if defined(__SSE2__)
    // (min.x, min.y, max.x, max.y) + (shift, -0, shift, -0): -0 leaves y as it is.
    __m128 const vShift = _mm_unpacklo_ps(_mm_set1_ps(shift), _mm_set1_ps(-0.0f));
    __m128 const vAdd = _mm_movelh_ps(vShift, vShift);
    for (unsigned q = first; q < end; ++q)
    {
        float* const pCorners = &rects[q].m_v2Min.m_fX;
        _mm_storeu_ps(pCorners, _mm_add_ps(_mm_loadu_ps(pCorners), vAdd));
    }
#else
    for (unsigned q = first; q < end; ++q)
    {
        rects[q].m_v2Min.m_fX += shift;
        rects[q].m_v2Max.m_fX += shift;
    }
#endif
}

bool HasHighByte(xCTStr<char> const& text)
{
    // Eight bytes at a time, their high bits together.
    char const* const sz = text.Sz();
    unsigned const n = text.GetLength();
    unsigned i = 0;
    for (; i + 8 <= n; i += 8)
    {
        xUInt64 uWord;
        std::memcpy(&uWord, sz + i, sizeof(uWord));
        if (uWord & 0x8080808080808080ull)
            return true;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(sz[i]) >= 0x80)
            return true;
    return false;
}

unsigned CountLineFeeds(char const* text)
{
    unsigned uCount = 0;
    for (; *text; ++text)
        uCount += *text == '\n';
    return uCount;
}

unsigned CountLineFeeds(wchar_t const* text)
{
    unsigned uCount = 0;
    for (; *text; ++text)
        uCount += *text == L'\n';
    return uCount;
}

// The walk of the measuring operations: widest line, last line and lines
// of the first maxChars code points.
struct xSTextMeasure
{
    xCFont const* m_pFont;
    unsigned m_uLeft;
    // Wide characters are looked up on their low 16 bits.
    bool m_bWide;
    float m_fLine = 0.0f;
    float m_fWidest = 0.0f;
    unsigned m_uLines = 1;

    void Add(unsigned codePoint)
    {
        if (m_uLeft == 0)
            return;
        --m_uLeft;
        if (codePoint == '\r')
            return;
        if (codePoint == '\n')
        {
            m_fWidest = std::max(m_fWidest, m_fLine);
            m_fLine = 0.0f;
            ++m_uLines;
            return;
        }
        m_fLine += m_pFont->GetCharWidthF(m_bWide ? codePoint % 65536 : codePoint);
    }
    float GetWidest() const { return std::max(m_fWidest, m_fLine); }
};

void _MeasureCodePoint(unsigned codePoint, void* user)
{
    static_cast<xSTextMeasure*>(user)->Add(codePoint);
}

xSTextMeasure Measure(xCFont const& font, char const* utf8, unsigned maxChars)
{
    xSTextMeasure oMeasure{&font, maxChars, false};
    if (utf8)
        xSUnicode::DecodeFromUtf8(utf8, &_MeasureCodePoint, &oMeasure);
    return oMeasure;
}

xSTextMeasure Measure(xCFont const& font, wchar_t const* text, unsigned maxChars)
{
    xSTextMeasure oMeasure{&font, maxChars, true};
    for (; text && *text && oMeasure.m_uLeft; ++text)
        oMeasure.Add(CodeOf(*text));
    return oMeasure;
}

// Breaks the text at spaces so that each line fits the width; a word wider
// than the width alone is cut where it overflows.
void WrapAtSpaces(xCFont const& font, wchar_t const* text, unsigned length, float width, float scale,
                  xCTString<wchar_t>& out)
{
    float fCommitted = 0.0f;
    float fWord = 0.0f;
    unsigned uWordStart = 0;
    auto const AddWord = [&](unsigned end) { out.AddStr(xCTStr<wchar_t>(text + uWordStart, end - uWordStart)); };
    for (unsigned i = 0; i < length; ++i)
    {
        wchar_t const c = text[i];
        float const fAdvance = scale * font.GetCharWidthF(CodeOf(c));
        if (c == L' ' || c == L'\n')
        {
            AddWord(i);
            out.AddChar(c);
            fCommitted = c == L' ' ? fCommitted + fWord + fAdvance : 0.0f;
            fWord = 0.0f;
            uWordStart = i + 1;
        }
        else if (fCommitted + fWord + fAdvance <= width)
            fWord += fAdvance;
        else if (fCommitted == 0.0f)
        {
            // Too wide alone: the word so far ends its line. A line's first
            // character starts it without an empty line before.
            if (uWordStart != i)
            {
                AddWord(i);
                out.AddChar(L'\n');
                uWordStart = i;
            }
            fWord = fAdvance;
        }
        else
        {
            // The word moves to the next line.
            if (out.EndsWith(L' '))
                out.UnConstBuffer()[out.GetLength() - 1] = L'\n';
            else
                out.AddChar(L'\n');
            fWord += fAdvance;
            fCommitted = 0.0f;
        }
    }
    AddWord(length);
}

float AlignStart(xEGfxAlign::Type align, float from, float to, float size, float bottomOffset)
{
    switch (align)
    {
    case xEGfxAlign::Center:
        return from + (to - from - size) / 2;
    case xEGfxAlign::Right:
        return to - size - bottomOffset;
    default:
        return from;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Layout.

xCBmFontChar const* xCFont::_FindLayoutChar(unsigned codePoint, unsigned& found) const
{
    xCTVector<unsigned> const& vuTable = m_oBmFont.GetCodePoints();
    codePoint %= 65536;
    for (unsigned uStep = 0; uStep < 16 && codePoint != 0; ++uStep)
    {
        // As xCBmFont::HasChar, in layout's inner loop.
        if (codePoint < vuTable.GetCount() && vuTable[codePoint] != xCBmFont::c_uNoGlyph)
        {
            xCBmFontChar const& rChar = m_oBmFont.GetChars()[vuTable[codePoint]];
            if (rChar.m_fXAdvance != 0.0f)
            {
                found = codePoint;
                return &rChar;
            }
        }
        codePoint = unsigned(xSUnicode::GetFallbackCharacter(codePoint));
    }
    return nullptr;
}

template <class TChar, bool c_bModifier, bool c_bWrap>
unsigned xCFont::_BuildRects(xCTBuffer<xC2dUvRect>& rects, TChar const* text, unsigned length, float x, float y,
                             xCFontDrawSettings const& settings, xSFontLayoutScratch& scratch) const
{
    // Wrapping keeps the line's runs of breakable characters (at most one
    // per character) and, to move a carried word to the next line, each
    // quad's glyph.
    xSFontLayoutScratch::xSRun* const pRuns = c_bWrap ? xSFontLayoutScratch::Grow(scratch.m_voRuns, length) : nullptr;
    xCBmFontChar const** const pCharOf =
        c_bWrap && !c_bModifier ? xSFontLayoutScratch::Grow(scratch.m_vpCharOf, length) : nullptr;
    float const fScale = settings.m_fScale;
    float const fWrap = settings.m_fWrapWidth;
    float const fLineAdvance = GetLineHeightF() * fScale;
    xITextDrawRectModifier* const pModifier = settings.m_pRectModifier;
    xC2dUvRect* const pRects = rects.GetData();
    unsigned const uCapacity = rects.GetCount();
    xCColor const oColor = settings.m_oColor;

    xS2dUvRectModifierInfo oInfo;
    oInfo.m_fLineHeight = GetLineHeightF();
    oInfo.m_fScale = fScale;
    oInfo.m_oColor = settings.m_oColor;
    if constexpr (c_bModifier)
        pModifier->TextStart(oInfo);

    // The glyph tables, for the look-up of a character's own glyph.
    unsigned const* const puTable = m_oBmFont.GetCodePoints().GetData();
    unsigned const uTableLength = m_oBmFont.GetCodePoints().GetCount();
    xCBmFontChar const* const pChars = m_oBmFont.GetChars().GetData();

    unsigned uMissed = 0;
    unsigned uMissedFound = 0;
    xCBmFontChar const* pMissedChar = nullptr;
    float fPenX = x;
    unsigned uGaps = 0;
    unsigned uCount = 0;
    unsigned uLineStart = 0;
    unsigned uLineQuad = 0;
    bool bPreviousBreakable = false;
    // The line's last breakable character, plus one (0: none yet); the
    // quads before it and after it, and the pen after it.
    unsigned uBreakEnd = 0;
    unsigned uBreakFirstQuad = 0;
    unsigned uBreakQuads = 0;
    float fBreakPen = x;
    for (unsigned i = 0; i < length; ++i)
    {
        unsigned const uChar = CodeOf(text[i]);
        // The end, a return and a new line in one test for the usual characters.
        if (uChar <= '\r') [[unlikely]]
        {
            if (uChar == 0)
                break;
            // A return is passed over: no break there, and a run of spaces
            // goes on across it.
            if (uChar == '\r')
                continue;
            if (uChar == '\n')
            {
                ++oInfo.m_uLineIndex;
                uLineStart = i + 1;
                uLineQuad = uCount;
                y += fLineAdvance;
                fPenX = x;
                uGaps = 0;
                bPreviousBreakable = false;
                continue;
            }
        }
        // Below U+2002 only the space breaks: no call (which would spill the
        // pen and the line to memory) for the usual characters.
        bool const bBreakable = uChar < 0x2002 ? uChar == ' ' : xSUnicode::IsBreakableCodepoint(uChar);
        // Justified, a space inside a run of them stays; everything else
        // moves by the share of the gaps up to it, its own included. The
        // runs give each quad its share when the line ends; the usual
        // character, not breakable, has nothing to keep.
        if constexpr (c_bWrap)
        {
            if (bBreakable)
            {
                if (!bPreviousBreakable)
                {
                    // The previous run's word ends here.
                    if (uGaps != 0)
                        pRuns[uGaps - 1].m_uWord = uBreakQuads;
                    pRuns[uGaps] = {uCount, xSFontLayoutScratch::c_uOpen, uCount};
                    ++uGaps;
                }
                else if (pRuns[uGaps - 1].m_uStill == xSFontLayoutScratch::c_uOpen)
                    pRuns[uGaps - 1].m_uStill = uCount;
                uBreakEnd = i + 1;
                uBreakFirstQuad = uCount;
                uBreakQuads = uCount;
                fBreakPen = fPenX;
            }
            bPreviousBreakable = bBreakable;
        }
        if constexpr (c_bModifier)
        {
            oInfo.m_uChar = uChar;
            oInfo.m_uGlyphIndex = uCount;
            if (!pModifier->AcceptRect(oInfo))
                continue;
        }
        unsigned uFound = uChar % 65536;
        unsigned const uGlyph = uFound < uTableLength ? puTable[uFound] : xCBmFont::c_uNoGlyph;
        // One test for the usual glyph, with an advance above 0; its address
        // is taken after, so that it is never tested against null.
        xCBmFontChar const* pChar;
        if (uGlyph == xCBmFont::c_uNoGlyph || !(pChars[uGlyph].m_fXAdvance > 0.0f)) [[unlikely]]
        {
            pChar = uGlyph != xCBmFont::c_uNoGlyph ? pChars + uGlyph : nullptr;
            if (!pChar || pChar->m_fXAdvance == 0.0f)
            {
                // A character the font lacks tends to come again: the last
                // one's fallback is kept (0 never gets here).
                if (uChar != uMissed)
                {
                    uMissed = uChar;
                    uMissedFound = uFound;
                    pMissedChar = _FindLayoutChar(uChar, uMissedFound);
                }
                pChar = pMissedChar;
                uFound = uMissedFound;
            }
            if (!pChar || pChar->m_fXAdvance < 0.0f)
                continue;
        }
        else
            pChar = pChars + uGlyph;
        if (uCount == uCapacity) [[unlikely]]
            continue;

        xC2dUvRect& rRect = pRects[uCount];
        WriteQuad(rRect, *pChar, fPenX, y, fScale, oColor);
        if constexpr (c_bModifier)
        {
            oInfo.m_uChar = uFound;
            pModifier->ModifyRect(oInfo, rRect);
        }
        fPenX += fScale * pChar->m_fXAdvance;
        if constexpr (!c_bWrap)
        {
            ++uCount;
            continue;
        }
        else
        {
            if constexpr (!c_bModifier)
                pCharOf[uCount] = pChar;
            ++uCount;
            if (bBreakable)
            {
                uBreakQuads = uCount;
                fBreakPen = fPenX;
            }
            if (!(fPenX - x > fWrap)) [[likely]]
                continue;
        }

        // The line is full: break after the last breakable character, or
        // after this one when the line has none (or starts here).
        unsigned const uLineCount = uCount;
        unsigned uBreak = i;
        bool bBreakAtGap = bBreakable;
        // Whether the break's character has a quad, the line's last, which
        // justifying leaves.
        bool bBreakQuad = true;
        float fLineWidth = fPenX - x;
        if (uBreakEnd > uLineStart + 1)
        {
            // The line ends where the pen stood after the break.
            uBreak = uBreakEnd - 1;
            bBreakAtGap = true;
            bBreakQuad = uBreakQuads != uBreakFirstQuad;
            if (uBreakQuads != uCount)
                fLineWidth = fBreakPen - x;
            uCount = uBreakQuads;
        }
        unsigned const uRuns = uGaps;
        if (bBreakAtGap && uGaps > 0)
            --uGaps;
        // Justified: the gaps share what the line lacks of the full width.
        if (uGaps != 0 && uBreak != uLineStart)
        {
            float const fExtra = (fWrap - fLineWidth) / float(uGaps);
            // The quads of the line but the one of the break.
            unsigned const uShifted = bBreakQuad ? uCount - 1 : uCount;
            // The last run's word ends with the line.
            pRuns[uRuns - 1].m_uWord = uBreakQuads;
            // Before the first run +0, then the shift after each run, summed
            // run by run.
            float fShift = 0.0f;
            ShiftQuadsX(pRects, uLineQuad, std::min(pRuns[0].m_uFirst, uShifted), fShift);
            for (unsigned n = 0; n < uRuns; ++n)
            {
                xSFontLayoutScratch::xSRun const& rRun = pRuns[n];
                unsigned const uWordEnd = n + 1 < uRuns ? pRuns[n + 1].m_uFirst : uShifted;
                unsigned const uStill = rRun.m_uStill == xSFontLayoutScratch::c_uOpen ? rRun.m_uWord : rRun.m_uStill;
                fShift += fExtra;
                ShiftQuadsX(pRects, rRun.m_uFirst, std::min(uStill, uShifted), fShift);
                ShiftQuadsX(pRects, rRun.m_uWord, std::min(uWordEnd, uShifted), fShift);
            }
        }
        y += fLineAdvance;
        fPenX = x;
        uGaps = 0;
        bPreviousBreakable = false;
        uLineStart = bBreakAtGap ? uBreak + 1 : uBreak;
        uLineQuad = uCount;
        // The characters after the break (none of them breakable) start the
        // new line. Their quads move there when they fit on it, by the same
        // steps that would lay them out again; otherwise, with a modifier (it
        // sees every character) or with the quads at the capacity (a dropped
        // character may find room now), they are laid out again.
        if constexpr (!c_bModifier)
        {
            if (uCount != uLineCount && uLineCount != uCapacity)
            {
                float fPen = x;
                bool bFits = true;
                for (unsigned q = uCount; q < uLineCount && bFits; ++q)
                {
                    fPen += fScale * pCharOf[q]->m_fXAdvance;
                    bFits = !(fPen - x > fWrap);
                }
                if (bFits)
                {
                    for (unsigned q = uCount; q < uLineCount; ++q)
                    {
                        xCBmFontChar const* const pMoved = pCharOf[q];
                        xC2dUvRect& rMoved = pRects[q];
                        rMoved.m_v2Min = xCVec2(fPenX + fScale * pMoved->m_fXOffset, y + fScale * pMoved->m_fYOffset);
                        rMoved.m_v2Max = rMoved.m_v2Min + xCVec2(pMoved->m_fWidth, pMoved->m_fHeight) * fScale;
                        fPenX += fScale * pMoved->m_fXAdvance;
                    }
                    uCount = uLineCount;
                    continue;
                }
            }
        }
        i = uBreak;
    }
    if constexpr (c_bModifier)
    {
        oInfo.m_uGlyphIndex = uCount;
        pModifier->TextEnd(oInfo);
    }
    return uCount;
}
template <class TChar>
unsigned xCFont::_BuildRectsOf(xCTBuffer<xC2dUvRect>& rects, TChar const* text, unsigned length, float x, float y,
                               xCFontDrawSettings const& settings, xSFontLayoutScratch& scratch) const
{
    // Without wrapping, the loop keeps nothing for breaking lines.
    if (settings.m_fWrapWidth == -1.0f)
        return settings.m_pRectModifier ? _BuildRects<TChar, true, false>(rects, text, length, x, y, settings, scratch)
                                        : _BuildRects<TChar, false, false>(rects, text, length, x, y, settings, scratch);
    return settings.m_pRectModifier ? _BuildRects<TChar, true, true>(rects, text, length, x, y, settings, scratch)
                                    : _BuildRects<TChar, false, true>(rects, text, length, x, y, settings, scratch);
}

unsigned xCFont::BuildRects(xCTBuffer<xC2dUvRect>& rects, unsigned& count, xCTStr<char> const& text, float x, float y,
                            xCFontDrawSettings const& settings) const
{
    xCLayoutScratchLease oLease;
    xSFontLayoutScratch& rScratch = oLease.Get();
    unsigned const uLength = text.GetLength();
    if (!HasHighByte(text))
        count = _BuildRectsOf(rects, text.Sz(), uLength, x, y, settings, rScratch);
    else
    {
        unsigned* const puCodePoints = xSFontLayoutScratch::Grow(rScratch.m_vuCodePoints, uLength);
        unsigned const uCodePoints = DecodeForLayout(text.Sz(), uLength, puCodePoints);
        count = _BuildRectsOf(rects, puCodePoints, uCodePoints, x, y, settings, rScratch);
    }
    return count;
}

unsigned xCFont::BuildRects(xCTBuffer<xC2dUvRect>& rects, unsigned& count, xCTStr<wchar_t> const& text, float x,
                            float y, xCFontDrawSettings const& settings) const
{
    xCLayoutScratchLease oLease;
    count = _BuildRectsOf(rects, text.Sz(), text.GetLength(), x, y, settings, oLease.Get());
    return count;
}

void xCFont::BuildMesh(xSTriangleMesh& mesh, xCTStr<char> const& text, xCFontDrawSettings const& settings) const
{
    mesh.ClearContent();
    xCFontQuadsLease oQuads(text.GetLength());
    unsigned uCount = 0;
    BuildRects(oQuads.Get(), uCount, text, 0.0f, 0.0f, settings);
    if (uCount == 0)
        return;
    xSVertex* pVertex = mesh.AddBackfaceQuads(uCount);
    for (unsigned uQuad = 0; uQuad < uCount; ++uQuad)
    {
        xC2dUvRect const& rRect = oQuads.Get()[uQuad];
        xCVec3 const av3Corners[4] = {xCVec3(rRect.m_v2Min.m_fX, -rRect.m_v2Min.m_fY, 0.0f),
                                      xCVec3(rRect.m_v2Max.m_fX, -rRect.m_v2Min.m_fY, 0.0f),
                                      xCVec3(rRect.m_v2Max.m_fX, -rRect.m_v2Max.m_fY, 0.0f),
                                      xCVec3(rRect.m_v2Min.m_fX, -rRect.m_v2Max.m_fY, 0.0f)};
        for (unsigned uCorner = 0; uCorner < 4; ++uCorner, ++pVertex)
        {
            pVertex->m_v3Position = av3Corners[uCorner];
            pVertex->m_v3Normal = xCVec3(0.0f, 0.0f, 1.0f);
            pVertex->m_v2TexCoord = rRect.m_av2Uv[uCorner];
            // A colour set by a modifier is not taken.
            pVertex->m_oColor = settings.m_oColor;
        }
    }
}

namespace
{
template <class TChar>
void DrawLaidOut(xCFont const& font, xCTStr<TChar> const& text, float x, float y, xCFontDrawSettings const& settings)
{
    xI2dRenderModule* const p2d = xCTSingleton<xI2dRenderModule>::GetInstance();
    if (!p2d || text.IsEmpty())
        return;
    xCFontQuadsLease oQuads(text.GetLength());
    unsigned uCount = 0;
    font.BuildRects(oQuads.Get(), uCount, text, x, y, settings);
    if (uCount != 0)
        p2d->Draw2DTexures(font.GetTexture(), oQuads.Get().GetData(), uCount, true);
}
} // namespace

void xCFont::DrawString(xCTStr<char> const& text, float x, float y, xCFontDrawSettings const& settings) const
{
    DrawLaidOut(*this, text, x, y, settings);
}

void xCFont::DrawString(xCTStr<wchar_t> const& text, float x, float y, xCFontDrawSettings const& settings) const
{
    DrawLaidOut(*this, text, x, y, settings);
}

// ---------------------------------------------------------------------------
// Placing in a rectangle.

template <class TChar>
void xCFont::_ComputeTextDisplaySettings(xCTStr<TChar> const& text, float x0, float y0, float x1, float y1,
                                         xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical,
                                         xCFontDrawSettings const& settings, xSTextDisplay& out) const
{
    float const fScale = settings.m_fScale;
    xCVec2 v2Size;
    if (settings.m_fWrapWidth != -1.0f)
    {
        // Wrapped text is laid out from the left.
        horizontal = xEGfxAlign::Left;
        if (vertical != xEGfxAlign::Left)
        {
            xCTString<TChar> sStorage;
            v2Size = GetTextDimensionsF(ComputeWrappedText(text, sStorage, x1 - x0, fScale).Sz(), fScale);
        }
    }
    else if (horizontal != xEGfxAlign::Left)
        v2Size = GetTextDimensionsF(text.Sz(), fScale);
    else if (vertical != xEGfxAlign::Left)
        v2Size.m_fY = fScale * GetLineHeightF() * float(1 + CountLineFeeds(text.Sz()));
    // From the bottom of the last line to its baseline.
    float fBaseOffset = fScale * (float(GetBaseLine()) - GetLineHeightF());
    if (y1 <= y0)
    {
        v2Size.m_fY = -v2Size.m_fY;
        fBaseOffset = -fBaseOffset;
    }
    out.m_fX = AlignStart(horizontal, x0, x1, v2Size.m_fX, 0.0f);
    out.m_fY = AlignStart(vertical, y0, y1, v2Size.m_fY, fBaseOffset);
}

void xCFont::ComputeTextDisplaySettings(xCTStr<char> const& text, float x0, float y0, float x1, float y1,
                                        xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical,
                                        xCFontDrawSettings const& settings, xSTextDisplay& out) const
{
    _ComputeTextDisplaySettings(text, x0, y0, x1, y1, horizontal, vertical, settings, out);
}

void xCFont::ComputeTextDisplaySettings(xCTStr<wchar_t> const& text, float x0, float y0, float x1, float y1,
                                        xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical,
                                        xCFontDrawSettings const& settings, xSTextDisplay& out) const
{
    _ComputeTextDisplaySettings(text, x0, y0, x1, y1, horizontal, vertical, settings, out);
}

// ---------------------------------------------------------------------------
// Measuring.

xCUInt2 xCFont::GetTextDimensions(char const* utf8, float scale, unsigned maxChars) const
{
    xCVec2 const v2 = GetTextDimensionsF(utf8, scale, maxChars);
    return xCUInt2(xFloatToUIntSaturated(v2.m_fX), xFloatToUIntSaturated(v2.m_fY));
}

xCVec2 xCFont::GetTextDimensionsF(char const* utf8, float scale, unsigned maxChars) const
{
    xSTextMeasure const oMeasure = Measure(*this, utf8, maxChars);
    return xCVec2(scale * oMeasure.GetWidest(), float(oMeasure.m_uLines) * scale * GetLineHeightF());
}

xCVec2 xCFont::GetTextDimensionsF(wchar_t const* text, float scale, unsigned maxChars) const
{
    xSTextMeasure const oMeasure = Measure(*this, text, maxChars);
    return xCVec2(scale * oMeasure.GetWidest(), float(oMeasure.m_uLines) * scale * GetLineHeightF());
}

xCUInt2 xCFont::GetTextCaretPosition(char const* utf8, float scale, unsigned maxChars) const
{
    xCVec2 const v2 = GetTextCaretPositionF(utf8, scale, maxChars);
    return xCUInt2(xFloatToUIntSaturated(v2.m_fX), xFloatToUIntSaturated(v2.m_fY));
}

xCVec2 xCFont::GetTextCaretPositionF(char const* utf8, float scale, unsigned maxChars) const
{
    xSTextMeasure const oMeasure = Measure(*this, utf8, maxChars);
    return xCVec2(scale * oMeasure.m_fLine, float(oMeasure.m_uLines) * scale * GetLineHeightF());
}

xCVec2 xCFont::GetTextCaretPositionF(wchar_t const* text, float scale, unsigned maxChars) const
{
    xSTextMeasure const oMeasure = Measure(*this, text, maxChars);
    return xCVec2(scale * oMeasure.m_fLine, float(oMeasure.m_uLines) * scale * GetLineHeightF());
}

float xCFont::GetTextHeightF(char const* utf8) const
{
    return GetLineHeightF() * float(1 + (utf8 ? CountLineFeeds(utf8) : 0));
}

float xCFont::GetTextHeightF(wchar_t const* text) const
{
    return GetLineHeightF() * float(1 + (text ? CountLineFeeds(text) : 0));
}

// ---------------------------------------------------------------------------
// Hit tests.

unsigned xCFont::FindCharAtLinePosition(xCInt2 const& pos, xCTStr<char> const& text, unsigned maxLen,
                                        float scale) const
{
    if (pos.m_iX < 1 || maxLen == 0)
        return 0;
    unsigned const uLength = text.GetLength();
    float fWidth = 0.0f;
    for (unsigned i = 0; i < maxLen; ++i)
    {
        unsigned const uChar = i < uLength ? CodeOf(text.Sz()[i]) : 0;
        if (uChar == 0 || uChar == '\n')
            return i;
        fWidth += scale * GetCharWidthF(uChar);
        if (fWidth > float(pos.m_iX))
            return i;
    }
    return maxLen;
}

int xCFont::FindCharAtMultilinePosition(xCInt2 const& pos, xCTStr<char> const& text, unsigned maxLen,
                                        float scale) const
{
    // A font without line height (one that failed) has no lines to find.
    unsigned const uLineHeight = xFloatToUIntSaturated(GetLineHeightF() * scale);
    if (uLineHeight == 0)
        return -1;
    char const* const sz = text.Sz();
    unsigned const uLength = text.GetLength();
    unsigned const uEnd = std::min(uLength, maxLen);
    unsigned const uLine = unsigned(pos.m_iY) / uLineHeight;
    unsigned uStart = 0;
    if (uLine > 0 && uEnd > 0)
    {
        unsigned uFeeds = 0;
        unsigned i = 0;
        for (; i < uLength && sz[i]; ++i)
            if (sz[i] == '\n' && ++uFeeds == uLine)
                break;
        if (i == uLength || !sz[i])
            return -1;
        uStart = i < uEnd ? i + 1 : uEnd;
    }
    if (pos.m_iX < 1)
        return int(uStart);
    xUInt64 u64Width = 0;
    for (unsigned i = uStart; i < uEnd; ++i)
    {
        unsigned const uChar = CodeOf(sz[i]);
        if (uChar == 0)
            return -1;
        if (uChar == '\n')
            return int(i);
        u64Width += GetCharWidth(uChar);
        if (u64Width > xUInt64(pos.m_iX))
            return int(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Wrapping and shortening.

xCTStr<char> xCFont::ComputeWrappedText(xCTStr<char> const& text, xCTString<char>& storage, float width,
                                        float scale) const
{
    if (!(width < std::trunc(scale * GetTextDimensionsF(text.Sz(), 1.0f).m_fX)))
        return text;
    xCTString<wchar_t> sWide;
    xSUnicode::ConvertFromUtf8(text.Sz(), sWide);
    xCTString<wchar_t> sWrapped;
    WrapAtSpaces(*this, sWide.Sz(), sWide.GetLength(), width, scale, sWrapped);
    storage = xCTStr<char>();
    xSUnicode::EncodeToUtf8(storage, sWrapped);
    return storage;
}

xCTStr<char> xCFont::ComputeWrappedText(xCTStr<char> const& text, xCTString<char>& storage, int width,
                                        float scale) const
{
    return ComputeWrappedText(text, storage, float(width), scale);
}

xCTStr<wchar_t> xCFont::ComputeWrappedText(xCTStr<wchar_t> const& text, xCTString<wchar_t>& storage, float width,
                                           float scale) const
{
    if (!(width < std::trunc(scale * GetTextDimensionsF(text.Sz(), 1.0f).m_fX)))
        return text;
    xCTString<wchar_t> sWrapped;
    WrapAtSpaces(*this, text.Sz(), text.GetLength(), width, scale, sWrapped);
    storage = sWrapped;
    return storage;
}

xCTStr<wchar_t> xCFont::ComputeWrappedText(xCTStr<wchar_t> const& text, xCTString<wchar_t>& storage, int width,
                                           float scale) const
{
    return ComputeWrappedText(text, storage, float(width), scale);
}

xCTString<char> xCFont::Shorten(xCTStr<char> const& text, unsigned maxWidth, xSFontShorteningPlace::EType,
                                xCTStr<char> const& ellipsis) const
{
    if (text.IsEmpty())
        return xCTString<char>(text);
    xUInt64 const u64Ellipsis = xFloatToUIntSaturated(GetStringWidthF(ellipsis.Sz(), 1.0f));
    xCTString<wchar_t> sWide;
    xSUnicode::ConvertFromUtf8(text.Sz(), sWide);
    unsigned const uLength = sWide.GetLength();
    // Walked from the end: the candidate start stops moving once the
    // ellipsis no longer fits before what was passed.
    unsigned uCandidate = uLength;
    bool bCandidateStopped = false;
    xUInt64 u64Sum = 0;
    unsigned i = uLength;
    for (; i > 0; --i)
    {
        u64Sum += GetCharWidth(CodeOf(sWide.Sz()[i - 1]));
        if (u64Sum > maxWidth)
            break;
        if (!bCandidateStopped && u64Ellipsis + u64Sum < maxWidth)
            uCandidate = i - 1;
        else
            bCandidateStopped = true;
    }
    if (i == 0)
        return xCTString<char>(text);
    xCTString<char> sOut;
    if (uCandidate == uLength)
        return sOut;
    sOut.Assign(ellipsis);
    xSUnicode::EncodeToUtf8(sOut, xCTStr<wchar_t>(sWide.Sz() + uCandidate, uLength - uCandidate));
    return sOut;
}
