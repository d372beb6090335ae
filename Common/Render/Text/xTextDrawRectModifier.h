// The per-glyph hook of text layout: a screen that animates or hides
// characters implements it and hands it to a draw through its settings.
#pragma once

#include "Common/Kernel/Values/xColor.h"

class xC2dUvRect;

// What layout tells a modifier about the character at hand.
struct xS2dUvRectModifierInfo
{
    // The font's line height, unscaled.
    float m_fLineHeight = 0.0f;
    float m_fScale = 1.0f;
    // The current code point (the one a glyph was found for in ModifyRect).
    unsigned m_uChar = 0;
    // Quads produced so far.
    unsigned m_uGlyphIndex = 0;
    // Line feeds met so far; breaks made by wrapping do not count.
    unsigned m_uLineIndex = 0;
    // The draw settings' colour.
    xCColor m_oColor;
};

class xITextDrawRectModifier
{
public:
    virtual ~xITextDrawRectModifier() = default;
    // False: the character is not laid out.
    virtual bool AcceptRect(xS2dUvRectModifierInfo const&) { return true; }
    // May change the quad just produced: its corners, UVs or colour.
    virtual void ModifyRect(xS2dUvRectModifierInfo const& info, xC2dUvRect& rect) = 0;
    virtual void TextStart(xS2dUvRectModifierInfo const&) {}
    virtual void TextEnd(xS2dUvRectModifierInfo const&) {}
};
