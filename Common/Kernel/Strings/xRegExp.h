// Regular expressions: this platform has none, so nothing is valid and nothing
// matches; code that filters names through a pattern must skip it itself.
#pragma once

class xCRegExp
{
public:
    explicit xCRegExp(char const* pattern);
    ~xCRegExp();

    void Clear();
    bool IsValid() const;
    bool Match(char const* text) const;
    bool Match(char const* text, char const* end) const;
};
